// The program's own dialogs, driven from a timer while they wait.

#include "tst_ui.h"

#include "ProbeForm.h"
#include "TestFixture.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Uses the real dialogs for its lifetime (inside a fixture).
class RealDialogs {
public:
    // A null backend selects the real dialogs. SetBackend hands back the one it replaces, here the
    // fixture's recording backend, and the destructor puts that in again. Declare this after the
    // TestFixture, so that it is destroyed first and the fixture finds its own backend in place.
    RealDialogs() : m_previous(Dialogs::SetBackend(nullptr)) {}
    ~RealDialogs() { Dialogs::SetBackend(m_previous); }

private:
    DialogBackend* m_previous;
};

// Runs act on the first visible top-level widget of type W (and of that
// objectName, when given) once it shows up; closes every modal window after
// five seconds so a fault cannot hang the test.
template <class W>
void whenShown(std::function<void(W*)> act, const QString& name = QString())
{
    // Call whenShown before opening the dialog: the dialog call blocks, and these timers fire from
    // the event loop it runs while waiting.
    auto* poll = new QTimer(qApp);
    auto* deadline = new QTimer(qApp);
    // act and name are captured by value because whenShown has returned long before the timer
    // fires. The callers' own lambdas capture locals by reference, so the dialog has to be opened
    // in the same scope.
    QObject::connect(poll, &QTimer::timeout, poll, [poll, deadline, act, name] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* target = qobject_cast<W*>(w);
            if (target && target->isVisible() && (name.isEmpty() || target->objectName() == name)) {
                // deleteLater is needed because this runs inside poll's own timeout. The deadline
                // goes as well, or it would close the modal windows of whatever runs five seconds
                // later.
                poll->deleteLater();
                deadline->deleteLater();
                act(target);
                return;
            }
        }
    });
    QObject::connect(deadline, &QTimer::timeout, deadline, [poll, deadline] {
        poll->deleteLater();
        deadline->deleteLater();
        // When this runs, act was never called. The caller's variables then keep their starting
        // values and its comparisons fail, while closing the windows lets the blocked dialog call
        // return.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->isModal())
                w->close();
        }
    });
    poll->start(10);
    deadline->setSingleShot(true);
    deadline->start(5000);
}

} // namespace

// The button lists are written in sorted order, because the test sorts the texts it finds and so
// does not depend on how the platform arranges buttons.
void tst_ui::realMessageBox_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("defaultButton");
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("icon");

    QTest::newRow("ok") << Msg::Information << QStringList{"OK"} << "OK" << "OK" << Msg::OK
                        << int(QMessageBox::Information);
    // DefaultButton2 preselects the second button, "Nein", while the row presses "Ja". The answer
    // must therefore come from the button pressed and not from the default.
    QTest::newRow("yes no, no preselected")
        << (Msg::YesNo | Msg::Question | Msg::DefaultButton2) << QStringList{"Ja", "Nein"} << "Nein"
        << "Ja" << Msg::Yes << int(QMessageBox::Question);
    // Without a default flag the first button of the set counts, which is "Ja" here although
    // "Abbrechen" sorts before it.
    QTest::newRow("yes no cancel") << (Msg::YesNoCancel | Msg::Exclamation)
                                   << QStringList{"Abbrechen", "Ja", "Nein"} << "Ja" << "Abbrechen"
                                   << Msg::Cancel << int(QMessageBox::Warning);
    QTest::newRow("ok cancel") << (Msg::OKCancel | Msg::Critical | Msg::DefaultButton2)
                               << QStringList{"Abbrechen", "OK"} << "Abbrechen" << "OK" << Msg::OK
                               << int(QMessageBox::Critical);
    // DefaultButton3 counts in the order abort, retry, ignore, so it means "Ignorieren", which is
    // only second in the sorted list. No icon flag is given, hence NoIcon.
    QTest::newRow("abort retry ignore") << (Msg::AbortRetryIgnore | Msg::DefaultButton3)
                                        << QStringList{"Abbrechen", "Ignorieren", "Wiederholen"}
                                        << "Ignorieren" << "Wiederholen" << Msg::Retry
                                        << int(QMessageBox::NoIcon);
    // "<Esc>" is no button text but a marker that makes the test press the Escape key, which has
    // to count as Cancel.
    QTest::newRow("retry cancel, escape") << Msg::RetryCancel
                                          << QStringList{"Abbrechen", "Wiederholen"} << "Wiederholen"
                                          << "<Esc>" << Msg::Cancel << int(QMessageBox::NoIcon);
}

