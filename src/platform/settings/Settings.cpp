/*
 * Keeps string settings by section and key in one INI file per program name, read and written
 * through QSettings, with a parsed copy of each file held in memory by path. The accessors lock
 * one mutex and get the file's entry from current(), which reloads it when the file's stamp on
 * disk has changed. A load checks the raw bytes before QSettings parses them; a file that fails is
 * renamed aside or, if that is impossible, blocks saving. Changes go through write(), which also
 * refreshes the entry. Messages for the user are collected under the lock and shown after its
 * release.
 */
#include "platform/settings/Settings.h"

#include "platform/ErrorTrace.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringList>

#include <functional>

namespace settings {

namespace {

// Error number recorded when a change is not saved (path/file access error).
constexpr int kNotSaved = 75;

// Empty means no override, so SettingsFolder() falls back to the standard location.
QString& folderOverride()
{
    static QString folder;
    return folder;
}

// QSettings treats "/" and "\" as group separators; our names may hold both, so they are escaped (and "%" with them, to stay unambiguous).
QString encodeName(const QString& name)
{
    // "a/b%" becomes "a%2Fb%25". Lookups compare encoded names with stored ones, so callers' names
    // must pass through here before any find().
    QString out;
    out.reserve(name.size());
    for (QChar c : name) {
        if (c == u'%')
            out += QStringLiteral("%25");
        else if (c == u'/')
            out += QStringLiteral("%2F");
        else if (c == u'\\')
            out += QStringLiteral("%5C");
        else
            out += c;
    }
    return out;
}

// Undoes encodeName in a single pass and touches only its three codes; any other "%" stays as it
// is. "%252F" gives "%2F" and not "/", because the decoded "%" is not looked at again.
QString decodeName(const QString& stored)
{
    QString out;
    out.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        if (stored[i] == u'%' && i + 2 < stored.size()) {
            const QStringView code = QStringView(stored).mid(i + 1, 2);
            if (code == u"25" || code == u"2F" || code == u"5C") {
                out += QChar(code.toUShort(nullptr, 16));
                // Together with the loop's own step this passes over all three characters of the
                // code.
                i += 2;
                continue;
            }
        }
        out += stored[i];
    }
    return out;
}

QString valueText(const QVariant& value)
{
    // A hand-edited line with unquoted commas comes back as a list.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

// Names as stored, found by their exact spelling first, else by the first
// one in file order that matches without regard to case.
class Names {
public:
    // The index is the item's position in the caller's list, so add() has to go in step with the
    // append there. With "Pfad" at 0 and "PFAD" at 1, find("PFAD") gives 1 by exact spelling,
    // while find("pfad") gives 0, the first one folded.
    void add(const QString& stored, qsizetype index)
    {
        m_exact.insert(stored, index);
        const QString folded = stored.toCaseFolded();
        if (!m_folded.contains(folded))
            m_folded.insert(folded, index);
    }
    qsizetype find(const QString& name) const
    {
        if (const auto it = m_exact.constFind(name); it != m_exact.cend())
            return *it;
        // -1 tells the callers that neither spelling is there.
        return m_folded.value(name.toCaseFolded(), -1);
    }

private:
    QHash<QString, qsizetype> m_exact;
    QHash<QString, qsizetype> m_folded;
};

// Names are kept encoded, as stored. The pointer from find() goes into values and is good only
// until the owning entry is filled or loaded again.
struct Section {
    QString stored;
    QList<QPair<QString, QString>> values;   // stored key and value, in the file's order
    Names keys;

    const QPair<QString, QString>* find(const QString& encodedKey) const
    {
        const qsizetype i = keys.find(encodedKey);
        return i < 0 ? nullptr : &values[i];
    }
};

// One state of the file on disk; a change of any part means it is read again.
struct Stamp {
    bool exists = false;
    bool isFile = false;
    qint64 size = -1;
    qint64 modified = 0;
    qint64 changed = 0;      // also moves when another file is renamed into place
    bool operator==(const Stamp&) const = default;
};

// A missing file keeps the default fields, so two stamps of a missing file are equal and its
// absence does not cause a reload on each access.
Stamp stampOf(const QString& path)
{
    const QFileInfo info(path);
    Stamp s;
    s.exists = info.exists();
    if (!s.exists)
        return s;
    s.isFile = info.isFile();
    s.size = info.size();
    s.modified = info.lastModified().toMSecsSinceEpoch();
    s.changed = info.metadataChangeTime().toMSecsSinceEpoch();
    return s;
}

// What is known of one settings file.
struct Entry {
    // False for an entry just created by the hash and after a failed write; either way the next
    // current() loads the file.
    bool loaded = false;
    Stamp stamp;
    bool refuseWrites = false;   // the file could be neither read nor set aside
    QList<Section> sections;
    Names names;

    const Section* section(const QString& encodedSection) const
    {
        const qsizetype i = names.find(encodedSection);
        return i < 0 ? nullptr : &sections[i];
    }
};

// Guards the cache and the load counter. The mutex is not recursive, so a function holding it must
// not call another one that locks it; the helpers taking an Entry expect it to be held already.
QMutex& cacheMutex()
{
    static QMutex mutex;
    return mutex;
}

// An entry's reference may dangle once the hash grows or is cleared, so it is used only while the
// lock is held.
QHash<QString, Entry>& cache()
{
    static QHash<QString, Entry> entries;
    return entries;
}

// Counts the times a file's bytes were read. Missing or unopenable files do not count, nor does
// the refill after a write.
int& loadCount()
{
    static int count = 0;
    return count;
}

// Takes the sections and keys from QSettings' reading of the file (or its
// state after a write, which needs no second parse).
void fill(Entry& e, QSettings& s)
{
    e.sections.clear();
    e.names = Names();
    // One level of groups is enough: encodeName leaves no separator in a name, so saving creates
    // no deeper nesting.
    const QStringList groups = s.childGroups();
    for (const QString& group : groups) {
        Section section;
        section.stored = group;
        s.beginGroup(group);
        const QStringList keys = s.childKeys();
        for (const QString& key : keys) {
            // The size before the append is the index the new pair gets; swapping the two lines
            // would make every lookup point one too far.
            section.keys.add(key, section.values.size());
            section.values.append({key, valueText(s.value(key))});
        }
        s.endGroup();
        e.names.add(group, e.sections.size());
        e.sections.append(std::move(section));
    }
}

// The time goes down to the second; if that name is taken, "-2" is appended, then "-3" and so on,
// so an earlier renamed file is not overwritten.
QString asideName(const QString& path)
{
    const QString base = path + QStringLiteral(".unlesbar-")
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = base;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = base + QLatin1Char('-') + QString::number(n);
    return name;
}

// The entry stays loaded with its stamp and no sections, so reads give the defaults and the user
// is told once, not on every access. The refusal ends when the stamp changes, since load() then
// starts from a fresh entry.
void refuse(Entry& e, const QString& path, const QString& reason, QString& notice)
{
    e.refuseWrites = true;
    qCWarning(lcSettings, "Settings file %s cannot be read (%s); changes to it are not saved", qPrintable(path),
             qPrintable(reason));
    notice = QStringLiteral("Die Einstellungsdatei\n%1\nkann nicht gelesen werden: %2.\n\n"
                            "Damit sie nicht überschrieben wird, speichert das Programm keine Einstellungen, "
                            "solange die Datei so bleibt. Bis dahin gelten die Grundeinstellungen.")
                 .arg(QDir::toNativeSeparators(path), reason);
}

// Keeps the unreadable file as it is under another name; the program goes on
// with no settings, and the next save starts a new file.
void setAside(Entry& e, const QString& path, const QString& reason, QString& notice)
{
    const QString aside = asideName(path);
    if (!QFile::rename(path, aside)) {
        refuse(e, path, reason + QStringLiteral(", und sie lässt sich nicht umbenennen"), notice);
        return;
    }
    // The rename changed what is at the path. Without the new stamp the next access would see a
    // difference and load again.
    e.stamp = stampOf(path);
    qCWarning(lcSettings, "Settings file %s cannot be read (%s); renamed to %s", qPrintable(path), qPrintable(reason),
             qPrintable(aside));
    notice = QStringLiteral("Die Einstellungsdatei\n%1\nkann nicht gelesen werden: %2.\n\n"
                            "Damit nichts aus ihr verloren geht, wurde sie unverändert umbenannt in\n%3\n\n"
                            "Das Programm arbeitet mit den Grundeinstellungen weiter. Einstellungen wie die Pfade "
                            "der externen Programme können Sie aus der umbenannten Datei wieder eintragen.")
                 .arg(QDir::toNativeSeparators(path), reason, QDir::toNativeSeparators(aside));
}

void load(Entry& e, const QString& path, QString& notice)
{
    e = Entry();
    e.loaded = true;
    // Taken before the bytes are read: a change made during the reading then leaves a stamp that
    // differs from the disk, and the next access reads again.
    e.stamp = stampOf(path);
    // No file is a normal state: the entry is empty and writable, and the first save creates the
    // file.
    if (!e.stamp.exists)
        return;
    if (!e.stamp.isFile) {
        refuse(e, path, QStringLiteral("sie ist keine gewöhnliche Datei"), notice);
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        refuse(e, path, QStringLiteral("sie lässt sich nicht öffnen (%1)").arg(file.errorString()), notice);
        return;
    }
    const QByteArray bytes = file.readAll();
    // Closed before setAside() may rename it, as Windows does not rename a file held open this
    // way.
    file.close();
    ++loadCount();
    // The bytes are checked first because a later save rewrites the file from what QSettings
    // understood; lines it could not take in would be lost.
    QString reason = UnreadableReason(bytes);
    if (reason.isEmpty()) {
        QSettings s(path, QSettings::IniFormat);
        if (s.status() == QSettings::FormatError)
            reason = QStringLiteral("ihr Aufbau ist fehlerhaft (etwa eine Abschnittsüberschrift ohne „]“)");
        else
            fill(e, s);
    }
    if (!reason.isEmpty()) {
        e.sections.clear();
        e.names = Names();
        setAside(e, path, reason, notice);
    }
}

// The entry of the file as it is on disk now; reads it only when it changed.
Entry& current(const QString& path, QString& notice)
{
    // Creates an unloaded entry for a path not seen before, which the next line then loads.
    Entry& e = cache()[path];
    // Each access costs a look at the file's metadata, but a parse only after a change, so edits
    // by hand or by another program are picked up.
    if (!e.loaded || stampOf(path) != e.stamp)
        load(e, path, notice);
    return e;
}

// SaveSetting and DeleteSetting return nothing, so a failure is recorded in the error trace
// instead.
void notSaved(const QString& path, const QString& why)
{
    errortrace::Record(lcSettings(), kNotSaved, QStringLiteral("Die Einstellung wurde nicht gespeichert: %1").arg(why),
                       path);
}

// Expects the entry fresh from current(). On success it refills the entry, which invalidates any
// Section or value pointer the caller still holds.
void write(Entry& e, const QString& path, const std::function<void(QSettings&)>& change)
{
    if (e.refuseWrites) {
        notSaved(path, QStringLiteral("die Einstellungsdatei kann nicht gelesen werden"));
        return;
    }
    // The folder may not exist before the first save.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSettings s(path, QSettings::IniFormat);
    change(s);
    // Writes now. Left to the destructor, the writing would come after the status check and a
    // failure would go unnoticed.
    s.sync();
    if (s.status() != QSettings::NoError) {
        notSaved(path, QStringLiteral("die Einstellungsdatei kann nicht geschrieben werden"));
        // The entry may no longer match the file, so the next access reads it from disk.
        e.loaded = false;
        return;
    }
    fill(e, s);
    // Takes over the stamp of our own write, which would otherwise look like a foreign change and
    // cause a needless reload.
    e.stamp = stampOf(path);
}

// Shown after the cache is unlocked: the message box runs an event loop in
// which other settings may be read.
void tellUser(const QString& notice)
{
    if (notice.isEmpty() || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;   // logged already; a program without windows has no one to tell
    Dialogs::MsgBox(notice, Msg::Exclamation, QStringLiteral("VELUNDA"));
}

} // namespace

// Returns an empty string for a readable file, else a German reason that is put into the user's
// message. The encoding is tested before the lines, so that a wrongly encoded file is reported as
// such and not as a malformed line.
QString UnreadableReason(const QByteArray& bytes)
{
    // The UTF-32 little-endian mark begins with FF FE and is caught by the first test. The
    // big-endian one starts with zero bytes, hence the explicit length of 4.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") || bytes.startsWith(QByteArray("\0\0\xFE\xFF", 4)))
        return QStringLiteral("sie ist in UTF-16 oder UTF-32 gespeichert, nicht in UTF-8");
    if (bytes.contains('\0'))
        return QStringLiteral("sie enthält Nullzeichen (vielleicht ist sie in UTF-16 gespeichert)");
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return QStringLiteral("sie enthält Zeichen, die kein gültiges UTF-8 sind "
                              "(vielleicht ist sie in einem anderen Zeichensatz gespeichert)");
    // A mark left in front of "[Name]" would make the first line fail the test for a section
    // heading.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // Pairs go first: replacing single "\r" before them would turn each "\r\n" into two line
    // breaks and falsify the line numbers reported below.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = text.split(QLatin1Char('\n'));
    bool continued = false;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString& line = lines[n];
        for (QChar c : line) {
            if (c.unicode() < 0x20 && c != u'\t')
                return QStringLiteral("Zeile %1 enthält Steuerzeichen").arg(n + 1);
        }
        const QString t = line.trimmed();
        // After a line ending in "\" the next one may have any form: in "Pfade=a, \" followed by
        // "b", the second line has no "=" but fits as a continuation.
        const bool fits = continued || t.isEmpty() || t.startsWith(u';') || t.startsWith(u'#')
                          || t.startsWith(u'[') || t.contains(u'=');
        if (!fits)
            return QStringLiteral("Zeile %1 ist weder eine Abschnittsüberschrift „[Name]“ noch ein Eintrag "
                                  "„Name=Wert“")
                .arg(n + 1);
        continued = t.endsWith(u'\\');
    }
    return QString();
}

int FileLoads()
{
    const QMutexLocker lock(&cacheMutex());
    return loadCount();
}

// An empty folder restores the standard location. Clearing the cache also drops refusals to write,
// so every file is judged anew on its next use.
void SetSettingsFolder(const QString& folder)
{
    const QMutexLocker lock(&cacheMutex());
    folderOverride() = folder;
    cache().clear();
}

QString SettingsFolder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    // The generic location does not depend on the application's name, so programs run by the same
    // user share this folder.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Velunda");
}

