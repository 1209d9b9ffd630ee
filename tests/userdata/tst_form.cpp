/*
 * Drives the personal data form with key presses and mouse clicks, then checks its controls, the
 * dialogs it raised and the rows in tblPersoenlicheDaten. Each test builds its own UserDataFixture
 * and, with one exception that closes by Esc, passes its steps to withForm, which opens and closes
 * the form around them. Inside, newUser, logIn, typeSecret and verifyLoggedOut make up the usual
 * path of creating a user, logging in, editing and being logged out. Answers to message and input
 * boxes are queued before the click that raises them. Database checks after withForm see what
 * remained once the form had closed.
 */
#include "tst_userdata.h"

#include "UiDriver.h"
#include "RefusingDatabase.h"
#include "UserDataFixture.h"
#include "PageSizes.h"

#include "modules/userdata/UserCrypto.h"

#include "launch/FormOpeners.h"

#include "services/records/ModuleForm.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/Msg.h"
#include "platform/ui/SSTab.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <functional>
#include <source_location>

namespace {

const QString Caption = QStringLiteral("VELUNDA - Persönliche Daten");
const QString NotConfirmed = QStringLiteral("Kennwort wurde nicht korrekt bestätigt.");

// The index ties three lists together: box i here shows column i of SecretColumns and receives
// entry i of testSecrets(). Index 6 is the multi-line notes box, the others are single-line edits,
// so a new entry must go into all three lists at the same place.
const char* const SecretBoxes[] = {"txtEC_PIN", "txtCreditcard", "txtOnline", "txtBanking",
                                   "txtHandy", "txtSonstiges", "txtOtherPins"};
// The two hyphenated names carry SQL quotes; without them SQLite would read EC-Karte as a
// subtraction. The order also matches the columns that addOldUser in the fixture fills.
const char* const SecretColumns[] = {"\"EC-Karte\"", "\"Credit-PIN\"", "OnlinePW", "HomebankingPW",
                                     "HandyPIN", "Sonstiges", "Notizen"};

// The form's control of that name (the member's name); a missing one fails
// the test.
template <class T = QWidget>
T* ctl(QWidget& form, const char* name, std::source_location where = std::source_location::current())
{
    // The default argument is evaluated at the call, so findControl receives the position of the
    // test step and not of this helper.
    return findControl<T>(&form, QString::fromLatin1(name), where);
}

// The form as the shared procedures see it: its tabs and title field.
ModuleForm& moduleOf(QWidget& form)
{
    // A precondition: the widget must also be a ModuleForm, because the cast gives null for any
    // other and the result is dereferenced at once.
    return *dynamic_cast<ModuleForm*>(&form);
}

// Logged in: the frame of the PINs shows.
bool loggedIn(QWidget& form)
{
    // isHidden() asks for the frame's own state. isVisible() would also be false while another tab
    // page is in front, and a logged-in user would then look logged out.
    return !ctl<QGroupBox>(form, "fraPINNumbers")->isHidden();
}

// Opens the form as choosing the module does, runs the steps on it, and
// closes it with "Zurueck".
void withForm(UserDataFixture& fx, const std::function<void(QWidget&)>& steps)
{
    OverviewMain main(fx.dbPath(), Caption, QStringLiteral("qryUserData"));
    // Registered before OpenUserData, because the steps run while that call has the form on
    // screen.
    fx.dialogs().handleForm(QStringLiteral("frmUserData"), [&](QWidget& shown) {
        steps(shown);
        // A failing QVERIFY or QCOMPARE in the steps returns from their lambda only, so the form
        // still gets its closing click.
        click(ctl<QPushButton>(shown, "cmdEscape"));
    });
    basVelunda::OpenUserData(main);
    fx.dialogs().verifyDone();
}

void showPage(QWidget& form, int page)
{
    // Page numbers are tab numbers: 0 holds the log-in, new user and delete controls, 1 the name
    // and the new password, 2 the secrets.
    QTabBar* tabs = moduleOf(form).SSTab1()->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
}

// The password typed on the log-in page, brought to the front first.
void logIn(QWidget& form, const QString& password)
{
    // A successful log-in leaves page 2 in front, so a second call would otherwise type into a box
    // that is not on screen.
    showPage(form, 0);
    typeInto(ctl<QLineEdit>(form, "txtEntryPassword"), password);
    // A right password brings page 2 to the front, a refused one leaves page 0 there. For an
    // expected refusal the caller queues the message box answer before calling logIn.
    click(findControl<QPushButton>(&form, QStringLiteral("cmdCommitPasswortCheck")));
}


// The notes need a helper of their own because they are a QPlainTextEdit; a search for a QLineEdit
// of that name would find nothing.
QPlainTextEdit* notesBox(QWidget& form)
{
    return findControl<QPlainTextEdit>(&form, QString::fromLatin1(SecretBoxes[6]));
}

// Reads secret i, from 0 to 6, in the order of SecretBoxes. The notes come back with "\n" between
// their lines, the same form in which testSecrets() holds them.
QString boxText(QWidget& form, int i)
{
    if (i == 6)
        return notesBox(form)->toPlainText();
    return findControl<QLineEdit>(&form, QString::fromLatin1(SecretBoxes[i]))->text();
}

// Types secret i, from 0 to 6, into its box. The form must be logged in, since the frames holding
// the boxes are hidden otherwise.
void typeSecret(QWidget& form, int i, const QString& text)
{
    // The notes branch does not clear the box first: it types at the cursor, so the box must be
    // empty if the text is to match exactly.
    if (i == 6) {
        QPlainTextEdit* notes = notesBox(form);
        click(notes);
        // A line break has to arrive as a press of Return, so the text is cut at "\n". "Tresor im
        // Keller\nCode links" becomes two runs of keys with one Return between them.
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (qsizetype l = 0; l < lines.size(); ++l) {
            if (l > 0)
                QTest::keyClick(notes, Qt::Key_Return);
            QTest::keyClicks(notes, lines[l]);
        }
        return;
    }
    typeInto(findControl<QLineEdit>(&form, QString::fromLatin1(SecretBoxes[i])), text);
}

QStringList testSecrets()
{
    // All seven values differ, so a secret that ends up in the wrong box or column shows in the
    // comparison. The last one has two lines to cover the line break in the notes.
    return {QStringLiteral("4711"), QStringLiteral("0815-Kredit"), QStringLiteral("OnlineGeheimnis"),
            QStringLiteral("BankGeheimnis"), QStringLiteral("HandyGeheim"), QStringLiteral("SonstigesGeheim"),
            QStringLiteral("Tresor im Keller\nCode links")};
}

// Logged out: the warnings shown, the frames hidden, every password and
// secret box empty.
void verifyLoggedOut(QWidget& form)
{
    // A failed check here returns from this helper alone; the calling test is marked as failed but
    // goes on with its next step.
    QVERIFY(!loggedIn(form));
    for (const char* label : {"lblEnterPasswortFirst_0", "lblEnterPasswortFirst_1"})
        QVERIFY2(!ctl<QLabel>(form, label)->isHidden(), label);
    for (const char* frame : {"fraChangePasswort", "fraPINNumbers", "fraOtherPINs"})
        QVERIFY2(ctl<QGroupBox>(form, frame)->isHidden(), frame);
    for (const char* box : {"txtEntryPassword", "txtNewPasswort1", "txtNewPasswort2"})
        QVERIFY2(ctl<QLineEdit>(form, box)->text().isEmpty(), box);
    // Hidden frames are not enough: the boxes must be empty too, or the secrets would still be
    // held in the controls after the log-out.
    for (int i = 0; i < 7; ++i)
        QVERIFY2(boxText(form, i).isEmpty(), SecretBoxes[i]);
}

// A new user named and given a password on the real form, logged out.
void newUser(UserDataFixture& fx, QWidget& form, const QString& name, const QString& password)
{
    // Page 0 must be in front, since the button is there. The click creates the user and moves to
    // page 1, already logged in with the empty password.
    click(findControl<QPushButton>(&form, QStringLiteral("cmdNeuerBenutzer")));
    QCOMPARE(moduleOf(form).SSTab1()->Tab(), 1);
    QVERIFY(loggedIn(form));
    QTest::keyClicks(moduleOf(form).txtDefaultFeld(), name);   // replaces the selected "Neueintrag"
    typeInto(ctl<QLineEdit>(form, "txtNewPasswort1"), password);
    typeInto(ctl<QLineEdit>(form, "txtNewPasswort2"), password);
    // Exactly one message follows a successful change. Its answer must be waiting before the
    // click, because the box opens while the click is being handled.
    fx.dialogs().answerMsgBox(Msg::OK);
    click(findControl<QPushButton>(&form, QStringLiteral("cmdCommitPasswortChange")));
    // log() writes a carriage return as the two characters \r, hence the doubled backslashes.
    // texts() gives the same message with real carriage returns, as passwordsUpTo128 compares it.
    QCOMPARE(fx.dialogs().log().last(),
             QStringLiteral("MsgBox [Information, OKOnly, Default1] \"%1\": Ihr Kennwort wurde geändert.\\r\\r"
                            "Bitte melden Sie sich mit dem neuen Kennwort an.").arg(Caption));
}

} // namespace

