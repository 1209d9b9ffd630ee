#include "UiDriver.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace testui {

namespace {
QList<QPointer<QObject>>& standIns()
{
    static QList<QPointer<QObject>> list;
    return list;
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
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}
