#pragma once
// The media library: CDs, video cassettes, DVDs, other data carriers and
// books in one record set, one kind at a time (the main window's choice),
// with the contents of a medium, its lending, lookup tables, picture and
// voice comment and reports. Page 0, the list with its selections, stays
// hidden.

#include "services/kit/ModuleFormBase.h"

#include "launch/PictureCommands.h"

#include <QList>
#include <QVariant>
#include <QVector>

class ComboBox;
class DBGrid;
class DTPicker;
class DataControl;
class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class ReportPage;
class SelectionPage;

class frmCDVideo : public ModuleFormBase {
public:
    explicit frmCDVideo(OverviewSource& overview);

    QLineEdit* txtDefaultFeld(int index = 0) override { return m_titles.value(index); }

    // The kind the main window lists: 0 CD .. 4 book, -1 none.
    int kind() const;
    // Turns the form into the form of a kind (captions, frames, lists).
    void SetupMediaType(int kind);
    // Re-opens the lending list for the kind and the option chosen.
    void LoadLendingList();
    // Shows every medium of the kind (the kind options and "Alle zeigen").
    void ShowAllOfMediaType();
    // Fills the report page's CD title list when the list changed since.
    void fillTitleList();
    // The shown medium's key; null when the list is empty.
    QVariant shownMediumKey() const;

    DataControl* datCDAVInhalte;
    DataControl* datVerleihDaten;
    DataControl* datAufbewahrungCD;
    DataControl* datMEDIATyp;
    DataControl* datFormatBuch;
    DataControl* datCategory[5];
    DataControl* datSecond[5];
    DataControl* datThird[5];

    SelectionPage* m_list;
    ReportPage* m_reports = nullptr;
    QLabel* lblFormTitle;
    QGroupBox* m_masterFrames[5];
    QList<DBGrid*> m_contentGrids;   // CD, DVD, carrier
    ComboBox* cboAuswahlKategorie;
    ComboBox* cboAuswahlInterpretTitelTypenVerlage;
    ComboBox* cboAuswahlHerstKomponRegieAutor;
    ComboBox* cboAuswahlAufbewahrungsOrte;
    ComboBox* cboDruckKategorie = nullptr;
    ComboBox* cboDruckCDs = nullptr;
    QLineEdit* txtAuswahlFreitextSuche;
    QVector<qint16> aiKategorieID;
    QRadioButton* optVerleihanzeige[2];

protected:
    void SetUpForm() override;
    void RefreshLists() override;

private:
    QWidget* buildOverviewPage();
    void buildChoices();
    QWidget* buildMasterPage();
    QWidget* buildMasterFrame(int kind);
    QWidget* buildContents(int kind, QWidget* frame);
    QWidget* buildLendingPage();
    QGroupBox* buildLendingList();
    QWidget* buildTablesPage();
    QWidget* buildMediaPage();
    QWidget* buildReportsPage();
    void connectHandlers();
    void onClick(QAbstractButton* button, void (frmCDVideo::*handler)());

    // page 0
    void fillList(DataControl* rows, const char* shown, const char* key, QList<ComboBox*> lists);
    void FillStorageLocationCombo();
    void resetChoices(ComboBox* keep, bool emptySearch);
    void showRows(const QString& query, const QList<std::pair<QString, QVariant>>& parameters);
    void pickChosen(ComboBox* list);
    void cmdAuswahlFreitextSuche_Click();
    void optCDAudioVideo_Click();
    // record display and commands
    void datPando_Reposition() override;
    void loadContents();
    void SSTab1_Click(int previous) override;
    void cmdKillAll_Click();
    void cmdNeuerCDAVInhalt_Click();
    void cmdLoescheCDAVInhalt_Click();
    void cmdCDTitelEdit_Click();
    void cmdReadCD_Click();
    void cmdDiesenTitelVerleihen_Click();
    void cmdVerleihungUebernehmen_Click();
    void cmdZurueckerhalten_Click();
    void cmdDieseVerleihungLoeschen_Click();
    void datVerleihDaten_Reposition();
    void datPando_Validate(int action);

    QList<QLineEdit*> m_titles;
    QList<DTPicker*> m_bookDates;
    QList<DTPicker*> m_lendingDates;   // return, first and second reminder
    basVelunda::RecordMedia m_media;
    bool m_resetting = false;
    bool m_titlesStale = true;
};
