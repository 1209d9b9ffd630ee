/*
 * Supplies the error numbers and German messages of the data layer and keeps the engine-wide list
 * of last errors. Make builds an AppError by having Text look up the pattern for a number and fill
 * in its arguments. FileErrorNumber turns SQLite result codes into such numbers, and
 * RefusesAllWrites tells which numbers concern the whole file and not one row. The list is a
 * single one for the process, separate from the list each Connection keeps.
 */
#include "platform/db/EngineErrors.h"

#include <QHash>

#include <sqlite3.h>

namespace db {
namespace {

// The table is built on first use, so it is ready even for a call made while other static objects
// are still being set up. A number entered twice would keep only the later text.
const QHash<int, QString>& texts()
{
    static const QHash<int, QString> t = {
        {91, QStringLiteral("Objektvariable oder With-Blockvariable nicht festgelegt.")},
        {err::EngineFailure, QStringLiteral("Fehler der Datenbank.")},
        {err::InvalidArgument, QStringLiteral("Ungültiges Argument.")},
        {err::TableExists, QStringLiteral("Tabelle '%1' existiert bereits.")},
        {err::ObjectExists, QStringLiteral("Objekt '%1' existiert bereits.")},
        {err::UpdateWithoutEdit, QStringLiteral("Update oder CancelUpdate ohne AddNew oder Edit.")},
        {err::NoCurrentRecord, QStringLiteral("Kein aktueller Datensatz.")},
        {err::DuplicateKey,
         QStringLiteral("Die von Ihnen vorgenommenen Änderungen an der Tabelle konnten nicht vorgenommen "
                        "werden, da der Index, Primärschlüssel oder die Beziehung doppelte Werte enthalten würde.")},
        {err::FileNotFound, QStringLiteral("Datei '%1' nicht gefunden.")},
        {err::DiskFull, QStringLiteral("Der Datenträger der Datenbank '%1' ist voll. Bitte schaffen Sie dort Platz.")},
        {err::ReadOnly, QStringLiteral("Aktualisieren nicht möglich. Datenbank oder Objekt ist schreibgeschützt.")},
        {err::NoTransaction, QStringLiteral("Es wurde keine Transaktion begonnen, die bestätigt oder zurückgenommen werden könnte.")},
        {err::DiskError, QStringLiteral("Fehler beim Lesen oder Schreiben der Datenbank '%1' auf dem Datenträger.")},
        {err::InvalidPath, QStringLiteral("'%1' ist kein zulässiger Pfad.")},
        {err::NotADatabase, QStringLiteral("Die Datenbank '%1' ist beschädigt oder keine Datenbankdatei.")},
        {err::FolderReadOnly,
         QStringLiteral("Die Datenbank '%1' kann nicht geöffnet werden: Die Datei oder ihr Ordner ist schreibgeschützt.")},
        {err::CannotOpen,
         QStringLiteral("Die Datenbank '%1' kann nicht geöffnet werden: Es fehlt die Berechtigung, die Datei "
                        "oder ihren Ordner zu lesen.")},
        {err::TooFewParameters, QStringLiteral("Zu wenig Parameter. Erwartet: %1.")},
        {err::SelectNotExecutable, QStringLiteral("Eine Auswahlabfrage kann nicht ausgeführt werden.")},
        {err::UnknownField, QStringLiteral("Das Feld '%1' ist kein gültiger Feldname oder Ausdruck.")},
        {err::SyntaxInExpression, QStringLiteral("Syntaxfehler in Abfrageausdruck '%1'.")},
        {err::UnknownTable, QStringLiteral("Die Eingabetabelle oder Abfrage '%1' wurde nicht gefunden.")},
        {err::InvalidStatement, QStringLiteral("Ungültige SQL-Anweisung; 'DELETE', 'INSERT', 'SELECT' oder 'UPDATE' erwartet.")},
        {err::SyntaxInInsert, QStringLiteral("Syntaxfehler in der INSERT INTO-Anweisung.")},
        {err::SyntaxInSelect, QStringLiteral("Syntaxfehler in der SELECT-Anweisung.")},
        {err::SyntaxInUpdate, QStringLiteral("Syntaxfehler in der UPDATE-Anweisung.")},
        {err::InvalidBookmark, QStringLiteral("Ungültige Textmarke.")},
        {err::FieldTooSmall, QStringLiteral("Der Text im Feld „%1“ ist länger als %2 Zeichen.")},
        {err::FieldNotUpdatable, QStringLiteral("Feld kann nicht aktualisiert werden.")},
        {err::RecordDeleted, QStringLiteral("Datensatz ist gelöscht.")},
        {3200, QStringLiteral("Der Datensatz kann nicht gelöscht oder geändert werden, da verknüpfte Datensätze auf ihn verweisen.")},
        {err::ForeignKey, QStringLiteral("Der Datensatz kann nicht hinzugefügt oder geändert werden, da ein Datensatz in einer verknüpften Tabelle erforderlich ist.")},
        {err::DatabaseExists, QStringLiteral("Datenbank existiert bereits.")},
        {err::Locked, QStringLiteral("Aktualisieren nicht möglich; Datensatz ist gesperrt.")},
        {err::InvalidOperation, QStringLiteral("Ungültige Operation.")},
        {err::ItemNotFound, QStringLiteral("Element in dieser Auflistung nicht gefunden.")},
        {err::NotNull, QStringLiteral("Das Feld '%1' kann keinen Nullwert enthalten.")},
        {err::ValidationRule, QStringLiteral("Ein oder mehrere Werte sind durch die Gültigkeitsregel der Tabelle untersagt.")},
        {err::ObjectInvalid, QStringLiteral("Objekt ist ungültig oder nicht mehr festgelegt.")},
        {err::ActionCancelled, QStringLiteral("Die Aktion wurde durch eine zugehörige Operation abgebrochen.")},
    };
    return t;
}

// Returns a reference, so setting and clearing act on the one list that LastEngineErrors copies
// from.
QList<EngineError>& engineErrors()
{
    static QList<EngineError> list;
    return list;
}

} // namespace

QString err::Text(int number, const QStringList& args)
{
    // A number without an entry gets the general EngineFailure text, so a message is never empty
    // for want of an entry.
    const QString pattern = texts().value(number, texts().value(EngineFailure));
    QString text;
    // One pass over the pattern, so inserted arguments are not scanned again: a path containing %2
    // keeps it as written. With the arguments Ort and 20, the FieldTooSmall pattern gives „Ort“
    // for %1 and 20 for %2.
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('%') && i + 1 < pattern.size() && pattern.at(i + 1).isDigit()) {
            const int n = pattern.at(i + 1).digitValue();
            // A placeholder is a single digit counted from 1. %0, or %2 with only one argument,
            // stays in the text as it is, and %12 means %1 followed by a 2.
            if (n >= 1 && n <= args.size()) {
                text += args.at(n - 1);
                // Steps over the digit; the loop itself steps over the percent sign.
                ++i;
                continue;
            }
        }
        text += c;
    }
    return text;
}

