#!/bin/bash
# long-values.sh over a grid: each case with each share of rows, at most
# <jobs> at a time (niced), each in a work folder of its own; one output
# file per case and share in <out folder>.
#
#   long-grid.sh <report_layout> <household file> <out folder> <jobs> "<cases>" "<shares>" <lengths...>
#
# e.g. long-grid.sh bin/report_layout hh-1.mdb out 3 "wine title" "1 2 5 22 26 100 /40" 8 12 16
here=$(cd "$(dirname "$0")" && pwd)
tool=$1 hh=$2 out=$3 jobs=$4 cases=$5 shares=$6
shift 6
mkdir -p "$out"
for c in $cases; do
  for r in $shares; do
    name=$c-${r#/}
    [ "${r:0:1}" = / ] && name=$c-in${r#/}
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
    (
      mkdir -p "$out/work-$name"
      nice bash "$here/long-values.sh" "$tool" "$hh" "$out/work-$name" "$c:$r" "$@" 2>/dev/null > "$out/$name.txt"
      rm -rf "$out/work-$name"
    ) &
  done
done
wait
