#include "exchange/TargetWriter.h"

#include "exchange/NumberText.h"

#include "platform/AppError.h"
#include "platform/db/EngineErrors.h"
#include "platform/db/Sql.h"
#include "platform/vb/Decimal.h"
#include "platform/vb/Vb.h"

#include <QMap>
#include <QTime>
#include <QRegularExpression>

#include <sqlite3.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace exchange {

namespace {

bool IsWhole(db::FieldType type)
{
    return type == db::dbByte || type == db::dbInteger || type == db::dbLong;
}

// The numbers a whole-number field holds, as db::ToStorage checks them.
std::pair<qint64, qint64> WholeRange(db::FieldType type)
{
    switch (type) {
    case db::dbByte: return {0, 255};
    case db::dbInteger: return {-32768, 32767};
    default: return {std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()};
    }
}

bool IsNumberType(db::FieldType type)
{
    return type == db::dbByte || type == db::dbInteger || type == db::dbLong || type == db::dbCurrency
        || type == db::dbSingle || type == db::dbDouble;
}

// Which forms read a trimmed, non-empty text.
enum class NumberForm {
    None,      // neither: no number
    German,    // only the German one ("1234,56", "1.234,50", "2.000 €")
    Plain,     // only the plain one ("12.50", "0.125", "1.2345")
    Doubtful,  // both, to different numbers ("1.234")
    Same,      // both, to the same number ("1234")
};

NumberForm FormOf(const QString& text)
{
    // digits alone (after a sign) are the same number either way
    if (ShortWholeNumber(text))
        return NumberForm::Same;
    // A first group that begins with 0 ("0.125", "-0.500") is no thousands
    // grouping: nobody writes a thousand as 0.125 or one as 01.
    const bool german = vb::IsNumeric(text) && !LeadsWithZeroGroup(text);
    const bool plain = IsPlainNumber(text);
    if (german && plain)
        return text.contains(QLatin1Char('.')) ? NumberForm::Doubtful : NumberForm::Same;
    if (german)
        return NumberForm::German;
    return plain ? NumberForm::Plain : NumberForm::None;
}

// The number of a text only the plain form reads, or one read so: the
// nearest double, an infinity beyond the largest one, 0 below the smallest
// ("1e-999"); nullopt for no number.
std::optional<double> PlainNumber(const QString& text)
{
    if (const std::optional<double> number = ShortPlainNumber(text))
        return number;
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (ok || std::isinf(number))
        return number;
    // toDouble fails on a number below the smallest double as on no number
    return IsPlainNumber(text) ? std::optional<double>(0.0) : std::nullopt;
}

// Whether the digits of a number's text before its exponent are all 0: a
// text read as 0 whose digits are not lies below the smallest double
// ("1e-999") and is no whole number.
bool ZeroDigits(const QString& text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char('e') || c == QLatin1Char('E'))
            break;
        if (c.isDigit() && c.digitValue() != 0)
            return false;
    }
    return true;
}

// The refusals of a number beyond its field: above its range, and below
// it or beyond the largest double on the negative side.
const QString TooLarge = QStringLiteral("„%1“ ist zu groß für das Feld „%2“.");
const QString OutsideRange = QStringLiteral("„%1“ liegt außerhalb des Bereichs des Feldes „%2“.");
const QString NoNumber = QStringLiteral("„%1“ im Feld „%2“ ist keine Zahl.");
const QString NotWhole = QStringLiteral("„%1“ im Feld „%2“ ist keine ganze Zahl.");
const QString NoDate = QStringLiteral("„%1“ im Feld „%2“ ist kein gültiges Datum.");
const QString NeitherYesNor = QStringLiteral("„%1“ im Feld „%2“ ist weder Ja noch Nein.");

// The whole numbers up to 2^53 are each a double of their own.
constexpr double ExactWhole = 9007199254740992.0;

// A Currency field holds whole ten-thousandths from -922337203685477.5808 to
// 922337203685477.5807. Next to those bounds a double holds eighths only,
// and the nearest to either bound lies beyond it (…477.625): such an amount
// is stored as the double next to it inside the range (…477.5), which the
// field reads back.
double WithinCurrency(double amount)
{
    constexpr double inside = 922337203685477.5;
    return std::fabs(amount) > inside ? std::copysign(inside, amount) : amount;
}

// A plain amount without an exponent read in its decimal digits, not
// through a double, so that the field's bounds themselves are in its range
// ("922337203685477.5807"): rounded half to even to ten-thousandths.
struct DecimalAmount {
    bool within = false;   // in the field's range
    bool negative = false;
    double amount = 0.0;   // when within
};

std::optional<DecimalAmount> DecimalAmountOf(const QString& text)
{
    if (!IsPlainNumber(text) || text.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        return std::nullopt;
    DecimalAmount a;
    a.negative = text.startsWith(QLatin1Char('-'));
    const std::optional<qint64> raw = TenThousandthsOf(text);
    a.within = raw.has_value();
    if (raw)
        a.amount = WithinCurrency(double(*raw) / 10000.0);
    return a;
}

// Whether a number's text is negative: a minus before its exponent
// ("-1e999", "-3,3e4", "1.000-"), not after it ("1e-999").
bool NegativeText(const QString& text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char('e') || c == QLatin1Char('E'))
            break;
        if (c == QLatin1Char('-'))
            return true;
    }
    return false;
}

