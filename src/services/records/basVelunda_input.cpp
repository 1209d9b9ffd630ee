// Checks of typed amounts, dates and keys, and small text helpers.

#include "services/records/basVelunda.h"

#include "services/records/AmountInput.h"
#include "services/records/ResumeNext.h"

#include "services/settings/basConstants.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/QuotedInput.h"
#include "platform/vb/Vb.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace basVelunda {

namespace {

// The box for a failure nobody expected; the check ends after it.
void showUnexpected(const AppError& e)
{
    Dialogs::MsgBox(QStringLiteral("Fehler ") + QString::number(e.number()) + QStringLiteral(":\r")
                        + e.description(),
                    Msg::Exclamation);
    MousePointer::Set(MousePointer::Default);
}

// The refused text goes, the one the field had before typing comes back.
void refuse(QLineEdit* field, const QString& message)
{
    // The text to restore is taken before the message: while it is up the
    // focus moves on and back, and every checked field it passes keeps its
    // own text in textOnEntry (and clears it when left).
    const QString old = amountinput::textOnEntry;
    Dialogs::MsgBox(message, Msg::Information, MainCaption());
    field->setText(old);
    field->setFocus();
}

// A caption without its shortcut marker and closing colon.
QString plainCaption(QString text)
{
    text.remove(QLatin1Char('&'));
    text = text.trimmed();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

// The layout, nested or not, that holds the box itself.
QLayout* layoutHolding(QLayout* layout, const QWidget* box)
{
    if (!layout)
        return nullptr;
    if (layout->indexOf(const_cast<QWidget*>(box)) >= 0)
        return layout;
    for (int i = 0; i < layout->count(); ++i) {
        if (QLayout* found = layoutHolding(layout->itemAt(i)->layout(), box))
            return found;
    }
    return nullptr;
}

// The label put in front of the box: its buddy, the label in the grid cell
// (or form row) to its left, or a sibling label on the same line to its left.
QString labelBefore(const QWidget* box)
{
    const QWidget* parent = box->parentWidget();
    if (!parent)
        return QString();
    const QList<QLabel*> labels = parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    for (const QLabel* label : labels)
        if (label->buddy() == box && !label->text().isEmpty())
            return label->text();
    QLayout* holding = layoutHolding(parent->layout(), box);
    if (auto* grid = qobject_cast<QGridLayout*>(holding)) {
        const int index = grid->indexOf(box);
        if (index >= 0) {
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(index, &row, &column, &rows, &columns);
            for (int c = column - 1; c >= 0; --c) {
                QLayoutItem* item = grid->itemAtPosition(row, c);
                if (!item || !item->widget())
                    continue;
                if (auto* label = qobject_cast<QLabel*>(item->widget()))
                    return label->text();
                break;
            }
        }
    }
    if (auto* form = qobject_cast<QFormLayout*>(holding)) {
        if (auto* label = qobject_cast<QLabel*>(form->labelForField(const_cast<QWidget*>(box))))
            return label->text();
    }
    const QLabel* nearest = nullptr;
    for (const QLabel* label : labels) {
        const QRect g = label->geometry();
        if (label->text().isEmpty() || g.right() > box->geometry().left()
            || g.bottom() < box->geometry().top() || g.top() > box->geometry().bottom())
            continue;
        if (!nearest || g.right() > nearest->geometry().right())
            nearest = label;
    }
    if (nearest)
        return nearest->text();
    // A caption standing just above the box (a grid cell or a placed label).
    if (auto* grid = qobject_cast<QGridLayout*>(holding)) {
        const int index = grid->indexOf(box);
        if (index >= 0) {
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(index, &row, &column, &rows, &columns);
            QLayoutItem* item = row > 0 ? grid->itemAtPosition(row - 1, column) : nullptr;
            if (auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr)
                return label->text();
        }
    }
    const QRect b = box->geometry();
    for (const QLabel* label : labels) {
        const QRect g = label->geometry();
        if (label->text().isEmpty() || g.bottom() > b.top() || b.top() - g.bottom() > b.height()
            || g.right() < b.left() || g.left() > b.right())
            continue;
        if (!nearest || g.bottom() > nearest->geometry().bottom())
            nearest = label;
    }
    return nearest ? nearest->text() : QString();
}

} // namespace

QString FieldCaption(const QWidget* field)
{
    if (!field)
        return QString();
    if (!field->accessibleName().isEmpty())
        return field->accessibleName();
    const QString label = plainCaption(labelBefore(field));
    if (!label.isEmpty())
        return label;
    // The name without its three-letter kind and its index in a control
    // array ("txtBetrag_2" -> "Betrag").
    QString name = field->objectName();
    if (name.size() > 3 && name.at(3).isUpper())
        name = name.mid(3);
    const qsizetype index = name.lastIndexOf(QLatin1Char('_'));
    if (index > 0 && index + 1 < name.size()
        && std::all_of(name.cbegin() + index + 1, name.cend(), [](QChar c) { return c.isDigit(); }))
        name.truncate(index);
    return name;
}

QString LargestAmountText(const QString& format)
{
    return vb::Format(QVariant::fromValue(amountinput::Largest()), format);
}

QString InField(const QWidget* field)
{
    const QString caption = FieldCaption(field);
    return caption.isEmpty() ? QStringLiteral("hier") : QStringLiteral("im Feld „%1“").arg(caption);
}

QString InvalidAmountText(const QWidget* field, const QString& text)
{
    return QStringLiteral("Ungültigen Währungswert eingegeben: ") + ui::QuotedInput(text) + QStringLiteral("\rGeben Sie ")
        + InField(field) + QStringLiteral(" einen Betrag ein, z.B. 12,50.");
}

QString OutOfRangeText(const QWidget* field, const QString& text, const QString& format)
{
    if (text.trimmed().startsWith(QLatin1Char('-')))
        return QStringLiteral("Der Betrag im Feld „%1“ ist zu klein: das Feld fasst mindestens %2.")
            .arg(FieldCaption(field), vb::Format(QVariant::fromValue(-amountinput::Largest()), format));
    return QStringLiteral("Der Betrag im Feld „%1“ ist zu groß: das Feld fasst höchstens %2.")
        .arg(FieldCaption(field), LargestAmountText(format));
}

bool RefuseTooLargeAmount(QLineEdit* field, const QString& previousText, const QString& format)
{
    if (!field)
        return false;
    const QString text = field->text();
    if (!amountinput::OutOfRange(text))
        return false;
    // Copied first: previousText may be textOnEntry, which changes while
    // the message is up (see refuse).
    const QString previous = previousText;
    Dialogs::MsgBox(OutOfRangeText(field, text, format), Msg::Information, MainCaption());
    field->setText(previous);
    field->setFocus();
    return true;
}

void CheckCurrencyInput(QLineEdit* field)
{
    try {
        const QString text = field->text();
        if (text.isEmpty()) {
            field->setText(QStringLiteral("0"));
            return;
        }
        if (RefuseTooLargeAmount(field, amountinput::textOnEntry))
            return;
        if (vb::IsNumeric(text)) {
            field->setText(vb::Format(QVariant::fromValue(vb::CCur(text)), QStringLiteral("Currency")));
            return;
        }
        refuse(field, InvalidAmountText(field, text));
    } catch (const AppError& e) {
        showUnexpected(e);
    }
}

DateCheck CheckDateInput(QLineEdit* field)
{
    try {
        const QString text = field->text();
        if (text.isEmpty())
            return DateCheck::Empty;
        if (vb::IsDate(text))
            return DateCheck::Valid;
        refuse(field, QStringLiteral("Ungültiges Datum eingegeben: ") + ui::QuotedInput(text)
                          + QStringLiteral("\rGeben Sie ein Datum z.B. so ein: ")
                          + vb::Format(QDate::currentDate(), QStringLiteral("Short Date")));
    } catch (const AppError& e) {
        showUnexpected(e);
    }
    return DateCheck::Invalid;
}

int CheckNumericKey(int& keyAscii)
{
    // Backspace, ",", "-", ".", "/" and the digits.
    if (keyAscii != 8 && (keyAscii < 44 || keyAscii > 57))
        keyAscii = 0;
    return keyAscii;
}

void FormatAmountField(QLineEdit* field)
{
    // While the user types in the field it is left alone.
    const QWidget* active = QApplication::focusWidget();
    if (!active || !field || active == field
        || (!field->objectName().isEmpty() && active->objectName() == field->objectName()))
        return;
    ResumeNext([&] {
        const QString text = field->text();
        if (!vb::IsNumeric(text))
            return;
        const QString formatted = vb::Format(vb::CDbl(text), basConstants::gsAmountFormat);
        if (formatted != text)
            field->setText(formatted);
    });
}

QString GetFolderPart(const QString& path)
{
    // Paths from the file dialogs use "/"; older stored ones "\".
    const qsizetype slash = qMax(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return slash < 0 ? QString() : path.left(slash);
}

QString GetTextAfterDot(QString& text)
{
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        text = text.mid(dot + 1);
    return text;
}

void RefreshExternalAppButtons()
{
}

} // namespace basVelunda
