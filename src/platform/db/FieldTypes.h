#pragma once
// Field types as the program reports them, the declared column types of the
// schema that map to them, and value conversion between the program's form
// (QDate/QDateTime for dates, bool for Yes/No, double for amounts) and the
// stored form (ISO text, -1/0, numbers rounded to four decimals).

#include <QString>
#include <QVariant>

namespace db {

enum FieldType : int {
    dbBoolean = 1,
    dbByte = 2,
    dbInteger = 3,
    dbLong = 4,
    dbCurrency = 5,
    dbSingle = 6,
    dbDouble = 7,
    dbDate = 8,
    dbBinary = 9,
    dbText = 10,
    dbLongBinary = 11,
    dbMemo = 12,
};

// Field type and text size (0 when none) from a declared column type such as
// "TEXT(50)", "MEMO TEXT", "DATE TEXT", "CURRENCY", "YESNO INTEGER",
// "LONG INTEGER", "INTEGER", "SHORT INTEGER", "BYTE INTEGER", "DOUBLE".
// INTEGER and LONG INTEGER are 32-bit Long, SHORT INTEGER the 16-bit
// Integer. Unknown declarations
// and expression columns (empty declaration) map by the value seen, else text.
struct DeclaredType {
    FieldType type = dbText;
    int size = 0;
};
DeclaredType TypeFromDeclaration(const QString& declaredType);

// The same for a result column: the catalogue reports a table's integer key
// as plain "INTEGER", which isIntegerKey turns into a Long; a column with an
// empty or unknown declaration takes its type from a value read from it
// (whole numbers Long, other numbers Double, bytes LongBinary, else Text).
DeclaredType TypeOfColumn(const QString& declaredType, bool isIntegerKey,
                          const QVariant& sample = QVariant());

// The size a field reports: bytes for numbers and dates, characters for
// text (255 when none is declared), the declared size otherwise.
int FieldSize(FieldType type, int declared);

// Declared column type to write for a field type (and size for text).
QString DeclarationForType(FieldType type, int size = 0);

// A value on its way into the database for a field of the given type:
// dates to ISO text ("YYYY-MM-DD", with " HH:MM:SS" when there is a time),
// Yes/No to -1/0, Currency rounded to four decimals (half to even), numbers
// from German text, "" to Null for every non-text type. Raises AppError 13
// when a value cannot be converted (never writes a wrong value).
QVariant ToStorage(const QVariant& value, FieldType type);

// A stored value on its way out: ISO text to QDate (or QDateTime when it has
// a time), -1/0 to bool for Yes/No, integers and doubles as such; Null stays
// Null (an invalid QVariant).
QVariant FromStorage(const QVariant& stored, FieldType type);

// A query parameter set by the caller, converted to the parameter's declared
// type: German date text "1.3.2004" or "31.12.01" to an ISO date, " 3" or "12"
// to a number, "" to Null (a text parameter keeps ""). Raises AppError 13 on
// a value of the wrong kind.
QVariant ConvertParameter(const QVariant& value, FieldType declaredType);

// Parameter type names as a catalogue declares them ("DateTime", "Long",
// "Text", "Currency", "Double", "Integer", "Bit"/"YesNo", "Short", "Byte").
FieldType ParameterTypeFromName(const QString& name);
QString ParameterTypeName(FieldType type);

} // namespace db