// A new user, log-in, secrets typed and saved, log-out, log-in again, the
// password changed, and the user deleted with the masked password box; the
// rows checked after each step.
void TestUserDataForm::usersPath()
{
    UserDataFixture fx;
    // Counts rows in the table and not entries in the form's list, so the steps can tell what was
    // really stored or deleted.
    auto rows = [&] { return fx.value(QStringLiteral("SELECT count(*) FROM tblPersoenlicheDaten")).toInt(); };
    withForm(fx, [&](QWidget& form) {
        QCOMPARE(form.windowTitle(), QStringLiteral("Persönliche Daten"));
        QCOMPARE(moduleOf(form).SSTab1()->Tab(), 0);
        QVERIFY(moduleOf(form).SSTab1()->TabVisible(0));
        // The shared buttons for new, next and previous stay hidden: a user is chosen in
        // cboBenutzer and created with cmdNeuerBenutzer, so no one can page from one user to the
        // next.
        QVERIFY(ctl<QPushButton>(form, "sftBtnNew")->isHidden() && ctl<QPushButton>(form, "sftBtnMoveNext")->isHidden()
                && ctl<QPushButton>(form, "sftBtnMovePrev")->isHidden());
        verifyLoggedOut(form);
        QCOMPARE(ctl<QLineEdit>(form, "txtEntryPassword")->echoMode(), QLineEdit::Password);

        // 1. New user: stored at once as "Neueintrag", with the empty password.
        click(findControl<QPushButton>(&form, QStringLiteral("cmdNeuerBenutzer")));
        QCOMPARE(rows(), 1);
        // CryptFormat 2 marks an encrypted row. A new user has it from the start, while a row
        // written by addOldUser reads 1 until its user logs in, as oldRowConverted shows.
        QCOMPARE(fx.value(QStringLiteral("SELECT Nachname || '|' || CryptFormat FROM tblPersoenlicheDaten")).toString(),
                 QStringLiteral("Neueintrag|2"));
        QCOMPARE(moduleOf(form).txtDefaultFeld()->selectedText(), QStringLiteral("Neueintrag"));
        QVERIFY(loggedIn(form));
        QTest::keyClicks(moduleOf(form).txtDefaultFeld(), QStringLiteral("Anna"));
        typeInto(ctl<QLineEdit>(form, "txtNewPasswort1"), QStringLiteral("Sommer24"));
        typeInto(ctl<QLineEdit>(form, "txtNewPasswort2"), QStringLiteral("Sommer24"));
        fx.dialogs().answerMsgBox(Msg::OK);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdCommitPasswortChange")));
        QCOMPARE(moduleOf(form).SSTab1()->Tab(), 0);
        QCOMPARE(fx.value(QStringLiteral("SELECT Nachname FROM tblPersoenlicheDaten")).toString(), QStringLiteral("Anna"));
        // No entry is chosen after the password change, although Anna is listed. The log-in in the
        // next step still reaches her without a choice, which the name field then confirms.
        QCOMPARE(ctl<ComboBox>(form, "cboBenutzer")->ListIndex(), -1);
        QCOMPARE(ctl<ComboBox>(form, "cboBenutzer")->List(0), QStringLiteral("Anna"));
        verifyLoggedOut(form);

        // 2. Log-in, secrets typed and saved.
        logIn(form, QStringLiteral("Sommer24"));
        QVERIFY(loggedIn(form));
        QCOMPARE(moduleOf(form).SSTab1()->Tab(), 2);
        QCOMPARE(findControl<QLineEdit>(&form, QStringLiteral("txtNachname"))->text(), QStringLiteral("Anna"));
        typeSecret(form, 0, QStringLiteral("4711"));
        typeSecret(form, 6, QStringLiteral("Tresor"));
        fx.dialogs().answerMsgBox(Msg::OK);
        click(ctl<QPushButton>(form, "cmdCommitChanges"));
        QCOMPARE(fx.dialogs().log().last(),
                 QStringLiteral("MsgBox [NoIcon, OKOnly, Default1] \"Velunda\": Die Änderungen wurden geschrieben."));
        // Saving also logs out, so the button is disabled until the next log-in enables it again;
        // step 3 checks that side.
        QVERIFY(!ctl<QPushButton>(form, "cmdCommitChanges")->isEnabled());
        QCOMPARE(moduleOf(form).SSTab1()->Tab(), 0);
        verifyLoggedOut(form);
        // Only tells that something was stored. Whether it is the right secret shows in step 3,
        // where it is read back through a log-in.
        QVERIFY(!fx.value(QStringLiteral("SELECT \"EC-Karte\" FROM tblPersoenlicheDaten")).isNull());

        // 3. Logged in again: the same secrets.
        logIn(form, QStringLiteral("Sommer24"));
        // The boxes were seen empty after the save, so these texts can only have come from the
        // database.
        QCOMPARE(boxText(form, 0), QStringLiteral("4711"));
        QCOMPARE(boxText(form, 6), QStringLiteral("Tresor"));
        QVERIFY(ctl<QPushButton>(form, "cmdCommitChanges")->isEnabled());

        // 4. A new password while logged in keeps the secrets.
        showPage(form, 1);
        typeInto(ctl<QLineEdit>(form, "txtNewPasswort1"), QStringLiteral("Winter25"));
        typeInto(ctl<QLineEdit>(form, "txtNewPasswort2"), QStringLiteral("Winter25"));
        fx.dialogs().answerMsgBox(Msg::OK);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdCommitPasswortChange")));
        verifyLoggedOut(form);
        // This answer is for the refusal of the old password in the next line; the log-in with the
        // new one raises no box.
        fx.dialogs().answerMsgBox(Msg::OK);
        logIn(form, QStringLiteral("Sommer24"));
        QCOMPARE(fx.dialogs().texts().last(), NotConfirmed);
        logIn(form, QStringLiteral("Winter25"));
        // The secret was not typed again after the change, so it must have been carried over to
        // the new password.
        QCOMPARE(boxText(form, 0), QStringLiteral("4711"));
        click(findControl<QPushButton>(&form, QStringLiteral("cmdCancel")));
        verifyLoggedOut(form);

        // 5. Deleted: the wrong password keeps the user, the right one deletes it.
        showPage(form, 0);
        // Two dialogs follow the click, in this order: the input box for the password, then the
        // message with the outcome. The old password given here has to be refused.
        fx.dialogs().answerInputBox(QStringLiteral("Sommer24")).answerMsgBox(Msg::OK);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdBenutzerLoeschen")));
        QCOMPARE(rows(), 1);
        // The refusal is the last dialog shown, so the input box before it stands at size() - 2.
        const ShownDialog asked = fx.dialogs().shown().at(fx.dialogs().shown().size() - 2);
        QCOMPARE(asked.kind, ShownDialog::Input);
        QVERIFY(asked.masked);
        QCOMPARE(asked.text, QStringLiteral("Bitte geben Sie das Kennwort dieses Benutzers ein: "));
        QCOMPARE(asked.title, Caption);
        QCOMPARE(fx.dialogs().texts().last(), NotConfirmed);
        fx.dialogs().answerInputBox(QStringLiteral("Winter25")).answerMsgBox(Msg::OK);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdBenutzerLoeschen")));
        QCOMPARE(fx.dialogs().texts().last(),
                 QStringLiteral("Dieser Benutzer und seine Informationen wurden aus der Datenbank entfernt."));
        QCOMPARE(rows(), 0);
        QCOMPARE(ctl<ComboBox>(form, "cboBenutzer")->ListCount(), 0);
        // With no user left even the log-in button, pressed without typing, answers with a
        // message, so that box needs its answer too.
        fx.dialogs().answerMsgBox(Msg::OK);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdCommitPasswortCheck")));
        QCOMPARE(fx.dialogs().texts().last(), QStringLiteral("Keine Eintragungen gefunden."));
    });
}

