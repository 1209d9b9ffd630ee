// The depot's module form driven as a user drives it.
#include "tst_depot.h"

#include "DepotFixture.h"

#include "modules/depot/DepotRegistration.h"
#include "modules/depot/frmDepot.h"

#include "launch/FormOpeners.h"

#include "services/AmountBox.h"
#include "services/ModuleCatalogue.h"
#include "services/ReportLaunch.h"
#include "services/basConstants.h"

#include "platform/report/ReportControl.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Msg.h"
#include "platform/ui/SSTab.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

namespace {

void showPage(frmDepot& form, int page)
{
    QTabBar* tabs = form.SSTab1()->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
}

// The hidden overview page, shown for the tests of its controls.
void showOverviewPage(frmDepot& form)
{
    form.SSTab1()->setTabVisible(0, true);
    showPage(form, 0);
}

QString shownTitle(frmDepot& form)
{
    return form.m_txtDefaultFeld->text();
}

QStringList titlesHeld(frmDepot& form)
{
    QStringList titles;
    db::Recordset rs = form.m_datPando->Recordset().Clone();
    if (rs.RecordCount() == 0)
        return titles;
    rs.MoveFirst();
    while (!rs.IsEOF()) {
        titles << rs.value(QStringLiteral("Titel")).toString();
        rs.MoveNext();
    }
    return titles;
}

void noPrintHint()
{
    settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"),
                          QStringLiteral("DoNotShowPrintHintHint"), QStringLiteral("1"));
}

} // namespace

// New security, edit, selection, delete of the shown ones and a report to a
// file, on the form as the overview's tab button opens it; the database is
// checked after each step.
void TestDepotForm::usersPath()
{
    DepotFixture fx;
    depot::RegisterForms();
    noPrintHint();
    QVERIFY(QFile::copy(QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/Depot_alle.rpt"),
                        fx.programFolder() + QStringLiteral("/rpt/Depot_alle.rpt")));
    fx.addSecurity(QStringLiteral("Alpha AG"), QStringLiteral("100"), QStringLiteral("112.5"), QStringLiteral("NULL"),
                   QStringLiteral("12"));
    fx.addSecurity(QStringLiteral("Beta KGaA"), QStringLiteral("50"), QStringLiteral("40"), QStringLiteral("NULL"),
                   QStringLiteral("7"));
    fx.openOverview();
    fx.allowSkippedError(3159);   // a security added here is not in the overview until it re-reads
    auto sql = [&](const QString& text) { return fx.value(text).toString(); };

    fx.dialogs().handleForm(QStringLiteral("frmDepot"), [&](QWidget& shown) {
        auto& form = dynamic_cast<frmDepot&>(shown);
        QCOMPARE(form.windowTitle(), QStringLiteral("Depotverwaltung"));
        QCOMPARE(form.SSTab1()->Tab(), 1);
        QVERIFY(!form.SSTab1()->TabVisible(0));
        QCOMPARE(shownTitle(form), QStringLiteral("Alpha AG"));
        QCOMPARE(form.txtKaufpreis->text(), QStringLiteral("100,00 €"));
        QCOMPARE(form.txtGewinnVerlust->text(), QStringLiteral("12,50 €"));

        // 1. A new security, stored when the user moves on.
        click(form.sftBtnNew);
        QCOMPARE(shownTitle(form), QStringLiteral("Neueintrag"));
        QCOMPARE(form.m_txtDefaultFeld->selectedText(), QStringLiteral("Neueintrag"));
        typeInto(form.m_txtDefaultFeld, QStringLiteral("Gamma SE"));
        typeInto(form.txtKaufpreis, QStringLiteral("20"));
        typeInto(form.txtAktuellerKurs, QStringLiteral("25,5"));
        QCOMPARE(form.txtGewinnVerlust->text(), QStringLiteral("5,50 €"));
        typeInto(form.txtDepotNr, QStringLiteral("12"));
        click(form.sftBtnMovePrev);
        QCOMPARE(sql(QStringLiteral("SELECT KaufPreis || '/' || AktuellerKurs || '/' || DepotNr FROM tblDepot "
                                    "WHERE Titel = 'Gamma SE'")),
                 QStringLiteral("20/25.5/12"));
        QVERIFY(fx.value(QStringLiteral("SELECT Verkaufsdatum FROM tblDepot WHERE Titel = 'Gamma SE'")).isNull());

        // 2. An edit of the shown security.
        const QString editedTitle = shownTitle(form);
        typeInto(form.txtAktuellerKurs, QStringLiteral("30"));
        click(form.sftBtnMoveNext);
        QCOMPARE(sql(QStringLiteral("SELECT AktuellerKurs FROM tblDepot WHERE Titel = '%1'").arg(editedTitle)),
                 QStringLiteral("30"));

        // 3. The winners, then all of them deleted.
        showOverviewPage(form);
        click(form.chkAuswahlGewinner);
        QCOMPARE(titlesHeld(form), (QStringList{QStringLiteral("Alpha AG"), QStringLiteral("Gamma SE")}));
        QVERIFY(!form.chkAuswahlAlle->isChecked());
        fx.dialogs().answerMsgBox(Msg::Yes);
        fx.dialogs().answerMsgBox(Msg::OK);
        click(form.cmdKillRecordset);
        QCOMPARE(sql(QStringLiteral("SELECT GROUP_CONCAT(Titel) FROM tblDepot")), QStringLiteral("Beta KGaA"));

        // 4. "Meine Wertpapiere" of depot 7 to a file.
        click(form.chkAuswahlAlle);
        showPage(form, 6);
        typeInto(form.cboDepot, QStringLiteral("7"));
        click(form.cboDepot);
        QVERIFY(!form.chkDepots->isChecked());
        report::ReportControl& rep = ReportLaunch::MainControl();
        const QString out = fx.programFolder() + QStringLiteral("/depot.csv");
        rep.setDestination(report::ReportControl::ToFile);
        rep.setPrintFileType(report::ReportControl::CommaSeparated);
        rep.setPrintFileName(out);
        click(form.cmdDruckVorschau);
        rep.setDestination(report::ReportControl::ToWindow);
        QCOMPARE(rep.SelectionFormula(), QStringLiteral("{qryDepot.DepotNr}='7'"));
        QFile written(out);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY2(QString::fromUtf8(written.readAll()).contains(QStringLiteral("Beta KGaA")), qPrintable(out));

        click(form.cmdEscape);
    });
    basVelunda::OpenModuleForm(modules::Area::Depot, 0, fx.main());
    fx.dialogs().verifyDone();
    QCOMPARE(fx.value(QStringLiteral("SELECT COUNT(*) FROM tblDepot")).toInt(), 1);
}
