/*
 * Tests the picture archive page of the collection form: selecting records, removing a picture and
 * passing the list to the browser. The tests fill the database through addPictureRecords before
 * they open the form, and their expected lists rest on those records. Two record sets matter here:
 * datPando behind the other pages and datPando2 behind the archive grid. Message answers and form
 * handlers are queued before the click that needs them.
 */
#include "tst_collections.h"

#include "CollectionFixture.h"

#include "services/kit/FormRegistry.h"
#include "services/kit/MediaRequests.h"
#include "services/kit/WindowRequests.h"

#include "platform/ui/Form.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Msg.h"
#include "platform/ui/SSTab.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using basSammlung::Collection;


namespace {

// Coins and stamps of two series, one wanted, one with a face value of 2;
// objects of one kind. The first of each has a picture and a comment. One
// coin and one stamp are offered for sale; the last of each was offered and
// is sold.
void addPictureRecords(CollectionFixture& fx)
{
    // Values in the calls below must keep this order. The motif column is appended separately
    // because it is called MotivVorderseite for coins and Motiv for stamps. True is written as -1
    // in the flag columns.
    const QString columns = QStringLiteral("Serie, gesucht, Nennwert, DatiertAuf, PfadZumBild, PfadZurWav");
    fx.add(Collection::Muenzen, QStringLiteral("Adler"), columns + QStringLiteral(", MotivVorderseite"),
           QStringLiteral("'Tiere', -1, '1', '2001-01-01', '/bilder/adler.jpg', '/ton/adler.wav', 'Adler im Flug'"));
    fx.add(Collection::Muenzen, QStringLiteral("Biber"), columns + QStringLiteral(", MotivVorderseite"),
           QStringLiteral("'Tiere', 0, '2', '1999-01-01', NULL, NULL, 'Biber am Bach'"));
    fx.add(Collection::Muenzen, QStringLiteral("Dom"), columns, QStringLiteral("'Bauten', 0, '5', '2010-01-01', NULL, NULL"));
    fx.add(Collection::Briefmarken, QStringLiteral("Adler"), columns + QStringLiteral(", Motiv"),
           QStringLiteral("'Tiere', -1, '1', '2001-01-01', '/bilder/marke.jpg', NULL, 'Wappenadler'"));
    fx.add(Collection::Briefmarken, QStringLiteral("Dom"), columns + QStringLiteral(", Motiv"),
           QStringLiteral("'Bauten', 0, '2', '2010-01-01', NULL, NULL, 'Kölner Dom'"));
    // The id of the kind "Spielzeug" goes into SammlungsartID of "Bär". "Vase" is given no kind,
    // so selecting by that kind must leave "Bär" alone.
    const qint64 toys = fx.lookup(QStringLiteral("tblSammlungsart"), QStringLiteral("Sammlungsart"),
                                  QStringLiteral("Spielzeug"));
    fx.add(Collection::Sammlung, QStringLiteral("Bär"), QStringLiteral("SammlungsartID, PfadZumBild"),
           QStringLiteral("%1, '/bilder/baer.jpg'").arg(toys));
    fx.add(Collection::Sammlung, QStringLiteral("Vase"));
    // The comparison yields 1 or 0, so multiplying by -1 gives the stored flag: "Dom" becomes -1,
    // sold, and "Biber" 0, still for sale. "Adler" is outside the WHERE and is not offered.
    fx.exec(QStringLiteral("UPDATE tblMuenzen SET zumVerkauf = -1, verkauft = (Bezeichnung = 'Dom') * -1 "
                           "WHERE Bezeichnung IN ('Biber', 'Dom')"));
    // Without a WHERE both stamps are offered; "Dom" is marked sold, which leaves "Adler" as the
    // stamp for sale.
    fx.exec(QStringLiteral("UPDATE tblBriefmarken SET zumVerkauf = -1, verkauft = (Bezeichnung = 'Dom') * -1"));
}

// The archive is page 5 where a glossary page precedes it, otherwise page 4.
QWidget* openOnPicturePage(CollectionFixture& fx, Collection collection)
{
    QWidget* form = fx.openForm(collection);
    Module(form).SSTab1()->setTab(basSammlung::IdentityOf(collection).glossary ? 5 : 4);
    return form;
}

// The picture archive's records.
DataControl* pictureRows(QWidget* form)
{
    return Ctl<DataControl>(form, "datPando2");
}

// The archive's record source names its title column differently for the general collection, so
// the field is chosen here. Titles come back joined by commas in grid order, as in "Adler,Biber".
QString pictureTitles(QWidget* form, Collection collection)
{
    const QString field = collection == Collection::Sammlung ? QStringLiteral("Sammlungsbezeichnung")
                                                             : QStringLiteral("Titel");
    return Shown(pictureRows(form), field);
}

} // namespace

