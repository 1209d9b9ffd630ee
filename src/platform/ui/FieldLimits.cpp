/*
 * Limits line edits to the declared size of the database text fields behind them. Apply reads the
 * table's fields once and looks up each box in that list, while TextSize does the same for a
 * single field. A size of 0 means no limit throughout.
 */
#include "platform/ui/FieldLimits.h"

#include "platform/AppError.h"
#include "platform/db/TableDef.h"

#include <QLineEdit>

namespace fieldlimits {

namespace {

int SizeIn(const QList<db::FieldDef>& fields, const QString& field)
{
    for (const db::FieldDef& def : fields) {
        if (def.Name.compare(field, Qt::CaseInsensitive) == 0)
            return def.Type == db::dbText ? qMax(0, def.Size) : 0;
    }
    return 0;
}

QList<db::FieldDef> FieldsOf(const db::Database& database, const QString& table)
{
    try {
        return database.TableDefs(table).Fields();
    } catch (const AppError&) {
        return {};   // a table the database lacks sets no limit
    }
}

} // namespace

int TextSize(const db::Database& database, const QString& table, const QString& field)
{
    return SizeIn(FieldsOf(database, table), field);
}

void Apply(const db::Database& database, const QString& table, const QList<QPair<QLineEdit*, QString>>& boxes)
{
    const QList<db::FieldDef> fields = FieldsOf(database, table);
    for (const auto& [box, field] : boxes) {
        const int size = SizeIn(fields, field);
        if (box && size > 0)
            box->setMaxLength(size);
    }
}

void ShowWhole(QLineEdit* box, const QString& text)
{
    if (!box)
        return;
    // The limit has to rise before setText, because QLineEdit cuts a text at maxLength: 60
    // characters for a box of 50 raise it to 60, and it stays there.
    if (text.size() > box->maxLength())
        box->setMaxLength(int(text.size()));
    box->setText(text);
}

} // namespace fieldlimits
