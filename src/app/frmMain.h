/*
 * Declares the main window whose member functions are spread over several source files that share
 * its public control pointers. The pointers start as null and are filled by the build functions
 * during construction, so a handler must not run before them. The shared state is small:
 * iActiveModule selects the area's settings, iSortColumn holds the sort, ModuleFormRef the form to
 * open, and datPando the recordset behind the overview grid. Handlers change that recordset and
 * hand the result to replaceOverview. Other forms reach the window through frmMainForm, or get the
 * overview as an OverviewSource.
 */
#pragma once

#include "app/ClickLabel.h"
#include "app/LineShape.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/report/ReportControl.h"
#include "services/kit/ModuleCatalogue.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

class DataControl;
class DBGrid;
class ImageBox;
class StatusBar;
class ToolBar;
class QToolButton;
class DTPicker;
class MainOverviewSource;
class OverviewSource;
class AppError;
namespace db { class Recordset; }

// The program's one main window: module bar, overview, menus, toolbar and
// status bar. Stays loaded until the program ends.
class frmMain : public MainForm {
    Q_OBJECT
public:
    // Creates the controls, menus and bars, but opens no database and leaves the timer stopped;
    // both wait for Form_Load.
    explicit frmMain(QWidget* parent = nullptr);

    // --- state ---------------------------------------------------------------
    qint16 iActiveModule = 0;
    // Set by Form_Unload and cleared by Form_Load. While it is true, the next Timer1 tick ends the
    // program.
    bool bClosing = false;
    qint16 iColumnCount = 0;
    QStringList sWidthClasses;          // the column width-class codes
    int NavBandWidth = 0;               // the toolbar's first band, in twips

    // --- controls ------------------------------------------------------------
    QWidget* client = nullptr;          // the area below the menu bar
    // The report control every module's report button uses: template,
    // database, selection formula, destination and file type.
    report::ReportControl& rptReports;
    // Data source of grdUebersicht. Sorting, deleting and exporting start from its current
    // recordset, so they act on the rows as filtered at that moment.
    DataControl* datPando = nullptr;
    // This control and the ones down to datGeplanteTransaktionen get the same database as datPando
    // in Form_Load.
    DataControl* datGeburtstag = nullptr;
    DataControl* datJahrestage = nullptr;
    DataControl* datTasks = nullptr;
    DataControl* datDepot = nullptr;
    DataControl* datGebot = nullptr;
    DataControl* datEinkauf = nullptr;
    DataControl* datGeplanteTransaktionen = nullptr;
    // Never shown by the start code: it holds the logo loaded from the program folder and is
    // passed to basVelunda as the logo source.
    ImageBox* imgEmpty = nullptr;
    ImageBox* imgLOGO = nullptr;
    // Lies behind the other controls of the client area. Its mouse releases go through
    // eventFilter, so a right click on it opens mnuDBPopUp.
    ImageBox* imgBack = nullptr;
    ImageBox* imgModul = nullptr;
    ImageBox* imgSelected = nullptr;
    StatusBar* stsStatusBar = nullptr;
    // Ticks every 10 seconds for the clock and every 100 milliseconds once the window is closing.
    QTimer* Timer1 = nullptr;
    ToolBar* CoolBar = nullptr;
    DBGrid* grdUebersicht = nullptr;
    // Has an opaque background and lies above the filter area, so showing it hides the filter rows
    // without hiding each control.
    QFrame* fraVLToday = nullptr;

    LineShape* linVert = nullptr;
    LineShape* linZORUI_Topline = nullptr;
    LineShape* linZORUI_Bottomline = nullptr;
    // The three linSelected lines and linZORUI_Bottomline are shown and hidden together with the
    // filter area.
    LineShape* linSelectedTop = nullptr;
    LineShape* linSelectedLeft = nullptr;
    LineShape* linSelectedBottom = nullptr;
    LineShape* linHor = nullptr;

    ControlArray<ImageBox> imgZORUIModul;
    ControlArray<ImageBox> imgZORUIModulFocus;
    ControlArray<ClickLabel> lblZORUIModulCaption;
    // Indexes 0 .. 7. A click on button i opens page i + 1 of the form named by ModuleFormRef, so
    // button 0 opens page 1.
    ControlArray<QPushButton> cmdButton;
    // Indexes 0 .. 5, in the order of the captions in buildControls; cmdOpt_Click gets the index,
    // so reordering the captions alone would change what a button appears to do.
    ControlArray<QPushButton> cmdOpt;

    QLabel* lblFilterCaption = nullptr;
    QLabel* lblFilterFeld = nullptr;
    QLabel* lblFilterWert = nullptr;
    QLabel* lblShowAll = nullptr;
    QLabel* lblFilter1 = nullptr;
    QLabel* lblFilter2 = nullptr;
    QLabel* lblFilter3 = nullptr;
    // Acts only on being checked while enabled: the current module is then selected anew. Code may
    // uncheck it without starting a reload.
    QCheckBox* chkShowAll = nullptr;
    // The three filter rows lie one below the other. A field list on the left belongs to the
    // cboWerte list with the same suffix on the right.
    QComboBox* cboFilter = nullptr;
    QComboBox* cboFilter2 = nullptr;
    QComboBox* cboFilter3 = nullptr;
    QComboBox* cboWerte = nullptr;
    QComboBox* cboWerte2 = nullptr;
    QComboBox* cboWerte3 = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdLinkManager = nullptr;

