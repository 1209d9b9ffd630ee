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
    bool letter = false;       // of a word: not ƒ (the florin sign) nor a modifier such as ˆ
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
    bool frame = false;        // a line, corner or crossing of box drawing
    bool drawing = false;      // box drawing or a block
};

using Readings = std::array<Reading, 256>;

Readings ReadingsOf(const CodePage& page)
{
    Readings readings;
    for (int b = 0; b < 256; ++b) {
        const QString decoded = page.decode(QByteArray(1, char(b)));
        const QChar c = decoded.size() == 1 ? decoded.front() : QChar();
        const QChar::Category category = c.category();
        Reading& r = readings[b];
        r.letter = c.isLetter() && category != QChar::Letter_Modifier && c != QChar(0x0192);
        r.upper = r.letter && c.isUpper();
        r.lower = r.letter && c.isLower();
        const QString base = c.decomposition().isEmpty() ? QString(c) : c.decomposition().left(1);
        r.vowel = r.letter && QStringLiteral("aeiouy").contains(base.toLower());
        r.u = r.letter && base.toLower() == QLatin1String("u");
        r.sharpS = c == QChar(0x00DF);
        r.umlaut = QStringView(u"äöüÄÖÜ").contains(c);
        r.a = c == QChar(0x00E4) || c == QChar(0x00C4);
        r.foreign = b >= 0x80 && r.letter && !r.umlaut && !r.sharpS;
        // 1252 reads the bytes it leaves unassigned as the controls of
        // their numbers
        r.unassigned = b >= 0x80 && category == QChar::Other_Control;
        const bool sign = QStringView(u"™®©°¹²³…‰†").contains(c);
        r.opens = category == QChar::Punctuation_Open || category == QChar::Punctuation_InitialQuote || c == QChar(0x00A1) || c == QChar(0x00BF);
        r.closes = category == QChar::Punctuation_Close || category == QChar::Punctuation_FinalQuote
                   || category == QChar::Punctuation_InitialQuote || sign;
        r.quote = QStringView(u"„“”‚‘’«»‹›").contains(c);
        r.joins = category == QChar::Punctuation_Dash || c == QChar(0x2019) || c == QChar(0x00B7) || c == QChar(0x00AD);
        r.space = c.isSpace();
        r.frame = c.unicode() >= 0x2500 && c.unicode() <= 0x257F;
        r.drawing = c.unicode() >= 0x2500 && c.unicode() <= 0x259F;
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

// The bytes that are box drawing (lines, corners, crossings) in 437 or in
// 850, which have some of them at different bytes (437's ╒ ╕ are 850's ı ©),
// those that are box drawing or blocks, those that are so in 437 alone,
// and those that 437 and 850 read as different characters.
struct Drawing {
    std::array<bool, 256> frame{};
    std::array<bool, 256> drawing{};
    std::array<bool, 256> only437{};
    std::array<bool, 256> differs{};
};

const Drawing& DosDrawing()
{
    static const Drawing drawing = [] {
        const CodePage p437 = *CodePage::Of(437);
        const CodePage p850 = *CodePage::Of(850);
        const Readings r437 = ReadingsOf(p437);
        const Readings& r850 = Dos();
        Drawing d;
        for (int b = 0; b < 256; ++b) {
            d.frame[b] = r437[b].frame || r850[b].frame;
            d.drawing[b] = r437[b].drawing || r850[b].drawing;
            d.only437[b] = r437[b].drawing && !r850[b].drawing;
            d.differs[b] = p437.decode(QByteArray(1, char(b))) != p850.decode(QByteArray(1, char(b)));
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

// Whether box drawing other than the byte at i stands beside it: a line's
// corner ("╒═"), not a doubled letter of 850 ("NÂÂ", whose Â is 437's ╢).
bool OtherFrameBeside(const Drawing& drawing, const uchar* text, qsizetype size, qsizetype i)
{
    const auto other = [&](qsizetype j) { return j >= 0 && j < size && text[j] != text[i] && drawing.frame[text[j]]; };
    return other(i - 1) || other(i + 1);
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
// small letter, a small letter before a capital or after two ("MENš"); ß,
// which has no capital in use, only after a capital and before a small
// letter ("STRAßE" is how German writes it in capitals).
// prev and next: the letters beside it, if any.
bool BrokenCase(const Readings& readings, const uchar* text, qsizetype i, const Reading* prev, const Reading* next)
{
    const Reading& r = readings[text[i]];
    if (r.sharpS)
        return prev && prev->upper && next && next->lower;
    if (r.upper)
        return prev && prev->lower;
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
    if (prev && next)
        return r.joins ? 0 : -2;
    if (next)
        return r.opens ? 1 : 0;
    if (prev)
        return r.closes ? 1 : r.joins || r.space || r.drawing ? 0 : -1;
    return 0;
}

// The pairs of quotation marks of the text in those readings: one before a
// word ("„bitte") with the next one after a word ("knicken“").
int QuotePairs(const Readings& readings, const uchar* text, qsizetype size)
{
    int pairs = 0;
    bool open = false;
    for (qsizetype i = 0; i < size; ++i) {
        const Reading& r = readings[text[i]];
        if (text[i] < 0x80 || !r.quote)
            continue;
        const bool prev = LetterAt(readings, text, size, i - 1);
        const bool next = LetterAt(readings, text, size, i + 1);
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

} // namespace

void UnnamedCodePage::see(QByteArrayView bytes)
{
    const auto* text = reinterpret_cast<const uchar*>(bytes.data());
    const qsizetype size = bytes.size();
    const Readings& dos = Dos();
    const Readings& windows = Windows();
    const Drawing& drawing = DosDrawing();
    bool framed = false;
    bool seenHigh = false;
    for (qsizetype i = 0; i < size; ++i) {
        if (text[i] < 0x80)
            continue;
        if (!seenHigh) {
            // the text's own looks, once it holds a byte beyond ASCII
            seenHigh = true;
            framed = DrawsFrame(drawing, text, size);
            m_dos += 2 * QuotePairs(dos, text, size);
            m_windows += 2 * QuotePairs(windows, text, size);
        }
        m_high = true;
        if (m_samples[Dos850].isEmpty() || m_samples[Windows1252].isEmpty()) {
            if (m_samples[Any].isEmpty())
                m_samples[Any] = WordAt(text, size, i);
            if (m_samples[Dos850].isEmpty() && dos[text[i]].letter)
                m_samples[Dos850] = WordAt(text, size, i);
            if (m_samples[Windows1252].isEmpty() && windows[text[i]].letter)
                m_samples[Windows1252] = WordAt(text, size, i);
        }
        if (Neither(drawing, text, size, i) || (framed && drawing.drawing[text[i]])) {
            if (drawing.drawing[text[i]]) {
                ++m_drawing;
                if (m_samples[Frame].isEmpty())
                    m_samples[Frame] = WordAt(text, size, i);
            }
            if (drawing.only437[text[i]] && OtherFrameBeside(drawing, text, size, i)) {
                ++m_only437;
                if (m_samples[Frame437].isEmpty())
                    m_samples[Frame437] = WordAt(text, size, i);
            }
            continue;
        }
        const int inDos = Weight(dos, text, size, i);
        m_dos += inDos;
        m_windows += Weight(windows, text, size, i);
        m_dosGerman += GermanAt(dos, text, size, i);
        m_windowsGerman += GermanAt(windows, text, size, i);
        if (drawing.differs[text[i]] && inDos > 0)
            ++m_own850;
    }
}

bool UnnamedCodePage::dos() const
{
    if (m_dos != m_windows)
        return m_dos > m_windows;
    return m_dosGerman + m_drawing > m_windowsGerman;
}

bool UnnamedCodePage::framesDecide() const
{
    return m_dos == m_windows && m_dosGerman <= m_windowsGerman && m_drawing > 0;
}

int UnnamedCodePage::number() const
{
    if (!dos())
        return 1252;
    return m_only437 > m_own850 ? 437 : 850;
}

QString UnnamedCodePage::note() const
{
    const int taken = number();
    const int other = taken == 850 ? 1252 : 850;
    const QString text =
        QStringLiteral("Die Tabelle nennt keine Codepage; ihre Texte wurden als Codepage %1 gelesen").arg(CodePageName(taken));
    // where the frames decide, a frame; else a word with a letter beyond
    // ASCII in the code page taken, else any byte beyond ASCII
    QByteArray sample;
    if (taken == 437)
        sample = m_samples[Frame437];
    else if (taken == 850 && framesDecide())
        sample = m_samples[Frame];
    else
        sample = m_samples[taken == 850 ? Dos850 : Windows1252];
    if (sample.isEmpty())
        sample = m_samples[Any];
    if (sample.isEmpty())
        return text + QLatin1Char('.');
    // a byte 1252 leaves unassigned is shown as the replacement character
    const auto shown = [&](int number) {
        QString read = CodePage::Of(number)->decode(sample);
        for (QChar& c : read) {
            if (c.category() == QChar::Other_Control)
                c = QChar(0xFFFD);
        }
        return read;
    };
    return QStringLiteral("%1: „%2“, in Codepage %3 „%4“.").arg(text, shown(taken), CodePageName(other), shown(other));
}

} // namespace exchange
