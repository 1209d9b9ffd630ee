#pragma once
// The checks every area's schema test runs on the database as it ships, each
// fed with the area's own table of rows: its tables exist; its lookup tables
// show their text first and take new entries; its saved queries open with
// the parameters the forms pass, deliver their columns and field types, edit
// through their base table, keep looked-up names read-only and select what
// they should; its seed rows are there.
//
// An area's test derives from SchemaChecks, hands over its rows through the
// add... functions (each with the Row function of its check) and adds slots
// for what only it has. Every test function starts on a fresh copy of the
// program database in m_db.

#include "TestCase.h"
#include "platform/db/Database.h"

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

class SchemaChecks : public TestCase {
    Q_OBJECT

protected:
    db::Database m_db;

    // The area's records, for the checks that read or change rows.
    virtual void Fill() {}
    virtual QStringList Tables() const = 0;
    // Whether the area's column names are spelled as the queries spell them.
    virtual bool ColumnsAsSpelled() const { return false; }
    virtual void addLookupTables() {}
    virtual void addQueryColumns() {}
    virtual void addColumnTypes() {}
    virtual void addEditableQueries() {}
    virtual void addReadOnlyLookups() {}
    virtual void addSelections() {}
    virtual void addSeeds() {}

    // The table's first field is its text (of that size, unless 0), the
    // second its counter key (of that name, unless empty); a new entry stores
    // with only the text set, also twice with the same text.
    static void LookupRow(const QString& table, const QString& text, const QString& key = {}, int size = 0);
    // Each column once (names compared without regard to case, as fields
    // are found, or as spelled where the area says so), and no two columns
    // of one name.
    static void ColumnsRow(const QString& query, const QVariantMap& params, const QStringList& columns);
    // With every parameter Null.
    static void TypeRow(const char* tag, const QString& query, const QString& column, db::FieldType type);
    // A row added with field set (and the presets) reaches table, is changed
    // and deleted there; directly and through a clone, as the forms edit.
    static void EditRow(const QString& tag, const QString& query, const QVariantMap& params, const QString& table,
                        const QString& key, const QString& field, const QVariantMap& presets = {});
    // An updatable query whose looked-up field is not.
    static void ReadOnlyRow(const char* tag, const QString& query, const QString& field,
                            const QVariantMap& params = {});
    // The field of every row the query selects from the area's records.
    static void SelectionRow(const char* tag, const QString& query, const QVariantMap& params, const QString& field,
                             const QStringList& values);
    // The first column of every row the statement reads, without the area's records.
    static void SeedRow(const char* tag, const QString& sql, const QStringList& values);

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tablesExist();
    void lookupTables_data();
    void lookupTables();
    void queryColumns_data();
    void queryColumns();
    void columnTypes_data();
    void columnTypes();
    void editableQueries_data();
    void editableQueries();
    void readOnlyLookups_data();
    void readOnlyLookups();
    void selections_data();
    void selections();
    void seeds_data();
    void seeds();

private:
    // Runs one of the add functions; false when it added no row.
    bool added(void (SchemaChecks::*add)());
    int rowsWith(const QString& table, const QString& field, const QString& value) const;

    QTemporaryDir m_dir;
    int m_copies = 0;
};
