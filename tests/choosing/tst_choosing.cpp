// What users choose on the module forms' report pages, clicked with the
// mouse on a small household: every form the main window opens, every page
// with a preview button.

#include "ProgramRun.h"
#include "TestCase.h"
#include "TestFixture.h"

#include "app/frmMain.h"

#include "platform/ui/SSTab.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabBar>
#include <QTest>

namespace {

// A page from which a report is previewed.
bool isReportPage(QWidget* page)
{
    for (QPushButton* button : page->findChildren<QPushButton*>()) {
        if (button->objectName().startsWith(QStringLiteral("cmdDruck"), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString nameOf(const QRadioButton* option)
{
    return option->objectName() + QStringLiteral(" '") + option->text() + QLatin1Char('\'');
}

} // namespace

class TestChoosing : public TestCase {
    Q_OBJECT
private slots:
    void reportOptionsChooseOneOfEachFrame();
};

// The options a frame shows side by side are one choice: after any click,
// on another option or on the chosen one again, exactly one of them is
// chosen, the one clicked last.
void TestChoosing::reportOptionsChooseOneOfEachFrame()
{
    TestFixture fx;
    QVERIFY(MakeSmallHousehold(fx.dbPath()));
    frmMain* main = StartProgram(fx);
    QVERIFY(main);
    QStringList findings;
    QStringList pagesChecked;
    OnEveryModuleForm(fx, main, [&](const QString& formName, QWidget& form) {
        auto* tabs = form.findChild<SSTab*>(QStringLiteral("SSTab1"));
        for (int page = 0; tabs && page < tabs->count(); ++page) {
            if (!tabs->isTabVisible(page) || !tabs->isTabEnabled(page) || !isReportPage(tabs->widget(page)))
                continue;
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(page).center());
            QCoreApplication::processEvents();
            const QString where = formName + QLatin1Char(' ') + tabs->tabText(page) + QStringLiteral(": ");
            pagesChecked << where;
            QList<QRadioButton*> options;
            for (QRadioButton* option : tabs->widget(page)->findChildren<QRadioButton*>()) {
                if (option->isVisible())
                    options << option;
            }
            // The frames clicked in so far: each keeps exactly one option
            // chosen (a click elsewhere may choose another one for it, as
            // a list that offers only some of its sub-options does).
            QSet<QWidget*> clicked;
            const auto clickAndCheck = [&](QRadioButton* option) {
                if (!option->isVisible() || !option->isEnabled())
                    return;
                click(option);
                clicked.insert(option->parentWidget());
                if (!option->isChecked())
                    findings << where + QStringLiteral("a click on %1 does not choose it").arg(nameOf(option));
                for (QWidget* frame : std::as_const(clicked)) {
                    QStringList chosen;
                    for (QRadioButton* other : std::as_const(options)) {
                        if (other->parentWidget() == frame && other->isVisible() && other->isChecked())
                            chosen << nameOf(other);
                    }
                    if (chosen.size() != 1)
                        findings << where + QStringLiteral("after a click on %1 chosen: %2")
                                                .arg(nameOf(option), chosen.join(QStringLiteral(", ")));
                }
            };
            for (QRadioButton* first : std::as_const(options)) {
                clickAndCheck(first);
                clickAndCheck(first);
                for (QRadioButton* second : std::as_const(options)) {
                    clickAndCheck(first);
                    clickAndCheck(second);
                }
            }
        }
        click(findControl<QPushButton>(&form, QStringLiteral("cmdEscape")));
    });
    FinishProgram(main);
    findings.removeDuplicates();
    for (const QString& found : std::as_const(findings))
        qInfo("%s", qPrintable(found));
    QVERIFY2(findings.isEmpty(), qPrintable(QStringLiteral("%1 findings, listed above").arg(findings.size())));
    QVERIFY2(pagesChecked.size() > 10, qPrintable(pagesChecked.join(QStringLiteral(", "))));
}

QTEST_MAIN(TestChoosing)
#include "tst_choosing.moc"
