/*
 * Checks how the media form adapts to the kinds 0 to 4, how it stores a new medium of each kind,
 * and how single text fields treat typed input. Qt Test calls every test function once per row of
 * the data function with the matching name. Each run builds its own MediaFixture, adds a medium
 * first because the form is opened on existing data, and drives the form inside the callback given
 * to onForm. Widgets are read inside that callback; stored rows can also be read after onForm has
 * returned. The kind number doubles as an index into the frame names, the title boxes and the
 * layouts.
 */
#include "tst_medialibrary.h"

#include "MediaFixture.h"
#include "UiDriver.h"

#include "modules/medialibrary/basCDVideo.h"

#include "platform/db/QueryDef.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/SSTab.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Ordered by kind number: layoutMatrix expects the frame at index k to be visible exactly when k
// equals the kind, so a reordered entry fails for two kinds.
const char* const kFrames[] = {"fraCDStammdaten", "fraVIDEOStammdaten", "fraMCStammdaten", "fraMEDIAStammdaten",
                               "fraBUCHStammdaten"};

QString titleOf(QWidget& form, const char* name)
{
    QWidget* w = form.findChild<QWidget*>(QString::fromLatin1(name));
    // qobject_cast passes null through, so a widget that was not found falls on to the last
    // return.
    if (auto* box = qobject_cast<QGroupBox*>(w))
        return box->title();
    return w ? w->property("text").toString() : QStringLiteral("<none>");
}

} // namespace

// What the form shows for each kind, row by row of the layout matrix.
void TestMediaLayout::layoutMatrix_data()
{
    QTest::addColumn<int>("kind");
    // The order counts: entry 0 is compared with the window title and lblFormTitle, entries 1 to 7
    // with the seven names listed in layoutMatrix.
    QTest::addColumn<QStringList>("texts");   // form title, lending, multimedia, reports, lists 0/2/3, lendings
    QTest::addColumn<QStringList>("labels");  // lblAuswahl2, lblAuswahl3, grid column caption
    // Index of the one grid column after column 0 that is visible for the kind; its caption is the
    // third label.
    QTest::addColumn<int>("gridColumn");
    QTest::addColumn<bool>("search");
    QTest::addColumn<bool>("titleList");
    // The first entries expected in both category lists. The lists may be longer, as just these
    // positions are compared.
    QTest::addColumn<QStringList>("categories");
    QTest::newRow("CD") << 0
        << QStringList{"CD - Verwaltung", "Sie haben Ihre CD ausgeliehen. Aber auch zurückerhalten? ", "Ausgewählte CD ",
                       "Wählen Sie die gewünschte CD - Liste aus", "Meine komplette CD - Sammlung",
                       "Liste nach Interpreten", "Liste nach Hersteller / Komponisten", "Alle CD-Verleihungen"}
        << QStringList{"Interpreten", "Hersteller/Komponisten", "Kategorie"} << 1 << true << true
        << QStringList{"Filmmusik", "Hörbuch", "Jazz"};
    QTest::newRow("video") << 1
        << QStringList{"Videoverwaltung", "Sie haben Ihre Videokassetten ausgeliehen. Aber auch zurückerhalten? ",
                       "Ausgewählte Videokassette ", "Wählen Sie die gewünschte Video - Liste aus",
                       "Meine komplette Video - Sammlung", "Liste nach Regie", "Liste nach Hauptdarsteller",
                       "Alle Video-Verleihungen"}
        << QStringList{"Hauptdarsteller", "Regie", "Filmname"} << 5 << false << false
        << QStringList{"Dokumentation", "Eigene Aufnahme", "Kinderfilm"};
    QTest::newRow("DVD") << 2
        << QStringList{"DVD - Verwaltung", "Sie haben Ihre DVD ausgeliehen. Aber auch zurückerhalten? ",
                       "Ausgewählte DVD ", "Wählen Sie die gewünschte DVD - Liste aus",
                       "Meine komplette DVD - Sammlung", "Liste nach Hauptdarsteller", "Liste nach Regisseuren",
                       "Alle DVD-Verleihungen"}
        << QStringList{"Hauptdarsteller", "Regie", "Kategorie"} << 4 << true << false
        << QStringList{"Action", "Dokumentation", "Drama"};
    QTest::newRow("carrier") << 3
        << QStringList{"Datenträgerverwaltung", "Sie haben Ihre Datenträger ausgeliehen. Aber auch zurückerhalten? ",
                       "Ausgewählter Datenträger ", "Wählen Sie die gewünschte Datenträger - Liste aus",
                       "Meine komplette Datenträger - Sammlung", "Liste nach Autoren", "Liste nach Typen",
                       "Alle verliehenen Datenträger"}
        << QStringList{"Typen", "Autoren", "Kategorie"} << 3 << true << false
        << QStringList{"Daten", "Fotos", "Musik"};
    QTest::newRow("book") << 4
        << QStringList{"Bücherverwaltung", "Sie haben Ihre Bücher ausgeliehen. Aber auch zurückerhalten? ",
                       "Ausgewähltes Buch ", "Wählen Sie die gewünschte Bücher - Liste aus",
                       "Meine komplette Bücher - Sammlung", "Liste nach Verlage", "Liste nach Autoren",
                       "Alle Bücher-Verleihungen"}
        << QStringList{"Verlage", "Autoren", "Kategorie"} << 2 << false << false
        << QStringList{"Kinderbuch", "Kochbuch", "Krimi"};
}

