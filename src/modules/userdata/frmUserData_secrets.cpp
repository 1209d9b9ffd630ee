// Log-in, conversion of old rows, password change, new and deleted users,
// and the secret fields.

#include "modules/userdata/frmUserData.h"

#include "modules/userdata/LoginDelay.h"
#include "modules/userdata/UserCrypto.h"
#include "modules/userdata/basUserData.h"

#include "services/records/ResumeNext.h"
#include "services/records/basVelunda.h"

#include "platform/ErrorTrace.h"
#include "platform/db/DbOptions.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormWork.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Msg.h"
#include "platform/ui/SSTab.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

using namespace basVelunda;
using basUserData::LegacyMatch;

namespace {

const QString NotConfirmed = QStringLiteral("Kennwort wurde nicht korrekt bestätigt.");

const QString FieldKennwort = QStringLiteral("Kennwort");
const QString FieldFormat = QStringLiteral("CryptFormat");
const QString FieldSalt = QStringLiteral("KdfSalt");
const QString FieldParams = QStringLiteral("KdfParams");

QString fieldName(int index)
{
    return QString::fromLatin1(basUserData::SecretFields()[size_t(index)].field);
}

// The plain texts of the seven secrets, wiped when it goes.
struct Secrets {
    std::vector<QString> texts = std::vector<QString>(basUserData::SecretFields().size());
    std::vector<bool> present = std::vector<bool>(basUserData::SecretFields().size(), false);
    ~Secrets()
    {
        for (QString& t : texts)
            usercrypto::WipeText(t);
    }
};

// A new salt, its key for the password, and the password's verifier: what a
// row of the encrypted form needs besides its secrets.
struct NewPassword {
    QByteArray salt = usercrypto::NewSalt();
    QString params = usercrypto::ParamsText(usercrypto::Cost());
    QByteArray verifier;
    bool ok = false;

    NewPassword(const QString& password, usercrypto::Key& key)
    {
        verifier = usercrypto::MakeVerifier(password);
        ok = !verifier.isEmpty() && usercrypto::DeriveKey(password, salt, params, key);
    }

    // The row's password, salt, cost and format.
    void writeTo(db::Recordset& rs) const
    {
        rs.setValue(FieldKennwort, verifier);
        rs.setValue(FieldSalt, salt);
        rs.setValue(FieldParams, params);
        rs.setValue(FieldFormat, basUserData::EncryptedFormat);
    }
};

// Sets fields of the current row and writes it in one step; a failure leaves
// the row as it was and the recordset out of edit mode.
template <class Fill>
void writeCurrentRow(db::Recordset rs, Fill&& fill)
{
    rs.Edit();
    try {
        fill(rs);
        rs.Update();
    } catch (...) {
        if (rs.EditMode() != db::dbEditNone)
            rs.CancelUpdate();
        throw;
    }
}

// The current row in the encrypted form, in one write: the new password
// and the secrets present, sealed under its key for the user.
void writeEncrypted(db::Recordset rs, const NewPassword& fresh, const usercrypto::Key& key, qint64 user,
                    const Secrets& secrets)
{
    writeCurrentRow(rs, [&](db::Recordset& row) {
        fresh.writeTo(row);
        for (size_t i = 0; i < secrets.texts.size(); ++i) {
            if (secrets.present[i])
                row.setValue(fieldName(int(i)), usercrypto::Seal(key, user, fieldName(int(i)), secrets.texts[i]));
        }
    });
}

} // namespace

// --- log-in ----------------------------------------------------------------

bool frmUserData::PasswordFits(const QString& typed) const
{
    if (CurrentValue(FieldFormat).toInt() == basUserData::EncryptedFormat)
        return usercrypto::CheckVerifier(CurrentValue(FieldKennwort).toByteArray(), typed);
    return basUserData::CheckLegacyPassword(basUserData::TextOf(CurrentValue(FieldKennwort)), typed)
        != LegacyMatch::Wrong;
}

void frmUserData::cmdCommitPasswortCheck_Click()
{
    if (!HasRecords()) {
        Dialogs::MsgBox(basUserData::NoEntries, Msg::Information, MainCaption());
        return;
    }
    QString typed = txtEntryPassword->text();
    if (!PasswordLengthAccepted(typed)) {
        usercrypto::WipeText(typed);
        return;
    }
    const int failed = errortrace::Skip(lcServices(), [&] {
        const qint64 user = CurrentUserId();
        if (CurrentValue(FieldFormat).toInt() != basUserData::EncryptedFormat) {
            const auto how = basUserData::CheckLegacyPassword(basUserData::TextOf(CurrentValue(FieldKennwort)), typed);
            if (how == LegacyMatch::Wrong) {
                AnswerWrongPassword();
                return;
            }
            ConvertOldRecord(typed, int(how));
            return;
        }
        if (!usercrypto::CheckVerifier(CurrentValue(FieldKennwort).toByteArray(), typed)
            || !usercrypto::DeriveKey(typed, CurrentValue(FieldSalt).toByteArray(),
                                      basUserData::TextOf(CurrentValue(FieldParams)), m_key)) {
            AnswerWrongPassword();
            return;
        }
        logindelay::Succeeded();
        openSecrets(user);
    });
    usercrypto::WipeText(typed);
    if (failed != 0)
        AnswerWrongPassword();
}

