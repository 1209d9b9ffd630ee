#pragma once
// The 8-bit code page of the program's own text files and of the scrambler
// (Windows-1252). Every byte has a character: the five bytes the code page
// leaves unassigned map to the control characters of the same number, so
// decoding and encoding give back every byte.

#include <QByteArray>
#include <QChar>
#include <QString>

namespace AnsiCodePage {

inline constexpr int DefaultChar = '?';

// The code (0 .. 255) of a character, or -1 when the code page has none.
int CodeOf(QChar ch);
QChar CharOf(int code); // code 0 .. 255

// Characters the code page lacks become "?", one for each character (the
// two halves of one beyond the first 65,536 are one).
QByteArray Encode(const QString& text);
QString Decode(const QByteArray& bytes);

} // namespace AnsiCodePage
