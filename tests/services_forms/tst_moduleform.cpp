/*
 * Tests the shared base of the module forms through the fixture's small form: opening on the
 * overview's row, moving, new records, storing on unload, placing, and the answer to refused
 * writes. Most tests place the overview, open the form, click its buttons and then read the
 * database or the overview, so that they see what was stored and not only what is displayed. The
 * rest covers the sort statement builder, the entry check and count, and the frame that the base
 * builds from a few values. Errors expected on the way are registered before the step that causes
 * them.
 */
#include "tst_services_forms.h"

#include "ModuleFixture.h"
#include "RefusingDatabase.h"
#include "TestModuleForm.h"
#include "UiDriver.h"

#include "services/settings/RecentModule.h"
#include "services/kit/ModuleFrame.h"
#include "services/records/basVelunda.h"
#include "services/dialogs/frmNoEntryYet.h"

#include "services/settings/basConstants.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>

using namespace basVelunda;

void ServicesFormsTest::opensOnOverviewRow_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("title");
    QTest::newRow("row of the overview") << "qryEintrag" << "Kirsche";
    // No row matches, so the form opens as well, only with an empty title.
    QTest::newRow("empty overview") << "SELECT EintragID, Titel FROM tblEintrag WHERE Titel = 'nichts'" << "";
}

void ServicesFormsTest::opensOnOverviewRow()
{
    QFETCH(QString, source);
    QFETCH(QString, title);
    ModuleFixture f;
    if (title.isEmpty())
        f.expectSkippedError(3021, QStringLiteral("basVelunda::BindToOverviewRecord")); // no row to take the bookmark of
    f.openOverview(title, source);
    frmTestModul* form = f.openForm();
    QCOMPARE(form->m_title->text(), title);
    QCOMPARE(CurrentTitle(form->m_data), title);
    // Page 0 is hidden in the module form, which therefore starts on page 1.
    QVERIFY(!form->m_tabs->TabVisible(0));
    QCOMPARE(form->m_tabs->Tab(), 1);
    // Opening the form must not move the overview.
    QCOMPARE(f.overviewTitle(), title);
    // A page chosen on the tab bar reaches the form with the page it left.
    form->pageChanges.clear();
    // A real click on the bar takes the same way as the user; setTab() would not prove that.
    QTabBar* bar = form->m_tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    QCOMPARE(form->pageChanges, (QList<std::pair<int, int>>{{1, 2}}));
    form->Unload();
}

void ServicesFormsTest::movesWithOverview()
{
    ModuleFixture f;
    f.openOverview(QStringLiteral("Pflaume"));
    frmTestModul* form = f.openForm();
    struct Step {
        bool next;
        const char* form;
        const char* overview;
    };
    // The titles sort as Apfel, Birne, Kirsche, Pflaume, Quitte. From Pflaume one step reaches the
    // last row and the second one runs past it, where the form is empty but the overview keeps
    // Quitte.
    const Step steps[] = {
        {true, "Quitte", "Quitte"},
        {true, "", "Quitte"},        // past the end: the overview stays
        {false, "Quitte", "Quitte"}, // back, and the overview follows again
        {false, "Pflaume", "Pflaume"},
    };
    f.expectSkippedError(3021, QStringLiteral("basVelunda::{anonymous}::overviewFollows")); // past the end the form has no row to show the overview
    for (const Step& step : steps) {
        // Each click is checked at once, as a wrong overview row could be put right again by the
        // next step.
        click(step.next ? form->sftBtnMoveNext : form->sftBtnMovePrev);
        QCOMPARE(form->m_title->text(), QString::fromUtf8(step.form));
        QCOMPARE(f.overviewTitle(), QString::fromUtf8(step.overview));
    }

    // The base hands every move to the form once, with the row shown: the
    // records open on their first row and go to the overview's row.
    QCOMPARE(form->shownOnMoves, (QStringList{"Apfel", "Pflaume", "Quitte", "", "Quitte", "Pflaume"}));

    // An edit is stored when the form moves on.
    form->m_title->setText(QStringLiteral("Pfirsich"));
    // No separate save: the move itself has to write the changed title.
    click(findControl<QPushButton>(form, QStringLiteral("sftBtnMovePrev")));
    // Entry 4 is the former Pflaume. It is read by its key through a new recordset, independent of
    // the form.
    QCOMPARE(f.db.OpenRecordset(QStringLiteral("SELECT Titel FROM tblEintrag WHERE EintragID = 4")).value(0).toString(),
             QStringLiteral("Pfirsich"));
    form->Unload();
}