bool frmUserData::PasswordLengthAccepted(const QString& typed)
{
    if (typed.size() <= basUserData::MaxPasswordLength)
        return true;
    Dialogs::MsgBox(QStringLiteral("Ein Kennwort darf höchstens %1 Zeichen lang sein.\rDas eingegebene hat %2 Zeichen.")
                        .arg(basUserData::MaxPasswordLength)
                        .arg(typed.size()),
                    Msg::Exclamation, MainCaption());
    return false;
}

// A wrong password: logged out at once, answered after the pause.
void frmUserData::AnswerWrongPassword()
{
    LogOut();
    logindelay::Failed();
    Dialogs::MsgBox(NotConfirmed, Msg::Exclamation, MainCaption());
}

// A row of an earlier version, opened by the typed password, is written in
// the encrypted form with all its secrets. A row that was readable asks for
// the password once more; a scrambled one logs in at once.
void frmUserData::ConvertOldRecord(const QString& typed, int how)
{
    const auto match = LegacyMatch(how);
    const qint64 user = CurrentUserId();
    Secrets secrets;
    for (size_t i = 0; i < secrets.texts.size(); ++i) {
        secrets.texts[i] = basUserData::LegacySecret(CurrentValue(fieldName(int(i))), match);
        secrets.present[i] = true;
    }
    NewPassword fresh(typed, m_key);
    if (!fresh.ok || user < 0) {
        AnswerWrongPassword();
        return;
    }
    // The name typed meanwhile goes with the record; a refused store has
    // said why and leaves the row unconverted.
    if (!StoreShownRecord(m_datPando)) {
        LogOut();
        return;
    }
    writeEncrypted(m_datPando->Recordset(), fresh, m_key, user, secrets);
    logindelay::Succeeded();
    if (match == LegacyMatch::Readable) {
        LogOut();
        Dialogs::MsgBox(QStringLiteral("Die Daten lagen bisher unverschlüsselt vor (vorherige Velunda Version) und "
                                       "wurden jetzt verschlüsselt gespeichert. \rBitte geben Sie jetzt nocheinmal "
                                       "Ihr Passwort ein."),
                        Msg::Information);
        m_tabs->setTab(0);
        return;
    }
    openSecrets(user);
}

// Logged in with the key of the user: the secrets shown on their page.
void frmUserData::openSecrets(qint64 user)
{
    m_keyUser = user;
    ShowLoggedIn();
    m_tabs->setTab(2);
    cmdCommitChanges->setEnabled(true);
    ShowSecretFields();
}

// --- the secret fields -----------------------------------------------------

void frmUserData::ShowSecretFields()
{
    const qint64 user = CurrentUserId();
    for (int i = 0; i < m_secretBoxes.size(); ++i) {
        ResumeNext([&] {
            const QVariant stored = CurrentValue(fieldName(i));
            if (!stored.isValid() || stored.isNull() || !m_key.IsSet() || user != m_keyUser) {
                setBoxText(i, QString());
                return;
            }
            std::optional<QString> plain = usercrypto::Open(m_key, user, fieldName(i), stored.toByteArray());
            setBoxText(i, plain.value_or(QString()));
            if (plain)
                usercrypto::WipeText(*plain);
            else
                errortrace::Record(lcServices(), 13, QStringLiteral("Ein geheimes Feld ließ sich nicht lesen: ") + fieldName(i));
        });
    }
}

bool frmUserData::StoreSecretFields()
{
    const qint64 user = CurrentUserId();
    if (!m_key.IsSet() || user < 0 || user != m_keyUser)
        return false;
    if (!StoreShownRecord(m_datPando))
        return false;
    writeCurrentRow(m_datPando->Recordset(), [&](db::Recordset& rs) {
        for (int i = 0; i < m_secretBoxes.size(); ++i) {
            QString text = boxText(i);
            ResumeNext([&] { rs.setValue(fieldName(i), usercrypto::Seal(m_key, user, fieldName(i), text)); });
            usercrypto::WipeText(text);
        }
    });
    return true;
}

void frmUserData::cmdCommitChanges_Click()
{
    if (!LoggedIn())
        return;
    bool stored = false;
    ResumeNext([&] { stored = StoreSecretFields(); });
    LogOut();
    if (stored)
        Dialogs::MsgBox(QStringLiteral("Die Änderungen wurden geschrieben."), Msg::OKOnly);
    else
        Dialogs::MsgBox(QStringLiteral("Die Änderungen konnten nicht geschrieben werden."), Msg::Exclamation,
                        MainCaption());
    cmdCommitChanges->setEnabled(false);
    m_tabs->setTab(0);
}

// --- password change -------------------------------------------------------

