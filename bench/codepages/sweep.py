#!/usr/bin/env python3
"""Reads every table a change of the code-page guess must keep right with
two builds of codepage_corpus, and names what one reads right and the
other wrong.

  bench/codepages/sweep.py BEFORE AFTER LISTS [CORPUS]

BEFORE, AFTER: the two codepage_corpus binaries; LISTS: the folder
corpus.sh made (its *.txt and heldout/*.txt); CORPUS: the tables of
/work/shared/codepages/tables.json.gz or another of that form. Read:
- cases.tsv beside this script;
- each word of each list alone, as written and in capitals (ß kept), in 850
  and in 1252, and each word beside the next in one table, in 850 and in
  1252 (a word only where it holds a byte beyond ASCII in that code page);
- words of the lists in the signs a household's texts hold around them
  (every fortieth word of each list, and as many words of ASCII of the
  English list): in quotation marks and guillemets, beside dashes, …, •, §,
  º and ª, numbers and units, a letter alone between two words, a
  no-break space at its end, in 850 and in 1252, where the whole text has
  a byte beyond ASCII there;
- the corpus's tables.
For each it prints how many read right before and after, and each one
that read right before and wrong after (a loss) and the reverse.
"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def written(text, codec):
    try:
        b = text.encode(codec)
    except UnicodeEncodeError:
        return False
    return any(c >= 0x80 for c in b)


def capitals(text):
    return "".join(c if c == "ß" else c.upper() for c in text)


def escaped(text):
    return text.replace("\\", "\\\\").replace("\t", "\\t").replace("\r", "\\r").replace("\n", "\\n")


def list_cases(lists):
    """The tables of the word lists, as lines of a cases file: name -> line."""
    files = sorted(os.path.join(lists, f) for f in os.listdir(lists) if f.endswith(".txt"))
    held = os.path.join(lists, "heldout")
    if os.path.isdir(held):
        files += sorted(os.path.join(held, f) for f in os.listdir(held) if f.endswith(".txt"))
    lines = []
    for path in files:
        tag = os.path.relpath(path, lists)[:-4]
        words = [w.strip() for w in open(path, encoding="utf-8") if w.strip() and "*" != w.strip()[:1]]
        for n, codec in ((850, "cp850"), (1252, "cp1252")):
            for i, w in enumerate(words):
                if written(w, codec):
                    lines.append("%d\t%s %d alone: %s\t%s" % (n, tag, n, escaped(w), escaped(w)))
                c = capitals(w)
                if written(c, codec):
                    lines.append("%d\t%s %d capitals: %s\t%s" % (n, tag, n, escaped(c), escaped(c)))
                if i + 1 < len(words) and written(w, codec) and written(words[i + 1], codec):
                    lines.append("%d\t%s %d neighbours: %s / %s\t%s\t%s"
                                 % (n, tag, n, escaped(w), escaped(words[i + 1]), escaped(w), escaped(words[i + 1])))
    return lines


# the texts around a word w (and the next word v) whose signs the guess
# weighs by where they stand
SIGNS = ["» {w} «", "»{w}«", "« {w} »", "«{w}»", "„{w}“", "“{w}”", "‹{w}›", "{w} à {v}", "{w} – {v}", "{w}–{v}",
         "{w}—", "{w}— {v}", "{w}… {v}", "{w}…", "• {w}", "{w}•", "§ 12 {w}", "{w} § 3", "{w} Nº 12, 1ª", "{w} 12 m³", "{w} ½",
         "½ {w}", "{w} 8 °C", "{w}\u00a0", "\u00a0{w}", "{w} α {v}", "┌ {w}", "{w} ┐", "│{w}│", "{w}®", "{w}™"]


def sign_cases(lists):
    """The tables of the words of the lists in signs, as lines of a cases file."""
    files = sorted(os.path.join(lists, f) for f in os.listdir(lists) if f.endswith(".txt"))
    held = os.path.join(lists, "heldout")
    if os.path.isdir(held):
        files += sorted(os.path.join(held, f) for f in os.listdir(held) if f.endswith(".txt"))
    words = []
    for path in files:
        listed = [w.strip() for w in open(path, encoding="utf-8") if w.strip()]
        words += [w for w in listed[::40] if " " not in w and "\t" not in w]
    english = os.path.join(held, "en.txt")
    if os.path.exists(english):
        plain = [w.strip() for w in open(english, encoding="utf-8") if w.strip().isascii() and w.strip().isalpha()]
        words += plain[::max(1, len(plain) * 10 // max(1, len(words)))][:len(words) // 10]
    lines = []
    for i, w in enumerate(words):
        v = words[(i * 7919 + 1) % len(words)]
        for k, sign in enumerate(SIGNS):
            text = sign.format(w=w, v=v)
            for n, codec in ((850, "cp850"), (1252, "cp1252")):
                if written(text, codec):
                    lines.append("%d\tsigns %d %d: %s\t%s" % (n, n, k, escaped(text), escaped(text)))
    return lines


def read_cases(binary, path):
    """name -> whether read right, from codepage_corpus --cases."""
    out = subprocess.run([binary, "--cases", path], capture_output=True, check=True).stdout.decode("utf-8", "replace")
    verdicts = {}
    for line in out.splitlines():
        if line.startswith("ok   ") or line.startswith("WRONG "):
            right = line.startswith("ok")
            name = line[6:].split(" ", 1)[1].split(" | ", 1)[0]
            verdicts[name] = right
        elif line.startswith("UNWRITTEN "):
            verdicts[line[len("UNWRITTEN "):]] = None
    return verdicts


def read_tables(binary, corpus):
    """table number -> whether read right, from codepage_corpus --tables --wrong."""
    out = subprocess.run([binary, "--tables", corpus, "--wrong"], capture_output=True, check=True).stdout.decode("utf-8", "replace")
    wrong = set()
    total = 0
    for line in out.splitlines():
        if line.startswith("LOST ") or line.startswith("wrong "):
            wrong.add(int(line.split("#", 1)[1].split(" ", 1)[0]))
        elif " tables: " in line:
            total = int(line.split(" ", 1)[0])
    return total, wrong


def compare(title, before, after, show=60):
    names = [n for n in before if before[n] is not None and after.get(n) is not None]
    lost = [n for n in names if before[n] and not after[n]]
    won = [n for n in names if not before[n] and after[n]]
    print("%s: %d tables; right before %d, after %d; lost %d, won %d"
          % (title, len(names), sum(1 for n in names if before[n]), sum(1 for n in names if after[n]), len(lost), len(won)))
    for n in lost[:show]:
        print("  LOST  " + n)
    for n in won[:show]:
        print("  won   " + n)
    return lost


def main():
    if len(sys.argv) < 4:
        print(__doc__)
        return 2
    before, after, lists = sys.argv[1:4]
    corpus = sys.argv[4] if len(sys.argv) > 4 else None
    lost = 0
    cases = os.path.join(HERE, "cases.tsv")
    lost += len(compare("cases.tsv", read_cases(before, cases), read_cases(after, cases)))
    with tempfile.NamedTemporaryFile("w", suffix=".tsv", encoding="utf-8", delete=False) as f:
        f.write("\n".join(list_cases(lists)) + "\n")
        listed = f.name
    try:
        b, a = read_cases(before, listed), read_cases(after, listed)
        for kind in ("850 alone", "850 capitals", "850 neighbours", "1252 alone", "1252 capitals", "1252 neighbours"):
            pick = lambda v: {n: r for n, r in v.items() if (" %s: " % kind) in n}
            lost += len(compare("word lists, " + kind, pick(b), pick(a), show=40))
    finally:
        os.unlink(listed)
    with tempfile.NamedTemporaryFile("w", suffix=".tsv", encoding="utf-8", delete=False) as f:
        f.write("\n".join(sign_cases(lists)) + "\n")
        signed = f.name
    try:
        b, a = read_cases(before, signed), read_cases(after, signed)
        for n in (850, 1252):
            pick = lambda v: {k: r for k, r in v.items() if k.startswith("signs %d " % n)}
            lost += len(compare("words in signs, %d" % n, pick(b), pick(a), show=40))
    finally:
        os.unlink(signed)
    if corpus:
        total, wb = read_tables(before, corpus)
        _, wa = read_tables(after, corpus)
        print("corpus: %d tables; right before %d, after %d; lost %d, won %d"
              % (total, total - len(wb), total - len(wa), len(wa - wb), len(wb - wa)))
        for t in sorted(wa - wb):
            print("  LOST  #%d" % t)
        for t in sorted(wb - wa):
            print("  won   #%d" % t)
        lost += len(wa - wb)
    print("lost in all: %d" % lost)
    return 1 if lost else 0


if __name__ == "__main__":
    sys.exit(main())
