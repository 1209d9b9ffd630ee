#pragma once
// How often each letter follows another in the words of the languages a
// household's tables hold (German, French, Italian, Spanish, Portuguese,
// Dutch, Danish, Swedish, Norwegian, Faroese, English, and Czech, Slovak,
// Croatian, Slovenian and Hungarian for names), made from word lists by
// tools/letterpairs/make_letterpairs.py into LetterPairs.cpp. The guess of
// a table's code page scores its texts' words by it (see CodePages.h).

namespace exchange::letterpairs {

// Symbol 0 stands for a word's start or end, 1 .. kLetterCount for the
// small letters of kLetters (a-z, then those beyond ASCII that 850 and
// 1252 hold, in the order of their numbers), the last for any other letter.
constexpr int kLetterCount = 62;
constexpr int kSymbols = kLetterCount + 2;
constexpr int kBound = 0;
constexpr int kOther = kSymbols - 1;
// the groups of languages that have a table of pairs each: German; Dutch,
// the Nordic languages and English; French, Italian, Spanish and
// Portuguese; Czech, Slovak, Croatian, Slovenian and Hungarian
constexpr int kGroups = 4;
constexpr int kTripleBytes = kSymbols * kSymbols * kSymbols / 8 + 1;

extern const char16_t kLetters[kLetterCount];
// -ln P(b | a) of symbol b after symbol a in the words of each group (the
// likeliest of its languages), in quarters, at most 255.
extern const unsigned char kCost[kGroups][kSymbols][kSymbols];
// One bit for each three symbols a, b, c in a row, at (a * kSymbols + b) *
// kSymbols + c: set where the word lists hold them at least twice in one
// language.
extern const unsigned char kTriples[kTripleBytes];

// Three letters in a row that hold a letter beyond ASCII (a symbol from
// kFirstBeyond on): what c after a b costs beside the pair b c in each
// group, -ln P(c | a b) + ln P(c | b) in quarters. Row (g * kSymbols + a) *
// kSymbols + b of kTripleRows has a bit for each c the group's words hold
// after a b; their costs lie in kTripleExtra from that row's kTripleStart
// on, in the order of c. Any other c after a b costs kUnseenAfter[g][a][b]
// more than its pair.
constexpr int kFirstBeyond = 27;
extern const unsigned char kUnseenAfter[kGroups][kSymbols][kSymbols];
extern const unsigned long long kTripleRows[kGroups * kSymbols * kSymbols];
extern const unsigned short kTripleStart[kGroups * kSymbols * kSymbols];
extern const signed char kTripleExtra[];

} // namespace exchange::letterpairs