void ServicesFormsTest::newRecordLandsOnItInSortedQuery()
{
    ModuleFixture f;
    f.openOverview(QStringLiteral("Apfel"));
    frmTestModul* form = f.openForm();
    // Starts on another page, so that the jump back to page 1 can be seen below.
    form->m_tabs->setTab(2);
    form->m_title->setText(QStringLiteral("Aprikose"));   // the edit shown is stored first

    click(findControl<QPushButton>(form, QStringLiteral("sftBtnNew")));

    QCOMPARE(f.count(QStringLiteral("tblEintrag")), 6);
    // The changed title went to entry 1 and not into the new record.
    QCOMPARE(f.db.OpenRecordset(QStringLiteral("SELECT Titel FROM tblEintrag WHERE EintragID = 1")).value(0).toString(),
             QStringLiteral("Aprikose"));
    // "Neueintrag" sorts between Kirsche and Pflaume, not last.
    QCOMPARE(form->m_data->Recordset().value(QStringLiteral("EintragID")).toInt(), 6);
    QCOMPARE(form->m_title->text(), QStringLiteral("Neueintrag"));
    // The default title is selected, so the user's first key replaces it.
    QCOMPARE(form->m_title->selectedText(), QStringLiteral("Neueintrag"));
    // The new record brings page 1 to the front, since the title field is there.
    QCOMPARE(form->m_tabs->Tab(), 1);
    form->Unload();
}

void ServicesFormsTest::newRecordDefaultsByFormName()
{
    ModuleFixture f;
    // The kind comes from the main window through MediaKind(); 2 differs from the default 0, so a
    // field left alone would be noticed.
    f.main->mediaKind = 2;
    f.openOverview(QStringLiteral("Apfel"));

    frmTestModul* media = f.openForm();
    // Renamed after loading: the defaults are chosen by the form's name at the moment of the
    // click.
    media->setObjectName(QStringLiteral("frmCDVideo"));
    // On a page, away from the record buttons.
    auto* kind = new QLineEdit(media->m_tabs->widget(2));
    // The field is found by its name, so the base needs no knowledge of this control.
    kind->setObjectName(QStringLiteral("txtEintragTypNummer"));
    click(findControl<QPushButton>(media, QStringLiteral("sftBtnNew")));
    QCOMPARE(kind->text(), QStringLiteral("2"));
    QCOMPARE(media->m_title->text(), QStringLiteral("Neueintrag"));
    media->Unload();

    frmTestModul* drive = f.openForm();
    drive->setObjectName(QStringLiteral("frmDriveBook"));
    QWidget* page = drive->m_tabs->widget(2);
    auto* vehicle = new QComboBox(page);
    vehicle->setObjectName(QStringLiteral("cboKfz"));
    // The list has no entries, so only an editable box can show the question mark.
    vehicle->setEditable(true);
    // An old date, so that the change to today's is visible.
    auto* arrival = new QDateEdit(QDate(2000, 1, 1), page);
    arrival->setObjectName(QStringLiteral("DTPicker1"));
    // Cleared, yet still showing today's date behind its check box.
    auto* departure = new DTPicker(page);
    departure->setObjectName(QStringLiteral("DTPicker2"));
    departure->setCheckBox(true);
    // The empty value matters: a check of the displayed date alone would pass even if the picker
    // stayed cleared.
    departure->setValue(QVariant());
    QList<QLineEdit*> times;
    for (const char* name : {"txtDetailsAbreiseUhrzeit", "txtDetailsAnkunftUhrzeit"}) {
        times << new QLineEdit(page);
        times.last()->setObjectName(QString::fromLatin1(name));
    }
    click(findControl<QPushButton>(drive, QStringLiteral("sftBtnNew")));
    QCOMPARE(vehicle->currentText(), QStringLiteral("?"));
    QCOMPARE(arrival->date(), QDate::currentDate());
    QCOMPARE(departure->Value(), QVariant(QDate::currentDate()));
    // Only the form of the time is checked, because the minute may change between the click and
    // the comparison.
    for (QLineEdit* time : times)
        QVERIFY2(QTime::fromString(time->text(), QStringLiteral("HH:mm")).isValid(), qPrintable(time->text()));
    drive->Unload();
}

