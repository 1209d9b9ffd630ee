#include "frame/ListBar.h"

#include "frame/ListBarTable.h"

#include "platform/sound/Sound.h"

#include <QListWidget>
#include <QPainter>

namespace frame {

QIcon ListPicture(const QString& pictureKey)
{
    const int number = pictureKey.toInt();
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor face = QColor::fromHsv((number * 47) % 360, 150, 220);
    p.setBrush(face);
    p.setPen(face.darker(160));
    p.drawRoundedRect(QRectF(2, 2, 28, 28), 6, 6);
    p.setPen(Qt::black);
    QFont f = p.font();
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, pictureKey);
    return QIcon(picture);
}

ListBar::ListBar(QWidget* parent) : QToolBox(parent)
{
    setObjectName(QStringLiteral("SSListBar1"));
    for (const ListGroup& group : ListBarGroups()) {
        auto* list = new QListWidget(this);
        list->setObjectName(group.key);
        list->setViewMode(QListView::IconMode);
        list->setFlow(QListView::TopToBottom);
        list->setWrapping(false);
        list->setMovement(QListView::Static);
        list->setIconSize(QSize(32, 32));
        list->setGridSize(QSize(110, 60));
        for (const ListItem& item : ListBarItems()) {
            if (item.groupKey != group.key)
                continue;
            auto* row = new QListWidgetItem(ListPicture(item.picture), item.caption, list);
            row->setData(Qt::UserRole, item.key);
        }
        connect(list, &QListWidget::itemClicked, this, [this](QListWidgetItem* row) {
            if (onItemClick)
                onItemClick(row->data(Qt::UserRole).toString());
        });
        addItem(list, group.caption);
    }
    connect(this, &QToolBox::currentChanged, this, [this](int index) {
        const int previous = m_current;
        m_current = index;
        if (!m_settingGroup && onGroupClick)
            onGroupClick(index, previous);
    });
}

QString ListBar::GroupKey(int index) const
{
    const QWidget* page = widget(index);
    return page ? page->objectName() : QString();
}

QString ListBar::OpenGroupKey() const { return GroupKey(currentIndex()); }

bool ListBar::SetOpenGroup(const QString& key)
{
    for (int i = 0; i < count(); ++i) {
        if (GroupKey(i) == key) {
            m_settingGroup = true;
            setCurrentIndex(i);
            m_settingGroup = false;
            return true;
        }
    }
    return false;
}

void ListBar::RemoveGroup(int index)
{
    QWidget* page = widget(index);
    removeItem(index);
    delete page;
    m_current = currentIndex();
}

QListWidget* ListBar::GroupList(const QString& key) const
{
    return findChild<QListWidget*>(key);
}

void ListBar::PlaySoundFile(const QString& path)
{
    sound::PlayWave(path, true);
}

} // namespace frame