// Every secret field typed, saved and read back after a new log-in.
void TestUserDataForm::everySecretRoundTrip()
{
    UserDataFixture fx;
    const QStringList secrets = testSecrets();
    withForm(fx, [&](QWidget& form) {
        newUser(fx, form, QStringLiteral("Berta"), QStringLiteral("pw"));
        logIn(form, QStringLiteral("pw"));
        for (int i = 0; i < 7; ++i)
            typeSecret(form, i, secrets[i]);
        fx.dialogs().answerMsgBox(Msg::OK);
        click(ctl<QPushButton>(form, "cmdCommitChanges"));
        verifyLoggedOut(form);
        // Needed before reading: the log-out emptied the boxes, so only a new log-in can bring the
        // values back from the table.
        logIn(form, QStringLiteral("pw"));
        for (int i = 0; i < 7; ++i)
            QCOMPARE(boxText(form, i), secrets[i]);
    });
    // Each stored value is sealed on its own: no two alike, none readable.
    QStringList stored;
    // hex() turns whatever bytes a column holds into plain text, so that binary values can be
    // compared in a set.
    for (const char* column : SecretColumns)
        stored << QString::fromLatin1(fx.value(QStringLiteral("SELECT hex(%1) FROM tblPersoenlicheDaten").arg(QString::fromLatin1(column))).toString().toLatin1());
    // A set drops duplicates, so two equal columns would leave six entries or fewer.
    QCOMPARE(QSet<QString>(stored.begin(), stored.end()).size(), 7);
}