// The control's name decides how first and second are used: as a list entry, a face value or the
// two ends of a date range. Check boxes ignore both. An empty message means that the row expects
// no message box.
void TestCollectionPictures::pictureSelections_data()
{
    QTest::addColumn<Collection>("collection");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("message");

    QTest::newRow("coins of a series") << Collection::Muenzen << "cboBildSerie" << "Tiere" << "" << "Adler,Biber" << "";
    QTest::newRow("wanted coins") << Collection::Muenzen << "chkBildGesucht" << "" << "" << "Adler" << "";
    // Of the coin dates 2001, 1999 and 2010, only 1999-01-01 of "Biber" lies between the two
    // limits.
    QTest::newRow("coins dated") << Collection::Muenzen << "cmdBildZeitspanneAbfragen" << "1.1.1998" << "1.1.2000"
                                 << "Biber" << "";
    // Without dates the form must ask for one and leave the full list standing; the face value row
    // below works the same way.
    QTest::newRow("coins, no date") << Collection::Muenzen << "cmdBildZeitspanneAbfragen" << "" << ""
                                    << "Adler,Biber,Dom" << "Bitte Datum angeben.";
    QTest::newRow("coins, no face value") << Collection::Muenzen << "cmdBildNennwertAbfragen" << "" << ""
                                          << "Adler,Biber,Dom" << "Bitte Betrag angeben.";
    QTest::newRow("coins of face value 5") << Collection::Muenzen << "cmdBildNennwertAbfragen" << "5" << "" << "Dom"
                                           << "";
    QTest::newRow("stamps of a series") << Collection::Briefmarken << "cboBildSerie" << "Bauten" << "" << "Dom" << "";
    QTest::newRow("wanted stamps") << Collection::Briefmarken << "chkBildGesuchte" << "" << "" << "Adler" << "";
    QTest::newRow("stamps of face value 2") << Collection::Briefmarken << "cmdBildNennwert" << "2" << "" << "Dom" << "";
    // "Biber" and "Dom" are both offered, but "Dom" is sold and must not appear.
    QTest::newRow("coins for sale") << Collection::Muenzen << "chkBildZuVerkaufen" << "" << "" << "Biber" << "";
    QTest::newRow("stamps for sale") << Collection::Briefmarken << "chkBildVerkaufende" << "" << "" << "Adler" << "";
    QTest::newRow("objects of a kind") << Collection::Sammlung << "cboBildSammlungsArt" << "Spielzeug" << "" << "Bär"
                                       << "";
}

