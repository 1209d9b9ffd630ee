#pragma once
// Driving forms as a user would: find a control by name, type into it, click it.

#include <QObject>
#include <QString>
#include <QWidget>

#include <source_location>
#include <type_traits>

namespace testui {

void reportMissing(const QObject* parent, const QString& name, const char* typeName,
                   const std::source_location& where);
void keepStandIn(QObject* standIn);
void deleteStandIns();

} // namespace testui

// The control of that objectName below parent. A missing one fails the test
// with its name and hands back a detached stand-in of the same type, so the
// rest of the test runs on harmlessly instead of crashing.
template <class T = QWidget>
T* findControl(const QObject* parent, const QString& name,
               std::source_location where = std::source_location::current())
{
    if (parent) {
        if (T* found = parent->findChild<T*>(name))
            return found;
    }
    testui::reportMissing(parent, name, T::staticMetaObject.className(), where);
    if constexpr (std::is_default_constructible_v<T>) {
        T* standIn = new T();
        standIn->setObjectName(name);
        testui::keepStandIn(standIn);
        return standIn;
    } else {
        return nullptr;
    }
}

// Moves the focus into the widget as the Tab key would (a line edit then
// selects its text, so typing replaces it) and types the text key by key.
void typeInto(QWidget* widget, const QString& text);

// Moves the focus into the widget as typeInto does and pastes the text with
// Ctrl+V from the clipboard, which is empty again afterwards.
void pasteInto(QWidget* widget, const QString& text);

// Focuses the widget as a mouse click would, then clicks its middle. Fails
// the test, and clicks nothing, when the user could not reach the widget:
// it is disabled, hidden, on a tab page not in front, or another control
// stands over its middle (a real click would land there).
void click(QWidget* widget, std::source_location where = std::source_location::current());

// A mouse press and release on the widget's middle in the order a real mouse
// gives them: the press moves the focus first (the control left checks its
// input then), and a dialog that comes up while the press is handled takes
// the release, so the widget sees the press alone. Fails the test, and
// presses nothing, when the user could not reach the widget.
void pressAndRelease(QWidget* widget, std::source_location where = std::source_location::current());

class QAbstractItemView;
class QComboBox;
class QTableView;

// Double-clicks the middle of the widget.
void doubleClick(QWidget* widget);

// Closes a window as its close box or Alt+F4 does: the close comes from the
// window system, not from the program's own code.
void closeWindow(QWidget* window);

// Presses one key (with modifiers) on the widget that has, or is given, the focus.
void pressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Chooses the entry with that text from a combo box's drop-down list as a
// mouse would: opens the list and clicks the entry. Fails the test when no
// entry has that text.
void chooseItem(QComboBox* combo, const QString& text,
                std::source_location where = std::source_location::current());

// Clicks the heading of a grid column (a visual column, as the user sees it).
void clickHeader(QTableView* grid, int column);

// Clicks or double-clicks a cell of a list or grid.
void clickCell(QAbstractItemView* view, int row, int column = 0);
void doubleClickCell(QAbstractItemView* view, int row, int column = 0);

// Chooses a menu command by its objectName as the user would: fails the test
// when the command is missing, hidden or disabled, else triggers it.
void chooseMenuItem(QWidget* window, const QString& name,
                    std::source_location where = std::source_location::current());
