#!/usr/bin/env python3
"""Makes src/exchange/LetterPairs.cpp: how often each letter follows another
in the words of the languages a household's tables hold, and which triples
of letters occur at all. The guess of the code page of a table that names
none scores a table's texts by it.

The word lists come from Debian's packages (needed only to run this script,
not to build the program):
  wngerman wswiss wfrench witalian wspanish wportuguese wbrazilian wdutch
  wdanish wswedish wnorwegian wfaroese wamerican wbritish
  hunspell-cs hunspell-sk hunspell-hr hunspell-sl hunspell-hu
(the last five for the Central European names Windows tables hold).

One word in ten (by a checksum of the word) is left out of the counts and,
with --heldout DIR, written to DIR/<language>.txt, so that the guess can be
measured on words it was not made from (bench/codepages).

  tools/letterpairs/make_letterpairs.py [--heldout DIR] > src/exchange/LetterPairs.cpp
"""
import math
import os
import sys
import unicodedata
import zlib

DICT = "/usr/share/dict/"
HUNSPELL = "/usr/share/hunspell/"

# The languages in four groups, each of which has its table of pairs: a
# word is scored by the group it is likeliest in.
GROUPS = [["de"], ["nl", "da", "sv", "no", "fo", "en"], ["fr", "it", "es", "pt"], ["cs", "sk", "hr", "sl", "hu"]]

# language: (weight, [(file, encoding)]), the weight at most 1; the encoding None: a hunspell
# dictionary, whose .aff names it
LANGUAGES = {
    "de": (1.0, [(DICT + "ngerman", "utf-8"), (DICT + "swiss", "utf-8")]),
    "fr": (1.0, [(DICT + "french", "utf-8")]),
    "it": (1.0, [(DICT + "italian", "utf-8")]),
    "es": (1.0, [(DICT + "spanish", "utf-8")]),
    "pt": (1.0, [(DICT + "portuguese", "utf-8"), (DICT + "brazilian", "utf-8")]),
    "nl": (1.0, [(DICT + "dutch", "utf-8")]),
    "da": (1.0, [(DICT + "danish", "utf-8")]),
    "sv": (1.0, [(DICT + "swedish", "latin-1")]),
    "no": (1.0, [(DICT + "bokmaal", "latin-1"), (DICT + "nynorsk", "latin-1")]),
    "fo": (0.7, [(DICT + "faroese", "utf-8")]),
    "en": (1.0, [(DICT + "american-english", "utf-8"), (DICT + "british-english", "utf-8")]),
    "cs": (1.0, [(HUNSPELL + "cs_CZ", None)]),
    "sk": (1.0, [(HUNSPELL + "sk_SK", None)]),
    "hr": (1.0, [(HUNSPELL + "hr_HR", None)]),
    "sl": (1.0, [(HUNSPELL + "sl_SI", None)]),
    "hu": (0.5, [(HUNSPELL + "hu_HU", None)]),
}

# The letters scored: a-z and the small letters beyond ASCII that 850 and
# 1252 hold; symbol 0 is a word's start or end, the last any other letter.
def letters():
    found = set()
    for codec in ("cp850", "cp1252"):
        for b in range(0x80, 0x100):
            try:
                c = bytes([b]).decode(codec)
            except UnicodeDecodeError:
                continue
            # ƒ is a sign; ª º are ordinal signs; µ is the micro sign
            if c.isalpha() and c not in "ƒªºµ" and unicodedata.category(c) != "Lm":
                low = c.lower()
                if len(low) == 1:
                    found.add(low)
    return [chr(c) for c in range(ord("a"), ord("z") + 1)] + sorted(found)

LETTERS = letters()
BOUND = 0
OTHER = len(LETTERS) + 1
SYMBOLS = len(LETTERS) + 2
assert SYMBOLS <= 64, SYMBOLS
INDEX = {c: i + 1 for i, c in enumerate(LETTERS)}
# how much a pair leans on how often its second letter follows any
ALPHA = 10.0
# how much three letters in a row lean on the pair of their last two, in
# words: P(c | a b) = (n(a b c) + BETA * P(c | b)) / (n(a b) + BETA)
BETA = 4.0
# the triples the guess looks up hold a letter beyond ASCII (or any other
# letter): those of a-z and a word's bounds alone read alike in every code page
FIRST_BEYOND = 27


