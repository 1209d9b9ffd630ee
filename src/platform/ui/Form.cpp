#include "platform/ui/Form.h"

#include "platform/ui/DataControl.h"
#include "platform/ui/FormLoadedRule.h"
#include "platform/ui/FormWork.h"
#include "platform/ui/ScreenPlacement.h"

#include "platform/ui/Twips.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <vector>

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

// The works in progress, the innermost last, and the closes held back until
// the works in their windows have returned.
std::vector<FormWork*> runningWork;
struct HeldClose {
    QPointer<QWidget> window;
    bool byCode;
};
std::vector<HeldClose> heldCloses;

// What a close refused while work runs says, in the window's status bar.
const QString& workRunsText()
{
    static const QString text =
        QStringLiteral("Die Arbeit läuft noch; das Fenster kann geschlossen werden, wenn sie beendet ist.");
    return text;
}

// A refusal said for a pass of events in a handler stays this long: the
// handler's end is not known, and the text should outlive a short one.
constexpr int kRefusalShownMs = 10000;

// The refusals said until the work in their window ends, and the status
// bar each stands in.
struct SaidRefusal {
    QPointer<QWidget> window;
    QPointer<QStatusBar> bar;
};
std::vector<SaidRefusal> saidRefusals;

// The window's own status bar, else the main window's.
QStatusBar* statusBarFor(QWidget* window)
{
    for (QStatusBar* bar : window->findChildren<QStatusBar*>()) {
        if (bar->window() == window)
            return bar;
    }
    QStatusBar* hidden = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top == window || !qobject_cast<QMainWindow*>(top))
            continue;
        QStatusBar* bar = top->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
        if (bar && top->isVisible())
            return bar;
        if (bar && !hidden)
            hidden = bar;
    }
    return hidden;
}

// Says that the close of window waits for its work: in a status bar where
// there is one (untilEnd: until the work has ended, else for a while), else
// for a while in a tip over the window; never in a box the user must answer
// while the work runs.
void sayCloseRefused(QWidget* window, bool untilEnd)
{
    QStatusBar* bar = statusBarFor(window);
    if (!bar) {
        QToolTip::showText(window->mapToGlobal(window->rect().center()), workRunsText(), window, QRect(),
                           kRefusalShownMs);
        return;
    }
    bar->showMessage(workRunsText(), untilEnd ? 0 : kRefusalShownMs);
    if (untilEnd)
        saidRefusals.push_back({window, bar});
}

// The refusals whose window has no work left take back their text.
void unsayEndedRefusals()
{
    for (auto it = saidRefusals.begin(); it != saidRefusals.end();) {
        if (it->window && FormWork::Running(it->window)) {
            ++it;
            continue;
        }
        if (it->bar && it->bar->currentMessage() == workRunsText())
            it->bar->clearMessage();
        it = saidRefusals.erase(it);
    }
}

// Whether inner is outer or a widget it owns (a window it is the parent of
// included).
bool isWithin(const QWidget* inner, const QWidget* outer)
{
    for (const QObject* o = inner; o; o = o->parent()) {
        if (o == outer)
            return true;
    }
    return false;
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
    // Work that runs the window's events is under way in it: the window
    // stays until the work has returned.
    if (FormWork::HoldClose(m_self, m_closingByCode)) {
        event->ignore();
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

FormWork::FormWork(QWidget* form, std::function<void()> end) : m_form(form), m_end(std::move(end))
{
    runningWork.push_back(this);
}

FormWork::~FormWork()
{
    runningWork.erase(std::remove(runningWork.begin(), runningWork.end(), this), runningWork.end());
    unsayEndedRefusals();
    // The closes that waited for this work: the handler that ran it is still
    // on the stack, but a window closed from it is deleted only once control
    // is back in the event loop it came from.
    for (;;) {
        const auto due = std::find_if(heldCloses.begin(), heldCloses.end(),
                                      [](const HeldClose& c) { return !c.window || !Running(c.window); });
        if (due == heldCloses.end())
            break;
        const HeldClose close = *due;
        heldCloses.erase(due);
        auto* form = dynamic_cast<FormLifecycle*>(close.window.data());
        if (!form || form->IsUnloaded())
            continue;
        if (close.byCode)
            form->Unload();
        else
            close.window->close(); // as the user asked: UnloadMode stays "by user"
    }
}

bool FormWork::Running(const QWidget* window)
{
    return std::any_of(runningWork.begin(), runningWork.end(),
                       [window](const FormWork* w) { return w->m_form && isWithin(w->m_form, window); });
}

bool FormWork::EndAll()
{
    bool all = true;
    const std::vector<FormWork*> works = runningWork;
    for (FormWork* w : works) {
        if (!w->m_end) {
            all = false;
            continue;
        }
        w->m_closeAsked = true;
        if (!w->m_ended) {
            w->m_ended = true;
            w->m_end();
        }
    }
    return all;
}

bool FormWork::HoldClose(QWidget* window, bool byCode)
{
    std::vector<FormWork*> inside;
    for (FormWork* w : runningWork) {
        if (w->m_form && isWithin(w->m_form, window) && !(byCode && w->m_userClosesOnly))
            inside.push_back(w);
    }
    if (inside.empty())
        return false;
    if (std::any_of(inside.begin(), inside.end(), [](const FormWork* w) { return !w->m_end; })) {
        // Cannot be ended: the close is refused, and the user told why
        // nothing happens.
        const bool untilEnd = std::any_of(inside.begin(), inside.end(),
                                          [](const FormWork* w) { return !w->m_end && !w->m_userClosesOnly; });
        sayCloseRefused(window, untilEnd);
        return true;
    }
    for (FormWork* w : inside) {
        w->m_closeAsked = true;
        if (!w->m_ended) {
            w->m_ended = true;
            w->m_end();
        }
    }
    const bool held = std::any_of(heldCloses.begin(), heldCloses.end(),
                                  [window](const HeldClose& c) { return c.window == window; });
    if (!held)
        heldCloses.push_back({window, byCode});
    return true;
}

void DoEvents(QWidget* form)
{
    const FormWork events(form, FormWork::UserClosesOnly{});
    QCoreApplication::processEvents();
}

namespace {

// Marks a button that closes its window.
constexpr const char* kClosesWindow = "closesWindow";

} // namespace

void FormLifecycle::SetCloseButton(QAbstractButton* button)
{
    if (!button)
        return;
    button->setFocusPolicy(Qt::FocusPolicy(button->focusPolicy() & ~Qt::ClickFocus));
    button->setProperty(kClosesWindow, true);
}

bool FormLifecycle::IsCloseButton(const QAbstractButton* button)
{
    return button && button->property(kClosesWindow).toBool();
}

bool FormLifecycle::handleKey(QKeyEvent* event)
{
    if (event->modifiers() & ~(Qt::KeypadModifier))
        return false;
    QAbstractButton* target = nullptr;
    if (event->key() == Qt::Key_Escape) {
        target = m_cancelButton;
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // A multi-line text takes Return for a new line. One that cannot be
        // typed into (a protocol being read) leaves it to a default button
        // that closes the window, as OK does after reading; any other
        // default button (choosing a file, starting a run) is not pressed
        // from there.
        QWidget* focus = m_self->focusWidget();
        const auto* rich = qobject_cast<QTextEdit*>(focus);
        const auto* plain = qobject_cast<QPlainTextEdit*>(focus);
        if ((rich && !rich->isReadOnly()) || (plain && !plain->isReadOnly()))
            return false;
        if (auto* button = qobject_cast<QPushButton*>(focus))
            target = button;
        else if ((!rich && !plain) || IsCloseButton(m_defaultButton))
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
