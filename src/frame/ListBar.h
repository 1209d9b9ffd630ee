#pragma once
// The list bar at the frame's left edge: one page per group, each a list of
// items with a picture; the open group can be read and set by key, a group
// removed, a sound played.

#include <QList>
#include <QWidget>

#include <functional>

class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace frame {

class ListBar : public QWidget {
public:
    explicit ListBar(QWidget* parent = nullptr);

    int count() const { return int(m_groups.size()); }
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);
    QString itemText(int index) const;
    QPushButton* groupButton(int index) const;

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
    struct Group {
        QPushButton* header;
        QListWidget* list;
    };
    void addGroup(const QString& key, const QString& caption);
    void showCurrent();

    QVBoxLayout* m_layout;
    QList<Group> m_groups;
    int m_current = 0;
};

// The picture of a picture key: equal keys, equal pictures.
QIcon ListPicture(const QString& pictureKey);

} // namespace frame
