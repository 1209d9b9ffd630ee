#pragma once
// The one-off conversion of every amount of the program database from a
// former national currency to euro: each field of the currency type in every
// table is divided by the factor (units of the old currency per euro) and
// held to four decimals, a half going to the even digit. Fields of any other
// type (quantities, exchange factors) are never touched.
//
// The run is one transaction: a table whose statement fails rolls back every
// table converted before it, and the run reports the table. A finished run
// records itself in tblEuroUmstellung, and a database with such a record is
// refused, so no amount is ever divided twice.

#include "platform/db/Database.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace basCurrencyConverter {

// The official rates of the currencies replaced by the euro.
struct EuroRate {
    QString name;   // "Deutsche Mark"
    double rate;    // units per euro
};
const QList<EuroRate>& EuroRates();
// "Deutsche Mark - 1,95583": the entry of the rate list.
QString RateEntryText(const EuroRate& rate);
// The rate part of an entry: what follows its first " - ".
QString RateFromEntry(const QString& entry);
// The factor in German form, as an entry writes it (1,95583; 1936,27).
QString FactorText(double factor);

// "dbCurrency" for 5 and the other type names; "" for an unknown number.
QString FieldType(int intType);

// The statement that divides the named fields of one table by the factor
// parameter :SelectedParameter. Names are quoted, so any table or field
// name works.
QString ConversionStatement(const QString& table, const QStringList& currencyFields);

// The message of a factor that is no number above 0.
QString RefusedFactorText();

struct RunResult {
    enum Outcome { Converted, FactorRefused, AlreadyConverted, TableFailed };
    Outcome outcome = FactorRefused;
    QStringList listedTables;   // the tables walked, system tables left out
    int fieldCount = 0;         // currency fields found
    QString failedTable;
    QString message;            // what the window shows at the end
};

// Receives each protocol chunk as it is written ("\r\n" + table name, ...).
using Protocol = std::function<void(const QString& chunk)>;

// Converts the database; currency names the old currency for the record of
// the run (may be empty). Never throws: every outcome is in the result.
RunResult ConvertDatabase(const db::Database& database, double factor, const QString& currency = {},
                          const Protocol& protocol = {});

} // namespace basCurrencyConverter
