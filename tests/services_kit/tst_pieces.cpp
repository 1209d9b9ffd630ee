// The shared pieces: keyed lists, amount checks, writes of several rows,
// the tables page, the media panel and the report page.
#include "tst_services_kit.h"
#include "RequestsOf.h"

#include "KitFixture.h"
#include "OverviewMain.h"

#include "launch/StandardPages.h"

#include "services/records/AmountInput.h"
#include "services/kit/FormRegistry.h"
#include "services/kit/KeyedList.h"
#include "services/kit/ReportPage.h"
#include "services/records/WriteTogether.h"
#include "services/settings/basConstants.h"

#include "platform/AppError.h"
#include "platform/LoadableLibrary.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Form.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Msg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTest>

namespace {

// Runs the step with a stand-in table editor that opens nothing; the list
// key the editor was asked for.
QString keyHandedToEditor(const std::function<void()>& step)
{
    // Stays empty when the step never asks for the editor, so a test that compares it with a real
    // key also proves that the request was made.
    QString key;
    basVelunda::RegisterForm(QStringLiteral("frmTabellenEditor"),
                             [&key](OverviewSource&, const basVelunda::FormRequest& request) -> QWidget* {
                                 key = TableEditorKeyOf(request);
                                 // Null means there is no window to show; the request has already
                                 // been read by then.
                                 return nullptr;
                             });
    step();
    // The lambda above refers to the local key, so it must not stay registered after this function
    // returns; an empty factory takes its place.
    basVelunda::RegisterForm(QStringLiteral("frmTabellenEditor"), basVelunda::RequestFormFactory());
    return key;
}

} // namespace

// Fills a list from the lookup's data control, then goes from key to entry and back. The list
// holds the texts and the KeyList the keys, so both have to be passed to every selection call.
void ServicesKitTest::keyedListFillsAndSelects()
{
    KitFixture f;
    const qint64 miete = f.addType(QStringLiteral("AAA Miete"));
    const qint64 strom = f.addType(QStringLiteral("AAB Strom"));
    KitForm* form = f.openForm();
    ComboBox list;
    keyedlist::KeyList keys;
    // The three values are the data control to read, the field shown as text and the field kept as
    // the key.
    QVERIFY(keyedlist::Fill(&list, keys, {form->datAusgabenArt, QStringLiteral("Ausgabenart"),
                                          QStringLiteral("AusgabenartID")}));
    // One key per entry: an entry's position in the list is also the position of its key, which
    // works only while both have the same length.
    QCOMPARE(list.ListCount(), keys.size());
    // Filling chooses nothing. Without a selection SelectedKey gives -1, so -1 cannot serve as a
    // real key.
    QCOMPARE(list.ListIndex(), -1);
    QCOMPARE(keyedlist::SelectedKey(&list, keys), -1);
    // The fixture returns 64-bit ids, while the selection is asked for with 32 bits, hence the
    // casts.
    keyedlist::SelectByKey(&list, keys, qint32(strom));
    QCOMPARE(list.currentText(), QStringLiteral("AAB Strom"));
    QCOMPARE(keyedlist::SelectedKey(&list, keys), strom);
    keyedlist::SelectByKey(&list, keys, qint32(miete));
    QCOMPARE(keyedlist::SelectedKey(&list, keys), miete);
    keyedlist::SelectByKey(&list, keys, -5);   // no entry carries it
    // The unknown key clears the selection of miete made just before; the old entry does not stay
    // chosen.
    QCOMPARE(list.ListIndex(), -1);
    // The lookup's own row did not move.
    QCOMPARE(form->datAusgabenArt->Recordset().AbsolutePosition(), 0);
}

void ServicesKitTest::itemDataListKeepsOrClears_data()
{
    QTest::addColumn<bool>("keep");
    // The count expected after a fill without rows into a list that already holds one entry: 0
    // when it is cleared, 1 when it is kept.
    QTest::addColumn<int>("entries");
    QTest::newRow("cleared") << false << 0;
    QTest::newRow("kept") << true << 1;
}

