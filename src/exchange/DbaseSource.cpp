// dBase and FoxPro tables: a folder of .dbf files, each a table, read-only;
// the texts of their memo fields from the memo file beside each.

#include "exchange/ImportSource.h"

#include "platform/AppError.h"
#include "platform/db/EngineErrors.h"
#include "platform/formats/Dbase.h"
#include "exchange/CodePages.h"
#include "exchange/NumberText.h"
#include "exchange/SourceFile.h"
#include "platform/vb/Vb.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTime>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace exchange {

namespace {

QString Damaged(const QString& name)
{
    return QStringLiteral("Die Datei „%1“ ist beschädigt oder keine dBase-Tabelle.").arg(name);
}

quint32 Le(const QByteArray& b, qsizetype at, int bytes)
{
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | uchar(b.at(at + i));
    return v;
}

quint64 Le64(const QByteArray& b, qsizetype at)
{
    return quint64(Le(b, at + 4, 4)) << 32 | Le(b, at, 4);
}

// The field types dBase and FoxPro write. A byte dropped or inserted among
// the field descriptors shifts the type into another byte, mostly a zero.
bool KnownFieldType(char type)
{
    return type != '\0' && QByteArrayLiteral("CNFDLMBGPIYTO@+0VWQ").contains(type);
}

// The version bytes of the FoxPro tables from version 3.0 on: 263 bytes of
// a link to their database follow the field list, numbers and times are
// stored as binary values, and a hidden field holds the null flags.
bool IsFoxPro3(char version)
{
    return version == '\x30' || version == '\x31' || version == '\x32';
}

// The bytes the binary types of those tables take; 0 for a type of text.
int BinaryWidth(char type)
{
    switch (type) {
    case 'I': return 4;
    case 'Y': case 'B': case 'T': return 8;
    default: return 0;
    }
}

// The forms of the memo file beside a table, as its version byte names
// them: dBase III (.dbt, blocks of 512 bytes, a text ended by 0x1A),
// dBase IV and 5.0 (.dbt, the block size in its header, each memo behind
// a head of FF FF 08 00 and its length), FoxPro (.fpt, the block size and
// each memo's type and length big-endian). None: the version names no
// memo file, the file found beside the table decides.
enum class MemoForm { None, DbaseIII, DbaseIV, FoxPro };

MemoForm MemoFormOf(uchar version)
{
    switch (version) {
    case 0x83: return MemoForm::DbaseIII;
    case 0x7B: case 0x8B: case 0xCB: return MemoForm::DbaseIV;
    case 0xF5: case 0x30: case 0x31: case 0x32: return MemoForm::FoxPro;
    default: return MemoForm::None;
    }
}

// What a field that points into the memo file brings in: the text of a
// memo field; nothing of the pictures, objects and binary data of the
// other kinds (they are no values of the program's fields).
enum class MemoUse { None, Text, LeftOut };

MemoUse MemoUseOf(char type, bool foxPro3)
{
    switch (type) {
    case 'M': return MemoUse::Text;
    case 'G': case 'P': return MemoUse::LeftOut;
    case 'B': return foxPro3 ? MemoUse::None : MemoUse::LeftOut;   // a double in FoxPro 3.0
    case 'W': return foxPro3 ? MemoUse::LeftOut : MemoUse::None;
    default: return MemoUse::None;
    }
}

struct DbaseField {
    QString name;
    QByteArray nameBytes;    // as the header holds it, before its code page is known
    char type = 'C';
    int width = 0;
    int offset = 0;          // in the record, the deletion mark at 0
    int nullBit = -1;        // its bit among the null flags, -1: none
    MemoUse memo = MemoUse::None;
};

// A table's header as the checks below read it.
struct DbaseLayout {
    bool foxPro3 = false;
    MemoForm memoForm = MemoForm::None;
    QList<DbaseField> fields;   // in the order of the file, the hidden field of null flags too
    int nullFlags = -1;         // that field's index, -1: none
    qint64 recordSize = 0;
    qint64 headerSize = 0;            // where the records begin
    std::vector<qint64> memoBlocks;   // where the memos of every record begin, ascending, once each
    std::vector<qint64> oddRecords;   // the records (from 0) holding a value their field cannot hold, ascending
    bool memoTexts = false;           // whether a memo field holds a text
    CodePage codePage;                // of the names and texts
    // A table of DOS that names no code page: what its names and texts
    // have shown so far of the code page they are in, and the blocks of
    // its memo texts, ascending, once each, to look at them too.
    std::optional<UnnamedCodePage> unnamed;
    std::vector<qint64> textBlocks;
};

// A field's name from the bytes of its descriptor, trimmed.
QString FieldName(const QByteArray& bytes, const CodePage& codePage)
{
    return codePage.decode(bytes).trimmed();
}

// Sorts the block numbers and keeps each once.
void Ascending(std::vector<qint64>& blocks)
{
    std::sort(blocks.begin(), blocks.end());
    blocks.erase(std::unique(blocks.begin(), blocks.end()), blocks.end());
}

// A byte of an empty field: some writers leave zeros instead of blanks.
bool Blank(char b)
{
    return b == ' ' || b == '\0';
}

bool Digit(char b)
{
    return b >= '0' && b <= '9';
}

// Whether the field's bytes are a number as dBase writes one: blanks, a
// sign, digits with one decimal point, an exponent (in an N field as in an
// F field: programs write "1e5" into either), blanks
// (or zeros) after it; blanks alone, the stars of a number too wide for its
// field or a minus sign, a point or both without digits (as some programs
// write an empty number) are an empty value. The words C's printf writes for
// no finite number ("inf", "-INF", "nan") are a number's text too: its row
// is refused as the same text of a text file is, not the table as damaged.
bool PlainNumberBytes(const char* b, int n)
{
    int i = 0;
    while (i < n && Blank(b[i]))
        ++i;
    const auto word = [&](const char* w) {
        int k = i + (i < n && (b[i] == '+' || b[i] == '-') ? 1 : 0);
        for (; *w; ++w, ++k) {
            if (k >= n || (b[k] | 0x20) != *w)
                return 0;
        }
        return k;
    };
    if (const int end = std::max({word("inf"), word("infinity"), word("nan")}); end > 0) {
        i = end;
    } else if (i < n && b[i] == '*') {
        while (i < n && b[i] == '*')
            ++i;
    } else if (i < n) {
        const char sign = b[i] == '+' || b[i] == '-' ? b[i++] : '\0';
        int digits = 0;
        for (; i < n && Digit(b[i]); ++i)
            ++digits;
        const bool point = i < n && b[i] == '.';
        if (point) {
            for (++i; i < n && Digit(b[i]); ++i)
                ++digits;
        }
        if (digits == 0 && (sign == '+' || (sign == '\0' && !point)))
            return false;
        if (digits > 0 && i < n && (b[i] == 'e' || b[i] == 'E')) {
            ++i;
            if (i < n && (b[i] == '+' || b[i] == '-'))
                ++i;
            if (i == n || !Digit(b[i]))
                return false;
            while (i < n && Digit(b[i]))
                ++i;
        }
    }
    while (i < n && Blank(b[i]))
        ++i;
    return i == n;
}

// The same, and a number as a user writes it, with a decimal comma
// ("3,5", "1.234,50", "-0,5"): of ASCII bytes, what the import reads as a
// number from the same text of a text file, so every field holding one
// reads alike and none is taken for damage by its form.
bool NumberBytes(const char* b, int n)
{
    if (PlainNumberBytes(b, n))
        return true;
    // Beyond the plain form the import reads only a decimal comma, points
    // between groups of three digits, a sign set apart by blanks and a euro
    // sign (of no ASCII byte): other bytes are no number of it.
    bool mark = false;
    for (int i = 0; i < n; ++i) {
        const char c = b[i];
        if (c == ',' || c == '.' || c == '-' || c == '+')
            mark = true;
        else if (!Digit(c) && !Blank(c) && c != 'e' && c != 'E')
            return false;
    }
    if (!mark)
        return false;
    // blanks inside only after a leading sign
    int first = 0;
    int last = n - 1;
    while (first < n && Blank(b[first]))
        ++first;
    while (last > first && Blank(b[last]))
        --last;
    for (int i = first + 1; i < last; ++i) {
        if (Blank(b[i]) && !((b[first] == '-' || b[first] == '+') && std::all_of(b + first + 1, b + i, Blank)))
            return false;
    }
    QByteArray bytes(b, n);
    bytes.replace('\0', ' ');
    const QString text = QString::fromLatin1(bytes).trimmed();
    return vb::IsNumeric(text) && !LeadsWithZeroGroup(text);
}

// Whether the field's bytes are a day: eight digits of a real day, or
// blanks or zeros for none.
bool DateBytes(const char* b, int n)
{
    if (std::all_of(b, b + n, [](char c) { return Blank(c) || c == '0'; }))
        return true;
    if (n != 8 || !std::all_of(b, b + n, Digit))
        return false;
    const auto number = [&](int at, int digits) {
        int v = 0;
        for (int i = at; i < at + digits; ++i)
            v = v * 10 + (b[i] - '0');
        return v;
    };
    return QDate(number(0, 4), number(4, 2), number(6, 2)).isValid();
}

// Whether the field's bytes are a logical value: yes (German programs
// write "J" for "Ja"), no, unknown or blank; "1" and "0" as older programs
// wrote yes and no.
bool LogicalBytes(const char* b, int n)
{
    return n > 0 && (Blank(b[0]) || std::strchr("TFYNJtfynj?10", b[0])) && std::all_of(b + 1, b + n, Blank);
}

// Whether a logical value's text is yes.
bool LogicalYes(QChar first)
{
    return QStringLiteral("TtYyJj1").contains(first);
}

// The block number of a memo field's bytes: digits between blanks, or four
// bytes little-endian in a FoxPro 3.0 table; 0 for an empty memo, -1 for
// bytes that are no block number. A binary number is one whatever its
// bytes (block 32 is 20 00 00 00): only 0 means no memo.
qint64 MemoBlock(const char* b, int n, bool binary)
{
    if (binary) {
        quint32 v = 0;
        for (int i = n - 1; i >= 0; --i)
            v = v << 8 | uchar(b[i]);
        return v;
    }
    if (std::all_of(b, b + n, Blank))
        return 0;
    int i = 0;
    while (i < n && Blank(b[i]))
        ++i;
    qint64 v = 0;
    for (; i < n && Digit(b[i]); ++i)
        v = v * 10 + (b[i] - '0');
    while (i < n && Blank(b[i]))
        ++i;
    return i == n ? v : -1;
}

// A memo field of a FoxPro 3.0 table holds its block number as a binary value.
bool BinaryBlock(const DbaseField& field, bool foxPro3)
{
    return foxPro3 && field.width == 4;
}

// Whether the field's bytes in a record are a value of its type (a number,
// a day, a logical value, a memo's block number). The binary values of a
// FoxPro 3.0 table have no invalid bytes; texts neither.
bool ValueHolds(const DbaseField& field, const char* b, bool foxPro3)
{
    if (foxPro3 && BinaryWidth(field.type) != 0)
        return true;
    switch (field.type) {
    case 'N': case 'F': return NumberBytes(b, field.width);
    case 'D': return DateBytes(b, field.width);
    case 'L': return LogicalBytes(b, field.width);
    default: return field.memo == MemoUse::None || MemoBlock(b, field.width, BinaryBlock(field, foxPro3)) >= 0;
    }
}

// A value its field's type cannot hold, as a text: the field's bytes in the
// table's code page, a zero byte as a blank, without the blanks around it.
// It is read as the same text of a text file is, and refuses its row where
// its field cannot take it.
QString OddValueText(const char* b, int n, const CodePage& codePage)
{
    QByteArray bytes(b, n);
    bytes.replace('\0', ' ');
    return codePage.decode(bytes).trimmed();
}

// The null flags' field is a system field no user sees.
bool Hidden(const DbaseField& field)
{
    return field.type == '0';
}

// The bytes of a table's records, read a window at a time wherever they are
// asked for: the checks below read a record where the header puts it and,
// where it reads wrong there, a few bytes earlier or later.
class RecordArea {
public:
    // length: the bytes the records fill, without an end mark after them
    RecordArea(QFile& file, qint64 begin, qint64 length, qint64 recordSize)
        : m_file(file), m_begin(begin), m_length(length), m_recordSize(recordSize)
    {
    }