// Whether a text that reads as a number reads as 0 in a double: one below
// the smallest double ("1e-999") is 0, as a number field stores it.
bool ReadsAsZero(const QString& text)
{
    if (const std::optional<qint64> whole = ShortWholeNumber(text))
        return *whole == 0;
    if (IsPlainNumber(text))
        return PlainNumber(text) == std::optional<double>(0.0);
    try {
        return vb::IsNumeric(text) && vb::CDbl(text) == 0.0;
    } catch (const AppError&) {
        return false;   // beyond the largest double: no 0
    }
}

bool IsReal(const QVariant& value)
{
    return value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
}

bool IsWholeValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar: case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// The text of a value that came as a number, as a refusal shows it and a
// date field reads it: its digits, a fraction with the decimal comma
// ("1,5"), the exponent form only at the far ends ("1e+300"); "inf",
// "-inf" and "nan" for no finite number.
QString NumberText(const QVariant& value)
{
    if (IsReal(value)) {
        const double d = value.toDouble();
        if (!std::isfinite(d))
            return QString::number(d);
        return db::sql::QuoteNumber(d).replace(QLatin1Char('.'), QLatin1Char(','));
    }
    if (value.typeId() == QMetaType::ULongLong || value.typeId() == QMetaType::ULong)
        return QString::number(value.toULongLong());
    if (value.typeId() == QMetaType::Bool)
        return QString::number(value.toBool() ? -1 : 0);
    return QString::number(value.toLongLong());
}

// "tbl.A, tbl.B" after the colon of the engine's message: the field names.
QStringList FieldsOfMessage(const QString& message)
{
    QStringList fields;
    const qsizetype colon = message.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return fields;
    for (const QString& part : message.mid(colon + 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
        fields << name.mid(name.indexOf(QLatin1Char('.')) + 1);
    }
    return fields;
}

// The bytes a row's values hold: texts two a character.
qint64 HeldBytes(const QVariantList& values)
{
    qint64 bytes = 0;
    for (const QVariant& v : values) {
        switch (v.typeId()) {
        case QMetaType::QString: bytes += 2 * v.toString().size(); break;
        case QMetaType::QByteArray: bytes += v.toByteArray().size(); break;
        default: bytes += 16; break;
        }
    }
    return bytes;
}

// A value as a message shows it: its first 64 characters and "…" after
// them where it goes on. Counted in characters, so a character beyond the
// first plane is never cut in half.
QString Shown(const QString& text)
{
    constexpr qsizetype shownCharacters = 64;
    qsizetype end = 0;
    for (qsizetype characters = 0; end < text.size() && characters < shownCharacters; ++characters)
        end += text.at(end).isHighSurrogate() && end + 1 < text.size() && text.at(end + 1).isLowSurrogate() ? 2 : 1;
    return end < text.size() ? text.left(end) + QStringLiteral("…") : text;
}

// Whether a text fits a field of size characters (0: any); the German
// reason in why when it does not. A character beyond the 65,536 of the
// first plane counts once.
bool FitsField(const QVariant& value, int size, const QString& field, QString* why)
{
    if (size <= 0 || value.typeId() != QMetaType::QString)
        return true;
    const QString text = value.toString();
    if (text.size() <= size)
        return true;
    qsizetype characters = text.size();
    for (const QChar c : text) {
        if (c.isLowSurrogate())
            --characters;
    }
    if (characters <= size)
        return true;
    if (why) {
        *why = QStringLiteral("„%1“ im Feld „%2“ ist länger als %3 Zeichen.")
                   .arg(Shown(text.trimmed()), field, QString::number(size));
    }
    return false;
}

// "„A“", "„A“ und „B“", "„A“, „B“ und „C“".
QString NamesInQuotes(const QStringList& names)
{
    QStringList quoted;
    for (const QString& name : names)
        quoted << QStringLiteral("„%1“").arg(name);
    if (quoted.size() < 2)
        return quoted.join(QString());
    const QString last = quoted.takeLast();
    return quoted.join(QStringLiteral(", ")) + QStringLiteral(" und ") + last;
}

} // namespace

bool NumberColumn::See(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString)
        return false;
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return false;
    switch (FormOf(text)) {
    case NumberForm::German: m_german = true; break;
    case NumberForm::Plain: m_plain = true; break;
    case NumberForm::Doubtful:
        if (m_doubtful.isEmpty())
            m_doubtful = text;
        return true;
    default: break;
    }
    return false;
}

NumberReading NumberColumn::Reading() const
{
    return m_plain && !m_german ? NumberReading::Plain : NumberReading::German;
}

QString NumberColumn::Note(const QString& field) const
{
    if (m_doubtful.isEmpty() || Reading() != NumberReading::German || (m_german && !m_plain))
        return {};
    double stored = 0;
    try {
        stored = vb::CDbl(m_doubtful);
    } catch (const AppError&) {
        return {};   // too large for any number field: its rows are refused with that reason
    }
    return QStringLiteral("Im Feld „%1“ wurde der Punkt als Tausendertrennzeichen gelesen, z. B. „%2“ → %3.")
        .arg(field, Shown(m_doubtful), vb::German().toString(stored, 'g', 15).remove(vb::German().groupSeparator()));
}

