#!/usr/bin/env python3
"""Reads long-grid.sh's output files and prints, per list and share of rows,
the lengths whose list keeps the widths (within 1 dot) and font of the list
without the value, and those that do not, with their pages. Where the grid
was run with BROKEN=1, each of those also gives the pages of the value broken
in its own rows at the layout without it, and is marked "MORE" where the
list prints more than one page beyond them; the last line counts them.
Where it was run with BEFORE=<build folder> too, each gives the build
before's pages as well, and "MORE" marks a list more than one page beyond
the fewer of the two.

    long-grid-table.py <out folder>
"""
import glob, os, re, sys

line_re = re.compile(r'^(\S+) (\d+) letters in (\d+): (\d+), widths \[([^\]]*)\] font ([\d.]+)(?:.* broken (\d+))?(?:.* before (\d+))?')
base_re = re.compile(r'^(\S+) without: (\d+), widths \[([^\]]*)\] font ([\d.]+)')

def ranges(nums):
    out, start, prev = [], None, None
    for n in nums:
        if start is None:
            start = prev = n
        elif n == prev + 1:
            prev = n
        else:
            out.append((start, prev)); start = prev = n
    if start is not None:
        out.append((start, prev))
    return ','.join(f'{a}' if a == b else f'{a}-{b}' for a, b in out)

over = 0
for path in sorted(glob.glob(os.path.join(sys.argv[1], '*.txt'))):
    base = None
    kept, differ, rows, pages, seen = [], [], None, {}, set()
    for line in open(path):
        m = base_re.match(line)
        if m:
            base = (int(m[2]), [float(x) for x in m[3].split()], m[4])
            continue
        m = line_re.match(line)
        if not m or base is None:
            continue
        rpt, length, rows = m[1], int(m[2]), int(m[3])
        if length in seen:
            continue
        seen.add(length)
        p, w, f = int(m[4]), [float(x) for x in m[5].split()], m[6]
        broken = int(m[7]) if m[7] else None
        before = int(m[8]) if m[8] else None
        same = f == base[2] and len(w) == len(base[1]) and all(abs(a - b) <= 1 for a, b in zip(w, base[1]))
        pages[length] = p
        if same:
            kept.append(length)
        else:
            diff = [f'{i}:{b:.0f}->{a:.0f}' for i, (a, b) in enumerate(zip(w, base[1])) if abs(a - b) > 1]
            differ.append((length, p, f, diff, broken, before))
    name = os.path.basename(path)[:-4]
    if base is None:
        print(f'{name}: no output'); continue
    print(f'{name} (rows {rows}): without {base[0]} p., font {base[2]}; kept at {len(kept)} of {len(pages)} lengths; '
          f'pages {min(pages.values()) if pages else "-"}-{max(pages.values()) if pages else "-"}')
    for length, p, f, diff, broken, before in differ:
        bound = min(x for x in (broken, before) if x is not None) if broken is not None or before is not None else None
        more = bound is not None and p > bound + 1
        over += more
        note = ('' if broken is None else f', broken in its rows {broken} p.') + ('' if before is None else f', before {before} p.')
        note += ' MORE' if more else ''
        print(f'   {length} letters: {p} p., font {f}, widths {" ".join(diff)}{note}')
print(f'more than one page beyond the value broken in its own rows (or the build before, where given): {over}')
