// Every module form on a small household, each page in turn at the size the
// program gives it: no German text cut, no control over another or outside
// its frame, no button hidden behind another control.

#include "ProgramRun.h"
#include "TestCase.h"
#include "TestFixture.h"
#include "TextFit.h"

#include "app/frmMain.h"
#include "services/kit/FormRegistry.h"
#include "services/kit/ModuleCatalogue.h"

#include "platform/db/Recordset.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Form.h"
#include "platform/ui/Msg.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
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
    void tabStyleChangesTheTabsAlone();
    void listPagesAndShownValuesFit();
};

// The module forms' tab style is the tab bar's own: the controls of the
// pages keep the program's plain style (styling them all through a sheet
// took half of opening a form), and every page looks exactly as on the same
// form whose whole tab control carries the style from the start.
void TestLayoutForms::tabStyleChangesTheTabsAlone()
{
    QApplication::setCursorFlashTime(0);   // a blinking cursor would differ between two pictures
    TestFixture fx;
    QVERIFY(MakeSmallHousehold(fx.dbPath()));
    frmMain* main = StartProgram(fx);
    QVERIFY(main);
    int pages = 0;
    QStringList differing;
    const auto unfocused = [](QWidget& form) {
        if (QWidget* focused = form.focusWidget())
            focused->clearFocus();
        QCoreApplication::processEvents();
        return form.grab().toImage();
    };
    OnEveryModuleForm(fx, main, [&](const QString& formName, QWidget& form) {
        auto* tabs = form.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
        const QString sheet = tabs ? tabs->tabBar()->styleSheet() : QString();
        if (tabs && !sheet.isEmpty()) {
            QVERIFY2(tabs->styleSheet().isEmpty(), qPrintable(formName));
            for (QLineEdit* box : tabs->findChildren<QLineEdit*>()) {
                if (!qobject_cast<QAbstractSpinBox*>(box->parentWidget()) && box->styleSheet().isEmpty())
                    QVERIFY2(box->style() == QApplication::style(), qPrintable(formName + QLatin1Char(' ') + box->objectName()));
            }
            // The same form on the same record, its tab control styled whole before it loads.
            QWidget* whole = basVelunda::CreateForm(formName, main->overview());
            auto* life = dynamic_cast<FormLifecycle*>(whole);
            QVERIFY2(life, qPrintable(formName));
            auto* wholeTabs = whole->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
            wholeTabs->setStyleSheet(sheet);
            life->Load();
            whole->show();
            life->RunPendingActivation();
            for (int i = 0; i < tabs->count(); ++i) {
                if (!tabs->isTabVisible(i))
                    continue;
                tabs->setCurrentIndex(i);
                wholeTabs->setCurrentIndex(i);
                QCoreApplication::processEvents();
                ++pages;
                if (unfocused(form) != unfocused(*whole))
                    differing << formName + QLatin1Char(' ') + tabs->tabText(i);
            }
            life->Unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        click(findControl<QPushButton>(&form, QStringLiteral("cmdEscape")));
    });
    FinishProgram(main);
    QVERIFY(pages > 50);
    QVERIFY2(differing.isEmpty(), qPrintable(differing.join(QStringLiteral(", "))));
}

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

// What the layout check of every page leaves out: the list page each form
// keeps hidden (its access keys still work it, and a form shown with it
// shows it whole), and values in boxes that can be typed into. A number, an
// amount, a date or a code the household holds is shown whole: cut, it
// reads as another value.
void TestLayoutForms::listPagesAndShownValuesFit()
{
    TestFixture fx;
    QVERIFY(MakeSmallHousehold(fx.dbPath()));
    frmMain* main = StartProgram(fx);
    QVERIFY(main);
    QStringList findings;
    int listPages = 0;
    const QStringList opened = OnEveryModuleForm(fx, main, [&](const QString& formName, QWidget& form) {
        const QStringList onList = textfit::ListPageFindings(&form);
        if (auto* tabs = form.findChild<QTabWidget*>(QStringLiteral("SSTab1")); tabs && !tabs->isTabVisible(0))
            ++listPages;
        for (const QString& found : onList + textfit::CutValuesOnEveryPage(&form))
            findings << formName + QStringLiteral(" ") + found;
        click(findControl<QPushButton>(&form, QStringLiteral("cmdEscape")));
    });
    QVERIFY(opened.size() > 10);
    QVERIFY(listPages > 10);
    FinishProgram(main);
    const bool narrowScreen = QGuiApplication::primaryScreen()->size().width() < 1024;
    QStringList unexpected;
    for (const QString& found : std::as_const(findings)) {
        const QString page = found.section(QStringLiteral(": "), 0, 0);
        if (!(narrowScreen && found.contains(QStringLiteral(": '[Eintrag] ")) && kPagesBeyond800.contains(page))
            && !kCutOnPurpose.contains(placeOf(found)))
            unexpected << found;
    }
    for (const QString& found : std::as_const(unexpected))
        qInfo("%s", qPrintable(found));
    QVERIFY2(unexpected.isEmpty(), qPrintable(QStringLiteral("%1 findings, listed above").arg(unexpected.size())));
}

QTEST_MAIN(TestLayoutForms)
#include "tst_layoutforms.moc"