    // The record's bytes from offset (counted from the first record's
    // start); nullptr where they do not lie within the records whole, or
    // cannot be read.
    const char* at(qint64 offset) { return bytes(offset, m_recordSize); }

    // The bytes from offset.
    const char* bytes(qint64 offset, qint64 length)
    {
        if (offset < 0 || offset + length > m_length)
            return nullptr;
        if (offset < m_first || offset + length > m_first + m_window.size()) {
            m_first = qMax<qint64>(0, offset - m_recordSize);
            const qint64 bytes = qMin(m_length - m_first, qMax<qint64>((1 << 16) + 3 * m_recordSize, offset - m_first + length));
            m_window.clear();
            if (!m_file.seek(m_begin + m_first))
                return nullptr;
            m_window = m_file.read(bytes);
            if (m_window.size() != bytes) {
                m_window.clear();
                return nullptr;
            }
        }
        return m_window.constData() + (offset - m_first);
    }

private:
    QFile& m_file;
    qint64 m_begin;
    qint64 m_length;
    qint64 m_recordSize;
    qint64 m_first = 0;
    QByteArray m_window;
};

// Whether a FoxPro 3.0 date and time can be one: blank, or a day number
// of the years up to 9999 and the milliseconds of one day.
bool TimeBytes(const char* b)
{
    if (std::all_of(b, b + 8, Blank))
        return true;
    QByteArray bytes(b, 8);
    const qint64 day = qint32(Le(bytes, 0, 4));
    const qint64 ms = qint32(Le(bytes, 4, 4));
    return day >= 0 && day <= QDate(9999, 12, 31).toJulianDay() && ms >= 0 && ms <= 86400000;
}

// What a record's bytes are looked at for. A fault is what no record in its
// place holds: a deletion mark other than a blank or "*", a number, day,
// logical value or memo block its field's type cannot hold, a FoxPro 3.0
// time of no day, a null flag beyond the fields. A doubt is what a record in
// its place seldom holds: a text that begins with a blank or holds a
// control character. A record read from bytes a few places off shows
// faults, mostly, where the same record in its place shows none.
struct RecordChecks {
    explicit RecordChecks(const DbaseLayout& l) : layout(l)
    {
        bool varying = false;
        for (int i = 0; i < layout.fields.size(); ++i) {
            const DbaseField& field = layout.fields.at(i);
            if (field.memo != MemoUse::None || field.type == 'N' || field.type == 'F' || field.type == 'D' || field.type == 'L'
                || (layout.foxPro3 && field.type == 'T'))
                typed << i;
            else if (field.type == 'C')
                texts << i;
            if (!Hidden(field))
                ++shown;
            varying = varying || field.type == 'V' || field.type == 'Q';
        }
        // A flag for no field: some writers number the flags among the
        // fields that may hold Null, others by the field's place, and the
        // fields of varying length take flags of their own.
        flagsChecked = layout.foxPro3 && layout.nullFlags >= 0 && !varying;
    }

    int faults(const char* record) const
    {
        int found = record[0] == ' ' || record[0] == '*' ? 0 : 1;
        for (int i : typed) {
            const DbaseField& field = layout.fields.at(i);
            const char* b = record + field.offset;
            if (layout.foxPro3 && field.type == 'T' ? !TimeBytes(b) : !ValueHolds(field, b, layout.foxPro3))
                ++found;
        }
        if (flagsChecked) {
            const DbaseField& flags = layout.fields.at(layout.nullFlags);
            for (int bit = shown; bit < 8 * flags.width; ++bit) {
                if (uchar(record[flags.offset + bit / 8]) & (1 << (bit % 8))) {
                    ++found;
                    break;
                }
            }
        }
        return found;
    }

    int doubts(const char* record) const
    {
        int found = 0;
        for (int i : texts) {
            const DbaseField& field = layout.fields.at(i);
            const char* b = record + field.offset;
            int end = field.width;
            while (end > 0 && Blank(b[end - 1]))
                --end;
            if (end > 0 && b[0] == ' ')
                ++found;
            if (std::any_of(b, b + end, [](char c) { return uchar(c) < 0x20; }))
                ++found;
        }
        return found;
    }

    // Faults first, doubts after them.
    static constexpr qint64 Fault = 4096;   // a fault weighs more than every doubt of a record
    qint64 fit(const char* record) const { return qint64(faults(record)) * Fault + doubts(record); }

    const DbaseLayout& layout;
    QList<int> typed;   // the fields whose bytes can be wrong
    QList<int> texts;   // the text fields
    int shown = 0;   // the fields a user sees
    bool flagsChecked = false;
};

// Bytes dropped (shift < 0) or inserted (shift > 0) in record `record` (from 0).
QString ShiftedText(const QString& name, qint64 record, qint64 shift)
{
    const qint64 bytes = std::abs(shift);
    const QString what = shift < 0 ? (bytes == 1 ? QStringLiteral("fehlt ein Byte") : QStringLiteral("fehlen %1 Bytes").arg(bytes))
                                   : (bytes == 1 ? QStringLiteral("ist ein Byte zu viel") : QStringLiteral("sind %1 Bytes zu viel").arg(bytes));
    return QStringLiteral("Die Datei „%1“ ist beschädigt: in Datensatz %2 %3, die Felder danach sind verschoben.")
        .arg(name, QString::number(record + 1), what);
}

// The bytes of a run of records that read with faults in their place,
// explained two ways: as values their fields' types cannot hold (each such
// field one damage), or as bytes dropped (or inserted) in one record and as
// many inserted (or dropped) in the same or a later record, or after the
// last: the records between lie that many bytes off. The drop and the
// addition are a damage each, and so is every field that the records they
// touch and those between read with a fault, or in a form no other value
// of its column shows in its place (a text beginning with the tail of a
// number, a logical field holding a digit, a day empty where every day is
// given, a number set off its column's decimals, a postcode one digit
// short where all others have five); bytes dropped cost a
// damage for each field they reach into. The way with fewer damages
// explains the bytes; where both explain them alike, the table is taken as
// shifted: a shifted record read in its place hands on values the file
// does not hold, where the shift reads records whole off as their columns'
// values read; the values are the records' own where the change and its
// return lie in one record or in two next to each other.
class ShiftWeighing {
public:
    ShiftWeighing(RecordArea& area, const RecordChecks& checks, qint64 records, qint64 recordSize)
        : m_area(area), m_checks(checks), m_records(records), m_recordSize(recordSize)
    {
        const DbaseLayout& layout = checks.layout;
        m_parts.push_back({0, 1, -1});
        for (int i = 0; i < layout.fields.size(); ++i) {
            const DbaseField& field = layout.fields.at(i);
            m_parts.push_back({field.offset, field.width, i});
            m_allowed.resize(m_parts.size(), 0);
            if (layout.foxPro3 && (BinaryWidth(field.type) != 0 || BinaryBlock(field, true)))
                continue;
            const uchar allowed = field.memo != MemoUse::None           ? BlockByte
                                  : field.type == 'N' || field.type == 'F' ? NumberByte
                                  : field.type == 'D'                      ? DayByte
                                  : field.type == 'L'                      ? LogicalByte
                                                                           : 0;
            if (allowed)
                m_quick.push_back({field.offset, field.type == 'L' ? 1 : field.width, allowed});
            m_allowed.back() = allowed;
        }
    }

    // The last record of the run of records with faults in their place
    // that begins at `first`.
    qint64 runEnd(qint64 first)
    {
        learn();
        qint64 last = first;
        while (last + 1 < m_records && faults(last + 1) > 0)
            ++last;
        return last;
    }

    // The shift that explains the run of records first..last at least as
    // well as their values do: the record where it begins and its bytes
    // (below 0: dropped); bytes 0: none.
    struct Shift {
        qint64 record = -1;
        qint64 bytes = 0;
    };

