#include "exchange/CodePages.h"

#include "exchange/LetterPairs.h"
#include "services/settings/AnsiCodePage.h"

#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace exchange {

namespace {

// The name Qt's decoders know the code page of that number by; nullptr
// for one the program does not read.
const char* DecoderName(int number)
{
    switch (number) {
    case 437: return "IBM437";
    case 737: return "IBM737";
    case 850: return "IBM850";
    case 852: return "IBM852";
    case 857: return "IBM857";
    case 860: return "IBM860";
    case 861: return "IBM861";
    case 863: return "IBM863";
    case 865: return "IBM865";
    case 866: return "IBM866";
    case 874: return "windows-874";
    case 932: return "windows-932";
    case 936: return "windows-936";
    case 949: return "windows-949";
    case 950: return "windows-950";
    case 1250: return "windows-1250";
    case 1251: return "windows-1251";
    case 1253: return "windows-1253";
    case 1254: return "windows-1254";
    case 1255: return "windows-1255";
    case 1256: return "windows-1256";
    case 1257: return "windows-1257";
    case 10000: return "macintosh";
    case 10006: return "x-mac-greek";
    case 10007: return "x-mac-cyrillic";
    case 10029: return "x-mac-centraleurroman";
    default: return nullptr;
    }
}

// The character of a byte above ASCII, as the import has always read it
// where ICU reads it otherwise: the micro sign of the DOS code pages (ICU:
// the Greek mu), the not sign of 852 (ICU: none); a byte the code page
// leaves unassigned keeps its own number, where ICU gives the replacement
// character or, in 874, characters of private use.
char16_t Kept(int number, uchar byte, char16_t decoded)
{
    if (byte == 0xE6 && decoded == 0x03BC && (number == 437 || number == 860 || number == 861 || number == 863 || number == 865))
        return 0x00B5;
    if (number == 852 && byte == 0xAA && decoded == 0xFFFD)
        return 0x00AC;
    if (decoded == 0xFFFD || (number == 874 && decoded >= 0xE000 && decoded <= 0xF8FF))
        return byte;
    return decoded;
}

using Chars = std::array<char16_t, 256>;

// The characters of a code page of one byte a character, each byte read
// once by the decoder; nothing when a byte begins a longer character.
std::shared_ptr<const Chars> OneByteChars(int number, QStringDecoder& decoder)
{
    auto chars = std::make_shared<Chars>();
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        const QString c = decoder(QByteArrayView(&byte, 1));
        if (c.size() != 1)
            return nullptr;
        // ASCII below 0x80, whatever the decoder says (ICU's IBM code pages
        // swap 0x1A, 0x1C and 0x7F among the controls)
        (*chars)[b] = b < 0x80 ? char16_t(b) : Kept(number, uchar(b), c.front().unicode());
    }
    return chars;
}

} // namespace

// Each text is decoded whole, so a character cut off at a field's end is
// not carried into the next field.
struct CodePage::Decoder {
    explicit Decoder(const char* name) : decoder(name, QStringDecoder::Flag::Stateless) {}

    // Finds the byte to hand the decoder for each byte below 0x80, so that
    // it reads ASCII (ICU's IBM code pages swap 0x1A, 0x1C and 0x7F).
    void readAscii()
    {
        for (int b = 0; b < 0x80; ++b)
            fed[b] = char(b);
        for (int b = 0; b < 0x80; ++b) {
            const char byte = char(b);
            const QString c = decoder(QByteArrayView(&byte, 1));
            if (c.size() == 1 && c.front().unicode() < 0x80 && c.front().unicode() != b) {
                fed[c.front().unicode()] = byte;
                refed = true;
            }
        }
    }

    QString operator()(const QByteArray& bytes)
    {
        const auto other = [this](char b) { return uchar(b) < 0x80 && fed[uchar(b)] != b; };
        if (!refed || std::none_of(bytes.begin(), bytes.end(), other))
            return decoder(bytes);
        QByteArray handed = bytes;
        for (char& b : handed) {
            if (uchar(b) < 0x80)
                b = fed[uchar(b)];
        }
        return decoder(handed);
    }

    QStringDecoder decoder;
    std::array<char, 0x80> fed{};
    bool refed = false;   // whether a byte below 0x80 is handed as another
};

std::optional<CodePage> CodePage::Of(int number)
{
    if (number == 0 || number == 1252)
        return CodePage();
    const char* name = DecoderName(number);
    if (!name)
        return std::nullopt;
    auto decoder = std::make_shared<Decoder>(name);
    if (!decoder->decoder.isValid())
        return std::nullopt;
    CodePage page;
    page.m_number = number;
    page.m_chars = OneByteChars(number, decoder->decoder);
    if (page.m_chars)
        return page;
    decoder->readAscii();
    page.m_decoder = std::move(decoder);
    return page;
}

QString CodePage::decode(const QByteArray& bytes) const
{
    if (m_decoder)
        return (*m_decoder)(bytes);
    if (!m_chars)
        return AnsiCodePage::Decode(bytes);
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char b : bytes)
        *out++ = QChar((*m_chars)[uchar(b)]);
    return text;
}

int DbaseCodePage(unsigned char languageByte)
{
    switch (languageByte) {
    case 0x01: case 0x09: case 0x0B: case 0x0D: case 0x0F: case 0x11: case 0x15: case 0x18: case 0x19: case 0x1B:
        return 437;
    case 0x02: case 0x0A: case 0x0E: case 0x10: case 0x12: case 0x14: case 0x16: case 0x1A: case 0x1D: case 0x25: case 0x37:
        return 850;
    case 0x03: case 0x57: case 0x58: case 0x59: return 1252;
    case 0x04: return 10000;
    case 0x08: case 0x17: case 0x66: return 865;
    case 0x13: case 0x7B: return 932;
    case 0x1C: case 0x6C: return 863;
    case 0x1F: case 0x22: case 0x23: case 0x40: case 0x64: case 0x87: return 852;
    case 0x24: return 860;
    case 0x26: case 0x65: return 866;
    case 0x4D: case 0x7A: return 936;
    case 0x4E: case 0x79: return 949;
    case 0x4F: case 0x78: return 950;
    case 0x50: case 0x7C: return 874;
    case 0x67: return 861;
    case 0x68: return 895;
    case 0x69: return 620;
    case 0x6A: case 0x86: return 737;
    case 0x6B: case 0x88: return 857;
    case 0x7D: return 1255;
    case 0x7E: return 1256;
    case 0x96: return 10007;
    case 0x97: return 10029;
    case 0x98: return 10006;
    case 0xC8: return 1250;
    case 0xC9: return 1251;
    case 0xCA: return 1254;
    case 0xCB: return 1253;
    case 0xCC: return 1257;
    default: return 0;
    }
}

QString UnreadableCodePageText(const QString& file, int number)
{
    return QStringLiteral("Die Datei „%1“ ist in der Codepage %2 geschrieben, die das Programm nicht lesen kann.").arg(file, QString::number(number));
}

QString WithoutPadding(const QString& text)
{
    const auto blank = [](QChar c) { return c.unicode() == u' ' || (c.unicode() >= u'\t' && c.unicode() <= u'\r'); };
    qsizetype first = 0;
    qsizetype end = text.size();
    while (end > 0 && blank(text.at(end - 1)))
        --end;
    while (first < end && blank(text.at(first)))
        ++first;
    return first == 0 && end == text.size() ? text : text.mid(first, end - first);
}