def symbol(c):
    return INDEX.get(c, OTHER)


def words(path, encoding):
    if encoding is None:
        encoding = "utf-8"
        with open(path + ".aff", encoding="latin-1") as aff:
            for line in aff:
                if line.startswith("SET "):
                    encoding = line.split()[1].lower().replace("iso8859", "iso-8859")
                    break
        path = path + ".dic"
        first = True
        with open(path, encoding=encoding, errors="replace") as f:
            for line in f:
                if first:
                    first = False
                    continue
                yield line.split("/")[0].split("\t")[0].strip()
        return
    with open(path, encoding=encoding, errors="replace") as f:
        for line in f:
            yield line.strip()


def runs(entry):
    """The runs of letters of an entry ("aujourd'hui": aujourd, hui)."""
    run = []
    for c in entry:
        if c.isalpha():
            run.append(c)
        elif run:
            yield "".join(run)
            run = []
    if run:
        yield "".join(run)


def held_out(word):
    return zlib.crc32(word.encode("utf-8")) % 10 == 0


def write_groups(out, name, tables):
    """Writes one table of bytes per language group, a row per letter."""
    out.write("const unsigned char %s[kGroups][kSymbols][kSymbols] = {\n" % name)
    for g, table in enumerate(tables):
        out.write("    // %s\n    {\n" % " ".join(GROUPS[g]))
        for row in table:
            out.write("        {" + ",".join(str(v) for v in row) + "},\n")
        out.write("    },\n")
    out.write("};\n\n")