    Shift weigh(qint64 first, qint64 last)
    {
        learn();
        int total = 0;
        for (qint64 r = first; r <= last; ++r)
            total += placeDamage(r);
        // a shift costs its drop and its addition at least
        if (total < 2)
            return {};
        Shift best;
        int bestMargin = -1;
        const qint64 begin = qMax<qint64>(0, first - 1);
        const auto index = [this](qint64 shift) { return size_t(shift + m_recordSize); };
        std::vector<char> wholeHere(size_t(2 * m_recordSize), 0);   // record k reads whole off, by shift
        std::vector<char> wholeNext(size_t(2 * m_recordSize), 0);   // record k+1
        std::vector<char> clearsHere(size_t(2 * m_recordSize), 0);  // a part of record k with damage in its place reads without it off
        std::vector<char> clearsNext(size_t(2 * m_recordSize), 0);  // of record k+1
        for (qint64 k = begin; k <= last; ++k) {
            if (k == begin)
                lookOff(k, &wholeHere, &clearsHere);
            lookOff(k + 1, &wholeNext, &clearsNext);
            const bool pair = placeDamage(k) + (k + 1 < m_records ? placeDamage(k + 1) : 0) >= 3;
            const bool alone = k >= first && placeDamage(k) >= 3;
            for (qint64 step = 1; step < m_recordSize; ++step) {
                for (const qint64 shift : {-step, step}) {
                    // a record read whole off, or a change in record k or
                    // the next that can explain as much as it costs
                    const bool whole = wholeNext[index(shift)];
                    if (!pair && !alone && k + 1 < m_records && !whole)
                        continue;
                    // a record read whole off too is one of the records
                    // between of a shift beginning before it, weighed there
                    if (k > begin && whole && wholeHere[index(shift)])
                        continue;
                    // without a record whole off, a part with damage in its
                    // place must read without one off
                    if (!whole && !clearsHere[index(shift)] && !clearsNext[index(shift)])
                        continue;
                    const int margin = weighFrom(k, last, shift, alone);
                    if (margin > bestMargin || (margin == bestMargin && margin >= 0 && std::abs(shift) < std::abs(best.bytes))) {
                        best = {k, shift};
                        bestMargin = margin;
                    }
                }
            }
            std::swap(wholeHere, wholeNext);
            std::swap(clearsHere, clearsNext);
        }
        return best;
    }

private:
    struct Part {
        int offset;
        int width;
        int field;   // -1: the deletion mark
    };

    static constexpr int Unreadable = 1 << 20;

    static bool Marked(char b) { return b == ' ' || b == '*'; }

    // Whether the part's bytes are no value of its type.
    bool fault(const Part& part, const char* record) const
    {
        const char* b = record + part.offset;
        if (part.field < 0)
            return !Marked(b[0]);
        const DbaseLayout& layout = m_checks.layout;
        const DbaseField& field = layout.fields.at(part.field);
        if (part.field == layout.nullFlags) {
            if (!m_checks.flagsChecked)
                return false;
            for (int bit = m_checks.shown; bit < 8 * field.width; ++bit) {
                if (uchar(b[bit / 8]) & (1 << (bit % 8)))
                    return true;
            }
            return false;
        }
        if (layout.foxPro3 && field.type == 'T')
            return !TimeBytes(b);
        if (field.memo == MemoUse::None && field.type != 'N' && field.type != 'F' && field.type != 'D' && field.type != 'L')
            return false;
        return !ValueHolds(field, b, layout.foxPro3);
    }

    // The forms of a part's value, a bit each, that a column shows or not.
    quint32 features(const Part& part, const char* record) const
    {
        const char* b = record + part.offset;
        if (part.field < 0)
            return b[0] == '*' ? 2 : 1;
        const DbaseLayout& layout = m_checks.layout;
        const DbaseField& field = layout.fields.at(part.field);
        const int n = part.width;
        if (part.field == layout.nullFlags)
            return 0;
        if (layout.foxPro3 && BinaryWidth(field.type) != 0)
            return field.type == 'T' && std::all_of(b, b + 8, Blank) ? 1 : 0;
        if (field.memo != MemoUse::None)
            return std::all_of(b, b + n, Blank) ? 1 : 2;
        switch (field.type) {
        case 'C': {
            int end = n;
            while (end > 0 && Blank(b[end - 1]))
                --end;
            if (end == 0)
                return 1;
            quint32 bits = 0;
            const uchar c = uchar(b[0]);
            if (c == ' ')
                bits |= 1 << 1;
            if (Digit(b[0]))
                bits |= 1 << 2;
            if (c != '\0' && std::strchr(".,-+*/", b[0]))
                bits |= 1 << 3;
            // small letters, of ASCII and of the code pages' upper half
            if ((c >= 'a' && c <= 'z') || (c >= 0xDF && c != 0xF7))
                bits |= 1 << 4;
            if (end == n)
                bits |= 1 << 5;
            for (int i = 0; i < end; ++i) {
                if (uchar(b[i]) < 0x20)
                    bits |= 1 << 6;
                if (i > 0 && b[i] == ' ' && b[i - 1] == ' ')
                    bits |= 1 << 7;
            }
            return bits;
        }
        case 'N': case 'F': {
            int begin = 0;
            while (begin < n && Blank(b[begin]))
                ++begin;
            if (begin == n)
                return 1;
            int end = n;
            while (end > begin && Blank(b[end - 1]))
                --end;
            quint32 bits = 0;
            if (end < n)
                bits |= 1 << 1;
            if (begin == 0)
                bits |= 1 << 2;
            int decimals = 0;
            for (int i = end - 1; i >= begin; --i) {
                if (b[i] == '.' || b[i] == ',') {
                    decimals = end - 1 - i;
                    break;
                }
                if (b[i] == 'e' || b[i] == 'E')
                    bits |= 1 << 3;
            }
            return bits | 1u << (8 + qMin(decimals, 15));
        }
        case 'D': return std::all_of(b, b + n, [](char c) { return Blank(c) || c == '0'; }) ? 1 : 2;
        case 'L': {
            static const char yesNo[] = " TFYNJtfynj?10";
            const char* found = b[0] == '\0' ? yesNo : std::strchr(yesNo, b[0]);
            return found ? 1u << (found - yesNo) : 0;
        }
        default: return 0;
        }
    }

    // The length of a text part's value, without the blanks that pad it.
    int textLength(const Part& part, const char* record) const
    {
        const char* b = record + part.offset;
        int end = part.width;
        while (end > 0 && Blank(b[end - 1]))
            --end;
        return end;
    }

    // Whether a text part's value is of other length than all but one or
    // two values of its column (a postcode, a voucher number).
    bool otherLength(size_t part, const char* record) const
    {
        return m_length[part] >= 0 && textLength(m_parts[part], record) != m_length[part];
    }

    // Every record's faults in its place, part by part, and what each
    // column shows there: the forms of its values that read as values of
    // its type, those only one or two records show, and the length all
    // texts of a column but one or two have.
    void learn()
    {
        if (m_learnt)
            return;
        m_learnt = true;
        const size_t n = m_parts.size();
        m_faults.assign(size_t(m_records) * n, 1);
        m_seen.assign(n, 0);
        m_twice.assign(n, 0);
        m_rare.assign(n, 0);
        m_place.assign(size_t(m_records), -1);
        m_length.assign(n, -1);
        m_doubted.assign(n, 0);
        std::vector<std::vector<qint64>> lengths(n);
        for (size_t p = 0; p < n; ++p) {
            if (m_parts[p].field >= 0 && m_checks.layout.fields.at(m_parts[p].field).type == 'C')
                lengths[p].assign(size_t(m_parts[p].width) + 1, 0);
        }
        qint64 sound = 0;   // the records without faults in their place
        for (qint64 r = 0; r < m_records; ++r) {
            const char* record = at(r, 0);
            if (!record)
                continue;
            for (size_t p = 0; p < n; ++p) {
                if (fault(m_parts[p], record))
                    continue;
                m_faults[size_t(r) * n + p] = 0;
                const quint32 bits = features(m_parts[p], record);
                m_rare[p] |= bits & m_twice[p];   // for now: shown three times
                m_twice[p] |= bits & m_seen[p];
                m_seen[p] |= bits;
            }
            // lengths only of those: a run of records read shifted in
            // place would make its lengths the column's
            if (faults(r) == 0) {
                ++sound;
                for (size_t p = 0; p < n; ++p) {
                    if (!lengths[p].empty())
                        ++lengths[p][size_t(textLength(m_parts[p], record))];
                }
            }
        }
        for (size_t p = 0; p < n; ++p) {
            m_rare[p] = m_seen[p] & ~m_rare[p];
            m_doubted[p] = m_records >= 6 && m_rare[p] != 0;
            const auto most = std::max_element(lengths[p].begin(), lengths[p].end());
            if (sound >= 6 && most != lengths[p].end() && *most >= sound - 2)
                m_length[p] = int(most - lengths[p].begin());
            m_doubted[p] = m_doubted[p] || m_length[p] >= 0;
        }
        // the parts whose forms can be rare are looked at when asked
        m_doubts.assign(m_faults.size(), -1);
    }

    const char* at(qint64 record, qint64 shift) { return m_area.at(record * m_recordSize + shift); }

    // Record r read `shift` bytes off where the bytes before the first
    // record or after the last cut it: those bytes stand as 0x01, so the
    // parts reaching into them read with faults or as no column's form.
    const char* cutAt(qint64 r, qint64 shift)
    {
        if (const char* whole = at(r, shift))
            return whole;
        const qint64 start = r * m_recordSize + shift;
        const qint64 from = qMax<qint64>(0, start);
        const qint64 to = qMin(start + m_recordSize, m_records * m_recordSize);
        const char* bytes = to > from ? m_area.bytes(from, to - from) : nullptr;
        if (!bytes)
            return nullptr;
        m_cut = QByteArray(int(m_recordSize), '\x01');
        std::memcpy(m_cut.data() + (from - start), bytes, size_t(to - from));
        return m_cut.constData();
    }

