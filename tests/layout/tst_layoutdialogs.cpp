// Every window the program opens besides the module forms, on a small
// household, opened the way the program opens it: the dialogs a module form
// opens from a button (on its shown record), the records' picture and video
// archives, the registered dialogs and the tool windows. Each page of each
// window at the size it is given: the whole window on the screen, no German
// text cut, no control over another or outside its frame, no button hidden
// behind another control.

#include "ProgramRun.h"
#include "TestCase.h"
#include "TestFixture.h"
#include "TextFit.h"

#include "app/frmMain.h"
#include "launch/FormOpeners.h"
#include "services/kit/ModuleCatalogue.h"

#include "platform/db/Database.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Msg.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/ToolBar.h"

#include <QAbstractItemView>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

using WindowAction = std::function<void(QWidget& window)>;

// A window a module form opens: the button the user clicks on the form (on
// the page that holds it), what must be chosen before, and the window that
// opens. `inside` opens a window from that window in turn.
struct FormDialog {
    const char* form;
    const char* button;
    const char* window;
    std::function<void(QWidget& form)> before = {};
    std::function<void(QWidget& window, QStringList& findings, QStringList& opened)> inside = {};
    // A message box the form shows once the window is closed: its answer.
    int answerAfter = 0;
};

// Drawn over each other on purpose: the game's score and its shadow.
const QStringList kDrawnTogether = {"frmVLXBricks lblScore1: overlaps lblScore0"};

void closeWindow(QWidget& window)
{
    if (auto* form = dynamic_cast<FormLifecycle*>(&window); form && form->Unload())
        return;
    window.close();
}

// Turns the form's tab control to the page that holds the control.
void showPageOf(QWidget& form, QWidget* control)
{
    auto* tabs = form.findChild<SSTab*>(QStringLiteral("SSTab1"));
    if (!tabs || !control)
        return;
    for (int page = 0; page < tabs->count(); ++page) {
        if (tabs->widget(page)->isAncestorOf(control) && tabs->currentIndex() != page) {
            QTabBar* bar = tabs->tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
            QCoreApplication::processEvents();
            return;
        }
    }
}

// Labels of a tree's shown nodes that run past the tree's right edge: a
// user reads them cut there, whatever the scroll bar below offers.
QStringList treeLabelsPastTheEdge(QWidget& window)
{
    QStringList out;
    for (QTreeView* tree : window.findChildren<QTreeView*>()) {
        if (!tree->isVisible())
            continue;
        const QAbstractItemModel* model = tree->model();
        const int room = tree->viewport()->width();
        std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
            for (int r = 0; r < model->rowCount(parent); ++r) {
                const QModelIndex index = model->index(r, 0, parent);
                const QString text = index.data().toString();
                const QRect rect = tree->visualRect(index);
                // The text's start: past the node's picture.
                const int start = rect.left() + tree->iconSize().width() + 8;
                const int needs = start + tree->fontMetrics().horizontalAdvance(text);
                if (!text.isEmpty() && needs > room)
                    out << QStringLiteral("%1: '%2' needs %3 px, has %4 px")
                               .arg(tree->objectName(), text).arg(needs).arg(room);
                if (tree->isExpanded(index))
                    walk(index);
            }
        };
        walk(QModelIndex());
    }
    return out;
}

// Captions of the grid's shown columns that end past the grid's right edge.
QStringList columnsPastTheEdge(const QTableView& grid)
{
    QStringList out;
    for (int c = 0; c < grid.model()->columnCount(); ++c)
        if (!grid.isColumnHidden(c) && grid.columnViewportPosition(c) + grid.columnWidth(c) > grid.viewport()->width())
            out << grid.model()->headerData(c, Qt::Horizontal).toString();
    return out;
}

void checkWindow(const QString& name, QWidget& window, QStringList& findings, QStringList& opened)
{
    opened << name;
    // What the first activation fills in may still widen the window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    for (const QString& found : textfit::OutsideScreen(&window) + textfit::LayoutFindingsOnEveryPage(&window)
                                    + treeLabelsPastTheEdge(window))
        findings << name + QStringLiteral(" ") + found;
}