void ServicesKitTest::itemDataListKeepsOrClears()
{
    QFETCH(bool, keep);
    QFETCH(int, entries);
    KitFixture f;
    KitForm* form = f.openForm();
    ComboBox list;
    // Rows: the texts with their keys as ItemData; without a key field, the position.
    keyedlist::FillWithItemData(&list, {form->datAusgabenArt, QStringLiteral("Ausgabenart"),
                                        QStringLiteral("AusgabenartID")});
    // Guards the access to entry 0 below, and shows that the lookup has rows at all.
    QVERIFY(list.ListCount() > 0);
    // The expected key is read from the recordset's current row, so this also relies on the fill
    // leaving the recordset on its first row.
    QCOMPARE(list.ItemData(0), form->datAusgabenArt->Recordset().value(QStringLiteral("AusgabenartID")).toInt());
    keyedlist::FillWithItemData(&list, {form->datAusgabenArt, QStringLiteral("Ausgabenart"), QString()});
    // Entry 1 is checked instead of entry 0, because a 0 there could just as well be a default
    // value.
    QCOMPARE(list.ItemData(1), 1);
    // No rows: cleared or kept as asked.
    list.Clear();
    // One old entry is needed to tell the two modes apart; with an empty list both would end at 0.
    list.AddItem(QStringLiteral("vorher"));
    // The condition is never true, so there are no rows, yet the fields VonAn and BelegID named in
    // the fill still exist.
    form->datPando->setRecordSource(QStringLiteral("SELECT * FROM tblBeleg WHERE 1 = 0"));
    form->datPando->Refresh();
    keyedlist::FillWithItemData(&list, {form->datPando, QStringLiteral("VonAn"), QStringLiteral("BelegID")},
                                keep ? keyedlist::WhenEmpty::Keep : keyedlist::WhenEmpty::Clear);
    QCOMPARE(list.ListCount(), entries);
    // Holds in both modes: even the entry that is kept is not selected.
    QCOMPARE(list.ListIndex(), -1);
}

void ServicesKitTest::amountInputChecks()
{
    TestFixture f;
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* amount = new QLineEdit;
    auto* other = new QLineEdit;
    layout->addWidget(amount);
    layout->addWidget(other);
    window.show();
    amountinput::ApplyAmountKeys(amount);
    amountinput::AttachChecks(amount);
    // The letters are dropped and the digits and the comma pass, so 12a,5x becomes 12,5.
    typeInto(amount, QStringLiteral("12a,5x"));
    QCOMPARE(amount->text(), QStringLiteral("12,5"));
    // This text belongs to the namespace and not to one box. It is still empty although the box
    // reads 12,5, so typing does not change it.
    QCOMPARE(amountinput::textOnEntry, QString());
    typeInto(other, QStringLiteral("x"));   // leaving the box formats it
    // Two decimals and the currency sign are added: 12,5 becomes 12,50 €.
    QCOMPARE(amount->text(), QStringLiteral("12,50 €"));
    amountinput::ApplyTextKeys(other);
    typeInto(other, QString(60, QLatin1Char('z')));
    // Text boxes are capped at 50 characters: of the 60 typed, the surplus is dropped without a
    // message.
    QCOMPARE(other->text().size(), 50);
}

void ServicesKitTest::writeTogetherIsWholeOrNothing()
{
    KitFixture f;
    // Runs the query anew at each call, so the comparisons below see what the table holds at that
    // moment.
    const auto count = [&] { return f.value(QStringLiteral("SELECT COUNT(*) FROM tblBeleg")).toInt(); };
    const int before = count();
    // The name is put into the SQL text as it stands, so it must not contain a quote.
    const auto insert = [&](const char* name) {
        f.db.Execute(QStringLiteral("INSERT INTO tblBeleg (BelegTyp, VonAn) VALUES (1, '%1')").arg(QLatin1String(name)));
    };
    // Returns 0 when the step ran through, and both rows are then in the table.
    QCOMPARE(basVelunda::WriteTogether(f.db, [&] {
                 insert("eins");
                 insert("zwei");
             }),
             0);
    QCOMPARE(count(), before + 2);
    // The fixture has to be told of the error before the write that raises it; the number is the
    // one thrown below.
    f.expectSkippedError(3265, QStringLiteral("ServicesKitTest::writeTogetherIsWholeOrNothing"));
    // The exception does not leave WriteTogether: it comes back as the return value, so a caller
    // has to look at the number to notice the failure.
    const int error = basVelunda::WriteTogether(f.db, [&] {
        // This row goes in before the throw on purpose. Without it there would be nothing to take
        // back, and the unchanged count would prove nothing.
        insert("drei");
        throw AppError(3265, QStringLiteral("Element nicht gefunden"));
    });
    QCOMPARE(error, 3265);
    QCOMPARE(count(), before + 2);   // the first row of the failed write went back
}