    // Record r read off at every shift, from the bytes around it read at
    // once: whether it reads whole (`whole`), and whether a part with
    // damage in its place reads without one (`clears`), the first and last
    // bytes and the kinds of every byte of a typed part looked at first.
    // Where the records' ends cut it, it reads whole at no shift and the
    // parts it holds are looked at.
    void lookOff(qint64 r, std::vector<char>* whole, std::vector<char>* clears)
    {
        std::fill(whole->begin(), whole->end(), 0);
        std::fill(clears->begin(), clears->end(), 0);
        if (r >= m_records)
            return;
        // (only a record that a change beside it can explain is looked at for it)
        std::vector<size_t> damaged;
        const int here = placeDamage(r);
        const bool paired = here >= 3 || (r > 0 && here + placeDamage(r - 1) >= 3) || (r + 1 < m_records && here + placeDamage(r + 1) >= 3);
        for (size_t p = 1; p < m_parts.size() && paired; ++p) {
            if (placeDamage(r, p))
                damaged.push_back(p);
        }
        const qint64 from = qMax<qint64>(0, r * m_recordSize - (m_recordSize - 1));
        const qint64 to = qMin((r + 1) * m_recordSize + m_recordSize - 1, m_records * m_recordSize);
        const char* bytes = m_area.bytes(from, to - from);
        if (!bytes)
            return;
        const std::array<uchar, 256>& kinds = ByteKinds();
        QByteArray cut;
        for (qint64 shift = 1 - m_recordSize; shift < m_recordSize; ++shift) {
            if (shift == 0)
                continue;
            const qint64 at = r * m_recordSize + shift;
            const char* there = nullptr;
            if (at >= from && at + m_recordSize <= to) {
                there = bytes + (at - from);
                (*whole)[size_t(shift + m_recordSize)] = readsWhole(there);
            } else if (!damaged.empty()) {
                cut = QByteArray(int(m_recordSize), '\x01');
                const qint64 a = qMax(at, from);
                const qint64 e = qMin(at + m_recordSize, to);
                std::memcpy(cut.data() + (a - at), bytes + (a - from), size_t(e - a));
                there = cut.constData();
            }
            for (const size_t p : damaged) {
                const Part& part = m_parts[p];
                const uchar allowed = m_allowed[p];
                if (allowed) {
                    const char* b = there + part.offset;
                    const int width = allowed == LogicalByte ? 1 : part.width;
                    if (!(kinds[uchar(b[0])] & allowed) || !(kinds[uchar(b[width - 1])] & allowed))
                        continue;
                    uchar all = allowed;
                    for (int i = 1; i + 1 < width; ++i)
                        all &= kinds[uchar(b[i])];
                    if (!all)
                        continue;
                }
                if (offDamage(p, there) == 0) {
                    (*clears)[size_t(shift + m_recordSize)] = 1;
                    break;
                }
            }
        }
    }

    // The damages of record r read whole `shift` bytes off, Unreadable
    // where a part reads with a fault so.
    int offDamage(qint64 r, qint64 shift)
    {
        const char* there = at(r, shift);
        return there ? wholeOff(there) : Unreadable;
    }

    // Whether the bytes of a record read off are one without faults: the
    // first and the last byte of each field of numbers, days, logical
    // values and memo blocks first (most bytes off fail there), then every
    // part.
    bool readsWhole(const char* record) const
    {
        if (!record || !Marked(record[0]))
            return false;
        const std::array<uchar, 256>& kinds = ByteKinds();
        for (const Quick& quick : m_quick) {
            if (!(kinds[uchar(record[quick.offset])] & quick.allowed) || !(kinds[uchar(record[quick.offset + quick.width - 1])] & quick.allowed))
                return false;
        }
        // then every byte of them, of a kind such a field holds
        for (const Quick& quick : m_quick) {
            uchar all = quick.allowed;
            for (int i = 1; i + 1 < quick.width; ++i)
                all &= kinds[uchar(record[quick.offset + i])];
            if (!all)
                return false;
        }
        for (const Part& part : m_parts) {
            if (fault(part, record))
                return false;
        }
        return true;
    }

    // The damages of a record read whole off, Unreadable where it reads
    // with a fault so.
    int wholeOff(const char* record) const
    {
        if (!readsWhole(record))
            return Unreadable;
        int off = 0;
        for (size_t p = 0; p < m_parts.size(); ++p)
            off += offDamage(p, record);
        return off;
    }

    // The bytes each kind of field can begin and end with: a number's (its
    // digits, sign, point or comma, exponent, the stars of one too wide,
    // the letters of "inf" and "nan"), a day's, a logical value's, a memo
    // block's; blanks and zeros in all.
    enum ByteKind : uchar { NumberByte = 1, DayByte = 2, LogicalByte = 4, BlockByte = 8 };

    static const std::array<uchar, 256>& ByteKinds()
    {
        static const std::array<uchar, 256> kinds = [] {
            std::array<uchar, 256> k{};
            const auto mark = [&k](const char* bytes, uchar kind) {
                for (; *bytes; ++bytes)
                    k[uchar(*bytes)] |= kind;
            };
            k[0] = NumberByte | DayByte | LogicalByte | BlockByte;
            mark(" 0123456789", NumberByte | DayByte | BlockByte);
            mark("+-.,eE*infaINFAty", NumberByte);
            mark(" TFYNJtfynj?10", LogicalByte);
            return k;
        }();
        return kinds;
    }

    struct Quick {
        int offset;
        int width;
        uchar allowed;
    };

    int faults(qint64 r) const
    {
        const size_t n = m_parts.size();
        return int(std::count(m_faults.begin() + qsizetype(size_t(r) * n), m_faults.begin() + qsizetype(size_t(r + 1) * n), 1));
    }

    // 1 where the part of the record read off reads with a fault or in a
    // form its column does not show in its place.
    int offDamage(size_t part, const char* record) const
    {
        if (!record)
            return Unreadable;
        return fault(m_parts[part], record) || (features(m_parts[part], record) & ~m_seen[part]) || otherLength(part, record) ? 1 : 0;
    }

    // 1 where the part of record r in its place reads with a fault or in a
    // form at most one other record shows (beside records enough to tell).
    int placeDamage(qint64 r, size_t part)
    {
        const size_t at = size_t(r) * m_parts.size() + part;
        if (m_faults[at])
            return 1;
        if (!m_doubted[part])
            return 0;
        char& known = m_doubts[at];
        if (known < 0) {
            const char* record = this->at(r, 0);
            known = record && ((features(m_parts[part], record) & m_rare[part]) || otherLength(part, record)) ? 1 : 0;
        }
        return known;
    }

    int placeDamage(qint64 r)
    {
        int& known = m_place[size_t(r)];
        if (known < 0) {
            known = 0;
            for (size_t p = 0; p < m_parts.size(); ++p)
                known += placeDamage(r, p);
        }
        return known;
    }

    // What a change of bytes in a record gains over its values: the damages
    // in place of the parts read off less their damages off (`off`), and
    // with the damages in place of the parts the change destroys less their
    // count, one at least (`total`). Bytes dropped destroy every part they
    // reach into, bytes inserted the part they stand in.
    struct Gain {
        int total = -Unreadable;
        int off = 0;
        bool better(const Gain& other) const { return total > other.total || (total == other.total && off > other.off); }
    };

    // The last part that bytes dropped from the start of part p reach into.
    int reach(int p, qint64 bytes) const
    {
        int last = p;
        while (last + 1 < int(m_parts.size()) && m_parts[size_t(last + 1)].offset < m_parts[size_t(p)].offset + bytes)
            ++last;
        return last;
    }

    // The damages in place of parts p..last, less the change's cost.
    int destroyed(qint64 r, int p, int last)
    {
        int held = 0;
        for (int i = p; i <= last; ++i)
            held += placeDamage(r, size_t(i));
        return held - qMax(1, last - p + 1);
    }

    // The shift begins in record r: the parts from a change on read off
    // (bytes dropped where the shift is below 0). The best change, where
    // its gain can reach `need`.
    Gain dropGain(qint64 r, qint64 shift, int need)
    {
        const int n = int(m_parts.size());
        std::vector<int> place(static_cast<size_t>(n));
        int reachable = 0;   // the damages in place of the parts up to p
        for (int p = 0; p < n; ++p)
            reachable += place[size_t(p)] = placeDamage(r, size_t(p));
        const char* there = cutAt(r, shift);
        std::vector<int> after(static_cast<size_t>(n) + 1, 0);   // the gain of the parts from p on read off
        Gain best;
        for (int p = n - 1; p >= 0; --p) {
            const int last = shift < 0 ? reach(p, -shift) : p;
            const Gain here{destroyed(r, p, last) + after[size_t(last + 1)], after[size_t(last + 1)]};
            if (here.better(best))
                best = here;
            if (p == 0 || after[size_t(p + 1)] + reachable < need + 1)
                break;
            reachable -= place[size_t(p)];
            after[size_t(p)] = after[size_t(p + 1)] + place[size_t(p)] - offDamage(size_t(p), there);
        }
        return best;
    }

    // The shift is made good in record r: the parts before a change read
    // off (bytes dropped where the shift is above 0); after the last
    // record, no part.
    Gain addGain(qint64 r, qint64 shift, int need)
    {
        if (r >= m_records)
            return {-1, 0};
        const int n = int(m_parts.size());
        std::vector<int> place(static_cast<size_t>(n));
        int reachable = 0;   // the damages in place of the parts from p on
        for (int p = 0; p < n; ++p)
            reachable += place[size_t(p)] = placeDamage(r, size_t(p));
        const char* there = cutAt(r, shift);
        Gain best;
        int off = 0;   // of the parts before p
        for (int p = 0; p < n; ++p) {
            const int last = shift > 0 ? reach(p, shift) : p;
            const Gain here{destroyed(r, p, last) + off, off};
            if (here.better(best))
                best = here;
            if (p + 1 == n || off + reachable < need + 1)
                break;
            reachable -= place[size_t(p)];
            off += place[size_t(p)] - offDamage(size_t(p), there);
        }
        return best;
    }

    // Both in record r, with parts between them read off.
    Gain bothGain(qint64 r, qint64 shift)
    {
        const int n = int(m_parts.size());
        const char* there = cutAt(r, shift);
        Gain best;
        for (int d = 0; d + 2 < n; ++d) {
            const int dropEnd = shift < 0 ? reach(d, -shift) : d;
            const int first = destroyed(r, d, dropEnd);
            int off = 0;
            for (int a = dropEnd + 1; a < n; ++a) {
                if (a > dropEnd + 1) {
                    const Gain here{first + destroyed(r, a, shift > 0 ? reach(a, shift) : a) + off, off};
                    if (here.better(best))
                        best = here;
                }
                off += placeDamage(r, size_t(a)) - offDamage(size_t(a), there);
                if (off < -2)
                    break;
            }
        }
        return best;
    }

