/*
 * Reads and writes the import schema through IniFile, which does the file access for each call.
 * Reading lists the sections, then the keys of each, and sorts every key into module, source table
 * or field pair. Saving writes the header, clears the table's section and fills it again. Escaped
 * and Unescaped are the two halves of one encoding, and the mark at the end of the key tells the
 * reader when to decode.
 */
#include "exchange/SchemaFile.h"

#include "exchange/ImportSource.h"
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

// Whether a key line keeps the name as it stands.
bool Plain(const QString& name)
{
    // An empty name counts as plain, and so does one holding "%", since only values under a marked
    // key are decoded.
    return !name.contains(QLatin1Char('\n')) && !name.contains(QLatin1Char('\r')) && name == name.trimmed();
}

QString Escaped(const QString& name)
{
    // A name of blanks alone leaves first at its end, so every character is escaped: two spaces
    // become "%20%20".
    qsizetype first = 0;
    while (first < name.size() && name.at(first).isSpace())
        ++first;
    qsizetype last = name.size();
    while (last > first && name.at(last - 1).isSpace())
        --last;
    QString escaped;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c != QLatin1Char('%') && c.unicode() >= 0x20 && c.unicode() != 0x7F && i >= first && i < last) {
            escaped += c;
            continue;
        }
        // The cast keeps bytes from 0x80 up positive where char is signed, and the padding gives
        // two digits: a line feed is "%0A", not "%A".
        for (const char byte : QString(c).toUtf8())
            escaped += QLatin1Char('%') + QString::number(uchar(byte), 16).toUpper().rightJustified(2, QLatin1Char('0'));
    }
    return escaped;
}

QString Unescaped(const QString& escaped)
{
    return NameFromUtf8(QByteArray::fromPercentEncoding(escaped.toUtf8()));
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
            // A decoded value is not trimmed, unlike a plain one, because the blanks at its ends
            // belong to the name. A key that is only the mark counts as a plain field.
            if (key == SourceTableKey)
                section.sourceTable = Read(path, name, key);
            else if (key == SourceModuleKey)
                section.module = Read(path, name, key);
            else if (key.endsWith(EscapedKeyMark) && key.size() > EscapedKeyMark.size())
                section.fields << FieldPair(key.chopped(EscapedKeyMark.size()), Unescaped(Read(path, name, key)));
            else
                section.fields << FieldPair(key, Read(path, name, key).trimmed());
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
    // Clearing first removes keys this save will not write again: a field now set to "-", or the
    // plain key of one that is now marked.
    IniFile::IniClearSection(path, table);
    if (!IniFile::IniWriteValue(path, table, SourceModuleKey, StripSchemaMark(module))
        || !IniFile::IniWriteValue(path, table, SourceTableKey, StripSchemaMark(sourceTable)))
        return false;
    for (const FieldPair& pair : fields) {
        if (pair.second.trimmed() == QLatin1String("-"))
            continue;
        // The same test picks key and value, so they always agree: "Name " for the field Kunde is
        // saved as "Kunde%" with "Name%20".
        const bool plain = Plain(pair.second);
        if (!IniFile::IniWriteValue(path, table, plain ? pair.first : pair.first + EscapedKeyMark,
                                    plain ? pair.second : Escaped(pair.second)))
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
