#pragma once
// The suppliers page shared by the supplies and the wine cellar: both keep
// their suppliers in one table (qryVorratBezugsquelle), so what is added,
// changed or deleted on one form is so on the other. A grid of names and
// contacts, the current supplier's fields beside it, "Neu" and "Löschen"
// for one supplier, "Löschen" of every shown supplier (after a warning that
// names the other module) and the economy links.
//
//   m_suppliers = supplierpage::Build(page, datBezugsquellen, overview(), {
//       .otherModule = "Weinkellerverwaltung", .thisModule = "Vorratsverwaltung"});

#include "services/kit/FieldPage.h"

#include <QList>

class DBGrid;
class DataControl;
class OverviewSource;
class QLineEdit;
class QPushButton;
class QWidget;

namespace supplierpage {

struct Options {
    const char* thisModule = "";    // "Vorratsverwaltung": where the deletion runs
    const char* otherModule = "";   // "Weinkellerverwaltung": the module sharing the rows
    int linkArea = 19;              // "Link Manager 'Wirtschaft'"
    // Further fields of the supplier a module shows below the common ones
    // (the wine cellar's main region and estate), bound to the same rows.
    QList<fieldpage::Field> extraFields = {};
    // The warning before every shown supplier is deleted, as this module
    // words it (UTF-8); none: the one built from the two module names.
    const char* deletionWarning = nullptr;
};

struct Page {
    DataControl* data = nullptr;
    DBGrid* grid = nullptr;                   // dbgrdBezugsquellen
    QLineEdit* name = nullptr;                // txtBezugsquelle, first field of the page
    QPushButton* newSupplier = nullptr;       // cmdBezugsquelleNeu
    QPushButton* deleteSupplier = nullptr;    // cmdBezugsquelleLoeschen
    QPushButton* deleteShown = nullptr;       // cmdKillBezugRecordset
    QPushButton* exportShown = nullptr;       // cmdExportBezugRecordset (without action)
    QPushButton* links = nullptr;             // cmdLinkManagerWirtschaft
    fieldpage::Controls fields;
};

// Builds the page into page and wires its commands; data reads the
// suppliers (qryVorratBezugsquelle), overview is the main window the link
// manager and the deletion report to.
Page Build(QWidget* page, DataControl* data, OverviewSource* overview, const Options& options);

// The commands, as the page's buttons run them.
// A supplier named "Neue Bezugsquelle", stored at once and shown, its name selected.
void NewSupplier(const Page& page);
// The shown supplier, after the question; "Keine Eintragungen gefunden." when there is none.
void DeleteSupplier(const Page& page);
// Every shown supplier, after the warning that the other module loses them too.
void DeleteShownSuppliers(const Page& page, OverviewSource* overview, const Options& options);

} // namespace supplierpage
