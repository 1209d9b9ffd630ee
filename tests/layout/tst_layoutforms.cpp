// Every module form on a small household, each page in turn at the size the
// program gives it: the whole form on the screen, no German text cut, no
// control over another or outside its frame, no button hidden behind
// another control.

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
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTableView>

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

// Opens the form of the area as the user does: the module chosen in the
// module bar, its overview's first row double-clicked; action runs on the
// shown form, which is closed with "Zurueck" after it.
void onModuleForm(TestFixture& fx, frmMain* main, modules::Area area, const std::function<void(QWidget& form)>& action)
{
    click(main->lblZORUIModulCaption(modules::Number(area)));
    const QString formName = modules::FormName(area);
    fx.dialogs().handleForm(formName, [&](QWidget& form) {
        action(form);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdEscape")));
    });
    doubleClickCell(main->grdUebersicht, 0, 0);
    if (fx.dialogs().pending() != 0)
        QTest::qFail(qPrintable(formName + QStringLiteral(" did not open")), __FILE__, __LINE__);
    fx.dialogs().clear();
}

// Clicks the tab of the page that holds control to the front.
void showPageOf(QWidget& form, QWidget* control)
{
    auto* tabs = form.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    if (!tabs || !control)
        return;
    for (int page = 0; page < tabs->count(); ++page) {
        if (tabs->widget(page)->isAncestorOf(control) && tabs->currentIndex() != page) {
            QTabBar* bar = tabs->tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
            return;
        }
    }
}

// The main window at the outer size of width x height pixels, laid out.
void sizeMainWindow(frmMain* main, int width, int height)
{
    main->SetWindowState(FormLifecycle::Normal);
    main->Move(0, 0, width * 15, height * 15);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
}

} // namespace

class TestLayoutForms : public TestCase {
    Q_OBJECT
private slots:
    void everyModuleFormFitsItsTexts();
    void tabStyleChangesTheTabsAlone();
    void pictureResultsStandInTheirFrame_data();
    void pictureResultsStandInTheirFrame();
    void lendingListShowsTheBorrower();
    void overviewButtonsKeepApartAt800();
    void todayPageFitsAt800();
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
        for (const QString& found : textfit::OutsideScreen(&form) + textfit::LayoutFindingsOnEveryPage(&form))
            findings << formName + QStringLiteral(" ") + found;
        // Centred over the main window where it fits, at the size it ends with.
        const QRect frame = form.frameGeometry();
        const int centred = (main->frameGeometry().width() - frame.width()) / 2;
        if (frame.width() <= form.screen()->availableGeometry().width() && std::abs(frame.x() - centred) > 1)
            findings << formName + QStringLiteral(" not centred: at x = %1, centred at %2").arg(frame.x()).arg(centred);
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

void TestLayoutForms::pictureResultsStandInTheirFrame_data()
{
    QTest::addColumn<int>("area");
    QTest::newRow("Briefmarken") << int(modules::Area::Briefmarken);
    QTest::newRow("Münzen") << int(modules::Area::Muenzen);
    QTest::newRow("Sammlung") << int(modules::Area::Sammlung);
}

// The collection forms' picture page: the grid of the selected pictures and
// the four buttons that act on it stand in the frame "Selektionsergebnis"
// beside the frame of the choices.
void TestLayoutForms::pictureResultsStandInTheirFrame()
{
    QFETCH(int, area);
    TestFixture fx;
    QVERIFY(MakeSmallHousehold(fx.dbPath()));
    frmMain* main = StartProgram(fx);
    QVERIFY(main);
    QString title;
    QStringList outside;
    QStringList findings;
    onModuleForm(fx, main, modules::Area(area), [&](QWidget& form) {
        auto* grid = findControl<QWidget>(&form, QStringLiteral("dbgrdUebersicht2"));
        showPageOf(form, grid);
        auto* frame = form.findChild<QGroupBox*>(QStringLiteral("fraSelektionsErgebins"));
        title = frame ? frame->title() : QString();
        for (const char* name : {"dbgrdUebersicht2", "cmdBildAnsicht2", "cmdBildDrucken2", "cmdBildLoeschen2", "cmdBrowser"}) {
            auto* control = findControl<QWidget>(&form, QLatin1String(name));
            if (!frame || !frame->isAncestorOf(control) || !control->isVisible())
                outside << QLatin1String(name);
        }
        const QString page = QStringLiteral("Bildarchiv: ");
        for (const QString& found : textfit::LayoutFindingsOnEveryPage(&form))
            if (found.startsWith(page))
                findings << found;
    });
    FinishProgram(main);
    QCOMPARE(title, QStringLiteral("Selektionsergebnis"));
    QVERIFY2(outside.isEmpty(), qPrintable(QStringLiteral("outside the frame: ") + outside.join(QStringLiteral(", "))));
    QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QStringLiteral("; "))));
}

