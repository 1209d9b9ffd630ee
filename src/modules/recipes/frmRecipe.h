#pragma once
// The recipe module form: one recipe at a time on a copy of the overview's
// cursor. Page 0 (the recipe list with its selections) stays hidden; page 1
// holds name, author and the five lookups, page 2 ingredients and
// preparation, page 3 the menus, page 4 the lookup tables, page 5 picture
// and voice comment, page 6 the lists and charts.

#include "services/kit/ModuleFormBase.h"

#include "launch/PictureCommands.h"

#include <QString>

class ComboBox;
class DBCombo;
class DBGrid;
class DataControl;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class ReportPage;
class SelectionPage;

class frmRecipe : public ModuleFormBase {
public:
    explicit frmRecipe(OverviewSource& overview);

    DataControl* datRezeptAnlass;
    DataControl* datHerkunftsland;
    DataControl* datServierfolge;
    DataControl* datInhalte;
    DataControl* datRezeptGeschmack;
    DataControl* datMenues;

    // page 0
    SelectionPage* m_list;
    DBGrid* dbgrdUebersicht;
    QLineEdit* txtFreeSearch;
    QCheckBox* chkAuswahlAlle;
    // page 1
    QLineEdit* txtAutor;
    QListWidget* lstMenuesDiesesRezepts;
    // page 2
    QLineEdit* txtRezeptname2;
    QLineEdit* txtPersonenZahl;
    QLineEdit* txtDauer;
    QPlainTextEdit* txtZutaten;
    QPlainTextEdit* txtNotizen;   // hidden; edited through the notes editor
    QPushButton* cmdPrint;
    QPushButton* cmdNotizen;
    QPushButton* cmdMultimedia;
    // page 3
    DBGrid* grdMenueListe;
    QPushButton* cmdMenueZeigen;
    QPushButton* cmdMenueBearbeiten;
    QPushButton* cmdMenueNeu;
    QPushButton* cmdMenueLoeschen;
    QLabel* lblRezeptDetailID;    // hands a recipe's key to the details viewer
    // page 4
    QPushButton* cmdTabellenEditor;
    // page 5
    QLineEdit* txtName2;
    // page 6
    ReportPage* m_reports;
    QCheckBox* chkSpeisefolgenAlle;
    QCheckBox* chkGeschmackAlle;
    QCheckBox* chkInhaltsliste;
    DBCombo* cboSpeisefolgen;
    DBCombo* cboInhalte;
    DBCombo* cboGeschmackAlle;
    DBCombo* cboAnlassListe;
    QPushButton* cmdDruckVorschau;

    bool hasRecipe() const;
    qint64 currentRecipeId() const;
    // The key of the menu current in the menu list; 0 for none.
    qint64 currentMenuId() const;

    // Lists the menus that contain the current recipe.
    void LoadMenusOfRecipe();
    // Shows the recipe with that key read-only over opener, as the menu
    // viewer does.
    void ShowRecipeDetails(const QVariant& rezeptId, QWidget* opener);

    void cmdDruckVorschau_Click();
    void cmdPrint_Click();

protected:
    void SetUpForm() override;
    void RefreshLists() override;
    void Form_Activate() override;

private:
    QWidget* buildListPage();
    QWidget* buildMasterPage();
    QWidget* buildRecipePage();
    QWidget* buildMenuPage();
    QWidget* buildTablesPage();
    QWidget* buildMediaPage();
    QWidget* buildReportsPage();
    void buildReportFilters();
    void connectHandlers();
    void connectPageFocus();

    void datPando_Reposition() override;
    void datMenues_Reposition();
    void SSTab1_Click(int previous) override;
    QWidget* firstOfPage(int page) const;
    void cmdNotizen_Click();
    void cmdMenueNeu_Click();
    void cmdMenueBearbeiten_Click();
    void cmdMenueZeigen_Click();
    void cmdMenueLoeschen_Click();
    void optListeNummer_Click(int index);
    void blankBecomesZero(QLineEdit* box);

    basVelunda::RecordMedia m_media;
};
