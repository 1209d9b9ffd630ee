#include "UiDriver.h"

#include "DialogScript.h"

#include "platform/ui/Dialogs.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QHeaderView>
#include <QTableView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QWindow>

namespace testui {

namespace {
QList<QPointer<QObject>>& standIns()
{
    static QList<QPointer<QObject>> list;
    return list;
}

// A check box or option button takes a click only on its box and caption,
// which a wide one does not reach to its middle: click its box.
QPoint clickPoint(QWidget* widget)
{
    const bool check = qobject_cast<QCheckBox*>(widget);
    if (check || qobject_cast<QRadioButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(widget);
        return widget->style()
            ->subElementRect(check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &option, widget)
            .center();
    }
    return widget->rect().center();
}

// A stand-in for a control that was not found: the test has failed by the
// control's name already.
bool isStandIn(const QObject* object)
{
    for (const QPointer<QObject>& p : std::as_const(standIns()))
        if (p.data() == object)
            return true;
    return false;
}

void activate(QWidget* widget)
{
    QWidget* window = widget->window();
    if (QApplication::activeWindow() != window)
        QApplication::setActiveWindow(window);
}
} // namespace

void reportMissing(const QObject* parent, const QString& name, const char* typeName,
                   const std::source_location& where)
{
    const QString owner = parent ? parent->objectName() : QStringLiteral("(no parent)");
    const QString message = QStringLiteral("Control \"%1\" (%2) not found in %3")
                                .arg(name, QString::fromLatin1(typeName), owner);
    QTest::qFail(qPrintable(message), where.file_name(), int(where.line()));
}

void keepStandIn(QObject* standIn)
{
    standIns().append(standIn);
}

void deleteStandIns()
{
    for (const QPointer<QObject>& p : standIns())
        delete p.data();
    standIns().clear();
}

} // namespace testui

void typeInto(QWidget* widget, const QString& text)
{
    if (!widget)
        return;
    testui::activate(widget);
    widget->setFocus(Qt::TabFocusReason);
    // Tabbing in selects the text; do it also when the field had the focus already.
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->selectAll();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
        spin->selectAll();
    else if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
    // A character beyond ASCII (a small umlaut, a wide or narrow space),
    // which the test library has no key for, comes as a key press carrying
    // its text, as an input method gives it.
    for (const QChar c : text) {
        if (c.unicode() > 0x7E)
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        else
            QTest::keyClicks(widget, QString(c));
    }
}

void pasteInto(QWidget* widget, const QString& text)
{
    if (!widget)
        return;
    typeInto(widget, QString());   // the focus as the Tab key gives it, the text selected
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
    QGuiApplication::clipboard()->clear();
}

namespace {
void fail(const QString& message, const std::source_location& where)
{
    QTest::qFail(qPrintable(message), where.file_name(), int(where.line()));
}

// Why the user could not click the widget; "" when they could. A page of a
// tab control that is not in front is hidden by the control, so it counts
// as hidden here too. A real mouse lands on whatever stands at the point it
// clicks: another control over the widget's point takes the click. (A
// button kept out of sight on purpose, one the Esc key stands for, is
// clicked still.)
QString unreachable(QWidget* widget)
{
    if (!widget->isVisibleTo(widget->window()))
        return QStringLiteral("hidden");
    if (!widget->isEnabled())
        return QStringLiteral("disabled");
    const QWidget* window = widget->window();
    const QWidget* hit = window->childAt(widget->mapTo(window, testui::clickPoint(widget)));
    if (!hit || hit == widget || widget->isAncestorOf(hit) || hit->isAncestorOf(widget))
        return {};
    return QStringLiteral("covered by %1 (%2)")
        .arg(hit->objectName(), QString::fromLatin1(hit->metaObject()->className()));
}
} // namespace

void click(QWidget* widget, std::source_location where)
{
    if (!widget || testui::isStandIn(widget))
        return;
    if (const QString why = unreachable(widget); !why.isEmpty()) {
        fail(QStringLiteral("%1 (%2) cannot be clicked: it is %3")
                 .arg(widget->objectName(), QString::fromLatin1(widget->metaObject()->className()), why),
             where);
        return;
    }
    testui::activate(widget);
    if (widget->focusPolicy() & Qt::ClickFocus)
        widget->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, testui::clickPoint(widget));
}