void tst_ui::realMessageBox()
{
    QFETCH(int, flags);
    QFETCH(QStringList, buttons);
    QFETCH(QString, defaultButton);
    QFETCH(QString, press);
    QFETCH(int, answer);
    QFETCH(int, icon);
    TestFixture fx;
    RealDialogs real;

    QStringList seenButtons;
    QString seenDefault, seenTitle, seenText;
    // No icon has the value -1, so a box that never appeared cannot pass as one with NoIcon.
    int seenIcon = -1;
    // Everything is copied out before the box is answered, because the box belongs to MsgBox and
    // may be gone once that returns.
    whenShown<QMessageBox>([&](QMessageBox* box) {
        for (QAbstractButton* b : box->buttons())
            seenButtons.append(b->text());
        seenButtons.sort();
        seenDefault = box->defaultButton() ? box->defaultButton()->text() : QString();
        seenTitle = box->windowTitle();
        seenText = box->text();
        seenIcon = int(box->icon());
        if (press == QLatin1String("<Esc>")) {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        for (QAbstractButton* b : box->buttons()) {
            if (b->text() == press)
                b->click();
        }
    });
    // The bare carriage return in the text has to reach the box as a line feed, which the
    // comparison of seenText checks.
    QCOMPARE(Dialogs::MsgBox(QStringLiteral("Zeile 1\rZeile 2"), flags), answer);
    QCOMPARE(seenButtons, buttons);
    QCOMPARE(seenDefault, defaultButton);
    // MsgBox was given no title, so the box shows the program's name.
    QCOMPARE(seenTitle, QStringLiteral("Velunda"));
    QCOMPARE(seenText, QStringLiteral("Zeile 1\nZeile 2"));
    QCOMPARE(seenIcon, icon);
}

// The password box masks what is typed; OK hands back the text, even an
// empty one, and a cancel hands back nothing.
void tst_ui::realPasswordBox()
{
    TestFixture fx;
    RealDialogs real;
    // Three rounds: some text, nothing typed but confirmed with Return, and the marker for Escape.
    for (const QString& typed : {QStringLiteral("geheim"), QString(), QStringLiteral("<Esc>")}) {
        // Starts as Normal, so the later check for Password fails if the box was never seen.
        QLineEdit::EchoMode mode = QLineEdit::Normal;
        QString title;
        whenShown<QInputDialog>([&](QInputDialog* box) {
            auto* edit = box->findChild<QLineEdit*>();
            QVERIFY(edit);
            mode = edit->echoMode();
            title = box->windowTitle();
            if (typed == QLatin1String("<Esc>")) {
                QTest::keyClick(edit, Qt::Key_Escape);
                return;
            }
            QTest::keyClicks(edit, typed);
            QTest::keyClick(edit, Qt::Key_Return);
        });
        // The optional keeps the two quiet cases apart: Return on an empty field gives an empty
        // string, Escape gives no value.
        const std::optional<QString> answer = Dialogs::PasswordBox(QStringLiteral("Kennwort: "), QStringLiteral("Titel"));
        QCOMPARE(mode, QLineEdit::Password);
        QCOMPARE(title, QStringLiteral("Titel"));
        if (typed == QLatin1String("<Esc>"))
            QVERIFY(!answer);
        else
            QCOMPARE(answer, std::optional<QString>(typed));
    }
}

void tst_ui::realFileDialog()
{
    TestFixture fx;
    RealDialogs real;
    // Empty files will do, since only their paths are compared.
    for (const char* name : {"a.jpg", "b.jpg"}) {
        QFile f(fx.programFolder() + QStringLiteral("/rpt/") + QLatin1String(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    FileDialog dlg;
    dlg.DialogTitle = QStringLiteral("Wählen Sie das/die Bild/er aus:");
    // The filter is a list of description and pattern pairs. FilterIndex counts the pairs from 1,
    // so 2 selects "JPG".
    dlg.Filter = QStringLiteral("Alle Dateien  |*.*|JPG|*.jpg;*.jff");
    dlg.FilterIndex = 2;
    dlg.InitDir = fx.programFolder() + QStringLiteral("/rpt");
    dlg.Flags = 0x381200;

    QString title, filter;
    whenShown<QFileDialog>([&](QFileDialog* d) {
        title = d->windowTitle();
        filter = d->selectedNameFilter();
        // Several files are entered as quoted names in one field. The field is looked up by the
        // object name Qt's own widget dialog gives it, so a native dialog would not do here.
        d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("\"a.jpg\" \"b.jpg\""));
        // accept is protected in QFileDialog, but as a slot it can be called by name.
        QMetaObject::invokeMethod(d, "accept");
    });
    dlg.ShowOpen();
    QCOMPARE(title, dlg.DialogTitle);
    QCOMPARE(filter, QStringLiteral("JPG"));
    QCOMPARE(dlg.FileNames(), (QStringList{fx.programFolder() + QStringLiteral("/rpt/a.jpg"),
                                           fx.programFolder() + QStringLiteral("/rpt/b.jpg")}));
    QCOMPARE(dlg.FilterIndex, 2);

    // Cancelled: empty name, and the next dialog starts where the last choice was made.
    QString startFolder;
    whenShown<QFileDialog>([&](QFileDialog* d) {
        startFolder = d->directory().absolutePath();
        d->reject();
    });
    // With InitDir emptied, the start folder can only come from the remembered choice.
    dlg.InitDir.clear();
    dlg.ShowOpen();
    QCOMPARE(dlg.FileName, QString());
    QCOMPARE(startFolder, fx.programFolder() + QStringLiteral("/rpt"));
}

// Qt's own parts of the dialogs speak German: the file dialog's labels
// and buttons, and the standard buttons Qt draws.
void tst_ui::realFileDialogSpeaksGerman()
{
    TestFixture fx;
    RealDialogs real;
    FileDialog dlg;
    dlg.DialogTitle = QStringLiteral("Speichern unter");
    dlg.Filter = QStringLiteral("PDF|*.pdf");
    dlg.InitDir = fx.programFolder() + QStringLiteral("/rpt");
    dlg.FileName = QStringLiteral("bericht.pdf");

    QStringList labels, buttons;
    whenShown<QFileDialog>([&](QFileDialog* d) {
        // A label that is not found adds a text such as "<lookInLabel fehlt>", so the failed
        // comparison names it. The ampersands marking shortcut letters are removed before
        // comparing.
        for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
            auto* label = d->findChild<QLabel*>(QString::fromLatin1(name));
            labels << (label ? label->text().remove(QLatin1Char('&')) : QStringLiteral("<%1 fehlt>").arg(QLatin1String(name)));
        }
        if (auto* box = d->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))) {
            for (QAbstractButton* b : box->buttons())
                buttons << b->text().remove(QLatin1Char('&'));
        }
        buttons.sort();
        d->reject();
    });
    dlg.ShowSave();
    QCOMPARE(labels, (QStringList{QStringLiteral("Suchen in:"), QStringLiteral("Dateiname:"),
                                  QStringLiteral("Dateien des Typs:")}));
    QCOMPARE(buttons, (QStringList{QStringLiteral("Abbrechen"), QStringLiteral("Speichern")}));

    // These boxes are never shown; the buttons have their texts as soon as they are created.
    QDialogButtonBox standard(QDialogButtonBox::Save | QDialogButtonBox::Cancel | QDialogButtonBox::Close
                              | QDialogButtonBox::Yes | QDialogButtonBox::No);
    QStringList standardTexts;
    for (QAbstractButton* b : standard.buttons())
        standardTexts << b->text().remove(QLatin1Char('&'));
    standardTexts.sort();
    QCOMPARE(standardTexts, (QStringList{QStringLiteral("Abbrechen"), QStringLiteral("Ja"), QStringLiteral("Nein"),
                                         QStringLiteral("Schließen"), QStringLiteral("Speichern")}));
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Discard);
    QStringList boxTexts;
    for (QAbstractButton* b : box.buttons())
        boxTexts << b->text().remove(QLatin1Char('&'));
    boxTexts.sort();
    QCOMPARE(boxTexts, (QStringList{QStringLiteral("Abbrechen"), QStringLiteral("OK"), QStringLiteral("Verwerfen")}));
}

