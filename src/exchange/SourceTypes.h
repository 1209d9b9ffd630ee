#pragma once
// The source data types the import assistant offers, in list order. The list
// text is what a schema file stores as its source type; only these texts are
// accepted from a schema.

#include <QString>
#include <QStringList>

namespace exchange {

struct SourceType {
    QString text;        // list text, e.g. "Dbase IV;"
    QString filter;      // file-dialog filter pair (empty: none of its own)
    QString title;       // file-dialog title
    bool opensFolder;    // the folder of the chosen file is the database
};

const QList<SourceType>& SourceTypes();
QStringList SourceTypeTexts();

// The type of that exact list text; nullptr for any other text.
const SourceType* FindSourceType(const QString& text);

// Whether a library of this program reads the type.
bool IsReadable(const QString& text);
// "Der Quelldatentyp „…“ kann hier nicht gelesen werden." and the like.
QString NotReadableText(const QString& text);

inline const QString OwnDatabaseType = QStringLiteral("Microsoft Access");
inline const QString TextType = QStringLiteral("Text;");
inline const QString ExcelFileType = QStringLiteral("Excel 5.0;");   // a workbook file, .xls or .xlsx

} // namespace exchange
