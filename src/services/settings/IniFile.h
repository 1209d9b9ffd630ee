#pragma once
// Reader and writer of INI-style text files (the import schemas among them),
// plus small path and list helpers.
//
// Format: lines written with CR LF, in the 8-bit code page when every
// character fits it (as earlier versions and other programs read them),
// else in UTF-8 behind a byte-order mark; a file is read as UTF-8 when it
// begins with that mark, else in the code page. A line whose text (blanks
// trimmed) starts with "[" heads a section; its name is that text without
// any brackets, trimmed. A name may head several sections; all of them
// count as that section. Names and keys compare with regard to case.
// A key line of key K starts (trimmed) with "K=" or "K ="; its value is the
// rest without leading blanks. Written key lines are "K = value".
//
// Every change rewrites the whole file and replaces it in one step, so a
// failing write leaves the old file as it was. Nothing here shows a message.

#include <QString>
#include <QStringList>
#include <QVariant>

class QComboBox;
class QListWidget;

namespace IniFile {

// Sets the key in the section, adding key and section when missing (a
// missing file is created). False when the file could not be written.
bool IniWriteValue(const QString& path, const QString& section, const QString& key,
                   const QVariant& value);
// Removes every section of that name with its lines; blank lines go too.
bool IniDeleteSection(const QString& path, const QString& section);
// Removes every line of the key inside the section; blank lines go too.
bool IniDeleteKey(const QString& path, const QString& section, const QString& key);
// Removes each key of the section, then the section.
void IniClearSection(const QString& path, const QString& section);

// Name lists are filled in file order and closed by one empty entry; a name
// that is itself empty ends the list there. True when a name was found.
bool IniGetSections(const QString& path, QStringList& names);
bool IniGetKeys(const QString& path, const QString& section, QStringList& names);

// The value of the key's last line in the section ("" when none). A missing
// file leaves value unchanged. True when the value is not empty.
bool IniReadValue(const QString& path, const QString& section, const QString& key,
                  QString& value);

// text with every occurrence of the one-character search text replaced by
// the replacement; both are trimmed first (in place), so a blank as
// replacement removes the character.
QString ReplaceAll(const QString& text, QString& search, QString& replacement);

// True when path names a file whose length can be read.
bool FileExists(const QString& path);

// Splits at the last "/": folder (completed by AddBackslash) and file name,
// both trimmed. True when both are non-empty.
bool SplitPath(const QString& path, QString& folder, QString& fileName);

// The folder trimmed, with the path separator added when it is not empty
// and does not end in one.
QString AddBackslash(const QString& folder);

// Selects the first entry whose trimmed text equals the trimmed text; with
// none the selection stays.
void SelectListText(QListWidget* list, const QString& text);
void SelectListText(QComboBox* list, const QString& text);

} // namespace IniFile