void TestMediaLayout::layoutMatrix()
{
    QFETCH(int, kind);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, labels);
    QFETCH(int, gridColumn);
    QFETCH(bool, search);
    QFETCH(bool, titleList);
    QFETCH(QStringList, categories);
    MediaFixture fx;
    // The medium is of the kind's last category, so choosing that category
    // shows it only when each listed category has its own key.
    const basCDVideo::KindLayout* layout = basCDVideo::LayoutOf(kind);
    // Overwritten on every pass of the loop below, so it ends up holding the key of the last row
    // in the query's own order.
    QVariant lastKey;
    db::Recordset rows = fx.db.QueryDefs(QString::fromLatin1(layout->categoryQuery)).OpenRecordset();
    for (rows.MoveFirst(); !rows.IsEOF(); rows.MoveNext())
        lastKey = rows.value(QString::fromLatin1(layout->categoryKey));
    // A category query without rows would leave the key invalid; the test stops here rather than
    // adding a medium with an empty key.
    QVERIFY(lastKey.isValid());
    // Derives the column name from the parameter name: the first eight characters are cut off and
    // "ID" is appended. A remainder of "CDKategorie" thus becomes "CDKategorieID".
    const QString categoryColumn = QString::fromLatin1(layout->categoryParameter).mid(8) + QStringLiteral("ID");
    fx.addMedium(kind, QStringLiteral("Erstes"), categoryColumn, lastKey.toString());
    fx.onForm(kind, 1, [&](QWidget& form) {
        QCOMPARE(form.windowTitle(), texts[0]);
        QCOMPARE(titleOf(form, "lblFormTitle"), texts[0]);
        const char* names[] = {"fraVerleihungen", "fraMultimedia", "fraAuswertungen", "optCDAVVideoListe_0",
                               "optCDAVVideoListe_2", "optCDAVVideoListe_3", "optDieseVerleihliste_1"};
        // The offset skips the form title in entry 0. For CDs, i = 3 compares optCDAVVideoListe_0
        // with texts[4], "Meine komplette CD - Sammlung".
        for (int i = 0; i < 7; ++i)
            QCOMPARE(titleOf(form, names[i]), texts[i + 1]);
        QCOMPARE(titleOf(form, "lblAuswahl2"), labels[0]);
        QCOMPARE(titleOf(form, "lblAuswahl3"), labels[1]);
        // isVisibleTo also counts hidden parents between the frame and the form, so the kind's
        // frame must lie on the page that is open at this point.
        for (int k = 0; k < 5; ++k)
            QCOMPARE(findControl<QGroupBox>(&form, QString::fromLatin1(kFrames[k]))->isVisibleTo(&form), k == kind);
        const DBGridColumns& columns = ctl<DBGrid>(form, "dbgrdUebersicht")->Columns();
        // Starts at 1 because column 0 is shown for no particular kind and is not part of the
        // matrix.
        for (int c = 1; c < columns.Count(); ++c)
            QCOMPARE(columns[c].Visible(), c == gridColumn);
        QCOMPARE(columns[gridColumn].Caption(), labels[2]);
        // isHidden looks at the widget's own flag, not at its parents, so these checks hold for
        // controls on a page that is not open.
        QCOMPARE(findControl<QLineEdit>(&form, QStringLiteral("txtAuswahlFreitextSuche"))->isHidden(), !search);
        QCOMPARE(findControl<QWidget>(&form, QStringLiteral("optCDAVVideoListe_5"))->isHidden(), !titleList);
        QCOMPARE(findControl<QWidget>(&form, QStringLiteral("cboDruckCDs"))->isHidden(), !titleList);
        // Both category lists hold the kind's categories in the source's order, with their keys.
        for (ComboBox* list : {ctl<ComboBox>(form, "cboAuswahlKategorie"), ctl<ComboBox>(form, "cboDruckKategorie")})
            for (int i = 0; i < categories.size(); ++i)
                QCOMPARE(list->itemText(i), categories[i]);
        QCOMPARE(module(form).txtDefaultFeld(kind)->text(), QStringLiteral("Erstes"));
        auto* choice = ctl<ComboBox>(form, "cboAuswahlKategorie");
        // The last entry is the category the medium was given above, hence one record; the first
        // entry must then give none, which needs a kind with at least two categories.
        chooseItem(choice, choice->itemText(choice->count() - 1));
        QCOMPARE(module(form).datPando()->Recordset().RecordCount(), 1);
        chooseItem(choice, categories[0]);
        QCOMPARE(module(form).datPando()->Recordset().RecordCount(), 0);
    });
}

