#!/usr/bin/python3
"""The reading helper's instructions (callgrind's count) for a
depot table of ROWS records clean and with an odd value in every row (in a
number field, in a day field, in two fields), with this build's helper and
another build's. Callgrind 3.19 cannot read the builds' debug information:
each build's helper and libraries are copied without it first.
Usage: cost.py THIS_BUILD OTHER_BUILD [ROWS]"""
import os, subprocess, sys, tempfile

import random, re, struct

def dbf(version, fields, rows):
    """fields: (name, type, width, decimals); rows: lists of field bytes."""
    size = 1 + sum(f[2] for f in fields)
    head_len = 32 + 32 * len(fields) + 1
    out = bytearray(struct.pack('<B3BIHH', version, 124, 12, 17, len(rows), head_len, size))
    out += b'\0' * 17 + b'\x03' + b'\0\0'
    for name, kind, width, dec in fields:
        out += name.encode().ljust(11, b'\0') + kind.encode() + b'\0' * 4 + bytes([width, dec]) + b'\0' * 14
    out += b'\r'
    for row in rows:
        rec = b' '
        for (name, kind, width, dec), value in zip(fields, row):
            value = value if isinstance(value, bytes) else value.encode('latin-1')
            rec += value.rjust(width) if kind in 'NF' else value.ljust(width)
        out += rec
    return bytes(out + b'\x1a')

def depot(rows):
    fields = [('TITEL', 'C', 40, 0), ('ANZAHL', 'N', 10, 0), ('PREIS', 'N', 12, 2), ('KAUFDATUM', 'D', 8, 0),
              ('IMDEPOT', 'L', 1, 0), ('NOTIZ', 'C', 46, 0)]
    data = []
    for r in range(rows):
        data.append([b'M\xfcller %d Stra\xdfe' % r, str(10 + r), '%.2f' % (12.5 + r * 1.25),
                     '2025%02d%02d' % (1 + r % 12, 1 + r % 28), 'TF'[r % 2], 'Notiz %d' % r])
    return fields, data

def stripped(build, into):
    """The build's helper and libraries without debug information."""
    os.makedirs(into, exist_ok=True)
    for sub in ('bin', 'lib'):
        d = os.path.join(build, sub)
        for name in os.listdir(d):
            if name == 'velunda_sourcereader' or '.so' in name:
                subprocess.run(['objcopy', '--strip-debug', os.path.join(d, name), os.path.join(into, name)], check=True)
    return os.path.join(into, 'velunda_sourcereader')

def instructions(helper, folder, names):
    env = dict(os.environ, LD_LIBRARY_PATH=os.path.dirname(helper))
    out = subprocess.run(['valgrind', '--tool=callgrind', '--callgrind-out-file=/dev/null', helper, 'rows', 'Dbase IV;', folder,
                          'w.dbf'] + names, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, env=env).stderr
    m = re.search(r'Collected : (\d+)', out)
    if not m:
        raise SystemExit('no count: ' + out[-2000:])
    return int(m.group(1))

def main():
    rows = int(sys.argv[3]) if len(sys.argv) > 3 else 100000
    folder = tempfile.mkdtemp()
    this = stripped(sys.argv[1], os.path.join(folder, 'this'))
    other = stripped(sys.argv[2], os.path.join(folder, 'other'))
    fields, data = depot(rows)
    names = [f[0] for f in fields]
    cases = {
        'clean': lambda r, row: row,
        'odd number in every row': lambda r, row: row[:1] + ['%d St' % (r % 90 + 1)] + row[2:],
        'odd day in every row': lambda r, row: row[:3] + ['2025023%d' % (r % 2)] + row[4:],
        'two odd values in every row': lambda r, row: row[:1] + ['ca. %d' % (r % 9)] + ['12 EUR'] + row[3:],
    }
    base = {}
    for name, change in cases.items():
        with open(os.path.join(folder, 'w.dbf'), 'wb') as f:
            f.write(dbf(0x03, fields, [change(r, list(row)) for r, row in enumerate(data)]))
        counts = [instructions(helper, folder, names) for helper in (other, this)]
        if name == 'clean':
            base = counts
        print('%-30s other %8.1f M (%.2fx clean)   this %8.1f M (%.2fx clean)' % (
            name, counts[0] / 1e6, counts[0] / base[0], counts[1] / 1e6, counts[1] / base[1]))

main()