// Everything under a new salt and key: the verifier of the new password and
// the stored secrets, opened with the key of the log-in, in one write.
bool frmUserData::ChangePassword(const QString& password)
{
    const qint64 user = CurrentUserId();
    if (!m_key.IsSet() || user < 0 || user != m_keyUser)
        return false;
    Secrets secrets;
    for (size_t i = 0; i < secrets.texts.size(); ++i) {
        const QVariant stored = CurrentValue(fieldName(int(i)));
        if (!stored.isValid() || stored.isNull())
            continue;
        std::optional<QString> plain = usercrypto::Open(m_key, user, fieldName(int(i)), stored.toByteArray());
        if (!plain)
            return false;   // kept under the old password rather than lost
        secrets.texts[i] = *plain;
        secrets.present[i] = true;
        usercrypto::WipeText(*plain);
    }
    usercrypto::Key key;
    NewPassword fresh(password, key);
    if (!fresh.ok)
        return false;
    if (!StoreShownRecord(m_datPando))
        return false;
    writeEncrypted(m_datPando->Recordset(), fresh, key, user, secrets);
    return true;
}

void frmUserData::cmdCommitPasswortChange_Click()
{
    QString first = txtNewPasswort1->text();
    QString second = txtNewPasswort2->text();
    if (second != first) {
        Dialogs::MsgBox(NotConfirmed, Msg::Information);
    } else if (!PasswordLengthAccepted(first)) {
        // The boxes keep the password for a shorter one.
        usercrypto::WipeText(first);
        usercrypto::WipeText(second);
        return;
    } else {
        bool changed = false;
        ResumeNext([&] { changed = ChangePassword(second); });
        LogOut();
        if (changed)
            Dialogs::MsgBox(QStringLiteral("Ihr Kennwort wurde geändert.\r\rBitte melden Sie sich mit dem neuen "
                                           "Kennwort an."),
                            Msg::Information, MainCaption());
        else
            Dialogs::MsgBox(NotConfirmed, Msg::Exclamation, MainCaption());
    }
    usercrypto::WipeText(first);
    usercrypto::WipeText(second);
    ResumeNext([&] { FillUserCombo(); });
    ClearPasswordBoxes();
    m_tabs->setTab(0);
}

// --- new and deleted users -------------------------------------------------

void frmUserData::cmdNeuerBenutzer_Click()
{
    m_tabs->setTab(1);
    usercrypto::Key key;
    NewPassword none(QString(), key);   // a new user has the empty password
    if (!none.ok) {
        Dialogs::MsgBox(QStringLiteral("Die Verschlüsselung steht nicht zur Verfügung. Die Funktion wurde abgebrochen"),
                        Msg::Critical, MainCaption());
        return;
    }
    const int failed = ResumeNext([&] {
        m_datPando->AddNew();
        m_txtDefaultFeld->setText(QStringLiteral("Neueintrag"));
        db::Recordset rs = m_datPando->Recordset();
        if (rs.EditMode() != db::dbEditAdd)
            return;   // never onto the row shown before
        none.writeTo(rs);
        m_datPando->Update();
    });
    if (failed != 0)
        return;
    m_txtDefaultFeld->setFocus();
    m_txtDefaultFeld->selectAll();
    // Logged in on the new user, with its key.
    ShowLoggedIn();
    ClearSecretBoxes();
    m_keyUser = CurrentUserId();
    ResumeNext([&] {
        if (!usercrypto::DeriveKey(QString(), CurrentValue(FieldSalt).toByteArray(),
                                   basUserData::TextOf(CurrentValue(FieldParams)), m_key))
            m_key.Wipe();
    });
}

void frmUserData::cmdBenutzerLoeschen_Click()
{
    if (!AnsweredNoUsers())
        return;
    std::optional<QString> answer =
        Dialogs::PasswordBox(QStringLiteral("Bitte geben Sie das Kennwort dieses Benutzers ein: "), MainCaption());
    if (answer && !PasswordLengthAccepted(*answer)) {
        usercrypto::WipeText(*answer);
        return;
    }
    bool right = false;
    if (answer)
        ResumeNext([&] { right = PasswordFits(*answer); });
    if (answer)
        usercrypto::WipeText(*answer);
    if (right) {
        // Only a delete the database took is reported as done: whoever
        // relies on it believes the secrets gone.
        try {
            m_datPando->Delete();
            Dialogs::MsgBox(QStringLiteral("Dieser Benutzer und seine Informationen wurden aus der Datenbank entfernt."),
                            Msg::Information);
        } catch (const AppError& e) {
            errortrace::Record(lcServices(), e.number(), e.description(), "delete user");
            Dialogs::MsgBox(QStringLiteral("Dieser Benutzer wurde nicht gelöscht:\r") + e.text()
                                + QStringLiteral("\r\rSeine Informationen sind unverändert gespeichert."),
                            Msg::Exclamation, MainCaption());
        }
    } else {
        if (answer)
            logindelay::Failed();   // a cancel is no guess
        Dialogs::MsgBox(NotConfirmed, Msg::Exclamation);
    }
    ResumeNext([&] { FillUserCombo(); });
    if (HasRecords()) {
        DoEvents(this);
        ResumeNext([&] { m_datPando->MoveFirst(); });
    }
}
