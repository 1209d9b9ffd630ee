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

namespace {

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
    QStringList unexpected;
    for (const QString& found : std::as_const(findings)) {
        if (!kCutOnPurpose.contains(placeOf(found)))
            unexpected << found;
    }
    // The whole list goes to the log: a failure message is cut short.
    for (const QString& found : std::as_const(unexpected))
        qInfo("%s", qPrintable(found));
    QVERIFY2(unexpected.isEmpty(), qPrintable(QStringLiteral("%1 findings, listed above").arg(unexpected.size())));
}

QTEST_MAIN(TestLayoutForms)
#include "tst_layoutforms.moc"
