#pragma once
// Which records use an entry of a lookup table. References to lookup rows are
// plain columns without a constraint, so the database cannot say; the saved
// queries can: every list that shows a lookup's text joins the record's
// column to the lookup's key. Those joins name the referencing columns.

#include "platform/db/Database.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace tools {

struct LookupReference {
    QString table;
    QString column;
    friend bool operator==(const LookupReference&, const LookupReference&) = default;
};

// The columns of other tables that the saved queries join to lookupTable.keyColumn.
QList<LookupReference> LookupReferences(const db::Database& database, const QString& lookupTable,
                                        const QString& keyColumn);

// How many records hold that key in one of those columns.
qint64 RecordsUsingLookup(const db::Database& database, const QString& lookupTable, const QString& keyColumn,
                          const QVariant& key);

} // namespace tools
