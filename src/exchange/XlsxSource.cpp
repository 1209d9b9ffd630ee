// .xlsx workbooks: a zip archive of XML parts, read with minizip and Qt's
// XML reader. Every worksheet is a table; the workbook is opened read-only.

#include "exchange/SheetSource.h"

#include "platform/AppError.h"
#include "platform/db/EngineErrors.h"
#include "platform/formats/Unzip.h"
#include "platform/vb/Decimal.h"
#include "exchange/NumberText.h"
#include "exchange/SourceFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QXmlStreamReader>

#include <cmath>
#include <cstring>
#include <functional>
#include <utility>

namespace exchange {

namespace {

// Whether a number cell's digits (a plain number without exponent) make
// another amount of a Currency field than their double does: the double
// nearest to the field's bound 922337203685477.5807 is ….625, beyond it.
// Most cells' amounts are exact in their double and are not looked at.
bool DigitsBeyondDouble(const QString& raw, double number)
{
    if (ShortPlainCurrency(raw))
        return false;
    const std::optional<qint64> written = TenThousandthsOf(raw);
    using namespace vb::detail;
    return written && written != Decimal::fromDouble(number, DoubleDigits::Shortest).rounded(4, Rounding::HalfEven).shifted(4).toInteger();
}

// A part larger than this is not a worksheet this program can take in.
constexpr quint64 MaxPartSize = 256ull * 1024 * 1024;
// No text of a workbook runs this far without markup: a cell holds at most
// 32,767 characters, each written in ten bytes at most. A longer run (an
// archive packed to unpack to a sea of blanks or of one letter) is damage,
// and the XML reader would hold it whole in memory.
constexpr quint64 MaxRunWithoutMarkup = 1024 * 1024;
// Nor are more shared texts than a sheet has rows: each costs memory
// whether a cell uses it or not.
constexpr qsizetype MaxSharedStrings = qsizetype(MaxSheetRows);

QString Damaged(const QString& path)
{
    return DamagedWorkbookText(path);
}

// A part larger than this unpacked is refused with the limit named: an
// archive packed to unpack to gigabytes (a "zip bomb") is no workbook a
// household keeps.
QString TooLargePartText(const QString& path)
{
    return QStringLiteral("Die Arbeitsmappe „%1“ ist zu groß für den Import (mehr als %2 MB entpackt).")
        .arg(path)
        .arg(MaxPartSize / (1024 * 1024));
}

// The part of the archive open for reading, as it is unpacked: the XML
// reader takes it piece by piece, so a part is never unpacked whole before
// it is read, and reading stops at the first limit.
class PartDevice : public QIODevice {
public:
    // declared: the size the archive gives the part unpacked.
    PartDevice(unzFile zip, quint64 declared) : m_zip(zip), m_declared(declared) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    bool tooLarge() const { return m_tooLarge; }
    bool failed() const { return m_failed; }
    // Reads to the end of the part (what the XML reader left behind it).
    void drain()
    {
        char buffer[65536];
        while (!m_ended)
            readData(buffer, sizeof buffer);
    }

protected:
    qint64 readData(char* data, qint64 size) override
    {
        if (m_ended || size <= 0)
            return 0;
        const int n = formats::Unzip().unzReadCurrentFile(m_zip, data, unsigned(qMin<qint64>(size, 1 << 20)));
        if (n <= 0) {
            m_ended = true;
            m_failed = n < 0;
            return 0;
        }
        m_total += quint64(n);
        const void* markup = memrchr(data, '<', size_t(n));
        m_run = markup ? quint64(data + n - static_cast<const char*>(markup) - 1) : m_run + quint64(n);
        if (m_run > MaxRunWithoutMarkup || m_total > m_declared) {
            m_ended = true;
            m_failed = true;
            return 0;
        }
        if (m_total > MaxPartSize) {
            m_ended = true;
            m_tooLarge = true;
            return 0;
        }
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    unzFile m_zip;
    quint64 m_declared;
    quint64 m_total = 0;
    quint64 m_run = 0;   // bytes since the last '<'
    bool m_ended = false;
    bool m_failed = false;
    bool m_tooLarge = false;
};

class Zip {
public:
    explicit Zip(const QString& path) : m_path(path)
    {
        m_zip = formats::Unzip().unzOpen64(QFile::encodeName(path).constData());
    }
    ~Zip()
    {
        if (m_zip)
            formats::Unzip().unzClose(m_zip);
    }
    bool isOpen() const { return m_zip != nullptr; }