namespace {

namespace lp = letterpairs;

// The three code pages a table that names none is read in.
enum Page { P437, P850, P1252, Pages };

// Their characters, all bytes read in one go for each.
const std::array<Chars, Pages>& PageChars()
{
    static const std::array<Chars, Pages> chars = [] {
        QByteArray all(256, Qt::Uninitialized);
        for (int b = 0; b < 256; ++b)
            all[b] = char(b);
        const std::array<CodePage, Pages> pages{*CodePage::Of(437), *CodePage::Of(850), CodePage()};
        std::array<Chars, Pages> read{};
        for (int p = 0; p < Pages; ++p) {
            const QString text = pages[p].decode(all);
            for (int b = 0; b < 256; ++b)
                read[p][b] = text.at(b).unicode();
        }
        return read;
    }();
    return chars;
}

// A set of characters below 0x2400, where all the signs and letters the
// readings look for lie.
using CharSet = std::array<quint64, 0x2400 / 64>;

template <std::size_t N>
constexpr CharSet SetOf(const char16_t (&chars)[N])
{
    CharSet set{};
    for (std::size_t i = 0; i + 1 < N; ++i) {
        if (chars[i] >= 0x2400)
            throw "a character beyond the set's range";
        set[chars[i] >> 6] |= quint64(1) << (chars[i] & 63);
    }
    return set;
}

bool In(const CharSet& set, char16_t c)
{
    return c < 0x2400 && (set[c >> 6] >> (c & 63)) & 1;
}

namespace sets {
constexpr CharSet digits = SetOf(u"½¼¾°¹²³ⁿµ±ªº€£¥¢¤÷×‰≤≥≈√∞≡⌠⌡∩∙");
constexpr CharSet afterWord = SetOf(u"™®©…");
constexpr CharSet quotes = SetOf(u"„“”‚‘’«»‹›");
constexpr CharSet spaced = SetOf(u"«»‹›");
constexpr CharSet unitAfter = SetOf(u"¹²³Ω");
constexpr CharSet unitBefore = SetOf(u"µ½¼¾°");
constexpr CharSet operands = SetOf(u"÷×");
constexpr CharSet fractions = SetOf(u"½¼¾");
constexpr CharSet signsNotLetters = SetOf(u"ƒµªº");
constexpr CharSet umlauts = SetOf(u"äöüÄÖÜ");
constexpr CharSet closingSigns = SetOf(u"™®©°¹²³…‰†");
} // namespace sets

// What a byte beyond ASCII is in a code page, as a table that names none is
// weighed by it.
enum class Kind : unsigned char {
    Letter,      // of a word: not ƒ, a modifier such as ˆ, ª, º or µ, nor 437's Greek signs
    Digits,      // a sign that stands beside numbers: ½ ¼ ¾ ° ¹ ² ³ µ ± ª º € £ ¥ ¢ ¤ ÷ × and 437's Σ ≤ ≥ ≈ √ ∞ ...
    Drawing,     // box drawing or a block: ─ ║ ╔ ▄ ░ ■
    Opens,       // a bracket or quotation mark that stands before a word: „ ‚ “ ‘ « ‹ ¡ ¿
    Closes,      // one that stands after it: ” ’ » › “
    AfterWord,   // a sign that follows a word: ™ ® © …
    Joins,       // may stand between two letters: dashes, the middle dot, the soft hyphen
    Space,       // the space that does not break
    Unassigned,  // a byte the code page has no character for (1252: 0x81, 0x8D, 0x8F, 0x90, 0x9D)
    Other,       // any other sign
};

// (sixteen bytes: a byte's reading is found by a shift)
struct alignas(16) Reading {
    Kind kind = Kind::Other;
    unsigned char symbol = lp::kOther;   // a letter's in the letter pairs
    bool upper = false;
    bool lower = false;
    bool quote = false;   // „ “ ” ‚ ‘ ’ « » ‹ ›
    bool unitAfter = false;    // a sign beside numbers that may follow a unit's letters: ¹ ² ³ Ω ("m³", "kΩ")
    bool unitBefore = false;   // one that may stand before them: µ ½ ¼ ¾ ° ("µF", "½Pfd", "°C")
    bool operands = false;     // one that stands between two numbers: ÷ ×
    bool fraction = false;     // ½ ¼ ¾
    bool greek = false;        // 437's Greek letters as signs (α Σ π µ Ω ...)
    bool ellipsis = false;     // …
    bool apostrophe = false;   // ’
    bool middleDot = false;    // ·
    bool side = false;         // a side of a frame: │ ║
    bool low : 1 = false;      // „ ‚, which open a quotation only
    bool spaced : 1 = false;   // « » ‹ ›, which French writes with a blank inside: « Le Petit Prince »
    bool section : 1 = false;  // §, which stands before a number: "§ 823 BGB"
    bool degree : 1 = false;   // °, before a unit of a capital: "°C", "°dH"
    bool ordinal : 1 = false;  // º ª, after a letter or a number: "Nº 12", "1ª"
    bool leftCorner : 1 = false;   // box drawing joined to the left alone: ┐ ╗ ┤, which ends a line
    bool rightCorner : 1 = false;  // ... to the right alone: ┌ ╔ ├, which begins one
    bool guillemet : 1 = false;  // « », which German writes pointing inwards: »Die Verwandlung«

    bool operator==(const Reading&) const = default;
};

using Readings = std::array<Reading, 256>;

// The symbol of a small letter in the letter pairs.
unsigned char SymbolOf(QChar lower)
{
    // the dotless ı of Turkish names ("Yılmaz") as the i the word lists
    // write in its place
    const char16_t c = lower.unicode() == 0x0131 ? u'i' : lower.unicode();
    if (c >= u'a' && c <= u'z')
        return static_cast<unsigned char>(1 + (c - u'a'));
    for (int i = 26; i < lp::kLetterCount; ++i) {
        if (lp::kLetters[i] == c)
            return static_cast<unsigned char>(1 + i);
    }
    return lp::kOther;
}

Readings ReadingsOf(int number, const Chars& chars)
{
    Readings readings;
    for (int b = 0; b < 256; ++b) {
        const QChar c(chars[b]);
        const char16_t u = c.unicode();
        const QChar::Category category = c.category();
        Reading& r = readings[b];
        if (b < 0x80) {
            if (c.isLetter()) {
                r.kind = Kind::Letter;
                r.symbol = SymbolOf(c.toLower());
                r.upper = c.isUpper();
                r.lower = c.isLower();
            }
            continue;
        }
        // 437's Greek letters and signs of mathematics (0xE0 - 0xEF, ß
        // apart) stand beside numbers, as µ does
        const bool greek437 = number == 437 && b >= 0xE0 && b <= 0xEF && b != 0xE1;
        const bool digits = greek437 || In(sets::digits, u);
        if (digits) {
            r.kind = Kind::Digits;
            r.greek = greek437;
        } else if (c.isLetter() && category != QChar::Letter_Modifier && u != 0x0192) {
            r.kind = Kind::Letter;
            r.symbol = SymbolOf(c.toLower());
            r.upper = c.isUpper();
            r.lower = c.isLower();
        } else if (u >= 0x2500 && u <= 0x25A0) {
            r.kind = Kind::Drawing;
        } else if (category == QChar::Other_Control) {
            // 1252 reads the bytes it leaves unassigned as the controls of
            // their numbers
            r.kind = Kind::Unassigned;
        } else if (category == QChar::Punctuation_Open || category == QChar::Punctuation_InitialQuote || u == 0x00A1 || u == 0x00BF) {
            r.kind = Kind::Opens;
        } else if (category == QChar::Punctuation_Close || category == QChar::Punctuation_FinalQuote) {
            r.kind = Kind::Closes;
        } else if (In(sets::afterWord, u)) {
            r.kind = Kind::AfterWord;
        } else if (category == QChar::Punctuation_Dash || u == 0x00B7 || u == 0x00AD) {
            r.kind = Kind::Joins;
        } else if (c.isSpace()) {
            r.kind = Kind::Space;
        }
        r.quote = In(sets::quotes, u);
        if (In(sets::spaced, u))
            r.spaced = true;
        r.unitAfter = In(sets::unitAfter, u);
        r.unitBefore = In(sets::unitBefore, u);
        r.operands = In(sets::operands, u);
        r.fraction = In(sets::fractions, u);
        // (the marks of single characters found in one go)
        switch (u) {
        case 0x2026: r.ellipsis = true; break;
        case 0x2019: r.apostrophe = true; break;
        case 0x00B7: r.middleDot = true; break;
        case 0x2502: r.side = true; break;
        case 0x2551: r.side = true; break;
        case 0x00A7: r.section = true; break;
        case 0x201E: case 0x201A: r.low = true; break;
        case 0x00B0: r.degree = true; break;
        case 0x00BA: case 0x00AA: r.ordinal = true; break;
        case 0x00AB: case 0x00BB: r.guillemet = true; break;
        // ┐ ┘ ┤ ╕ ╖ ╗ ╛ ╜ ╝ ╡ ╢ ╣
        case 0x2510: case 0x2518: case 0x2524: case 0x2555: case 0x2556: case 0x2557: case 0x255B: case 0x255C: case 0x255D:
        case 0x2561: case 0x2562: case 0x2563: r.leftCorner = true; break;
        // ┌ └ ├ ╒ ╓ ╔ ╘ ╙ ╚ ╞ ╟ ╠
        case 0x250C: case 0x2514: case 0x251C: case 0x2552: case 0x2553: case 0x2554: case 0x2558: case 0x2559: case 0x255A:
        case 0x255E: case 0x255F: case 0x2560: r.rightCorner = true; break;
        default: break;
        }
    }
    return readings;
}

const std::array<Readings, Pages>& AllReadings()
{
    static const std::array<Readings, Pages> readings{ReadingsOf(437, PageChars()[P437]), ReadingsOf(850, PageChars()[P850]),
                                                      ReadingsOf(1252, PageChars()[P1252])};
    return readings;
}

// The bytes that 437 and 850 read as different characters.
const std::array<bool, 256>& DiffersInDos()
{
    static const std::array<bool, 256> differs = [] {
        const auto& chars = PageChars();
        std::array<bool, 256> d{};
        for (int b = 0x80; b < 256; ++b)
            d[b] = chars[P437][b] != chars[P850][b];
        return d;
    }();
    return differs;
}

// The costs, in quarters of the letter pairs' unit (-ln of a probability),
// of what is no pair of letters.
namespace cost {
// what a word costs more in each group of languages of the letter pairs:
// German first
constexpr std::array<int, lp::kGroups> group{0, 12, 12, 12};
constexpr int unseenPair = 100;      // at most, a pair the word lists never hold (Icelandic "þó", "rð"): as box drawing touching a word
constexpr int unseenTriple = 10;     // three letters in a row the word lists never hold
constexpr int tripleMost = 6;        // at most, what three letters in a row cost more than their last pair
constexpr int brokenCase = 16;       // a letter breaking its word's case: "FirmaÖ", "äZitat", "MENš"
constexpr int unassigned = 60;       // a byte the code page has no character for, as much as a sign between letters
constexpr int betweenLetters = 60;   // a sign between two letters ("K”ln"); a frame, a sign beside numbers too
constexpr int digitsBeside = 4;      // ½ ° ² Σ beside a digit ("180°", "½ Pfund" after a price)
constexpr int digitsAlone = 12;      // and alone, after a unit ("m³") or before one ("½Pfd", "µF")
constexpr int frameDrawn = 1;        // box drawing in a text that draws a frame (three in a row)
constexpr int frameAlone = 16;       // one or two away from letters
constexpr int frameAtWord = 100;     // one or two touching a word ("L──NE", "╟elik"): more than a rare letter at a word's start
constexpr int quoteRightSide = 32;   // a quotation mark or bracket on its side of a word
constexpr int quotePair = 16;        // less for each of a pair around words ("„bitte nicht knicken“")
constexpr int quoteWrongSide = 40;
constexpr int afterWord = 16;        // ™ ® © after a word
constexpr int ellipsis = 28;         // … right after a word, which letters ending words more often are
constexpr int joins = 12;            // a dash or soft hyphen between words or letters
constexpr int joinsAtWord = 32;      // ... at a word's end or start alone
constexpr int space = 16;            // a space that does not break
constexpr int sign = 32;             // any other sign
constexpr int signAfterWord = 40;    // ... right after a word ("Szab¾")
} // namespace cost

bool IsFrame(const Reading& r)
{
    return r.kind == Kind::Drawing;
}

// Whether the text draws a frame in those readings: three bytes of box
// drawing in a row (┌──, ═╗). Its box drawing then costs next to nothing
// wherever it stands, tight against a word too ("│Summe│").
bool DrawsFrame(const Readings& readings, const uchar* text, qsizetype size)
{
    int run = 0;
    for (qsizetype i = 0; i < size; ++i) {
        run = IsFrame(readings[text[i]]) ? run + 1 : 0;
        if (run == 3)
            return true;
    }
    return false;
}

// The pairs of quotation marks of the text in those readings: one before a
// word ("„bitte") with the next one after a word ("knicken“"), and where
// they stand; highs: where the text's bytes beyond ASCII stand.
// (inlined: a German text's every ä is 1252's „)
[[gnu::always_inline]] inline void QuotePairs(const Readings& readings, const uchar* text, qsizetype size,
                                              const std::vector<qsizetype>& highs, std::vector<qsizetype>& at)
{
    at.clear();
    qsizetype open = -1;
    const auto letter = [&](qsizetype j) { return j >= 0 && j < size && readings[text[j]].kind == Kind::Letter; };
    for (const qsizetype i : highs) {
        const Reading& r = readings[text[i]];
        if (!r.quote)
            continue;
        bool prev = letter(i - 1);
        bool next = letter(i + 1);
        // « » ‹ › a blank away from the word they stand around too, « »
        // either way round: French "« Le Petit Prince »", German "»Die
        // Verwandlung«"
        if (r.spaced) {
            const bool closing = r.kind == Kind::Closes || (r.guillemet && open >= 0 && readings[text[open]].guillemet);
            prev = prev || (closing && i >= 2 && text[i - 1] == ' ' && letter(i - 2));
            next = next || ((r.guillemet || r.kind == Kind::Opens) && i + 2 < size && text[i + 1] == ' ' && letter(i + 2));
        }
        if (next && !prev && (r.kind == Kind::Opens || r.guillemet)) {
            open = i;
        } else if (prev && !next && (r.kind == Kind::Closes || r.kind == Kind::Opens) && open >= 0) {
            at.push_back(open);
            at.push_back(i);
            open = -1;
        }
    }
}

bool TripleSeen(int a, int b, int c)
{
    const int i = (a * lp::kSymbols + b) * lp::kSymbols + c;
    return (lp::kTriples[i >> 3] >> (i & 7)) & 1;
}

// A text as the guess reads it in one code page.
struct Text {
    const Readings& readings;
    const uchar* bytes;
    qsizetype size;
    bool framed;   // draws a frame

