#include "tst_medialibrary.h"

#include "MediaFixture.h"
#include "UiDriver.h"

#include "modules/medialibrary/basCDVideoReports.h"

#include "platform/report/ReportControl.h"
#include "platform/ui/Msg.h"
#include "platform/ui/SSTab.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

void TestMediaReports::requests_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("all");        // the list's own "Alle"
    QTest::addColumn<QString>("value");   // category or title
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("formula");
    QTest::newRow("complete CDs") << 0 << 0 << true << "" << "CDAlle.rpt" << "";
    QTest::newRow("complete books") << 0 << 4 << true << "" << "BuchAlle.rpt" << "";
    QTest::newRow("all video categories") << 1 << 1 << true << "" << "VidKateg.rpt" << "";
    QTest::newRow("video category Krimi") << 1 << 1 << false << "Krimi" << "VidKateg.rpt"
                                          << "{qryCDAV_PandoComplettiOneParameter.VideoKategorie2}='Krimi'";
    QTest::newRow("CD category Jazz") << 1 << 0 << false << "Jazz" << "CDKateg.rpt"
                                      << "{qryCDAV_PandoComplettiOneParameter.CDKategorien}='Jazz'";
    QTest::newRow("book category") << 1 << 4 << false << "Roman" << "BuchKat.rpt"
                                   << "{qryCDAV_PandoComplettiOneParameter.BUCHKategorien}='Roman'";
    QTest::newRow("carrier list 2") << 2 << 3 << true << "" << "MedAutor.rpt" << "";
    QTest::newRow("DVD list 3") << 3 << 2 << true << "" << "MCKompon.rpt" << "";
    QTest::newRow("all lendings") << 4 << 4 << true << "" << "Verleih.rpt" << "";
    QTest::newRow("book lendings") << 4 << 4 << false << "" << "Verleih.rpt"
                                   << "{qryVerleihDatenNurVerliehene.EintragTypNummer}=4";
    QTest::newRow("one CD's titles") << 5 << 0 << false << "Abba's Gold" << "CDTitel.rpt"
                                     << "{qryCDTitelListe.TitelDerCD}='Abba''s Gold'";
    QTest::newRow("no title chosen") << 5 << 0 << false << "" << "CDTitel.rpt" << "{qryCDTitelListe.TitelDerCD}=''";
}

void TestMediaReports::requests()
{
    QFETCH(int, list);
    QFETCH(int, kind);
    QFETCH(bool, all);
    QFETCH(QString, value);
    QFETCH(QString, file);
    QFETCH(QString, formula);
    basCDVideoReports::Choices c;
    c.list = list;
    c.kind = kind;
    c.allCategories = c.allLendings = c.allTitles = all;
    c.category = c.title = value;
    bool missing = true;
    const ReportLaunch::Request r = basCDVideoReports::RequestOf(c, &missing);
    QCOMPARE(r.templateFile, file);
    QCOMPARE(r.formula, formula);
    QVERIFY(!missing);
}

// List 1 narrowed without a category: "Keine Kategorie gewählt." and the
// report does not run (it would print every category).
void TestMediaReports::missingCategoryDoesNotRun()
{
    MediaFixture fx;
    MediaFixture::setting("DoNotShowPrintHintHint", QStringLiteral("1"));
    QDir(fx.programFolder()).mkpath(QStringLiteral("rpt"));
    QVERIFY(QFile::copy(QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/CDKateg.rpt"),
                        fx.programFolder() + QStringLiteral("/rpt/CDKateg.rpt")));
    fx.addMedium(0, QStringLiteral("Abba Gold"));
    const QString out = fx.programFolder() + QStringLiteral("/kategorien.csv");
    fx.onForm(0, 5, [&](frmCDVideo& form) {
        report::ReportControl& rep = ReportLaunch::MainControl();
        rep.setDestination(report::ReportControl::ToFile);
        rep.setPrintFileType(report::ReportControl::CommaSeparated);
        rep.setPrintFileName(out);
        click(findControl<QRadioButton>(&form, QStringLiteral("optCDAVVideoListe_1")));
        click(findControl<QCheckBox>(&form, QStringLiteral("chkCDAVListeAlleKategorien")));
        fx.dialogs().answerMsgBox(Msg::OK);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdDruckVorschau")));
        QCOMPARE(fx.dialogs().texts().last(), QStringLiteral("Keine Kategorie gewählt."));
        QVERIFY(!QFile::exists(out));
        // With "Alle" ticked again the list of every category runs.
        click(findControl<QCheckBox>(&form, QStringLiteral("chkCDAVListeAlleKategorien")));
        click(findControl<QPushButton>(&form, QStringLiteral("cmdDruckVorschau")));
        rep.setDestination(report::ReportControl::ToWindow);
        QVERIFY(QFile::exists(out));
    });
}