void ServicesKitTest::tablesPageOpensChosenTable()
{
    KitFixture f;
    OverviewMain main(f.dbPath(), QStringLiteral("VELUNDA - Test"));
    auto* form = new Form;
    form->setObjectName(QStringLiteral("frmKit"));
    // Opening the editor may close and even destroy the form. The QPointer turns null in that
    // case, where a plain pointer would dangle.
    QPointer<Form> alive = form;
    // Each pair holds the label of an option and the key passed to the editor when that option is
    // chosen.
    standardpages::BuildTablesPage(form, *form, main, {{"Ausgabenarten", "tblAusgabenart Ausgabenart"},
                                                       {"Konten", "tblKonten Konto"}});
    form->Load();
    form->show();
    auto* first = findControl<QRadioButton>(form, QStringLiteral("optTabellenVerwaltung_0"));
    // Without further settings the page starts with its first option chosen.
    QVERIFY(first->isChecked());
    QCOMPARE(first->text(), QStringLiteral("Ausgabenarten"));
    click(findControl(form, QStringLiteral("optTabellenVerwaltung_1")));
    // The option was changed before this click, so the key must come from the choice at the time
    // of the click and not from the one at the start.
    const QString key = keyHandedToEditor([&] { click(findControl(form, QStringLiteral("cmdTabellenEditor"))); });
    QCOMPARE(key, QStringLiteral("tblKonten Konto"));
    // Both outcomes count as closed: the form is gone, or it still exists but is unloaded.
    QVERIFY(!alive || !alive->IsLoaded());
    f.dialogs().clear();
    // When the form has already been destroyed this deletes null, which does nothing, so there is
    // no double delete.
    delete alive;
}

// Moves between a record without paths and one with both, and expects the buttons and the path box
// to follow without any call from the test.
void ServicesKitTest::mediaPanelFollowsRecord()
{
    KitFixture f;
    f.addVoucher(1, QDate(2026, 1, 1), 1, QStringLiteral("Ohne"));
    const qint64 with = f.addVoucher(2, QDate(2026, 1, 2), 1, QStringLiteral("Mit"));
    // The test creates neither file: the buttons are enabled by the paths in the record.
    f.db.Execute(QStringLiteral("UPDATE tblBeleg SET PfadZumBild = 'C:\\beleg.png', PfadZurWav = 'x.wav' WHERE BelegID = %1")
                     .arg(with));
    KitForm* form = new KitForm(f.dbPath());
    auto* page = new QWidget(form);
    auto* row = new QHBoxLayout(page);
    // The panel is built before the refreshes below, so it is already in place when the first
    // record arrives.
    const basVelunda::RecordMedia media = standardpages::BuildMediaPanel(page, row, form->datPando, nullptr);
    form->datAusgabenArt->Refresh();
    form->datPando->Refresh();
    form->show();
    QCOMPARE(media.picturePath, findControl<QLineEdit>(form, QStringLiteral("txtPfadZumBild")));
    // The path box is there to hold the record's path, not to be seen. isHidden asks about the box
    // itself, so the result does not depend on the form being shown.
    QVERIFY(media.picturePath->isHidden());
    auto* show = findControl<QPushButton>(form, QStringLiteral("cmdZeigeBild"));
    auto* play = findControl<QPushButton>(form, QStringLiteral("cmdKlangAbspielen"));
    QCOMPARE(show->text(), QStringLiteral("&Bild zeigen ..."));
    form->datPando->FindFirst(QStringLiteral("VonAn = 'Ohne'"));
    QVERIFY(!show->isEnabled());
    QVERIFY(!play->isEnabled());
    form->datPando->FindFirst(QStringLiteral("VonAn = 'Mit'"));
    QVERIFY(show->isEnabled());
    QVERIFY(play->isEnabled());
    QCOMPARE(media.picturePath->text(), QStringLiteral("C:\\beleg.png"));
    // Takes the page and its controls along, and happens while the fixture with the database still
    // exists.
    delete form;
}

// "Mein Kommentar" in either order of its last two buttons: the place in
// the frame and the focus follow it.
void ServicesKitTest::mediaPanelSoundFileBeforeRecorder_data()
{
    QTest::addColumn<bool>("fileFirst");
    // The object names expected in the second and third place; the play button comes first in both
    // cases.
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("third");
    QTest::newRow("recorder first") << false << "cmdKlangAufnehmen" << "cmdKlangVonPlatte";
    QTest::newRow("file first") << true << "cmdKlangVonPlatte" << "cmdKlangAufnehmen";
}

