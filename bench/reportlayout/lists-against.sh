#!/bin/bash
# Every shipped list over households, painted by this build and by the
# build before: per household the lists that print more pages, or break
# inside a word the build before printed whole (lists-compare.py), and a
# summary line each.
#
#   lists-against.sh <this build> <build before> <out folder> <household files...>
#
# Both builds are build folders (or copies of their bench/report_layout and
# lib/libplatform.so; the build before needs only its library). The layout
# tool of this build runs twice: with its own platform library, and with the
# build before's loaded in its place (the tool reads the layout through the
# library's public calls alone), so that both outputs name every word
# broken inside. Each household's two runs go side by side, niced. Exits 1
# where a list fails.
#
# e.g. lists-against.sh build /work/main/build out hh-0.05.mdb hh-0.1.mdb hh-0.2.mdb hh-1.mdb
here=$(cd "$(dirname "$0")" && pwd)
this=$1 before=$2 out=$3
shift 3
tool=$this/bench/report_layout
mkdir -p "$out"
failed=0
for hh in "$@"; do
  name=$(basename "$hh" .mdb)
  QT_QPA_PLATFORM=offscreen LD_LIBRARY_PATH=$before/lib nice "$tool" --db "$hh" --paint > "$out/$name-before.txt" 2>/dev/null &
  QT_QPA_PLATFORM=offscreen LD_LIBRARY_PATH=$this/lib nice "$tool" --db "$hh" --paint > "$out/$name-after.txt" 2>/dev/null &
  wait
  python3 "$here/lists-compare.py" "$out/$name-before.txt" "$out/$name-after.txt" "$name" > "$out/$name-compare.txt" || failed=1
  tail -1 "$out/$name-compare.txt"
done
exit $failed