// Each row is close to the stored "Sommer24" or leaves it out: another case, nothing at all, and
// the right password with one more character. A comparison that ignores case or stops at the
// stored length would let one of them in.
void TestUserDataForm::wrongPasswordRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("other case") << QStringLiteral("sommer24");
    QTest::newRow("empty") << QString();
    QTest::newRow("longer") << QStringLiteral("Sommer245");
}

// A wrong password: refused, the pause doubling with every further try,
// nothing shown; the right one logs in and starts the pause afresh.
void TestUserDataForm::wrongPasswordRefused()
{
    QFETCH(QString, typed);
    UserDataFixture fx;
    withForm(fx, [&](QWidget& form) {
        newUser(fx, form, QStringLiteral("Anna"), QStringLiteral("Sommer24"));
        // The secret is stored first, so there is something that a wrong log-in could show and
        // that the right one must bring back later.
        logIn(form, QStringLiteral("Sommer24"));
        typeSecret(form, 0, QStringLiteral("4711"));
        fx.dialogs().answerMsgBox(Msg::OK);
        click(ctl<QPushButton>(form, "cmdCommitChanges"));
        for (int i = 0; i < 3; ++i) {
            // Queued once per round, because every refused try raises its own message box.
            fx.dialogs().answerMsgBox(Msg::OK);
            logIn(form, typed);
            QCOMPARE(fx.dialogs().log().last(),
                     QStringLiteral("MsgBox [Exclamation, OKOnly, Default1] \"%1\": %2").arg(Caption, NotConfirmed));
            verifyLoggedOut(form);
            QCOMPARE(moduleOf(form).SSTab1()->Tab(), 0);   // the log-in page stays in front
        }
        // The pause starts at 500 ms and doubles: 500, 500 * 2 = 1000, 1000 * 2 = 2000. The list
        // holds exactly these three, so creating the user and the earlier right log-in added no
        // pause.
        QCOMPARE(fx.waits, (QList<int>{500, 1000, 2000}));
        // This right log-in ends the series. Without it the next wrong try would be the fourth and
        // wait 4000 ms instead of the 500 checked below.
        logIn(form, QStringLiteral("Sommer24"));
        QCOMPARE(boxText(form, 0), QStringLiteral("4711"));
        click(findControl<QPushButton>(&form, QStringLiteral("cmdCancel")));
        fx.dialogs().answerMsgBox(Msg::OK);
        logIn(form, typed);
        QCOMPARE(fx.waits.last(), 500);
    });
}

// After secrets were saved and the log-out, the database file holds
// neither a secret nor the password in any readable form.
void TestUserDataForm::databaseHoldsNoSecret()
{
    UserDataFixture fx;
    const QStringList secrets = testSecrets();
    // The 9 matters: the database file holds the column name Kennwort in its schema, so a search
    // for that word alone would find it there.
    const QString password = QStringLiteral("Kennwort9");
    withForm(fx, [&](QWidget& form) {
        newUser(fx, form, QStringLiteral("Berta"), password);
        logIn(form, password);
        for (int i = 0; i < 7; ++i)
            typeSecret(form, i, secrets[i]);
        fx.dialogs().answerMsgBox(Msg::OK);
        click(ctl<QPushButton>(form, "cmdCommitChanges"));
    });
    // In write-ahead mode recent changes may still sit in the -wal file. The checkpoint moves them
    // into the database file and cuts the log to zero length, so the search sees the stored rows.
    fx.db.Execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    fx.db.Close();
    QByteArray bytes;
    // The write-ahead log is searched along with the database file. If it no longer exists, the
    // open fails and it adds nothing.
    for (const QString& suffix : {QString(), QStringLiteral("-wal")}) {
        QFile file(fx.dbPath() + suffix);
        if (file.open(QIODevice::ReadOnly))
            bytes += file.readAll();
    }
    // Also proves that the file was read and that the search finds text; with no bytes at all
    // every check below would pass.
    QVERIFY(bytes.contains("Berta"));   // the name is stored readable
    QStringList needles = secrets;
    // The two lines of the notes are searched one by one as well, since the whole text would not
    // be found if its line break were stored in another form.
    needles << password << QStringLiteral("Tresor im Keller") << QStringLiteral("Code links");
    for (const QString& needle : needles) {
        QVERIFY2(!bytes.contains(needle.toUtf8()), qPrintable(needle));
        QVERIFY2(!bytes.contains(needle.toLatin1()), qPrintable(needle));
        // UTF-16 in the byte order of the machine, two bytes per QChar: "4711" makes a needle of 8
        // bytes. With UTF-8 and Latin-1 above, each text is searched in three encodings.
        const QByteArray utf16(reinterpret_cast<const char*>(needle.utf16()), needle.size() * 2);
        QVERIFY2(!bytes.contains(utf16), qPrintable(needle));
    }
}

// The two ways in which an old row may hold its text: as it was typed, or passed through the
// Scrambler. The readable one also brings an extra message and a second log-in.
void TestUserDataForm::oldRowConverted_data()
{
    QTest::addColumn<bool>("readable");
    QTest::newRow("readable") << true;
    QTest::newRow("scrambled") << false;
}

