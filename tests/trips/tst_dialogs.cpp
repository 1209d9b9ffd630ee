/*
 * Drives the notes and documentation dialogs as a user would. Each modal test registers a handler
 * with handleForm first, because the call that opens the dialog returns only after it has closed.
 * The handler checks the controls, types, and closes the form by button, key or close box. What
 * the dialog achieved is then checked outside, from the returned text, the caller's box or the
 * rows in the database.
 */
#include "tst_trips.h"

#include "TripFixture.h"
#include "UiDriver.h"

#include "services/settings/basConstants.h"
#include "services/dialogs/frmReiseNotizen.h"
#include "modules/trips/frmReiseDoku.h"

#include "platform/ui/DBCombo.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Lends the placement test a main window of known size. It is never passed to the dialog; it only
// has to exist while the dialog loads.
class MainWindowStub : public MainForm {
public:
    MainWindowStub(int width, int height)
    {
        SetWidth(width);
        SetHeight(height);
    }
};

} // namespace

// The action is a list of words that the test looks for one by one. "type" has no branch, since an
// x is typed in each row, and "cancel" is what remains when no other way of closing is named. Only
// accept may hand back the x; the other ways return the note as it was.
void TestTripDialogs::notesRoundTrip_data()
{
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("handedBack");

    QTest::newRow("Zurück keeps the text") << "Anreise\r\nmit Stau" << "type, cancel" << "Anreise\r\nmit Stau";
    QTest::newRow("Escape keeps the text") << "Alt" << "type, escape" << "Alt";
    QTest::newRow("close box keeps the text") << "Alt" << "type, closebox" << "Alt";
    // The x is typed and removed again, so accepting must give back the same text, including its
    // \r\n.
    QTest::newRow("type and delete, accept hands back the same") << "Alt\r\nZeile" << "type, delete, accept"
                                                                 << "Alt\r\nZeile";
    QTest::newRow("empty text, type, accept") << "" << "type, accept" << "x";
    QTest::newRow("typed onto the end") << "Strand" << "type, accept" << "Strandx";
}

void TestTripDialogs::notesRoundTrip()
{
    QFETCH(QString, note);
    QFETCH(QString, action);
    QFETCH(QString, handedBack);

    TripFixture fx;
    fx.dialogs().handleForm("frmReiseNotizen", [&](QWidget& form) {
        QCOMPARE(form.windowTitle(), QStringLiteral("Notizen"));
        auto* text = findControl<QPlainTextEdit>(&form, "txtNotizen");
        auto* accept = findControl<QPushButton>(&form, "cmdAccept");
        QCOMPARE(accept->text(), QStringLiteral("Übernehmen"));
        QCOMPARE(findControl<QPushButton>(&form, "cmdCancel")->text(), QStringLiteral("&Zurück"));
        // Filling the box with the note must not count as an edit, so accept is still off here.
        QVERIFY(!accept->isEnabled());
        QCOMPARE(text->toPlainText(), Dialogs::NormalizeLineBreaks(note));
        text->moveCursor(QTextCursor::End);
        typeInto(text, QStringLiteral("x"));
        QVERIFY(accept->isEnabled());
        if (action.contains("delete")) {
            QTest::keyClick(text, Qt::Key_Backspace);
            // The text equals the original again, yet accept stays on: it follows that something
            // was edited, not whether the text differs.
            QVERIFY(accept->isEnabled());
        }
        // One of these branches must close the form, otherwise the Edit call below would not
        // return.
        if (action.contains("accept"))
            click(accept);
        else if (action.contains("escape"))
            QTest::keyClick(&form, Qt::Key_Escape);
        else if (action.contains("closebox"))
            form.close();
        else
            click(findControl<QPushButton>(&form, "cmdCancel"));
    });
    QCOMPARE(frmReiseNotizen::Edit(note), handedBack);
}