void ServicesFormsTest::unloadStoresAndReports()
{
    ModuleFixture f;
    // Any number but the form's own 1, so that the change at the end is proven.
    recentmodule::number = 3;
    f.openOverview(QStringLiteral("Birne"));
    frmTestModul* form = f.openForm();
    form->m_title->setText(QStringLiteral("Bergamotte"));
    // One click has to store the edit, close the form and tell the main window.
    click(findControl<QPushButton>(form, QStringLiteral("cmdEscape")));
    QVERIFY(form->IsUnloaded());
    QCOMPARE(f.db.OpenRecordset(QStringLiteral("SELECT Titel FROM tblEintrag WHERE EintragID = 2")).value(0).toString(),
             QStringLiteral("Bergamotte"));
    // The main window hears of the unload exactly once, even though the form also stored a record.
    QCOMPARE(f.main->unloads, 1);
    QCOMPARE(recentmodule::number, 1);   // the test form's module, the addresses
}

void ServicesFormsTest::fitsSmallMainWindowAtOrigin()
{
    ModuleFixture f;
    // Built directly and never loaded, so it is deleted by hand at the end and not unloaded.
    auto* form = new frmTestModul(*f.main);
    // The window is smaller than the form. Centring would give negative positions, so the form is
    // put at the origin instead.
    f.main->SetWidth(6000);
    f.main->SetHeight(4000);
    FitModuleForm(*form, f.main);
    QCOMPARE(form->Left(), 0);
    QCOMPARE(form->Top(), 0);
    f.main->SetWidth(12000);
    f.main->SetHeight(9000);
    FitModuleForm(*form, f.main);
    // With a width of 12000 the middle is 6000, and half the form's width of 8400 is 4200, so Left
    // has to be about 1800; 15 units are allowed for rounding.
    QVERIFY(qAbs(form->Left() - f.main->Width() / 2 + 4200) <= 15);
    delete form;
}

