/*
 * Runs a widget's key presses through a list of rules before the widget sees them. KeyRules::apply
 * hangs a filter on the widget; the filter turns a press into a character code and asks the rules
 * in their order. The first rule that refuses ends the walk and the key is swallowed. Code 0 means
 * a key that types nothing, which goes by without asking the rules.
 */
#include "platform/ui/KeyRules.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

constexpr int kEnter = 13;
constexpr int kBackspace = 8;

void queueTab(QWidget* widget)
{
    // Posted, so the Tab arrives after the present Enter has been dealt with; the event queue then
    // owns the event. It carries no text, so keyCode gives 0 and the rules let it pass.
    QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
}

bool hasRecord(const KeyRule::NeedsRecord& rule)
{
    const db::Recordset rs = rule.recordset ? rule.recordset() : db::Recordset();
    return rs && rs.RecordCount() > 0;
}

} // namespace

// As a child of the widget the filter is deleted with it, and apply can find it there again.
KeyRuleFilter::KeyRuleFilter(QWidget* widget, QList<KeyRule::Rule> rules)
    : QObject(widget), m_widget(widget), m_rules(std::move(rules))
{
    widget->installEventFilter(this);
}

bool KeyRuleFilter::passes(int code)
{
    using namespace KeyRule;
    // Order matters: after an EnterAsTabRule, a later OnEnter gets no Enter to act on.
    for (const Rule& rule : m_rules) {
        bool pass = true;
        if (std::holds_alternative<EnterAsTabRule>(rule)) {
            if (code == kEnter) {
                queueTab(m_widget);
                pass = false;
            }
        } else if (std::holds_alternative<DropEnterRule>(rule)) {
            pass = code != kEnter;
        } else if (const auto* enter = std::get_if<OnEnter>(&rule)) {
            if (code == kEnter) {
                pass = enter->keepKey;
                // A copy: the action may close the form that owns these rules.
                if (const auto action = enter->action)
                    action();
            }
        } else if (const auto* chars = std::get_if<Chars>(&rule)) {
            // With first 48, last 57 and 8 in also, codes 53 and 8 pass while 65 and Enter's 13
            // are refused.
            pass = (code >= chars->first && code <= chars->last) || chars->also.contains(code);
        } else if (const auto* max = std::get_if<MaxTyped>(&rule)) {
            // The length is read before the key takes effect: with a limit of 5, a key passes at 4
            // characters and is refused at 5, Enter included.
            pass = code == kBackspace || KeyRules::textLength(m_widget) < max->length;
        } else if (const auto* needs = std::get_if<NeedsRecord>(&rule)) {
            if (!hasRecord(*needs)) {
                pass = false;
                if (const auto onEmpty = needs->onEmpty)
                    onEmpty();
            }
        }
        if (!pass)
            return false;
    }
    return true;
}

bool KeyRuleFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_widget && event->type() == QEvent::KeyPress) {
        const int code = KeyRules::keyCode(static_cast<QKeyEvent*>(event));
        if (code != 0 && !passes(code))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

namespace KeyRules {

void apply(QWidget* widget, std::initializer_list<KeyRule::Rule> rules)
{
    KeyRules::apply(widget, QList<KeyRule::Rule>(rules));
}

void apply(QWidget* widget, const QList<KeyRule::Rule>& rules)
{
    if (!widget)
        return;
    // Rules are replaced, not added to: the old filter goes at once, so two sets never act on one
    // key. An empty list just removes the rules.
    const auto old = widget->findChildren<KeyRuleFilter*>(QString(), Qt::FindDirectChildrenOnly);
    for (KeyRuleFilter* filter : old)
        delete filter;
    if (!rules.isEmpty())
        new KeyRuleFilter(widget, rules);
}

int keyCode(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kEnter;
    case Qt::Key_Backspace:
        return kBackspace;
    default:
        break;
    }
    // Shortcuts (Ctrl+V, Ctrl+C ...) type nothing; AltGr arrives as
    // Ctrl+Alt on some systems and does type.
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool altGr = (mods & Qt::ControlModifier) && (mods & Qt::AltModifier);
    if ((mods & (Qt::ControlModifier | Qt::MetaModifier)) && !altGr)
        return 0;
    const QString text = event->text();
    if (text.isEmpty())
        return 0;
    // Read as UCS-4, so a character stored as two UTF-16 units counts as one code: U+1F600 gives
    // 128512.
    const char32_t ch = text.toUcs4().value(0);
    // Tab (9), Esc (27) and Delete (127) can carry a control character as text; they count as
    // typing nothing.
    if (ch < 32 || ch == 127)
        return 0;
    return int(ch);
}

int textLength(const QWidget* widget)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        return int(edit->text().size());
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return int(combo->currentText().size());
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return int(plain->toPlainText().size());
    if (const auto* rich = qobject_cast<const QTextEdit*>(widget))
        return int(rich->toPlainText().size());
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
        return int(spin->text().size());
    // A widget without a text property yields an empty string, so its length is 0.
    return int(widget->property("text").toString().size());
}

} // namespace KeyRules