namespace {

// A value that came as a number (or as Yes/No, -1 or 0) on its way into a
// field: the checks its text gets, on the number itself. Whole numbers and
// doubles of the field's range take no text on the way; a fraction for a
// whole-number field, a number beyond the field or no finite number
// refuses the row, shown as its text. A date field reads the number's text
// as it reads a text; a text field takes the number's text.
std::optional<QVariant> ConvertedNumber(const QVariant& value, int id, db::FieldType type, const QString& field, QString* why,
                                        NumberReading reading)
{
    auto refuse = [&](const QString& reason) -> std::optional<QVariant> {
        if (why)
            *why = reason.arg(Shown(NumberText(value)), field);
        return std::nullopt;
    };
    // Beyond the range on the side of its sign.
    auto beyond = [&](bool negative) { return refuse(negative ? OutsideRange : TooLarge); };
    // The number read once, without the variant's conversions for the
    // kinds the readers hand over.
    const bool real = id == QMetaType::Double || id == QMetaType::Float;
    const bool unsignedValue = id == QMetaType::ULongLong || id == QMetaType::ULong;
    double d = 0.0;
    qint64 n = 0;
    if (id == QMetaType::Double)
        d = *static_cast<const double*>(value.constData());
    else if (real)
        d = value.toDouble();
    else if (id == QMetaType::LongLong)
        n = *static_cast<const qint64*>(value.constData());
    else if (id == QMetaType::Int)
        n = *static_cast<const int*>(value.constData());
    else if (id == QMetaType::Bool)
        n = value.toBool() ? -1 : 0;
    else if (unsignedValue && value.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
        d = double(value.toULongLong());   // beyond every whole-number field: read as its double
    else
        n = value.toLongLong();
    const bool beyondWhole = unsignedValue && d != 0.0;
    switch (type) {
    case db::dbBoolean:
        // no finite number is neither, as the text "inf" is
        if (real)
            return !std::isfinite(d) ? refuse(NeitherYesNor) : QVariant(d != 0.0 ? -1 : 0);
        return QVariant(n != 0 || beyondWhole ? -1 : 0);
    case db::dbByte:
    case db::dbInteger:
    case db::dbLong: {
        const auto [lowest, highest] = WholeRange(type);
        if (real) {
            if (!std::isfinite(d))
                return refuse(NoNumber);
            if (d != std::trunc(d))
                return refuse(NotWhole);
            if (d < double(lowest) || d > double(highest))
                return beyond(d < 0);
            return QVariant(int(d));
        }
        if (beyondWhole)
            return beyond(false);
        if (n < lowest || n > highest)
            return beyond(n < 0);
        return QVariant(int(n));
    }
    case db::dbCurrency:
    case db::dbSingle:
    case db::dbDouble: {
        const double number = real || beyondWhole ? d : double(n);
        if (!std::isfinite(number))
            return refuse(NoNumber);
        if (type == db::dbDouble)
            return id == QMetaType::Double ? value : QVariant(number);
        if (type == db::dbCurrency) {
            // An amount of at most four decimals is already what the field
            // stores: the double nearest its ten-thousandths.
            const double tenThousandths = std::nearbyint(number * 10000.0);
            if (std::fabs(tenThousandths) < 9007199254740992.0 && tenThousandths / 10000.0 == number)
                return id == QMetaType::Double ? value : QVariant(number);
        } else if (std::fabs(number) > double(FLT_MAX)) {
            return beyond(number < 0);
        }
        try {
            return db::ToStorage(QVariant(number), type);
        } catch (const AppError& e) {
            return e.number() == 6 ? beyond(number < 0) : refuse(NoNumber);
        }
    }
    case db::dbDate:
        // as its text: a number is no date ("45292"); a cell of a date
        // format comes as the date's text already
        return ConvertedValue(QVariant(NumberText(value)), type, field, why, reading);
    case db::dbText:
    case db::dbMemo:
        // A whole number a double holds exactly goes in with all its
        // digits (1234567890123456), not rounded to fifteen of them.
        if (real && std::fabs(d) <= ExactWhole && d == std::trunc(d))
            return QVariant(QString::number(qint64(d)));
        try {
            return db::ToStorage(value, type);
        } catch (const AppError&) {
            return QVariant(NumberText(value));
        }
    case db::dbBinary:
    case db::dbLongBinary:
        break;
    }
    return value;
}

} // namespace

std::optional<QVariant> ConvertedValue(const QVariant& value, db::FieldType type, const QString& field, QString* why,
                                       NumberReading reading)
{
    const int id = value.typeId();
    if (id != QMetaType::QString) {
        if (id == QMetaType::Double || id == QMetaType::LongLong || id == QMetaType::Int || IsReal(value) || IsWholeValue(value))
            return ConvertedNumber(value, id, type, field, why, reading);
        // Null, or bytes (a FoxPro 3.0 field of varying length) as the record holds them
        return value;
    }
    if (type == db::dbText || type == db::dbMemo || type == db::dbBinary || type == db::dbLongBinary)
        return value;
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return QVariant();
    auto refuse = [&](const QString& reason) -> std::optional<QVariant> {
        if (why)
            *why = reason.arg(Shown(text), field);
        return std::nullopt;
    };
    // The texts of most rows take a short way to the very value the full
    // reading below gives them.
    if (type == db::dbDate && IsIsoDay(text))
        return QVariant(text);
    // Beyond the field: above its range or below it.
    auto beyond = [&](bool negative) { return refuse(negative ? OutsideRange : TooLarge); };
    // Nothing a text holds may fail the table: a conversion that raises
    // refuses the row, named by its field and value.
    try {
        QVariant given = text;
        if (IsWhole(type)) {
            if (const std::optional<qint64> whole = ShortWholeNumber(text)) {
                const auto [lowest, highest] = WholeRange(type);
                if (*whole >= lowest && *whole <= highest)
                    return QVariant(int(*whole));
                return beyond(*whole < 0);
            }
        }
        if (type != db::dbDate && type != db::dbBoolean) {
            // A text only one form reads is read so; "1.234", which both read,
            // as the column reads it.
            const NumberForm form = FormOf(text);
            if (form == NumberForm::Plain || (form == NumberForm::Doubtful && reading == NumberReading::Plain)) {
                if (type == db::dbCurrency) {
                    if (const std::optional<double> amount = ShortPlainCurrency(text))
                        return QVariant(*amount);
                    if (const std::optional<DecimalAmount> amount = DecimalAmountOf(text))
                        return amount->within ? QVariant(amount->amount) : beyond(amount->negative);
                }
                const std::optional<double> number = PlainNumber(text);
                if (!number)
                    return refuse(NoNumber);
                if (std::isinf(*number))
                    return beyond(*number < 0);
                given = *number;
            } else if (form == NumberForm::None) {
                return refuse(NoNumber);
            }
            if (IsWhole(type)) {
                // raises beyond the largest double: too large
                const double number = given.typeId() == QMetaType::Double ? given.toDouble() : vb::CDbl(given);
                if ((std::isfinite(number) && number != std::trunc(number)) || (number == 0 && !ZeroDigits(text)))
                    return refuse(NotWhole);
            }
        }
        // A number is Yes unless it is 0, read as a number field reads it:
        // below the smallest double ("1e-999") it is 0, so No; beyond the
        // largest ("1e999", "1,5e999") it is no number, so neither.
        if (type == db::dbBoolean && IsPlainNumber(text)) {
            if (const std::optional<double> number = PlainNumber(text))
                return std::isinf(*number) ? refuse(NeitherYesNor) : QVariant(*number != 0.0 ? -1 : 0);
        }
        if (type == db::dbBoolean && vb::IsNumeric(text)) {
            try {
                vb::CDbl(text);
            } catch (const AppError& e) {
                if (e.number() == 6)
                    return refuse(NeitherYesNor);
                throw;
            }
        }
        QVariant stored = db::ToStorage(given, type);
        if (type == db::dbCurrency && stored.typeId() == QMetaType::Double) {
            const double amount = *static_cast<const double*>(stored.constData());
            if (const double inside = WithinCurrency(amount); inside != amount)
                stored = inside;
        }
        if (type == db::dbBoolean && stored.toInt() != 0 && ReadsAsZero(text))
            stored = 0;
        return stored;
    } catch (const AppError& e) {
        if (type == db::dbDate)
            return refuse(NoDate);
        if (type == db::dbBoolean)
            return refuse(NeitherYesNor);
        if (e.number() == 6)
            return beyond(NegativeText(text));
        return refuse(NoNumber);
    }
}

bool IsStoredDate(const QString& text)
{
    if (IsIsoDay(text))
        return true;
    return text.size() == 19 && IsIsoDay(QStringView(text).left(10)) && text.at(10) == QLatin1Char(' ')
        && QTime::fromString(text.mid(11), QStringLiteral("HH:mm:ss")).isValid();
}

QString WritesRefusedText(const AppError& error)
{
    return QStringLiteral("Die Datensätze konnten nicht importiert werden:\r") + error.text()
        + QStringLiteral("\r\rEs wurde kein Datensatz importiert.");
}

namespace {

// An import's rows and the entries of the table's indexes, dirty until the
// commit: 200,000 vouchers with the cash book's nine indexes took 0.47 times
// as long with 8 MB as with 256 KB, 0.34 times with 32 MB, and no less with
// 64 MB. SQLite takes the pages only as they are filled.
constexpr const char* ImportCacheSize = "PRAGMA cache_size=-32768";

} // namespace

ImportWrites::PageCache::PageCache(const db::Database& target) : m_target(target)
{
    sqlite3* h = m_target.handle();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, "PRAGMA cache_size", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        m_before = QByteArray::number(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    if (!m_before.isEmpty())
        sqlite3_exec(h, ImportCacheSize, nullptr, nullptr, nullptr);
}

ImportWrites::PageCache::~PageCache()
{
    if (m_before.isEmpty())
        return;
    sqlite3_exec(m_target.handle(), ("PRAGMA cache_size=" + m_before).constData(), nullptr, nullptr, nullptr);
    // the pages beyond the smaller cache are let go now, not when the
    // connection next needs room
    sqlite3_db_release_memory(m_target.handle());
}

ImportWrites::ImportWrites(const db::Database& target)
    : m_cache(target), m_transaction(target, db::Transaction::Begin::AsWrite)
{
}

void ImportWrites::commit()
{
    // The rows the page cache held until now are written here: a full disk
    // refuses them as it refuses a row written halfway.
    try {
        m_transaction.commit();
    } catch (const AppError& e) {
        if (db::err::RefusesAllWrites(e.number()))
            throw WritesRefusedStop{e};
        throw;
    }
}

std::unique_ptr<ImportWrites> BeginImportWrites(const db::Database& target)
{
    try {
        return std::make_unique<ImportWrites>(target);
    } catch (const AppError& e) {
        if (db::err::RefusesAllWrites(e.number()))
            throw WritesRefusedStop{e};
        throw;
    }
}

QString QuotedName(const QString& name)
{
    QString inner = name;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

namespace {

// The names of the database's tables as TableDefs().Names() gives them, in
// the same order, read from the catalogue alone: the definitions of every
// table, which that reads beside, cost as much as storing a few thousand
// rows. nullopt when the catalogue cannot be read so.
std::optional<QStringList> CatalogueNames(const db::Database& target)
{
    sqlite3* h = target.handle();
    sqlite3_stmt* st = nullptr;
    if (!h || sqlite3_prepare_v2(h, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return std::nullopt;
    }
    QStringList names;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_bytes(st, 0));
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        return std::nullopt;
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

// The table as TargetWriter::CatalogueTable finds it, from the names alone.
QString CatalogueTableByName(const db::Database& target, const QString& name)
{
    const std::optional<QStringList> tables = CatalogueNames(target);
    if (!tables)
        return TargetWriter::CatalogueTable(target, name);
    if (tables->contains(name))
        return name;
    for (const QString& table : *tables) {
        if (table.compare(name, Qt::CaseInsensitive) == 0)
            return table;
    }
    return {};
}

} // namespace

QString TargetWriter::CatalogueTable(const db::Database& target, const QString& name)
{
    const QStringList tables = target.TableDefs().Names();
    if (tables.contains(name))
        return name;
    for (const QString& table : tables) {
        if (table.compare(name, Qt::CaseInsensitive) == 0)
            return table;
    }
    return {};
}

QStringList TargetWriter::CatalogueFields(const db::Database& target, const QString& table)
{
    QStringList fields;
    const db::TableDef def = target.TableDefs(table);
    for (const db::FieldDef& field : def.Fields())
        fields << field.Name;
    return fields;
}

TargetWriter::TargetWriter(const db::Database& target, const QString& table, const QStringList& fields, Texts texts)
    : m_target(target), m_converted(texts == Texts::Converted)
{
    m_table = CatalogueTableByName(target, table);
    if (m_table.isEmpty() || m_table.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive)
        || m_table.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
        throw AppError(db::err::UnknownTable, QStringLiteral("Die Zieltabelle „%1“ gibt es nicht.").arg(table.left(64)));
    const QList<db::FieldDef> known = target.TableDefs(m_table).Fields();
    QStringList columns;
    QStringList marks;
    for (const QString& field : fields) {
        const db::FieldDef* found = nullptr;
        for (const db::FieldDef& def : known) {
            if (def.Name.compare(field, Qt::CaseInsensitive) == 0)
                found = &def;
        }
        if (!found)
            throw AppError(db::err::UnknownField, QStringLiteral("Das Feld „%1“ gibt es in der Zieltabelle „%2“ nicht.")
                                                      .arg(field.left(64), m_table));
        m_fields << found->Name;
        m_types << found->Type;
        m_sizes << (found->Type == db::dbText ? qMax(0, found->Size) : 0);
        if (texts == Texts::Converted) {
            m_readings << NumberReading::German;
            // An empty Yes/No is the field's default: No unless it says Yes.
            QVariant whenEmpty;
            if (found->Type == db::dbBoolean) {
                bool ok = false;
                const int declared = found->DefaultValue.trimmed().remove(QLatin1Char('(')).remove(QLatin1Char(')')).toInt(&ok);
                whenEmpty = ok && declared != 0 ? -1 : 0;
            }
            m_whenEmpty << whenEmpty;
        }
        columns << QuotedName(found->Name);
        marks << QStringLiteral("?");
    }
    const QString sql = columns.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QuotedName(m_table))
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(QuotedName(m_table), columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    if (sqlite3_prepare_v2(target.handle(), sql.toUtf8().constData(), -1, &m_stmt, nullptr) != SQLITE_OK)
        throw AppError(db::err::InvalidStatement, QStringLiteral("In die Zieltabelle „%1“ kann nicht geschrieben werden.").arg(m_table),
                       QString(), QString::fromUtf8(sqlite3_errmsg(target.handle())));
    // 256 rows a statement: fewer take longer, more gain nothing (the
    // statement holds at most 32,766 values)
    if (!columns.isEmpty()) {
        m_batchRows = qMin(256, 32766 / int(columns.size()));
        m_rowMarks = QLatin1Char('(') + marks.join(QLatin1Char(',')) + QLatin1Char(')');
        m_columns = columns.join(QLatin1Char(','));
        if (m_batchRows > 1)
            m_batchStmt = batchStatement(m_batchRows);   // none: row by row, then
    }
}

sqlite3_stmt* TargetWriter::batchStatement(int rows)
{
    const QStringList marks(rows, m_rowMarks);
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES %3").arg(QuotedName(m_table), m_columns, marks.join(QLatin1Char(',')));
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_target.handle(), sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    return stmt;
}

void BindValue(sqlite3_stmt* stmt, int index, const QVariant& v, QList<QByteArray>* held)
{
    // Bytes kept in held outlive the step: SQLite reads them where they are.
    const auto keep = [held](QByteArray bytes) {
        if (!held)
            return std::pair<QByteArray, sqlite3_destructor_type>(std::move(bytes), SQLITE_TRANSIENT);
        held->append(std::move(bytes));
        return std::pair<QByteArray, sqlite3_destructor_type>(held->constLast(), SQLITE_STATIC);
    };
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        sqlite3_bind_null(stmt, index);
        break;
    case QMetaType::LongLong: case QMetaType::Int: case QMetaType::Bool: case QMetaType::UInt:
        sqlite3_bind_int64(stmt, index, v.toLongLong());
        break;
    case QMetaType::Double:
        sqlite3_bind_double(stmt, index, v.toDouble());
        break;
    case QMetaType::QByteArray: {
        const auto [bytes, kept] = keep(v.toByteArray());
        sqlite3_bind_blob64(stmt, index, bytes.constData(), sqlite3_uint64(bytes.size()), kept);
        break;
    }
    default: {
        if (v.isNull()) {
            sqlite3_bind_null(stmt, index);
            break;
        }
        const auto [utf8, kept] = keep(v.toString().toUtf8());
        sqlite3_bind_text64(stmt, index, utf8.constData(), sqlite3_uint64(utf8.size()), kept, SQLITE_UTF8);
    }
    }
}

namespace {

// The texts of a batch of rows in UTF-8, one after another in blocks that
// stay where they are until the batch's statement has run: no allocation
// and no list entry for each text.
class Utf8Texts {
public:
    // The text's bytes as QString::toUtf8 gives them, held here.
    QByteArrayView add(const QString& text)
    {
        const qsizetype n = text.size();
        if (m_room < 3 * n) {
            const qsizetype size = qMax<qsizetype>(1 << 16, 3 * n);
            m_blocks.push_back(std::unique_ptr<char[]>(new char[size_t(size)]));   // not cleared: written before read
            m_at = m_blocks.back().get();
            m_room = size;
        }
        const char16_t* u = reinterpret_cast<const char16_t*>(text.utf16());
        char* out = m_at;
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = u[i];
            if (c < 0x80) {
                *out++ = char(c);
            } else if (c < 0x800) {
                *out++ = char(0xC0 | (c >> 6));
                *out++ = char(0x80 | (c & 0x3F));
            } else if (c >= 0xD800 && c <= 0xDFFF) {
                // a character beyond the first 65,536, or half of one: as Qt writes it
                m_others.append(text.toUtf8());
                return QByteArrayView(m_others.constLast());
            } else {
                *out++ = char(0xE0 | (c >> 12));
                *out++ = char(0x80 | ((c >> 6) & 0x3F));
                *out++ = char(0x80 | (c & 0x3F));
            }
        }
        const QByteArrayView bytes(m_at, out - m_at);
        m_room -= out - m_at;
        m_at = out;
        return bytes;
    }

private:
    std::vector<std::unique_ptr<char[]>> m_blocks;
    char* m_at = nullptr;
    qsizetype m_room = 0;
    QList<QByteArray> m_others;
};

// Binds a value of a batch as BindValue does; a text's UTF-8 is held in texts.
void BindBatchValue(sqlite3_stmt* stmt, int index, const QVariant& v, QList<QByteArray>* held, Utf8Texts& texts)
{
    if (v.typeId() == QMetaType::QString && !v.isNull()) {
        const QByteArrayView utf8 = texts.add(*static_cast<const QString*>(v.constData()));
        // an empty text is bound as one, never as Null
        sqlite3_bind_text64(stmt, index, utf8.isEmpty() ? "" : utf8.data(), sqlite3_uint64(utf8.size()), SQLITE_STATIC, SQLITE_UTF8);
        return;
    }
    BindValue(stmt, index, v, held);
}

} // namespace

TargetWriter::~TargetWriter()
{
    sqlite3_finalize(m_stmt);
    sqlite3_finalize(m_batchStmt);
    sqlite3_finalize(m_partStmt);
}

QList<int> TargetWriter::NumberFields() const
{
    QList<int> numbers;
    for (int i = 0; m_converted && i < m_types.size(); ++i) {
        if (IsNumberType(m_types.at(i)))
            numbers << i;
    }
    return numbers;
}

void TargetWriter::SetNumberReading(int index, NumberReading reading)
{
    if (index >= 0 && index < m_readings.size())
        m_readings[index] = reading;
}

std::optional<QVariantList> TargetWriter::converted(const QVariantList& values, QString* why)
{
    // Each value is copied once, into the row bound: every field of every
    // row of an import passes here.
    QVariantList bound;
    bound.reserve(values.size());
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& v = values.at(i);
        if (i >= m_types.size()) {
            bound.append(v);
        } else if (!m_converted) {
            // A copy of the program's own rows keeps its texts and bytes as
            // stored; its numbers meet the checks of numbers from anywhere
            // else, into a date or text field too, and its texts the length
            // of their field.
            const db::FieldType type = m_types.at(i);
            if (type == db::dbDate && v.typeId() == QMetaType::QString && !v.isNull() && !IsStoredDate(v.toString())) {
                // a text no date field stores ("abc", "31.02.2024") is read
                // as the same text of a text file is: a date, or its row refused
                std::optional<QVariant> c = ConvertedValue(v, type, m_fields.at(i), why);
                if (!c)
                    return std::nullopt;
                bound.append(std::move(*c));
            } else if ((IsReal(v) || IsWholeValue(v)) && type != db::dbBinary && type != db::dbLongBinary) {
                std::optional<QVariant> c = ConvertedValue(v, type, m_fields.at(i), why);
                if (!c || !FitsField(*c, m_sizes.at(i), m_fields.at(i), why))
                    return std::nullopt;
                bound.append(std::move(*c));
            } else {
                if (!FitsField(v, m_sizes.at(i), m_fields.at(i), why))
                    return std::nullopt;
                bound.append(v);
            }
        } else {
            std::optional<QVariant> c = ConvertedValue(v, m_types.at(i), m_fields.at(i), why, m_readings.at(i));
            if (!c || !FitsField(*c, m_sizes.at(i), m_fields.at(i), why))
                return std::nullopt;
            if (m_whenEmpty.at(i).isValid() && c->isNull())
                bound.append(m_whenEmpty.at(i));
            else
                bound.append(std::move(*c));
        }
    }
    return bound;
}

QString TargetWriter::insert(const QVariantList& converted)
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    m_bound = converted;
    QList<QByteArray> held;
    held.reserve(converted.size());
    for (int i = 0; i < converted.size(); ++i)
        BindValue(m_stmt, i + 1, converted.at(i), &held);
    const int rc = sqlite3_step(m_stmt);
    QString error;
    if (rc != SQLITE_DONE) {
        const int code = sqlite3_extended_errcode(m_target.handle());
        const int number = db::err::FileErrorNumber(code);
        if (number != 0 && db::err::RefusesAllWrites(number))
            m_writesRefused = db::err::Make(number, QString(), {m_target.Name()}, QString::fromUtf8(sqlite3_errmsg(m_target.handle())));
        error = refusal(code);
    }
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);   // before held lets the texts go
    return error;
}

