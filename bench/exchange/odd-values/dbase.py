#!/usr/bin/python3
"""Odd values, changed bytes and shifted records in dBase tables: how many
tables the reading helper refuses whole, with this build's libexchange.so
and with another build's (its folder put first on LD_LIBRARY_PATH).
Usage: dbase.py HELPER BEFORE_LIB_DIR          odd values and changed bytes
       SHIFTS=200 dbase.py HELPER BEFORE_LIB_DIR   shifted records"""
import os, random, struct, subprocess, sys, tempfile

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
        assert len(rec) == size
        out += rec
    return bytes(out + b'\x1a')

LOST = 'beschädigt'.encode('utf-16-be')

def lost(binary, libdir, folder, table, fields):
    env = dict(os.environ)
    if libdir:
        env['LD_LIBRARY_PATH'] = libdir
    out = subprocess.run([binary, 'rows', 'Dbase IV;', folder, table] + fields, capture_output=True, env=env).stdout
    return LOST in out

def odd_cases():
    numbers = ['1,5', '1.234,5', '12abc', '1 2', '--1', '1-', '0x10', '1..2', '1.2.3', '1e', 'e5', '1e+', '1e5e5',
               '\u0661\u066b\u0665'.encode('utf-8')]
    for version in (0x03, 0xF5):
        for kind in 'NF':
            for v in numbers:
                yield version, kind, 12, 2, b'1.50', v, b'2.50'
        for v in ('20240230', '20241301', '2024-3-1', '2024030'):
            yield version, 'D', 8, 0, b'20240301', v, b'20240302'
        for v in ('X', '1', '0'):
            yield version, 'L', 1, 0, b'T', v, b'F'

def depot(rng, rows=20):
    fields = [('TITEL', 'C', 40, 0), ('ANZAHL', 'N', 10, 0), ('PREIS', 'N', 12, 2), ('KAUFDATUM', 'D', 8, 0),
              ('IMDEPOT', 'L', 1, 0), ('NOTIZ', 'C', 46, 0)]
    data = []
    for r in range(rows):
        data.append([b'M\xfcller %d Stra\xdfe' % r, str(10 + r), '%.2f' % (12.5 + r * 1.25),
                     '2025%02d%02d' % (1 + r % 12, 1 + r % 28), 'TF'[r % 2], 'Notiz %d' % r])
    return fields, data

def main():
    binary, before = sys.argv[1], sys.argv[2]
    folder = tempfile.mkdtemp()
    path = os.path.join(folder, 'w.dbf')
    counts = {'before': 0, 'after': 0}
    cases = list(odd_cases())
    for version, kind, width, dec, first, value, last in cases:
        with open(path, 'wb') as f:
            f.write(dbf(version, [('NR', 'N', 5, 0), ('WERT', kind, width, dec)], [['1', first], ['2', value], ['3', last]]))
        for name, lib in (('before', before), ('after', None)):
            counts[name] += lost(binary, lib, folder, 'w.dbf', ['NR', 'WERT'])
    print('odd values: %d tables; lost before %d, after %d' % (len(cases), counts['before'], counts['after']))

    rng = random.Random(108)
    fuzz = int(os.environ.get('FUZZ', '200'))
    counts = {'before': 0, 'after': 0}
    kinds = {}
    for n in range(fuzz):
        fields, data = depot(rng)
        table = bytearray(dbf(0x03, fields, data))
        head = 32 + 32 * len(fields) + 1
        end = len(table) - 1   # the end mark stays
        for _ in range(rng.randint(1, 4)):
            at = rng.randrange(head, end)
            table[at] = rng.randrange(256)
        with open(path, 'wb') as f:
            f.write(table)
        names = [f[0] for f in fields]
        was = lost(binary, before, folder, 'w.dbf', names)
        now = lost(binary, None, folder, 'w.dbf', names)
        counts['before'] += was
        counts['after'] += now
        if now and not was:
            print('lost only after:', n)
    print('fuzz: %d tables; lost before %d, after %d' % (fuzz, counts['before'], counts['after']))


def shifts():
    binary, before = sys.argv[1], sys.argv[2]
    folder = tempfile.mkdtemp()
    path = os.path.join(folder, 'w.dbf')
    rng = random.Random(1081)
    n = int(os.environ.get('SHIFTS', '200'))
    counts = {'before': 0, 'after': 0}
    for i in range(n):
        fields, data = depot(rng)
        table = bytearray(dbf(0x03, fields, data))
        head = 32 + 32 * len(fields) + 1
        end = len(table) - 1
        k = rng.randint(1, 8)
        a = rng.randrange(head, end - 200)
        b = rng.randrange(a + 1, end - k)
        ins = bytes(rng.choice(b' abc0123456789') for _ in range(k))
        table = table[:a] + ins + table[a:]
        del table[b + k:b + 2 * k]
        with open(path, 'wb') as f:
            f.write(table)
        names = [f[0] for f in fields]
        was = lost(binary, before, folder, 'w.dbf', names)
        now = lost(binary, None, folder, 'w.dbf', names)
        counts['before'] += was
        counts['after'] += now
        if was and not now:
            print('shift kept only after:', i, a, b, k)
    print('shifts: %d tables; lost before %d, after %d' % (n, counts['before'], counts['after']))

if os.environ.get('SHIFTS'):
    shifts()
else:
    main()
