#include "tst_supplies.h"
#include "RequestsOf.h"

#include "SuppliesFixture.h"
#include "TextFit.h"

#include "services/kit/ActivationCommand.h"
#include "services/kit/FormRegistry.h"
#include "services/kit/ModuleCatalogue.h"
#include "services/kit/SelectionPage.h"

#include "platform/report/ReportControl.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Msg.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

// A stand-in for a tool window the form opens by name: it records the
// hand-over values when it is made and closes when shown.
void standInTool(const QString& name, std::function<void(const basVelunda::FormRequest&)> made)
{
    StandInWindow(name, std::move(made));
}

QStringList shownNames(QWidget& form)
{
    QStringList names;
    db::Recordset rs = moduleOf(form).datPando()->Recordset().Clone();
    if (rs.RecordCount() == 0)
        return names;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
        names << rs.value(QStringLiteral("Bezeichnung")).toString();
    return names;
}

QString readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The report control writes into path instead of opening its window.
struct ReportToFile {
    explicit ReportToFile(const QString& path)
    {
        report::ReportControl& rep = ReportLaunch::MainControl();
        rep.setDestination(report::ReportControl::ToFile);
        rep.setPrintFileType(report::ReportControl::CommaSeparated);
        rep.setPrintFileName(path);
    }
    ~ReportToFile() { ReportLaunch::MainControl().setDestination(report::ReportControl::ToWindow); }
};

void copyTemplates(SuppliesFixture& fx)
{
    QDir(fx.programFolder()).mkpath(QStringLiteral("rpt"));
    for (const char* file : {"Vorrat_Alle.rpt", "Vorrat_Ort.rpt", "Vorrat_Kat.rpt"})
        QFile::copy(QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/") + QString::fromLatin1(file),
                    fx.programFolder() + QStringLiteral("/rpt/") + QString::fromLatin1(file));
}

} // namespace