void TargetWriter::Append(const QVariantList& values, qint64 row, const Refused& refused)
{
    Pending pending;
    pending.row = row;
    if (std::optional<QVariantList> c = converted(values, &pending.why)) {
        pending.values = std::move(*c);
        ++m_pendingValues;
        m_pendingBytes += HeldBytes(pending.values);
    }
    m_pending << std::move(pending);
    if (m_pendingValues >= m_batchRows || m_pendingBytes >= WriteBatchBytes || !m_batchStmt)
        flush(refused);
}

std::optional<QVariantList> TargetWriter::Checked(const QVariantList& values, QString* why)
{
    return converted(values, why);
}

QString TargetWriter::AppendNow(const QVariantList& values)
{
    QString why;
    const std::optional<QVariantList> c = converted(values, &why);
    return c ? insert(*c) : why;
}

void TargetWriter::Finish(const Refused& refused)
{
    flush(refused);
}

void TargetWriter::flush(const Refused& refused)
{
    if (m_pending.isEmpty())
        return;
    const QList<Pending> pending = std::exchange(m_pending, {});
    const int rows = m_pendingValues;
    m_pendingValues = 0;
    m_pendingBytes = 0;
    // All the rows with values in one statement: the batch's own, or, for a
    // batch ended by its bytes, one of its number of rows.
    sqlite3_stmt* batch = nullptr;
    if (m_batchStmt && rows == m_batchRows) {
        batch = m_batchStmt;
    } else if (m_batchStmt && rows > 1) {
        if (m_partRows != rows) {
            sqlite3_finalize(m_partStmt);
            m_partStmt = batchStatement(rows);
            m_partRows = m_partStmt ? rows : 0;
        }
        batch = m_partStmt;
    }
    if (batch) {
        QList<QByteArray> held;
        Utf8Texts texts;
        int at = 1;
        for (const Pending& p : pending) {
            for (const QVariant& v : p.values)
                BindBatchValue(batch, at++, v, &held, texts);
        }
        const int rc = sqlite3_step(batch);
        const int code = rc == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(m_target.handle());
        sqlite3_reset(batch);
        sqlite3_clear_bindings(batch);
        if (rc == SQLITE_DONE) {
            for (const Pending& p : pending) {
                if (!p.why.isEmpty())
                    refused(p.row, p.why);
            }
            return;
        }
        // The statement took none of the batch back: a row the database
        // refuses is found row by row below, or it refuses every write.
        const int number = db::err::FileErrorNumber(code);
        if (number != 0 && db::err::RefusesAllWrites(number)) {
            m_writesRefused = db::err::Make(number, QString(), {m_target.Name()}, QString::fromUtf8(sqlite3_errmsg(m_target.handle())));
            return;
        }
    }
    for (const Pending& p : pending) {
        const QString why = p.why.isEmpty() ? insert(p.values) : p.why;
        if (m_writesRefused)
            return;
        if (!why.isEmpty())
            refused(p.row, why);
    }
}