    // Hands the part to parse as an XML reader over it, unpacked as it is
    // read; answers false when the archive lacks it. A part that unpacks to
    // more than MaxPartSize is refused as too large, one that does not
    // unpack or whose check sum fails as damaged.
    bool parse(const QString& name, const std::function<void(QXmlStreamReader&)>& parse) const
    {
        if (formats::Unzip().unzLocateFile(m_zip, name.toUtf8().constData(), 2) != UNZ_OK)   // 2: case-insensitive
            return false;
        unz_file_info64 info{};
        if (formats::Unzip().unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            throw AppError(db::err::NotADatabase, Damaged(m_path), QString(), name);
        // Refused before a byte is unpacked; a part that unpacks to more than
        // it says is damaged once it passes what it said.
        if (info.uncompressed_size > MaxPartSize)
            throw AppError(db::err::InvalidOperation, TooLargePartText(m_path), QString(), name);
        if (formats::Unzip().unzOpenCurrentFile(m_zip) != UNZ_OK)
            throw AppError(db::err::NotADatabase, Damaged(m_path), QString(), name);
        struct Closer {
            unzFile zip;
            bool closed = false;
            int close()
            {
                closed = true;
                return formats::Unzip().unzCloseCurrentFile(zip);   // checks the part's CRC when it was read whole
            }
            ~Closer()
            {
                if (!closed)
                    close();
            }
        } closer{m_zip};
        PartDevice device(m_zip, info.uncompressed_size);
        QXmlStreamReader xml(&device);
        try {
            parse(xml);
        } catch (const AppError&) {
            // what the reader made of a part cut short names the cut
            if (device.tooLarge())
                throw AppError(db::err::InvalidOperation, TooLargePartText(m_path), QString(), name);
            if (device.failed())
                throw AppError(db::err::NotADatabase, Damaged(m_path), QString(), name);
            throw;
        }
        device.drain();
        if (device.tooLarge())
            throw AppError(db::err::InvalidOperation, TooLargePartText(m_path), QString(), name);
        if (closer.close() != UNZ_OK || device.failed())
            throw AppError(db::err::NotADatabase, Damaged(m_path), QString(), name);
        return true;
    }

private:
    QString m_path;
    unzFile m_zip = nullptr;
};

// "AB12" -> 27 (zero-based column); -1 when the reference has no letters.
int ColumnOf(QStringView ref)
{
    int column = 0;
    int letters = 0;
    for (QChar ch : ref) {
        if (!ch.isLetter())
            break;
        column = column * 26 + (ch.toUpper().unicode() - 'A' + 1);
        if (++letters > 3)
            return -1;
    }
    return letters ? column - 1 : -1;
}

// Whether a number format shows a date or a time.
bool IsDateFormat(int id, const QString& code)
{
    if ((id >= 14 && id <= 22) || (id >= 45 && id <= 47))
        return true;
    if (id < 164)
        return false;
    QString plain;
    bool quoted = false;
    int bracket = 0;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar ch = code.at(i);
        if (ch == QLatin1Char('"'))
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (ch == QLatin1Char('['))
            ++bracket;
        else if (ch == QLatin1Char(']'))
            bracket = qMax(0, bracket - 1);
        else if (ch == QLatin1Char('\\'))
            ++i;
        else if (!bracket)
            plain += ch.toLower();
    }
    for (QChar ch : {QLatin1Char('y'), QLatin1Char('d'), QLatin1Char('m'), QLatin1Char('h'), QLatin1Char('s')}) {
        if (plain.contains(ch))
            return true;
    }
    return false;
}

// The text of an element, its child elements' texts included; reader stands after it.
QString ElementText(QXmlStreamReader& xml, const QString& skip = QString())
{
    QString text;
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (!skip.isEmpty() && xml.name() == skip)
                xml.skipCurrentElement();
            else
                ++depth;
        } else if (xml.isEndElement()) {
            --depth;
        } else if (xml.isCharacters() && xml.name().isEmpty()) {
            text += xml.text();
        }
    }
    return text;
}

// Characters XML cannot hold stand in a workbook's texts as "_xHHHH_"
// (a carriage return as "_x000D_"); "_x005F_" is the underscore that keeps
// a literal "_xHHHH_" from being read so.
QString Unescaped(const QString& text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('_') && i + 6 < text.size() && text.at(i + 1) == QLatin1Char('x')
            && text.at(i + 6) == QLatin1Char('_')) {
            bool ok = false;
            const uint code = QStringView(text).mid(i + 2, 4).toUInt(&ok, 16);
            if (ok) {
                if (code != 0)   // a NUL would end the text where it is stored: it is left out
                    plain += QChar(char16_t(code));
                i += 6;
                continue;
            }
        }
        plain += text.at(i);
    }
    return plain;
}