void closeWindow(QWidget* window)
{
    if (!window)
        return;
    window = window->window();
    if (QWindow* handle = window->windowHandle())
        handle->close();
    else
        window->close();
}

void pressAndRelease(QWidget* widget, std::source_location where)
{
    if (!widget || testui::isStandIn(widget))
        return;
    if (const QString why = unreachable(widget); !why.isEmpty()) {
        fail(QStringLiteral("%1 (%2) cannot be pressed: it is %3")
                 .arg(widget->objectName(), QString::fromLatin1(widget->metaObject()->className()), why),
             where);
        return;
    }
    testui::activate(widget);
    auto* script = dynamic_cast<DialogScript*>(&Dialogs::Backend());
    const qsizetype shownBefore = script ? script->shown().size() : 0;
    const QPoint point = testui::clickPoint(widget);
    const QPointer<QWidget> target(widget);
    if (widget->focusPolicy() & Qt::ClickFocus)
        widget->setFocus(Qt::MouseFocusReason);
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, point);
    if (script && script->shown().size() > shownBefore)
        return;   // the release went to the dialog
    if (target)
        QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, point);
}

void doubleClick(QWidget* widget)
{
    if (!widget)
        return;
    testui::activate(widget);
    QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

void pressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (!widget)
        return;
    testui::activate(widget);
    if (!widget->hasFocus())
        widget->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(widget, key, modifiers);
}

void chooseItem(QComboBox* combo, const QString& text, std::source_location where)
{
    if (!combo)
        return;
    const int row = combo->findText(text, Qt::MatchFixedString);
    if (row < 0) {
        QStringList entries;
        for (int i = 0; i < combo->count(); ++i)
            entries << combo->itemText(i);
        fail(QStringLiteral("\"%1\" is no entry of %2 (%3)")
                 .arg(text, combo->objectName(), entries.join(QStringLiteral(" | "))),
             where);
        return;
    }
    if (!combo->isEnabled()) {
        fail(QStringLiteral("%1 is disabled").arg(combo->objectName()), where);
        return;
    }
    testui::activate(combo);
    combo->setFocus(Qt::MouseFocusReason);
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    const QModelIndex index = view->model()->index(row, combo->modelColumn(), combo->rootModelIndex());
    view->scrollTo(index);
    // The list ignores a release that follows its opening too closely.
    QTest::qWait(QApplication::doubleClickInterval() / 2 + 1);
    const QPoint point = view->visualRect(index).center();
    QTest::mouseMove(view->viewport(), point);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    if (view->isVisible())   // a popup that did not take the click is closed by Return
        QTest::keyClick(view, Qt::Key_Return);
}

void clickHeader(QTableView* grid, int column)
{
    if (!grid)
        return;
    testui::activate(grid);
    QHeaderView* header = grid->horizontalHeader();
    const int logical = header->logicalIndex(column);
    const QPoint point(header->sectionViewportPosition(logical) + header->sectionSize(logical) / 2,
                       header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, point);
}

namespace {
QPoint cellPoint(QAbstractItemView* view, int row, int column)
{
    const QModelIndex index = view->model()->index(row, column, view->rootIndex());
    view->scrollTo(index);
    return view->visualRect(index).center();
}
} // namespace

void clickCell(QAbstractItemView* view, int row, int column)
{
    if (!view)
        return;
    testui::activate(view);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cellPoint(view, row, column));
}

void doubleClickCell(QAbstractItemView* view, int row, int column)
{
    if (!view)
        return;
    testui::activate(view);
    const QPoint point = cellPoint(view, row, column);
    // A real double click is press, release, then a double-click event.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, point);
}

void chooseMenuItem(QWidget* window, const QString& name, std::source_location where)
{
    QAction* action = window ? window->findChild<QAction*>(name) : nullptr;
    if (!action) {
        fail(QStringLiteral("Menu command \"%1\" not found").arg(name), where);
        return;
    }
    if (!action->isVisible() || !action->isEnabled()) {
        fail(QStringLiteral("Menu command \"%1\" is %2").arg(name, action->isVisible() ? "disabled" : "hidden"),
             where);
        return;
    }
    // The command sits in a menu the user can reach.
    bool reachable = false;
    for (QObject* owner : action->associatedObjects())
        reachable = reachable || qobject_cast<QWidget*>(owner);
    if (!reachable) {
        fail(QStringLiteral("Menu command \"%1\" is in no menu").arg(name), where);
        return;
    }
    action->trigger();
}