// A supply edited, a new one typed in, a selection, a header sort, the
// shown set exported and deleted, and a list into a file: on the form the
// main window opens, with the rows checked after each step.
void TestSuppliesForm::usersPath()
{
    SuppliesFixture fx;
    copyTemplates(fx);
    fx.addSupply(QStringLiteral("Essig"), QStringLiteral("Menge, Mindestvorratbestand"), QStringLiteral("2, 1"));
    fx.addSupply(QStringLiteral("Reis"), QStringLiteral("Menge"), QStringLiteral("9"));
    const QString exported = fx.programFolder() + QStringLiteral("/vorrat.txt");
    const QString listed = fx.programFolder() + QStringLiteral("/liste.csv");
    fx.onForm(1, [&](QWidget& form) {
        QCOMPARE(moduleOf(form).SSTab1()->Tab(), 1);
        QVERIFY(!moduleOf(form).SSTab1()->TabVisible(0));
        QCOMPARE(form.windowTitle(), QStringLiteral("Vorratsverwaltung"));
        QCOMPARE(moduleOf(form).txtDefaultFeld()->text(), QStringLiteral("Essig"));

        // 1. The quantity changed; moving on stores it.
        typeInto(findControl<QLineEdit>(&form, QStringLiteral("txtMenge")), QStringLiteral("7"));
        click(ctl<QPushButton>(form, "sftBtnMoveNext"));
        QCOMPARE(moduleOf(form).txtDefaultFeld()->text(), QStringLiteral("Reis"));
        QCOMPARE(fx.text(QStringLiteral("SELECT Menge FROM tblVorrat WHERE Bezeichnung = 'Essig'")),
                 QStringLiteral("7"));

        // 2. A new supply, named by typing over "Neueintrag".
        click(ctl<QPushButton>(form, "sftBtnNew"));
        QCOMPARE(moduleOf(form).txtDefaultFeld()->text(), QStringLiteral("Neueintrag"));
        typeInto(ctl<DBCombo>(form, "txtDefaultFeld"), QStringLiteral("Kaffee"));
        typeInto(findControl<QLineEdit>(&form, QStringLiteral("txtMenge")), QStringLiteral("1"));
        typeInto(findControl<QLineEdit>(&form, QStringLiteral("txtMindestBestand")), QStringLiteral("3"));
        typeInto(findControl<QLineEdit>(&form, QStringLiteral("txtEKPreis")), QStringLiteral("4,99"));
        chooseItem(findControl<DBCombo>(&form, QStringLiteral("cboGebinde")), QStringLiteral("Packung"));
        typeInto(findControl<QLineEdit>(&form, QStringLiteral("txtLagerort")), QStringLiteral("Keller"));
        click(ctl<QPushButton>(form, "sftBtnMovePrev"));
        QCOMPARE(fx.text(QStringLiteral("SELECT Menge || '/' || Mindestvorratbestand || '/' || EKPreis || '/' || "
                                        "Lagerort1 || '/' || Gebinde FROM qryVorrat WHERE Bezeichnung = 'Kaffee'")),
                 QStringLiteral("1.0/3.0/4.99/Keller/Packung"));

        // 3. The supplies below their minimum, then all again.
        showPage(form, 0);
        click(findControl<QCheckBox>(&form, QStringLiteral("chkAuswahlMindestBestand")));
        QCOMPARE(shownNames(form), QStringList{QStringLiteral("Kaffee")});
        QCOMPARE(moduleOf(form).txtDefaultFeld()->text(), QStringLiteral("Kaffee"));
        click(findControl<QCheckBox>(&form, QStringLiteral("chkAuswahlAlle")));
        QCOMPARE(shownNames(form), (QStringList{"Essig", "Kaffee", "Reis"}));

        // 4. Sorted by quantity, then the other way round.
        clickHeader(ctl<DBGrid>(form, "dbgrdUebersicht"), 1);
        QCOMPARE(shownNames(form), (QStringList{"Kaffee", "Essig", "Reis"}));
        clickHeader(ctl<DBGrid>(form, "dbgrdUebersicht"), 1);
        QCOMPARE(shownNames(form), (QStringList{"Reis", "Essig", "Kaffee"}));

        // 5. The supplies of one designation exported, then deleted.
        chooseItem(findControl<ComboBox>(&form, QStringLiteral("cboAuswahlBezeichnung")), QStringLiteral("Kaffee"));
        QCOMPARE(shownNames(form), QStringList{QStringLiteral("Kaffee")});
        fx.dialogs().handleForm(QStringLiteral("frmDataType"), [](QWidget& types) {
            clickCell(findControl<QListWidget>(&types, QStringLiteral("lstTypes")), 12);
            click(findControl<QPushButton>(&types, QStringLiteral("cmdOK")));
        });
        fx.dialogs().chooseFile(exported).answerMsgBox(Msg::OK);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdExportRecordset")));
        fx.dialogs().answerMsgBox(Msg::Yes).answerMsgBox(Msg::OK);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdKillRecordset")));
        QCOMPARE(fx.text(QStringLiteral("SELECT group_concat(Bezeichnung) FROM tblVorrat")),
                 QStringLiteral("Essig,Reis"));

        // 6. All supplies into a file.
        showPage(form, 6);
        QVERIFY(findControl<QRadioButton>(&form, QStringLiteral("optListeNummer_0"))->isChecked());
        const ReportToFile toFile(listed);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdDruckVorschau")));
    });
    const QString exportText = readFile(exported);
    QVERIFY2(exportText.contains(QStringLiteral("Kaffee")) && !exportText.contains(QStringLiteral("Reis")),
             qPrintable(exportText));
    const QString listText = readFile(listed);
    QVERIFY2(listText.contains(QStringLiteral("Essig")) && listText.contains(QStringLiteral("Reis")),
             qPrintable(listText));
    QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM tblVorrat")).toInt(), 2);
}