// The statement keeps what stood before its sort and gets one sort clause;
// whatever it returns opens, and a text without a statement gives nothing.
void ServicesFormsTest::buildOrderBySql_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QString>("expected");
    // Held as int because the test table carries the type in an int column.
    const int text = db::dbText;
    // The blank before the old sort stays and the new clause brings its own, hence two blanks in
    // the result.
    QTest::newRow("replaces the sort") << "SELECT * FROM tblEintrag ORDER BY Kategorie;" << "Titel" << text << true
                                       << "SELECT * FROM tblEintrag  ORDER BY Titel COLLATE DE  ; ";
    // The line break before the sort belongs to the kept part and must survive.
    QTest::newRow("descending") << "SELECT * FROM tblEintrag\r\nORDER BY Kategorie DESC;" << "Titel" << text << false
                                << "SELECT * FROM tblEintrag\r\n ORDER BY Titel COLLATE DE DESC  ; ";
    // A number column is sorted without COLLATE DE, which is for text only.
    QTest::newRow("number column") << "SELECT * FROM tblEintrag ORDER BY Titel;" << "EintragID" << int(db::dbLong)
                                   << false << "SELECT * FROM tblEintrag  ORDER BY EintragID DESC  ; ";
    // Everything from the semicolon on is dropped, here the x, before the sort is added.
    QTest::newRow("no sort: cut at ;") << "SELECT * FROM tblEintrag; x" << "Titel" << text << true
                                       << "SELECT * FROM tblEintrag ORDER BY Titel COLLATE DE  ; ";
    QTest::newRow("lower-case sort replaced") << "SELECT * FROM tblEintrag order by Kategorie;" << "Titel" << text
                                              << true << "SELECT * FROM tblEintrag  ORDER BY Titel COLLATE DE  ; ";
    QTest::newRow("neither: the whole statement") << "SELECT * FROM tblEintrag" << "Titel" << text << true
                                                  << "SELECT * FROM tblEintrag ORDER BY Titel COLLATE DE  ; ";
    // Only the sort of the outer statement is replaced. The inner one decides which three rows
    // LIMIT takes, so losing it would change the result.
    QTest::newRow("inner sort kept")
        << "SELECT * FROM (SELECT * FROM tblEintrag ORDER BY Kategorie LIMIT 3) ORDER BY Kategorie;" << "Titel" << text
        << true << "SELECT * FROM (SELECT * FROM tblEintrag ORDER BY Kategorie LIMIT 3)  ORDER BY Titel COLLATE DE  ; ";
    // Neither the semicolon nor the sort words inside the quotes may be taken for the end of the
    // statement.
    QTest::newRow("sort words in a literal")
        << "SELECT * FROM tblEintrag WHERE Titel <> 'x; ORDER BY y' ORDER BY Kategorie;" << "Titel" << text << true
        << "SELECT * FROM tblEintrag WHERE Titel <> 'x; ORDER BY y'  ORDER BY Titel COLLATE DE  ; ";
    // Nothing stands before the sort, so there is no statement to keep and the result is empty.
    QTest::newRow("sort at the start: nothing to sort") << "ORDER BY a;" << "Titel" << text << false << "";
    QTest::newRow("empty") << "" << "Titel" << text << true << "";
}

void ServicesFormsTest::buildOrderBySql()
{
    QFETCH(QString, sql);
    QFETCH(QString, column);
    QFETCH(int, type);
    QFETCH(bool, ascending);
    QFETCH(QString, expected);
    const QString sorted = BuildOrderBySql(sql, column, ascending, db::FieldType(type));
    QCOMPARE(sorted, expected);
    // An empty result is right for the last two rows of the table, and there is nothing to open.
    if (sorted.isEmpty())
        return;
    // Comparing the text does not show that the database accepts it, for instance that it knows
    // the collation, so the statement is run too.
    ModuleFixture f;
    db::Recordset rs = f.db.CreateQueryDef(QString(), sorted).OpenRecordset();   // throws when unsound
    QVERIFY(rs.RecordCount() > 0);
}

void ServicesFormsTest::hasEntries()
{
    ModuleFixture f;
    f.openOverview(QStringLiteral("Apfel"));
    QVERIFY(HasEntries(f.main->datPando));
    // With entries present the check must not disturb the user with a dialog.
    QVERIFY(f.dialogs().shown().isEmpty());

    f.openOverview(QString(), QStringLiteral("SELECT EintragID, Titel FROM tblEintrag WHERE 0"));
    // Registered before the call, because HasEntries() opens the form itself and only goes on
    // after cmdExit closes it.
    f.dialogs().handleForm(QStringLiteral("frmNoEntryYet"), [](QWidget& form) {
        QCOMPARE(form.windowTitle(), QStringLiteral("VELUNDA - Testmodul"));
        QTest::mouseClick(findControl<QPushButton>(&form, QStringLiteral("cmdExit")), Qt::LeftButton);
    });
    QVERIFY(!HasEntries(f.main->datPando));
    QCOMPARE(f.dialogs().shown().size(), 1);
}

void ServicesFormsTest::showEntryCount()
{
    ModuleFixture f;
    StatusBar::Panel& panel = f.main->statusBar->Panels(2);
    // An old text, so that the first call must clear it and cannot simply leave the panel alone.
    panel.setText(QStringLiteral("alt"));
    ShowEntryCount(*f.main);   // no recordset yet: no count, and nothing that failed
    QCOMPARE(panel.Text(), QString());

    f.openOverview(QStringLiteral("Kirsche"));
    ShowEntryCount(*f.main);
    QCOMPARE(panel.Text(), QStringLiteral("5 Einträge"));
    // Counting may have to visit the last row; the overview must stand on its own row again
    // afterwards.
    QCOMPARE(f.overviewTitle(), QStringLiteral("Kirsche"));

    f.openOverview(QString(), QStringLiteral("SELECT EintragID, Titel FROM tblEintrag WHERE 0"));
    ShowEntryCount(*f.main);   // an empty set counts 0 without a failed move
    QCOMPARE(panel.Text(), QStringLiteral("0 Einträge"));
}