// The engine's refusal of the row as a German sentence naming the field.
QString TargetWriter::refusal(int code) const
{
    const QString message = QString::fromUtf8(sqlite3_errmsg(m_target.handle()));
    const auto own = [&](const QString& name) {
        for (const QString& field : CatalogueFields(m_target, m_table)) {
            if (field.compare(name, Qt::CaseInsensitive) == 0)
                return field;
        }
        return name;
    };
    switch (code) {
    case SQLITE_CONSTRAINT_NOTNULL: {
        const QStringList fields = FieldsOfMessage(message);
        return QStringLiteral("Das Feld „%1“ darf nicht leer sein.").arg(own(fields.value(0)));
    }
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_ROWID: {
        QStringList fields;
        for (const QString& field : FieldsOfMessage(message))
            fields << own(field);
        if (fields.size() == 1)
            return QStringLiteral("Den Wert im Feld „%1“ gibt es schon; er darf nur einmal vorkommen.").arg(fields.first());
        if (fields.size() > 1)
            return QStringLiteral("Diese Werte der Felder %1 gibt es schon zusammen; sie dürfen nur einmal vorkommen.")
                .arg(NamesInQuotes(fields));
        return QStringLiteral("Einen Datensatz mit denselben Werten gibt es schon in der Tabelle „%1“.").arg(m_table);
    }
    case SQLITE_CONSTRAINT_CHECK: {
        // The rule is named or written out after the colon; the fields it names are those of the table.
        const QString rule = message.mid(message.indexOf(QLatin1Char(':')) + 1);
        QStringList fields;
        for (const QString& field : CatalogueFields(m_target, m_table)) {
            const QRegularExpression word(QStringLiteral("(^|[^\\w])\"?%1\"?($|[^\\w])").arg(QRegularExpression::escape(field)),
                                          QRegularExpression::CaseInsensitiveOption);
            if (word.match(rule).hasMatch())
                fields << field;
        }
        if (fields.size() == 1)
            return QStringLiteral("Der Wert im Feld „%1“ ist nach den Regeln der Tabelle „%2“ nicht zulässig.").arg(fields.first(), m_table);
        if (fields.size() > 1)
            return QStringLiteral("Die Werte der Felder %1 sind nach den Regeln der Tabelle „%2“ nicht zulässig.")
                .arg(NamesInQuotes(fields), m_table);
        return QStringLiteral("Der Datensatz ist nach den Regeln der Tabelle „%1“ nicht zulässig.").arg(m_table);
    }
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return missingParent();
    default:
        break;
    }
    if ((code & 0xff) == SQLITE_CONSTRAINT)
        return QStringLiteral("Die Tabelle „%1“ nimmt den Datensatz nicht an.").arg(m_table);
    if ((code & 0xff) == SQLITE_MISMATCH)
        return QStringLiteral("Ein Wert des Datensatzes passt nicht zu seinem Feld in der Tabelle „%1“.").arg(m_table);
    return QStringLiteral("Der Datensatz konnte nicht gespeichert werden (Fehler %1 der Datenbank).").arg(code);
}