// Opens `window` by clicking `button` of `parent`, checks it, runs `inside`
// on it and closes it.
void openAndCheck(TestFixture& fx, QWidget& parent, const QString& button, const QString& window,
                  QStringList& findings, QStringList& opened, const WindowAction& inside = {}, int answerAfter = 0)
{
    auto* control = findControl<QPushButton>(&parent, button);
    if (!control)
        return;
    showPageOf(parent, control);
    fx.dialogs().handleForm(window, [&, window](QWidget& shown) {
        checkWindow(window, shown, findings, opened);
        if (inside)
            inside(shown);
        closeWindow(shown);
    });
    if (answerAfter)
        fx.dialogs().answerMsgBox(answerAfter);
    click(control);
    if (fx.dialogs().pending() != 0)
        QTest::qFail(qPrintable(window + QStringLiteral(" did not open from ") + button), __FILE__, __LINE__);
    fx.dialogs().clear();
}

TestFixture* runningFixture = nullptr;

void openNested(QWidget& parent, const char* button, const char* window, QStringList& findings, QStringList& opened)
{
    TestFixture& fx = *runningFixture;
    auto* control = findControl<QPushButton>(&parent, QString::fromLatin1(button));
    if (!control)
        return;
    const QString name = QString::fromLatin1(window);
    fx.dialogs().handleForm(name, [&, name](QWidget& shown) {
        checkWindow(name, shown, findings, opened);
        closeWindow(shown);
    });
    click(control);
}

void chooseFirstRow(QWidget& parent, const char* list)
{
    if (auto* view = findControl<QAbstractItemView>(&parent, QString::fromLatin1(list)))
        clickCell(view, 0, 0);
}

const QList<FormDialog>& formDialogs()
{
    static const QList<FormDialog> dialogs = {
        {"frmKasse", "sftBtnNewIncome", "frmBeleg"},
        {"frmLiteratur", "cmdEditKeywords", "frmLitKeywords"},
        {"frmLiteratur", "cmdBildarchiv", "frmLiteraturBildArchiv"},
        {"frmLiteratur", "cmdVideoArchiv", "frmLiteratutVideoArchiv"},
        {"frmRecipe", "cmdNotizen", "frmRezeptNotizen"},
        {"frmRecipe", "cmdMenueBearbeiten", "frmMenue"},
        {"frmRecipe", "cmdMenueZeigen", "frmMenueDetails", {},
         [](QWidget& details, QStringList& findings, QStringList& opened) {
             // The recipe details viewer opens from a recipe of the menu.
             chooseFirstRow(details, "DBGrid1");
             openNested(details, "cmdRezeptAnzeigen", "frmRezeptDetails", findings, opened);
         }},
        {"frmWines", "cmdWeinkellerBestandPruefen", "frmWeinEmpfehlung",
         [](QWidget& form) {
             auto* course = findControl<QRadioButton>(&form, QStringLiteral("optWeinZuGang_3"));
             showPageOf(form, course);
             click(course);
             chooseFirstRow(form, "lstEssenZuGang");
         }},
        {"frmTravelCost", "cmdDetailsStationen", "frmTravelCostStations"},
        {"frmTravelCost", "cmdDetailsKfzDaten", "frmTravelCostKfz"},
        {"frmTravelCost", "cmdDetailsDokumentation", "frmTravelCostDok"},
        {"frmTravelCost", "cmdKostenBeleg", "frmTravelCostCosts"},
        {"frmTravelCost", "cmdKostenVerpflegungsPausch", "frmTravelCostVerpflegungPausch"},
        {"frmTravelCost", "cmdKostenBuchen", "frmFreeBeleg"},
        {"frmTravelCost", "cmdBildarchiv", "frmTravelCostBildArchiv"},
        {"frmTravelCost", "cmdVideoArchiv", "frmTravelCostVideoArchiv"},
        {"frmDriveBook", "cmdDetailsKfzDaten", "frmDriveBookKfz"},
        {"frmDriveBook", "cmdKostenBeleg", "frmDriveBookCosts"},
        {"frmDriveBook", "cmdBildarchiv", "frmDriveBookBildArchiv"},
        {"frmDriveBook", "cmdVideoArchiv", "frmDriveBookVideoArchiv"},
        {"frmReise", "cmdReiseDoku", "frmReiseDoku"},
        {"frmReise", "cmdBildarchiv", "frmReiseBildArchiv"},
        {"frmReise", "cmdVideoArchiv", "frmReiseVideoArchiv"},
        // Back on the address book, it asks about the due tasks again.
        {"frmAddress", "cmdTaskNotes", "frmTaskNotes", {}, {}, Msg::No},
        {"frmAddress", "cmdBildarchiv", "frmAdressBildArchiv", {}, {}, Msg::No},
        {"frmInsurance", "cmdLeben", "frmLeben"},
        {"frmDepot", "cmdCurrencyInput", "frmDepotCurrency"},
        {"frmCDVideo", "cmdCDTitelEdit", "frmCDTitel"},
    };
    return dialogs;
}

