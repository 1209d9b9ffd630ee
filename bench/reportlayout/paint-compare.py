#!/usr/bin/env python3
"""Compares two `report_layout --paint` outputs (all templates over one
household): the templates with more or fewer pages in the second, and in
the second the lists that break a word with room to spare on the line, the
pieces of words broken inside and the lines drawn over others.

    paint-compare.py <before.txt> <after.txt>
"""
import re, sys

def read(path):
    out, cur = {}, None
    for line in open(path):
        m = re.match(r'^(\S+\.rpt): rows (\d+), pages (\d+), widths \[([^\]]*)\]', line)
        if m:
            cur = m[1]
            out[cur] = {'rows': int(m[2]), 'pages': int(m[3]), 'widths': m[4], 'font': None,
                        'spare': 'none', 'pieces': 'none', 'overlap': None}
            continue
        if cur is None:
            continue
        if line.startswith('  font '):
            out[cur]['font'] = line.split()[1]
        elif 'words broken with' in line:
            out[cur]['spare'] = line.split(':', 1)[1].strip()
        elif 'pieces of words broken inside' in line:
            out[cur]['pieces'] = line.split(':', 1)[1].strip()
        elif 'OVERLAP' in line:
            out[cur]['overlap'] = line.strip()
    return out

a, b = read(sys.argv[1]), read(sys.argv[2])
more = fewer = same = 0
for name in sorted(set(a) | set(b)):
    x, y = a.get(name), b.get(name)
    if not x or not y:
        print(f'{name}: only in {"before" if x else "after"}'); continue
    if y['pages'] > x['pages']:
        more += 1; print(f'{name}: MORE pages {x["pages"]} -> {y["pages"]}')
    elif y['pages'] < x['pages']:
        fewer += 1; print(f'{name}: fewer pages {x["pages"]} -> {y["pages"]}')
    else:
        same += 1
    if x['font'] != y['font']:
        print(f'{name}: font {x["font"]} -> {y["font"]}')
    if y['spare'] != 'none':
        print(f'{name}: word broken with room to spare: {y["spare"]} (before: {x["spare"]})')
    if x['pieces'] != y['pieces']:
        print(f'{name}: pieces broken inside {x["pieces"]!r} -> {y["pieces"]!r}')
    if y['overlap']:
        print(f'{name}: {y["overlap"]}')
print(f'templates {len(b)}: same pages {same}, fewer {fewer}, more {more}; '
      f'pages {sum(v["pages"] for v in a.values())} -> {sum(v["pages"] for v in b.values())}')