    const Reading& at(qsizetype i) const { return readings[bytes[i]]; }
    bool letter(qsizetype i) const { return i >= 0 && i < size && at(i).kind == Kind::Letter; }
    bool digit(qsizetype i) const { return i >= 0 && i < size && bytes[i] >= '0' && bytes[i] <= '9'; }
    // the symbol at i in the letter pairs: a letter's, else a word's bound
    int symbol(qsizetype i) const { return letter(i) ? at(i).symbol : lp::kBound; }
    bool high(qsizetype i) const { return i >= 0 && i < size && bytes[i] >= 0x80; }
};

// Whether the letter at i breaks the case of its word: a capital after a
// small letter or between a capital and a small letter ("BÚziers"), a small
// letter before a capital or after two ("MENš"); ß, which has no capital in
// use, only after a capital and before a small letter ("STRAßE" is how
// German writes it in capitals).
bool BrokenCase(const Text& t, qsizetype i)
{
    const Reading& r = t.at(i);
    const Reading* prev = t.letter(i - 1) ? &t.at(i - 1) : nullptr;
    const Reading* next = t.letter(i + 1) ? &t.at(i + 1) : nullptr;
    static const unsigned char sharpS = SymbolOf(QChar(0x00DF));
    if (r.symbol == sharpS)
        return prev && prev->upper && next && next->lower;
    if (r.upper)
        return prev && (prev->lower || (prev->upper && next && next->lower));
    if (!r.lower)
        return false;
    if (next && next->upper)
        return true;
    return prev && prev->upper && t.letter(i - 2) && t.at(i - 2).upper;
}

// Whether the box drawing at i is a side of a frame drawn tight around
// words on its line: │ or ║ before a letter, with the same byte after a
// letter or digit further on ("│Summe│", "║Betrag 5║"), or that byte after
// such a side.
bool SideAroundWords(const Text& t, qsizetype i)
{
    if (!t.at(i).side)
        return false;
    const auto inside = [&](qsizetype j) { return t.bytes[j] >= 0x20 && (!t.high(j) || t.letter(j)); };
    constexpr qsizetype reach = 80;
    if (t.letter(i + 1) && !(i > 0 && IsFrame(t.at(i - 1)))) {
        for (qsizetype j = i + 2; j < std::min(t.size, i + reach); ++j) {
            if (t.bytes[j] == t.bytes[i])
                return (t.letter(j - 1) || t.digit(j - 1)) && !t.letter(j + 1);
            if (!inside(j))
                return false;
        }
    }
    if ((t.letter(i - 1) || t.digit(i - 1)) && !(i + 1 < t.size && IsFrame(t.at(i + 1)))) {
        for (qsizetype j = i - 2; j >= std::max<qsizetype>(0, i - reach); --j) {
            if (t.bytes[j] == t.bytes[i])
                return t.letter(j + 1) && !t.letter(j - 1);
            if (!inside(j))
                return false;
        }
    }
    return false;
}

// Whether the byte at i is § before a number, right beside it or a blank
// away ("§ 823 BGB", "§§ 1-3"): a sign beside numbers.
bool SectionBeforeNumber(const Text& t, qsizetype i)
{
    if (!t.at(i).section || t.letter(i - 1))
        return false;
    qsizetype j = i + 1;
    while (j < t.size && t.bytes[j] == t.bytes[i])
        ++j;
    return t.digit(j) || (j + 1 < t.size && t.bytes[j] == ' ' && t.digit(j + 1));
}

// Whether the letter at i is a capital standing alone as a word, a blank
// after a word that ends in a small letter and a blank before another word.
bool CapitalAloneAmongWords(const Text& t, qsizetype i)
{
    return t.at(i).upper && i >= 2 && i + 2 < t.size && t.bytes[i - 1] == ' ' && t.bytes[i + 1] == ' ' && t.letter(i - 2)
           && t.at(i - 2).lower && t.letter(i + 2);
}

// Whether a word stands right after the byte at i or a blank away.
bool WordAfter(const Text& t, qsizetype i)
{
    return t.letter(i + 1) || (i + 2 < t.size && t.bytes[i + 1] == ' ' && t.letter(i + 2));
}

// Whether a word stands right before the byte at i or a blank away.
bool WordBefore(const Text& t, qsizetype i)
{
    return t.letter(i - 1) || (i >= 2 && t.bytes[i - 1] == ' ' && t.letter(i - 2));
}

// The cost of what the byte at i is beside its neighbours, when it is no
// letter: the signs' own weights (see UnnamedCodePage).
int SignCostAt(const Text& t, qsizetype i)
{
    const Reading& r = t.at(i);
    const bool prev = t.letter(i - 1);
    const bool next = t.letter(i + 1);
    switch (r.kind) {
    case Kind::Letter:
        return 0;
    case Kind::Unassigned:
        return cost::unassigned;
    case Kind::Digits: {
        if (prev && next)
            return cost::betweenLetters;
        // a number right beside it or a blank away: "180°", "½ Pfund"
        // after a price, "Σ 1.234", "≈ 5 km"
        const bool numberBefore = t.digit(i - 1) || (i >= 2 && t.bytes[i - 1] == ' ' && t.digit(i - 2));
        const bool numberAfter = t.digit(i + 1) || (i + 2 < t.size && t.bytes[i + 1] == ' ' && t.digit(i + 2));
        // ÷ and × stand between two numbers ("1 ÷ 3"), not before one alone
        if (r.operands)
            return numberBefore && numberAfter ? cost::digitsBeside : prev || next ? cost::betweenLetters : cost::digitsAlone;
        // a fraction stands after a number or before a word ("2 ¾",
        // "½ Pfund"), not before a number alone ("¾ 100" is 437's "≤ 100")
        if (r.fraction && numberAfter && !numberBefore)
            return cost::digitsAlone;
        if (t.digit(i - 1) || t.digit(i + 1))
            return cost::digitsBeside;
        // after a unit of one or two letters ("m³", "cm²") or before one
        // ("µF", "½Pfd", "°C", after a number too: "8 °C"); any other such
        // sign against a word is as unlikely as one between letters
        // ("Szab¾", "Σnekoski")
        if (prev) {
            // º and ª after a letter of its own before a number: "Nº 12"
            if (r.ordinal && !t.letter(i - 2) && numberAfter)
                return cost::digitsBeside;
            const bool unit = !t.letter(i - 2) || !t.letter(i - 3);
            return r.unitAfter && unit ? cost::digitsAlone : cost::betweenLetters;
        }
        if (next) {
            // µ and ° before a unit of one or two letters ("µF", "°C"),
            // a fraction before a word ("½Pfd")
            // (° before a unit that holds a capital: "°C", "°dH"; not "°st",
            // 1252's "øst")
            const bool unit = (r.fraction || !t.letter(i + 2) || !t.letter(i + 3))
                              && (!r.degree || t.at(i + 1).upper || (t.letter(i + 2) && t.at(i + 2).upper));
            // a Greek letter of 437 that begins a word longer than a unit
            // as box drawing touching one ("πPTICA" is 850's "ÒPTICA";
            // "πr²" stays a sign)
            if (!r.unitBefore || !unit)
                return r.greek && !unit ? cost::frameAtWord : cost::betweenLetters;
            return numberBefore ? cost::digitsBeside : cost::digitsAlone;
        }
        if (numberBefore || numberAfter)
            return cost::digitsBeside;
        // glued to another sign with no number near: "Σ÷ⁿ▀" is no sign of
        // a number
        if ((t.high(i - 1) && !t.letter(i - 1)) || (t.high(i + 1) && !t.letter(i + 1)))
            return cost::betweenLetters;
        // a Greek letter of 437 far from a number is as likely as any sign
        // ("vis-α-vis" is 1252's "vis-à-vis"); joined to the word before it
        // by a hyphen or an apostrophe ("vis-α", "c'Φ") as one between
        // letters: it begins a word ("α-Tocopherol") where it stands
        if (r.greek && i >= 2 && (t.bytes[i - 1] == '-' || t.bytes[i - 1] == '\'') && t.letter(i - 2))
            return cost::betweenLetters;
        // ... and standing alone between two words ("Soupe α l'oignon" is
        // 1252's "Soupe à l'oignon"): a word of its own, as no sign stands
        if (r.greek && i >= 2 && i + 2 < t.size && t.bytes[i - 1] == ' ' && t.bytes[i + 1] == ' ' && t.letter(i - 2) && t.letter(i + 2))
            return cost::betweenLetters;
        return r.greek ? cost::sign : cost::digitsAlone;
    }
    case Kind::Drawing: {
        if (t.framed)
            return cost::frameDrawn;
        if (SideAroundWords(t, i))
            return cost::frameAlone;
        qsizetype first = i;
        while (first > 0 && IsFrame(t.at(first - 1)))
            --first;
        qsizetype end = i + 1;
        while (end < t.size && IsFrame(t.at(end)))
            ++end;
        if (t.letter(first - 1) || t.letter(end))
            return t.letter(first - 1) && t.letter(end) ? cost::frameAtWord + cost::betweenLetters : cost::frameAtWord;
        // a corner alone that turns away from the word a blank beside it
        // ends or begins no line there ("╗ Der Prozess" is 1252's "» Der
        // Prozess")
        if (end - first == 1) {
            const bool before = i >= 2 && t.bytes[i - 1] == ' ' && t.letter(i - 2);
            const bool after = i + 2 < t.size && t.bytes[i + 1] == ' ' && t.letter(i + 2);
            if ((r.leftCorner && after && !before) || (r.rightCorner && before && !after))
                return cost::sign;
        }
        return cost::frameAlone;
    }
    case Kind::Opens:
        if (prev && next)
            return cost::betweenLetters;
        // „ and ‚ only ever open a quotation: after a word ("Ker„„" is
        // 850's "Kerää") as a sign between letters
        if (r.low && prev)
            return cost::betweenLetters;
        // « » ‹ › on their side of a word a blank away too ("« Le")
        return next || (r.spaced && i + 2 < t.size && t.bytes[i + 1] == ' ' && t.letter(i + 2)) || (!prev && r.kind == Kind::Opens && !r.quote)
                   ? cost::quoteRightSide
                   : cost::quoteWrongSide;
    case Kind::Closes:
        // an apostrophe before a small letter: "geht’s"
        if (prev && next)
            return r.apostrophe && t.at(i + 1).lower ? cost::joins : cost::betweenLetters;
        return prev || (r.spaced && i >= 2 && t.bytes[i - 1] == ' ' && t.letter(i - 2)) ? cost::quoteRightSide : cost::quoteWrongSide;
    case Kind::AfterWord:
        if (prev && next)
            return cost::betweenLetters;
        if (prev)
            return r.ellipsis ? cost::ellipsis : cost::afterWord;
        return cost::sign;
    case Kind::Joins: {
        // the middle dot joins letters only in Catalan's "l·l": "P·GINA"
        // is 850's "PÀGINA"
        const auto l = [&](qsizetype j) { return (t.bytes[j] | 0x20) == 'l'; };
        if (r.middleDot && prev && next && !(l(i - 1) && l(i + 1)))
            return cost::betweenLetters;
        // a dash glued to a text's last word, nothing after it, as any
        // sign after a word ("Giovent—" is 850's "Gioventù")
        if (prev && !next && i + 1 == t.size && !r.middleDot)
            return cost::signAfterWord;
        return prev == next ? cost::joins : cost::joinsAtWord;
    }
    case Kind::Space:
        // a no-break space does not begin or end a text (" baco" is 850's
        // "ábaco")
        if (i == 0 || i + 1 == t.size)
            return cost::sign;
        return prev && next ? cost::betweenLetters : cost::space;
    case Kind::Other:
        if (SectionBeforeNumber(t, i))
            return cost::digitsBeside;
        // § glued to a letter ("N§ 12" is 850's "Nº 12")
        if (r.section && prev)
            return cost::betweenLetters;
        break;
    }
    if (prev && next)
        return cost::betweenLetters;
    return prev ? cost::signAfterWord : cost::sign;
}

// The same, the commonest signs found in place: a byte 1252 leaves
// unassigned, a quotation mark between two letters (1252's reading of a
// DOS umlaut inside a word: "K”ln", "M\x81ller").
[[gnu::always_inline]] inline int SignCost(const Text& t, qsizetype i)
{
    const Reading& r = t.at(i);
    if (r.kind == Kind::Unassigned)
        return cost::unassigned;
    if ((r.kind == Kind::Opens || (r.kind == Kind::Closes && !r.apostrophe)) && t.letter(i - 1) && t.letter(i + 1))
        return cost::betweenLetters;
    return SignCostAt(t, i);
}

// What c after a b costs beside the pair b c in the words of group g.
int TripleExtra(int g, int a, int b, int c)
{
    if (std::max({a, b, c}) < lp::kFirstBeyond)
        return 0;
    const int row = (g * lp::kSymbols + a) * lp::kSymbols + b;
    const unsigned long long held = lp::kTripleRows[row];
    if (!((held >> c) & 1))
        return lp::kUnseenAfter[g][a][b];
    return lp::kTripleExtra[lp::kTripleStart[row] + std::popcount(held & ((1ull << c) - 1))];
}

// The cost of the word of letters from first to end in one code page: its
// letter pairs, a word's start and end included, in the group of languages
// it is likeliest in; the triples of letters around its letters beyond
// ASCII that the word lists never hold; and its letters beyond ASCII that
// break its case. triples: what the triples of letters around its letters
// beyond ASCII cost beside their last pairs (each at most cost::tripleMost
// more) in that group.
int WordCost(const Text& t, qsizetype first, qsizetype end, int& triples)
{
    static_assert(lp::kGroups == 4);
    std::array<int, lp::kGroups> pairs = cost::group;

    int previous = lp::kBound;
    for (qsizetype i = first; i <= end; ++i) {
        const int symbol = i < end ? t.at(i).symbol : lp::kBound;
        const auto pair = [&](int g) { return std::min<int>(cost::unseenPair, lp::kCost[g][previous][symbol]); };
        pairs[0] += pair(0);
        pairs[1] += pair(1);
        pairs[2] += pair(2);
        pairs[3] += pair(3);
        previous = symbol;
    }
    const auto likeliest = std::min_element(pairs.begin(), pairs.end());
    const int group = int(likeliest - pairs.begin());
    triples = 0;
    int total = *likeliest;
    const auto symbolAt = [&](qsizetype j) { return j < first || j >= end ? lp::kBound : int(t.at(j).symbol); };
    for (qsizetype i = first; i < end; ++i) {
        if (t.bytes[i] < 0x80)
            continue;
        // the triples that hold it, each once: those that end at it, or
        // whose later letters are ASCII
        for (qsizetype k = i - 2; k <= i; ++k) {
            if (k < first - 1 || k + 2 > end)
                continue;
            bool counted = false;
            for (qsizetype j = i + 1; j <= k + 2; ++j)
                counted = counted || (j < end && t.bytes[j] >= 0x80);
            if (counted)
                continue;
            const int a = symbolAt(k), b = symbolAt(k + 1), c = symbolAt(k + 2);
            if (!TripleSeen(a, b, c))
                total += cost::unseenTriple;
            triples += std::min(cost::tripleMost, TripleExtra(group, a, b, c));
        }
        if (BrokenCase(t, i))
            total += cost::brokenCase;
    }
    return total;
}

// Whether the n bytes (at most 16) at a and b are the same: a word's, read
// as two pieces of 8, 4 or 2 bytes that may overlap, in place of a call.
[[gnu::always_inline]] inline bool SameShort(const void* a, const void* b, qsizetype n)
{
    const auto* x = static_cast<const uchar*>(a);
    const auto* y = static_cast<const uchar*>(b);
    const auto same = [&](auto piece, qsizetype at) {
        decltype(piece) p;
        decltype(piece) q;
        std::memcpy(&p, x + at, sizeof p);
        std::memcpy(&q, y + at, sizeof q);
        return p == q;
    };
    if (n >= 8)
        return same(quint64(), 0) && same(quint64(), n - 8);
    if (n >= 4)
        return same(quint32(), 0) && same(quint32(), n - 4);
    if (n >= 2)
        return same(quint16(), 0) && same(quint16(), n - 2);
    return n == 0 || *x == *y;
}

// Whether the byte at i (beyond ASCII) reads as something in the text: a
// letter of a word, or one standing alone as a word; a sign beside numbers
// not glued to other signs; box drawing of a line ("──", "╔══╗"); a quotation
// mark, bracket or other sign on its side of a word, a dash between words.
// A block or a piece of a frame alone, and a letter glued to such signs
// ("─Í▄"), read as nothing.
bool Says(const Text& t, qsizetype i)
{
    const Reading& r = t.at(i);
    const bool prev = t.letter(i - 1);
    const bool next = t.letter(i + 1);
    const auto sign = [&](qsizetype j) { return t.high(j) && !t.letter(j); };
    switch (r.kind) {
    case Kind::Letter:
        return prev || next || (!sign(i - 1) && !sign(i + 1));
    case Kind::Digits:
        return !(prev && next) && !sign(i - 1) && !sign(i + 1);
    case Kind::Drawing: {
        if (SideAroundWords(t, i))
            return true;
        // in a run of box drawing that holds a line: two of one byte in a row
        qsizetype first = i;
        while (first > 0 && IsFrame(t.at(first - 1)))
            --first;
        for (qsizetype j = first; j + 1 < t.size && IsFrame(t.at(j + 1)); ++j) {
            if (t.bytes[j] == t.bytes[j + 1])
                return true;
        }
        return false;
    }
    case Kind::Opens:
    case Kind::Closes:
        // « » ‹ › on their side of a word a blank away ("« Le Petit Prince
        // »"); « » pointing inwards around words ("»Die Verwandlung«"): the
        // one before the words with the other after them
        if (r.spaced && !(prev && next) && (r.kind == Kind::Opens ? WordAfter(t, i) : WordBefore(t, i)))
            return true;
        if (r.guillemet && !(prev && next)) {
            if (r.kind == Kind::Closes && WordAfter(t, i)) {
                for (qsizetype j = i + 1; j < t.size; ++j) {
                    if (t.at(j).guillemet && t.at(j).kind == Kind::Opens)
                        return WordBefore(t, j);
                }
            } else if (r.kind == Kind::Opens && WordBefore(t, i)) {
                for (qsizetype j = i - 1; j >= 0; --j) {
                    if (t.at(j).guillemet && t.at(j).kind == Kind::Closes)
                        return WordAfter(t, j);
                }
            }
        }
        return r.kind == Kind::Opens ? next && !prev : prev && !next;
    case Kind::AfterWord:
        return prev && !next;
    case Kind::Joins:
        return prev == next;
    case Kind::Other:
        return SectionBeforeNumber(t, i);
    case Kind::Space:
    case Kind::Unassigned:
        break;
    }
    return false;
}

// The bytes of the word around i, at most 40 of them: it ends at a blank,
// a control character or DOS's soft line break.
QByteArray WordAt(const uchar* text, qsizetype size, qsizetype i)
{
    const auto bound = [&](qsizetype j) { return text[j] <= 0x20 || (text[j] == 0x8D && j + 1 < size && text[j + 1] == 0x0A); };
    constexpr qsizetype most = 40;
    qsizetype first = i;
    while (first > 0 && first > i - most / 2 && !bound(first - 1))
        --first;
    qsizetype end = i + 1;
    while (end < size && end < first + most && !bound(end))
        ++end;
    return QByteArray(reinterpret_cast<const char*>(text + first), end - first);
}

QString CodePageName(int number)
{
    return number == 1252 ? QStringLiteral("1252 (Windows)") : QStringLiteral("%1 (DOS)").arg(number);
}

// The older weighing of where a table's letters stand: a letter inside a
// word counts for its code page, a sign between letters against it, German
// letters where German writes them settle a tie. It is kept beside the
// letter pairs as the word a Windows table needs to stay in 1252: where it
// says 1252, the letter pairs must say DOS clearly (see UnnamedCodePage).
namespace placed {
// A character of a code page as a table that names none is weighed by it.
struct Reading {
    bool letter = false;       // of a word: not ƒ (the florin sign), µ, ª, º nor a modifier such as ˆ
    bool upper = false;
    bool lower = false;
    bool vowel = false;        // a, e, i, o, u, y, accented or not
    bool u = false;            // u, ü, U or Ü, which may follow an umlaut (äu)
    bool sharpS = false;
    bool umlaut = false;       // ä ö ü Ä Ö Ü
    bool a = false;            // ä or Ä
    bool foreign = false;      // a letter beyond ASCII German does not write
    bool unassigned = false;   // a byte the code page has no character for
    bool opens = false;        // stands before a word: brackets, quotation marks „ ‚ “ «, ¡ ¿
    bool closes = false;       // stands after one: brackets, quotation marks “ ” ’ », ™ ® © ° ¹ ² ³ … ‰ †
    bool quote = false;        // a quotation mark: „ “ ” ‚ ‘ ’ « » ‹ ›
    bool joins = false;        // may stand between two letters: dashes, ’ · and the soft hyphen
    bool space = false;
    bool middleDot = false;    // ·
    bool frame = false;        // a line, corner or crossing of box drawing
    bool drawing = false;      // box drawing or a block
};

using Readings = std::array<Reading, 256>;

Readings ReadingsOf(const Chars& chars)
{
    Readings readings;
    for (int b = 0; b < 256; ++b) {
        const QChar c(chars[b]);
        const QChar::Category category = c.category();
        Reading& r = readings[b];
        // µ, ª and º are signs beside numbers ("10 µF", "1ª"), as in the
        // letter pairs
        r.letter = c.isLetter() && category != QChar::Letter_Modifier && !In(sets::signsNotLetters, c.unicode());
        r.upper = r.letter && c.isUpper();
        r.lower = r.letter && c.isLower();
        if (r.letter) {
            // the letter without its accents, in small letters
            const QString decomposed = c.unicode() < 0x80 ? QString() : c.decomposition();
            const char16_t base = (decomposed.isEmpty() ? c : decomposed.front()).toLower().unicode();
            r.vowel = base == u'a' || base == u'e' || base == u'i' || base == u'o' || base == u'u' || base == u'y';
            r.u = base == u'u';
        }
        r.sharpS = c == QChar(0x00DF);
        r.umlaut = In(sets::umlauts, c.unicode());
        r.a = c == QChar(0x00E4) || c == QChar(0x00C4);
        r.foreign = b >= 0x80 && r.letter && !r.umlaut && !r.sharpS;
        // 1252 reads the bytes it leaves unassigned as the controls of
        // their numbers
        r.unassigned = b >= 0x80 && category == QChar::Other_Control;
        const bool sign = In(sets::closingSigns, c.unicode());
        r.opens = category == QChar::Punctuation_Open || category == QChar::Punctuation_InitialQuote || c == QChar(0x00A1) || c == QChar(0x00BF);
        r.closes = category == QChar::Punctuation_Close || category == QChar::Punctuation_FinalQuote
                   || category == QChar::Punctuation_InitialQuote || sign;
        r.quote = In(sets::quotes, c.unicode());
        r.joins = category == QChar::Punctuation_Dash || c == QChar(0x2019) || c == QChar(0x00B7) || c == QChar(0x00AD);
        r.space = c.isSpace();
        r.middleDot = c == QChar(0x00B7);
        r.frame = c.unicode() >= 0x2500 && c.unicode() <= 0x257F;
        r.drawing = c.unicode() >= 0x2500 && c.unicode() <= 0x259F;
    }
    return readings;
}

const Readings& Dos()
{
    static const Readings readings = ReadingsOf(PageChars()[P850]);
    return readings;
}

const Readings& Windows()
{
    static const Readings readings = ReadingsOf(PageChars()[P1252]);
    return readings;
}

// The bytes that are box drawing (lines, corners, crossings) in 437 or in
// 850, which have some of them at different bytes (437's ╒ ╕ are 850's ı ©),
// and those that are box drawing or blocks.
struct Drawing {
    std::array<bool, 256> frame{};
    std::array<bool, 256> drawing{};
};

const Drawing& DosDrawing()
{
    static const Drawing drawing = [] {
        const Readings r437 = ReadingsOf(PageChars()[P437]);
        const Readings& r850 = Dos();
        Drawing d;
        for (int b = 0; b < 256; ++b) {
            d.frame[b] = r437[b].frame || r850[b].frame;
            d.drawing[b] = r437[b].drawing || r850[b].drawing;
        }
        return d;
    }();
    return drawing;
}

// Whether the byte at i counts for neither code page: DOS's soft line
// break, a byte beside the same byte (a line of ─, ═ or ▄) and box drawing
// of 437 or 850 beside box drawing (a line's corners and crossings).
bool Neither(const Drawing& drawing, const uchar* text, qsizetype size, qsizetype i)
{
    const uchar byte = text[i];
    const bool before = i > 0;
    const bool after = i + 1 < size;
    if (byte == 0x8D && after && text[i + 1] == 0x0A)
        return true;
    if ((before && text[i - 1] == byte) || (after && text[i + 1] == byte))
        return true;
    const auto& frame = drawing.frame;
    return frame[byte] && ((before && frame[text[i - 1]]) || (after && frame[text[i + 1]]));
}

// Whether the text draws a frame: three bytes of box drawing of 437 or 850
// in a row (┌──, ═╗). Its box drawing then counts for neither code page
// wherever it stands, tight against a word too ("│Summe│").
bool DrawsFrame(const Drawing& drawing, const uchar* text, qsizetype size)
{
    int run = 0;
    for (qsizetype i = 0; i < size; ++i) {
        run = drawing.frame[text[i]] ? run + 1 : 0;
        if (run == 3)
            return true;
    }
    return false;
}

// The letter of those readings at i, or nullptr.
const Reading* LetterAt(const Readings& readings, const uchar* text, qsizetype size, qsizetype i)
{
    return i >= 0 && i < size && readings[text[i]].letter ? &readings[text[i]] : nullptr;
}

// Whether a ß after that letter stands where German writes it: after a
// vowel of German ("Straße", "Größe"; not "Šárka" read in 850, "èßrka").
bool AfterVowel(const Reading* prev)
{
    return prev && prev->vowel && !prev->foreign;
}

// Whether the ß at i stands where German writes it: after a vowel of
// German, and before a vowel, the word's end, t ("heißt") or a consonant
// that more letters follow ("Fußball"), not one that ends the word ("Seßn"
// is "Seán" read in 850).
bool SharpSWhereGerman(const Readings& readings, const uchar* text, qsizetype size, qsizetype i)
{
    if (!AfterVowel(LetterAt(readings, text, size, i - 1)))
        return false;
    const Reading* next = LetterAt(readings, text, size, i + 1);
    if (!next || next->vowel || text[i + 1] == 't' || text[i + 1] == 'T')
        return true;
    return LetterAt(readings, text, size, i + 2) != nullptr;
}

// Whether the umlaut at i, between those letters, stands where German
// writes one: before u ("Häuser", "äugen"); before a consonant ("Müller",
// "Übertrag"), where an ä or Ä that begins a word has two consonants or qu
// after it, or one and then i or y ("Ärzte", "ändern", "Äquator",
// "Ägypten"; not "Äganec", which is "Žganec" read in 850, nor "äbitte",
// which is "„bitte"); or before another vowel after a consonant
// ("TROPHÄEN", "europäisch"), not at a word's start ("Äeljko"); never at a
// word's end.
bool UmlautWhereGerman(const Readings& readings, const uchar* text, qsizetype size, qsizetype i, const Reading* prev, const Reading* next)
{
    if (!next)
        return false;
    if (next->u)
        return true;
    if (next->vowel)
        return prev && !prev->vowel;
    if (prev || !readings[text[i]].a)
        return true;
    if (text[i + 1] == 'q' || text[i + 1] == 'Q')
        return true;
    const uchar after = i + 2 < size ? text[i + 2] : 0;
    return LetterAt(readings, text, size, i + 2) && (!readings[after].vowel || QByteArrayView("iyIY").contains(char(after)));
}

// Whether the letter at i breaks the case of its word: a capital after a
// small letter, a capital vowel between a word's first letter, a capital,
// and a small letter of ASCII ("CÓceres", 1252's "Càceres" read in 850),
// a small letter before
// a capital or after two ("MENš"); ß,
// which has no capital in use, only after a capital and before a small
// letter ("STRAßE" is how German writes it in capitals).
// prev and next: the letters beside it, if any.
bool BrokenCase(const Readings& readings, const uchar* text, qsizetype i, const Reading* prev, const Reading* next)
{
    const Reading& r = readings[text[i]];
    if (r.sharpS)
        return prev && prev->upper && next && next->lower;
    if (r.upper)
        return prev && (prev->lower || (prev->upper && !(i >= 2 && readings[text[i - 2]].letter) && r.vowel && next && next->lower && !next->sharpS && text[i + 1] < 0x80));
    if (!r.lower)
        return false;
    if (next && next->upper)
        return true;
    return prev && prev->upper && i >= 2 && readings[text[i - 2]].letter && readings[text[i - 2]].upper;
}

// The weight of the byte at i of the text in the code page of those
// readings (see UnnamedCodePage).
int Weight(const Readings& readings, const uchar* text, qsizetype size, qsizetype i)
{
    const Reading& r = readings[text[i]];
    if (r.unassigned)
        return -2;
    const Reading* prev = LetterAt(readings, text, size, i - 1);
    const Reading* next = LetterAt(readings, text, size, i + 1);
    if (r.letter) {
        if (!prev && !next)
            return 0;
        if (BrokenCase(readings, text, i, prev, next) || (r.sharpS && !AfterVowel(prev)))
            return -1;
        return (prev && next ? 2 : 1) + (r.sharpS && SharpSWhereGerman(readings, text, size, i) ? 1 : 0);
    }
    // the middle dot of Catalan's "l·l" is a letter's inside its word
    const auto l = [&](qsizetype j) { return (text[j] | 0x20) == 'l'; };
    if (prev && next && r.middleDot && l(i - 1) && l(i + 1))
        return 2;
    if (prev && next)
        return r.joins ? 0 : -2;
    if (next)
        return r.opens ? 1 : 0;
    if (prev)
        return r.closes ? 1 : r.joins || r.space || r.drawing ? 0 : -1;
    return 0;
}

// The pairs of quotation marks of the text in those readings (of that code
// page): one before a word ("„bitte") with the next one after a word
// ("knicken“"); highs: where the text's bytes beyond ASCII stand.
int QuotePairs(const Readings& readings, Page page, const uchar* text, qsizetype size, const std::vector<qsizetype>& highs)
{
    int pairs = 0;
    bool open = false;
    for (const qsizetype i : highs) {
        const Reading& r = readings[text[i]];
        if (!r.quote)
            continue;
        // « » ‹ › a blank away from the word they stand around too
        const auto spaced = [&] { return In(sets::spaced, PageChars()[page][text[i]]); };
        const bool prev = LetterAt(readings, text, size, i - 1)
                          || (i >= 2 && text[i - 1] == ' ' && r.closes && !r.opens && LetterAt(readings, text, size, i - 2) && spaced());
        const bool next = LetterAt(readings, text, size, i + 1)
                          || (i + 2 < size && text[i + 1] == ' ' && r.opens && LetterAt(readings, text, size, i + 2) && spaced());
        if (next && !prev && r.opens) {
            open = true;
        } else if (prev && !next && r.closes && open) {
            ++pairs;
            open = false;
        }
    }
    return pairs;
}

// Whether the byte at i is, in those readings, a German letter where German
// writes it (see UmlautWhereGerman, SharpSWhereGerman), in a word of no
// other letter beyond ASCII.
bool GermanAt(const Readings& readings, const uchar* text, qsizetype size, qsizetype i)
{
    const Reading& r = readings[text[i]];
    if (!r.umlaut && !r.sharpS)
        return false;
    const Reading* prev = LetterAt(readings, text, size, i - 1);
    const Reading* next = LetterAt(readings, text, size, i + 1);
    if (BrokenCase(readings, text, i, prev, next))
        return false;
    if (r.umlaut ? !UmlautWhereGerman(readings, text, size, i, prev, next) : !SharpSWhereGerman(readings, text, size, i))
        return false;
    // a word's letters up to 30 on either side: a text of one endless word
    // is not read over for each of its letters
    constexpr qsizetype reach = 30;
    for (qsizetype j = i - 1; j >= std::max<qsizetype>(0, i - reach) && readings[text[j]].letter; --j) {
        if (readings[text[j]].foreign)
            return false;
    }
    for (qsizetype j = i + 1; j < std::min(size, i + 1 + reach) && readings[text[j]].letter; ++j) {
        if (readings[text[j]].foreign)
            return false;
    }
    return true;
}

// Adds what the text's bytes beyond ASCII (at highs) weigh in 850 and in
// 1252 to the sums; quotes, frames: whether one of those bytes is a
// quotation mark, box drawing in 437, 850 or 1252 (else the text is not
// looked over for their pairs and frames).
void Weigh(UnnamedCodePage::Placed& sums, const uchar* text, qsizetype size, const std::vector<qsizetype>& highs, bool quotes,
           bool frames)
{
    const Readings& inDos = Dos();
    const Readings& inWindows = Windows();
    const Drawing& lines = DosDrawing();
    const bool framed = frames && DrawsFrame(lines, text, size);
    if (quotes) {
        sums.dos += 2 * QuotePairs(inDos, P850, text, size, highs);
        sums.windows += 2 * QuotePairs(inWindows, P1252, text, size, highs);
    }
    for (const qsizetype i : highs) {
        if (Neither(lines, text, size, i) || (framed && lines.drawing[text[i]])) {
            sums.drawing += lines.drawing[text[i]];
            continue;
        }
        sums.letters += inWindows[text[i]].letter;
        sums.dos += Weight(inDos, text, size, i);
        sums.windows += Weight(inWindows, text, size, i);
        sums.dosGerman += GermanAt(inDos, text, size, i);
        sums.windowsGerman += GermanAt(inWindows, text, size, i);
    }
}

} // namespace placed

// What a text's bytes beyond ASCII are, looked up before it is weighed.
struct Marks {
    std::array<bool, 256> alike{};   // 437 and 850 read it alike, as the letter pairs weigh it
    std::array<bool, 256> quote{};   // a quotation mark in 437, 850 or 1252, in either weighing
    std::array<bool, 256> frame{};   // box drawing in one of them
    std::array<bool, 256> windowsLetter{};   // a letter in 1252
};

const Marks& MarksOf()
{
    static const Marks marks = [] {
        const auto& readings = AllReadings();
        const placed::Drawing& lines = placed::DosDrawing();
        Marks m;
        for (int b = 0; b < 256; ++b) {
            m.alike[b] = readings[P437][b] == readings[P850][b];
            m.quote[b] = placed::Dos()[b].quote || placed::Windows()[b].quote;
            m.frame[b] = lines.frame[b];
            m.windowsLetter[b] = readings[P1252][b].kind == Kind::Letter;
            for (int p = 0; p < Pages; ++p) {
                m.quote[b] = m.quote[b] || readings[p][b].quote;
                m.frame[b] = m.frame[b] || IsFrame(readings[p][b]);
            }
        }
        return m;
    }();
    return marks;
}

} // namespace