    // How many damages fewer (0: as many) a shift beginning in record k and
    // made good in it (where `alone`), in a later record of the run or the
    // one after it, or after the last record costs than the values of the
    // records it touches; -1: more, as many where it reads no record whole
    // off or one in a form its column does not show, or it reads no part
    // better off than in its place.
    int weighFrom(qint64 k, qint64 last, qint64 shift, bool alone)
    {
        int margin = -1;
        bool spotless = true;   // whether the records between read off as their columns' values do
        const auto take = [&margin, &spotless](int total, int off, bool whole) {
            if (off > 0 && (total > 0 || (total == 0 && whole && spotless)))
                margin = qMax(margin, total);
        };
        if (alone) {
            const Gain both = bothGain(k, shift);
            take(both.total, both.off, false);
        }
        int between = 0;   // damages in place less those off of the records k+1..m-1
        for (qint64 m = k + 1; m <= last + 1 && m <= m_records; ++m) {
            const bool whole = m - k >= 2;
            const int least = whole ? 0 : 1;   // the gain wanted
            const int most = placeDamage(k) + between + (m < m_records ? placeDamage(m) : 0);
            if (most >= 2 + least) {
                const Gain add = addGain(m, shift, least + 1 - placeDamage(k) - between);
                if (add.total + between + placeDamage(k) - 1 >= least) {
                    const Gain drop = dropGain(k, shift, least - add.total - between);
                    take(drop.total + between + add.total, drop.off + between + add.off, whole);
                }
            }
            if (m == m_records)
                break;
            // read off further only where record m reads whole so, and
            // where the records read off so far explain more than they cost
            const int off = offDamage(m, shift);
            if (off >= Unreadable)
                break;
            between += placeDamage(m) - off;
            spotless = spotless && off == 0;
            if (between < 0 || (!spotless && between == 0 && m - k > 2))
                break;
        }
        return margin;
    }

    RecordArea& m_area;
    const RecordChecks& m_checks;
    qint64 m_records;
    qint64 m_recordSize;
    std::vector<Part> m_parts;
    std::vector<Quick> m_quick;    // the first and last bytes to look at of a record read off
    std::vector<uchar> m_allowed;  // the kinds of bytes each part begins and ends with, 0: any
    bool m_learnt = false;
    std::vector<char> m_faults;    // the faults of each record's parts in their place, record by record
    std::vector<char> m_doubts;    // whether they show a rare form there; -1: not looked at yet
    std::vector<char> m_doubted;   // whether a part's forms or length can be rare
    std::vector<quint32> m_seen;   // the forms each part shows in its place
    std::vector<quint32> m_twice;  // those two records show at least
    std::vector<quint32> m_rare;   // those one or two records show
    std::vector<int> m_length;     // the length of all texts of a column but one or two, -1: none
    std::vector<int> m_place;      // each record's damages in its place, -1: not counted yet
    QByteArray m_cut;              // a record read off that the records' ends cut
};

// Why the records fill `held` bytes where the header's count takes
// `records` of recordSize: where a few bytes more or less show as records
// read whole that many bytes later from some record on (the split between
// the records read in their place and those read later that leaves the
// fewest faults and doubts, the earliest of equals), the record where the
// shift begins; else that the last record is cut off, that records are
// missing, or that the file is damaged.
struct SizeFault {
    QString text;
    bool shifted = false;   // whether it names a shift
};

SizeFault SizeFaultOf(RecordArea& area, const RecordChecks& checks, const QString& name, qint64 records, qint64 recordSize,
                      qint64 held)
{
    const qint64 shift = held - records * recordSize;
    if (shift > -recordSize && shift < recordSize) {
        constexpr qint64 unreadable = qint64(1) << 30;
        const auto fit = [&](qint64 offset) {
            const char* record = area.at(offset);
            return record ? checks.fit(record) : unreadable;
        };
        qint64 sum = 0;       // of the fits in place less those shifted, records 0 to r
        qint64 least = 0;
        qint64 split = 0;     // the first record read shifted
        qint64 evidence = -1; // the last record in its place that reads better shifted
        for (qint64 r = 0; r < records; ++r) {
            const qint64 here = fit(r * recordSize);
            const qint64 there = fit(r * recordSize + shift);
            // (a record the end mark cuts short, read whole that many bytes
            // earlier, shows it too)
            if ((here < unreadable && there < here) || (here == unreadable && there < RecordChecks::Fault))
                evidence = r;
            sum += here - there;
            if (sum < least) {
                least = sum;
                split = r + 1;
            }
        }
        if (evidence >= split) {
            // the record before, read with faults in place, holds the shift's start
            const qint64 before = split > 0 ? fit((split - 1) * recordSize) : 0;
            return {ShiftedText(name, before > 0 && before < unreadable ? split - 1 : split, shift), true};
        }
        if (shift < 0)
            return {QStringLiteral("Die Datei „%1“ ist beschädigt: Datensatz %2 ist nicht vollständig.").arg(name, QString::number(records))};
    }
    if (shift < 0)
        return {QStringLiteral("Die Datei „%1“ ist beschädigt: sie enthält nur %2 der %3 Datensätze, die ihr Kopf nennt.")
                    .arg(name, GermanCount(qMax<qint64>(0, held) / recordSize), GermanCount(records))};
    return {Damaged(name)};
}

// shapelib trusts the header: a field that reaches past the record is read
// past its buffer, a record count the file cannot hold reads missing
// records as empty ones, or takes minutes on a count in the millions, and
// a field list or records shifted by a byte read every record as garbage.
// So the header is checked here first: every field has a name, a known type
// and a width, the widths and the deletion mark make the record exactly,
// and the field list's end mark lies where a field would begin, before
// the records; bytes between it and the records, as the header's length
// counts them, are no damage (the link to a database of a FoxPro 3.0
// table, which some writers leave in older tables too). The records must
// fill the rest of the file, at most an end mark after them, and each
// begin with its deletion mark; where a few bytes are missing or too many,
// the records after them show where (SizeFaultOf), and where the size is
// right, a shift and its return show in the records between them, weighed
// against the values of those records (ShiftWeighing). A table in a code page the program cannot
// decode is refused. Of a table of DOS that names no code page, the bytes
// of its names and text fields are looked at on the way (the field names
// here are read as 1252 until its memo texts have been seen too).
// "" when it is sound, else why not; layout: the header read. Without
// withRecords only the header and the file's size are looked at (the
// fields are asked for before the rows are read).
QString HeaderFault(const QString& path, const QString& name, DbaseLayout* layout, bool withRecords = true)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Die Datei „%1“ kann nicht gelesen werden.").arg(name);
    const qint64 size = file.size();
    const QByteArray head = file.read(32);
    if (head.size() < 32)
        return Damaged(name);
    DbaseLayout found;
    found.foxPro3 = IsFoxPro3(head.at(0));
    found.memoForm = MemoFormOf(uchar(head.at(0)));
    const int codePage = DbaseCodePage(uchar(head.at(29)));
    if (const std::optional<CodePage> page = CodePage::Of(codePage))
        found.codePage = *page;
    else
        return UnreadableCodePageText(name, codePage);
    // Only the programs of Windows write FoxPro 3.0 tables: one that names
    // no code page is in 1252, as the program has always read it.
    if (codePage == 0 && !found.foxPro3)
        found.unnamed.emplace();
    const qint64 records = Le(head, 4, 4);
    const qint64 headerSize = Le(head, 8, 2);
    const qint64 recordSize = Le(head, 10, 2);
    if (headerSize < 32 + 1 || headerSize > size || recordSize < 1)
        return Damaged(name);
    const QByteArray fields = file.read(headerSize - 32);
    if (fields.size() < headerSize - 32)
        return Damaged(name);
    // where the field list's end mark lies, counted from the first field
    qint64 end = 0;
    while (end < fields.size() && fields.at(end) != '\x0D')
        end += 32;
    if (end >= fields.size())
        return Damaged(name);
    qint64 used = 1;   // the deletion mark
    int nullable = 0;
    for (qint64 at = 0; at < end; at += 32) {
        DbaseField field;
        field.nameBytes = fields.mid(at, 11).split('\0').first();
        field.name = FieldName(field.nameBytes, found.codePage);
        if (found.unnamed)
            found.unnamed->see(field.nameBytes);
        field.type = fields.at(at + 11);
        field.width = uchar(fields.at(at + 16));   // the width shapelib reads
        field.offset = int(used);
        field.memo = MemoUseOf(field.type, found.foxPro3);
        if (field.name.isEmpty() || !KnownFieldType(field.type) || field.width == 0)
            return Damaged(name);
        if (found.foxPro3) {
            if (BinaryWidth(field.type) != 0 && field.width != BinaryWidth(field.type))
                return Damaged(name);
            if (Hidden(field)) {
                if (found.nullFlags >= 0)
                    return Damaged(name);
                found.nullFlags = int(found.fields.size());
            } else if (uchar(fields.at(at + 18)) & 0x02) {   // may hold Null
                field.nullBit = nullable++;
            }
        }
        used += field.width;
        found.fields << field;
    }
    if (used != recordSize)
        return Damaged(name);
    if (nullable > 0 && (found.nullFlags < 0 || nullable > 8 * found.fields.at(found.nullFlags).width))
        return Damaged(name);
    // After the records at most the end mark. Without it the last record
    // ends the file. The end mark is no byte of a record of text, numbers,
    // days and logical values: where the file ends in it one byte short of
    // the header's records, a byte of the records is missing. Only a
    // FoxPro 3.0 record can end in that byte (a binary number's, the null
    // flags'), so there it is the last record's byte when the records read
    // whole so and no better a byte earlier.
    const qint64 wanted = records * recordSize;
    const bool endMark = size > headerSize && file.seek(size - 1) && file.read(1) == QByteArrayLiteral("\x1A");
    qint64 held = size - headerSize - (endMark ? 1 : 0);
    const DbaseField& last = found.fields.last();
    const bool binaryEnd = found.foxPro3
                           && (Hidden(last) || BinaryWidth(last.type) != 0 || (last.memo != MemoUse::None && BinaryBlock(last, true))
                               || last.type == 'V' || last.type == 'Q');
    const bool markOrByte = endMark && held + 1 == wanted && binaryEnd;
    const RecordChecks checks(found);
    if (markOrByte) {
        RecordArea area(file, headerSize, held, recordSize);
        const SizeFault fault = SizeFaultOf(area, checks, name, records, recordSize, held);
        if (fault.shifted)
            return fault.text;
        held = wanted;
    }
    if (held != wanted) {
        RecordArea area(file, headerSize, held, recordSize);
        return SizeFaultOf(area, checks, name, records, recordSize, held).text;
    }
    if (!withRecords) {
        if (layout)
            *layout = found;
        return {};
    }
    // A record holds values its fields' types cannot hold where it lies
    // elsewhere than the header says (bytes were dropped or inserted before
    // it, and it begins on other bytes: its fields read a few bytes off),
    // or where a program wrote them so (a date typed without a check). In a
    // table of the right size a shift is made good later, in a record or
    // after the last: each run of records with faults is weighed as such a
    // shift against the values of its records (ShiftWeighing), and a table
    // shifted is refused, naming the record where the shift begins. Values
    // explained as the records' own, in any number, next to each other or
    // not, are each handed on as its text and refuse their row where their
    // field is imported and cannot take it. A record that does not begin
    // with its deletion mark, or whose memo field holds no block number, is
    // damage. The block numbers of the memos are gathered on the way: a
    // memo never reaches into the blocks of another.
    RecordArea area(file, headerSize, held, recordSize);
    QList<int> texts;   // the text fields, when their code page is to be found
    if (found.unnamed)
        texts = checks.texts;
    QByteArray odd;     // a record with faults, kept while the records around it are read
    ShiftWeighing weighing(area, checks, records, recordSize);
    qint64 runEnd = -1;   // the last record of the run of records with faults that r lies in
    for (qint64 r = 0; r < records; ++r) {
        const char* record = area.at(r * recordSize);
        if (!record)
            return Damaged(name);
        if (r <= runEnd || checks.faults(record) > 0) {
            odd = QByteArray(record, recordSize);
            record = odd.constData();
            if (r > runEnd) {
                runEnd = weighing.runEnd(r);
                if (const ShiftWeighing::Shift shift = weighing.weigh(r, runEnd); shift.bytes != 0)
                    return ShiftedText(name, shift.record, shift.bytes);
            }
            // no value explains a record without its deletion mark
            if (record[0] != ' ' && record[0] != '*')
                return Damaged(name);
            // the last record can hold the end mark taken for its byte
            if (markOrByte && r + 1 == records) {
                RecordArea shorter(file, headerSize, held - 1, recordSize);
                return SizeFaultOf(shorter, checks, name, records, recordSize, held - 1).text;
            }
            found.oddRecords.push_back(r);
        }
        for (int i : checks.typed) {
            const DbaseField& field = found.fields.at(i);
            if (field.memo == MemoUse::None)
                continue;
            const qint64 block = MemoBlock(record + field.offset, field.width, BinaryBlock(field, found.foxPro3));
            if (block < 0)
                return QStringLiteral("Die Datei „%1“ ist beschädigt: Datensatz %2 enthält im Feld „%3“ keine Blocknummer der Memodatei.")
                    .arg(name, QString::number(r + 1), field.name);
            if (block > 0) {
                found.memoBlocks.push_back(block);
                found.memoTexts = found.memoTexts || field.memo == MemoUse::Text;
                if (found.unnamed && field.memo == MemoUse::Text)
                    found.textBlocks.push_back(block);
            }
        }
        for (int i : texts)
            found.unnamed->see(QByteArrayView(record + found.fields.at(i).offset, found.fields.at(i).width));
    }
    Ascending(found.memoBlocks);
    Ascending(found.textBlocks);
    found.recordSize = recordSize;
    found.headerSize = headerSize;
    if (layout)
        *layout = found;
    return {};
}

