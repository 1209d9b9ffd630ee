// Checks of typed amounts, dates and keys, and small text helpers.

#include "services/basVelunda.h"

#include "services/ResumeNext.h"

#include "services/basConstants.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MousePointer.h"
#include "platform/vb/Vb.h"

#include <QApplication>
#include <QLineEdit>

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
    Dialogs::MsgBox(message, Msg::Information, MainCaption());
    field->setText(basConstants::gsOldValue);
    field->setFocus();
}

} // namespace

void CheckCurrencyInput(QLineEdit* field)
{
    try {
        const QString text = field->text();
        if (text.isEmpty()) {
            field->setText(QStringLiteral("0"));
            return;
        }
        if (vb::IsNumeric(text)) {
            field->setText(vb::Format(vb::CCur(text).toDouble(), QStringLiteral("Currency")));
            return;
        }
        refuse(field, QStringLiteral("Ungültigen Währungswert eingegeben: ") + text);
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
        refuse(field, QStringLiteral("Ungültiges Datum eingegeben: ") + text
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
