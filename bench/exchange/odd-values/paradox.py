#!/usr/bin/python3
"""Changed bytes in the records of a Paradox table (header and block heads
left alone): how many tables the reading helper refuses whole, with this
build's libexchange.so and another's. The table: paradox-table.c
(gcc paradox-table.c $(pkg-config --cflags --libs pxlib); ./a.out depot.db).
Usage: paradox.py HELPER BEFORE_LIB_DIR depot.db"""
import os, random, subprocess, sys, tempfile
LOST = 'beschädigt'.encode('utf-16-be')
binary, before, source = sys.argv[1:4]
base = open(source, 'rb').read()
folder = tempfile.mkdtemp()
path = os.path.join(folder, 'w.db')
start, end = 2048 + 6, 2048 + 6 + 20 * 57
def lost(lib):
    env = dict(os.environ)
    if lib:
        env['LD_LIBRARY_PATH'] = lib
    out = subprocess.run([binary, 'rows', 'Paradox 4.X;', folder, 'w.db', 'TITEL', 'ANZAHL', 'PREIS', 'DATUM', 'DEPOT'],
                         capture_output=True, env=env).stdout
    return LOST in out
rng = random.Random(1082)
n = int(os.environ.get('FUZZ', '200'))
was_n = now_n = 0
for i in range(n):
    t = bytearray(base)
    for _ in range(rng.randint(1, 4)):
        t[rng.randrange(start, end)] = rng.randrange(256)
    open(path, 'wb').write(t)
    was, now = lost(before), lost(None)
    was_n += was
    now_n += now
print('paradox fuzz: %d tables; lost before %d, after %d' % (n, was_n, now_n))
