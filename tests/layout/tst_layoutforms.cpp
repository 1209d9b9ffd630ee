// Every module form on a small household, each page in turn at the size the
// program gives it: no German text cut, no control over another or outside
// its frame, no button hidden behind another control.

#include "ProgramRun.h"
#include "TestCase.h"
#include "TestFixture.h"
#include "TextFit.h"

#include "app/frmMain.h"
#include "services/kit/ModuleCatalogue.h"

#include "platform/db/Recordset.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Msg.h"

#include <QPushButton>
#include <QTest>
#include <QGuiApplication>
#include <QScreen>

namespace {

// Pages whose short lists' entries a screen of 800 px is too narrow for: the
// coin and stamp pages set five columns of lists side by side, and their
// longest entries need some 820 px; the texts the boxes show are whole.
// On a screen of 1024 px (the second run of this test) they are whole too.
// Each must still be found at 800 px, so the list shrinks as they are mended.
const QStringList kPagesBeyond800 = {
    "frmBriefmarken Stammdaten",
    "frmMuenzen Stammdaten",
};

// Cut on purpose, each for its reason.
const QStringList kCutOnPurpose = {
    // A picture's path, of any length, shown read-only in the right-hand
    // column of the five that every row of the stamp page holds, the choose
    // and show buttons under it: no column of that page holds a whole path.
    "frmBriefmarken Stammdaten: Text4",
};

// "form page: widget" of a finding, without the text and the pixels.
QString placeOf(const QString& finding)
{
    return finding.section(QStringLiteral(": '"), 0, 0);
}

} // namespace

class TestLayoutForms : public TestCase {
    Q_OBJECT
private slots:
    void everyModuleFormFitsItsTexts();
};

void TestLayoutForms::everyModuleFormFitsItsTexts()
{
    TestFixture fx;
    QVERIFY(MakeSmallHousehold(fx.dbPath()));
    frmMain* main = StartProgram(fx);
    QVERIFY(main);
    QStringList findings;
    const QStringList opened = OnEveryModuleForm(fx, main, [&](const QString& formName, QWidget& form) {
        for (const QString& found : textfit::LayoutFindingsOnEveryPage(&form))
            findings << formName + QStringLiteral(" ") + found;
        click(findControl<QPushButton>(&form, QStringLiteral("cmdEscape")));
    });
    QVERIFY(opened.size() > 10);
    FinishProgram(main);
    const bool narrowScreen = QGuiApplication::primaryScreen()->size().width() < 1024;
    QStringList unexpected;
    QStringList beyond800;
    for (const QString& found : std::as_const(findings)) {
        const QString page = found.section(QStringLiteral(": "), 0, 0);
        if (narrowScreen && found.contains(QStringLiteral(": '[Eintrag] ")) && kPagesBeyond800.contains(page))
            beyond800 << page;
        else if (!kCutOnPurpose.contains(placeOf(found)))
            unexpected << found;
    }
    // The whole list goes to the log: a failure message is cut short.
    for (const QString& found : std::as_const(unexpected))
        qInfo("%s", qPrintable(found));
    QVERIFY2(unexpected.isEmpty(), qPrintable(QStringLiteral("%1 findings, listed above").arg(unexpected.size())));
    QStringList mended;
    for (const QString& known : kPagesBeyond800)
        if (narrowScreen && !beyond800.contains(known))
            mended << known;
    QVERIFY2(mended.isEmpty(), qPrintable(QStringLiteral("mended, take off the list: ") + mended.join(QStringLiteral(", "))));
}

QTEST_MAIN(TestLayoutForms)
#include "tst_layoutforms.moc"
