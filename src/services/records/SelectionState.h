#pragma once
// What a module form's list shows: the statement (a saved query's name or
// SQL text), the values of its parameters, and the column it is sorted by.
// One object per list replaces the remembered statement, parameter names
// and values and sort field that each form used to keep in variables of
// its own.
//
//   m_selection.select(QStringLiteral("qryBeleg_AusgabeArtID"), {{"SelectedParameterID", key}});
//   m_selection.apply(*datPando);                 // shows the rows
//   m_selection.sortByColumn(*datPando, *dbgrdUebersicht, column);   // a header click
//
// A new selection forgets the old one whole: its parameters and its sort.
// A list whose header remembers its last click across selections says so
// with Options::sortOutlivesSelection.

#include <QList>
#include <QString>
#include <QVariant>

class DBGrid;
class DataControl;

namespace db {
class Database;
class QueryDef;
}

class SelectionState {
public:
    struct Parameter {
        QString name;
        QVariant value;
    };

    struct Options {
        // The column clicked last and its direction outlive a new selection:
        // the new rows come in the statement's order, and the next click on
        // that column turns its direction round. Only clear() and forgetSort()
        // forget them.
        bool sortOutlivesSelection = false;
        // A header click while nothing is selected is remembered for the
        // selection that follows (the cash book's voucher list).
        bool sortRememberedWhileEmpty = false;
    };

    SelectionState() = default;
    explicit SelectionState(Options options) : m_options(options) {}

    // A new selection: the statement with these parameter values, in its
    // own order (no sort).
    void select(const QString& statement, const QList<Parameter>& parameters = {});
    // Forgets statement, parameters and sort (also a remembered one).
    void clear();
    // Forgets the sort only: the next click on any field sorts ascending.
    void forgetSort();
    // A sort taken as already clicked, without sorting the rows: the next
    // click on field turns the direction round (a list whose first click on
    // one column sorts descending).
    void rememberSort(const QString& field, bool ascending);

    bool isEmpty() const { return m_statement.isEmpty(); }
    const QString& statement() const { return m_statement; }
    const QList<Parameter>& parameters() const { return m_parameters; }
    // The field the rows are sorted by; "" while they are in the statement's order.
    const QString& sortedBy() const { return m_sortShown ? m_sortField : kUnsorted; }
    bool ascending() const { return m_ascending; }

    // Shows the selection on data: the statement with its parameters (a
    // name the statement lacks is left out), sorted when a sort is set.
    // False (the error recorded) when it cannot be opened; the data control
    // then keeps its rows. Nothing selected: nothing happens, false.
    bool apply(DataControl& data) const;

    // A header click: the field ascending, or the other way round when the
    // rows are sorted by it already. True when there are rows to show so;
    // with nothing selected, or an empty field, nothing changes (but see
    // Options::sortRememberedWhileEmpty).
    bool turnSort(const QString& field);
    // turnSort, then the rows shown so.
    bool sortBy(DataControl& data, const QString& field);
    // The same for a column of a grid: the field it shows.
    bool sortByColumn(DataControl& data, const DBGrid& grid, int column);

    // The statement as it is shown (sort included), with the parameters set;
    // a null query when nothing is selected or it cannot be made.
    db::QueryDef query(const db::Database& database, const DataControl* shownOn = nullptr) const;

private:
    static inline const QString kUnsorted;

    Options m_options;
    QString m_statement;
    QList<Parameter> m_parameters;
    QString m_sortField;
    bool m_ascending = true;
    bool m_sortShown = false;   // the rows are sorted by m_sortField, not only remembered
};
