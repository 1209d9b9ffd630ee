/*
 * Works on the recordset the caller passes in and keeps no state of its own, so the recordset's
 * current row is what links one call to the next. Adding leaves it on the new row; deleting, after
 * a question, on the first row left. The web path reads a field of the current row, lets only http
 * and https texts through and hands them to the shell.
 */
#include "modules/depot/basDepotLists.h"

#include "services/records/basVelunda.h"
#include "services/kit/SoundShell.h"

#include "platform/ErrorTrace.h"
#include "platform/db/RecordsetRows.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/QuotedInput.h"
#include "platform/vb/Vb.h"

#include <QUrl>

namespace basDepotLists {

bool HasCurrentEntry(const db::Recordset& list)
{
    // A recordset can hold rows and still stand before the first or behind the last one, so the
    // position is tested as well as the count.
    return db::HasRows(list) && !list.IsEOF() && !list.IsBOF();
}

void NewEntry(db::Recordset& list, const QString& nameField, const QString& defaultName)
{
    list.AddNew();
    list.setValue(nameField, defaultName);
    list.Update();
    // Update alone does not make the added row current; the jump to its bookmark does, so that the
    // caller's next read or edit meets the new entry.
    list.setBookmark(list.LastModified());
}

bool DeleteCurrentEntry(db::Recordset& list)
{
    if (!db::HasRows(list)) {
        Dialogs::MsgBox(QStringLiteral("Keine Eintragungen gefunden."), Msg::OKOnly | Msg::Information, basVelunda::MainCaption());
        return false;
    }
    if (Dialogs::MsgBox(QStringLiteral("Sind Sie sicher, daß Sie diesen Eintrag löschen wollen ?"),
                        Msg::YesNo | Msg::Question | Msg::DefaultButton1, basVelunda::MainCaption())
        != Msg::Yes)
        return false;
    list.Delete();
    // The deleted row is no position to stay on. With three rows before, two remain and the first
    // becomes current; with one before, none remains and there is nothing to move to.
    if (list.RecordCount() > 0)
        list.MoveFirst();
    return true;
}

bool IsWebAddress(const QString& address)
{
    // A bare host name without a scheme parses as a path, so its host is empty and the text is
    // refused.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QString CompanyAmountText(const QString& text)
{
    if (text.isEmpty() || !vb::IsNumeric(text))
        return text;
    // CCur comes first, so the amount is rounded to the currency type's four decimals before it is
    // formatted.
    return vb::Format(vb::CCur(text).toDouble(), QStringLiteral("Currency"));
}

void OpenWebAddress(const db::Recordset& list, const QString& field)
{
    const bool present = HasCurrentEntry(list);
    // Stays an empty QVariant when there is no row or the read fails.
    QVariant address;
    if (present)
        errortrace::Skip(lcUi(), [&] { address = list.value(field); }, "read address");
    if ((!present || WebAddressMissing(address)) && !webaddress::OpenWithoutAddress())
        return;
    if (!present) {
        basVelunda::ShellOpen(kDefaultWebAddress);
        return;
    }
    const QString text = address.toString();
    if (!IsWebAddress(text)) {
        Dialogs::MsgBox(QStringLiteral("\"%1\" ist keine Internet-Adresse (http:// oder https://) und wird nicht "
                                       "geöffnet.")
                            .arg(ui::QuotedInput(text)),
                        Msg::OKOnly | Msg::Exclamation, basVelunda::MainCaption());
        return;
    }
    basVelunda::ShellOpen(text);
}

} // namespace basDepotLists