void ServicesKitTest::mediaPanelSoundFileBeforeRecorder()
{
    QFETCH(bool, fileFirst);
    QFETCH(QString, second);
    QFETCH(QString, third);
    KitFixture f;
    KitForm* form = new KitForm(f.dbPath());
    auto* page = new QWidget(form);
    auto* row = new QHBoxLayout(page);
    standardpages::BuildMediaPanel(page, row, form->datPando, nullptr, {.soundFileBeforeRecorder = fileFirst});
    auto* play = findControl<QPushButton>(form, QStringLiteral("cmdKlangAbspielen"));
    // BuildMediaPanel returns no frame here, so the layout is reached through the parent of the
    // play button.
    QLayout* frame = play->parentWidget()->layout();
    // Item 0 is the play button, so the two buttons that change places are items 1 and 2.
    QCOMPARE(frame->itemAt(1)->widget()->objectName(), second);
    QCOMPARE(frame->itemAt(2)->widget()->objectName(), third);
    // The focus chain is checked apart from the layout: in Qt it follows the order in which
    // widgets are created or setTabOrder, so moving a button in the layout alone would leave Tab
    // in the old order.
    QCOMPARE(play->nextInFocusChain()->objectName(), second);
    QCOMPARE(play->nextInFocusChain()->nextInFocusChain()->objectName(), third);
    delete form;
}

// Without a picture frame the panel is the voice comment alone.
void ServicesKitTest::mediaPanelVoiceOnly()
{
    KitFixture f;
    f.addVoucher(1, QDate(2026, 1, 1), 1, QStringLiteral("Ohne"));
    const qint64 with = f.addVoucher(2, QDate(2026, 1, 2), 1, QStringLiteral("Mit"));
    f.db.Execute(QStringLiteral("UPDATE tblBeleg SET PfadZurWav = 'x.wav' WHERE BelegID = %1").arg(with));
    KitForm* form = new KitForm(f.dbPath());
    auto* page = new QWidget(form);
    auto* row = new QHBoxLayout(page);
    // A null frame title leaves out the picture half. The picture buttons in the result are then
    // null, so code that uses them has to check first.
    const basVelunda::RecordMedia media =
        standardpages::BuildMediaPanel(page, row, form->datPando, nullptr, {.frame = nullptr});
    form->datAusgabenArt->Refresh();
    form->datPando->Refresh();
    form->show();
    // findChild simply gives null for a control that does not exist, which is the wanted answer
    // here.
    QVERIFY(!form->findChild<QPushButton*>(QStringLiteral("cmdZeigeBild")));
    QVERIFY(!media.showPicture && !media.editPicture);
    auto* play = findControl<QPushButton>(form, QStringLiteral("cmdKlangAbspielen"));
    form->datPando->FindFirst(QStringLiteral("VonAn = 'Ohne'"));
    QVERIFY(!play->isEnabled());
    form->datPando->FindFirst(QStringLiteral("VonAn = 'Mit'"));
    QVERIFY(play->isEnabled());
    delete form;
}

// The voice comment alone: its buttons in the order asked, the play button
// on only for a record with a sound path once the form enables it.
void ServicesKitTest::voicePanelFollowsRecord()
{
    KitFixture f;
    f.addVoucher(1, QDate(2026, 1, 1), 1, QStringLiteral("Ohne"));
    const qint64 with = f.addVoucher(2, QDate(2026, 1, 2), 1, QStringLiteral("Mit"));
    f.db.Execute(QStringLiteral("UPDATE tblBeleg SET PfadZurWav = 'x.wav' WHERE BelegID = %1").arg(with));
    KitForm* form = new KitForm(f.dbPath());
    auto* page = new QWidget(form);
    auto* row = new QHBoxLayout(page);
    // The frame comes back without a place in a layout; the caller adds it, as the next line does.
    const standardpages::VoicePanel first = standardpages::BuildVoicePanel(page, form->datPando, nullptr);
    row->addWidget(first.frame);
    // The second panel gets a page of its own, so the searches by name below page find only the
    // controls of the first.
    QWidget other;
    const standardpages::VoicePanel second =
        standardpages::BuildVoicePanel(&other, form->datPando, nullptr, "Mein Kommentar zu dieser Reise", true);
    // Reads the names in layout order, which is the order in which the buttons appear.
    const auto order = [](QGroupBox* frame) {
        QStringList names;
        for (int i = 0; i < frame->layout()->count(); ++i)
            names << frame->layout()->itemAt(i)->widget()->objectName();
        return names;
    };
    // Without the last argument the sound file button comes before the recorder; passing true
    // swaps the two.
    QCOMPARE(order(first.frame), (QStringList{"cmdKlangAbspielen", "cmdKlangVonPlatte", "cmdKlangAufnehmen"}));
    QCOMPARE(order(second.frame), (QStringList{"cmdKlangAbspielen", "cmdKlangAufnehmen", "cmdKlangVonPlatte"}));
    QCOMPARE(second.frame->title(), QStringLiteral("Mein Kommentar zu dieser Reise"));
    // This panel leaves switching the buttons to the form, so the test connects it itself. The
    // lambda refers to the local first; with form as context the connection ends when the form is
    // deleted, before first goes out of scope.
    QObject::connect(form->datPando, &DataControl::Reposition, form,
                     [&] { basVelunda::EnableSoundButtons(first.media); });
    form->datAusgabenArt->Refresh();
    form->datPando->Refresh();
    form->show();
    QCOMPARE(first.media.wavePath, findControl<QLineEdit>(page, QStringLiteral("txtPfadZurWav")));
    QVERIFY(first.media.wavePath->isHidden());
    auto* play = findControl<QPushButton>(page, QStringLiteral("cmdKlangAbspielen"));
    form->datPando->FindFirst(QStringLiteral("VonAn = 'Ohne'"));
    QVERIFY(!play->isEnabled());
    form->datPando->FindFirst(QStringLiteral("VonAn = 'Mit'"));
    QVERIFY(play->isEnabled());
    QCOMPARE(first.media.wavePath->text(), QStringLiteral("x.wav"));
    delete form;
}

