#!/usr/bin/env python3
"""Reads an exported file back with readers of its own, independent of the
program's writers, and prints its columns and rows as JSON.

    read_back.py sqlite FILE TABLE | csv FILE | xlsx FILE | dbf FILE

For a dBase file the header's version byte and date of the last change
come along as "header"; for a table with memo fields (version 0x83, 0x8B,
0xF5) the texts are read from its memo file (.dbt, .fpt) beside it, and
"header" also holds that file's "memo": its next free block, block size
and length in bytes.

Every value is printed as text, so that one expectation fits every format:
null stays null, numbers in their shortest form ("3.2", "12.5"), dates as
"YYYY-MM-DD", yes/no as "1"/"0", text as it is.
"""
import csv
import datetime
import json
import os
import re
import sqlite3
import struct
import sys


def number(value):
    text = repr(float(value))
    return text[:-2] if text.endswith(".0") else text


def plain(value):
    if value is None:
        return None
    if isinstance(value, bool):
        return "1" if value else "0"
    if isinstance(value, (int, float)):
        return number(value)
    if isinstance(value, (datetime.datetime, datetime.date)):
        return value.strftime("%Y-%m-%d")
    return str(value)


def read_sqlite(path, table):
    con = sqlite3.connect("file:%s?mode=ro" % path, uri=True)
    try:
        cur = con.execute('SELECT * FROM "%s"' % table.replace('"', '""'))
        columns = [d[0] for d in cur.description]
        rows = [[plain(v) for v in row] for row in cur]
    finally:
        con.close()
    return columns, rows


def read_csv(path):
    with open(path, newline="", encoding="utf-8-sig") as f:
        table = list(csv.reader(f))
    return table[0], [[cell for cell in row] for row in table[1:]]


def read_xlsx(path):
    import openpyxl
    book = openpyxl.load_workbook(path, read_only=True)
    sheet = book.worksheets[0]
    table = [list(row) for row in sheet.iter_rows(values_only=True)]
    book.close()
    # Characters XML cannot hold stand as _xHHHH_ in the sheet; this openpyxl
    # leaves them so.
    def cell(value):
        if isinstance(value, str):
            return re.sub(r"_x([0-9A-Fa-f]{4})_", lambda m: chr(int(m.group(1), 16)), value)
        return plain(value)
    return [str(c) for c in table[0]], [[cell(v) for v in row] for row in table[1:]]


class Memos:
    """The memo file of a table: dBase III (.dbt, 512-byte blocks, a text
    ends at 0x1A), dBase IV (.dbt, block size at 20 little-endian, each text
    behind FF FF 08 00 and its length with these 8 bytes), FoxPro (.fpt,
    block size at 6 big-endian, each text behind its type and length,
    big-endian). The header's first four bytes: the next free block."""

    def __init__(self, table, version):
        base = os.path.splitext(table)[0]
        suffix = ".fpt" if version == 0xF5 else ".dbt"
        for name in (base + suffix, base + suffix.upper()):
            if os.path.exists(name):
                with open(name, "rb") as f:
                    self.data = f.read()
                break
        else:
            raise SystemExit("no memo file " + base + suffix)
        self.version = version
        if version == 0xF5:
            self.next = struct.unpack(">I", self.data[0:4])[0]
            self.block_size = struct.unpack(">H", self.data[6:8])[0]
        elif version == 0x8B:
            self.next = struct.unpack("<I", self.data[0:4])[0]
            self.block_size = struct.unpack("<H", self.data[20:22])[0]
        else:
            self.next = struct.unpack("<I", self.data[0:4])[0]
            self.block_size = 512
        if self.block_size == 0:
            raise SystemExit("memo block size 0")

    def text(self, block):
        start = block * self.block_size
        if block >= self.next or start >= len(self.data):
            raise SystemExit("memo block %d past the end" % block)
        if self.version == 0xF5:
            kind, length = struct.unpack(">II", self.data[start:start + 8])
            if kind != 1:
                raise SystemExit("memo block %d of type %d" % (block, kind))
            raw = self.data[start + 8:start + 8 + length]
            end = start + 8 + length
        elif self.version == 0x8B:
            if self.data[start:start + 4] != b"\xff\xff\x08\x00":
                raise SystemExit("memo block %d without its head" % block)
            length = struct.unpack("<I", self.data[start + 4:start + 8])[0]
            raw = self.data[start + 8:start + length]
            end = start + length
            length -= 8
        else:
            end = self.data.find(b"\x1a", start)
            if end < 0 or self.data[end + 1:end + 2] != b"\x1a":
                raise SystemExit("memo block %d without its end" % block)
            raw = self.data[start:end]
            length = len(raw)
            end += 2
        if len(raw) != length or end > self.next * self.block_size:
            raise SystemExit("memo block %d runs past the end" % block)
        return raw.decode("cp1252")

    def summary(self):
        return {"next": self.next, "blocksize": self.block_size, "size": len(self.data)}


def read_dbf(path):
    """The dBase III/IV layout: a 32-byte header, 32 bytes per field up to a
    0x0D terminator, then fixed-width records each led by a deletion flag."""
    with open(path, "rb") as f:
        data = f.read()
    memos = Memos(path, data[0]) if data[0] in (0x83, 0x8B, 0xF5) else None
    count, header_length, record_length = struct.unpack("<IHH", data[4:12])
    fields = []
    at = 32
    while data[at] != 0x0D:
        name = data[at:at + 11].split(b"\0")[0].decode("ascii")
        kind = chr(data[at + 11])
        width = data[at + 16]
        fields.append((name, kind, width))
        at += 32
    rows = []
    for r in range(count):
        start = header_length + r * record_length
        record = data[start:start + record_length]
        if record[:1] == b"*":
            continue
        pos = 1
        row = []
        for name, kind, width in fields:
            raw = record[pos:pos + width]
            pos += width
            text = raw.decode("cp1252")
            if kind == "C":
                text = text.rstrip(" ")
                row.append(text if text else None)
            elif kind == "N":
                text = text.strip()
                row.append(number(text) if text and not text.startswith("*") else None)
            elif kind == "D":
                text = text.strip()
                row.append("%s-%s-%s" % (text[0:4], text[4:6], text[6:8]) if text else None)
            elif kind == "L":
                row.append({"T": "1", "Y": "1", "F": "0", "N": "0"}.get(text.upper()))
            elif kind == "M":
                # the first block's number, right-aligned; blanks for no text
                text = text.strip()
                if text and (not text.isdigit() or memos is None):
                    raise SystemExit("memo field %r" % raw)
                row.append(memos.text(int(text)) if text else None)
            else:
                row.append(text)
        rows.append(row)
    # The header's first byte (the format's version) and its date of the
    # last change (years since 1900, month, day).
    header = {"version": data[0],
              "updated": "%04d-%02d-%02d" % (1900 + data[1], data[2], data[3])}
    if memos is not None:
        header["memo"] = memos.summary()
    return [f[0] for f in fields], rows, header


def main(argv):
    kind, path = argv[1], argv[2]
    header = None
    if kind == "sqlite":
        columns, rows = read_sqlite(path, argv[3])
    elif kind == "csv":
        columns, rows = read_csv(path)
    elif kind == "xlsx":
        columns, rows = read_xlsx(path)
    elif kind == "dbf":
        columns, rows, header = read_dbf(path)
    else:
        raise SystemExit("unknown kind " + kind)
    table = {"columns": columns, "rows": rows}
    if header is not None:
        table["header"] = header
    json.dump(table, sys.stdout, ensure_ascii=False)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
