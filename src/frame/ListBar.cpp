/*
 * Builds a column of header buttons, each with its own icon list below it, from the groups and
 * items of ListBarTable. One list is visible at a time, chosen by m_current, and every change of
 * that index is followed by showCurrent(). Clicks leave the bar through the two callbacks, which
 * carry item keys and group positions. After RemoveGroup() the positions no longer match those in
 * ListBarGroups(), so keys are the lasting way to name a group.
 */
#include "frame/ListBar.h"

#include "frame/ListBarTable.h"

#include "platform/sound/Sound.h"
#include "platform/ui/Twips.h"

#include <QScrollBar>
#include <QStyle>

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <QPainter>

namespace frame {

// Draws a coloured tile with the key as its text. The hue is the number times 47, modulo 360: "1"
// gives 47 and "12" gives 564 - 360 = 204. As 47 and 360 share no factor, the keys 0 to 359 all
// differ in hue. A key that is no number counts as 0 and is told apart by its text alone.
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

// Adds the groups in table order, so the first one has index 0 and is open at the start.
ListBar::ListBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SSListBar1"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(1);
    for (const ListGroup& group : ListBarGroups())
        addGroup(group.key, group.caption);
    showCurrent();
}

void ListBar::addGroup(const QString& key, const QString& caption)
{
    auto* header = new QPushButton(caption, this);
    header->setObjectName(QStringLiteral("group") + key);
    QFont small = header->font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    header->setFont(small);
    auto* list = new QListWidget(this);
    // The object name is where the group key is kept: GroupKey() reads it back and GroupList()
    // searches by it, so it must not be changed.
    list->setObjectName(key);
    list->setViewMode(QListView::IconMode);
    list->setFlow(QListView::TopToBottom);
    list->setWrapping(false);
    list->setMovement(QListView::Static);
    list->setIconSize(QSize(32, 32));
    list->setWordWrap(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // One column as wide as the bar leaves beside the scroll bar; the
    // captions get a smaller font where the longest would not fit.
    const int cell = twips(1815) - 2 * list->frameWidth()
                     - list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list) - 4;
    QStringList captions;
    for (const ListItem& item : ListBarItems())
        if (item.groupKey == key)
            captions.append(item.caption);
    QFont itemFont = small;
    // Measures with the current itemFont on each call, which lets the loop below see the effect of
    // every step.
    auto widest = [&] {
        const QFontMetrics metrics(itemFont);
        int w = 0;
        for (const QString& caption : captions)
            w = std::max(w, metrics.horizontalAdvance(caption));
        return w;
    };
    // Stops shrinking once the captions fit with 6 pixels to spare or the size is no longer above
    // 6 points. Starting at 8.1 the steps are 7.6, 7.1, 6.6, 6.1 and at the least 5.6; a caption
    // still too wide is left to the word wrap.
    while (widest() + 6 > cell && itemFont.pointSizeF() > 6)
        itemFont.setPointSizeF(itemFont.pointSizeF() - 0.5);
    list->setFont(itemFont);
    list->setGridSize(QSize(cell, 60));
    for (const ListItem& item : ListBarItems()) {
        if (item.groupKey != key)
            continue;
        auto* row = new QListWidgetItem(ListPicture(item.picture), item.caption, list);
        row->setData(Qt::UserRole, item.key);
        row->setSizeHint(QSize(cell, 60));
        row->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    // The callback is tested at the click, so it can be set after the bar has been built.
    connect(list, &QListWidget::itemClicked, this, [this](QListWidgetItem* row) {
        if (onItemClick)
            onItemClick(row->data(Qt::UserRole).toString());
    });
    // Looks up the header's position at each click, because RemoveGroup() shifts the later groups.
    // The previous index is taken before it is overwritten. A click on the open group is reported
    // too, with both numbers equal.
    connect(header, &QPushButton::clicked, this, [this, header] {
        int clicked = 0;
        while (clicked < count() && m_groups[clicked].header != header)
            ++clicked;
        const int previous = m_current;
        setCurrentIndex(clicked);
        if (onGroupClick)
            onGroupClick(clicked, previous);
    });
    m_layout->addWidget(header);
    // The stretch gives the spare height to the visible list; hidden lists take no room in the
    // layout.
    m_layout->addWidget(list, 1);
    m_groups.append({header, list});
}

void ListBar::showCurrent()
{
    for (int i = 0; i < count(); ++i)
        m_groups[i].list->setVisible(i == m_current);
}

// Ignores an index out of range and does not call onGroupClick, which is kept for clicks on a
// header.
void ListBar::setCurrentIndex(int index)
{
    if (index < 0 || index >= count())
        return;
    m_current = index;
    showCurrent();
}

QString ListBar::itemText(int index) const
{
    return index >= 0 && index < count() ? m_groups[index].header->text() : QString();
}

QPushButton* ListBar::groupButton(int index) const
{
    return index >= 0 && index < count() ? m_groups[index].header : nullptr;
}

QString ListBar::GroupKey(int index) const
{
    return index >= 0 && index < count() ? m_groups[index].list->objectName() : QString();
}

QString ListBar::OpenGroupKey() const { return GroupKey(m_current); }

// Without a match the open group stays as it was.
bool ListBar::SetOpenGroup(const QString& key)
{
    for (int i = 0; i < count(); ++i) {
        if (GroupKey(i) == key) {
            setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

// Deletes the two widgets, which also takes them out of the layout; pointers got earlier from
// groupButton() or GroupList() are invalid afterwards.
void ListBar::RemoveGroup(int index)
{
    if (index < 0 || index >= count())
        return;
    const Group group = m_groups.takeAt(index);
    delete group.header;
    delete group.list;
    // The open group stays open when one before it goes.
    if (index < m_current)
        --m_current;
    // Needed when the open group was the last: with index 2 of three removed, m_current falls back
    // to 1. If an open group in the middle goes, the next one moves into its place and opens. An
    // emptied bar ends at 0.
    if (m_current >= count())
        m_current = std::max(0, count() - 1);
    showCurrent();
}

// Returns null when no list has that key, also after its group was removed.
QListWidget* ListBar::GroupList(const QString& key) const
{
    return findChild<QListWidget*>(key);
}

void ListBar::PlaySoundFile(const QString& path)
{
    sound::PlayWave(path, true);
}

} // namespace frame