// Return has to break the line in the text instead of pressing a button, hence the check that the
// form is still visible. The editor's plain \n comes back from Edit as \r\n.
void TestTripDialogs::notesEnterBreaksTheLine()
{
    TripFixture fx;
    fx.dialogs().handleForm("frmReiseNotizen", [&](QWidget& form) {
        auto* text = findControl<QPlainTextEdit>(&form, "txtNotizen");
        text->moveCursor(QTextCursor::End);
        QTest::keyClick(text, Qt::Key_Return);
        typeInto(text, QStringLiteral("zwei"));
        QVERIFY(form.isVisible());
        click(findControl<QPushButton>(&form, "cmdAccept"));
    });
    QCOMPARE(frmReiseNotizen::Edit(QStringLiteral("Zeile")), QStringLiteral("Zeile\r\nzwei"));
}

// The dialog is centred on the main window but never placed at a negative position. With 6000 x
// 4000 the formula gives (4000 - 400 - 3810) / 2 = -105 and (6000 - 6585) / 2 = -292.5, and both
// become 0.
void TestTripDialogs::notesPlacement()
{
    TripFixture fx;
    struct Case { int mainWidth; int mainHeight; int top; int left; };
    // 6585 x 3810 twips: (9000 - 400 - 3810) / 2, (12000 - 6585) / 2 rounded to even.
    for (const Case& c : {Case{12000, 9000, 2395, 2708}, Case{6000, 4000, 0, 0}}) {
        MainWindowStub main(c.mainWidth, c.mainHeight);
        auto* form = new frmReiseNotizen();
        form->Load();
        // 15 twips are one pixel at 96 dpi, which allows for the rounding between the two units.
        QVERIFY2(qAbs(form->Top() - c.top) <= 15, qPrintable(QString::number(form->Top())));
        QVERIFY2(qAbs(form->Left() - c.left) <= 15, qPrintable(QString::number(form->Left())));
        form->Unload();
    }
    // No event loop runs here, so deletions posted with deleteLater are carried out by hand while
    // the fixture still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestTripDialogs::documentationStoredWhateverCloses_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Zurück") << "button";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("close box") << "closebox";
}

// Each way of closing stores the fields; unlike the notes, this dialog has no way to discard them.
// A second trip with a text of its own shows that only the row of the given ID is written.
void TestTripDialogs::documentationStoredWhateverCloses()
{
    QFETCH(QString, how);
    TripFixture fx;
    const qint64 other = fx.addTrip(QStringLiteral("Andere"), QStringLiteral("Bilder"), QStringLiteral("'bleibt'"));
    const qint64 trip = fx.addTrip(QStringLiteral("Rom"));
    const qint64 keller = fx.addLookup(QStringLiteral("tblReiseDokOrt"), QStringLiteral("Aufbewahrungsort"),
                                       QStringLiteral("Keller-Test"));
    fx.dialogs().handleForm("frmReiseDoku", [&](QWidget& form) {
        QCOMPARE(form.windowTitle(), QStringLiteral("Reisearchiv"));
        auto* video = findControl<QPlainTextEdit>(&form, "Text1");
        auto* prospekte = findControl<QPlainTextEdit>(&form, "Text4");
        QVERIFY(video->isEnabled());
        QCOMPARE(video->toPlainText(), QString());
        typeInto(video, QStringLiteral("Rom 2004"));
        typeInto(prospekte, QStringLiteral("Stadtplan"));
        // The combo shows the place's text, but the trip stores its ID, which is compared with
        // keller below.
        chooseItem(findControl<DBCombo>(&form, "DBCombo2"), QStringLiteral("Keller-Test"));
        if (how == "button")
            click(findControl<QPushButton>(&form, "cmdExit"));
        else if (how == "escape")
            QTest::keyClick(&form, Qt::Key_Escape);
        else
            form.close();
    });
    Dialogs::ShowModal(new frmReiseDoku(trip));
    const auto field = [&](const char* name, qint64 id) {
        return fx.value(QStringLiteral("SELECT %1 FROM tblReiseziel WHERE ReiseZielID = %2").arg(QLatin1String(name)).arg(id));
    };
    QCOMPARE(field("Videotitel", trip).toString(), QStringLiteral("Rom 2004"));
    QCOMPARE(field("Prospekte", trip).toString(), QStringLiteral("Stadtplan"));
    QCOMPARE(field("BilderAufbewahrungsortID", trip).toLongLong(), keller);
    // A combo left alone must store NULL, not 0 or the place chosen in the other one.
    QVERIFY(field("VideoAufbewahrungsortID", trip).isNull());
    QCOMPARE(field("Bilder", other).toString(), QStringLiteral("bleibt"));
    QVERIFY(field("Videotitel", other).isNull());
}