// The picture archive's own choices select into its grid alone; the
// record set of the other pages stays as it was.
void TestCollectionPictures::pictureSelections()
{
    QFETCH(Collection, collection);
    QFETCH(QString, control);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    CollectionFixture fx;
    addPictureRecords(fx);
    QWidget* form = openOnPicturePage(fx, collection);
    // Taken before the selection so that the last check can show that the main record set did not
    // change.
    const QString records = Shown(Module(form).datPando(), TitleOf(collection));
    // The answer has to be waiting before the click, since the message box appears during it.
    if (!message.isEmpty())
        fx.dialogs().answerMsgBox(Msg::OK);
    if (control.startsWith(QLatin1String("cbo"))) {
        chooseItem(findControl<ComboBox>(form, control), first);
    } else if (control.startsWith(QLatin1String("chk"))) {
        // A single click is enough, as the selection is expected right after it without a further
        // button.
        click(findControl<QCheckBox>(form, control));
    } else if (control.contains(QLatin1String("Nennwert"))) {
        // An empty value is typed as a space, so the row without a face value tests blank text,
        // which must be treated as no amount. This branch serves both cmdBildNennwertAbfragen and
        // cmdBildNennwert, as both names contain "Nennwert".
        typeInto(findControl<QLineEdit>(form, QStringLiteral("txtBildNennwert")), first.isEmpty() ? QStringLiteral(" ")
                                                                                                : first);
        click(findControl<QPushButton>(form, control));
    } else {
        typeInto(findControl<QLineEdit>(form, QStringLiteral("txtBildVon")), first);
        typeInto(findControl<QLineEdit>(form, QStringLiteral("txtBildBis")), second);
        click(findControl<QPushButton>(form, control));
    }
    QCOMPARE(pictureTitles(form, collection), shown);
    // Comparing with a list of one also fails if a second message appeared.
    if (!message.isEmpty())
        QCOMPARE(fx.dialogs().texts(), QStringList{message});
    QCOMPARE(Shown(Module(form).datPando(), TitleOf(collection)), records);
}

// Row 0 is "Adler", which has a picture, and row 1 is "Biber", which has none. The column left is
// the path expected on "Adler" afterwards, whichever row was clicked.
void TestCollectionPictures::pictureRemoved_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("answer");   // 0: no question
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("left");

    // The expected text includes the path of the chosen record, so the question must name the
    // picture of the clicked row.
    const QString question = QStringLiteral("Wollen Sie dieses Bild aus dem Bildarchiv entfernen ? \r(/bilder/adler.jpg)");
    QTest::newRow("declined") << 0 << int(Msg::No) << question << "/bilder/adler.jpg";
    QTest::newRow("confirmed") << 0 << int(Msg::Yes) << question << "";
    QTest::newRow("no picture") << 1 << 0 << "Sie haben noch kein Bild bestimmt." << "/bilder/adler.jpg";
}

// "Bild entfernen" clears the picture path of the grid's record after the
// question; the comment and the file stay, and both lists are read again.
void TestCollectionPictures::pictureRemoved()
{
    QFETCH(int, row);
    QFETCH(int, answer);
    QFETCH(QString, message);
    QFETCH(QString, left);
    CollectionFixture fx;
    addPictureRecords(fx);
    QWidget* form = openOnPicturePage(fx, Collection::Muenzen);
    clickCell(findControl<DBGrid>(form, QStringLiteral("dbgrdUebersicht2")), row);
    // An answer of 0 stands for the plain notice, which is closed with OK. The first box shown is
    // then compared with the expected text.
    fx.dialogs().answerMsgBox(answer ? answer : int(Msg::OK));
    click(Ctl<QPushButton>(form, "cmdBildLoeschen2"));
    QCOMPARE(fx.dialogs().shown().value(0).text, message);
    if (answer)
        QCOMPARE(fx.dialogs().shown().value(0).defaultButton, 1);
    // COALESCE turns NULL into an empty string so that it can be compared with left, but it also
    // hides whether NULL or an empty text was stored.
    QCOMPARE(fx.value(QStringLiteral("SELECT COALESCE(PfadZumBild, '') FROM tblMuenzen WHERE Bezeichnung = 'Adler'"))
                 .toString(),
             left);
    // Settles that difference: the path must be NULL exactly when it was removed. A removal that
    // stored an empty text would pass the check above and fail here.
    QVERIFY(fx.value(QStringLiteral("SELECT PfadZumBild IS NULL FROM tblMuenzen WHERE Bezeichnung = 'Adler'")).toBool()
            == left.isEmpty());
    QCOMPARE(fx.value(QStringLiteral("SELECT PfadZurWav FROM tblMuenzen WHERE Bezeichnung = 'Adler'")).toString(),
             QStringLiteral("/ton/adler.wav"));
}

