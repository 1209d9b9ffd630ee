#include "exchange/CodePages.h"

#include "services/settings/AnsiCodePage.h"

#include <QStringDecoder>

#include <algorithm>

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

namespace {

// A character of a code page as a table that names none is weighed by it.
struct Reading {
    bool letter = false;
    bool upper = false;
    bool lower = false;
    bool vowel = false;        // a, e, i, o, u, y, accented or not
    bool sharpS = false;
    bool unassigned = false;   // a byte the code page has no character for
    bool opens = false;        // stands before a word: brackets, quotation marks „ ‚ “ «, ¡ ¿
    bool closes = false;       // stands after one: brackets, quotation marks “ ” ’ », ™ ® © ° ¹ ² ³ … ‰
    bool joins = false;        // may stand between two letters: dashes, ’ · and the soft hyphen
};

using Readings = std::array<Reading, 256>;

Readings ReadingsOf(const CodePage& page)
{
    Readings readings;
    for (int b = 0; b < 256; ++b) {
        const QString decoded = page.decode(QByteArray(1, char(b)));
        const QChar c = decoded.size() == 1 ? decoded.front() : QChar();
        Reading& r = readings[b];
        r.letter = c.isLetter();
        r.upper = c.isUpper();
        r.lower = c.isLower();
        const QString base = c.decomposition().isEmpty() ? QString(c) : c.decomposition().left(1);
        r.vowel = r.letter && QStringLiteral("aeiouy").contains(base.toLower());
        r.sharpS = c == QChar(0x00DF);
        const QChar::Category category = c.category();
        // 1252 reads the bytes it leaves unassigned as the controls of
        // their numbers
        r.unassigned = b >= 0x80 && category == QChar::Other_Control;
        const bool sign = QStringView(u"™®©°¹²³…‰").contains(c);
        r.opens = category == QChar::Punctuation_Open || category == QChar::Punctuation_InitialQuote || c == QChar(0x00A1) || c == QChar(0x00BF);
        r.closes = category == QChar::Punctuation_Close || category == QChar::Punctuation_FinalQuote
                   || category == QChar::Punctuation_InitialQuote || sign;
        r.joins = category == QChar::Punctuation_Dash || c == QChar(0x2019) || c == QChar(0x00B7) || c == QChar(0x00AD);
    }
    return readings;
}

const Readings& Dos()
{
    static const Readings readings = ReadingsOf(*CodePage::Of(850));
    return readings;
}

const Readings& Windows()
{
    static const Readings readings = ReadingsOf(CodePage());
    return readings;
}

// The weight of the byte at i of the text in the code page of those
// readings (see UnnamedCodePage).
int Weight(const Readings& readings, const uchar* text, qsizetype size, qsizetype i)
{
    const uchar byte = text[i];
    const bool before = i > 0;
    const bool after = i + 1 < size;
    // DOS's soft line break; a line of one box-drawing or block character
    if (byte == 0x8D && after && text[i + 1] == 0x0A)
        return 0;
    if ((before && text[i - 1] == byte) || (after && text[i + 1] == byte))
        return 0;
    const Reading& r = readings[byte];
    if (r.unassigned)
        return -2;
    const Reading* prev = before && readings[text[i - 1]].letter ? &readings[text[i - 1]] : nullptr;
    const Reading* next = after && readings[text[i + 1]].letter ? &readings[text[i + 1]] : nullptr;
    if (r.letter) {
        if (!prev && !next)
            return 0;
        const bool brokenCase = (r.upper && prev && prev->lower) || (r.lower && next && next->upper);
        if (brokenCase || (r.sharpS && !(prev && prev->vowel)))
            return -1;
        return (prev && next ? 2 : 1) + (r.sharpS ? 1 : 0);
    }
    if (prev && next)
        return r.joins ? 0 : -2;
    if (next)
        return r.opens ? 1 : 0;
    if (prev)
        return r.closes ? 1 : 0;
    return 0;
}

} // namespace

void UnnamedCodePage::see(QByteArrayView bytes)
{
    const auto* text = reinterpret_cast<const uchar*>(bytes.data());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (text[i] < 0x80)
            continue;
        m_high = true;
        m_dos += Weight(Dos(), text, size, i);
        m_windows += Weight(Windows(), text, size, i);
    }
}

QString UnnamedCodePage::Note(int number)
{
    return number == 850 ? QStringLiteral("Die Tabelle nennt keine Codepage; ihre Texte wurden als Codepage 850 (DOS) gelesen.")
                           : QStringLiteral("Die Tabelle nennt keine Codepage; ihre Texte wurden als Codepage 1252 (Windows) gelesen.");
}

} // namespace exchange