void ServicesFormsTest::dataErrorsAnsweredByTheBase_data()
{
    QTest::addColumn<bool>("ownAnswer");
    QTest::newRow("the base answers") << false;
    QTest::newRow("the form answered first") << true;
}

// A refused store on a module form that connects no Error handler of its
// own: the base answers with one German box and the form stays open with
// the input. A form whose own handler answered gets no second box.
void ServicesFormsTest::dataErrorsAnsweredByTheBase()
{
    QFETCH(bool, ownAnswer);
    // Declared before the fixture, so it is there when the database is opened and outlives it.
    RefusingDatabase refusing;
    ModuleFixture f;
    f.openOverview(QStringLiteral("Birne"));
    // Not through openForm(), since the form's own handler has to be connected before Load().
    auto* form = new frmTestModul(*f.main);
    int ownAnswers = 0;
    if (ownAnswer) {
        QObject::connect(form->m_data, &DataControl::Error, form, [&ownAnswers](int, int& Response) {
            ++ownAnswers;
            // Setting Response to 0 tells the base that the error has been answered.
            Response = 0;
        });
    }
    form->Load();
    typeInto(form->m_title, QStringLiteral("Bergamotte"));
    // The refusal starts only now, so that loading and typing go through undisturbed.
    refusing.refuse(QStringLiteral("read-only"), f.dbPath());
    const int error = RefusingDatabase::Error(QStringLiteral("read-only"));
    // The warning carries the same error number; the text after it is left open.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Write failed: %1 ").arg(error)));
    f.expectSkippedError(3426, QStringLiteral("shownrecord::Store"));
    // An answer is queued only where a box is due.
    if (!ownAnswer)
        f.dialogs().answerMsgBox(Msg::OK);
    click(findControl<QPushButton>(form, QStringLiteral("cmdEscape")));
    // The refused write must not close the form, or the input would be lost.
    QVERIFY(!form->IsUnloaded());
    QCOMPARE(form->m_title->text(), QStringLiteral("Bergamotte"));
    const QStringList expected = ownAnswer
        ? QStringList()
        : QStringList{QStringLiteral("Die folgende Situation ist aufgetreten: %1 - %2\rDie Funktion wurde abgebrochen")
                          .arg(error)
                          .arg(RefusingDatabase::Reason(QStringLiteral("read-only"), f.dbPath()))};
    QCOMPARE(f.dialogs().texts(), expected);
    // The form's handler is asked once, not again for the same failed store.
    QCOMPARE(ownAnswers, ownAnswer ? 1 : 0);

    refusing.allow();
    // The same click now succeeds with the text kept in the field, so the user need not type it
    // again.
    click(findControl<QPushButton>(form, QStringLiteral("cmdEscape")));
    QVERIFY(form->IsUnloaded());
    QCOMPARE(f.db.OpenRecordset(QStringLiteral("SELECT Titel FROM tblEintrag WHERE EintragID = 2")).value(0).toString(),
             QStringLiteral("Bergamotte"));
}

namespace {

// A module form that is only its frame.
class FrameProbe : public ModuleFormBase {
public:
    // The base is constructed before the member parts, so BuildFrame() finds the base's buttons
    // already there.
    FrameProbe(OverviewSource& overview, const moduleframe::Frame& frame)
        : ModuleFormBase(modules::Area::Adressen, overview), parts(BuildFrame(frame))
    {
    }
    // There are no records behind this form; the tests build it and look at it but do not load it.
    DataControl* datPando() override { return nullptr; }
    QObject* logo() { return imgLOGO(); }

    moduleframe::Parts parts;
};

} // namespace