// The field whose value names no row of the table it refers to: each
// reference of the table whose fields the row filled is looked up.
QString TargetWriter::missingParent() const
{
    struct Reference {
        QString parent;
        QStringList from;
        QStringList to;
    };
    QMap<int, Reference> references;
    {
        sqlite3_stmt* list = nullptr;
        const QByteArray sql = QStringLiteral("SELECT id, \"table\", \"from\", \"to\" FROM pragma_foreign_key_list(?1) ORDER BY id, seq").toUtf8();
        if (sqlite3_prepare_v2(m_target.handle(), sql.constData(), -1, &list, nullptr) == SQLITE_OK) {
            const QByteArray table = m_table.toUtf8();
            sqlite3_bind_text(list, 1, table.constData(), int(table.size()), SQLITE_TRANSIENT);
            while (sqlite3_step(list) == SQLITE_ROW) {
                Reference& r = references[sqlite3_column_int(list, 0)];
                r.parent = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list, 1)));
                r.from << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list, 2)));
                r.to << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list, 3)));
            }
        }
        sqlite3_finalize(list);
    }
    for (const Reference& r : std::as_const(references)) {
        QVariantList values;
        QStringList fields;
        bool filled = true;
        for (const QString& from : r.from) {
            qsizetype at = -1;
            for (qsizetype i = 0; i < m_fields.size() && at < 0; ++i) {
                if (m_fields.at(i).compare(from, Qt::CaseInsensitive) == 0)
                    at = i;
            }
            if (at < 0 || at >= m_bound.size() || m_bound.at(at).isNull()) {
                filled = false;
                break;
            }
            values << m_bound.at(at);
            fields << m_fields.at(at);
        }
        if (!filled || r.to.contains(QString()))
            continue;
        QStringList where;
        for (const QString& to : r.to)
            where << QuotedName(to) + QStringLiteral(" = ?");
        sqlite3_stmt* find = nullptr;
        const QByteArray sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1")
                                   .arg(QuotedName(r.parent), where.join(QStringLiteral(" AND "))).toUtf8();
        if (sqlite3_prepare_v2(m_target.handle(), sql.constData(), -1, &find, nullptr) != SQLITE_OK) {
            sqlite3_finalize(find);
            continue;
        }
        for (int i = 0; i < values.size(); ++i)
            BindValue(find, i + 1, values.at(i));
        const bool found = sqlite3_step(find) == SQLITE_ROW;
        sqlite3_finalize(find);
        if (found)
            continue;
        if (fields.size() == 1)
            return QStringLiteral("Zum Wert im Feld „%1“ gibt es keinen Datensatz in der Tabelle „%2“.").arg(fields.first(), r.parent);
        return QStringLiteral("Zu den Werten der Felder %1 gibt es keinen Datensatz in der Tabelle „%2“.").arg(NamesInQuotes(fields), r.parent);
    }
    return QStringLiteral("Ein Wert des Datensatzes verweist auf einen Datensatz, den es nicht gibt.");
}

} // namespace exchange