// Grids of module forms that show the values below; the module forms'
// own check runs on the household as generated.
const QList<std::pair<const char*, const char*>> kGridsWithValuesFromUse = {
    {"frmTravelCost", "grdReiseKosten"}, {"frmDriveBook", "grdFahrtKosten"}, {"frmAuktionen", "dbgrdUnternehmen"}};

// Values met in use that the generated household has too rarely to show:
// a provider's turnover in millions, a receipt of twelve digits; and what
// opens the dialogs: a life insurance, receipts not booked yet.
void addValuesFromUse(const QString& dbPath)
{
    db::Database database = db::OpenDatabase(dbPath);
    database.Execute(QStringLiteral("UPDATE tblAuktionsAnbieter SET Umsatz = 2500000"));
    database.Execute(QStringLiteral("UPDATE tblTravelCostKosten SET Betrag = 1234567890.12, Gebucht = 0"));
    database.Execute(QStringLiteral("UPDATE tblDriveBookKosten SET Betrag = 1234567890.12, Gebucht = 0"));
    database.Execute(QStringLiteral("UPDATE tblVersicherungen SET VersicherungsartID = (SELECT VersicherungsartID "
                                    "FROM tblVersichArt WHERE Versicherungsart = 'Lebensversicherung')"));
    database.Close();
}

// The tool windows and registered dialogs the program opens over the main
// window, each with what opens it.
QList<std::pair<const char*, std::function<void()>>> toolWindows(OverviewSource& overview)
{
    return {
        {"frmTabellenEditor", [&] { basVelunda::OpenTabellenEditor(overview); }},
        {"frmLinkManager", [&] { basVelunda::OpenLinkManager(overview); }},
        {"frmExternalApps", [&] { basVelunda::OpenExternalApps(overview); }},
        {"frmImportDialog", [&] { basVelunda::OpenImportDialog(overview); }},
        {"frmVL_EX_Import", [&] { basVelunda::OpenDatabaseImport(overview); }},
        {"frmQuery", [&] { basVelunda::OpenForm(QStringLiteral("frmQuery"), overview, false); }},
        {"frmTravelCostUserData", [&] { basVelunda::OpenTravelCostUserData(overview); }},
        {"frmTravelCostCurrency", [&] { basVelunda::OpenTravelCostCurrency(overview); }},
        {"frmCurrencyConverter", [&] { basVelunda::OpenCurrencyConverter(overview); }},
        {"frmKasseBudget", [&] { basVelunda::OpenBudgetDialog(overview); }},
        {"frmSnapInManager", [&] { basVelunda::OpenSnapInManager(); }},
    };
}

// Tabs of the window's shown tab bars that are not all in sight at once: a
// tab beyond its bar, or a bar beyond its window, or the bar's scroll
// arrows shown (some tab is behind them).
QStringList tabsOutOfSight(const QString& name, QWidget& window)
{
    QStringList out;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    for (QTabBar* bar : window.findChildren<QTabBar*>()) {
        if (!bar->isVisible())
            continue;
        const QRect inWindow(bar->mapTo(&window, QPoint(0, 0)), bar->size());
        if (!window.rect().contains(inWindow))
            out << name + QStringLiteral(": the tab bar reaches past the window (%1 px wide, the window %2 px)")
                              .arg(inWindow.right() + 1).arg(window.width());
        for (int i = 0; i < bar->count(); ++i) {
            if (bar->isTabVisible(i) && !bar->rect().contains(bar->tabRect(i)))
                out << name + QStringLiteral(": tab '%1' beyond the tab bar").arg(bar->tabText(i));
        }
        for (QToolButton* arrow : bar->findChildren<QToolButton*>()) {
            if (arrow->isVisible()) {
                out << name + QStringLiteral(": the tab bar shows scroll arrows");
                break;
            }
        }
    }
    return out;
}

} // namespace

