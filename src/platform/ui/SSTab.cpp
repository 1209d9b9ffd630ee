#include "platform/ui/SSTab.h"

#include "platform/AppError.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace {

QStringList droppedFiles(const QMimeData* data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            files << url.toLocalFile();
    }
    return files;
}

} // namespace

SSTab::SSTab(QWidget* parent)
    : QTabWidget(parent)
{
    setAcceptDrops(true);
    // Every tab is in sight at once: the control asks for the room of all
    // of them, uncut, and never scrolls some behind arrows.
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
    connect(this, &QTabWidget::currentChanged, this, [this](int page) {
        const int previous = m_previous;
        m_previous = page;
        // Adding the first page is no change of page.
        if (previous >= 0 && page >= 0)
            emit Click(previous);
    });
}

void SSTab::setTab(int page)
{
    if (page < 0 || page >= count())
        throw AppError(380, QStringLiteral("Unzulässiger Eigenschaftswert"));
    setCurrentIndex(page);
}

// Controls on the pages that take drops themselves (text fields) would
// swallow a file dropped on them; the pages' controls are watched so that
// files reach the tab control wherever they are dropped.
void SSTab::tabInserted(int index)
{
    QTabWidget::tabInserted(index);
    watchDrops(widget(index));
}

void SSTab::watchDrops(QObject* object)
{
    if (!object || !object->isWidgetType())
        return;
    object->removeEventFilter(this);
    object->installEventFilter(this);
    for (QObject* child : object->children())
        watchDrops(child);
}

bool SSTab::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ChildAdded)
        watchDrops(static_cast<QChildEvent*>(event)->child());
    else if (takeDrop(event))
        return true;
    return QTabWidget::eventFilter(watched, event);
}

bool SSTab::takeDrop(QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (droppedFiles(drag->mimeData()).isEmpty())
            return false;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QStringList files = droppedFiles(drop->mimeData());
        if (files.isEmpty())
            return false;
        drop->acceptProposedAction();
        emit OLEDragDrop(files);
        return true;
    }
    default:
        return false;
    }
}

void SSTab::dragEnterEvent(QDragEnterEvent* event)
{
    if (!takeDrop(event))
        QTabWidget::dragEnterEvent(event);
}

void SSTab::dragMoveEvent(QDragMoveEvent* event)
{
    if (!takeDrop(event))
        QTabWidget::dragMoveEvent(event);
}

void SSTab::dropEvent(QDropEvent* event)
{
    if (!takeDrop(event))
        QTabWidget::dropEvent(event);
}
