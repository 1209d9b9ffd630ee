#!/usr/bin/env bash
# Makes the word lists codepage_corpus was run on, from the message
# catalogs installed on the machine (gettext's .mo files, read back with
# msgunfmt): every word of the translations that holds a letter beyond
# ASCII of its language and no other, once, sorted. German, French,
# Italian and Spanish; and Finnish, Swedish, Danish, Norwegian, Dutch,
# Portuguese (of Portugal and Brazil), Icelandic and Catalan, whose letters
# are any beyond ASCII that 1252 holds. And household.txt: the texts of the household
# generator (bench/gen) that hold a German letter, as whole texts. The
# letter pairs were not made from any of these.
# And heldout/<language>.txt: the words of Debian's word lists that
# tools/letterpairs/make_letterpairs.py leaves out of the letter pairs (one
# in ten), in German, French, Italian, Spanish, Portuguese, Dutch, Danish,
# Swedish, Norwegian, Faroese, English, Czech, Slovak, Croatian, Slovenian
# and Hungarian (the word-list packages of scripts/install-deps; about a
# minute, as the table is made again on the way, into nothing).
#   bench/codepages/corpus.sh OUTDIR
set -euo pipefail
out=${1:?usage: corpus.sh OUTDIR}
mkdir -p "$out"
for lang in de fr it es fi sv da nb nl pt pt_BR is ca; do
  for mo in /usr/share/locale/$lang/LC_MESSAGES/*.mo; do
    msgunfmt "$mo" 2>/dev/null || true
  done | python3 -c '
import re, sys
latin = "".join(c for c in bytes(range(0x80, 0x100)).decode("cp1252", "ignore") if c.isalpha())
letters = {"de": "äöüÄÖÜß", "fr": "àâçéèêëîïôûùüÿœæÀÂÇÉÈÊËÎÏÔÛÙÜŸŒÆ",
           "it": "àèéìíòóùÀÈÉÌÍÒÓÙ", "es": "áéíóúñüÁÉÍÓÚÑÜ"}.get(sys.argv[1], latin)
translated, inside = [], False
for line in sys.stdin.buffer.read().decode("utf-8", "replace").splitlines():
    if line.startswith("msgstr"):
        inside = True
    elif not line.startswith("\""):
        inside = False
    if inside:
        translated.append(line)
words = {w for w in re.findall(r"[^\W\d_]+", "\n".join(translated).replace("\\n", " "))
         if any(c in letters for c in w) and all(c.isascii() or c in letters for c in w)}
print("\n".join(sorted(words)))' "$lang" > "$out/$lang.txt"
  echo "$out/$lang.txt: $(wc -l < "$out/$lang.txt") words"
done
python3 - "$(cd "$(dirname "$0")/../gen" && pwd)" > "$out/household.txt" <<'PY'
import glob, re, sys
texts = set()
for path in glob.glob(sys.argv[1] + "/*.cpp") + glob.glob(sys.argv[1] + "/*.h"):
    for text in re.findall(r'"((?:[^"\\]|\\.)*)"', open(path, encoding="utf-8").read()):
        if any(c in "äöüÄÖÜß" for c in text) and "\\" not in text:
            texts.add(text.strip())
print("\n".join(sorted(t for t in texts if t)))
PY
echo "$out/household.txt: $(wc -l < "$out/household.txt") texts"
root=$(cd "$(dirname "$0")/../.." && pwd)
python3 "$root/tools/letterpairs/make_letterpairs.py" --heldout "$out/heldout" > /dev/null 2> "$out/heldout.log"
for f in "$out"/heldout/*.txt; do
  echo "$f: $(wc -l < "$f") words"
done
