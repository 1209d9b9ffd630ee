#pragma once
// The supplies' module form: one supply at a time on a copy of the
// overview's cursor, with its master data, advice, the suppliers shared with
// the wine cellar, the lookup tables, its picture and voice comment and the
// lists, on seven pages (page 0, the supply list, stays hidden).

#include "launch/PictureCommands.h"
#include "launch/SupplierPage.h"

#include "services/kit/ModuleFormBase.h"

class AmountBox;
class DBCombo;
class DTPicker;
class DataControl;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ReportPage;
class SelectionPage;

namespace fieldpage {
struct Field;
}

class frmVorrat : public ModuleFormBase {
public:
    explicit frmVorrat(OverviewSource& overview);

    QLineEdit* txtDefaultFeld(int = 0) override;

    DataControl* datBezugsquellen;
    DataControl* datGebinde;
    DataControl* datKategorie;
    DataControl* datBezeichnungDistinct;
    DataControl* datArtikelDistinct;
    DataControl* datZahlungsbedingungen;
    DataControl* datLager_Distinct;

    SelectionPage* m_list;                 // page 0
    DBCombo* m_title;                      // txtDefaultFeld: the designation, a free-text list
    DBCombo* cboZahlungsbedingungen;
    QList<DTPicker*> m_dates;              // purchase, expiry, sale
    QList<AmountBox*> m_amounts;           // txtEKPreis, txtZeitwert, txtVKPreis
    supplierpage::Page m_suppliers;        // page 3
    basVelunda::RecordMedia m_media;       // page 5
    ReportPage* m_reports;                 // page 6
    QCheckBox* chkLagerorteAlle;
    DBCombo* cboLagerorte;
    QCheckBox* chkKategorienAlle;
    DBCombo* cboKategorien;

protected:
    void SetUpForm() override;
    void RefreshLists() override;
    void Form_Activate() override;

private:
    QWidget* buildListPage();
    QWidget* buildMasterPage();
    QList<fieldpage::Field> masterFields() const;
    QWidget* buildAdvicePage();
    QWidget* buildSupplierPage();
    QWidget* buildTablesPage();
    QWidget* buildMediaPage();
    QWidget* buildReportsPage();
    void buildNarrowing();
    void connectHandlers();

    void datPando_Reposition() override;
    void SSTab1_Click(int previous) override;
    void cmdDruckVorschau_Click(int index);
    void refreshFreeTextLists();

};