// The box "Gewicht" stores a weight of its own: the container stays, and the
// overview's column "Gewicht" shows the weight.
void TestSuppliesForm::weightHasItsOwnField()
{
    SuppliesFixture fx;
    const QString dose = fx.text(QStringLiteral("SELECT GebindeID FROM tblVorratGebinde WHERE Gebinde = 'Dose'"));
    fx.addSupply(QStringLiteral("Tomaten"), QStringLiteral("GebindeID"), dose);
    fx.onForm(1, [&](QWidget& form) {
        QCOMPARE(findControl<DBCombo>(&form, QStringLiteral("cboGebinde"))->currentText(), QStringLiteral("Dose"));
        auto* weight = findControl<QLineEdit>(&form, QStringLiteral("txtGewicht"));
        QVERIFY(weight->text().isEmpty());
        typeInto(weight, QStringLiteral("2,5"));
        QCOMPARE(findControl<DBCombo>(&form, QStringLiteral("cboGebinde"))->currentText(), QStringLiteral("Dose"));
    });
    QCOMPARE(fx.text(QStringLiteral("SELECT GebindeID || '/' || Gewicht || '/' || Einheit FROM qryVorrat")),
             dose + QStringLiteral("/2.5/Dose"));
    QString shownBy;
    for (const modules::Column& c : modules::Describe(modules::Area::Vorrat).overview.columns)
        if (QString::fromUtf8(c.caption) == QLatin1String("Gewicht"))
            shownBy = QString::fromLatin1(c.field);
    QCOMPARE(shownBy, QStringLiteral("Gewicht"));
}

void TestSuppliesForm::numberFieldsRefuseWhatTheyCannotHold_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("quantity as a range")
        << "txtMenge" << "Menge" << "1-2"
        << "Ungültige Zahl eingegeben: 1-2\rGeben Sie im Feld „Menge“ eine Zahl ein, z.B. 2,5.";
    QTest::newRow("warning days with a fraction")
        << "txtWarnvorlauf" << "WarnvorlaufzeitInTagen" << "1,5"
        << "Ungültige Zahl eingegeben: 1,5\rGeben Sie im Feld „Warnvorlauf in Tagen“ eine ganze Zahl ein, z.B. 3.";
}

// A number field given a text its column cannot hold refuses it in German,
// naming the field, before anything of the record is written: moving on
// stays on the record with its page in front and the typed text; closing
// drops the text with the message, keeps the stored number and stores the
// record's other edits.
void TestSuppliesForm::numberFieldsRefuseWhatTheyCannotHold()
{
    QFETCH(QString, box);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    SuppliesFixture fx;
    fx.addSupply(QStringLiteral("Essig"), QStringLiteral("Menge, WarnvorlaufzeitInTagen"), QStringLiteral("2, 4"));
    fx.addSupply(QStringLiteral("Reis"));
    const QString place = QStringLiteral("SELECT COALESCE(Lagerort1, '') FROM tblVorrat WHERE Bezeichnung = 'Essig'");
    const QString number = QStringLiteral("SELECT %1 FROM tblVorrat WHERE Bezeichnung = 'Essig'").arg(field);
    fx.expectSkippedError(3426, "basVelunda::MoveNextRecord");   // the refused move
    fx.onForm(1, [&](QWidget& form) {
        auto* numberBox = findControl<QLineEdit>(&form, box);
        typeInto(findControl<QLineEdit>(&form, QStringLiteral("txtLagerort")), QStringLiteral("Keller"));
        typeInto(numberBox, typed);
        showPage(form, 2);
        fx.dialogs().answerMsgBox(Msg::OK).answerMsgBox(Msg::OK);
        click(ctl<QPushButton>(form, "sftBtnMoveNext"));
        QCOMPARE(fx.dialogs().texts().value(1), message);   // after the form itself
        QCOMPARE(moduleOf(form).SSTab1()->Tab(), 1);
        QCOMPARE(moduleOf(form).txtDefaultFeld()->text(), QStringLiteral("Essig"));
        QCOMPARE(numberBox->text(), typed);
        QCOMPARE(fx.text(place), QString());   // nothing of the record written
        QCOMPARE(fx.value(number).toDouble(), field == QLatin1String("Menge") ? 2.0 : 4.0);
        click(ctl<QPushButton>(form, "cmdEscape"));
        QCOMPARE(fx.dialogs().texts().value(2), message + QStringLiteral("\rDer gespeicherte Wert bleibt erhalten."));
        QVERIFY(!form.isVisible());
    });
    QCOMPARE(fx.dialogs().texts().size(), 3);
    QCOMPARE(fx.text(place), QStringLiteral("Keller"));
    QCOMPARE(fx.value(number).toDouble(), field == QLatin1String("Menge") ? 2.0 : 4.0);
}

