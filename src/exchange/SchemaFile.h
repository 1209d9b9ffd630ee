#pragma once
// The import schema file (INI form): a header naming the source and its
// type, then one section per target table naming the target module, the
// source table and, key by key, which source field fills which target field.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace exchange {

inline const QString SchemaHeaderSection = QStringLiteral("VelundaSchemaHeader");
inline const QString SourceDbKey = QStringLiteral("SourceDB");
inline const QString SourceDbTypeKey = QStringLiteral("SourceDBType");
inline const QString SourceModuleKey = QStringLiteral("VelundaVarSourcemodule");
inline const QString SourceTableKey = QStringLiteral("VelundaVarSourcetable");
inline const QString SchemaMark = QStringLiteral("(*)");

struct SchemaHeader {
    QString sourceDb;
    QString sourceType;
};

// target field <- source field
using FieldPair = QPair<QString, QString>;

// A source field's name that a key line cannot hold as it stands (a line
// break in it, or a blank at either end, which reading trims) is saved
// under its target field's name with this mark after it, its "%", control
// characters and the blanks at its ends written as "%" and the hex digits
// of their UTF-8 ("Anrede% = Zeile1%0AZeile2"). No target field's name
// holds a "%", so every schema saved before reads as it did; an earlier
// version refuses such a key as a field its target table lacks.
inline const QString EscapedKeyMark = QStringLiteral("%");

struct SchemaSection {
    QString targetTable;
    QString module;
    QString sourceTable;
    QList<FieldPair> fields;   // in key order; an empty source fills nothing
};

SchemaHeader ReadSchemaHeader(const QString& path);
// Every table section in file order (the header gives none).
QList<SchemaSection> ReadSchemaSections(const QString& path);

// Writes the header keys where they stand, then the target table's section
// anew at the end: module, source table, one key per target field whose
// source is not "-". False when the file could not be written.
bool SaveSchemaTable(const QString& path, const SchemaHeader& header, const QString& targetTable,
                     const QString& module, const QString& sourceTable, const QList<FieldPair>& fields);

// The text cut before its first "(*)".
QString StripSchemaMark(const QString& text);

} // namespace exchange