class XlsxSource : public SheetSource {
public:
    explicit XlsxSource(const QString& path) : m_path(path), m_zip(path)
    {
        if (!m_zip.isOpen())
            throw AppError(db::err::NotADatabase, Damaged(path));
        readWorkbook();
        readStrings();
        readStyles();
    }

    // The rows are handed on as the sheet's markup is read, with the shared
    // texts held: a sheet costs its texts and one row, however many rows it
    // has. A field asked for beyond the header row's cells (named "F" and
    // its column number) is known only once the widest row is: then the
    // sheet is read whole first.
    void ReadRows(const QString& table, const QStringList& fields, const RowReader& reader) const override
    {
        const QString name = CheckedTable(m_tables, table);
        const QStringList header = Fields(name);
        QList<int> at;
        try {
            for (const QString& field : CheckedFields(header, fields, name))
                at << int(header.indexOf(field));
        } catch (const AppError&) {
            SheetSource::ReadRows(name, fields, reader);
            return;
        }
        required(m_parts.value(name), [&](QXmlStreamReader& xml) { streamSheet(xml, name, at, reader); });
    }

protected:
    SheetGrid LoadSheet(const QString& table, int rows) const override
    {
        SheetGrid grid;
        required(m_parts.value(table), [&](QXmlStreamReader& xml) { readSheet(xml, table, grid, rows); });
        return grid;
    }

private:
    // The cells of a sheet as they are declared: how wide each row is (a
    // cell without a value widens it too), and where each value stands. The
    // empty cells between them are made only once the whole sheet is counted.
    struct DeclaredCells {
        QList<int> widths;
        QList<std::pair<int, int>> at;   // row, column
        QVariantList values;
    };

