/*
 * Turns address fields and stored settings into the texts, lists and decisions the address book
 * needs, and carries out the few actions that follow from them. The functions keep no state of
 * their own: addresses come in as fields by name, the reminder switch lives in the settings and
 * the due tasks in the database. Deciding is kept apart from doing, so LetterHeadText and
 * HomepageToOpen can be used without touching the clipboard or the browser, which
 * LetterHeadToWordProcessor and OpenHomepage do with their results.
 */
#include "modules/addresses/basAdressen.h"

#include "services/records/ResumeNext.h"
#include "services/kit/SoundShell.h"
#include "services/kit/WebAddress.h"
#include "services/records/basVelunda.h"

#include "platform/db/Database.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/QuotedInput.h"
#include "platform/ui/Msg.h"
#include "platform/vb/BooleanText.h"

#include "launch/ExternalApps.h"

#include "platform/shell/Shell.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QUrl>

namespace basAdressen {

namespace {

QString fieldText(const QVariantHash& address, const char* field)
{
    // A field missing from the hash yields an invalid variant, so it reads as empty just like a
    // Null one.
    const QVariant v = address.value(QString::fromLatin1(field));
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

QString withBlank(const QString& text)
{
    // The blank comes only with a text, so an address without a title starts its name line with
    // the first name, not with a gap.
    return text.isEmpty() ? text : text + QLatin1Char(' ');
}

} // namespace

QStringList LetterItems()
{
    QStringList items;
    for (char c = 'A'; c <= 'Z'; ++c)
        items << QString(QLatin1Char(c));
    items << QStringLiteral("Ä") << QStringLiteral("Ö") << QStringLiteral("Ü");
    for (char c = '1'; c <= '9'; ++c)
        items << QString(QLatin1Char(c));
    // Added on its own because it comes after "9" here, not before "1" as in the character order.
    items << QStringLiteral("0");
    return items;
}

QStringList MonthItems()
{
    return {QStringLiteral("Januar"),    QStringLiteral("Februar"), QStringLiteral("März"),
            QStringLiteral("April"),     QStringLiteral("Mai"),     QStringLiteral("Juni"),
            QStringLiteral("Juli"),      QStringLiteral("August"),  QStringLiteral("September"),
            QStringLiteral("Oktober"),   QStringLiteral("November"), QStringLiteral("Dezember")};
}

// Zero counts as unsigned and gives " 0"; -1 gives "-1" without a blank.
QString MonthParamText(qint16 month)
{
    // The number as text keeps the place of its sign.
    return month < 0 ? QString::number(month) : QLatin1Char(' ') + QString::number(month);
}

QString LetterHeadText(const QVariantHash& address)
{
    const QString crlf = QStringLiteral("\r\n");
    QString text;
    text += fieldText(address, "Anrede") + crlf;
    text += withBlank(fieldText(address, "Titel")) + withBlank(fieldText(address, "Vorname"))
            + fieldText(address, "Nachname") + crlf;
    // An empty field still leaves its line, so the letter head has six lines for every address and
    // the town stays on the fifth.
    text += fieldText(address, "Anschrift2") + crlf;
    text += crlf;
    text += fieldText(address, "PLZ_Ort") + QLatin1Char(' ') + fieldText(address, "Ort") + crlf;
    text += crlf;
    return text;
}

void LetterHeadToWordProcessor(const QVariantHash& address)
{
    // The clipboard is filled before the program starts, so the text is ready to paste; without a
    // clipboard the program is started all the same.
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(LetterHeadText(address));
    }
    const QString commandLine = basVelunda::ExternalAppPath(QStringLiteral("PathToWordprocApp")).trimmed();
    if (!commandLine.isEmpty())
        shell::StartProgram(commandLine);
    QCoreApplication::processEvents();
}

std::optional<QString> HomepageToOpen(const QVariant& url)
{
    if (!url.isValid() || url.isNull())
        return std::nullopt;
    QString text = url.toString().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // A scheme is letters before ":" not followed by a port number
    // ("localhost:8080" is a host with its port).
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:(?!\\d)"));
    // "localhost:8080" does not match because a digit follows the colon, so it gets the prefix.
    // "mailto:" matches, stays as it is and is turned down below for its scheme.
    if (!scheme.match(text).hasMatch())
        text = QStringLiteral("http://") + text;
    const QUrl parsed(text, QUrl::StrictMode);
    const QString s = parsed.scheme().toLower();
    if (!parsed.isValid() || parsed.host().isEmpty() || (s != QLatin1String("http") && s != QLatin1String("https")))
        return std::nullopt;
    // Returns the trimmed text with any added prefix, not the parsed form, so the spelling of the
    // field is kept.
    return text;
}

bool ReminderSwitchOn(const QVariant& stored)
{
    if (!stored.isValid() || stored.isNull())
        return true;
    return vb::BooleanFromText(stored.toString()).value_or(true);
}

bool ReminderSwitchOn()
{
    const QString stored = settings::GetSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"),
                                                QStringLiteral("ReminderAtStartup"), QString());
    // A missing setting comes back as the empty default and is passed on as an invalid variant,
    // which counts as on.
    return ReminderSwitchOn(stored.isEmpty() ? QVariant() : QVariant(stored));
}

void StoreReminderSwitch(bool on)
{
    // Section and key must stay the same as in ReminderSwitchOn(), or the stored choice is not
    // found again.
    settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"), QStringLiteral("ReminderAtStartup"),
                          on ? QStringLiteral("True") : QStringLiteral("False"));
}

qint64 DueTaskCount(const db::Database& database)
{
    qint64 count = 0;
    basVelunda::ResumeNext([&] {
        db::Recordset due = database.OpenRecordset(QStringLiteral("qryTasks_Reminder"), db::dbOpenDynaset);
        // As in DAO, a dynaset's count covers only the records visited so far, hence the move to
        // the last one. An empty set has no record to move to and leaves the count at 0.
        if (!due.IsEOF()) {
            due.MoveLast();
            count = due.RecordCount();
        }
    }, "due tasks");
    return count;
}

QString ReminderQuestion(qint64 dueTasks)
{
    return QString::number(dueTasks) + QStringLiteral(" Tätigkeiten sind auf 'Wiedervorlage'. \r")
           + QStringLiteral("Wollen Sie diese Tätigkeiten jetzt sehen ?");
}

void OpenHomepage(const QVariant& url, bool hasAddress)
{
    // The question comes first, even when the list holds no address. Agreeing to it for an empty
    // field opens no page, since HomepageToOpen then yields nothing.
    if (webaddress::WebAddressMissing(url) && !webaddress::OpenWithoutAddress())
        return;
    if (!hasAddress)
        return;
    const std::optional<QString> target = HomepageToOpen(url);
    if (!target) {
        const QString text = url.isNull() ? QString() : url.toString().trimmed();
        // An empty field or a bare scheme: the user has already been asked.
        if (!webaddress::WebAddressMissing(url) && !text.isEmpty())
            Dialogs::MsgBox(QStringLiteral("„%1“ ist keine Internet-Adresse (http:// oder https://) und wird nicht "
                                           "geöffnet.")
                                .arg(ui::QuotedInput(text)),
                            Msg::OKOnly | Msg::Exclamation, basVelunda::MainCaption());
        return;
    }
    basVelunda::ShellOpen(*target);
}

} // namespace basAdressen
