#pragma once
// The list bar at the frame's left edge: one page per group, each a list of
// items with a picture; the open group can be read and set by key, a group
// removed, a sound played.

#include <QToolBox>

#include <functional>

class QListWidget;

namespace frame {

class ListBar : public QToolBox {
public:
    explicit ListBar(QWidget* parent = nullptr);

    QString OpenGroupKey() const;
    // False when no group has that key.
    bool SetOpenGroup(const QString& key);
    int GroupCount() const { return count(); }
    QString GroupKey(int index) const;
    void RemoveGroup(int index);
    QListWidget* GroupList(const QString& key) const;
    void PlaySoundFile(const QString& path);

    std::function<void(const QString& itemKey)> onItemClick;
    std::function<void(int clicked, int previous)> onGroupClick;

private:
    int m_current = 0;
    bool m_settingGroup = false;
};

// The picture of a picture key: equal keys, equal pictures.
QIcon ListPicture(const QString& pictureKey);

} // namespace frame