    // Counts the cells as the rows and cells are declared, each row as wide
    // as its last cell and an empty row as one: a sheet that would hold more
    // than MaxSheetCells is refused before any row is filled up to its far
    // cells, so the refusal costs no more than reading the markup.
    // rows: the first rows only, where not negative.
    void readSheet(QXmlStreamReader& xml, const QString& table, SheetGrid& grid, int rows) const
    {
        DeclaredCells declared;
        int nextRow = 0;
        qint64 cells = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement() || xml.name() != QLatin1String("row"))
                continue;
            bool ok = false;
            const int number = xml.attributes().value(QLatin1String("r")).toInt(&ok);
            const int r = ok && number > 0 ? number - 1 : nextRow;
            if (r > 1048575 || r < nextRow)
                throw AppError(db::err::NotADatabase, Damaged(m_path), QString(), QStringLiteral("row %1").arg(r + 1));
            if (rows >= 0 && r >= rows)
                break;
            cells += r + 1 - declared.widths.size();
            if (cells > MaxSheetCells)
                throw AppError(db::err::InvalidOperation, TooLargeText(table));
            declared.widths.resize(r + 1);
            readRow(xml, declared.widths[r], [&](int column, QVariant value) {
                declared.at.append({r, column});
                declared.values.append(std::move(value));
            }, MaxSheetCells - cells, table);
            cells += declared.widths.at(r);
            if (cells > MaxSheetCells)
                throw AppError(db::err::InvalidOperation, TooLargeText(table));
            nextRow = r + 1;
        }
        if (xml.hasError())
            throw AppError(db::err::NotADatabase, Damaged(m_path), QString(), xml.errorString());
        grid.reserve(declared.widths.size());
        for (int width : std::as_const(declared.widths))
            grid.append(QVariantList(width));
        // a cell declared twice: the later value
        for (qsizetype i = 0; i < declared.values.size(); ++i)
            grid[declared.at.at(i).first][declared.at.at(i).second] = std::move(declared.values[i]);
    }

    // The rows after the header, each as its row is read, counted against
    // the limits as readSheet counts them; an empty row is left out. at: the
    // columns asked for.
    void streamSheet(QXmlStreamReader& xml, const QString& table, const QList<int>& at, const RowReader& reader) const
    {
        int nextRow = 0;
        qint64 cells = 0;
        QList<std::pair<int, QVariant>> declared;
        QVariantList row;
        QVariantList values;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement() || xml.name() != QLatin1String("row"))
                continue;
            bool ok = false;
            const int number = xml.attributes().value(QLatin1String("r")).toInt(&ok);
            const int r = ok && number > 0 ? number - 1 : nextRow;
            if (r > 1048575 || r < nextRow)
                throw AppError(db::err::NotADatabase, Damaged(m_path), QString(), QStringLiteral("row %1").arg(r + 1));
            cells += r + 1 - nextRow;
            if (cells > MaxSheetCells)
                throw AppError(db::err::InvalidOperation, TooLargeText(table));
            int width = 0;
            declared.clear();
            readRow(xml, width, [&](int column, QVariant value) { declared.append({column, std::move(value)}); },
                    MaxSheetCells - cells, table);
            cells += width;
            if (cells > MaxSheetCells)
                throw AppError(db::err::InvalidOperation, TooLargeText(table));
            nextRow = r + 1;
            if (r == 0)
                continue;   // the header
            // a cell declared twice: the later value
            row = QVariantList(width);
            for (auto& [column, value] : declared)
                row[column] = std::move(value);
            if (!PassSheetRow(row, at, values, reader))
                return;
        }
        if (xml.hasError())
            throw AppError(db::err::NotADatabase, Damaged(m_path), QString(), xml.errorString());
    }

    // Reads a row's cells, widening width to its last cell and handing each
    // value with its column to put. room: the cells the row may take before
    // the sheet is too large; it is refused at the first cell past it.
    void readRow(QXmlStreamReader& xml, int& width, const std::function<void(int column, QVariant value)>& put, qint64 room,
                 const QString& table) const
    {
        while (xml.readNextStartElement()) {
            if (xml.name() != QLatin1String("c")) {
                xml.skipCurrentElement();
                continue;
            }
            const QXmlStreamAttributes a = xml.attributes();
            int column = ColumnOf(a.value(QLatin1String("r")));
            if (column < 0)
                column = width;
            if (column > 16383)
                throw AppError(db::err::NotADatabase, Damaged(m_path));
            const QString type = a.value(QLatin1String("t")).toString();
            const int style = a.value(QLatin1String("s")).toInt();
            QString raw;
            bool has = false;
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("v")) {
                    raw = xml.readElementText();
                    has = true;
                } else if (xml.name() == QLatin1String("is")) {
                    raw = ElementText(xml, QStringLiteral("rPh"));
                    has = true;
                } else {
                    xml.skipCurrentElement();
                }
            }
            if (column >= room)
                throw AppError(db::err::InvalidOperation, TooLargeText(table));
            width = qMax(width, column + 1);
            if (has)
                put(column, cellValue(type, style, raw));
        }
    }

    QVariant cellValue(const QString& type, int style, const QString& raw) const
    {
        if (type == QLatin1String("s")) {
            bool ok = false;
            const int i = raw.toInt(&ok);
            if (!ok || i < 0 || i >= m_strings.size())
                throw AppError(db::err::NotADatabase, Damaged(m_path), QString(), QStringLiteral("string %1").arg(raw));
            return m_strings.at(i);
        }
        if (type == QLatin1String("b"))
            return QVariant(raw.trimmed() == QLatin1String("1") ? -1 : 0);
        if (type == QLatin1String("e"))
            return QVariant();
        if (type == QLatin1String("str") || type == QLatin1String("inlineStr"))
            return Unescaped(raw);
        if (type == QLatin1String("d"))
            return raw;
        // a number of no finite value ("1e999", "inf") comes as its text, to
        // be refused as that text is
        bool ok = false;
        const double number = raw.toDouble(&ok);
        if (!ok || !std::isfinite(number))
            return raw;
        if (m_dateStyles.contains(style))
            return SerialDateText(number, m_date1904);
        if (number == double(qint64(number)) && qAbs(number) < 1e15)
            return QVariant(qint64(number));
        // digits a double cannot hold come as their text, read as the same
        // text of a text file or a dBase field is
        if (DigitsBeyondDouble(raw, number))
            return raw.trimmed();
        return number;
    }

    void required(const QString& name, const std::function<void(QXmlStreamReader&)>& parse) const
    {
        if (!m_zip.parse(name, parse))
            throw AppError(db::err::NotADatabase, Damaged(m_path), QString(), name);
    }

    void readWorkbook()
    {
        QHash<QString, QString> targets;
        required(QStringLiteral("xl/_rels/workbook.xml.rels"), [&](QXmlStreamReader& rels) {
            while (!rels.atEnd()) {
                rels.readNext();
                if (rels.isStartElement() && rels.name() == QLatin1String("Relationship")) {
                    QString target = rels.attributes().value(QLatin1String("Target")).toString();
                    target = target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
                    targets.insert(rels.attributes().value(QLatin1String("Id")).toString(), target);
                }
            }
            if (rels.hasError())
                throw AppError(db::err::NotADatabase, Damaged(m_path), QString(), rels.errorString());
        });
        required(QStringLiteral("xl/workbook.xml"), [&](QXmlStreamReader& xml) { readSheetList(xml, targets); });
    }

    void readSheetList(QXmlStreamReader& xml, const QHash<QString, QString>& targets)
    {
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("workbookPr")) {
                const QStringView v = xml.attributes().value(QLatin1String("date1904"));
                m_date1904 = v == QLatin1String("1") || v == QLatin1String("true");
            } else if (xml.name() == QLatin1String("sheet")) {
                QString id;
                for (const QXmlStreamAttribute& a : xml.attributes()) {
                    if (a.name() == QLatin1String("id"))
                        id = a.value().toString();
                }
                const QString name = xml.attributes().value(QLatin1String("name")).toString();
                if (!name.isEmpty() && targets.contains(id) && !m_parts.contains(name)) {
                    m_tables << name;
                    m_parts.insert(name, targets.value(id));
                }
            }
        }
        if (xml.hasError())
            throw AppError(db::err::NotADatabase, Damaged(m_path), QString(), xml.errorString());
    }

    // Counted as they are read: reading stops at the first text too many.
    void readStrings()
    {
        m_zip.parse(QStringLiteral("xl/sharedStrings.xml"), [this](QXmlStreamReader& xml) { readStringList(xml); });
    }

    void readStringList(QXmlStreamReader& xml)
    {
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("si")) {
                if (m_strings.size() >= MaxSharedStrings)
                    throw AppError(db::err::InvalidOperation,
                                   QStringLiteral("Die Arbeitsmappe „%1“ ist zu groß für den Import (mehr als %2 Texte).")
                                       .arg(m_path, GermanCount(MaxSharedStrings)));
                m_strings << Unescaped(ElementText(xml, QStringLiteral("rPh")));
            }
        }
        if (xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
            throw AppError(db::err::NotADatabase, Damaged(m_path), QString(), xml.errorString());
    }

    void readStyles()
    {
        m_zip.parse(QStringLiteral("xl/styles.xml"), [this](QXmlStreamReader& xml) { readStyleList(xml); });
    }

    void readStyleList(QXmlStreamReader& xml)
    {
        QHash<int, QString> codes;
        bool inCellXfs = false;
        int xf = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                const QXmlStreamAttributes a = xml.attributes();
                if (xml.name() == QLatin1String("numFmt"))
                    codes.insert(a.value(QLatin1String("numFmtId")).toInt(), a.value(QLatin1String("formatCode")).toString());
                else if (xml.name() == QLatin1String("cellXfs"))
                    inCellXfs = true;
                else if (inCellXfs && xml.name() == QLatin1String("xf")) {
                    const int id = a.value(QLatin1String("numFmtId")).toInt();
                    if (IsDateFormat(id, codes.value(id)))
                        m_dateStyles.insert(xf);
                    ++xf;
                }
            } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
                inCellXfs = false;
            }
        }
    }

    QString m_path;
    Zip m_zip;
    QHash<QString, QString> m_parts;   // sheet name -> its part in the archive
    QStringList m_strings;
    QSet<int> m_dateStyles;
    bool m_date1904 = false;
};

} // namespace

std::unique_ptr<ImportSource> OpenXlsxSource(const QString& path)
{
    RequireSourceFile(path, path, QStringLiteral("Die Arbeitsmappe „%1“ wurde nicht gefunden."));
    return std::make_unique<XlsxSource>(path);
}

} // namespace exchange