// A row of an earlier version is written encrypted at its user's first
// right log-in; the next log-in with the same password shows the same data.
void TestUserDataForm::oldRowConverted()
{
    QFETCH(bool, readable);
    UserDataFixture fx;
    const QStringList secrets = testSecrets();
    QStringList stored = secrets;
    QString password = QStringLiteral("Alt123");
    if (!readable) {
        password = QStringLiteral("zz9");   // begins with "z": never taken for readable
        for (QString& s : stored)
            s = UserDataFixture::scrambled(s);
    }
    // The password is stored in the same way as the secrets, so a row is either readable
    // throughout or scrambled throughout.
    const QString storedPassword = readable ? password : UserDataFixture::scrambled(password);
    fx.addOldUser(QStringLiteral("Carl"), storedPassword, stored);
    // A second old user who never logs in. Her row is compared at the end as "1Dora1", format 1
    // followed by the untouched password.
    const qint64 other = fx.addOldUser(QStringLiteral("Dora"), QStringLiteral("Dora1"), {QStringLiteral("1")});
    withForm(fx, [&](QWidget& form) {
        // Unlike after a password change, the opened form has its first entry chosen, so Carl can
        // log in without a choice.
        QCOMPARE(ctl<ComboBox>(form, "cboBenutzer")->ListIndex(), 0);
        QCOMPARE(ctl<ComboBox>(form, "cboBenutzer")->currentText(), QStringLiteral("Carl"));
        fx.dialogs().answerMsgBox(Msg::OK);
        // Makes a password that is wrong by case alone: "Alt123" is not all lower case and becomes
        // "alt123", while "zz9" already is and becomes "ZZ9".
        logIn(form, password.toLower() == password ? password.toUpper() : password.toLower());
        QCOMPARE(fx.dialogs().texts().last(), NotConfirmed);
        // A refused log-in must not convert the row, which would otherwise be encrypted under a
        // password that is not the user's.
        QCOMPARE(fx.value(QStringLiteral("SELECT CryptFormat FROM tblPersoenlicheDaten WHERE Nachname = 'Carl'")).toInt(), 1);
        // Only the readable row announces its conversion. For the scrambled one no box appears, so
        // no answer may be queued.
        if (readable)
            fx.dialogs().answerMsgBox(Msg::OK);
        logIn(form, password);
        QCOMPARE(fx.value(QStringLiteral("SELECT CryptFormat FROM tblPersoenlicheDaten WHERE Nachname = 'Carl'")).toInt(), 2);
        if (readable) {
            QCOMPARE(fx.dialogs().log().last(),
                     QStringLiteral("MsgBox [Information, OKOnly, Default1] \"Velunda\": Die Daten lagen bisher "
                                    "unverschlüsselt vor (vorherige Velunda Version) und wurden jetzt verschlüsselt "
                                    "gespeichert. \\rBitte geben Sie jetzt nocheinmal Ihr Passwort ein."));
            QCOMPARE(moduleOf(form).SSTab1()->Tab(), 0);
            verifyLoggedOut(form);
            // The conversion of a readable row ends logged out and asks for the password again. A
            // scrambled row is converted and logged in by the one log-in above.
            logIn(form, password);
        }
        QVERIFY(loggedIn(form));
        QCOMPARE(moduleOf(form).SSTab1()->Tab(), 2);
        for (int i = 0; i < 7; ++i)
            QCOMPARE(boxText(form, i), secrets[i]);
    });
    const QString row = QStringLiteral("SELECT %1 FROM tblPersoenlicheDaten WHERE Nachname = 'Carl'");
    // Compared as bytes, because the converted columns no longer hold plain text.
    QVERIFY(!fx.value(row.arg(QStringLiteral("Kennwort"))).toByteArray().contains(password.toUtf8()));
    for (int i = 0; i < 7; ++i)
        QVERIFY(!fx.value(row.arg(QString::fromLatin1(SecretColumns[i]))).toByteArray().contains(secrets[i].toUtf8()));
    // Only the user who logged in is converted.
    QCOMPARE(fx.value(QStringLiteral("SELECT CryptFormat || Kennwort FROM tblPersoenlicheDaten WHERE BenutzerID = %1")
                          .arg(other)).toString(),
             QStringLiteral("1Dora1"));
}

// Two users of the same name are both listed, and each is reached by
// choosing its own entry.
void TestUserDataForm::sameNameEachReachable()
{
    UserDataFixture fx;
    withForm(fx, [&](QWidget& form) {
        newUser(fx, form, QStringLiteral("Eva"), QStringLiteral("eins"));
        newUser(fx, form, QStringLiteral("Eva"), QStringLiteral("zwei"));
        QCOMPARE(ctl<ComboBox>(form, "cboBenutzer")->ListCount(), 2);
        for (const QString& pw : {QStringLiteral("eins"), QStringLiteral("zwei")}) {
            // No entry is chosen in the first round, and the log-in goes to the first user
            // although the second was created last. In the second round the choice made at the end
            // of the first one decides.
            logIn(form, pw);
            QVERIFY(loggedIn(form));
            typeSecret(form, 4, QStringLiteral("PIN von ") + pw);
            fx.dialogs().answerMsgBox(Msg::OK);
            click(ctl<QPushButton>(form, "cmdCommitChanges"));
            if (pw == QLatin1String("eins")) {
                // The name alone cannot tell the two entries apart, so the first "Eva" is chosen
                // by text and the Down key moves on to index 1.
                chooseItem(ctl<ComboBox>(form, "cboBenutzer"), QStringLiteral("Eva"));
                pressKey(ctl<ComboBox>(form, "cboBenutzer"), Qt::Key_Down);
                QCOMPARE(ctl<ComboBox>(form, "cboBenutzer")->ListIndex(), 1);
            }
        }
        // Back to the first entry: the first user's password only.
        chooseItem(ctl<ComboBox>(form, "cboBenutzer"), QStringLiteral("Eva"));
        // For the refusal of "zwei", which belongs to the second entry while the first is chosen.
        fx.dialogs().answerMsgBox(Msg::OK);
        logIn(form, QStringLiteral("zwei"));
        QCOMPARE(fx.dialogs().texts().last(), NotConfirmed);
        logIn(form, QStringLiteral("eins"));
        // The second user saved a PIN of its own in the meantime; the first user's must not have
        // been overwritten by it.
        QCOMPARE(boxText(form, 4), QStringLiteral("PIN von eins"));
    });
    // count(DISTINCT) leaves out NULL, so 2 means that both rows hold a PIN and that the two
    // stored values differ.
    QCOMPARE(fx.value(QStringLiteral("SELECT count(DISTINCT HandyPIN) FROM tblPersoenlicheDaten WHERE Nachname = 'Eva'")).toInt(), 2);
}

// Each row names one way to leave a logged-in user; the test branches on this word. Only "save"
// may leave a secret in the table.
void TestUserDataForm::logOutClearsControls_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Abbrechen") << "cancel";
    QTest::newRow("another user chosen") << "choose";
    QTest::newRow("Neuer Benutzer") << "new";
    QTest::newRow("Änderungen speichern") << "save";
    QTest::newRow("wrong password") << "wrong";
}

