#pragma once
// The personal data store's form: per user, PINs, passwords and notes behind
// the user's own password. It opens its own list of users (not the
// overview's), page 0 is the log-in page, and it has no record buttons and
// no report button. Being logged in is the visibility of the secret frames;
// only then is the user's key held, and every log-out empties the secret
// boxes and wipes the key.

#include "modules/userdata/UserCrypto.h"

#include "services/kit/ModuleFormBase.h"

#include <QList>
#include <QString>

class ComboBox;
class DataControl;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmUserData : public ModuleFormBase {
public:
    explicit frmUserData(OverviewSource& overview);

    bool LoggedIn() const;

    // page 0 (the buttons of every page are found by their names)
    ComboBox* cboBenutzer;
    QLineEdit* txtEntryPassword;

    // page 1
    QList<QLabel*> lblEnterPasswortFirst;   // 0 on page 1, 1 on page 2
    QGroupBox* fraChangePasswort;
    QLineEdit* txtNewPasswort1;
    QLineEdit* txtNewPasswort2;

    // page 2: the secret boxes are found by their names (basUserData::SecretFields)
    QGroupBox* fraPINNumbers;
    QGroupBox* fraOtherPINs;
    QPushButton* cmdCommitChanges;

protected:
    void BindRecord() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;

private:
    QWidget* buildLoginPage();
    QWidget* buildPasswordPage();
    QWidget* buildDataPage();
    void connectHandlers();

    // Log-in state.
    void ShowLoggedIn(bool in = true);
    void LogOut();             // the record guard: also empties the secret boxes, wipes the key
    void ClearPasswordBoxes();
    void ClearSecretBoxes();

    // The secret boxes, in the order of basUserData::SecretFields.
    QList<QWidget*> m_secretBoxes;
    QString boxText(int index) const;
    void setBoxText(int index, const QString& text);

    // Handlers.
    void cmdCommitPasswortCheck_Click();
    void cmdNeuerBenutzer_Click();
    void cmdBenutzerLoeschen_Click();
    void cmdCommitPasswortChange_Click();
    void cmdCommitChanges_Click();
    void cboBenutzer_Click();
    void datPando_Reposition() override;
    void datPando_Error(int DataErr, int& Response);

    // Procedures.
    void FillUserCombo();
    void ShowSecretFields();
    bool StoreSecretFields();
    bool AnsweredNoUsers();
    void openSecrets(qint64 user);
    void AnswerWrongPassword();
    // False, after saying so, for a password longer than the store takes.
    static bool PasswordLengthAccepted(const QString& typed);
    void ConvertOldRecord(const QString& typed, int how);
    bool ChangePassword(const QString& password);
    bool PasswordFits(const QString& typed) const;
    qint64 CurrentUserId() const;

    usercrypto::Key m_key;      // set only while logged in; wiped when it goes
    qint64 m_keyUser = -1;      // whose key it is
};