// Back from the picture viewer, the print hint or the link manager, what
// was typed into the shown supply and not stored yet is still there, and
// is stored when the form closes.
void TestSuppliesForm::unsavedEditsKeptAfterTools_data()
{
    QTest::addColumn<QString>("tool");
    QTest::newRow("picture viewer") << "frmLeadEdit";
    QTest::newRow("print hint") << "frmDruckHinweis";
    QTest::newRow("link manager") << "frmLinkManager";
}

void TestSuppliesForm::unsavedEditsKeptAfterTools()
{
    QFETCH(QString, tool);
    SuppliesFixture fx;
    copyTemplates(fx);
    fx.addSupply(QStringLiteral("Essig"), QStringLiteral("Menge, Zahlungsbedingungen, PfadZumBild"),
                 QStringLiteral("2, 'Rechnung', 'essig.png'"));
    standInTool(QStringLiteral("frmLeadEdit"), {});
    standInTool(QStringLiteral("frmLinkManager"), {});
    settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"),
                          QStringLiteral("DoNotShowPrintHintHint"), QStringLiteral("0"));
    const ReportToFile toFile(fx.programFolder() + QStringLiteral("/liste.csv"));
    int activations = 0;
    fx.onForm(1, [&](QWidget& form) {
        typeInto(ctl<DBCombo>(form, "txtDefaultFeld"), QStringLiteral("Weinessig"));
        typeInto(findControl<QLineEdit>(&form, QStringLiteral("txtMenge")), QStringLiteral("42"));
        typeInto(ctl<DBCombo>(form, "cboZahlungsbedingungen"), QStringLiteral("bar"));
        typeInto(findControl<QLineEdit>(&form, QStringLiteral("txtZeitwert")), QStringLiteral("3,5"));
        connect(ctl<DataControl>(form, "datBezeichnungDistinct"), &DataControl::RecordsetChanged, &form,
                [&] { ++activations; });
        // Shown as the program shows it, modal: the tools it opens come back to it.
        form.hide();
        form.setWindowModality(Qt::ApplicationModal);
        form.show();
        QCoreApplication::processEvents();
        activations = 0;
        fx.dialogs().handleForm(tool, [](QWidget& shown) { shown.close(); });
        const struct { const char* button; int page; } opener = tool == QLatin1String("frmLeadEdit")
            ? decltype(opener){"cmdZeigeBild", 5}
            : tool == QLatin1String("frmDruckHinweis") ? decltype(opener){"cmdDruckVorschau", 6}
                                                         : decltype(opener){"cmdRatgeberLinks", 2};
        showPage(form, opener.page);
        click(findControl<QPushButton>(&form, QString::fromLatin1(opener.button)));
        QVERIFY(activations > 0);   // the lists were read anew
        QCOMPARE(moduleOf(form).txtDefaultFeld()->text(), QStringLiteral("Weinessig"));
        QCOMPARE(findControl<QLineEdit>(&form, QStringLiteral("txtMenge"))->text(), QStringLiteral("42"));
        QCOMPARE(ctl<DBCombo>(form, "cboZahlungsbedingungen")->currentText(), QStringLiteral("bar"));
    });
    QCOMPARE(fx.text(QStringLiteral("SELECT Bezeichnung || '/' || Menge || '/' || Zahlungsbedingungen || '/' || "
                                    "Zeitwert FROM tblVorrat")),
             QStringLiteral("Weinessig/42.0/bar/3.5"));
}