// The memo file of a table: the same base name with the extension of its
// form, found without regard to case as the tables are; the spelling of
// the table's extension first. "" when there is none.
QString MemoFileName(const QDir& folder, const QString& table, const QStringList& extensions)
{
    const QString base = QFileInfo(table).completeBaseName();
    const bool upper = QFileInfo(table).suffix() == QFileInfo(table).suffix().toUpper();
    const QStringList present = folder.entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
    for (const QString& extension : extensions) {
        const QString exact = base + QLatin1Char('.') + (upper ? extension.toUpper() : extension);
        if (present.contains(exact))
            return exact;
        for (const QString& name : present) {
            if (name.compare(exact, Qt::CaseInsensitive) == 0)
                return name;
        }
    }
    return {};
}

// The memo file beside a table, read where the records' block numbers say:
// never past its end, never into the blocks where the table's next memo
// begins, and never more of it at once than its length allows.
class MemoFile {
public:
    // form: None when the table's version names none (then the file found decides).
    MemoFile(const QString& folder, const QString& table, MemoForm form, std::vector<qint64> starts)
        : m_table(table), m_form(form), m_starts(std::move(starts))
    {
        const QDir dir(folder);
        const QStringList extensions = form == MemoForm::FoxPro ? QStringList{QStringLiteral("fpt")}
                                       : form == MemoForm::None ? QStringList{QStringLiteral("dbt"), QStringLiteral("fpt")}
                                                                : QStringList{QStringLiteral("dbt")};
        m_name = MemoFileName(dir, table, extensions);
        if (m_name.isEmpty()) {
            const QString suffix = QFileInfo(table).suffix();
            m_name = QFileInfo(table).completeBaseName() + QLatin1Char('.')
                     + (suffix == suffix.toUpper() ? extensions.first().toUpper() : extensions.first());
            throw AppError(db::err::FileNotFound, QStringLiteral("Die Memodatei „%1“ zur Tabelle „%2“ fehlt.").arg(m_name, m_table));
        }
        const QString path = dir.filePath(m_name);
        if (KindOfFile(path) == FileKind::Other)
            throw AppError(db::err::CannotOpen, QStringLiteral("Die Memodatei „%1“ zur Tabelle „%2“ ist keine gewöhnliche Datei "
                                                               "und kann nicht gelesen werden.").arg(m_name, m_table));
        m_file.setFileName(path);
        if (!m_file.open(QIODevice::ReadOnly))
            throw AppError(db::err::CannotOpen,
                           QStringLiteral("Die Memodatei „%1“ zur Tabelle „%2“ kann nicht gelesen werden.").arg(m_name, m_table));
        m_size = m_file.size();
        const QByteArray head = m_file.read(HeaderBytes);
        if (head.size() < HeaderBytes)
            throw damaged();
        if (m_form == MemoForm::None)
            m_form = m_name.endsWith(QLatin1String("fpt"), Qt::CaseInsensitive) ? MemoForm::FoxPro
                     : Le(head, 20, 2) != 0                                     ? MemoForm::DbaseIV
                                                                                : MemoForm::DbaseIII;
        switch (m_form) {
        case MemoForm::FoxPro:
            m_blockSize = uchar(head.at(6)) << 8 | uchar(head.at(7));
            if (m_blockSize == 0)
                throw damaged();
            break;
        case MemoForm::DbaseIV:
            m_blockSize = Le(head, 20, 2);
            if (m_blockSize == 0 || m_blockSize % 2 != 0)
                m_blockSize = 512;
            break;
        default: m_blockSize = 512; break;
        }
        if (m_form == MemoForm::DbaseIII) {
            // Texts are only ever appended, in whole blocks: the file ends
            // where the header's next free block says. A dBase III text has
            // no head nor length, so a file that lost or gained bytes would
            // give each text after them from bytes not its own.
            const qint64 end = qint64(Le(head, 0, 4)) * m_blockSize;
            if (m_size != end && !endsAtLastEndMark(end)) {
                const QString held = (m_size < end ? QStringLiteral("nur %1 der") : QStringLiteral("%1 statt der")).arg(GermanCount(m_size));
                throw AppError(db::err::NotADatabase, QStringLiteral("Die Memodatei „%1“ zur Tabelle „%2“ ist beschädigt: sie enthält "
                                                                     "%3 %4 Bytes, die ihr Kopf nennt.")
                                                          .arg(m_name, m_table, held, GermanCount(end)));
            }
        }
    }

    // The text of the memo at that block of the row's field, in the table's
    // code page; "" for none.
    QString text(qint64 block, int row, const QString& field, const CodePage& codePage)
    {
        const TextBytes read = textBytes(block);
        if (read.fault == Fault::PastItsEnd)
            throw pastItsEnd(row, field);
        if (read.fault == Fault::Unreadable)
            throw unreadable(row, field);
        return codePage.decode(read.bytes);
    }

    // Shows the texts at those blocks to seen, each of them: their code
    // page is decided by weight; a text that cannot be read is passed over
    // (reading its row says so).
    void show(const std::vector<qint64>& blocks, UnnamedCodePage* seen)
    {
        for (const qint64 block : blocks) {
            const TextBytes read = textBytes(block);
            if (read.fault == Fault::None)
                seen->see(read.bytes);
        }
    }

private:
    static constexpr int HeaderBytes = 512;

    enum class Fault { None, PastItsEnd, Unreadable };
    struct TextBytes {
        QByteArray bytes;
        Fault fault = Fault::None;   // why there are none
    };

