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

// Focuses the widget as a mouse click would, then clicks its middle.
void click(QWidget* widget);

class QComboBox;

// Opens the list, moves to the item with that text and takes it with Enter,
// as a user picks an entry; a missing item fails the test.
void choose(QComboBox* box, const QString& itemText);
