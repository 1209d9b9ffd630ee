#pragma once
// The module form of the three collections (frmSammlung, frmMuenzen,
// frmBriefmarken): one record at a time on a copy of the overview's cursor,
// with its master data, the coins' glossary, the lookup tables, the
// record's picture and comment, the picture archive of the collection and
// its reports. What differs between the collections comes from their row of
// the identity table (basSammlung).

#include "modules/collections/basSammlung.h"

#include "services/kit/ModuleFormBase.h"

#include "launch/PictureCommands.h"

#include <QHash>
#include <QString>

class DBCombo;
class DBGrid;
class DataControl;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class ReportPage;
class SSTab;
class SelectionPage;

class frmCollection : public ModuleFormBase {
public:
    frmCollection(basSammlung::Collection collection, OverviewSource& overview);
    ~frmCollection() override;

    const basSammlung::Identity& identity() const { return m_id; }
    // A data control of the form by its name (datKategorie, datSerie ...).
    DataControl* dataControl(const QString& name) const { return m_controls.value(name); }

    DataControl* datPando2;              // the picture archive's records
    SelectionPage* m_list;               // page 0: the form's own list
    SelectionPage* m_pictures;           // the picture archive's selection
    ReportPage* m_reports;
    basVelunda::RecordMedia m_media;     // the record's picture and comment
    QPushButton* cmdBildLoeschen2 = nullptr;
    QPushButton* cmdBrowser = nullptr;

    // Handlers.
    void datPando_Reposition() override;
    void SSTab1_Click(int previous) override;
    void cmdBildAnsicht2_Click();
    void cmdBildDrucken2_Click();
    void cmdBildLoeschen2_Click();
    void cmdBrowser_Click();
    void cmdCopyBegriff_Click();
    void cmdCopyErl_Click();
    void cmdDruckVorschau_Click();

protected:
    void SetUpForm() override;
    void RefreshLists() override;

private:
    void buildFrame();
    QWidget* buildListPage();
    QWidget* buildMasterPage();
    void buildMasterFields(QWidget* frame);
    QWidget* buildGlossaryPage();
    QWidget* buildTablesPage();
    QWidget* buildMediaPage();
    QWidget* buildPicturePage();
    QWidget* buildReportsPage();
    void placeReportFilters();
    void connectHandlers();
    // The control that takes the focus when the page comes to the front.
    QWidget* firstOfPage(int page) const;
    basVelunda::RecordMedia archiveRow() const;

    const basSammlung::Identity& m_id;
    QHash<QString, DataControl*> m_controls;
    QHash<QString, QWidget*> m_pageFocus;   // page caption -> control
    QList<QPair<QCheckBox*, DBCombo*>> m_reportFilters;   // by report index; null when none
    QLabel* lblBegriff = nullptr;
    QPlainTextEdit* txtGlossar = nullptr;
};
