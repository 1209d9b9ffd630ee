#include "platform/ui/HiddenPageKeys.h"

#include "platform/ui/SSTab.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>

namespace hiddenpagekeys {

namespace {

// Watches the key presses of the whole program: the shortcut map has passed
// a key on to the focused control when this sees it, so the controls in
// view had their turn.
class Watcher : public QObject {
public:
    Watcher(SSTab* tabs, int page) : QObject(tabs), m_tabs(tabs), m_page(page)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (!m_tabs || widget->window() != m_tabs->window())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
        if (modifiers != Qt::AltModifier)
            return false;
        if (QAbstractButton* control = controlFor(key->key())) {
            control->click();
            return true;
        }
        const QString text = key->text();
        return !text.isEmpty() && text.at(0).isPrint();
    }

private:
    // The enabled control of the hidden page whose caption marks that key.
    QAbstractButton* controlFor(int key) const
    {
        if (m_page < 0 || m_page >= m_tabs->count() || m_tabs->isTabVisible(m_page))
            return nullptr;
        QWidget* page = m_tabs->widget(m_page);
        for (QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
            const QKeySequence mnemonic = QKeySequence::mnemonic(button->text());
            if (!mnemonic.isEmpty() && mnemonic[0].key() == Qt::Key(key) && button->isEnabled())
                return button;
        }
        return nullptr;
    }

    QPointer<SSTab> m_tabs;
    int m_page;
};

} // namespace

void Keep(SSTab* tabs, int page)
{
    if (tabs)
        new Watcher(tabs, page);
}

} // namespace hiddenpagekeys
