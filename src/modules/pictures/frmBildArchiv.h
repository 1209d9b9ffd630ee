#pragma once
// The picture archive module form: one entry per picture on a copy of the
// overview's cursor. Page 0 (the list with its selections) stays hidden;
// the other pages hold the entry's data, the lookup tables, its picture and
// voice comment, the selection of the entries with a digital picture, the
// reports and a search for picture files on the computer.

#include "services/kit/ModuleFormBase.h"

#include "launch/PictureCommands.h"

#include "services/records/SelectionState.h"

#include <QList>

class ComboBox;
class DBGrid;
class DTPicker;
class DataControl;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class ReportPage;
class SelectionPage;

class frmBildArchiv : public ModuleFormBase {
public:
    explicit frmBildArchiv(OverviewSource& overview);

    DataControl* datOrt;
    DataControl* datKategorie;
    DataControl* datGruppe;
    DataControl* datTyp;
    DataControl* datQuelle;
    DataControl* datProduzent;
    DataControl* datPando2;   // the entries with a digital picture (page 4)

    SelectionPage* m_list;
    QLineEdit* txtPfadZumDigitalenBild;
    DTPicker* DTPicker1;
    QLabel* Lead1;            // the thumbnail
    QPushButton* cmdVonPlatte;
    QPushButton* cmdBildAnsicht;

    // page 4
    QList<ComboBox*> m_digitalLists;   // category, group, producer, type
    QLineEdit* txtAuswahlVon2;
    QLineEdit* txtAuswahlBis2;
    QCheckBox* chkAuswahlAlle2;
    DBGrid* dbgrdUebersicht2;

    // page 5
    ReportPage* m_reports;
    QRadioButton* optDetail;
    QList<QCheckBox*> m_reportAll;     // lists 1 to 4
    QList<ComboBox*> m_reportValues;

    // page 6
    ComboBox* drvList;
    QListWidget* dirList;
    QListWidget* filList;
    ComboBox* cboSearchSpec;
    QLineEdit* txtSearchSpec_X;
    QLabel* Lead2;                     // the preview
    QString m_folder;                  // the folder list's path

    // The path of the marked file; empty when none is marked.
    QString MarkedFile() const;

protected:
    void SetUpForm() override;
    void RefreshLists() override;
    void Form_Activate() override;

private:
    QWidget* buildOverviewPage();
    QWidget* buildMasterPage();
    QWidget* buildTablesPage();
    QWidget* buildMediaPage();
    QWidget* buildDigitalPage();
    QWidget* buildReportsPage();
    QWidget* buildDiscPage();
    void connectHandlers();
    void connectDigitalPage();
    void connectDiscPage();

    void datPando_Reposition() override;
    void ShowCurrentPicture();
    void SSTab1_Click(int previous) override;
    void cmdVonPlatte_Click();
    void cmdBildAnsicht_Click();

    // page 4
    void FillDigitalFilterCombos();
    void digitalListChosen(int index);
    void cmdZeitraumAuswahl2_Click();
    void chkAuswahlAlle2_Click();
    void showDigital(const QString& query, const QList<SelectionState::Parameter>& parameters = {});
    bool digitalPictureChosen();
    void cmdBildAnsicht2_Click();
    void cmdBildDrucken2_Click();
    void cmdBildLoeschen2_Click();
    void cmdBrowser_Click();

    // page 5
    void optListeNummer_Click(int index);
    void cmdDruckVorschau_Click();

    // page 6
    void drvList_Change();
    void setFolder(const QString& folder);
    void listFiles();
    void clearPreview();
    void filList_Click();
    void cmdBrowseAnsicht_Click();
    void cmdBrowseDruck_Click();
    void cmdBildLoeschen_Click();
    void cmdBrowserBrowser_Click();
    void cmdAddToArchive_Click();
    bool addEntry(const QString& title, const QString& path);

    basVelunda::RecordMedia m_media;
    SelectionState m_digital;   // the selection of page 4, re-run on every change of entry
};