void TestTripDialogs::documentationWithoutTripWritesNothing_data()
{
    QTest::addColumn<QVariant>("handed");
    QTest::newRow("no current trip") << QVariant();
    QTest::newRow("trip deleted meanwhile") << QVariant(qint64(987654));
}

// Without a trip to show, be it a null ID or one with no row, the fields are empty and disabled,
// and closing neither changes an existing trip nor adds one.
void TestTripDialogs::documentationWithoutTripWritesNothing()
{
    QFETCH(QVariant, handed);
    TripFixture fx;
    fx.addTrip(QStringLiteral("Erste"));
    // Puts the checked fields of all trips into one string, so a trip 5 without video data reads
    // 5::. COALESCE is needed because || with a NULL gives NULL, and group_concat would then leave
    // that trip out unnoticed.
    const QString before = fx.value(QStringLiteral("SELECT group_concat(ReiseZielID || ':' || COALESCE(Videotitel, '') "
                                                   "|| ':' || COALESCE(VideoAufbewahrungsortID, ''), ';') FROM tblReiseziel"))
                               .toString();
    fx.dialogs().handleForm("frmReiseDoku", [&](QWidget& form) {
        auto* video = findControl<QPlainTextEdit>(&form, "Text1");
        QVERIFY(!video->isEnabled());
        QCOMPARE(video->toPlainText(), QString());
        QVERIFY(!findControl<DBCombo>(&form, "DBCombo1")->isEnabled());
        click(findControl<QPushButton>(&form, "cmdExit"));
    });
    Dialogs::ShowModal(new frmReiseDoku(handed));
    const QString after = fx.value(QStringLiteral("SELECT group_concat(ReiseZielID || ':' || COALESCE(Videotitel, '') "
                                                  "|| ':' || COALESCE(VideoAufbewahrungsortID, ''), ';') FROM tblReiseziel"))
                              .toString();
    QCOMPARE(after, before);
}

// EditInBox takes its text from the box and writes the result back to it. The box works with plain
// \n, so neither a cancelled nor an accepted edit may leave a \r or an extra line behind.
void TestTripDialogs::notesEditABox()
{
    TripFixture fx;
    QPlainTextEdit box;
    box.setPlainText(QStringLiteral("Flug\nmit Umstieg"));
    // Cancelled: the box gets its own text back.
    fx.dialogs().handleForm("frmReiseNotizen", [&](QWidget& form) {
        auto* text = findControl<QPlainTextEdit>(&form, "txtNotizen");
        QCOMPARE(text->toPlainText(), QStringLiteral("Flug\nmit Umstieg"));
        typeInto(text, QStringLiteral("weg"));
        click(findControl<QPushButton>(&form, "cmdCancel"));
    });
    frmReiseNotizen::EditInBox(&box);
    QCOMPARE(box.toPlainText(), QStringLiteral("Flug\nmit Umstieg"));
    // Accepted: the edited text, its lines intact.
    fx.dialogs().handleForm("frmReiseNotizen", [&](QWidget& form) {
        auto* text = findControl<QPlainTextEdit>(&form, "txtNotizen");
        // The cursor goes to the end first, so the new line follows the old text instead of
        // landing in front of it.
        text->moveCursor(QTextCursor::End);
        QTest::keyClick(text, Qt::Key_Return);
        typeInto(text, QStringLiteral("in Wien"));
        click(findControl<QPushButton>(&form, "cmdAccept"));
    });
    frmReiseNotizen::EditInBox(&box);
    QCOMPARE(box.toPlainText(), QStringLiteral("Flug\nmit Umstieg\nin Wien"));
}
