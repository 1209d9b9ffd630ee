/*
 * Holds a list's statement, parameter values and sort column, and turns them into rows on a data
 * control. A header click passes from the grid column to its field, flips or sets the direction,
 * then builds the query and hands the opened rows to the control. A flag separates a sort that is
 * in force from one merely remembered, and only the former reaches the SQL.
 */
#include "services/records/SelectionState.h"

#include "services/records/ResumeNext.h"
#include "services/records/basVelunda.h"

#include "platform/db/Database.h"
#include "platform/db/QueryDef.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"

#include <QRegularExpression>

namespace {

// A saved query is named by one word; anything else is SQL text.
bool isQueryName(const QString& statement)
{
    // "qryBeleg_AusgabeArtID" matches and is looked up as a saved query; "SELECT * FROM x" has
    // blanks, so it is taken as SQL.
    static const QRegularExpression word(QStringLiteral("^\\w+$"));
    return word.match(statement).hasMatch();
}

bool hasParameter(const db::QueryDef& query, const QString& name)
{
    for (int i = 0; i < query.ParameterCount(); ++i) {
        if (query.Parameters(i).Name().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The type of a column of the shown rows; text when they do not carry it
// (numbers still sort as numbers then).
db::FieldType typeOf(const DataControl* data, const QString& field)
{
    const db::Recordset rs = data ? data->Recordset() : db::Recordset();
    if (!rs)
        return db::dbText;
    try {
        for (int i = 0; i < rs.FieldCount(); ++i) {
            if (rs.Fields(i).Name().compare(field, Qt::CaseInsensitive) == 0)
                return rs.Fields(i).Type();
        }
    } catch (const AppError&) {
        // A set that cannot describe its columns sorts as text.
    }
    return db::dbText;
}

} // namespace

// The sort stops being shown in either mode. With sortOutlivesSelection its field and direction
// stay, so after an ascending sort the next click on that column gives descending.
void SelectionState::select(const QString& statement, const QList<Parameter>& parameters)
{
    m_statement = statement;
    m_parameters = parameters;
    m_sortShown = false;
    if (m_options.sortOutlivesSelection)
        return;
    m_sortField.clear();
    m_ascending = true;
}

void SelectionState::clear()
{
    // With sortOutlivesSelection set, select() leaves the sort field in place, hence the separate
    // forgetSort().
    select(QString());
    forgetSort();
}

void SelectionState::forgetSort()
{
    m_sortField.clear();
    m_ascending = true;
    m_sortShown = false;
}

// After rememberSort("Datum", true) the rows keep the statement's order, and the first click on
// Datum sorts descending.
void SelectionState::rememberSort(const QString& field, bool ascending)
{
    m_sortField = field;
    m_ascending = ascending;
    m_sortShown = false;
}

db::QueryDef SelectionState::query(const db::Database& database, const DataControl* shownOn) const
{
    if (isEmpty())
        return {};
    db::QueryDef def;
    basVelunda::ResumeNext([&] {
        db::QueryDef source = isQueryName(m_statement) ? database.QueryDefs(m_statement)
                                                       : database.CreateQueryDef(QString(), m_statement);
        if (sortedBy().isEmpty()) {
            def = source;
            return;
        }
        // The sort goes into a new query made from the source's SQL text. If that text yields no
        // sorted statement, def stays null and the caller gets a null query.
        const QString sorted = basVelunda::BuildOrderBySql(source.SQL(), m_sortField, m_ascending,
                                                           typeOf(shownOn, m_sortField));
        if (!sorted.isEmpty())
            def = database.CreateQueryDef(QString(), sorted);
    }, "selection statement");
    if (def.isNull())
        return {};
    // Every parameter of the statement gets a value: the selection's, else
    // Null, so no value of an earlier selection of the same query stays.
    basVelunda::ResumeNext([&] {
        for (int i = 0; i < def.ParameterCount(); ++i)
            def.Parameters(i).setValue(QVariant());
        for (const Parameter& p : m_parameters) {
            if (!p.name.isEmpty() && hasParameter(def, p.name))
                def.setParameter(p.name, p.value);
        }
    }, "selection parameters");
    return def;
}

bool SelectionState::apply(DataControl& data) const
{
    if (isEmpty())
        return false;
    // The sort column's type is read from the rows data still shows, so this must come before
    // setRecordset replaces them.
    const db::QueryDef def = query(data.Database(), &data);
    if (def.isNull())
        return false;
    // The rows are opened before the control is touched, so a failed open leaves its old rows in
    // place.
    return basVelunda::ResumeNext([&] { data.setRecordset(def.OpenRecordset(db::dbOpenDynaset)); },
                                  "selection rows") == 0;
}

bool SelectionState::turnSort(const QString& field)
{
    if (field.isEmpty() || (isEmpty() && !m_options.sortRememberedWhileEmpty))
        return false;
    // Compared before m_sortField is overwritten: clicks on Datum, Datum, Betrag give ascending,
    // descending, ascending.
    m_ascending = field.compare(m_sortField, Qt::CaseInsensitive) == 0 ? !m_ascending : true;
    m_sortField = field;
    m_sortShown = true;
    // A click remembered while nothing is selected still answers false, so sortBy opens nothing.
    // It survives the next select() only if sortOutlivesSelection is set too.
    return !isEmpty();
}

bool SelectionState::sortBy(DataControl& data, const QString& field)
{
    // The turned direction stays even when apply fails, so a repeated click turns it again.
    return turnSort(field) && apply(data);
}

bool SelectionState::sortByColumn(DataControl& data, const DBGrid& grid, int column)
{
    if (column < 0 || column >= grid.Columns().Count())
        return false;
    return sortBy(data, grid.Columns()[column].DataField());
}