// The first entry of firstRow is an empty placeholder; picture, sound, title and content follow.
// The content is the motif for coins and stamps, and the name of the kind for the general
// collection.
void TestCollectionPictures::browserGetsTitleAndContent_data()
{
    QTest::addColumn<Collection>("collection");
    QTest::addColumn<QStringList>("firstRow");
    QTest::addColumn<QStringList>("captions");   // title, subtitle, labels, caption
    QTest::newRow("coins") << Collection::Muenzen
                           << QStringList{"", "/bilder/adler.jpg", "/ton/adler.wav", "Adler", "Adler im Flug"}
                           << QStringList{"", "", "Titel", "Inhalt", "Münzenverwaltung Browser"};
    QTest::newRow("stamps") << Collection::Briefmarken
                            << QStringList{"", "/bilder/marke.jpg", "", "Adler", "Wappenadler"}
                            << QStringList{"Briefmarkensammlung", "Bilder meiner Briefmarken", "Titel", "Inhalt",
                                           "Browser"};
    QTest::newRow("collections") << Collection::Sammlung
                                 << QStringList{"", "/bilder/baer.jpg", "", "Bär", "Spielzeug"}
                                 << QStringList{"", "", "Bezeichnung", "Sammlungsart", "Sammlungen-Browser"};
}

// Every selected record goes to the browser with the title and content
// texts its header shows; the grid keeps its row.
void TestCollectionPictures::browserGetsTitleAndContent()
{
    QFETCH(Collection, collection);
    QFETCH(QStringList, firstRow);
    QFETCH(QStringList, captions);
    CollectionFixture fx;
    addPictureRecords(fx);
    QList<mediarequests::BrowserFile> handedOver;
    QStringList texts;
    // A stand-in browser records the request it is opened on.
    basVelunda::RegisterForm(QStringLiteral("frmBrowser"), [&](OverviewSource&, const basVelunda::FormRequest& request) -> QWidget* {
        // QVERIFY returns without a value on failure, which a lambda returning a QWidget* does not
        // allow. The inner lambda returns void and takes that return, so the outer one goes on
        // after a failure.
        [&] { QVERIFY(std::holds_alternative<mediarequests::BrowserRequest>(request)); }();
        const auto r = basVelunda::RequestAs<mediarequests::BrowserRequest>(request);
        handedOver = r.files;
        texts = {r.title, r.subTitle, r.titleLabel, r.subLabel, r.caption};
        // The records must arrive as a file list, so the request may not carry a query as well.
        [&] { QVERIFY(r.query.isEmpty()); }();
        auto* tool = new Form;
        tool->setObjectName(QStringLiteral("frmBrowser"));
        return tool;
    });
    QWidget* form = openOnPicturePage(fx, collection);
    // Choosing row 1 leaves the grid away from its first record, so the list must still start at
    // the first one and the final check can notice a lost position.
    clickCell(findControl<DBGrid>(form, QStringLiteral("dbgrdUebersicht2")), 1);
    const QByteArray row = pictureRows(form)->Recordset().Bookmark();
    fx.dialogs().handleForm(QStringLiteral("frmBrowser"), [](QWidget& browser) { browser.close(); });
    click(Ctl<QPushButton>(form, "cmdBrowser"));
    // The count must match the whole archive list, for example 3 for the coins.
    QCOMPARE(handedOver.size(), pictureRows(form)->Recordset().RecordCount());
    // value(0) gives an empty entry for an empty list, where indexing would be out of range.
    const mediarequests::BrowserFile first = handedOver.value(0);
    // The outer parentheses keep the preprocessor from splitting the braced list into several
    // macro arguments.
    QCOMPARE((QStringList{QString(), first.picture, first.wave, first.title, first.subTitle}), firstRow);
    QCOMPARE(texts, captions);
    // Equal bookmarks show that walking through the records for the request ended on the row
    // chosen before.
    QCOMPARE(pictureRows(form)->Recordset().Bookmark(), row);
}