// The media library's lending page: the list of the lendings so far shows
// both its columns side by side, the borrowers' names whole.
void TestLayoutForms::lendingListShowsTheBorrower()
{
    TestFixture fx;
    QVERIFY(MakeSmallHousehold(fx.dbPath()));
    frmMain* main = StartProgram(fx);
    QVERIFY(main);
    QStringList past;
    QStringList cut;
    int rows = 0;
    onModuleForm(fx, main, modules::Area::CDVideo, [&](QWidget& form) {
        auto* grid = findControl<QTableView>(&form, QStringLiteral("dbgrdVerleihungen"));
        showPageOf(form, grid);
        rows = grid->model()->rowCount();
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (!grid->isColumnHidden(c)
                && grid->columnViewportPosition(c) + grid->columnWidth(c) > grid->viewport()->width())
                past << grid->model()->headerData(c, Qt::Horizontal).toString();
        // The borrowers' names (a title may be of any length).
        const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            if (grid->model()->headerData(c, Qt::Horizontal).toString() != QLatin1String("An"))
                continue;
            for (int r = 0; r < rows; ++r) {
                const QString name = grid->model()->index(r, c).data().toString();
                if (grid->fontMetrics().horizontalAdvance(name) + 2 * margin > grid->columnWidth(c))
                    cut << name;
            }
        }
    });
    FinishProgram(main);
    QVERIFY(rows > 0);
    QVERIFY2(past.isEmpty(), qPrintable(QStringLiteral("beyond the list: ") + past.join(QStringLiteral(", "))));
    QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("cut: ") + cut.join(QStringLiteral(", "))));
}

// The main window at 800 x 600: each overview's page buttons stand side by
// side, none over the next, each caption whole.
void TestLayoutForms::overviewButtonsKeepApartAt800()
{
    TestFixture fx;
    QVERIFY(MakeSmallHousehold(fx.dbPath()));
    frmMain* main = StartProgram(fx);
    QVERIFY(main);
    sizeMainWindow(main, 800, 600);
    QCOMPARE(main->frameGeometry().size(), QSize(800, 600));
    QStringList findings;
    int rows = 0;
    for (const modules::ModuleDescriptor& module : modules::Catalogue()) {
        if (module.shows != modules::Shows::Overview)
            continue;
        click(main->lblZORUIModulCaption(modules::Number(module.area)));
        QCoreApplication::processEvents();
        const QString caption = QString::fromUtf8(module.caption);
        QList<QPushButton*> shown;
        for (int i : main->cmdButton.indexes())
            if (main->cmdButton(i)->isVisible())
                shown << main->cmdButton(i);
        rows += shown.size() > 1 ? 1 : 0;
        for (int i = 0; i < shown.size(); ++i) {
            for (const QString& found : textfit::CutTexts(shown[i]))
                findings << caption + QStringLiteral(": ") + found;
            if (i > 0 && shown[i]->geometry().left() <= shown[i - 1]->geometry().right())
                findings << caption + QStringLiteral(": '%1' over '%2'").arg(shown[i - 1]->text(), shown[i]->text());
            if (shown[i]->geometry().right() > main->grdUebersicht->geometry().right())
                findings << caption + QStringLiteral(": '%1' past the list's right edge").arg(shown[i]->text());
        }
    }
    FinishProgram(main);
    QVERIFY(rows > 10);
    for (const QString& found : std::as_const(findings))
        qInfo("%s", qPrintable(found));
    QVERIFY2(findings.isEmpty(), qPrintable(QStringLiteral("%1 findings, listed above").arg(findings.size())));
}

// The Today page in the main window at 800 x 600: every caption whole, the
// lists' headings beside their scroll bars too, and nothing of the overview
// beside its frame.
void TestLayoutForms::todayPageFitsAt800()
{
    TestFixture fx;
    QVERIFY(MakeSmallHousehold(fx.dbPath()));
    frmMain* main = StartProgram(fx);
    QVERIFY(main);
    // From a module's overview with six page buttons to the Today page.
    click(main->lblZORUIModulCaption(modules::Number(modules::Area::Sammlung)));
    sizeMainWindow(main, 800, 600);
    click(main->lblZORUIModulCaption(modules::Number(modules::Area::Today)));
    QCoreApplication::processEvents();
    QVERIFY(main->fraVLToday->isVisible());
    // The buttons and their captions, the lists' headings; the names in the
    // lists are the household's own, the big letters and the date band are
    // drawn over each other and past the frame on purpose.
    QStringList findings;
    const auto button = [&](const QString& found) {
        return main->fraVLToday->findChild<QPushButton*>(found.section(QLatin1Char(':'), 0, 0)) != nullptr;
    };
    for (const QString& found : textfit::Misplaced(main->fraVLToday))
        if (button(found))
            findings << found;
    for (const QString& found : textfit::CutTexts(main->fraVLToday))
        if (found.contains(QStringLiteral("[Spalte]")) || button(found))
            findings << found;
    // A list's heading is whole when no scroll bar covers its end either.
    findings << textfit::ColumnsPastTheEdge(main->fraVLToday);
    // What else the window shows right of the module bar lies in the frame,
    // or is drawn below it.
    const QRect page = main->fraVLToday->geometry();
    for (QWidget* w : main->fraVLToday->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w == main->fraVLToday || !w->isVisible() || w->geometry().left() < page.left() || w->width() <= 1)
            continue;
        if (qobject_cast<QAbstractButton*>(w) && !page.contains(w->geometry()) && w->geometry().intersects(page.adjusted(-4, -4, 4, 4)))
            findings << w->objectName() + QStringLiteral(" beside the Today page");
    }
    FinishProgram(main);
    for (const QString& found : std::as_const(findings))
        qInfo("%s", qPrintable(found));
    QVERIFY2(findings.isEmpty(), qPrintable(QStringLiteral("%1 findings, listed above").arg(findings.size())));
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