// Every way of logging out empties the secret and password boxes and
// hides the frames; the unsaved edits are not stored.
void TestUserDataForm::logOutClearsControls()
{
    QFETCH(QString, how);
    UserDataFixture fx;
    withForm(fx, [&](QWidget& form) {
        newUser(fx, form, QStringLiteral("Anna"), QStringLiteral("pw"));
        // The second user gives the "choose" row another entry to switch to. Anna is then chosen
        // again so that every row starts from the same user.
        newUser(fx, form, QStringLiteral("Bernd"), QStringLiteral("pw2"));
        chooseItem(ctl<ComboBox>(form, "cboBenutzer"), QStringLiteral("Anna"));
        logIn(form, QStringLiteral("pw"));
        for (int i = 0; i < 7; ++i)
            typeSecret(form, i, testSecrets()[i]);
        if (how == "cancel") {
            click(findControl<QPushButton>(&form, QStringLiteral("cmdCancel")));
        } else if (how == "choose") {
            chooseItem(ctl<ComboBox>(form, "cboBenutzer"), QStringLiteral("Bernd"));
        } else if (how == "save") {
            fx.dialogs().answerMsgBox(Msg::OK);
            click(ctl<QPushButton>(form, "cmdCommitChanges"));
        } else if (how == "wrong") {
            // A wrong password typed while Anna is still logged in: the refusal must also end her
            // session and empty the boxes.
            typeInto(ctl<QLineEdit>(form, "txtEntryPassword"), QStringLiteral("falsch"));
            fx.dialogs().answerMsgBox(Msg::OK);
            // Return in the password box starts the log-in just as the button does, so the queued
            // answer is used up here.
            pressKey(ctl<QLineEdit>(form, "txtEntryPassword"), Qt::Key_Return);
        }
        // A new user is logged in at once, so verifyLoggedOut does not apply. What counts is that
        // none of Anna's secrets is left in the boxes. The return leaves the lambda only, and the
        // database check below still runs.
        if (how == "new") {
            showPage(form, 0);
            click(findControl<QPushButton>(&form, QStringLiteral("cmdNeuerBenutzer")));
            QVERIFY(loggedIn(form));
            for (int i = 0; i < 7; ++i)
                QVERIFY(boxText(form, i).isEmpty());
            return;
        }
        verifyLoggedOut(form);
    });
    // Neither a new user nor an unsaved edit fills this column, so the count is the number of
    // users whose secrets were saved: Anna alone for "save", otherwise none.
    const int saved = fx.value(QStringLiteral("SELECT count(*) FROM tblPersoenlicheDaten WHERE \"EC-Karte\" IS NOT NULL")).toInt();
    QCOMPARE(saved, how == "save" ? 1 : 0);
}

void TestUserDataForm::typedLength_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("limit");
    // Passwords are not cut while typed (a longer one than the store takes
    // is refused with a word when used, see passwordsUpTo128).
    QTest::newRow("log-in password") << "txtEntryPassword" << -1;
    QTest::newRow("new password") << "txtNewPasswort1" << -1;
    QTest::newRow("confirmed password") << "txtNewPasswort2" << -1;
    QTest::newRow("card PIN") << "txtEC_PIN" << 50;
    QTest::newRow("other secret") << "txtSonstiges" << -1;
}

// A limit below 0 stands for a box that does not cut what is typed.
void TestUserDataForm::typedLength()
{
    QFETCH(QString, box);
    QFETCH(int, limit);
    UserDataFixture fx;
    withForm(fx, [&](QWidget& form) {
        // Creating a user logs in, which shows the frames on pages 1 and 2; while logged out their
        // boxes could not be typed into.
        click(findControl<QPushButton>(&form, QStringLiteral("cmdNeuerBenutzer")));
        auto* edit = findControl<QLineEdit>(&form, box);
        // The box name decides its page: "txtNew..." is on page 1, the log-in password on page 0,
        // the secrets on page 2.
        const int tab = box.startsWith(QLatin1String("txtNew")) ? 1 : box == QLatin1String("txtEntryPassword") ? 0 : 2;
        showPage(form, tab);
        typeInto(edit, QString(60, QLatin1Char('a')));
        // Sixty characters go past the limit of 50, so a limited box holds 50 and an unlimited one
        // all 60.
        QCOMPARE(edit->text().size(), limit < 0 ? 60 : limit);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, QStringLiteral("bc"));
        // One character is removed and two are added: 60 - 1 + 2 = 61 without a limit. With a
        // limit of 50 it is 49 + 2 = 51, cut to 50, so Backspace works in a full box and makes
        // room for exactly one more.
        QCOMPARE(edit->text().size(), limit < 0 ? 61 : limit);
        // The cancel button is on page 2. Cancelling drops the typed text before withForm closes
        // the form.
        showPage(form, 2);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdCancel")));
    });
}

// The prefixes "old:" and "scrambled:" choose how the row is made and are not part of the
// password. A cancelled row does not use its answer.
void TestUserDataForm::deleteAsksMasked_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("no password, empty answer") << "" << false << "" << true;
    // A cancel must not be taken for an empty answer, which would be the right password for this
    // user.
    QTest::newRow("no password, cancelled") << "" << true << "" << false;
    QTest::newRow("password, right") << "Geheim1" << false << "Geheim1" << true;
    QTest::newRow("password, cancelled") << "Geheim1" << true << "" << false;
    QTest::newRow("old readable row, right") << "old:Alt99" << false << "Alt99" << true;
    QTest::newRow("old scrambled row, right") << "scrambled:zulu" << false << "zulu" << true;
    QTest::newRow("old scrambled row, wrong") << "scrambled:zulu" << false << "Zulu" << false;
}