// The detail travels beside the message and is not worked into it; only args fill the
// placeholders.
AppError err::Make(int number, const QString& source, const QStringList& args, const QString& detail)
{
    return AppError(number, Text(number, args), source, detail);
}

int err::FileErrorNumber(int resultCode)
{
    // Extended result codes carry the primary code in their low byte. SQLITE_IOERR_WRITE is 778,
    // or 0x30A; masking leaves 10, which is SQLITE_IOERR, and so gives DiskError.
    switch (resultCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Locked;
    case SQLITE_READONLY:
        return ReadOnly;
    case SQLITE_FULL:
        return DiskFull;
    case SQLITE_IOERR:
        return DiskError;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return CannotOpen;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return NotADatabase;
    default:
        // Zero means the failure is not about the file, as with SQLITE_CONSTRAINT, and the caller
        // has to choose a number by other means.
        return 0;
    }
}

// Covers each nonzero number FileErrorNumber can return, plus FolderReadOnly; a new file error has
// to be added in both places. Errors of a single row, such as DuplicateKey or NotNull, give false,
// since another row may still be accepted.
bool err::RefusesAllWrites(int number)
{
    switch (number) {
    case Locked:
    case ReadOnly:
    case DiskFull:
    case DiskError:
    case FolderReadOnly:
    case CannotOpen:
    case NotADatabase:
        return true;
    default:
        return false;
    }
}

// The caller gets a copy, which later failures or ClearEngineErrors do not change.
QList<EngineError> LastEngineErrors()
{
    return engineErrors();
}

void ClearEngineErrors()
{
    engineErrors().clear();
}

namespace detail {
// Replaces the engine-wide list; called where a database call fails.
void SetEngineErrors(const QList<EngineError>& errors)
{
    // The old entries are dropped, not added to, so the list describes one failure at a time.
    engineErrors() = errors;
}
} // namespace detail

} // namespace db
