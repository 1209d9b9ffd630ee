#include "platform/settings/Settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

namespace settings {

namespace {

QString& folderOverride()
{
    static QString folder;
    return folder;
}

// QSettings treats "/" and "\" as group separators; our names may hold both, so they are escaped (and "%" with them, to stay unambiguous).
QString encodeName(const QString& name)
{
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

QString decodeName(const QString& stored)
{
    QString out;
    out.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        if (stored[i] == u'%' && i + 2 < stored.size()) {
            const QStringView code = QStringView(stored).mid(i + 1, 2);
            if (code == u"25" || code == u"2F" || code == u"5C") {
                out += QChar(code.toUShort(nullptr, 16));
                i += 2;
                continue;
            }
        }
        out += stored[i];
    }
    return out;
}

// The stored spelling of a name that matches without regard to case, or the
// encoded name itself when nothing matches yet.
QString storedName(const QStringList& existing, const QString& name)
{
    const QString encoded = encodeName(name);
    if (existing.contains(encoded))
        return encoded;
    for (const QString& candidate : existing) {
        if (candidate.compare(encoded, Qt::CaseInsensitive) == 0)
            return candidate;
    }
    return encoded;
}

QString storedSection(QSettings& s, const QString& section)
{
    return storedName(s.childGroups(), section);
}

QString storedKey(QSettings& s, const QString& key)
{
    return storedName(s.childKeys(), key);
}

QString valueText(const QVariant& value)
{
    // A hand-edited line with unquoted commas comes back as a list.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

} // namespace

void SetSettingsFolder(const QString& folder)
{
    folderOverride() = folder;
}

QString SettingsFolder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Velunda");
}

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
    QSettings s(SettingsFile(app), QSettings::IniFormat);
    s.beginGroup(storedSection(s, section));
    const QString k = storedKey(s, key);
    if (!s.contains(k))
        return defaultValue;
    return valueText(s.value(k));
}

void SaveSetting(const QString& app, const QString& section, const QString& key,
                 const QString& value)
{
    QDir().mkpath(SettingsFolder());
    QSettings s(SettingsFile(app), QSettings::IniFormat);
    s.beginGroup(storedSection(s, section));
    s.setValue(storedKey(s, key), value);
    s.endGroup();
    s.sync();
}

void DeleteSetting(const QString& app, const QString& section, const QString& key)
{
    if (section.isEmpty())
        return; // never wipe the whole file
    QSettings s(SettingsFile(app), QSettings::IniFormat);
    const QString group = storedSection(s, section);
    if (key.isEmpty()) {
        s.remove(group);
    } else {
        s.beginGroup(group);
        s.remove(storedKey(s, key));
        s.endGroup();
    }
    s.sync();
}

QList<QPair<QString, QString>> GetAllSettings(const QString& app, const QString& section)
{
    QSettings s(SettingsFile(app), QSettings::IniFormat);
    s.beginGroup(storedSection(s, section));
    QList<QPair<QString, QString>> result;
    const QStringList keys = s.childKeys();
    for (const QString& k : keys)
        result.append({decodeName(k), valueText(s.value(k))});
    return result;
}

} // namespace settings