def main():
    heldout_dir = None
    if len(sys.argv) > 2 and sys.argv[1] == "--heldout":
        heldout_dir = sys.argv[2]
        os.makedirs(heldout_dir, exist_ok=True)
    # the likeliest of the languages, each weighed by its weight:
    # P(b | a) = max over them of weight * P_L(b | a), where P_L leans on how
    # often b follows any letter in L where a is rare there
    best = [[[0.0] * SYMBOLS for _ in range(SYMBOLS)] for _ in GROUPS]
    triples = {}
    # the triples of each group counted over its languages, each language
    # weighed by its weight and by its size (each as if it held as many
    # letters as the group's largest)
    counted = [[] for _ in GROUPS]
    for lang, (weight, files) in LANGUAGES.items():
        group = [g for g, langs in enumerate(GROUPS) if lang in langs][0]
        counts = [[0] * SYMBOLS for _ in range(SYMBOLS)]
        tri = {}
        seen = set()
        kept = []
        for path, encoding in files:
            for entry in words(path, encoding):
                if not entry or any(c.isdigit() for c in entry) or entry in seen:
                    continue
                seen.add(entry)
                if held_out(entry):
                    kept.append(entry)
                    continue
                for run in runs(entry):
                    s = [BOUND] + [symbol(c) for c in run.lower() if len(c.lower()) == 1] + [BOUND]
                    for a, b in zip(s, s[1:]):
                        counts[a][b] += 1
                    for t in zip(s, s[1:], s[2:]):
                        tri[t] = tri.get(t, 0) + 1
        total = sum(sum(row) for row in counts)
        after = [sum(counts[a][b] for a in range(SYMBOLS)) / total for b in range(SYMBOLS)]
        for a in range(SYMBOLS):
            row = sum(counts[a])
            for b in range(SYMBOLS):
                p = (counts[a][b] + ALPHA * after[b]) / (row + ALPHA)
                best[group][a][b] = max(best[group][a][b], weight * p)
        for t, n in tri.items():
            if n >= 2:
                triples[t] = True
        counted[group].append((weight, total, tri))
        if heldout_dir and kept:
            with open(os.path.join(heldout_dir, lang + ".txt"), "w", encoding="utf-8") as out:
                out.write("\n".join(sorted(set(kept))) + "\n")
        print("%s: %d words, %d pairs" % (lang, len(seen), total), file=sys.stderr)

    # costs: -ln P(b | a) in quarters of a unit, at most 255
    cost = [[[min(255, int(round(-4 * math.log(max(g[a][b], 1e-30))))) for b in range(SYMBOLS)] for a in range(SYMBOLS)] for g in best]
    bits = bytearray(SYMBOLS * SYMBOLS * SYMBOLS // 8 + 1)
    for (a, b, c) in triples:
        i = (a * SYMBOLS + b) * SYMBOLS + c
        bits[i >> 3] |= 1 << (i & 7)

    # the triples: what three letters a b c in a row cost beside the pair
    # b c, -ln P(c | a b) + ln P(c | b) in quarters, for the triples that
    # hold a letter beyond ASCII; where a group's words never hold a b c,
    # what follows a b costs ln((n(a b) + BETA) / BETA) more than its pair,
    # as a table of its own
    unseen = [[[0] * SYMBOLS for _ in range(SYMBOLS)] for _ in GROUPS]
    seen = [dict() for _ in GROUPS]
    for g, langs in enumerate(counted):
        largest = max(total for _, total, _ in langs)
        tri = {}
        for weight, total, counts in langs:
            scale = weight * largest / total
            for t, n in counts.items():
                if max(t) >= FIRST_BEYOND:
                    tri[t] = tri.get(t, 0.0) + scale * n
        # n(a b): every triple a b x, ASCII ones too
        ab = {}
        for weight, total, counts in langs:
            scale = weight * largest / total
            for (a, b, c), n in counts.items():
                ab[(a, b)] = ab.get((a, b), 0.0) + scale * n
        for (a, b), n in ab.items():
            unseen[g][a][b] = min(255, int(round(4 * math.log((n + BETA) / BETA))))
        for (a, b, c), n in tri.items():
            p = math.exp(-cost[g][b][c] / 4.0)
            extra = -4 * math.log((n + BETA * p) / (ab[(a, b)] + BETA)) - cost[g][b][c]
            seen[g][(a, b, c)] = max(-128, min(127, int(round(extra))))
    # each row a b: a bit for each c the group's words hold after it, and
    # where its costs begin
    masks = []
    starts = []
    extras = []
    for g in range(len(GROUPS)):
        for a in range(SYMBOLS):
            for b in range(SYMBOLS):
                starts.append(len(extras))
                mask = 0
                for c in range(SYMBOLS):
                    if (a, b, c) in seen[g]:
                        mask |= 1 << c
                        extras.append(seen[g][(a, b, c)])
                masks.append(mask)
    assert len(extras) < 1 << 16

    out = sys.stdout
    out.write("// Generated by tools/letterpairs/make_letterpairs.py from Debian's word\n")
    out.write("// lists; do not edit. See that script for how to make it again.\n\n")
    out.write('#include "exchange/LetterPairs.h"\n\nnamespace exchange::letterpairs {\n\n')
    out.write("const char16_t kLetters[kLetterCount] = {")
    out.write(", ".join("0x%04X" % ord(c) for c in LETTERS))
    out.write("};\n\n")
    write_groups(out, "kCost", cost)
    out.write("const unsigned char kTriples[kTripleBytes] = {\n")
    for i in range(0, len(bits), 32):
        out.write("    " + ",".join(str(v) for v in bits[i:i + 32]) + ",\n")
    out.write("};\n\n")
    write_groups(out, "kUnseenAfter", unseen)
    out.write("const unsigned long long kTripleRows[kGroups * kSymbols * kSymbols] = {\n")
    for i in range(0, len(masks), 8):
        out.write("    " + ",".join("0x%xull" % v for v in masks[i:i + 8]) + ",\n")
    out.write("};\n\n")
    out.write("const unsigned short kTripleStart[kGroups * kSymbols * kSymbols] = {\n")
    for i in range(0, len(starts), 16):
        out.write("    " + ",".join(str(v) for v in starts[i:i + 16]) + ",\n")
    out.write("};\n\n")
    out.write("const signed char kTripleExtra[] = {\n")
    for i in range(0, len(extras), 32):
        out.write("    " + ",".join(str(v) for v in extras[i:i + 32]) + ",\n")
    out.write("};\n\n} // namespace exchange::letterpairs\n")
    print("%d symbols, %d letters, %d triples, %d weighed" % (SYMBOLS, len(LETTERS), len(triples), len(extras)), file=sys.stderr)


if __name__ == "__main__":
    main()
