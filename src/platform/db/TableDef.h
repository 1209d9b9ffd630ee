#pragma once
// Table definitions read from the database's own catalogue, in alphabetical
// order (case-insensitive), and new tables built field by field.

#include "platform/db/DbOptions.h"
#include "platform/db/FieldTypes.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace db {

namespace detail {
struct DatabaseState;
struct TableDefState;
}

struct FieldDef {
    QString Name;
    FieldType Type = dbText;
    int Size = 0;                 // characters for text, bytes for numbers
    bool Required = false;        // NOT NULL
    QString DefaultValue;         // SQL default expression as declared ("" for none)
    qint32 Attributes = 0;        // dbAutoIncrField for an automatic number key
    int OrdinalPosition = 0;
};

struct IndexDef {
    QString Name;                 // the primary key is "PrimaryKey"
    QStringList Fields;
    bool Unique = false;
    bool Primary = false;
};

class TableDef {
public:
    TableDef() = default;
    bool isNull() const { return !m_state; }

    QString Name() const;
    qint32 Attributes() const;    // dbSystemObject for system tables, else 0

    const QList<FieldDef>& Fields() const;
    FieldDef Fields(const QString& name) const;    // 3265 when missing
    const QList<IndexDef>& Indexes() const;

    FieldDef CreateField(const QString& name, FieldType type = dbText, int size = 0) const;
    IndexDef CreateIndex(const QString& name) const;
    // Before the table is appended these only collect; on a stored table
    // they add the column or index at once.
    void AppendField(const FieldDef& field);
    void AppendIndex(const IndexDef& index);

private:
    friend class Database;
    friend class TableDefList;
    explicit TableDef(std::shared_ptr<detail::TableDefState> state) : m_state(std::move(state)) {}
    std::shared_ptr<detail::TableDefState> m_state;
};

class TableDefList {
public:
    int Count() const { return m_tables.size(); }
    TableDef operator[](int index) const;
    TableDef operator()(const QString& name) const;   // 3265 when missing
    QStringList Names() const;
    void Append(const TableDef& table);                // 3010 when the table exists
    void Delete(const QString& name);                  // 3265 when missing
    void Refresh();

private:
    friend class Database;
    explicit TableDefList(std::shared_ptr<detail::DatabaseState> db);
    std::shared_ptr<detail::DatabaseState> m_db;
    QList<TableDef> m_tables;
};

} // namespace db