class TestLayoutDialogs : public TestCase {
    Q_OBJECT
private slots:
    void everyWindowFitsItsTexts();
    void everyTabOfAWindowShowsAtOnce();
    void pictureArchiveKeepsItsSizeWhenAThumbnailShows();
    void contentsGridsShowTheirColumns_data();
    void contentsGridsShowTheirColumns();
};

void TestLayoutDialogs::everyWindowFitsItsTexts()
{
    TestFixture fx;
    runningFixture = &fx;
    QVERIFY(MakeSmallHousehold(fx.dbPath()));
    addValuesFromUse(fx.dbPath());
    frmMain* main = StartProgram(fx);
    QVERIFY(main);
    QStringList findings;
    QStringList opened;
    OnEveryModuleForm(fx, main, [&](const QString& formName, QWidget& form) {
        for (const QString& found : textfit::OutsideScreen(&form))
            findings << formName + QStringLiteral(" ") + found;
        for (const auto& [owner, grid] : kGridsWithValuesFromUse) {
            if (formName != QLatin1String(owner))
                continue;
            // Few columns, all to be seen side by side.
            if (auto* table = form.findChild<QTableView*>(QLatin1String(grid))) {
                showPageOf(form, table);
                if (const QStringList past = columnsPastTheEdge(*table); !past.isEmpty())
                    findings << formName + QStringLiteral(" ") + QLatin1String(grid)
                                    + QStringLiteral(": columns past its edge: ") + past.join(QStringLiteral(", "));
            }
            const QString where = QStringLiteral(": %1").arg(QLatin1String(grid));
            for (const QString& found : textfit::LayoutFindingsOnEveryPage(&form))
                if (found.contains(where + QStringLiteral(":")) || found.contains(where + QStringLiteral("[")))
                    findings << formName + QStringLiteral(" ") + found;
        }
        // A receipt's amount shows as money, with its thousands.
        for (const char* receipts : {"grdReiseKosten", "grdFahrtKosten"}) {
            if (auto* grid = form.findChild<QAbstractItemView*>(QLatin1String(receipts)); grid && grid->model()->rowCount())
                QCOMPARE(grid->model()->index(0, 2).data().toString(), QStringLiteral("1.234.567.890,12"));
        }
        for (const FormDialog& d : formDialogs()) {
            if (formName != QLatin1String(d.form))
                continue;
            if (d.before)
                d.before(form);
            const auto inside = d.inside;
            openAndCheck(fx, form, QString::fromLatin1(d.button), QString::fromLatin1(d.window), findings, opened,
                         inside ? WindowAction([&](QWidget& w) { inside(w, findings, opened); }) : WindowAction(),
                         d.answerAfter);
        }
        click(findControl<QPushButton>(&form, QStringLiteral("cmdEscape")));
    });
    // The tool windows and registered dialogs, opened over the main window.
    OverviewSource& overview = main->overview();
    for (const auto& [name, open] : toolWindows(overview)) {
        const QString window = QString::fromLatin1(name);
        fx.dialogs().handleForm(window, [&, window](QWidget& shown) {
            checkWindow(window, shown, findings, opened);
            closeWindow(shown);
        });
        open();
        if (fx.dialogs().pending() != 0)
            QTest::qFail(qPrintable(window + QStringLiteral(" did not open")), __FILE__, __LINE__);
        fx.dialogs().clear();
    }
    // The game says its level file is missing and asks before it closes.
    fx.dialogs().answerMsgBox(Msg::OK).handleForm(QStringLiteral("frmVLXBricks"), [&](QWidget& shown) {
        checkWindow(QStringLiteral("frmVLXBricks"), shown, findings, opened);
        fx.dialogs().answerMsgBox(Msg::Yes);
        closeWindow(shown);
    });
    basVelunda::OpenBricksGame(overview);
    fx.dialogs().verifyDone();
    // The report preview, opened from the toolbar over the cash book.
    QVERIFY(QFile::copy(QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/KassAlle.rpt"),
                        fx.programFolder() + QStringLiteral("/rpt/KassAlle.rpt")));
    settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"),
                          QStringLiteral("DoNotShowPrintHintHint"), QStringLiteral("1"));
    click(main->lblZORUIModulCaption(modules::Number(modules::Area::Kasse)));
    fx.dialogs()
        .handleForm(QStringLiteral("frmKasse"), [](QWidget& shown) { closeWindow(shown); })
        .handleForm(QStringLiteral("frmReportPreview"), [&](QWidget& shown) {
            checkWindow(QStringLiteral("frmReportPreview"), shown, findings, opened);
            closeWindow(shown);
        });
    click(main->CoolBar->Buttons(QStringLiteral("sftPreView")));
    fx.dialogs().verifyDone();
    FinishProgram(main);

    qDebug().noquote() << "opened:" << opened.join(QStringLiteral(", "));
    QStringList unexpected;
    for (const QString& found : std::as_const(findings)) {
        if (std::none_of(kDrawnTogether.begin(), kDrawnTogether.end(),
                         [&](const QString& together) { return found.startsWith(together); }))
            unexpected << found;
    }
    // The whole list goes to the log: a failure message is cut short.
    for (const QString& found : std::as_const(unexpected))
        qInfo("%s", qPrintable(found));
    QVERIFY2(unexpected.isEmpty(), qPrintable(QStringLiteral("%1 findings, listed above").arg(unexpected.size())));
}

