#!/bin/bash
# run.sh <pxmutate> <attempts> [first seed]: reads that many mutated tables,
# each under timeout 5 with output capped, and counts the outcomes.
set -u
tool=$1; n=$2; first=${3:-1}
work=$(mktemp -d); mkdir -p "$work/t"
"$tool" seed "$work/base.db" || exit 3
read_ok=0 refused=0 hung=0 crashed=0
for ((s = first; s < first + n; ++s)); do
    "$tool" mutate "$work/base.db" "$work/t/anrede.db" "$s" || exit 3
    timeout 5 "$tool" read "$work/t" 2>&1 | head -c 4096 > "$work/out"
    rc=${PIPESTATUS[0]}
    case $rc in
        0) read_ok=$((read_ok + 1)) ;;
        1) refused=$((refused + 1)) ;;
        124) hung=$((hung + 1)); echo "hang: seed $s"; cp "$work/t/anrede.db" "$work/hang-$s.db" ;;
        *) crashed=$((crashed + 1)); echo "rc $rc: seed $s" ;;
    esac
done
echo "attempts $n read $read_ok refused $refused hung $hung other $crashed (kept in $work)"
