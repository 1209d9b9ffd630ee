#pragma once
// The literature module form: one title at a time on a copy of the
// overview's cursor. Page 1 finds titles (quick search, keyword, free text,
// comfort search), page 2 lists the found titles, page 3 edits the title,
// page 4 looks it up at online bookshops, page 5 opens the lookup tables,
// page 6 attaches sound, text, pictures and videos, page 7 prints lists.

#include "services/kit/ModuleFormBase.h"
#include "services/kit/ReportLaunch.h"
#include "services/records/SelectionState.h"

#include "launch/PictureCommands.h"

#include <QList>
#include <QString>

class ComboBox;
class DBCombo;
class DBGrid;
class DataControl;
class QCheckBox;
class QLabel;
class QListWidget;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class ReportPage;
namespace fieldpage {
struct Field;
}

class frmLiteratur : public ModuleFormBase {
public:
    explicit frmLiteratur(OverviewSource& overview);

    DataControl* datAutor;
    DataControl* datHerausgeber;
    DataControl* datErschienen;
    DataControl* datVerlag;
    DataControl* datLitTyp;
    DataControl* datLitBewert;
    DataControl* datLitOrt;
    DataControl* datStichworteDistinct;

    // Every title: what a header click on page 2 sorts and "&Exportieren"
    // writes, whatever the last search found. The last click and its
    // direction last while the form is open.
    SelectionState m_titles{{.sortOutlivesSelection = true}};

    // page 1
    QLineEdit* txtQuickSearch;
    ComboBox* cboFieldSearch;
    QPushButton* cmdFeldSuche;
    QCheckBox* chkShowAll;
    DBCombo* cboStichworte;
    QPushButton* cmdStichwortSuche;
    QLineEdit* txtFreeText;
    QPushButton* cmdFreeSearch;
    ComboBox* cboScrit[4];
    ComboBox* cboCompare[4];
    ComboBox* cboCritVal[4];
    ComboBox* cboBool[3];
    QCheckBox* chkMore[3];
    QLabel* lblBool;
    QPushButton* cmdExecuteQuery;
    // page 2
    DBGrid* dbgrdUebersicht;
    QLineEdit* txtRecCount;
    QPushButton* cmdNewSearch;
    QPushButton* cmdKillRecordset;
    QPushButton* cmdExportRecordset;
    // page 3
    QListWidget* lstKeywords;
    QLineEdit* txtBuchpreis;
    QCheckBox* chkPathToText;
    QPushButton* cmdEditKeywords;
    QPushButton* cmdNotes;
    QPlainTextEdit* txtNotiz;
    // page 4
    QLineEdit* txtInetTitel;
    QLineEdit* txtInetSuche;
    QPushButton* cmdSearchShop[3];
    // page 6
    QLineEdit* txtMultiTitel;
    QLineEdit* txtPathToPCText;
    QPushButton* cmdSelectTextOnPC;
    QPushButton* cmdShowText;
    QPushButton* cmdBildarchiv;
    QPushButton* cmdVideoArchiv;
    // page 7
    ReportPage* m_reports;

    // Refills the title's keyword list.
    void LoadTitleKeywords();
    qint64 currentLitId() const;
    bool hasTitles() const;

protected:
    void SetUpForm() override;
    void RefreshLists() override;
    void PrintPreview() override;
    void Form_Activate() override;

private:
    QWidget* buildSearchPage();
    QWidget* buildQuickSearch();
    QWidget* buildKeywordSearch();
    QWidget* buildComfortSearch();
    QWidget* buildResultPage();
    QWidget* buildMasterPage();
    QList<fieldpage::Field> masterFields() const;
    QWidget* buildWebPage();
    QWidget* buildTablesPage();
    QWidget* buildMediaPage();
    QWidget* buildReportsPage();
    QWidget* buildReportFilters(QWidget* page);
    void connectHandlers();
    void connectSearches();
    void connectPageFocus();

    // searches
    void showResult(const QString& statement, const QList<SelectionState::Parameter>& parameters);
    void cmdFeldSuche_Click();
    void cmdStichwortSuche_Click();
    void cmdFreeSearch_Click();
    void chkShowAll_Click();
    void cmdNewSearch_Click();
    void cmdExecuteQuery_Click();
    void clearOtherSearches(QObject* keep);
    void ResetComfortSearch();
    void ResetCompareOperators();
    void cboScrit_Click(int row);
    void chkMore_Click(int row);
    void showComfortRow(int row, bool on);

    // the shown title
    void datPando_Reposition() override;
    void SSTab1_Click(int previous) override;
    void fillLookupCombos();
    void cmdKillRecordset_Click();
    void cmdExportRecordset_Click();
    void dbgrdUebersicht_HeadClick(int column);

    // commands
    void cmdEditKeywords_Click();
    void cmdNotes_Click();
    void cmdSelectTextOnPC_Click();
    void cmdShowText_Click();
    void cmdBildarchiv_Click();
    void cmdVideoArchiv_Click();
    void cmdSearchShop_Click(int shop);
    void SSTab1_OLEDragDrop(const QStringList& files);

    // reports
    void optListeNummer_Click(int index);
    ReportLaunch::Request reportRequest();

    basVelunda::RecordMedia m_media;
    QList<QRadioButton*> optWhole;
    QCheckBox* chkAlle[4];
    DBCombo* cboReport[4];
    QWidget* fraReport1;
    QRadioButton* optOnlyPresent;
    bool m_resetting = false;
    bool m_listsRead = false;   // the lookup lists were read by the load
};