// Every window with tabs (the module forms, the personal data and every
// dialog and tool window the program opens) shows all its tabs at once at
// the size it opens with: none hidden behind the tab bar's scroll arrows.
void TestLayoutDialogs::everyTabOfAWindowShowsAtOnce()
{
    TestFixture fx;
    QVERIFY(MakeSmallHousehold(fx.dbPath()));
    addValuesFromUse(fx.dbPath());
    frmMain* main = StartProgram(fx);
    QVERIFY(main);
    QStringList findings;
    QStringList withTabs;
    const auto check = [&](const QString& name, QWidget& window) {
        if (!window.findChildren<QTabBar*>().isEmpty())
            withTabs << name;
        findings << tabsOutOfSight(name, window);
    };
    const auto openWith = [&](const QString& name, const std::function<void()>& open, int answerAfter = 0) {
        fx.dialogs().handleForm(name, [&, name](QWidget& shown) {
            check(name, shown);
            closeWindow(shown);
        });
        if (answerAfter)
            fx.dialogs().answerMsgBox(answerAfter);
        open();
        if (fx.dialogs().pending() != 0)
            QTest::qFail(qPrintable(name + QStringLiteral(" did not open")), __FILE__, __LINE__);
        fx.dialogs().clear();
    };
    OnEveryModuleForm(fx, main, [&](const QString& formName, QWidget& form) {
        check(formName, form);
        for (const FormDialog& d : formDialogs()) {
            if (formName != QLatin1String(d.form))
                continue;
            if (d.before)
                d.before(form);
            auto* button = findControl<QPushButton>(&form, QString::fromLatin1(d.button));
            showPageOf(form, button);
            openWith(QString::fromLatin1(d.window), [&] { click(button); }, d.answerAfter);
        }
        click(findControl<QPushButton>(&form, QStringLiteral("cmdEscape")));
    });
    OverviewSource& overview = main->overview();
    openWith(QStringLiteral("frmUserData"), [&] { basVelunda::OpenUserData(overview); });
    for (const auto& [name, open] : toolWindows(overview))
        openWith(QString::fromLatin1(name), open);
    FinishProgram(main);
    QVERIFY2(withTabs.contains(QStringLiteral("frmExternalApps")), qPrintable(withTabs.join(QStringLiteral(", "))));
    QVERIFY(withTabs.size() > 15);
    for (const QString& found : std::as_const(findings))
        qInfo("%s", qPrintable(found));
    QVERIFY2(findings.isEmpty(), qPrintable(QStringLiteral("%1 findings, listed above").arg(findings.size())));
}

