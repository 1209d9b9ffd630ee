#pragma once
// Key rules of input fields, declared as a table:
//
//   KeyRules::apply(txtKaufpreis, {KeyRule::EnterAsTab, KeyRule::Chars{44, 57, {8}}});
//   KeyRules::apply(txtNachname, {KeyRule::EnterAsTab,
//                                 KeyRule::NeedsRecord{[this] { return datPando->Recordset(); },
//                                                      [this] { ShowNoEntryYet(); }},
//                                 KeyRule::MaxTyped{50}});
//
// Every typed key has a code: 13 Enter, 8 Backspace, otherwise the code of
// the character typed (44 ",", 45 "-", 46 ".", 47 "/", 48-57 the digits,
// 58 ":"). Keys that type nothing (arrows, Delete, Tab, Escape, function
// keys, shortcuts such as Ctrl+V) have no code and pass every rule. The rules
// run in the order given; the first that drops the key ends the run.
//
// The rules look at typing only: text pasted or set by code is never cut.

#include "platform/db/Recordset.h"

#include <QList>
#include <QObject>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <variant>

class QKeyEvent;

namespace KeyRule {

// Enter queues a Tab keystroke (the focus moves on) and is dropped.
struct EnterAsTabRule {};
inline constexpr EnterAsTabRule EnterAsTab{};

// Enter is dropped and does nothing else.
struct DropEnterRule {};
inline constexpr DropEnterRule DropEnter{};

// Enter runs an action; the Enter itself is dropped unless keepKey.
struct OnEnter {
    std::function<void()> action;
    bool keepKey = false;
};

// Only the codes first..last and those in also pass.
struct Chars {
    int first;
    int last;
    QList<int> also = {};
};

// Once the text holds length characters (selected or not), every key but
// Backspace is dropped.
struct MaxTyped {
    int length;
};

// While the recordset has no record (or there is none), every key is
// dropped and onEmpty runs (the form shows its no-entry hint).
struct NeedsRecord {
    std::function<db::Recordset()> recordset;
    std::function<void()> onEmpty;
};

using Rule = std::variant<EnterAsTabRule, DropEnterRule, OnEnter, Chars, MaxTyped, NeedsRecord>;

} // namespace KeyRule

// Holds one widget's rules; made by KeyRules::apply.
class KeyRuleFilter : public QObject {
    Q_OBJECT
public:
    KeyRuleFilter(QWidget* widget, QList<KeyRule::Rule> rules);
    // Runs the rules on a key code; false when the key is dropped.
    bool passes(int code);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_widget;
    QList<KeyRule::Rule> m_rules;
};

namespace KeyRules {

// Gives the widget these rules in place of any it had; no rules removes them.
void apply(QWidget* widget, std::initializer_list<KeyRule::Rule> rules);
void apply(QWidget* widget, const QList<KeyRule::Rule>& rules);

// The code of a key event as the rules see it; 0 for a key that types nothing.
int keyCode(const QKeyEvent* event);

// The length of a field's text: line edit, combo box, text edit, spin box.
int textLength(const QWidget* widget);

} // namespace KeyRules