void UnnamedCodePage::see(QByteArrayView bytes)
{
    // the text without the blanks (and zeros) that fill its field
    const auto* text = reinterpret_cast<const uchar*>(bytes.data());
    qsizetype size = bytes.size();
    while (size > 0 && (text[size - 1] == ' ' || text[size - 1] == 0))
        --size;
    while (size > 0 && text[0] == ' ') {
        ++text;
        --size;
    }
    qsizetype first = 0;
    while (first < size && text[first] < 0x80)
        ++first;
    if (first == size)
        return;
    m_high = true;
    // a text weighed before tells nothing new
    const quint64 hash = qHash(QByteArrayView(text, size), 0);
    if (m_met.again(text, size, hash))
        return;
    // a large table's texts sampled: after the first ones, a text is
    // weighed where it holds a byte few texts weighed held, and one in
    // kEvery
    ++m_texts;
    // (one in kEvery, picked by a hash of the count: not every kEvery-th,
    // which a table whose rows alternate would meet always in one field)
    bool chosen = m_texts <= kWhole || ((quint64(m_texts) * 0x9E3779B97F4A7C15ull) >> 32) % kEvery == 0;
    for (qsizetype i = first; i < size && !chosen; ++i)
        chosen = text[i] >= 0x80 && m_byteTexts[text[i] - 0x80] < kRare;
    if (!chosen)
        return;
    std::array<bool, 128> held{};
    for (qsizetype i = first; i < size; ++i) {
        if (text[i] >= 0x80 && !held[text[i] - 0x80]) {
            held[text[i] - 0x80] = true;
            if (m_byteTexts[text[i] - 0x80] < kRare)
                ++m_byteTexts[text[i] - 0x80];
        }
    }
    m_met.keep(text, size, hash);
    // a long text (a memo) is weighed up to the blank after its
    // kMostHigh-th byte beyond ASCII, where no byte after it reads
    // otherwise in 437 than in 850: its first words tell as much as the
    // rest
    qsizetype high = 0;
    qsizetype weighed = first;
    for (; weighed < size; ++weighed) {
        if (text[weighed] >= 0x80 && ++high > kMostHigh)
            break;
    }
    while (weighed < size && text[weighed] > ' ')
        ++weighed;
    const auto& differs = DiffersInDos();
    if (std::any_of(text + weighed, text + size, [&](uchar b) { return differs[b]; }))
        weighed = size;
    add(weigh(text, weighed, first));
}

