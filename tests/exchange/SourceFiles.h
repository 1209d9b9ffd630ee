#pragma once
// Source files for the import tests, written by independent writers: pxlib
// for Paradox tables, libxlsxwriter for .xlsx and Python's xlwt for .xls
// workbooks. A cell given as a QDate is written as a date.

#include <QList>
#include <QString>
#include <QVariant>

using Sheet = QList<QVariantList>;   // first row: the field names

// One Paradox table (alpha, long integer, number, date and logical fields
// chosen from the values of the first data row); false when it failed.
bool WriteParadox(const QString& path, const Sheet& sheet);

// A workbook of named sheets; false when it failed.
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

// The salutations every source type brings in: two new, one (number 1) already there.
Sheet SalutationSheet();