    // --- overview: filter rows, module filters, special controls, Today page
    QString sOverviewQuery;             // saved query behind the overview ("" for 0, 20)
    QStringList sFilterFields;          // data field of grid column k
    // The column is stored plus one because 0 means unsorted and has no sign. Example: +3 sorts
    // column 2 ascending, -3 the same column descending, and -1 sorts column 0 descending.
    qint16 iSortColumn = 0;             // 0 none; +n / -n by column n-1 ascending / descending
    modules::Area ModuleFormRef = modules::Area::Today;  // area whose form the tab buttons open
    DTPicker* DTPicker1 = nullptr;
    DTPicker* DTPicker2 = nullptr;
    DTPicker* DTPicker3 = nullptr;
    DTPicker* DTPicker4 = nullptr;
    DTPicker* DTPicker5 = nullptr;
    DTPicker* DTPicker6 = nullptr;
    QLabel* lblBis = nullptr;
    QLabel* lblBis2 = nullptr;
    QLabel* lblBis3 = nullptr;
    QPushButton* cmdExecuteFilter = nullptr;
    QPushButton* cmdExecuteFilter2 = nullptr;
    QPushButton* cmdExecuteFilter3 = nullptr;
    // Indexes 0 .. 3, matching the position in the active area's list of filters. Checking one
    // unchecks the others, so at most one stays in force.
    ControlArray<QCheckBox> chkModulSpezifischerFilter;
    ControlArray<QLabel> lblModulSpezifischerFilterCaption;
    // Opens the budget dialog while Kasse is the active module and does nothing in the others.
    QPushButton* cmdSpezial = nullptr;
    // Filled with MediaKinds. Its handler also reloads the CD and video overview after a form was
    // opened from there.
    QComboBox* cboCDAV = nullptr;
    QLabel* lblCDAV = nullptr;
    QLabel* lblVL = nullptr;
    QLabel* lblTodayShaddow = nullptr;
    QLabel* lblToday = nullptr;
    QLabel* lblEmpty = nullptr;
    QLabel* lblDate = nullptr;
    ImageBox* imgVLTodayVerlauf = nullptr;
    QPushButton* cmdAufgaben = nullptr;
    QPushButton* cmdGebutrstage = nullptr;
    QPushButton* cmdJahrestage = nullptr;
    QPushButton* cmdGeplanteTransaktionen = nullptr;
    QPushButton* cmdDepot = nullptr;
    QPushButton* cmdGebot = nullptr;
    QPushButton* cmdVorrat = nullptr;
    DBGrid* dbgrdTasks = nullptr;
    DBGrid* dbgrdGebutrstag = nullptr;
    DBGrid* dbgrdJahrestage = nullptr;
    DBGrid* dbgrdGeplanteTrans = nullptr;
    DBGrid* dbgrdDepot = nullptr;
    DBGrid* dbgrdGebot = nullptr;
    DBGrid* dbgrdVorrat = nullptr;

    // Overview procedures and handlers (frmMain_overview.cpp, _filters.cpp, _today.cpp).
    void ConfigureOverview();
    void AddOverviewColumn(const QString& caption, const QString& widthClass, const QString& field,
                           const db::Recordset& rows = db::Recordset());
    void ShowTodayPage();
    void LayoutTodayPage();
    void cmdButton_Click(int Index);
    void grdUebersicht_DblClick();
    void grdUebersicht_HeadClick(int ColIndex);
    void chkShowAll_Click();
    void lblShowAll_Click();
    void cmdDelete_Click();
    void cmdExport_Click();
    void cmdLinkManager_Click();
    void cmdSpezial_Click();
    void cboCDAV_Click();
    void chkModulSpezifischerFilter_Click(int Index);
    void cboFilter_Click(int row);       // rows 1 .. 3
    void cboWerte_Click(int row);
    void cmdExecuteFilter_Click(int row);
    void ApplyFilter1();
    void ApplyFilter2();
    void ApplyFilter3();
    void TodayButton_Click(int list);   // index into the Today page's lists

    // --- menus ---------------------------------------------------------------
    QAction* mnuCurrConvert = nullptr;
    QAction* mnuVelundaUpgrade = nullptr;
    // Visible and enabled only when the command line asks for it; Form_Load decides this.
    QAction* mnuHomeVLXBricks = nullptr;
    QAction* mnuExit = nullptr;
    QAction* mnuNewEntry = nullptr;
    QAction* mnuCut = nullptr;
    QAction* mnuCopy = nullptr;
    QAction* mnuPaste = nullptr;
    QAction* mnuToolbar = nullptr;
    QAction* mnuStatusBar = nullptr;
    QAction* mnuCallZORPictureEditor = nullptr;
    QAction* mnuOpenRecentModul = nullptr;
    QAction* mnuPrintHint = nullptr;
    QAction* mnuConfiguration = nullptr;
    QAction* mnuTravelCostUserData = nullptr;
    QAction* mnuExternalApps = nullptr;
    QAction* mnuImport = nullptr;
    QAction* mnuLinkManager = nullptr;
    QAction* mnuTabelEditor = nullptr;
    QAction* mnuTravelCostCurrency = nullptr;
    QAction* mnuHilfe = nullptr;
    QAction* mnuSupport = nullptr;
    QAction* mnuAbout = nullptr;
    // Opened by Form_MouseUp on a right click on the empty background.
    QMenu* mnuDBPopUp = nullptr;

