#include "platform/ui/Form.h"

#include "platform/ui/DataControl.h"
#include "platform/ui/FormLoadedRule.h"
#include "platform/ui/ScreenPlacement.h"

#include "platform/ui/Twips.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

namespace {

// Whether a layout (or one nested in it) places the widget.
bool placedByLayout(const QLayout* layout, const QWidget* widget)
{
    if (!layout)
        return false;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget || placedByLayout(item->layout(), widget))
            return true;
    }
    return false;
}

// The width a caption or button needs to show its text on one line.
int roomForText(QWidget* w)
{
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->wordWrap() || !label->pixmap().isNull() || label->text().isEmpty()
            || label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text()))
            return 0;
        return label->sizeHint().width();
    }
    if (auto* button = qobject_cast<QPushButton*>(w)) {
        if (button->text().isEmpty() || !button->icon().isNull())
            return 0;
        QString text = button->text();
        text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'));
        QStyleOptionButton opt;
        opt.initFrom(button);
        const int padding = button->width()
                            - button->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, button).width();
        return button->fontMetrics().horizontalAdvance(text) + padding;
    }
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
        return static_cast<QAbstractButton*>(w)->text().isEmpty() ? 0 : w->sizeHint().width();
    return 0;
}

// Captions, buttons and tick boxes placed at a given size grow to hold their
// German text at the program's font: the text wins over the size. A caption
// aligned right grows to the left, so it stays against its field.
void growPlacedTexts(QWidget& form)
{
    for (QWidget* w : form.findChildren<QWidget*>()) {
        QWidget* parent = w->parentWidget();
        if (!parent || w->isWindow() || placedByLayout(parent->layout(), w))
            continue;
        if (qobject_cast<QAbstractButton*>(parent) || qobject_cast<QAbstractScrollArea*>(parent->parentWidget()))
            continue;
        const int needs = roomForText(w);
        if (needs <= w->width())
            continue;
        const int grow = needs - w->width();
        const auto* label = qobject_cast<QLabel*>(w);
        if (label && (label->alignment() & Qt::AlignRight))
            w->setGeometry(w->x() - grow, w->y(), needs, w->height());
        else
            w->resize(needs, w->height());
    }
}

void (*loadedRule)(QWidget&) = nullptr;
void (*firstActivatedRule)(QWidget&) = nullptr;

} // namespace

void SetFormLoadedRule(void (*rule)(QWidget& form))
{
    loadedRule = rule;
}

void SetFormFirstActivatedRule(void (*rule)(QWidget& form))
{
    firstActivatedRule = rule;
}

void FormLifecycle::Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    Form_Load();
    growPlacedTexts(*m_self);
    if (loadedRule && !m_unloaded)
        loadedRule(*m_self);
}

bool FormLifecycle::Unload()
{
    if (m_unloaded)
        return true;
    m_closingByCode = true;
    const bool closed = m_self->close();
    m_closingByCode = false;
    return closed;
}

void FormLifecycle::Activate()
{
    m_activationPending = false;
    const bool first = !m_activatedOnce;
    m_activatedOnce = true;
    Form_Activate();
    if (first && firstActivatedRule && !m_unloaded && m_self->isVisible())
        firstActivatedRule(*m_self);
}

void FormLifecycle::RunPendingActivation()
{
    if (m_activationPending && !m_unloaded && m_self->isVisible())
        Activate();
}

void FormLifecycle::handleShow(QShowEvent* event)
{
    if (event->spontaneous())
        return; // restored from the task bar: not a new showing
    // The main window takes the screen, and fits it when restored; every
    // other window stands on it whole.
    if (m_self->isWindow() && !qobject_cast<QMainWindow*>(m_self))
        ui::Place(*m_self);
    else if (m_self->isWindow())
        ui::KeepRestoredInside(*m_self);
    m_activationPending = true;
    // Run after the window is on screen; a modal show runs it sooner itself.
    QTimer::singleShot(0, m_self, [this] { RunPendingActivation(); });
}

