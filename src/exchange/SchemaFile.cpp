#include "exchange/SchemaFile.h"

#include "services/settings/IniFile.h"

namespace exchange {

namespace {

QString Read(const QString& path, const QString& section, const QString& key)
{
    QString value;
    IniFile::IniReadValue(path, section, key, value);
    return value;
}

QStringList Listed(QStringList names)
{
    while (!names.isEmpty() && names.last().isEmpty())
        names.removeLast();
    return names;
}

} // namespace

SchemaHeader ReadSchemaHeader(const QString& path)
{
    return {Read(path, SchemaHeaderSection, SourceDbKey), Read(path, SchemaHeaderSection, SourceDbTypeKey)};
}

QList<SchemaSection> ReadSchemaSections(const QString& path)
{
    QStringList sections;
    IniFile::IniGetSections(path, sections);
    QList<SchemaSection> result;
    QStringList seen;
    for (const QString& name : Listed(sections)) {
        if (name == SchemaHeaderSection || seen.contains(name))
            continue;
        seen << name;
        SchemaSection section;
        section.targetTable = name;
        QStringList keys;
        IniFile::IniGetKeys(path, name, keys);
        for (const QString& key : Listed(keys)) {
            if (key == SourceTableKey)
                section.sourceTable = Read(path, name, key);
            else if (key == SourceModuleKey)
                section.module = Read(path, name, key);
            else
                section.fields << FieldPair(key, Read(path, name, key));
        }
        result << section;
    }
    return result;
}

bool SaveSchemaTable(const QString& path, const SchemaHeader& header, const QString& targetTable,
                     const QString& module, const QString& sourceTable, const QList<FieldPair>& fields)
{
    const QString table = StripSchemaMark(targetTable);
    if (!IniFile::IniWriteValue(path, SchemaHeaderSection, SourceDbKey, header.sourceDb)
        || !IniFile::IniWriteValue(path, SchemaHeaderSection, SourceDbTypeKey, header.sourceType))
        return false;
    IniFile::IniClearSection(path, table);
    if (!IniFile::IniWriteValue(path, table, SourceModuleKey, StripSchemaMark(module))
        || !IniFile::IniWriteValue(path, table, SourceTableKey, StripSchemaMark(sourceTable)))
        return false;
    for (const FieldPair& pair : fields) {
        if (pair.second.trimmed() == QLatin1String("-"))
            continue;
        if (!IniFile::IniWriteValue(path, table, pair.first, pair.second))
            return false;
    }
    return true;
}

QString StripSchemaMark(const QString& text)
{
    const qsizetype at = text.indexOf(SchemaMark);
    return at < 0 ? text : text.left(at);
}

} // namespace exchange
