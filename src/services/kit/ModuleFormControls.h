#pragma once
// Small builders the module forms share: controls made with their form's
// names (tests and the main window find them by name), and hooks that run
// when a control gets or loses the focus.

#include <QObject>
#include <QString>

#include <functional>
#include <initializer_list>

class DBCombo;
class DataControl;
class QBoxLayout;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace KeyRule {
struct NeedsRecord;
}

namespace formcontrols {

template <class T>
T* named(T* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

QLabel* caption(const char* text, QWidget* parent = nullptr);                          // UTF-8 text
QPushButton* button(const QString& name, const char* text, QWidget* parent = nullptr);  // UTF-8 text
QLineEdit* edit(const QString& name, QWidget* parent = nullptr);
// A frame with a title (UTF-8, "" for none), named, added to into.
QGroupBox* titledFrame(QBoxLayout* into, const char* title, const char* name);
// The column layout of a page, with the module pages' narrow margins.
QVBoxLayout* pageColumn(QWidget* page);
// A page's frame with a title (UTF-8, "" for none) filling the page, with
// the module pages' narrow margins; its grid.
QGridLayout* framedPage(QWidget* page, const char* title, const char* name);
// The key rule of a record's first field: while data has no record every
// key is dropped and the no-entry hint shows.
KeyRule::NeedsRecord needsRecord(DataControl* data);
// A pick-only combo listing listField of the rows, storing boundColumn.
DBCombo* lookupCombo(const QString& name, DataControl* rows, const char* listField, const char* boundColumn);

// Runs action whenever the widget gets the keyboard focus from elsewhere,
// not when its own drop-down list closes (the hook lives as long as the
// widget).
void onFocus(QWidget* widget, std::function<void()> action);
// Runs action whenever the widget loses the keyboard focus.
void onFocusOut(QWidget* widget, std::function<void()> action);
// Tab passes the widgets in this order.
void focusOrder(std::initializer_list<QWidget*> widgets);

} // namespace formcontrols