void FormLifecycle::handleClose(QCloseEvent* event)
{
    if (!m_loaded) { // never used: nothing to ask
        m_unloaded = true;
        event->accept();
        return;
    }
    int cancel = 0;
    Form_QueryUnload(cancel, m_closingByCode ? UnloadByCode : UnloadByUser);
    if (cancel == 0)
        Form_Unload(cancel);
    // The form's data controls store an edited record before it goes; a
    // Validate handler that refuses keeps the form open.
    if (cancel == 0 && !DataControl::SaveAllIfDirty(m_self))
        cancel = 1;
    if (cancel != 0) {
        event->ignore();
        return;
    }
    m_unloaded = true;
    event->accept();
}

bool FormLifecycle::handleKey(QKeyEvent* event)
{
    if (event->modifiers() & ~(Qt::KeypadModifier))
        return false;
    QAbstractButton* target = nullptr;
    if (event->key() == Qt::Key_Escape) {
        target = m_cancelButton;
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // A multi-line text takes Return for a new line; one that cannot be
        // typed into leaves it to the default button.
        QWidget* focus = m_self->focusWidget();
        if (auto* text = qobject_cast<QTextEdit*>(focus); text && !text->isReadOnly())
            return false;
        if (auto* text = qobject_cast<QPlainTextEdit*>(focus); text && !text->isReadOnly())
            return false;
        if (auto* button = qobject_cast<QPushButton*>(focus))
            target = button;
        else
            target = m_defaultButton;
    }
    if (!target || !target->isVisible() || !target->isEnabled())
        return false;
    target->click();
    event->accept();
    return true;
}

QString FormLifecycle::Caption() const
{
    return m_self->windowTitle();
}

void FormLifecycle::SetCaption(const QString& caption)
{
    m_self->setWindowTitle(caption);
}

int FormLifecycle::frameExtraWidth() const
{
    return m_self->frameGeometry().width() - m_self->width();
}

int FormLifecycle::frameExtraHeight() const
{
    return m_self->frameGeometry().height() - m_self->height();
}

int FormLifecycle::Left() const { return toTwips(m_self->x()); }
int FormLifecycle::Top() const { return toTwips(m_self->y()); }
int FormLifecycle::Width() const { return toTwips(m_self->frameGeometry().width()); }
int FormLifecycle::Height() const { return toTwips(m_self->frameGeometry().height()); }
int FormLifecycle::ScaleWidth() const { return toTwips(m_self->width()); }
int FormLifecycle::ScaleHeight() const { return toTwips(m_self->height()); }

void FormLifecycle::SetLeft(int value) { m_self->move(twips(value), m_self->y()); }
void FormLifecycle::SetTop(int value) { m_self->move(m_self->x(), twips(value)); }

void FormLifecycle::SetWidth(int value)
{
    m_self->resize(qMax(0, twips(value) - frameExtraWidth()), m_self->height());
}

void FormLifecycle::SetHeight(int value)
{
    m_self->resize(m_self->width(), qMax(0, twips(value) - frameExtraHeight()));
}

void FormLifecycle::Move(int left, int top, int width, int height)
{
    m_self->move(twips(left), twips(top));
    if (width >= 0)
        SetWidth(width);
    if (height >= 0)
        SetHeight(height);
}

int FormLifecycle::WindowState() const
{
    const Qt::WindowStates s = m_self->windowState();
    if (s & Qt::WindowMinimized)
        return Minimized;
    if (s & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return Maximized;
    return Normal;
}

void FormLifecycle::SetWindowState(int state)
{
    Load();
    Qt::WindowStates s = m_self->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (state == Minimized)
        s |= Qt::WindowMinimized;
    else if (state == Maximized)
        s |= Qt::WindowMaximized;
    m_self->setWindowState(s);
}