// Deleting asks for the password in a masked box; rows of an earlier
// version are checked by their own rules, and a cancel deletes nothing.
void TestUserDataForm::deleteAsksMasked()
{
    QFETCH(QString, password);
    QFETCH(bool, cancel);
    QFETCH(QString, answer);
    QFETCH(bool, deleted);
    UserDataFixture fx;
    // The prefix is cut off by its length: "old:Alt99" gives "Alt99" from position 4,
    // "scrambled:zulu" gives "zulu" from position 10.
    if (password.startsWith(QLatin1String("old:")))
        fx.addOldUser(QStringLiteral("Alt"), password.mid(4), {});
    else if (password.startsWith(QLatin1String("scrambled:")))
        fx.addOldUser(QStringLiteral("Alt"), UserDataFixture::scrambled(password.mid(10)), {});
    withForm(fx, [&](QWidget& form) {
        // Only the rows without a prefix arrive here with an empty table; for them the user is
        // created through the form itself.
        if (fx.value(QStringLiteral("SELECT count(*) FROM tblPersoenlicheDaten")).toInt() == 0)
            newUser(fx, form, QStringLiteral("Neu"), password);
        if (cancel)
            fx.dialogs().cancelInputBox();
        else
            fx.dialogs().answerInputBox(answer);
        // One message follows the input box in every case, even after a cancel, which is answered
        // with the same words as a wrong password.
        fx.dialogs().answerMsgBox(Msg::OK);
        const qsizetype waitsBefore = fx.waits.size();
        click(findControl<QPushButton>(&form, QStringLiteral("cmdBenutzerLoeschen")));
        QVERIFY(fx.dialogs().shown().at(fx.dialogs().shown().size() - 2).masked);
        QCOMPARE(fx.dialogs().texts().last(),
                 deleted ? QStringLiteral("Dieser Benutzer und seine Informationen wurden aus der Datenbank entfernt.")
                         : NotConfirmed);
        // Only a wrong answer counts as a guess and brings a pause. A cancel and a right password
        // add none.
        QCOMPARE(fx.waits.size() - waitsBefore, qsizetype(!deleted && !cancel ? 1 : 0));
    });
    QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM tblPersoenlicheDaten")).toInt(), deleted ? 0 : 1);
}

// The name is edited while logged out and written when Esc closes the form;
// the secrets stay as they were.
void TestUserDataForm::nameWrittenOnClose()
{
    UserDataFixture fx;
    fx.addOldUser(QStringLiteral("Alt"), QStringLiteral("Alt1"), {QStringLiteral("4711")});
    // Opened without withForm, because here Esc closes the form and withForm would then click a
    // button on a form that is already gone.
    OverviewMain main(fx.dbPath(), Caption, QStringLiteral("qryUserData"));
    fx.dialogs().handleForm(QStringLiteral("frmUserData"), [&](QWidget& shown) {
        QWidget& form = shown;
        showPage(form, 1);
        QVERIFY(!loggedIn(form));
        typeInto(moduleOf(form).txtDefaultFeld(), QStringLiteral("Neu"));
        // Esc is pressed while the name field still has the focus, so the new name must be written
        // without the field being left first.
        pressKey(moduleOf(form).txtDefaultFeld(), Qt::Key_Escape);
    });
    basVelunda::OpenUserData(main);
    fx.dialogs().verifyDone();
    // The card entry is still the readable old text: writing the name without a log-in does not
    // convert the row.
    QCOMPARE(fx.value(QStringLiteral("SELECT Nachname || '|' || \"EC-Karte\" FROM tblPersoenlicheDaten")).toString(),
             QStringLiteral("Neu|4711"));
}

// When no key can be made, no user is added and nobody is logged in.
void TestUserDataForm::noNewUserWithoutEncryption()
{
    UserDataFixture fx;
    withForm(fx, [&](QWidget& form) {
        // At this cost no key can be derived. It is set once the form is open, so that only the
        // creation of the user meets it.
        usercrypto::SetCost({0, 0});
        fx.dialogs().answerMsgBox(Msg::OK);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdNeuerBenutzer")));
        // Set back before the first check, since a failed check returns from the lambda and the
        // form would then close with the unusable cost.
        usercrypto::SetCost(usercrypto::LowestCost());
        QCOMPARE(fx.dialogs().log().last(),
                 QStringLiteral("MsgBox [Critical, OKOnly, Default1] \"%1\": Die Verschlüsselung steht nicht zur "
                                "Verfügung. Die Funktion wurde abgebrochen").arg(Caption));
        QVERIFY(!loggedIn(form));
    });
    QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM tblPersoenlicheDaten")).toInt(), 0);
}

namespace {

// A password into a box, typed key by key or pasted from the clipboard.
void enterPassword(QLineEdit* box, const QString& password, const QString& how)
{
    // Any word other than "typed" means pasted.
    if (how == QLatin1String("typed")) {
        typeInto(box, password);
        return;
    }
    click(box);
    // Ctrl+A selects what the box holds, so the paste replaces it and is not added to it.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText(password);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    // The clipboard outlives the form and the test, so the password is taken off it again.
    QGuiApplication::clipboard()->clear();
}

// Repeats a pattern of 7 characters until the length is reached and cuts off the rest: 14 is
// exactly two rounds, while 128 takes 19 rounds, 133 characters, of which the last 5 are cut.
QString longPassword(int length)
{
    const QString pattern = QStringLiteral("Kx9#yQ-");
    QString text;
    while (text.size() < length)
        text += pattern;
    return text.left(length);
}

} // namespace

// One length in ordinary use and one exactly at the limit. Each is set one way and used for the
// log-in the other way, so typing and pasting must give the same password.
void TestUserDataForm::passwordsUpTo128_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("setBy");
    QTest::addColumn<QString>("logInBy");
    QTest::newRow("14 typed, then pasted") << 14 << "typed" << "pasted";
    QTest::newRow("128 pasted, then typed") << 128 << "pasted" << "typed";
}

// A password of up to 128 characters is taken whole, typed or pasted, by
// the new password, the log-in and the delete box alike.
void TestUserDataForm::passwordsUpTo128()
{
    QFETCH(int, length);
    QFETCH(QString, setBy);
    QFETCH(QString, logInBy);
    const QString password = longPassword(length);
    UserDataFixture fx;
    withForm(fx, [&](QWidget& form) {
        click(findControl<QPushButton>(&form, QStringLiteral("cmdNeuerBenutzer")));
        QTest::keyClicks(moduleOf(form).txtDefaultFeld(), QStringLiteral("Lang"));
        enterPassword(ctl<QLineEdit>(form, "txtNewPasswort1"), password, setBy);
        enterPassword(ctl<QLineEdit>(form, "txtNewPasswort2"), password, setBy);
        // Checked before the change is sent: both boxes cutting the text alike would still match
        // each other and go unnoticed.
        QCOMPARE(ctl<QLineEdit>(form, "txtNewPasswort1")->text(), password);
        fx.dialogs().answerMsgBox(Msg::OK);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdCommitPasswortChange")));
        QCOMPARE(fx.dialogs().texts().last(),
                 QStringLiteral("Ihr Kennwort wurde geändert.\r\rBitte melden Sie sich mit dem neuen Kennwort an."));
        // Its first ten characters are not the password.
        fx.dialogs().answerMsgBox(Msg::OK);
        // A store that kept only the start of the password would accept this shorter one.
        logIn(form, password.left(10));
        QVERIFY(!loggedIn(form));
        // No change of page is needed, since a refused log-in leaves page 0 in front.
        enterPassword(ctl<QLineEdit>(form, "txtEntryPassword"), password, logInBy);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdCommitPasswortCheck")));
        QVERIFY(loggedIn(form));
        click(findControl<QPushButton>(&form, QStringLiteral("cmdCancel")));
        fx.dialogs().answerInputBox(password).answerMsgBox(Msg::OK);
        // The delete button is on page 0, so that page is brought to the front before the click.
        showPage(form, 0);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdBenutzerLoeschen")));
        QCOMPARE(fx.dialogs().texts().last(),
                 QStringLiteral("Dieser Benutzer und seine Informationen wurden aus der Datenbank entfernt."));
    });
    QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM tblPersoenlicheDaten")).toInt(), 0);
}

