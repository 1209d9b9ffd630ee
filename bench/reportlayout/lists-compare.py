#!/usr/bin/env python3
"""Compares two outputs of `report_layout --paint` over one household: the
build before's and this build's. A list fails where it prints more pages,
or breaks inside itself a word the build before printed whole in that
column (from the "words broken inside" line; where the build before's
output has none, from the pieces counted per column: a column with more
pieces than before fails).

    lists-compare.py <before output> <after output> [<label>]

Prints one line per list that differs and a summary line:
  <label>: lists N, pages before -> after, more pages N, fewer N,
  words newly broken N (in N lists), words no longer broken N
Exits 1 where a list fails."""
import re
import sys


def parse(path):
    lists = {}
    cur = None
    for line in open(path, encoding="utf-8", errors="replace"):
        m = re.match(r"^(\S+\.rpt): rows (\d+), pages (\d+), widths \[(.*)\]", line)
        if m:
            cur = {"rows": int(m.group(2)), "pages": int(m.group(3)), "widths": m.group(4), "words": None,
                   "pieces": {}, "font": None}
            lists[m.group(1)] = cur
            continue
        if cur is None:
            continue
        m = re.match(r"^  pieces of words broken inside: (.*?)( \(first: .*\))?$", line.rstrip("\n"))
        if m:
            if m.group(1) != "none":
                for part in m.group(1).split(", "):
                    caption, _, n = part.rpartition(" ")
                    cur["pieces"][caption] = int(n)
            continue
        m = re.match(r"^  words broken inside: (.*)$", line.rstrip("\n"))
        if m:
            cur["words"] = {}
            if m.group(1) != "none":
                for col in m.group(1).split("; "):
                    caption, _, ws = col.partition(": ")
                    for w in ws.split(", "):
                        word, _, n = w.rpartition(" ")
                        cur["words"].setdefault(caption, {})[word] = int(n)
            continue
        m = re.match(r"^  font ([\d.]+) pt", line)
        if m:
            cur["font"] = m.group(1)
    return lists


def main():
    before, after = parse(sys.argv[1]), parse(sys.argv[2])
    label = sys.argv[3] if len(sys.argv) > 3 else sys.argv[2]
    more = fewer = newly = gone = failing = 0
    lists_newly = 0
    pages_b = pages_a = 0
    for name in sorted(before):
        b = before[name]
        a = after.get(name)
        if a is None:
            print(f"{name}: missing after")
            failing += 1
            continue
        pages_b += b["pages"]
        pages_a += a["pages"]
        notes = []
        bad = False
        if a["pages"] > b["pages"]:
            more += 1
            bad = True
            notes.append(f"pages {b['pages']} -> {a['pages']}")
        elif a["pages"] < b["pages"]:
            fewer += 1
            notes.append(f"pages {b['pages']} -> {a['pages']}")
        if b["words"] is not None and a["words"] is not None:
            new_here = []
            for caption, ws in a["words"].items():
                for w, n in ws.items():
                    if w not in b["words"].get(caption, {}):
                        new_here.append(f"{caption}: {w} ({n})")
            for caption, ws in b["words"].items():
                for w in ws:
                    if w not in a["words"].get(caption, {}):
                        gone += 1
            if new_here:
                newly += len(new_here)
                lists_newly += 1
                bad = True
                notes.append("newly broken " + "; ".join(new_here[:6]) + (" ..." if len(new_here) > 6 else ""))
        else:
            for caption, n in a["pieces"].items():
                if n > b["pieces"].get(caption, 0):
                    newly += 1
                    bad = True
                    notes.append(f"pieces in {caption} {b['pieces'].get(caption, 0)} -> {n}")
        if a["font"] != b["font"]:
            notes.append(f"font {b['font']} -> {a['font']}")
        if notes:
            print(f"{'FAIL ' if bad else ''}{name}: " + ", ".join(notes))
        failing += bad
    print(f"{label}: lists {len(before)}, pages {pages_b} -> {pages_a}, more pages {more}, fewer {fewer}, "
          f"words newly broken {newly} (in {lists_newly} lists), words no longer broken {gone}, failing {failing}")
    return 1 if failing else 0


if __name__ == "__main__":
    sys.exit(main())