// The suppliers page: a new supplier, named; the supplies' lists offer it;
// one deleted after the question; all shown deleted after the warning that
// names the wine cellar. The rows are the wine cellar's too.
void TestSuppliesForm::suppliersSharedWithWineCellar()
{
    SuppliesFixture fx;
    fx.addSupplier(QStringLiteral("Weinhaus Berg"));
    fx.addSupplier(QStringLiteral("Markt"));
    fx.addSupply(QStringLiteral("Essig"));
    auto suppliers = [&] {
        return fx.text(QStringLiteral("SELECT group_concat(Bezugsquelle, ',') FROM "
                                      "(SELECT Bezugsquelle FROM tblVorratBezugsquelle ORDER BY BezugsquelleID)"));
    };
    fx.onForm(3, [&](QWidget& form) {
        QCOMPARE(ctl<QLineEdit>(form, "txtBezugsquelle")->text(), QStringLiteral("Markt"));
        click(ctl<QPushButton>(form, "cmdBezugsquelleNeu"));
        QCOMPARE(suppliers(), QStringLiteral("Weinhaus Berg,Markt,Neue Bezugsquelle"));
        QCOMPARE(ctl<QLineEdit>(form, "txtBezugsquelle")->text(), QStringLiteral("Neue Bezugsquelle"));
        QCOMPARE(ctl<QLineEdit>(form, "txtBezugsquelle")->selectedText(), QStringLiteral("Neue Bezugsquelle"));
        typeInto(ctl<QLineEdit>(form, "txtBezugsquelle"), QStringLiteral("Hofladen"));
        typeInto(findControl<QLineEdit>(&form, QStringLiteral("txtTelBuero")), QStringLiteral("0511 2"));
        clickCell(ctl<DBGrid>(form, "dbgrdBezugsquellen"), 0);
        QCOMPARE(fx.text(QStringLiteral("SELECT TelefonBuero FROM qryVorratBezugsquelle WHERE Bezugsquelle = "
                                        "'Hofladen'")),
                 QStringLiteral("0511 2"));

        fx.dialogs().answerMsgBox(Msg::No);
        click(ctl<QPushButton>(form, "cmdBezugsquelleLoeschen"));
        QCOMPARE(suppliers(), QStringLiteral("Weinhaus Berg,Markt,Hofladen"));
        fx.dialogs().answerMsgBox(Msg::Yes);
        click(ctl<QPushButton>(form, "cmdBezugsquelleLoeschen"));
        QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM tblVorratBezugsquelle")).toInt(), 2);

        fx.dialogs().answerMsgBox(Msg::No);
        click(ctl<QPushButton>(form, "cmdKillBezugRecordset"));
        QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM tblVorratBezugsquelle")).toInt(), 2);
        fx.dialogs().answerMsgBox(Msg::Yes).answerMsgBox(Msg::Yes).answerMsgBox(Msg::OK);
        click(ctl<QPushButton>(form, "cmdKillBezugRecordset"));
        QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM tblVorratBezugsquelle")).toInt(), 0);
        fx.dialogs().answerMsgBox(Msg::OK);
        click(ctl<QPushButton>(form, "cmdBezugsquelleLoeschen"));
        QVERIFY(!ctl<QPushButton>(form, "cmdExportBezugRecordset")->isEnabled());
    });
    const QStringList texts = fx.dialogs().texts();
    QVERIFY2(texts.contains(QStringLiteral("Achtung: Das Löschen von Bezugsquellen hier in der Vorratsverwaltung "
                                           "betrifft auch dieselben Einträge in der Weinkellerverwaltung.\r\rWollen "
                                           "Sie den Löschvorgang wirklich aufrufen ?")),
             qPrintable(texts.join(QLatin1Char('|'))));
    QCOMPARE(texts.last(), QStringLiteral("Keine Eintragungen gefunden."));
}