    // --- public procedures ---------------------------------------------------
    // The overview as the forms this window opens get it.
    OverviewSource& overview();
    // Switches the overview to a module (0 Today .. 20 options).
    void SomethingClicked(qint16& iModul);
    // "First", "Previous", "Next", "Last", "NewEntry", "Update", "Delete".
    void MoveCurrentRecord(const QString& sDirection);
    // Panel 2: the overview's number of entries.
    void ShowEntryCount();
    void Form_Resize() override;
    // The filter area, hidden until the start procedure shows it.
    void setFilterAreaVisible(bool visible);
    // The module-bar entries 0 .. 20.
    void BuildModuleBar();
    // Offers only the switched-on modules in the module bar and the "Programm" menu.
    void ApplyModuleSwitches();
    bool ModuleEntryShown(int module) const;
    // "dd.MM.yyyy  HH:mm" as the clock panel shows it.
    static QString ClockText();

    // --- handlers ------------------------------------------------------------
    void Timer1_Timer();
    // The point is in screen coordinates, as QMenu::popup expects.
    void Form_MouseUp(Qt::MouseButton Button, const QPoint& at);
    void stsStatusBar_PanelDblClick(int Panel);
    void sftBtnNewEntry_Click();
    void sftPreView_Click();
    void sftBtnMoveUpdate_Click();
    void sftBtnMoveDel_Click();
    void sftBtnMoveFirst_Click();
    void sftBtnMovePrev_Click();
    void sftBtnMoveNext_Click();
    void sftBtnMoveLast_Click();
    void StartOutsideProgram(const QString& registryValue);
    void cmdOpt_Click(int Index);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    // Sets Cancel to 1 each time, so the window stays open until the timer ends the program.
    void Form_Unload(int& Cancel) override;
    // Watches client and imgBack for releases on the background. It passes the event on to
    // MainForm in every case and so takes nothing away from the controls.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Must run before the other build functions that use client or the grid.
    void buildControls();
    void buildOverviewControls();
    void buildFilterRowExtras();
    void buildTodayPage();
    void resetFilterRows(bool valueMode = true);
    void showDateMode(int row, bool dateMode);
    void applyFilterRow(int row);
    void refuseFilterRow(const QString& value, const AppError& e);
    void openOverview(const QString& query, int mediaKind);
    db::Recordset overviewRows(const QString& query, int mediaKind);
    // Puts another recordset behind the overview; header sorting and the module filters end here.
    void replaceOverview(const db::Recordset& rs);
    // Connects the entry count to the grid's model. Called once, since a second call would connect
    // the signals again and count twice for each change.
    void followShownRows();
    // The one source object that is passed to module forms, the link manager, the budget dialog
    // and the deletion.
    MainOverviewSource* m_overview = nullptr;
    void buildFilterArea();
    void buildMenus();
    void buildProgramMenu(QMenu* menu);
    void buildPopup();
    void buildToolbar();
    void buildStatusBar();
    QAction* addItem(QMenu* menu, const QString& name, const QString& caption,
                     void (frmMain::*handler)(), const QKeySequence& shortcut = {});
    void addModuleItem(QMenu* menu, modules::Area area);
    void selectModuleEntry(int module);
    void layoutModuleBar(int H);
    void layoutTabButtons();
    void hideUnusedTabButtons();
    int toolbarHeight() const;
    int statusBarHeight() const;
    void runTool(void (*open)(OverviewSource&));

    // Menu handlers.
    void mnuExit_Click();
    void mnuNewEntry_Click();
    void mnuToolbar_Click();
    void mnuStatusBar_Click();
    void mnuCallZORPictureEditor_Click();
    void mnuOpenRecentModul_Click();
    void mnuHilfe_Click();
    void mnuSupport_Click();
    void mnuAbout_Click();
    void mnuCurrConvert_Click();
    void mnuVelundaUpgrade_Click();
    void mnuHomeVLXBricks_Click();
    void mnuPrintHint_Click();
    void mnuConfiguration_Click();
    void mnuTravelCostUserData_Click();
    void mnuExternalApps_Click();
    void mnuImport_Click();
    void mnuLinkManager_Click();
    void mnuTabelEditor_Click();
    void mnuTravelCostCurrency_Click();
    void mnuCut_Click();
    void mnuCopy_Click();
    void mnuPaste_Click();
    void mnuPOPUP_ASCII_Export_Click();
};

// The loaded main window (a fresh one after it was unloaded).
inline FormHolder<frmMain> frmMainForm;
