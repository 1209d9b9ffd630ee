#pragma once
// The wine cellar's module form: one wine at a time on a copy of the
// overview's cursor, on eight pages: the wine list with its selections
// (page 0, hidden), the wine's fields, the serving advisor, the suppliers
// shared with the supplies, the lookup tables, the grapes in a white and a
// red half, the wine's pictures and voice comment, and the lists.

#include "launch/PictureCommands.h"
#include "launch/SupplierPage.h"

#include "services/kit/ModuleFormBase.h"

#include <QList>
#include <QString>

class AmountBox;
class DBCombo;
class DBList;
class DTPicker;
class DataControl;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class ReportPage;
class SSTab;
class SelectionPage;

namespace fieldpage {
struct Field;
}

class frmWines : public ModuleFormBase {
public:
    explicit frmWines(OverviewSource& overview);

    QLineEdit* txtDefaultFeld(int = 0) override { return m_title; }

    DataControl* datFarbe;
    DataControl* datGang;
    DataControl* datTrauben;
    DataControl* datWeinart;
    DataControl* datWeingut;
    DataControl* datWeinland;
    DataControl* datAnbaugebiet;
    DataControl* datQualitaet;
    DataControl* datFlaschenGroesse;
    DataControl* datTraubenWeiss;
    DataControl* datTraubenRot;
    DataControl* datBezugsquellen;
    DataControl* datBezugHauptRegion;
    DataControl* datBezugHauptWeingut;
    DataControl* datWelcherWein;
    DataControl* datVelundaVorschlag;

    // page 0
    SelectionPage* m_list = nullptr;
    // page 1
    QLineEdit* m_title = nullptr;
    AmountBox* txtPreis = nullptr;
    QLineEdit* txtJahrgang = nullptr;
    QLineEdit* txtAnzahlFlaschen = nullptr;
    QList<DTPicker*> m_dates;                // purchase, drink-by
    QRadioButton* optWeinfarbe[2] = {};      // "rot", "weiß"
    DBCombo* cboTrauben = nullptr;
    // page 2
    QRadioButton* optWeinZuGang[7] = {};
    DBList* lstEssenZuGang = nullptr;
    QPlainTextEdit* txtVelundaVorschlag = nullptr;
    QLineEdit* txtWeinGangKategorie = nullptr;
    QPushButton* cmdWeinkellerBestandPruefen = nullptr;
    // page 3
    supplierpage::Page m_suppliers;
    // page 5: index 0 the white half, 1 the red one
    struct GrapeHalf {
        DataControl* data = nullptr;
        QLineEdit* name = nullptr;
        DBCombo* list = nullptr;
        QPlainTextEdit* explanation = nullptr;
        QPushButton* add = nullptr;
        QPushButton* remove = nullptr;
        bool red = false;
    };
    GrapeHalf m_grapes[2];
    // page 6
    QRadioButton* optFlascheOderEtikett[2] = {};
    basVelunda::RecordMedia m_bottle;        // the bottle or label picture, by the kind chosen
    basVelunda::RecordMedia m_map;           // the map picture and the voice comment
    // page 7
    ReportPage* m_reports = nullptr;
    QRadioButton* optWeinListeDetail[2] = {};
    QCheckBox* chkWeinsortenlisteAlle = nullptr;
    QCheckBox* chkLaenderListeAlle = nullptr;
    QCheckBox* chkAnbaugebietAlle = nullptr;
    QCheckBox* chkBezugListe = nullptr;
    DBCombo* cboWeinsortenListe = nullptr;
    DBCombo* cboLanderListe = nullptr;
    DBCombo* cboAnbaugebietsListe = nullptr;
    DBCombo* cboWeingutListe = nullptr;
    DBCombo* cboBezugHauptRegionListe = nullptr;
    DBCombo* cboBezugHauptWeingutListe = nullptr;

protected:
    void SetUpForm() override;
    void RefreshLists() override;
    void Form_Activate() override;

private:
    QWidget* buildListPage();
    QWidget* buildMasterPage();
    QList<fieldpage::Field> masterFields();
    QWidget* buildDescription();
    QWidget* buildAdvicePage();
    QWidget* buildSupplierPage();
    QWidget* buildTablesPage();
    QWidget* buildGrapesPage();
    QGroupBox* buildGrapeHalf(GrapeHalf& half, const char* title, const char* frameName, const char* suffix);
    QWidget* buildMediaPage();
    QGroupBox* buildBottleFrame(QWidget* page);
    QWidget* buildReportsPage();
    void connectHandlers();
    void connectPageFocus();
    void attachFieldChecks();
    void checkBottleCount();

    // the shown wine
    void datPando_Reposition() override;
    void SSTab1_Click(int previous) override;
    void optWeinfarbe_Click(int index);
    void showNoEntryYet();

    // advisor
    void optWeinZuGang_Click(int index);
    void lstEssenZuGang_Click();
    void cmdWeinkellerBestandPruefen_Click();

    // grapes
    void grapeList_Click(GrapeHalf& half, int area);
    void newGrape(GrapeHalf& half);
    void deleteGrape(GrapeHalf& half);

    // pictures
    void optFlascheOderEtikett_Click();

    // reports
    void buildReportFilters();
    void connectReportFilters();
    void optListeNummer_Click(int index);
    void cmdDruckVorschau_Click(int index);

    QLineEdit* txtPfadZumBildFlasche = nullptr;
    QLineEdit* txtPfadZumBildEtikett = nullptr;
};