bool UnnamedCodePage::Met::again(const uchar* text, qsizetype size, quint64 hash) const
{
    if (m_slots.empty())
        return false;
    for (size_t i = hash & (m_slots.size() - 1); m_slots[i].at >= 0; i = (i + 1) & (m_slots.size() - 1)) {
        const Slot& slot = m_slots[i];
        if (slot.size == size && (size <= kMetBytes || slot.hash == hash)
            && std::memcmp(m_bytes.data() + slot.at, text, size_t(std::min(size, kMetBytes))) == 0)
            return true;
    }
    return false;
}

void UnnamedCodePage::Met::keep(const uchar* text, qsizetype size, quint64 hash)
{
    const auto place = [this](const Slot& slot) {
        size_t i = slot.hash & (m_slots.size() - 1);
        while (m_slots[i].at >= 0)
            i = (i + 1) & (m_slots.size() - 1);
        m_slots[i] = slot;
    };
    if (2 * (m_count + 1) > qsizetype(m_slots.size())) {
        std::vector<Slot> old(std::max<size_t>(64, 2 * m_slots.size()));
        old.swap(m_slots);
        for (const Slot& slot : old) {
            if (slot.at >= 0)
                place(slot);
        }
    }
    place(Slot{hash, qsizetype(m_bytes.size()), size});
    m_bytes.insert(m_bytes.end(), text, text + std::min(size, kMetBytes));
    ++m_count;
}