void ServicesKitTest::reportPageChecksBeforeRunning()
{
    KitFixture f;
    // Turns the print hint off, so that a click on the preview goes straight to the checks.
    settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"),
                          QStringLiteral("DoNotShowPrintHintHint"), QStringLiteral("1"));
    // Counts how often a report is actually asked for. It has to stay 0, since each of the clicks
    // ends at a failed check.
    int requested = 0;
    // Stays empty throughout, so the check of the first entry refuses each time. A check returns
    // the message to show, and an empty text lets the report go on.
    QString plate;
    QWidget page;
    new ReportPage(&page, {.entries = {
                               {"Fahrtenbuch", [&](const reportpage::Choice&) {
                                    ++requested;
                                    return ReportLaunch::Request{};
                                }, [&] { return plate.isEmpty() ? QStringLiteral("Kein Kfz gewählt.") : QString(); }},
                               {"Kosten", [&](const reportpage::Choice&) {
                                    ++requested;
                                    return ReportLaunch::Request{};
                                }},
                           }});
    page.show();
    QVERIFY(findControl<QRadioButton>(&page, QStringLiteral("optListeNummer_0"))->isChecked());
    // The entry's own check.
    f.dialogs().answerMsgBox(Msg::OK);
    click(findControl(&page, QStringLiteral("cmdDruckVorschau")));
    // Half a period.
    click(findControl(&page, QStringLiteral("optListeNummer_1")));
    // Only the end of the period is filled in. The second entry, chosen just before, has no check
    // of its own, so the click gets as far as the period.
    typeInto(findControl(&page, QStringLiteral("txtReportTo")), QStringLiteral("01.01.2026"));
    // The answer is queued before the click, because the message box opens and is answered while
    // the click is still running.
    f.dialogs().answerMsgBox(Msg::OK);
    click(findControl(&page, QStringLiteral("cmdDruckVorschau")));
    // A text that is no date.
    typeInto(findControl(&page, QStringLiteral("txtReportFROM")), QStringLiteral("31.02.2026"));
    // 31.02.2026 has the shape of a date, but February has no such day, so checking the pattern
    // alone would let it through.
    f.dialogs().answerMsgBox(Msg::OK);
    click(findControl(&page, QStringLiteral("cmdDruckVorschau")));
    const QStringList texts = f.dialogs().texts();
    // Three clicks give three messages: a click stops at the first check that fails and does not
    // report further ones.
    QCOMPARE(texts.size(), 3);
    QCOMPARE(texts[0], QStringLiteral("Kein Kfz gewählt."));
    QCOMPARE(texts[1], QStringLiteral("Bitte Datum angeben."));
    QVERIFY(texts[2].startsWith(QStringLiteral("Ungültiges Datum eingegeben: 31.02.2026")));
    QCOMPARE(requested, 0);
}