// A password longer than 128 characters is refused with a word wherever it
// is used; the boxes keep it for a correction.
void TestUserDataForm::passwordOver128Refused()
{
    // One character over the limit, the shortest password that has to be refused.
    const QString password = longPassword(129);
    const QString refused = QStringLiteral("Ein Kennwort darf höchstens 128 Zeichen lang sein.\r"
                                           "Das eingegebene hat 129 Zeichen.");
    UserDataFixture fx;
    withForm(fx, [&](QWidget& form) {
        click(findControl<QPushButton>(&form, QStringLiteral("cmdNeuerBenutzer")));
        typeInto(ctl<QLineEdit>(form, "txtNewPasswort1"), password);
        typeInto(ctl<QLineEdit>(form, "txtNewPasswort2"), password);
        fx.dialogs().answerMsgBox(Msg::OK);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdCommitPasswortChange")));
        QCOMPARE(fx.dialogs().texts().last(), refused);
        QCOMPARE(fx.dialogs().shown().last().icon, Msg::Exclamation);
        // The text stays in the box after the refusal, so the user can shorten it instead of
        // typing it all again.
        QCOMPARE(ctl<QLineEdit>(form, "txtNewPasswort1")->text(), password);
        QVERIFY(loggedIn(form));   // still on the new user, whose password stays empty
        // Logs the new user out, so that the next step tests the log-in by itself. The user keeps
        // the empty password from its creation.
        showPage(form, 2);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdCancel")));

        fx.dialogs().answerMsgBox(Msg::OK);
        logIn(form, password);
        // The message names the length and not a wrong password, so the length is judged before
        // any comparison.
        QCOMPARE(fx.dialogs().texts().last(), refused);
        QVERIFY(!loggedIn(form));

        fx.dialogs().answerInputBox(password).answerMsgBox(Msg::OK);
        showPage(form, 0);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdBenutzerLoeschen")));
        QCOMPARE(fx.dialogs().texts().last(), refused);
    });
    QCOMPARE(fx.waits, QList<int>{});   // no guess was made
    // The user is still there after the attempt to delete with a password that is too long.
    QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM tblPersoenlicheDaten")).toInt(), 1);
}

// The word goes to RefusingDatabase, which uses it to refuse the writing and also gives the
// matching error and German reason.
void TestUserDataForm::deleteRefusedKeepsUser_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("locked by another program") << "locked";
    QTest::newRow("read-only") << "read-only";
    QTest::newRow("disk full") << "full";
}

// "Benutzer löschen" that the database refuses says so, with the German
// reason, and the user stays listed with its row.
void TestUserDataForm::deleteRefusedKeepsUser()
{
    QFETCH(QString, fault);
    // Declared before the fixture and therefore destroyed after it, so it still exists while the
    // fixture closes the database.
    RefusingDatabase refusing;
    UserDataFixture fx;
    withForm(fx, [&](QWidget& form) {
        newUser(fx, form, QStringLiteral("Anna"), QStringLiteral("Geheim1"));
        // Starts after newUser, because creating a user has to write to the same database.
        refusing.refuse(fault, fx.dbPath());
        fx.expectSkippedError(RefusingDatabase::Error(fault), QStringLiteral("frmUserData::cmdBenutzerLoeschen_Click"));
        // The right password, so that the refusal can come from the database alone.
        fx.dialogs().answerInputBox(QStringLiteral("Geheim1")).answerMsgBox(Msg::OK);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdBenutzerLoeschen")));
        // Ends before the checks: a failed one returns from the lambda, and both the closing of
        // the form and the count at the end need a database that works.
        refusing.allow();
        QCOMPARE(fx.dialogs().texts().last(),
                 QStringLiteral("Dieser Benutzer wurde nicht gelöscht:\r") + RefusingDatabase::Reason(fault, fx.dbPath())
                     + QStringLiteral("\r\rSeine Informationen sind unverändert gespeichert."));
        QCOMPARE(fx.dialogs().shown().last().icon, Msg::Exclamation);
        // The entry must still be listed; a list changed before the row was really deleted would
        // be empty here.
        QCOMPARE(ctl<ComboBox>(form, "cboBenutzer")->ListCount(), 1);
        QCOMPARE(ctl<ComboBox>(form, "cboBenutzer")->List(0), QStringLiteral("Anna"));
    });
    QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM tblPersoenlicheDaten WHERE Nachname = 'Anna'")).toInt(), 1);
}

// The size the form opens with holds on every page, logged in and after the
// activation a closing dialog brings; every page's content fits it.
void TestUserDataForm::sizeHoldsOnEveryPage()
{
    UserDataFixture fx;
    withForm(fx, [&](QWidget& form) {
        // Taken before a page is changed, as the measure for everything that follows.
        const QSize opened = form.size();
        QStringList found = pagesizes::PagesAndActivation(&form, moduleOf(form).form());
        // Compares once more at the end with the size at opening, so a change that remains after
        // the walk through the pages is found too.
        found << pagesizes::SizeChanged(&form, opened, QStringLiteral("at the end"));
        // The findings are collected first, so one failure lists every page that does not fit, one
        // on each line.
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    });
}
