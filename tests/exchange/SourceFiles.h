#pragma once
// Source files for the import tests, written by independent writers: pxlib
// for Paradox tables, libxlsxwriter for .xlsx and Python's xlwt for .xls
// workbooks. A cell given as a QDate is written as a date.

#include <QList>
#include <QString>
#include <QVariant>

using Sheet = QList<QVariantList>;   // first row: the field names

namespace exchange { class ImportSource; }

// The rows of a source's table as texts, in the order of fields; Null as "<null>".
QList<QStringList> ReadAllRows(const exchange::ImportSource& source, const QString& table, const QStringList& fields);

// One Paradox table (alpha, long integer, number, date and logical fields
// chosen from the values of the first data row); false when it failed.
bool WriteParadox(const QString& path, const Sheet& sheet);

// A workbook of named sheets; false when it failed. (An .xls cell may
// hold a number of no finite value, ±Inf or NaN, as the format can.)
bool WriteXlsx(const QString& path, const QList<QPair<QString, Sheet>>& sheets);
bool WriteXls(const QString& path, const QList<QPair<QString, Sheet>>& sheets);

// A small database file of the older engine (its 3.x format, 2 KiB pages):
// the catalogue and one table "Anreden" with the fields Nummer and Anrede
// and the rows 90 "Doktor" and 91 "Pater Ägidius". Made byte by byte, as no
// writer of that format is at hand.
QByteArray EngineFileBytes();

// A day of a date field of the older engine: the row's Nummer, the day number
// and the value it is imported as ("" for Null; NaN as the number: the field
// is empty).
struct EngineDate {
    int number;
    double serial;
    QString value;
};
QList<EngineDate> EngineDates();

// A file as above with one table "Termine" of the fields Nummer and Datum
// (date and time), one row for each of EngineDates().
QByteArray EngineDateFileBytes();

// A dBase table "anrede.dbf" (fields NUMMER and ANREDE) of that many rows,
// written with shapelib; false when it failed.
bool WriteDbase(const QString& path, int rows);

// A dBase or FoxPro table with a memo field and its memo file, made byte
// by byte (no writer of memo files is at hand): the fields TITEL (text of
// 20), NOTIZ (memo), ANZAHL (number of 5) and KAUFDATUM (date); a row
// "Posten 1", "Posten 2" ... for each note, with ANZAHL 3, 5, 7 ... and
// KAUFDATUM 2024-03-01, 2024-03-02 ...; an empty note an empty memo.
// version: 0x83 (dBase III: .dbt of 512-byte blocks, each text ended by
// 0x1A 0x1A), 0x8B (dBase IV: .dbt, the block size in its header), 0xF5
// (FoxPro 2.6: .fpt), 0x30 (FoxPro 3.0: .fpt, the block number binary).
// lastMemo: how the memo file ends. memoType: 'M', or 'G' for a field of
// objects.
enum class LastMemo {
    Padded,     // its blocks filled up, as every other memo's
    Unpadded,   // the file ends with it (a dBase III text with its end marks)
    Open,       // a dBase III text ends the file, without end mark or padding
};
struct MemoSpan {
    qint64 start = -1;   // where its head (dBase III: its text) begins, -1: no memo
    qint64 text = -1;    // where its text begins
    qint64 end = -1;     // where its blocks end
};
struct MemoTable {
    QByteArray table;
    QByteArray memo;
    QList<MemoSpan> spans;   // per row
};
MemoTable MemoTableBytes(int version, const QList<QByteArray>& notes, bool endMark, int blockSize = 0,
                         LastMemo lastMemo = LastMemo::Padded, char memoType = 'M');

// dBase III tables with a memo field as python3-dbf writes them, one
// "<name>.dbf" with its "<name>.dbt" in folder for each entry of tables:
// the fields TITEL (text of 20), NOTIZ (memo) and ANZAHL (number of 5), a
// row "Posten 1", "Posten 2" ... for each note, ANZAHL 1, 2 ...; the texts
// in codec ("cp1252", "cp850"), which the language byte names. Python runs
// under a limit of processor time; false when it failed.
bool WriteDbaseWithPython(const QString& folder, const QList<QPair<QString, QStringList>>& tables, const QString& codec);

// Runs a Python script with its arguments under a limit of processor time;
// false when it failed, with what it wrote to its error output in errors.
bool RunPython(const char* script, const QStringList& arguments, QString* errors = nullptr);

// The notes of the memo tables of the tests (Windows-1252): two lines with
// umlauts, a text of 764 characters (longer than a block of 512), none.
QList<QByteArray> MemoNotes();

// The salutations every source type brings in: two new, one (number 1) already there.
Sheet SalutationSheet();