// A tables page that starts with no option chosen opens the table it names
// for that case.
void ServicesKitTest::tablesPageWithNoneChosen()
{
    KitFixture f;
    OverviewMain main(f.dbPath(), QStringLiteral("VELUNDA - Test"));
    auto* form = new Form;
    form->setObjectName(QStringLiteral("frmKit"));
    QPointer<Form> alive = form;
    // atStart -1 leaves all options off, and whenNone is the index used in that case: 1 stands for
    // the second pair, Konten.
    standardpages::BuildTablesPage(form, *form, main,
                                   {{"Ausgabenarten", "tblAusgabenart Ausgabenart"}, {"Konten", "tblKonten Konto"}},
                                   {.atStart = -1, .whenNone = 1});
    form->Load();
    form->show();
    QVERIFY(!findControl<QRadioButton>(form, QStringLiteral("optTabellenVerwaltung_0"))->isChecked());
    QVERIFY(!findControl<QRadioButton>(form, QStringLiteral("optTabellenVerwaltung_1"))->isChecked());
    // No option is clicked before the button, so the key can only come from whenNone.
    const QString key = keyHandedToEditor([&] { click(findControl(form, QStringLiteral("cmdTabellenEditor"))); });
    QCOMPARE(key, QStringLiteral("tblKonten Konto"));
    QVERIFY(!alive || !alive->IsLoaded());
    f.dialogs().clear();
    delete alive;
}

// A report page with a preview of its own: the button hands over the chosen
// entry (the first while none is chosen) and runs none of the shared steps.
void ServicesKitTest::reportPageWithItsOwnPreview()
{
    KitFixture f;
    QList<int> run;
    QWidget page;
    // The entries carry only labels: with run given, the page needs no request from them. run
    // receives the index of the entry.
    auto* reports = new ReportPage(&page, {.entries = {{"Alle"}, {"Konten"}, {"Arten"}},
                                           .chosenAtStart = -1,
                                           .run = [&run](int index) { run.append(index); }});
    page.show();
    QVERIFY(!findControl<QRadioButton>(&page, QStringLiteral("optListeNummer_0"))->isChecked());
    // Nothing is chosen yet, so run gets 0, the first entry, and not -1.
    click(findControl(&page, QStringLiteral("cmdDruckVorschau")));
    click(findControl(&page, QStringLiteral("optListeNummer_2")));
    QCOMPARE(reports->chosen(), 2);
    click(findControl(&page, QStringLiteral("cmdDruckVorschau")));
    QCOMPARE(run, (QList<int>{0, 2}));
    // The dates were left empty and still no message came up, so the page's own checks are skipped
    // when run is set.
    QVERIFY(f.dialogs().texts().isEmpty());
}

// Options a form adds to the list frame (a frame of their own inside it)
// keep their own choice: a click on the chosen entry leaves it chosen, and
// choosing among the added options leaves the entry chosen as well.
void ServicesKitTest::reportPageEntriesStayChosen()
{
    KitFixture f;
    QList<int> run;
    QWidget page;
    auto* reports = new ReportPage(&page, {.entries = {{"Alle"}, {"Kategorien"}, {"Verleih"}},
                                           .run = [&run](int index) { run.append(index); }});
    // Radio buttons in Qt exclude each other within the same parent. The frame of their own keeps
    // the added options from switching off the report entries.
    auto* lendings = new QGroupBox;
    auto* both = new QRadioButton(QStringLiteral("Alle Verleihungen"));
    auto* kind = new QRadioButton(QStringLiteral("Nur diese Art"));
    both->setChecked(true);
    auto* row = new QHBoxLayout(lendings);
    row->addWidget(both);
    row->addWidget(kind);
    // The entries take up rows 0 to 2 of the grid, so the added frame goes into row 3, across both
    // columns.
    reports->lists()->addWidget(lendings, 3, 0, 1, 2);
    page.show();
    auto* categories = findControl<QRadioButton>(&page, QStringLiteral("optListeNummer_1"));
    click(categories);
    // The second click is deliberate: a chosen entry must not be switched off by being clicked
    // again.
    click(categories);
    QVERIFY(categories->isChecked());
    QVERIFY(both->isChecked());
    click(kind);
    QVERIFY(categories->isChecked());
    QVERIFY(kind->isChecked() && !both->isChecked());
    click(findControl(&page, QStringLiteral("cmdDruckVorschau")));
    // Choosing another entry switches off Kategorien but leaves the choice in the added frame
    // alone.
    click(findControl<QRadioButton>(&page, QStringLiteral("optListeNummer_2")));
    QVERIFY(!categories->isChecked());
    QVERIFY(kind->isChecked());
    click(findControl(&page, QStringLiteral("cmdDruckVorschau")));
    QCOMPARE(run, (QList<int>{1, 2}));
}