void UnnamedCodePage::add(const Weighed& weighed)
{
    for (int p = 0; p < Pages; ++p) {
        m_cost[p] += weighed.cost[p];
        m_triples[p] += weighed.triples[p];
    }
    m_votes437 += weighed.votes437;
    m_votes850 += weighed.votes850;
    m_windowsLetters += weighed.windowsLetters;
    m_placed.dos += weighed.placed.dos;
    m_placed.windows += weighed.placed.windows;
    m_placed.dosGerman += weighed.placed.dosGerman;
    m_placed.windowsGerman += weighed.placed.windowsGerman;
    m_placed.drawing += weighed.placed.drawing;
    m_placed.letters += weighed.placed.letters;
}

// What the text (its first byte beyond ASCII at first) adds to the sums;
// the protocol's words are taken from it where none are yet.
UnnamedCodePage::Weighed UnnamedCodePage::weigh(const uchar* text, qsizetype size, qsizetype first)
{
    Weighed w;
    // whether 437 reads its bytes beyond ASCII as 850 does, so that it
    // costs there what it costs in 850; whether one may be a quotation
    // mark or box drawing
    const Marks& marks = MarksOf();
    bool alike = true;
    bool quotes = false;
    bool frames = false;
    bool windowsLetter = false;
    std::vector<qsizetype>& highs = m_highs;
    highs.clear();
    for (qsizetype i = first; i < size; ++i) {
        if (text[i] < 0x80)
            continue;
        highs.push_back(i);
        alike = alike && marks.alike[text[i]];
        quotes = quotes || marks.quote[text[i]];
        frames = frames || marks.frame[text[i]];
        windowsLetter = windowsLetter || marks.windowsLetter[text[i]];
    }
    w.windowsLetters = windowsLetter;
    placed::Weigh(w.placed, text, size, highs, quotes, frames);
    if (!m_recent.words)
        m_recent.words = std::make_unique<std::array<std::array<Word, kWords>, Pages>>();
    const auto& readings = AllReadings();
    const auto& differs = DiffersInDos();
    // the words of letters that hold or touch a byte beyond ASCII, where
    // their costs are counted; before them the text is ASCII, read alike
    qsizetype from = first;
    while (from > 0 && (text[from - 1] | 0x20) >= 'a' && (text[from - 1] | 0x20) <= 'z')
        --from;
    const auto framed = [&](int p) { return frames && DrawsFrame(readings[p], text, size); };
    const std::array<Text, Pages> texts{Text{readings[P437], text, size, framed(P437)}, Text{readings[P850], text, size, framed(P850)},
                                        Text{readings[P1252], text, size, framed(P1252)}};
    // each page's cost of each byte from `from` on: a word's at its first
    // letter (where it is counted), a sign's own at each byte beyond ASCII;
    // 437's as 850's where it reads the text alike
    std::vector<qsizetype> quotePairs;
    for (const int p : {P850, P1252, P437}) {
        std::vector<int>& costs = m_costs[p];
        if (p == P437 && alike) {
            costs = m_costs[P850];
            w.cost[P437] = w.cost[P850];
            w.triples[P437] = w.triples[P850];
            continue;
        }
        const Text& t = texts[p];
        costs.assign(size_t(size - from), -1);
        // the words that hold or touch a byte beyond ASCII, each once, in
        // order: those before `counted` are counted
        qsizetype counted = from;
        auto& known = (*m_recent.words)[p];
        qint64 triples = 0;
        // (inlined: it is called for each word, and a call costs as much as a
        // word met again)
        const auto word = [&](qsizetype start, qsizetype end) __attribute__((always_inline)) {
            int c = 0;
            int f = 0;
            const qsizetype length = end - start;
            if (length <= kWordBytes) {
                // FNV-1a
                quint32 hash = 2166136261u;
                for (qsizetype j = start; j < end; ++j)
                    hash = (hash ^ text[j]) * 16777619u;
                Word& seen = known[hash % kWords];
                if (seen.size == length && SameShort(seen.text.data(), text + start, length)) {
                    c = seen.cost;
                    f = seen.triples;
                } else {
                    c = WordCost(t, start, end, f);
                    std::memcpy(seen.text.data(), text + start, size_t(length));
                    seen.size = quint8(length);
                    seen.cost = qint16(c);
                    seen.triples = qint16(f);
                }
            } else {
                c = WordCost(t, start, end, f);
            }
            w.cost[p] += c;
            triples += f;
            costs[size_t(start - from)] = c;
            counted = end;
        };
        for (const qsizetype i : highs) {
            if (i < counted)
                continue;
            if (t.letter(i)) {
                qsizetype start = i;
                while (t.letter(start - 1))
                    --start;
                qsizetype end = i + 1;
                while (t.letter(end))
                    ++end;
                word(start, end);
                // a capital alone as a word between words, after one of
                // small letters, breaks its sentence's case ("Soupe Ó
                // l'oignon" is 1252's "Soupe à l'oignon")
                if (end == i + 1 && start == i && CapitalAloneAmongWords(t, i)) {
                    w.cost[p] += cost::brokenCase;
                    costs[size_t(i - from)] += cost::brokenCase;
                }
                continue;
            }
            // DOS's soft line break costs nothing anywhere
            if (!(text[i] == 0x8D && i + 1 < size && text[i + 1] == 0x0A)) {
                const int own = SignCost(t, i);
                w.cost[p] += own;
                costs[size_t(i - from)] = own;
            }
            if (t.letter(i - 1) && counted < i) {
                qsizetype start = i - 1;
                while (t.letter(start - 1))
                    --start;
                word(start, i);
            }
            if (t.letter(i + 1)) {
                qsizetype end = i + 2;
                while (t.letter(end))
                    ++end;
                word(i + 1, end);
            }
        }
        w.triples[p] = triples;
        // each quotation mark of a pair around words costs less
        if (!quotes)
            continue;
        QuotePairs(readings[p], text, size, highs, quotePairs);
        for (size_t q = 0; q + 1 < quotePairs.size(); q += 2) {
            // « » pointing inwards ("»Die Verwandlung«") cost on their
            // wrong side alone, in a pair as any of a pair
            const Reading& opens = t.at(quotePairs[q]);
            const Reading& closes = t.at(quotePairs[q + 1]);
            const bool inwards = opens.guillemet && closes.guillemet && opens.kind == Kind::Closes && closes.kind == Kind::Opens;
            const int less = cost::quotePair + (inwards ? cost::quoteWrongSide - cost::quoteRightSide : 0);
            w.cost[p] -= 2 * less;
            costs[size_t(quotePairs[q] - from)] -= less;
            costs[size_t(quotePairs[q + 1] - from)] -= less;
        }
    }
    // what each byte beyond ASCII tells on its own: the costs of the
    // stretch without blanks it stands in, in each code page (its words
    // each once, its signs), which of 437 and 850, and the first words that
    // show it (a blank is no letter: a word lies within one stretch)
    qsizetype tokenEnd = -1;
    std::array<int, Pages> costs{};
    const auto tokenCosts = [&](qsizetype i) {
        qsizetype a = i;
        while (a > from && text[a - 1] > 0x20)
            --a;
        qsizetype b = i + 1;
        while (b < size && text[b] > 0x20)
            ++b;
        tokenEnd = b;
        for (int p = 0; p < Pages; ++p) {
            int sum = 0;
            for (qsizetype j = a; j < b; ++j) {
                const int c = m_costs[p][size_t(j - from)];
                if (c != -1)
                    sum += c;
            }
            costs[p] = sum;
        }
    };
    const auto sampling = [this] {
        return std::any_of(m_samples.begin(), m_samples.begin() + Vote437, [](const QByteArray& s) { return s.isEmpty(); })
               || m_samples[Any].isEmpty();
    };
    bool sampled = sampling();
    for (const qsizetype i : highs) {
        if (text[i] == 0x8D && i + 1 < size && text[i + 1] == 0x0A)
            continue;
        if (!differs[text[i]] && !sampled)
            continue;
        if (i >= tokenEnd)
            tokenCosts(i);
        if (differs[text[i]]) {
            if (costs[P437] < costs[P850] && Says(texts[P437], i)) {
                ++w.votes437;
                if (m_samples[Vote437].isEmpty())
                    m_samples[Vote437] = WordAt(text, size, i);
            } else if (costs[P850] < costs[P437] && Says(texts[P850], i)) {
                ++w.votes850;
            }
        }
        if (!sampled)
            continue;
        if (m_samples[Any].isEmpty())
            m_samples[Any] = WordAt(text, size, i);
        const auto sample = [&](Sample letter, Sample any, int page, int other) {
            if (costs[page] >= costs[other])
                return;
            if (m_samples[letter].isEmpty() && texts[page].letter(i))
                m_samples[letter] = WordAt(text, size, i);
            if (m_samples[any].isEmpty())
                m_samples[any] = WordAt(text, size, i);
        };
        sample(DosLetter, DosAny, P850, P1252);
        sample(WindowsLetter, WindowsAny, P1252, P850);
        sampled = sampling();
    }
    // a text that reads as nothing in a DOS code page (a block or a piece
    // of a frame alone, letters glued to them) cannot tell for it
    const auto says = [&](int p) {
        return std::any_of(highs.begin(), highs.end(), [&](qsizetype i) { return Says(texts[p], i); });
    };
    // (each page's cost with the triples kept as what they cost more)
    const auto atLeast1252 = [&](int p) {
        const qint64 cost = std::max(w.cost[p], w.cost[P1252]);
        w.triples[p] = std::max(w.cost[p] + w.triples[p], w.cost[P1252] + w.triples[P1252]) - cost;
        w.cost[p] = cost;
    };
    const bool says850 = says(P850);
    if (!says850) {
        atLeast1252(P850);
        w.placed.dos = std::min(w.placed.dos, w.placed.windows);
        w.placed.dosGerman = 0;
        w.placed.drawing = 0;
    }
    if (alike ? !says850 : !says(P437))
        atLeast1252(P437);
    return w;
}