    // The bytes of the text of the memo at that block, up to its first zero.
    TextBytes textBytes(qint64 block)
    {
        const TextBytes pastItsEnd{{}, Fault::PastItsEnd};
        const TextBytes unreadable{{}, Fault::Unreadable};
        const qint64 start = block * m_blockSize;
        if (start >= m_size)
            return pastItsEnd;
        // where the next memo begins, else the file's end
        const auto next = std::upper_bound(m_starts.begin(), m_starts.end(), block);
        const qint64 limit = next == m_starts.end() ? m_size : qMin(m_size, *next * m_blockSize);
        if (start < HeaderBytes)
            return unreadable;
        QByteArray bytes;
        if (m_form == MemoForm::DbaseIII) {
            // to its end mark, which lies before the next memo and before
            // the file's end (a text cut off has none)
            const qint64 chunk = 4096;
            bool ended = false;
            for (qint64 at = start; at < limit && !ended; at += chunk) {
                const qint64 wanted = qMin(chunk, limit - at);
                QByteArray more = readAt(at, wanted);
                if (more.size() != wanted)
                    return unreadable;
                const qsizetype end = more.indexOf('\x1A');
                if (end >= 0) {
                    more.truncate(end);
                    ended = true;
                }
                bytes += more;
            }
            // A zero is no character of a text: bytes moved have put the
            // padding of the memo before into this one's block.
            if (!ended || bytes.contains('\0'))
                return unreadable;
        } else {
            const QByteArray head = readAt(start, 8);
            if (head.size() < 8)
                return pastItsEnd;
            qint64 begin = start + 8;
            qint64 length = 0;
            if (m_form == MemoForm::DbaseIV) {
                if (!head.startsWith(QByteArrayLiteral("\xFF\xFF\x08\x00")) || Le(head, 4, 4) < 8)
                    return unreadable;
                length = qint64(Le(head, 4, 4)) - 8;
            } else {
                if (Be(head, 0) != 1)   // the type of a text
                    return unreadable;
                length = Be(head, 4);
            }
            if (begin + length > m_size)
                return pastItsEnd;
            if (begin + length > limit)
                return unreadable;
            bytes = readAt(begin, length);
            if (bytes.size() != length)
                return unreadable;
            // The length ends the text, a 0x1A within it is a character of
            // it; some writers put the two end marks of the older form
            // inside the length, after the text.
            for (int marks = 0; m_form == MemoForm::DbaseIV && marks < 2 && bytes.endsWith('\x1A'); ++marks)
                bytes.chop(1);
        }
        // A text ends at its first zero, as a character field's does.
        const qsizetype zero = bytes.indexOf('\0');
        if (zero >= 0)
            bytes.truncate(zero);
        return {bytes};
    }

    // Some writers leave the last block unfilled after the last text's end
    // marks: a file that ends in an end mark, inside the last block its
    // header counts, has lost nothing. (A text has no 0x1A, so one cut off
    // ends in none.)
    bool endsAtLastEndMark(qint64 end)
    {
        return m_size < end && m_size > end - m_blockSize && readAt(m_size - 1, 1) == QByteArrayLiteral("\x1A");
    }

    static quint32 Be(const QByteArray& b, qsizetype at)
    {
        return quint32(uchar(b.at(at))) << 24 | quint32(uchar(b.at(at + 1))) << 16 | quint32(uchar(b.at(at + 2))) << 8
               | uchar(b.at(at + 3));
    }

    QByteArray readAt(qint64 at, qint64 bytes)
    {
        if (!m_file.seek(at))
            return {};
        return m_file.read(bytes);
    }

    AppError damaged() const
    {
        return AppError(db::err::NotADatabase, QStringLiteral("Die Memodatei „%1“ zur Tabelle „%2“ ist beschädigt.").arg(m_name, m_table));
    }

    AppError pastItsEnd(int row, const QString& field) const
    {
        return AppError(db::err::NotADatabase, QStringLiteral("Die Memodatei „%1“ zur Tabelle „%2“ ist beschädigt: der Text im Feld „%3“ "
                                                              "des Datensatzes %4 reicht über ihr Ende hinaus.")
                                                   .arg(m_name, m_table, field, QString::number(row + 1)));
    }

    AppError unreadable(int row, const QString& field) const
    {
        return AppError(db::err::NotADatabase, QStringLiteral("Die Memodatei „%1“ zur Tabelle „%2“ ist beschädigt: der Text im Feld „%3“ "
                                                              "des Datensatzes %4 ist nicht lesbar.")
                                                   .arg(m_name, m_table, field, QString::number(row + 1)));
    }

    QString m_table;
    MemoForm m_form;
    std::vector<qint64> m_starts;
    QString m_name;
    QFile m_file;
    qint64 m_size = 0;
    qint64 m_blockSize = 512;
};

// A field's bytes as shapelib's DBFReadStringAttribute answers them: up to
// their first zero byte, without the blanks before and after.
QByteArrayView LibraryText(const char* b, int width)
{
    const char* end = static_cast<const char*>(std::memchr(b, '\0', size_t(width)));
    if (!end)
        end = b + width;
    while (b < end && *b == ' ')
        ++b;
    while (end > b && end[-1] == ' ')
        --end;
    return QByteArrayView(b, end - b);
}

// Whether shapelib's DBFIsAttributeNULL holds a field of that type empty,
// told from its text as LibraryText reads it: a number blank or of stars,
// a logical value "?", any other field blank. A day of eight digits other
// than zeros is a value; of any other day only the library can tell
// (nullopt): what it holds empty differs between its versions.
std::optional<bool> LibraryNull(char type, QByteArrayView text)
{
    switch (type) {
    case 'N': case 'F': return text.isEmpty() || text.front() == '*';
    case 'L': return !text.isEmpty() && text.front() == '?';
    case 'D':
        if (text.size() == 8 && std::all_of(text.begin(), text.end(), Digit) && std::memcmp(text.data(), "00000000", 8) != 0)
            return false;
        return std::nullopt;
    default: return text.isEmpty();
    }
}

// The records of a table, read from its file many at a time instead of
// one by one: a record's bytes are those shapelib's DBFReadTuple reads.
class RecordBlocks {
public:
    RecordBlocks(const QString& path, const DbaseLayout& layout)
        : m_file(path), m_headerSize(layout.headerSize), m_recordSize(layout.recordSize),
          m_perBlock(qMax<qint64>(1, (1 << 18) / qMax<qint64>(1, layout.recordSize)))
    {
        m_open = m_file.open(QIODevice::ReadOnly);
    }

    // The bytes of record row, or nullptr when they cannot be read.
    const char* at(qint64 row, qint64 records)
    {
        if (row < m_first || row >= m_first + m_count) {
            m_first = row;
            m_count = 0;
            const qint64 count = qMin(m_perBlock, records - row);
            if (!m_open || count <= 0 || !m_file.seek(m_headerSize + row * m_recordSize))
                return nullptr;
            m_block.resize(qsizetype(count * m_recordSize));
            if (m_file.read(m_block.data(), m_block.size()) != m_block.size())
                return nullptr;
            m_count = count;
        }
        return m_block.constData() + (row - m_first) * m_recordSize;
    }

private:
    QFile m_file;
    bool m_open = false;
    qint64 m_headerSize;
    qint64 m_recordSize;
    qint64 m_perBlock;
    QByteArray m_block;
    qint64 m_first = 0;
    qint64 m_count = 0;
};

// A FoxPro 3.0 amount of whole ten-thousandths: the double nearest to it
// where a double holds the ten-thousandths exactly, else its exact decimal
// text ("922337203685477.5807"), read as the same text of a text file is:
// a double would round it past the bounds of a Currency field.
QVariant Amount(qint64 tenThousandths)
{
    constexpr qint64 exact = qint64(1) << 53;
    if (tenThousandths >= -exact && tenThousandths <= exact)
        return QVariant(double(tenThousandths) / 10000.0);
    const quint64 size = tenThousandths < 0 ? 0 - quint64(tenThousandths) : quint64(tenThousandths);
    return QVariant(QStringLiteral("%1%2.%3")
                        .arg(tenThousandths < 0 ? QStringLiteral("-") : QString())
                        .arg(size / 10000)
                        .arg(size % 10000, 4, 10, QLatin1Char('0')));
}

// A day's eight characters YYYYMMDD as YYYY-MM-DD.
QString IsoDay(const QString& digits)
{
    QString day(10, Qt::Uninitialized);
    QChar* out = day.data();
    const QChar* in = digits.constData();
    for (int i = 0; i < 8; ++i) {
        if (i == 4 || i == 6)
            *out++ = QLatin1Char('-');
        *out++ = in[i];
    }
    return day;
}

// The names of the fields a user sees, each reachable by its own.
QStringList ShownNames(const DbaseLayout& layout)
{
    QStringList names;
    for (const DbaseField& field : layout.fields) {
        if (!Hidden(field))
            names << field.name;
    }
    return DistinctFieldNames(names);
}

