#pragma once
// Voice comments, slide-show sound, and opening documents and addresses.

#include <QString>

namespace basVelunda {

// Starts the sound and returns at once; a new sound cuts off one still
// playing. A missing or unplayable file plays nothing and reports nothing.
void PlayWave(const QString& sWaveFile);
// Returns when the sound has finished.
void PlayWaveSync(const QString& sWaveFile);

// Result codes of ShellOpen: above 32 success, otherwise why not.
namespace ShellResult {
inline constexpr qint32 Opened = 42;
inline constexpr qint32 FileNotFound = 2;
inline constexpr qint32 AccessDenied = 5;   // refused: a program or script
inline constexpr qint32 NoAssociation = 31; // the desktop could not open it
} // namespace ShellResult

// Opens an existing file with the desktop's program for its type, or an
// http, https or mailto address. Targets come from records and imports, so
// nothing that could run as a program is ever opened: program and script
// files are refused, as are other address schemes. Never reports anything.
qint32 ShellOpen(const QString& sTarget);

// Why the file or address target did not open, from ShellOpen's result, in
// German with the target on its own line; "" when it opened.
QString NotOpenedText(qint32 result, const QString& sTarget);

// ShellOpen for a document the user asked to see (a record's text file): a
// path refused or not opened is answered with a message saying why.
qint32 OpenRecordDocument(const QString& sDocument);

} // namespace basVelunda