// The print hint is opened by the form the report page lies on: when the
// hint closes, that form is activated again (it may refill its lists then).
void ServicesKitTest::reportPageHintActivatesTheForm()
{
    KitFixture f;
    // Lets the print hint appear, the opposite of the setting in reportPageChecksBeforeRunning.
    settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"),
                          QStringLiteral("DoNotShowPrintHintHint"), QStringLiteral("0"));
    class CountingForm : public Form {
    public:
        int activations = 0;

    protected:
        void Form_Activate() override { ++activations; }
    };
    CountingForm form;
    auto* page = new QWidget(&form);
    (new QHBoxLayout(&form))->addWidget(page);
    int requested = 0;
    // The entry's check refuses each time, so the click ends at a message after the hint and no
    // report is requested.
    new ReportPage(page, {.entries = {{"Alle", [&](const reportpage::Choice&) {
                                           ++requested;
                                           return ReportLaunch::Request{};
                                       }, [] { return QStringLiteral("Kein Konto gewählt."); }}}});
    form.Load();
    form.show();
    // Showing the form leaves an activation waiting. It is run here so that it falls before the
    // count is taken and is not mistaken for the one caused by the hint.
    form.RunPendingActivation();
    const int before = form.activations;
    // The handler must be in place before the click, because the hint opens and has to be closed
    // within it.
    f.dialogs().handleForm(QStringLiteral("frmDruckHinweis"), [](QWidget& hint) {
        click(findControl<QPushButton>(&hint, QStringLiteral("cmdOK")));
    });
    f.dialogs().answerMsgBox(Msg::OK);
    click(findControl(page, QStringLiteral("cmdDruckVorschau")));
    // Exactly one more: closing the hint activates the form, and the message box that follows adds
    // no further activation.
    QCOMPARE(form.activations, before + 1);
    QCOMPARE(f.dialogs().texts().last(), QStringLiteral("Kein Konto gewählt."));
    QCOMPARE(requested, 0);
    f.dialogs().verifyDone();
}

// The panel in one call without a layout to go into: both frames come back
// for the form to place, named as asked, and still follow the record.
void ServicesKitTest::recordMediaPanelLeavesFramesToTheForm()
{
    KitFixture f;
    f.addVoucher(1, QDate(2026, 1, 1), 1, QStringLiteral("Ohne"));
    const qint64 with = f.addVoucher(2, QDate(2026, 1, 2), 1, QStringLiteral("Mit"));
    f.db.Execute(QStringLiteral("UPDATE tblBeleg SET PfadZumBild = 'x.jpg' WHERE BelegID = %1").arg(with));
    KitForm* form = new KitForm(f.dbPath());
    auto* page = new QWidget(form);
    const standardpages::MediaPanel panel = standardpages::BuildRecordMediaPanel(
        page, nullptr, form->datPando, nullptr, {.voiceTitle = "Kommentar", .voiceName = "fraSounds"});
    // Without a parent nobody deletes the frames yet; until they go into a layout they belong to
    // the caller.
    QVERIFY(panel.pictures && !panel.pictures->parent());
    QVERIFY(panel.voice && !panel.voice->parent());
    QCOMPARE(panel.voice->objectName(), QStringLiteral("fraSounds"));
    QCOMPARE(panel.voice->title(), QStringLiteral("Kommentar"));
    QCOMPARE(panel.media.showPicture, panel.pictures->findChild<QPushButton*>(QStringLiteral("cmdZeigeBild")));
    // The path box already lies below the page, although the frames have not been placed.
    QCOMPARE(panel.media.picturePath, findControl<QLineEdit>(page, QStringLiteral("txtPfadZumBild")));
    auto* row = new QHBoxLayout(page);
    // Adding the frames to the page's layout makes the page their parent, so deleting the form
    // later deletes them too.
    row->addWidget(panel.pictures);
    row->addWidget(panel.voice);
    form->datAusgabenArt->Refresh();
    form->datPando->Refresh();
    form->show();
    form->datPando->FindFirst(QStringLiteral("VonAn = 'Ohne'"));
    QVERIFY(!panel.media.showPicture->isEnabled());
    form->datPando->FindFirst(QStringLiteral("VonAn = 'Mit'"));
    QVERIFY(panel.media.showPicture->isEnabled());
    delete form;
}