// Choosing a storage place unticks "Alle Lagerorte"; the list of that
// place holds only its supplies; ticking "Alle Kategorien" empties its list.
void TestSuppliesForm::reportNarrowing()
{
    SuppliesFixture fx;
    copyTemplates(fx);
    fx.addSupply(QStringLiteral("Essig"), QStringLiteral("Lagerort1"), QStringLiteral("'Peter''s Keller'"));
    fx.addSupply(QStringLiteral("Reis"), QStringLiteral("Lagerort1, KategorieID"), QStringLiteral("'Küche', 1"));
    const QString out = fx.programFolder() + QStringLiteral("/ort.csv");
    fx.onForm(6, [&](QWidget& form) {
        QVERIFY(ctl<QCheckBox>(form, "chkLagerorteAlle")->isChecked());
        QVERIFY(ctl<QCheckBox>(form, "chkKategorienAlle")->isChecked());
        click(findControl<QRadioButton>(&form, QStringLiteral("optListeNummer_1")));
        chooseItem(ctl<DBCombo>(form, "cboLagerorte"), QStringLiteral("Peter's Keller"));
        QVERIFY(!ctl<QCheckBox>(form, "chkLagerorteAlle")->isChecked());
        {
            const ReportToFile toFile(out);
            click(findControl<QPushButton>(&form, QStringLiteral("cmdDruckVorschau")));
        }
        chooseItem(ctl<DBCombo>(form, "cboKategorien"), QStringLiteral("Lebensmittel"));
        QVERIFY(!ctl<QCheckBox>(form, "chkKategorienAlle")->isChecked());
        click(ctl<QCheckBox>(form, "chkKategorienAlle"));
        QVERIFY(ctl<DBCombo>(form, "cboKategorien")->currentText().isEmpty());
    });
    const QString text = readFile(out);
    QVERIFY2(text.contains(QStringLiteral("Essig")) && !text.contains(QStringLiteral("Reis")), qPrintable(text));
}

// The picture buttons follow the shown supply's picture path, the play
// button its comment.
void TestSuppliesForm::pictureAndSoundButtons()
{
    SuppliesFixture fx;
    fx.addSupply(QStringLiteral("Apfel"), QStringLiteral("PfadZumBild"), QStringLiteral("'x'"));
    fx.addSupply(QStringLiteral("Birne"), QStringLiteral("PfadZurWav"), QStringLiteral("'b.wav'"));
    fx.onForm(5, [&](QWidget& form) {
        auto* show = findControl<QPushButton>(&form, QStringLiteral("cmdZeigeBild"));
        auto* edit = findControl<QPushButton>(&form, QStringLiteral("cmdDruckeBild"));
        auto* play = findControl<QPushButton>(&form, QStringLiteral("cmdKlangAbspielen"));
        QCOMPARE(findControl<QLineEdit>(&form, QStringLiteral("txtName2"))->text(), QStringLiteral("Apfel"));
        QVERIFY(show->isEnabled() && edit->isEnabled() && !play->isEnabled());
        click(ctl<QPushButton>(form, "sftBtnMoveNext"));
        QVERIFY(!show->isEnabled() && !edit->isEnabled() && play->isEnabled());
        QCOMPARE(edit->text(), QStringLiteral("B&ild bearbeiten..."));
    });
}

// Opened for a preview, the form previews its first list at once.
void TestSuppliesForm::pendingPreview()
{
    SuppliesFixture fx;
    copyTemplates(fx);
    fx.addSupply(QStringLiteral("Essig"));
    const QString out = fx.programFolder() + QStringLiteral("/alle.csv");
    const ReportToFile toFile(out);
    basVelunda::RequestOnNextActivation(basVelunda::PendingAction::PrintPreview);
    fx.onForm(1, [&](QWidget&) { QVERIFY(basVelunda::RequestedOnNextActivation() == basVelunda::PendingAction::None); });
    QVERIFY2(readFile(out).contains(QStringLiteral("Essig")), qPrintable(readFile(out)));
}