int UnnamedCodePage::number() const
{
    const int dos = m_votes437 > m_votes850 ? 437 : 850;
    // how much less DOS must cost than 1252: clearly less where the older
    // weighing says 1252, the more so the more 1252 weighs there, or where
    // it ties and 1252 reads letters; only a little less where the texts
    // read in DOS as its own (they cost the same in 437 and 850: their
    // letters lie where both have them, and the older weighing holds none
    // of them against DOS, as it does a letter breaking its word's case:
    // "CHîUR", 1252's "CHŒUR"; or 437 is taken by bytes of its own where
    // the older weighing weighs nothing); where that weighing says DOS, a
    // little more the more DOS weighs or looks German
    const Placed& w = m_placed;
    const qint64 german = w.dosGerman + w.drawing - w.windowsGerman;
    const bool own = (cost(437) == cost(850) && w.dos >= 0) || (dos == 437 && w.dos == 0 && w.windows == 0);
    qint64 needed = 0;
    if (w.dos > w.windows || (w.dos == w.windows && german > 0))
        needed = -kDosAhead * (w.dos - w.windows) - kGermanAhead * std::max<qint64>(0, german);
    else if (w.windows > w.dos)
        needed = (own ? kOwn : kClearly) + kPerWeight * (w.windows - w.dos);
    else if (w.letters > 0)
        needed = own ? kOwn : kTie;
    if (cost(1252) - cost(dos) > needed)
        return dos;
    // where the older weighing holds nothing against DOS, the letters'
    // triples have a word too: DOS where with them it costs clearly less
    // than needed ("PARAMÈTRE", "MOZAÏEK", "ACIONARÍEIS")
    if (w.windows <= w.dos && costWithTriples(1252) - costWithTriples(dos) > needed + kTriplesClearly)
        return dos;
    // where 1252 reads no byte of any text as a letter, its readings hold
    // no letters whose triples could speak for it (a DOS word's last letter
    // read as a sign: "Universit…"): the triples of the DOS readings decide
    // with no margin ("Università")
    if (m_windowsLetters == 0 && w.windows <= w.dos
        && costWithTriples(1252) - costWithTriples(dos) > std::max<qint64>(needed, 0) + kTriplesAlone)
        return dos;
    return 1252;
}