void tst_ui::realModalFormWaitsUntilClosed()
{
    TestFixture fx;
    RealDialogs real;
    QStringList log;
    auto* opener = new ProbeForm(QStringLiteral("frmOpener"), &log);
    opener->show();
    // Lets the opener's own show and activation events run first, before the child exists.
    QCoreApplication::processEvents();
    // The QPointer turns null if the form is deleted on closing, so the checks after ShowModal
    // hold whether it is deleted or merely hidden.
    QPointer<ProbeForm> child = new ProbeForm(QStringLiteral("frmChild"), &log);

    bool modalWhileOpen = false;
    // The object name is required here: the opener is a visible ProbeForm too and could be found
    // first.
    whenShown<ProbeForm>([&](ProbeForm*) {
        modalWhileOpen = child && child->isVisible() && child->isModal()
                         && log.endsWith(QStringLiteral("frmChild Activate"));
        click(child->cmdEscape);
    }, QStringLiteral("frmChild"));
    // Returns only when the child has been closed by the click above. The opener must then be
    // activated again, as the last entry in the shared log.
    Dialogs::ShowModal(child, opener);
    QVERIFY(modalWhileOpen);
    QVERIFY(!child || !child->isVisible());
    QCOMPARE(log.last(), QStringLiteral("frmOpener Activate"));
    opener->Unload();
}