void TestSuppliesForm::supplierSelectionTakesBothSlots_data()
{
    QTest::addColumn<QString>("box");      // where the supplier is chosen on "Stammdaten"
    QTest::addColumn<QString>("column");   // where it is stored
    QTest::addColumn<QString>("other");    // the other supplier column
    QTest::newRow("main supplier") << "cboBezug1" << "BezugsquelleID" << "BezugsquelleAlternativeID";
    QTest::newRow("alternative supplier") << "cboBezug2" << "BezugsquelleAlternativeID" << "BezugsquelleID";
}

// A supplier chosen as the main or the alternative source is stored in its
// own column, and the list page's supplier selection finds every supply that
// names it in either column.
void TestSuppliesForm::supplierSelectionTakesBothSlots()
{
    QFETCH(QString, box);
    QFETCH(QString, column);
    QFETCH(QString, other);
    SuppliesFixture fx;
    const qint64 market = fx.addSupplier(QStringLiteral("Markt Müller"));
    const qint64 farm = fx.addSupplier(QStringLiteral("Hofladen"));
    const qint64 vinegar = fx.addSupply(QStringLiteral("Essig"));
    fx.addSupply(QStringLiteral("Mehl"), column + QStringLiteral(", ") + other,
                 QStringLiteral("%1, %2").arg(farm).arg(market));
    fx.addSupply(QStringLiteral("Zucker"), QStringLiteral("BezugsquelleID"), QString::number(farm));
    fx.onForm(1, [&](QWidget& form) {
        QCOMPARE(moduleOf(form).txtDefaultFeld()->text(), QStringLiteral("Essig"));
        chooseItem(findControl<DBCombo>(&form, box), QStringLiteral("Markt Müller"));
        click(ctl<QPushButton>(form, "sftBtnMoveNext"));
        QCOMPARE(fx.text(QStringLiteral("SELECT ifnull(%1, '-') || '/' || ifnull(%2, '-') FROM tblVorrat "
                                        "WHERE VorratID = %3").arg(column, other).arg(vinegar)),
                 QStringLiteral("%1/-").arg(market));

        showPage(form, 0);
        chooseItem(findControl<ComboBox>(&form, QStringLiteral("cboAuswahlBezug")), QStringLiteral("Markt Müller"));
        QCOMPARE(shownNames(form), (QStringList{"Essig", "Mehl"}));
        chooseItem(findControl<ComboBox>(&form, QStringLiteral("cboAuswahlBezug")), QStringLiteral("Hofladen"));
        QCOMPARE(shownNames(form), (QStringList{"Mehl", "Zucker"}));
    });
}

// The suppliers' list shows a supplier's full name, its contact and the
// contact's header whole.
void TestSuppliesForm::suppliersListShowsNamesWhole()
{
    SuppliesFixture fx;
    fx.addSupplier(QStringLiteral("Bürobedarf Hartmann"), QStringLiteral("Frau Schröder"));
    fx.addSupplier(QStringLiteral("Weinhandel Schröder"), QStringLiteral("Herr Müller-Lüdenscheidt"));
    fx.addSupply(QStringLiteral("Druckerpapier"));
    fx.onForm(3, [&](QWidget& form) {
        auto* grid = findControl<DBGrid>(&form, QStringLiteral("dbgrdBezugsquellen"));
        QCOMPARE(grid->model()->rowCount(), 2);
        const QStringList cut = textfit::CutTexts(grid);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    });
}