class DbaseFolderSource : public ImportSource {
public:
    explicit DbaseFolderSource(const QString& folder) : m_folder(folder)
    {
        const QDir dir(folder);
        if (folder.trimmed().isEmpty() || !dir.exists())
            throw AppError(db::err::InvalidPath, QStringLiteral("Der Ordner „%1“ wurde nicht gefunden.").arg(folder));
        m_tables = dir.entryList({QStringLiteral("*.dbf")}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
        m_tables.removeIf([&](const QString& name) { return KindOfFile(dir.filePath(name)) == FileKind::Other; });
    }

    QStringList Tables() const override { return m_tables; }

    QStringList Fields(const QString& table) const override
    {
        const QString name = CheckedTable(m_tables, table);
        const QString path = QDir(m_folder).filePath(name);
        RequireSourceFile(path, name, QStringLiteral("Die Quelltabelle „%1“ gibt es nicht."));
        DbaseLayout layout;
        const QString fault = HeaderFault(path, name, &layout, false);
        if (!fault.isEmpty())
            throw AppError(db::err::NotADatabase, fault);
        // The names of a table of DOS that names no code page are read in
        // the code page its texts show, where a name has a letter beyond
        // ASCII: only then are its rows looked at for the field list.
        const bool beyondAscii = std::any_of(layout.fields.cbegin(), layout.fields.cend(), [](const DbaseField& field) {
            return std::any_of(field.nameBytes.cbegin(), field.nameBytes.cend(), [](char c) { return uchar(c) >= 0x80; });
        });
        if (layout.unnamed && beyondAscii)
            return ShownNames(open(table)->layout);
        return ShownNames(layout);
    }

    void ReadRows(const QString& table, const QStringList& fields, const RowReader& reader) const override
    {
        m_notes.clear();
        const std::unique_ptr<Handle> h = open(table);
        const QStringList known = ShownNames(h->layout);
        QList<int> indexes;   // of the fields shown, in the file's list
        for (int i = 0; i < h->layout.fields.size(); ++i) {
            if (!Hidden(h->layout.fields.at(i)))
                indexes << i;
        }
        QList<int> at;
        for (const QString& field : CheckedFields(known, fields, table))
            at << indexes.at(known.indexOf(field));
        if (h->layout.unnamed && h->layout.unnamed->matters())
            m_notes << ReadNote{QString(), h->layout.unnamed->note()};
        QSet<int> leftOut;   // fields whose pictures or objects were left out
        QVariantList values;
        RecordBlocks records(QDir(m_folder).filePath(CheckedTable(m_tables, table)), h->layout);
        const int count = formats::Dbase().DBFGetRecordCount(h->dbf);
        auto odd = h->layout.oddRecords.cbegin();   // the next record holding such a value
        for (int row = 0; row < count; ++row) {
            const char* tuple = records.at(row, count);
            if (!tuple)
                throw AppError(db::err::NotADatabase, Damaged(CheckedTable(m_tables, table)));
            const QByteArray record = QByteArray::fromRawData(tuple, h->layout.recordSize);
            if (record.at(0) == '*')
                continue;
            while (odd != h->layout.oddRecords.cend() && *odd < row)
                ++odd;
            const bool oddRecord = odd != h->layout.oddRecords.cend() && *odd == row;
            values.clear();
            for (int i : at)
                values << fieldValue(*h, record, row, i, &leftOut, oddRecord);
            if (!reader(values))
                return;
        }
    }

private:
    struct Handle {
        Handle(DBFHandle h, const DbaseLayout& l) : dbf(h), layout(l) {}
        ~Handle() { formats::Dbase().DBFClose(dbf); }
        Handle(const Handle&) = delete;
        Handle& operator=(const Handle&) = delete;
        DBFHandle dbf;
        DbaseLayout layout;
        std::vector<DBFFieldType> kinds;   // each field's kind as shapelib reads it
        std::unique_ptr<MemoFile> memo;   // when a memo field holds a text
    };

    std::unique_ptr<Handle> open(const QString& table) const
    {
        const QString name = CheckedTable(m_tables, table);
        const QString path = QDir(m_folder).filePath(name);
        RequireSourceFile(path, name, QStringLiteral("Die Quelltabelle „%1“ gibt es nicht."));
        DbaseLayout layout;
        const QString fault = HeaderFault(path, name, &layout);
        if (!fault.isEmpty())
            throw AppError(db::err::NotADatabase, fault);
        DBFHandle h = formats::Dbase().DBFOpen(QFile::encodeName(path).constData(), "rb");
        if (!h)
            throw AppError(db::err::NotADatabase, Damaged(name));
        auto handle = std::make_unique<Handle>(h, layout);
        if (formats::Dbase().DBFGetFieldCount(h) != layout.fields.size())
            throw AppError(db::err::NotADatabase, Damaged(name));
        for (int i = 0; i < layout.fields.size(); ++i)
            handle->kinds.push_back(formats::Dbase().DBFGetFieldInfo(h, i, nullptr, nullptr, nullptr));
        // The pictures and objects are not read: only a text needs the memo file.
        if (handle->layout.memoTexts)
            handle->memo = std::make_unique<MemoFile>(m_folder, name, layout.memoForm, std::move(handle->layout.memoBlocks));
        if (handle->layout.unnamed)
            takeCodePage(*handle, name);
        return handle;
    }

    // A table of DOS that names no code page: its memo texts are weighed
    // too, beside its names and text fields, and its names read in the
    // code page they all show.
    static void takeCodePage(Handle& h, const QString& name)
    {
        UnnamedCodePage& seen = *h.layout.unnamed;
        if (h.memo)
            h.memo->show(h.layout.textBlocks, &seen);
        h.layout.textBlocks = {};
        h.layout.codePage = CodePage::Of(seen.number()).value_or(CodePage());
        for (DbaseField& field : h.layout.fields) {
            field.name = FieldName(field.nameBytes, h.layout.codePage);
            if (field.name.isEmpty())
                throw AppError(db::err::NotADatabase, Damaged(name));
        }
    }

    // The value of field i in the row's record: a memo's text from the memo
    // file, the binary numbers and times of a FoxPro 3.0 table from its
    // bytes, the fields of text, numbers, days and logical values as
    // shapelib reads them. A field of pictures or objects is empty, with a
    // remark the first time it holds one (leftOut: the fields remarked on).
    // oddRecord: the record holds a value its field cannot hold, handed on
    // as its text.
    QVariant fieldValue(const Handle& h, const QByteArray& record, int row, int i, QSet<int>* leftOut, bool oddRecord) const
    {
        const DbaseField& field = h.layout.fields.at(i);
        if (h.layout.foxPro3 && field.nullBit >= 0) {
            const int flags = h.layout.fields.at(h.layout.nullFlags).offset;
            if (uchar(record.at(flags + field.nullBit / 8)) & (1 << (field.nullBit % 8)))
                return {};
        }
        if (field.memo != MemoUse::None) {
            // the bytes were checked with the header
            const qint64 block = MemoBlock(record.constData() + field.offset, field.width, BinaryBlock(field, h.layout.foxPro3));
            if (block <= 0)
                return {};
            if (field.memo == MemoUse::LeftOut) {
                if (!leftOut->contains(i)) {
                    leftOut->insert(i);
                    m_notes << ReadNote{field.name, QStringLiteral("Die Bilder und Objekte im Feld „%1“ wurden nicht übernommen; "
                                                                   "das Feld blieb leer.").arg(field.name)};
                }
                return {};
            }
            const QString text = h.memo->text(block, row, field.name, h.layout.codePage);
            return text.isEmpty() ? QVariant() : QVariant(text);
        }
        // the header's check let such values of a record through, as its own
        if (oddRecord && !ValueHolds(field, record.constData() + field.offset, h.layout.foxPro3))
            return OddValueText(record.constData() + field.offset, field.width, h.layout.codePage);
        if (h.layout.foxPro3) {
            switch (field.type) {
            case 'I': return QVariant(qint64(qint32(Le(record, field.offset, 4))));
            case 'Y': return Amount(qint64(Le64(record, field.offset)));
            case 'B': {
                const quint64 bits = Le64(record, field.offset);
                double v = 0;
                std::memcpy(&v, &bits, sizeof v);
                return QVariant(v);   // no finite number refuses its row
            }
            case 'T': return dateTime(record.mid(field.offset, 8), row, field.name);
            default: break;
            }
        }
        return value(libraryField(h, record, row, i), h.layout.codePage);
    }

    // A field as shapelib reads it, from the record's bytes: its text, its
    // kind, and whether it is empty (asked of the library where only it can tell).
    struct LibraryField {
        bool null = false;
        const char* raw = nullptr;
        qsizetype length = 0;
        DBFFieldType kind = FTString;
    };

    static LibraryField libraryField(const Handle& h, const QByteArray& record, int row, int i)
    {
        const DbaseField& field = h.layout.fields.at(i);
        const QByteArrayView text = LibraryText(record.constData() + field.offset, field.width);
        const std::optional<bool> null = LibraryNull(field.type, text);
        return {null ? *null : bool(formats::Dbase().DBFIsAttributeNULL(h.dbf, row, i)), text.data(), text.size(), h.kinds.at(i)};
    }

    // A FoxPro date and time: the Julian day and the milliseconds since
    // midnight, as "YYYY-MM-DD HH:MM:SS", a time of midnight as the day
    // alone; Null for an empty field, and with a remark for no day of the
    // years 100 to 9999.
    QVariant dateTime(const QByteArray& bytes, int row, const QString& name) const
    {
        if (std::all_of(bytes.begin(), bytes.end(), [](char b) { return b == '\0' || b == ' '; }))
            return {};
        const qint64 day = qint32(Le(bytes, 0, 4));
        const qint64 ms = qint32(Le(bytes, 4, 4));
        QDate date = QDate::fromJulianDay(day);
        qint64 seconds = (ms + 500) / 1000;
        if (seconds == 86400) {
            date = date.addDays(1);
            seconds = 0;
        }
        if (ms < 0 || ms >= 86400000 || !date.isValid() || date.year() < 100 || date.year() > 9999) {
            m_notes << ReadNote{name, QStringLiteral("Datensatz %1: das Datum im Feld „%2“ ist kein Tag zwischen den Jahren "
                                                     "100 und 9999 und wurde leer übernommen.")
                                          .arg(row + 1)
                                          .arg(name)};
            return {};
        }
        const QString text = date.toString(Qt::ISODate);
        if (seconds == 0)
            return text;
        return text + QLatin1Char(' ') + QTime(0, 0).addSecs(int(seconds)).toString(QStringLiteral("HH:mm:ss"));
    }

    static QVariant value(const LibraryField& field, const CodePage& codePage)
    {
        if (field.null)
            return {};
        const char* raw = field.raw;
        const DBFFieldType kind = field.kind;
        // Numbers, days and logical values are ASCII (the header's check
        // refuses other bytes in them): only texts need the code page.
        // (the library's bytes are read in place: decoding copies them)
        const qsizetype length = field.length;
        // (only the blanks that pad the field go: a no-break space is text)
        const QString text =
            WithoutPadding(kind == FTString ? codePage.decode(QByteArray::fromRawData(raw, length)) : QString::fromLatin1(raw, length));
        // A sign or a point without digits is an empty number, as blanks
        // are; a word ("inf", "nan") is handed on as the text it is.
        const auto number = [&text] { return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); }); };
        // A number field whose text is no number of at most 15 digits
        // ("1e999", "inf", "1,5", "12abc", "1e5", "922337203685477.5807")
        // hands its text on, to be read or refused as the same text of a
        // text file is: a double would lose the digits beyond the 15th.
        switch (kind) {
        case FTInteger: {
            if (!number())
                return {};
            if (const std::optional<qint64> whole = ShortWholeNumber(text))
                return QVariant(*whole);
            return QVariant(text);
        }
        case FTDouble: {
            if (!number())
                return {};
            if (const std::optional<double> plain = ShortPlainNumber(text))
                return QVariant(*plain);
            return QVariant(text);
        }
        case FTLogical:
            return QVariant(!text.isEmpty() && LogicalYes(text.front()) ? -1 : 0);
        case FTDate:
            // Blanks are an empty date, as other programs write one.
            if (text.isEmpty())
                return {};
            return text.size() == 8 ? QVariant(IsoDay(text)) : QVariant(text);
        default: return QVariant(text);
        }
    }

    QString m_folder;
    QStringList m_tables;
};

} // namespace

std::unique_ptr<ImportSource> OpenDbaseSource(const QString& folder)
{
    return std::make_unique<DbaseFolderSource>(folder);
}

} // namespace exchange