void ServicesFormsTest::frameFromItsValues_data()
{
    QTest::addColumn<bool>("cashBookLike");
    QTest::newRow("no record +, logo, styled tabs") << true;
    QTest::newRow("title shown, buttons right, no logo, plain tabs, Zurueck out of sight") << false;
}

// The frame the base builds: every module form's names, the title bar in
// the order the values ask for, the tab style once.
void ServicesFormsTest::frameFromItsValues()
{
    QFETCH(bool, cashBookLike);
    ModuleFixture f;
    // Only the values that differ from the frame's defaults are named. A logo size of 0 hides the
    // logo, and a tab padding of -1 leaves the tabs plain.
    const moduleframe::Frame frame = cashBookLike
        ? moduleframe::Frame{.title = "Haushaltsbuch", .newButton = false}
        : moduleframe::Frame{.title = "Reisekosten", .showTitle = true, .buttonsRight = true, .logoSize = 0,
                             .escape = moduleframe::Escape::OutOfSight, .tabPadding = -1};
    FrameProbe form(*f.main, frame);
    const moduleframe::Parts& parts = form.parts;
    QCOMPARE(findControl<QLabel>(&form, QStringLiteral("lblFormTitle")), parts.title);
    QCOMPARE(parts.title->text(), QString::fromUtf8(frame.title));
    // The form is never shown, so isVisible() would be false for every control; isHidden() tells
    // which ones were hidden on purpose.
    QCOMPARE(parts.title->isHidden(), cashBookLike);
    QCOMPARE(form.SSTab1(), parts.tabs);
    QCOMPARE(parts.tabs->objectName(), QStringLiteral("SSTab1"));
    QCOMPARE(form.logo(), static_cast<QObject*>(parts.logo));
    // The logo exists even when hidden, so the base can hand it out in both cases.
    QCOMPARE(parts.logo->isHidden(), !cashBookLike);
    QCOMPARE(form.sftBtnNew->isHidden(), cashBookLike);
    QCOMPARE(form.sftBtnMovePrev->text(), QString::fromUtf8("◀"));
    QCOMPARE(form.cmdEscape->text(), QStringLiteral("Zurueck"));
    // indexOf() gives -1 for a button outside the bar, which is how Escape::OutOfSight keeps it
    // away from the title bar.
    QCOMPARE(parts.bar->indexOf(form.cmdEscape) >= 0, cashBookLike);
    // The tab style is the tab bar's own: the pages' controls keep the plain style.
    QCOMPARE(parts.tabs->tabBar()->styleSheet().contains(QStringLiteral("padding: 3px 5px")), cashBookLike);
    // A style sheet on the tab widget would reach down to the controls on its pages, so it has to
    // stay empty.
    QVERIFY(parts.tabs->styleSheet().isEmpty());
    QVERIFY(parts.bar->indexOf(form.sftBtnMovePrev) < parts.bar->indexOf(form.sftBtnMoveNext));
    // The record buttons sit at the left, or after the title and the stretch.
    QCOMPARE(parts.bar->indexOf(form.sftBtnNew) == 0, cashBookLike);
}

// A form that moves by other means (the personal data: a user is chosen by
// name) keeps the record buttons out of sight; the rest of the frame stays.
void ServicesFormsTest::frameWithoutRecordButtons()
{
    ModuleFixture f;
    FrameProbe form(*f.main, {.title = "Persönliches", .recordButtons = false, .logoSize = 0,
                              .escape = moduleframe::Escape::OutOfSight, .tabPadding = -1});
    // The buttons still exist, so code of the base that uses them keeps working; they are only
    // hidden.
    for (QPushButton* b : {form.sftBtnNew, form.sftBtnMovePrev, form.sftBtnMoveNext})
        QVERIFY(b->isHidden());
    // Out of sight is not hidden here: the button keeps its visible state and its text and is
    // merely not placed in the bar.
    QVERIFY(!form.cmdEscape->isHidden());
    QCOMPARE(form.cmdEscape->text(), QStringLiteral("Zurueck"));
    QCOMPARE(form.SSTab1(), form.parts.tabs);
}