// The list page stays hidden, yet its access keys work from a field of the
// page in front: Alt+A ticks and unticks "&Alle zeigen", Alt+E exports the
// shown supplies. No Alt key types its letter into the field, one that no
// control takes included.
void TestSuppliesForm::accessKeysOfTheHiddenListPage()
{
    SuppliesFixture fx;
    fx.addSupply(QStringLiteral("Essig"));
    fx.addSupply(QStringLiteral("Reis"));
    const QString exported = fx.programFolder() + QStringLiteral("/vorrat.txt");
    fx.onForm(1, [&](QWidget& form) {
        QVERIFY(!moduleOf(form).SSTab1()->TabVisible(0));
        auto* field = findControl<QLineEdit>(&form, QStringLiteral("txtArtikelNummer"));
        auto* all = findControl<QCheckBox>(&form, QStringLiteral("chkAuswahlAlle"));
        // Typed key by key, no text selected: what a key types stays.
        const auto keys = [field](const QString& typed) {
            for (const QChar c : typed)
                pressKey(field, Qt::Key(c.unicode()));
        };
        QVERIFY(all->isChecked());
        typeInto(field, QStringLiteral("B-77"));
        pressKey(field, Qt::Key_A, Qt::AltModifier);   // "&Alle zeigen" unticked
        QVERIFY(!all->isChecked());
        pressKey(field, Qt::Key_A, Qt::AltModifier);   // and ticked again: all shown
        QVERIFY(all->isChecked());
        fx.dialogs().handleForm(QStringLiteral("frmDataType"), [](QWidget& types) {
            clickCell(findControl<QListWidget>(&types, QStringLiteral("lstTypes")), 12);
            click(findControl<QPushButton>(&types, QStringLiteral("cmdOK")));
        });
        fx.dialogs().chooseFile(exported).answerMsgBox(Msg::OK);
        pressKey(field, Qt::Key_E, Qt::AltModifier);   // "&Exportieren"
        pressKey(field, Qt::Key_Q, Qt::AltModifier);   // no control's key
        // The selection shown anew put the cursor before the text.
        pressKey(field, Qt::Key_End);
        keys(QStringLiteral("-123"));
        QCOMPARE(field->text(), QStringLiteral("B-77-123"));
        QCOMPARE(moduleOf(form).SSTab1()->Tab(), 1);
        QVERIFY(!moduleOf(form).SSTab1()->TabVisible(0));
        click(ctl<QPushButton>(form, "sftBtnMoveNext"));
    });
    QFile written(exported);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(written.readAll()).contains(QStringLiteral("Reis")));
    QCOMPARE(fx.text(QStringLiteral("SELECT ArtikelNr FROM tblVorrat WHERE Bezeichnung = 'Essig'")), QStringLiteral("B-77-123"));
}

// The designation list of page 0 offers a designation that is a single
// blank, as the main window's filter list does, and keeps the entry chosen
// while the chosen supplies are shown.
void TestSuppliesForm::nameListChoosesBlankAndKeepsChoice()
{
    SuppliesFixture fx;
    fx.addSupply(QStringLiteral(" "));
    fx.addSupply(QStringLiteral("Mehl"));
    fx.addSupply(QStringLiteral("Zucker"));
    fx.onForm(1, [&](QWidget& form) {
        showPage(form, 0);
        auto* names = findControl<ComboBox>(&form, QStringLiteral("cboAuswahlBezeichnung"));
        QCOMPARE(names->ListCount(), 3);
        chooseItem(names, QStringLiteral("Mehl"));
        QCOMPARE(shownNames(form), QStringList{QStringLiteral("Mehl")});
        QCOMPARE(names->ListIndex(), names->findText(QStringLiteral("Mehl")));
        QCOMPARE(names->currentText(), QStringLiteral("Mehl"));
        chooseItem(names, QStringLiteral(" "));
        QCOMPARE(shownNames(form), QStringList{QStringLiteral(" ")});
        QCOMPARE(names->currentText(), QStringLiteral(" "));
        // The lists read again when a dialog of the form closes keep it too.
        moduleOf(form).form().Activate();
        QCOMPARE(names->currentText(), QStringLiteral(" "));
        QCOMPARE(shownNames(form), QStringList{QStringLiteral(" ")});
    });
}
