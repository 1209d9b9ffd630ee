#include "UiDriver.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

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
    QTest::keyClicks(widget, text);
}

void click(QWidget* widget)
{
    if (!widget)
        return;
    testui::activate(widget);
    if (widget->focusPolicy() & Qt::ClickFocus)
        widget->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, testui::clickPoint(widget));
}

void choose(QComboBox* box, const QString& itemText)
{
    if (!box)
        return;
    const int index = box->findText(itemText);
    if (index < 0) {
        QTest::qFail(qPrintable(QStringLiteral("No item \"%1\" in %2").arg(itemText, box->objectName())),
                     __FILE__, __LINE__);
        return;
    }
    testui::activate(box);
    box->setFocus(Qt::MouseFocusReason);
    box->showPopup();
    QAbstractItemView* list = box->view();
    list->setCurrentIndex(box->model()->index(index, box->modelColumn(), box->rootModelIndex()));
    QTest::keyClick(list, Qt::Key_Return);
}
