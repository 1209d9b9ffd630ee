/*
 * Keeps one fixed table of import source types and answers questions about it. Lookups compare a
 * given text with the table's entries, and both the readability check and the refusal sentence
 * build on that lookup. The table is never changed once built, so references and pointers into it
 * stay valid while the program runs.
 */
#include "exchange/SourceTypes.h"

namespace exchange {

namespace {

SourceType Type(const char* text, const char* filter, const char* title, bool folder)
{
    // Filled by position: the order must follow the fields of SourceType, and swapped texts would
    // still compile.
    return {QString::fromUtf8(text), QString::fromUtf8(filter), QString::fromUtf8(title), folder};
}

} // namespace

const QList<SourceType>& SourceTypes()
{
    // Built on the first call. A text changed here must also change in the header's constants and
    // in IsReadable, whose comparison with "Btrieve;" would otherwise let that type through.
    static const QList<SourceType> types = {
        Type("Microsoft Access", "Microsoft Access-Datenbanken (*.mdb)|*.mdb", "Öffne Microsoft Access Datenbank", false),
        Type("Dbase III;", "Dbase-Datenbanken (*.dbf)|*.dbf", "Öffne Dbase Datenbank", true),
        Type("Dbase IV;", "Dbase-Datenbanken (*.dbf)|*.dbf", "Öffne Dbase Datenbank", true),
        Type("Dbase 5.0;", "Dbase-Datenbanken (*.dbf)|*.dbf", "Öffne Dbase Datenbank", true),
        Type("FoxPro 2.0;", "FoxPro-Datenbanken (*.dbf)|*.dbf", "Öffne FoxPro Datenbank", true),
        Type("FoxPro 2.5;", "FoxPro-Datenbanken (*.dbf)|*.dbf", "Öffne FoxPro Datenbank", true),
        Type("FoxPro 2.6;", "FoxPro-Datenbanken (*.dbf)|*.dbf", "Öffne FoxPro Datenbank", true),
        Type("FoxPro 3.0;", "FoxPro-Datenbanken (*.dbf)|*.dbf", "Öffne FoxPro Datenbank", true),
        Type("Paradox 3.X;", "Paradox-Datenbanken (*.db)|*.db", "Öffne Paradox Datenbank", true),
        Type("Paradox 4.X;", "Paradox-Datenbanken (*.db)|*.db", "Öffne Paradox Datenbank", true),
        Type("Paradox 5.X;", "Paradox-Datenbanken (*.db)|*.db", "Öffne Paradox Datenbank", true),
        Type("Btrieve;", "Btrieve-Datenbanken (FILE.DDF)|FILE.DDF", "Öffne Btrieve Datenbank", false),
        Type("Excel 3.0;", "", "", true),
        Type("Excel 4.0;", "", "", true),
        Type("Excel 5.0;", "Excel-Dateien (*.xls)|*.xls", "Öffne Excel Datei", false),
        Type("Text;", "Textdateien (*.txt)|*.txt", "Öffne Text Datenbank", true),
    };
    return types;
}

QStringList SourceTypeTexts()
{
    QStringList texts;
    for (const SourceType& type : SourceTypes())
        texts << type.text;
    return texts;
}

const SourceType* FindSourceType(const QString& text)
{
    for (const SourceType& type : SourceTypes()) {
        // Case and the closing semicolon count: "Dbase IV" does not find "Dbase IV;".
        if (type.text == text)
            return &type;
    }
    return nullptr;
}

bool IsReadable(const QString& text)
{
    // Without this check an unknown text would pass as readable, since it differs from "Btrieve;".
    if (!FindSourceType(text))
        return false;
    // Btrieve files: no library here reads them.
    return text != QLatin1String("Btrieve;");
}

// Does not ask IsReadable: a readable type such as "Text;" gets the refusal sentence too, so call
// it only after IsReadable has returned false.
QString NotReadableText(const QString& text)
{
    // An unknown text can have any length, so the message shows at most its first 60 UTF-16 units.
    if (!FindSourceType(text))
        return QStringLiteral("Der Quelldatentyp „%1“ ist unbekannt.").arg(text.left(60));
    return QStringLiteral("Der Quelldatentyp „%1“ kann hier nicht gelesen werden.").arg(text);
}

} // namespace exchange