// Windows named for a library loaded on first use: the first question about
// one of them loads the library, which registers them; a dialog registered
// directly after the names were given keeps its factory; a missing library
// is error 48.
void ServicesKitTest::windowsOfALibraryLoadedOnFirstUse()
{
    KitFixture f;
    basVelunda::RegisterOnFirstUse("cashbook", "velunda_register_cashbook",
                                   {QStringLiteral("frmKasseBudget"), QStringLiteral("frmFreeBeleg")});
    QWidget probe;
    // The dialog is a local widget, so its address shows below which factory was used.
    basVelunda::RegisterDialog(QStringLiteral("frmFreeBeleg"), [&probe] { return &probe; });
    // This question loads the library. It has to come before the check of frmFreeBeleg, since
    // loading is the moment at which the library could replace the factory registered above.
    QVERIFY(basVelunda::IsFormIncluded(QStringLiteral("frmKasseBudget")));
    QCOMPARE(basVelunda::CreateDialog(QStringLiteral("frmFreeBeleg")), &probe);

    // Naming a missing library is no error in itself; it shows only when one of its windows is
    // asked for.
    basVelunda::RegisterOnFirstUse("velunda_missing", "velunda_register_missing", {QStringLiteral("frmNirgends")});
    // Stays 0 when nothing is thrown, so the comparison below fails in that case too.
    int number = 0;
    try {
        basVelunda::IsFormRegistered(QStringLiteral("frmNirgends"));
    } catch (const AppError& e) {
        number = e.number();
    }
    QCOMPARE(number, 48);
}

void ServicesKitTest::recordWindowsAndEntryArgumentsOnFirstUse()
{
    KitFixture f;
    // A record window may bear the name of another library's form: asking
    // for the record window loads the library that registers it.
    basVelunda::RegisterOnFirstUse("velunda_missing", "velunda_register_missing",
                                   {QStringLiteral("frmDriveBookBildArchiv")});
    // Record windows are listed apart from forms, in the fourth argument. The same name can
    // therefore stand for a form of one library and a record window of another.
    basVelunda::RegisterOnFirstUse("media", "velunda_register_media", {QStringLiteral("frmLeadEdit")},
                                   {QStringLiteral("frmDriveBookBildArchiv")});
    // A search among the form names would lead to velunda_missing and end in an error, so success
    // shows that the two lists are kept apart.
    QVERIFY(basVelunda::RecordWindow(QStringLiteral("frmDriveBookBildArchiv")));
    // Its forms came with it.
    QVERIFY(basVelunda::IsFormIncluded(QStringLiteral("frmLeadEdit")));

    // An entry with arguments is called once, through the caller given.
    int calls = 0;
    basVelunda::RegisterOnFirstUse("game", "velunda_register_game", {QStringLiteral("frmVLXBricks")}, {},
                                   [&calls](QFunctionPointer entry) {
                                       ++calls;
                                       QVERIFY(entry);
                                       // The entry arrives as an untyped function pointer and must
                                       // be cast to the exact signature the library exports, which
                                       // the compiler cannot check. The inner lambda captures
                                       // nothing, as only then does it convert to a plain function
                                       // pointer.
                                       reinterpret_cast<void (*)(QString (*)())>(entry)(
                                           [] { return QStringLiteral("/kein/Ordner"); });
                                   });
    QVERIFY(basVelunda::IsFormIncluded(QStringLiteral("frmVLXBricks")));
    QVERIFY(basVelunda::IsFormRegistered(QStringLiteral("frmVLXBricks")));
    // Two questions were asked, but the entry ran only once: the second found the form already
    // registered.
    QCOMPARE(calls, 1);

    // A library already in the process registers at once; one that is not
    // is left for its first use.
    QVERIFY(loadable::IsInProcess("game"));
    QVERIFY(!loadable::IsInProcess("velunda_missing"));
    // Does nothing for a library that is not loaded, and in particular raises no error although
    // this one does not exist.
    basVelunda::LoadIfInProcess("velunda_missing");
    // Starts again at 0, so that the last check counts only the calls made through the second
    // registration.
    calls = 0;
    basVelunda::RegisterOnFirstUse("game", "velunda_register_game", {QStringLiteral("frmVLXBricks")}, {},
                                   [&calls](QFunctionPointer entry) {
                                       ++calls;
                                       reinterpret_cast<void (*)(QString (*)())>(entry)(
                                           [] { return QStringLiteral("/kein/Ordner"); });
                                   });
    // No window is asked for this time: since the library is already loaded, this call alone runs
    // the entry.
    basVelunda::LoadIfInProcess("game");
    QCOMPARE(calls, 1);
}