// The picture archive opens on an entry whose picture file is missing (no
// thumbnail); the next entry's picture shows as a thumbnail, and the form
// keeps the size it opened with.
void TestLayoutDialogs::pictureArchiveKeepsItsSizeWhenAThumbnailShows()
{
    TestFixture fx;
    QVERIFY(MakeSmallHousehold(fx.dbPath()));
    const QString picture = fx.programFolder() + QStringLiteral("/bild.png");
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QVERIFY(image.save(picture));
    {
        db::Database database = db::OpenDatabase(fx.dbPath());
        database.Execute(QStringLiteral("UPDATE tblBildArchiv SET Titel = 'A ' || Titel, "
                                        "PfadZumDigitalenBild = '/fehlt/bild.jpg'"));
        database.Execute(QStringLiteral("UPDATE tblBildArchiv SET Titel = 'B ' || Titel, PfadZumDigitalenBild = '")
                         + picture + QStringLiteral("' WHERE BildArchivID <> (SELECT MIN(BildArchivID) FROM tblBildArchiv)"));
        database.Close();
    }
    frmMain* main = StartProgram(fx);
    QVERIFY(main);
    QSize opened;
    QSize withThumbnail;
    bool shown = false;
    OnEveryModuleForm(fx, main, [&](const QString& formName, QWidget& form) {
        if (formName == QLatin1String("frmBildArchiv")) {
            auto* thumbnail = findControl<QLabel>(&form, QStringLiteral("Lead1"));
            auto* next = findControl<QPushButton>(&form, QStringLiteral("sftBtnMoveNext"));
            if (thumbnail && next) {
                showPageOf(form, thumbnail);
                QCoreApplication::processEvents();
                opened = form.size();
                shown = thumbnail->isVisible();
                click(next);
                // The layout takes the change in when its request comes.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                QCoreApplication::processEvents();
                shown = !shown && thumbnail->isVisible() && !thumbnail->pixmap().isNull();
                withThumbnail = form.size();
            }
        }
        click(findControl<QPushButton>(&form, QStringLiteral("cmdEscape")));
    });
    FinishProgram(main);
    QVERIFY2(shown, "the thumbnail did not appear on the next entry");
    QCOMPARE(withThumbnail, opened);
}

void TestLayoutDialogs::contentsGridsShowTheirColumns_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("grid");
    // The CD's eight columns scroll; the other kinds' four are shown whole.
    QTest::newRow("DVD") << QStringLiteral("DVD") << QStringLiteral("grdMCInhalte");
    QTest::newRow("Datenträger") << QStringLiteral("Datenträger") << QStringLiteral("grdMEDIAInhalte");
}

// The media library form on a medium of the kind chosen in the overview:
// every column of its contents grid lies within the grid.
void TestLayoutDialogs::contentsGridsShowTheirColumns()
{
    QFETCH(QString, kind);
    QFETCH(QString, grid);
    TestFixture fx;
    QVERIFY(MakeSmallHousehold(fx.dbPath()));
    frmMain* main = StartProgram(fx);
    QVERIFY(main);
    click(main->lblZORUIModulCaption(modules::Number(modules::Area::CDVideo)));
    chooseItem(main->cboCDAV, kind);
    int columns = -1;
    int shown = -1;
    QString cut;
    fx.dialogs().handleForm(QStringLiteral("frmCDVideo"), [&](QWidget& form) {
        if (auto* contents = findControl<QTableView>(&form, grid)) {
            showPageOf(form, contents);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
            columns = 0;
            for (int c = 0; c < contents->model()->columnCount(); ++c)
                columns += contents->isColumnHidden(c) ? 0 : 1;
            const QStringList past = columnsPastTheEdge(*contents);
            shown = columns - int(past.size());
            cut = past.join(QStringLiteral(", "));
        }
        click(findControl<QPushButton>(&form, QStringLiteral("cmdEscape")));
    });
    doubleClickCell(main->grdUebersicht, 0, 0);
    FinishProgram(main);
    QCOMPARE(columns, 4);
    QVERIFY2(shown == columns, qPrintable(QStringLiteral("beyond the grid: ") + cut));
}

QTEST_MAIN(TestLayoutDialogs)
#include "tst_layoutdialogs.moc"