void TestMediaLayout::newMediumOfEachKind_data()
{
    QTest::addColumn<int>("kind");
    // The layout's tag names the row, so a failure reports the kind. LayoutOf is called here
    // without a fixture.
    for (int k = 0; k < 5; ++k)
        QTest::newRow(basCDVideo::LayoutOf(k)->tag) << k;
}

// "+" starts a medium of the main window's kind, titled "Neueintrag" in
// that kind's title box; it is stored as that kind.
void TestMediaLayout::newMediumOfEachKind()
{
    QFETCH(int, kind);
    MediaFixture fx;
    fx.addMedium(kind, QStringLiteral("Alt"));
    fx.onForm(kind, 1, [&](QWidget& form) {
        click(ctl<QPushButton>(form, "sftBtnNew"));
        QLineEdit* title = module(form).txtDefaultFeld(kind);
        QCOMPARE(title->text(), QStringLiteral("Neueintrag"));
        QCOMPARE(module(form).SSTab1()->Tab(), 1);
        // No button is clicked after typing, so the new title has to reach the table by the time
        // onForm returns.
        typeInto(title, QStringLiteral("Neu ") + QString::number(kind));
    });
    QCOMPARE(fx.value(QStringLiteral("SELECT EintragTypNummer FROM tblCDAV WHERE Titel = 'Neu %1'").arg(kind)).toInt(),
             kind);
    // "Alt" and the new medium: "+" must add exactly one row and leave the old one in place.
    QCOMPARE(fx.count(QStringLiteral("tblCDAV")), 2);
}

void TestMediaLayout::fieldRules_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");   // after the field was left
    // Both the comma and the letter go, so "1,5x" turns into 15 and not 1.5.
    QTest::newRow("time: comma and letters dropped") << "txtVideoSpieldauer" << "1,5x" << "15";
    QTest::newRow("time: full stop kept") << "txtVideoStartzeit" << "1.30" << "1.30";
    QTest::newRow("time: empty becomes 0") << "txtVideoSpieldauer" << "" << "0";
    QTest::newRow("time: lone full stop stays") << "txtVideoStartzeit" << "." << ".";
    QTest::newRow("length: 60 typed, 50 kept") << "Text32" << QString(60, QLatin1Char('a')) << QString(50, QLatin1Char('a'));
    QTest::newRow("title: no limit") << "txtDefaultFeld_1" << QString(60, QLatin1Char('b')) << QString(60, QLatin1Char('b'));
}

void TestMediaLayout::fieldRules()
{
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    MediaFixture fx;
    fx.addMedium(1, QStringLiteral("Film"));
    fx.onForm(1, 1, [&](QWidget& form) {
        auto* box = findControl<QLineEdit>(&form, control);
        // The field needs the focus first, since its rule is checked after the focus has moved
        // away.
        box->setFocus();
        // Removes the stored value, so that the row with empty input really leaves an empty field,
        // which then has to show "0".
        box->clear();
        typeInto(box, typed);
        // Leaves the field by focusing another one. The title box is the usual target, but in the
        // row that tests the title box itself it already has the focus and setting it again would
        // not leave it, so Text22 is used there.
        module(form).txtDefaultFeld(1) == box ? findControl<QLineEdit>(&form, QStringLiteral("Text22"))->setFocus()
                                      : module(form).txtDefaultFeld(1)->setFocus();
        QCOMPARE(box->text(), shown);
    });
}
