#pragma once
// Per-user program settings: one INI file per application name, with
// sections and string values. Section and key names compare without regard
// to case, as the stored settings always did; a key may contain blanks and
// any other character.
//
// A file is read once and kept in memory until it changes on disk. A file
// that cannot be read cleanly (not UTF-8, control characters, lines that are
// neither a section nor a Name=Wert entry) is never written over: it is
// renamed aside and the user is told where it went; the program goes on with
// the defaults. Where even that fails, changes are not saved.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace settings {

// The stored value, or defaultValue when the section or key is missing.
QString GetSetting(const QString& app, const QString& section, const QString& key,
                   const QString& defaultValue = QString());

// Writes the value at once (nothing is kept back until program end); a value
// that is already stored leaves the file alone.
void SaveSetting(const QString& app, const QString& section, const QString& key,
                 const QString& value);

// Removes one key, or the whole section when key is empty. Missing entries are no error.
void DeleteSetting(const QString& app, const QString& section, const QString& key = QString());

// Every key of a section with its value, in alphabetical order of the keys.
QList<QPair<QString, QString>> GetAllSettings(const QString& app, const QString& section);

// Folder that holds the files; empty restores the user's configuration folder.
void SetSettingsFolder(const QString& folder);
QString SettingsFolder();

// The file that holds the settings of an application name.
QString SettingsFile(const QString& app);

// Why the bytes of a settings file cannot be read cleanly, as a German
// clause for the user ("sie ist in UTF-16 gespeichert ..."); empty when they can.
QString UnreadableReason(const QByteArray& bytes);

// How often a settings file has been read and parsed from disk since the
// program started: reads served from memory do not count.
int FileLoads();

} // namespace settings