QString UnnamedCodePage::note() const
{
    const int taken = number();
    const QString text =
        QStringLiteral("Die Tabelle nennt keine Codepage; ihre Texte wurden als Codepage %1 gelesen").arg(CodePageName(taken));
    // a byte 1252 leaves unassigned is shown as the replacement character
    const auto shown = [](const QByteArray& sample, int number) {
        QString read = CodePage::Of(number)->decode(sample);
        for (QChar& c : read) {
            if (c.category() == QChar::Other_Control)
                c = QChar(0xFFFD);
        }
        return read;
    };
    const auto inOther = [&](const QByteArray& sample, int number) {
        return QStringLiteral("in Codepage %1 „%2“").arg(CodePageName(number), shown(sample, number));
    };
    // 437: the first word that speaks for it against 850, read in all three
    if (taken == 437 && !m_samples[Vote437].isEmpty()) {
        const QByteArray& sample = m_samples[Vote437];
        return QStringLiteral("%1: „%2“, %3, %4.").arg(text, shown(sample, 437), inOther(sample, 850), inOther(sample, 1252));
    }
    // else the first word that reads otherwise in the other of 850 and
    // 1252 and tells for the one taken: one with a letter there, else any
    QByteArray sample;
    if (taken == 1252)
        sample = !m_samples[WindowsLetter].isEmpty() ? m_samples[WindowsLetter] : m_samples[WindowsAny];
    else
        sample = !m_samples[DosLetter].isEmpty() ? m_samples[DosLetter] : m_samples[DosAny];
    if (sample.isEmpty())
        sample = m_samples[Any];
    if (sample.isEmpty())
        return text + QLatin1Char('.');
    const int page = taken == 1252 ? 1252 : 850;
    QString note = QStringLiteral("%1: „%2“, %3").arg(text, shown(sample, page), inOther(sample, page == 1252 ? 850 : 1252));
    // 850 taken where bytes that 437 reads otherwise spoke for 437, or
    // 1252 where 437 was the DOS code page weighed against it: the first
    // word of one, read in 437 too ("¾ 100", in 437 "≤ 100"; "ä", in 437
    // "Σ")
    if ((taken == 850 && m_votes437 > 0) || (taken == 1252 && m_votes437 > m_votes850)) {
        const QByteArray& vote = m_samples[Vote437];
        if (vote == sample)
            note += QStringLiteral(", ") + inOther(sample, 437);
        else
            note += QStringLiteral("; „%1“, %2").arg(shown(vote, page), inOther(vote, 437));
    }
    return note + QLatin1Char('.');
}

} // namespace exchange