// Characters unfit for a file name become "_": "A/B:1" gives "A_B_1.ini". Names differing only in
// such characters share one file, and an empty name gives "_.ini".
QString SettingsFile(const QString& app)
{
    QString name = app;
    for (QChar& c : name) {
        if (!(c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.' || c == u' '))
            c = u'_';
    }
    if (name.isEmpty())
        name = QStringLiteral("_");
    return SettingsFolder() + QLatin1Char('/') + name + QStringLiteral(".ini");
}

QString GetSetting(const QString& app, const QString& section, const QString& key,
                   const QString& defaultValue)
{
    const QString path = SettingsFile(app);
    QString notice;
    QString result = defaultValue;
    {
        const QMutexLocker lock(&cacheMutex());
        const Entry& e = current(path, notice);
        if (const Section* s = e.section(encodeName(section))) {
            // A stored empty value counts as found and is returned as empty; the default serves
            // only when the section or key is missing.
            if (const auto* v = s->find(encodeName(key)))
                result = v->second;
        }
    }
    tellUser(notice);
    return result;
}

void SaveSetting(const QString& app, const QString& section, const QString& key,
                 const QString& value)
{
    const QString path = SettingsFile(app);
    QString notice;
    {
        const QMutexLocker lock(&cacheMutex());
        Entry& e = current(path, notice);
        const Section* s = e.section(encodeName(section));
        const auto* v = s ? s->find(encodeName(key)) : nullptr;
        // Saving the value already stored leaves the file untouched.
        if (!v || v->second != value) {
            // Another spelling already stored is replaced, not joined by a second key.
            const QString group = s ? s->stored : encodeName(section);
            // Names are copied because write() refills the entry, after which s and v no longer
            // point to valid data. With "Pfad" stored, saving "PFAD" updates "Pfad".
            const QString name = v ? v->first : encodeName(key);
            write(e, path, [&](QSettings& q) {
                q.beginGroup(group);
                q.setValue(name, value);
                q.endGroup();
            });
        }
    }
    tellUser(notice);
}

// An empty key deletes the whole section. If the section or key does not exist, nothing is
// written.
void DeleteSetting(const QString& app, const QString& section, const QString& key)
{
    if (section.isEmpty())
        return; // never wipe the whole file
    const QString path = SettingsFile(app);
    QString notice;
    {
        const QMutexLocker lock(&cacheMutex());
        Entry& e = current(path, notice);
        const Section* s = e.section(encodeName(section));
        const auto* v = s && !key.isEmpty() ? s->find(encodeName(key)) : nullptr;
        if (s && key.isEmpty()) {
            const QString group = s->stored;
            write(e, path, [&](QSettings& q) { q.remove(group); });
        } else if (v) {
            const QString group = s->stored;
            const QString name = v->first;
            write(e, path, [&](QSettings& q) {
                q.beginGroup(group);
                q.remove(name);
                q.endGroup();
            });
        }
    }
    tellUser(notice);
}

// Keys come back decoded, in their stored spelling; a missing section gives an empty list.
QList<QPair<QString, QString>> GetAllSettings(const QString& app, const QString& section)
{
    const QString path = SettingsFile(app);
    QString notice;
    QList<QPair<QString, QString>> result;
    {
        const QMutexLocker lock(&cacheMutex());
        const Entry& e = current(path, notice);
        if (const Section* s = e.section(encodeName(section))) {
            for (const auto& [key, value] : s->values)
                result.append({decodeName(key), value});
        }
    }
    tellUser(notice);
    return result;
}

} // namespace settings
