/*
 * Divides the currency fields of a database by a factor, with the arithmetic done inside SQLite by
 * a function registered on the connection. ConvertDatabase drives the run: it checks the factor
 * and the database, looks for an earlier run, registers the function, and then walks the tables in
 * one transaction that ends with the record of the run. Failures travel as AppError up to
 * ConvertDatabase, which turns them into a RunResult. The RunResult is filled along the way, and
 * its failedTable names the table being worked on.
 */
#include "modules/depot/basCurrencyConverter.h"

#include "platform/AppError.h"
#include "platform/ErrorTrace.h"
#include "platform/db/Sql.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Vb.h"

#include "services/export/Export.h"

#include <QCoreApplication>
#include <QDate>

#include <sqlite3.h>

#include <cmath>
#include <functional>

namespace basCurrencyConverter {

namespace {

const QString kRunTable = QStringLiteral("tblEuroUmstellung");
const QString kLineBreak = QStringLiteral("\r\n");

// amount / factor as an amount: four decimals, a half to the even digit.
// Null stays Null; a quotient out of the amount range fails the statement.
void euroQuotient(sqlite3_context* context, int, sqlite3_value** args)
{
    // Without this test a Null would be read as 0 and an empty amount would turn into a real one.
    if (sqlite3_value_type(args[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // The argument order follows the call in ConversionStatement: field first, factor second. An
    // amount of 100 with the factor 1.95583 gives 51.1292.
    const double factor = sqlite3_value_double(args[1]);
    const double amount = sqlite3_value_double(args[0]);
    try {
        sqlite3_result_double(context, vb::Currency::fromDouble(amount / factor).toDouble());
    } catch (const AppError& e) {
        // The exception must not travel through SQLite's C code, so it becomes an SQL error here.
        // That error fails the sqlite3_step in execute, which raises an AppError again.
        sqlite3_result_error(context, e.text().toUtf8().constData(), -1);
    }
}

// A function registered this way exists only on this connection, so this must run before the first
// statement from ConversionStatement, and on the same database.
void registerQuotient(const db::Database& database)
{
    const int rc = sqlite3_create_function_v2(database.handle(), "EuroQuotient", 2,
                                              SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, euroQuotient,
                                              nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw AppError(3001, QStringLiteral("Die Umrechnung konnte nicht vorbereitet werden."),
                       QStringLiteral("basCurrencyConverter"), QString::fromUtf8(sqlite3_errstr(rc)));
}

// Runs one statement with the factor bound; the engine's text on failure.
void execute(const db::Database& database, const QString& sql, double factor)
{
    sqlite3* handle = database.handle();
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    int rc = sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &statement, nullptr);
    if (rc == SQLITE_OK) {
        // The index is 0 when the statement has no such parameter, as with the INSERT of
        // recordRun, which carries its values in its text.
        const int index = sqlite3_bind_parameter_index(statement, ":SelectedParameter");
        if (index > 0)
            sqlite3_bind_double(statement, index, factor);
        // One step runs an UPDATE or INSERT to its end and yields SQLITE_DONE.
        rc = sqlite3_step(statement);
    }
    // Message and code belong to the latest call on the connection, so both are read before
    // sqlite3_finalize. After a failed prepare the statement is still null, which finalize
    // accepts.
    const QString message = QString::fromUtf8(sqlite3_errmsg(handle));
    const int extended = sqlite3_extended_errcode(handle);
    sqlite3_finalize(statement);
    if (rc == SQLITE_DONE || rc == SQLITE_OK)
        return;
    // A locked, read-only or full database gets its German reason; the
    // engine's own words stay in the detail, for the log.
    if (const int number = db::err::FileErrorNumber(extended))
        throw db::err::Make(number, QStringLiteral("basCurrencyConverter"), {database.Name()}, message);
    throw AppError(3146, QStringLiteral("ODBC-Aufruf fehlgeschlagen."), QStringLiteral("basCurrencyConverter"),
                   message);
}

bool runTableExists(const db::Database& database)
{
    return database.TableDefs().Names().contains(kRunTable, Qt::CaseInsensitive);
}

void recordRun(const db::Database& database, double factor, const QString& currency)
{
    // All four values are filled in by one arg call, so a "%1" inside the currency name is not
    // taken for a placeholder.
    const QString sql = QStringLiteral("INSERT INTO %1 (UmgestelltAm, Faktor, Waehrung) VALUES (%2, %3, %4)")
                            .arg(db::sql::QuoteIdentifier(kRunTable), db::sql::QuoteDate(QDate::currentDate()),
                                 db::sql::QuoteNumber(factor), db::sql::QuoteText(currency));
    execute(database, sql, factor);
}

} // namespace

const QList<EuroRate>& EuroRates()
{
    static const QList<EuroRate> rates = {
        {QStringLiteral("Belgische Francs"), 40.3399},
        {QStringLiteral("Deutsche Mark"), 1.95583},
        {QStringLiteral("Spanische Peseten"), 166.386},
        {QStringLiteral("Französische Francs"), 6.55957},
        {QStringLiteral("Irische Pfund"), 0.787564},
        {QStringLiteral("Italienische Lire"), 1936.27},
        {QStringLiteral("Luxemburgische Francs"), 40.3399},
        {QStringLiteral("Holländische Gulden"), 2.20371},
        {QStringLiteral("Österreichische Schilling"), 13.7603},
        {QStringLiteral("Portugisische Escudos"), 200.482},
        {QStringLiteral("Finische Markka"), 5.94573},
    };
    return rates;
}

QString FactorText(double factor)
{
    // Fifteen significant digits hide the binary rounding of a double, and the 'g' format drops
    // trailing zeros, so 1936.27 comes out as "1936,27".
    QString text = QString::number(factor, 'g', 15);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

QString RateEntryText(const EuroRate& rate)
{
    return rate.name + QStringLiteral(" - ") + FactorText(rate.rate);
}

QString RateFromEntry(const QString& entry)
{
    // The first separator counts, so a currency name must not contain " - " itself. The 3 is the
    // separator's length; an entry without it gives an empty text.
    const qsizetype at = entry.indexOf(QStringLiteral(" - "));
    return at < 0 ? QString() : entry.mid(at + 3);
}

QString FieldType(int intType)
{
    // The export's names of the field types, one list for the program.
    return basVelunda::GetFieldTypeName(qint16(intType));
}

// Needs at least one field, since an empty list would leave nothing after SET. With all fields in
// one UPDATE, each row is written once per run.
QString ConversionStatement(const QString& table, const QStringList& currencyFields)
{
    QStringList sets;
    for (const QString& field : currencyFields) {
        const QString name = db::sql::QuoteIdentifier(field);
        sets << QStringLiteral("%1 = EuroQuotient(%1, :SelectedParameter)").arg(name);
    }
    return QStringLiteral("UPDATE %1 SET %2").arg(db::sql::QuoteIdentifier(table), sets.join(QStringLiteral(", ")));
}

QString RefusedFactorText()
{
    return QStringLiteral("Der Umrechnungsfaktor muss eine Zahl größer als 0 sein. Es wurde nichts konvertiert.");
}

namespace {

QString AlreadyConvertedText(const QString& when, const QString& factorText, const QString& currency)
{
    QString text = QStringLiteral("Diese Datenbank wurde bereits am %1 mit dem Faktor %2").arg(when, factorText);
    if (!currency.isEmpty())
        text += QStringLiteral(" (%1)").arg(currency);
    return text + QStringLiteral(" in Euro umgerechnet.\rEine zweite Konvertierung würde alle Beträge noch "
                                 "einmal teilen und wird deshalb nicht ausgeführt.");
}

QString FailedTableText(const QString& table, const QString& reason)
{
    return QStringLiteral("Die Tabelle \"%1\" konnte nicht konvertiert werden:\r%2\r\r"
                          "Die Konvertierung wurde abgebrochen, es wurde kein Betrag geändert.")
        .arg(table, reason);
}

// The record of an earlier run: true with its date, factor and currency.
struct EarlierRun {
    bool found = false;
    QString when;
    double factor = 0;
    QString currency;
};

// Takes the record with the lowest UmstellungID. A missing table and an empty one both mean that
// no run has taken place.
EarlierRun FindEarlierRun(const db::Database& database)
{
    EarlierRun run;
    if (!runTableExists(database))
        return run;
    db::Recordset rs = database.OpenRecordset(
        QStringLiteral("SELECT UmgestelltAm, Faktor, Waehrung FROM %1 ORDER BY UmstellungID")
            .arg(db::sql::QuoteIdentifier(kRunTable)),
        db::dbOpenSnapshot);
    if (rs.IsEOF())
        return run;
    run.found = true;
    // The date may arrive as a QDate or as some other type; the latter is shown in its own text
    // form.
    const QVariant when = rs.value(0);
    run.when = when.typeId() == QMetaType::QDate ? when.toDate().toString(QStringLiteral("dd.MM.yyyy"))
                                                  : when.toString();
    run.factor = rs.value(1).toDouble();
    run.currency = rs.value(2).toString();
    return run;
}

// Converts the currency fields of one table; throws when the table fails.
void convertTable(const db::Database& database, const db::TableDef& table, double factor, RunResult& result,
                  const std::function<void(const QString&)>& write)
{
    const QString name = table.Name();
    // Set before any work on the table, so that the handler in ConvertDatabase can name it if a
    // statement throws.
    result.failedTable = name;
    write(kLineBreak + name);
    // Being a system table only keeps the name out of listedTables; its currency fields are still
    // converted below.
    if ((table.Attributes() & db::dbSystemObject) == 0)
        result.listedTables << name;
    QStringList currencyFields;
    for (const db::FieldDef& field : table.Fields()) {
        // The type is recognised by its export name, so the conversion depends on GetFieldTypeName
        // returning exactly this text for currency fields.
        if (FieldType(field.Type) != QLatin1String("dbCurrency"))
            continue;
        write(kLineBreak + QStringLiteral("-------------> Waehrungsfeld: ") + field.Name);
        currencyFields << field.Name;
        ++result.fieldCount;
    }
    if (!currencyFields.isEmpty())
        execute(database, ConversionStatement(name, currencyFields), factor);
}

} // namespace

RunResult ConvertDatabase(const db::Database& database, double factor, const QString& currency,
                          const Protocol& protocol)
{
    RunResult result;
    // Calling an empty std::function would throw, and the protocol is optional.
    auto write = [&](const QString& chunk) {
        if (protocol)
            protocol(chunk);
    };
    // NaN compares false with everything, so factor <= 0 alone would let it through; isfinite
    // stops it and infinity as well.
    if (!std::isfinite(factor) || factor <= 0) {
        result.outcome = RunResult::FactorRefused;
        result.message = RefusedFactorText();
        return result;
    }
    if (database.isNull()) {
        result.outcome = RunResult::TableFailed;
        result.message = QStringLiteral("Die Datenbank konnte nicht geöffnet werden. Es wurde nichts konvertiert.");
        return result;
    }
    // Both steps come before the transaction and before any amount is changed. A failure in either
    // is reported under the run table's name, as no other table has been reached.
    try {
        const EarlierRun earlier = FindEarlierRun(database);
        if (earlier.found) {
            result.outcome = RunResult::AlreadyConverted;
            result.message = AlreadyConvertedText(earlier.when, FactorText(earlier.factor), earlier.currency);
            return result;
        }
        registerQuotient(database);
    } catch (const AppError& e) {
        errortrace::Record(lcDb(), e.number(), e.description(), "euro conversion");
        result.outcome = RunResult::TableFailed;
        result.message = FailedTableText(kRunTable, e.text());
        return result;
    }

    // Any failure inside rolls back every table converted so far.
    try {
        db::Transaction transaction(database);
        const db::TableDefList tables = database.TableDefs();
        for (int i = 0; i < tables.Count(); ++i)
            convertTable(database, tables[i], factor, result, write);
        // From here on a failure concerns the record, and a failing commit is reported under this
        // name too.
        result.failedTable = kRunTable;
        // Written inside the same transaction, so the converted amounts and the record that blocks
        // a second run are stored together or not at all.
        recordRun(database, factor, currency);
        transaction.commit();
        result.failedTable.clear();
    } catch (const AppError& e) {
        // The transaction object has already been destroyed when this handler runs. listedTables
        // and fieldCount keep what was counted up to the failure, though no amount was changed.
        errortrace::Record(lcDb(), e.number(), e.description(), result.failedTable);
        result.outcome = RunResult::TableFailed;
        result.message = FailedTableText(result.failedTable, e.text());
        write(kLineBreak + QStringLiteral("===================================") + kLineBreak
              + QStringLiteral("Abgebrochen bei Tabelle %1: nichts wurde konvertiert.").arg(result.failedTable));
        return result;
    }
    write(kLineBreak + QStringLiteral("===================================") + kLineBreak
          + QStringLiteral("Es wurden %1 Währungsfelder konvertiert.").arg(result.fieldCount));
    result.outcome = RunResult::Converted;
    // The text carries no number; the count is in fieldCount.
    result.message = QStringLiteral(" Währungsfelder wurden konvertiert.");
    return result;
}

} // namespace basCurrencyConverter
