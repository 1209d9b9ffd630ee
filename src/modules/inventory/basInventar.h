#pragma once
// Rules of the household inventory that its form and tests share: the
// proof kind read back from its stored text, the lists of the report page
// with their templates and formulas, and the lookup tables of the tables page.

#include "services/kit/ReportLaunch.h"

#include <QString>

namespace basInventar {

// The option of the proof kind that a stored ArchiviertAls selects: its
// leading number ("2" and "2 Sonstiges" give 2), 0 for an empty text or one
// without a leading number. The form selects only 0, 1 and 2.
int ProofKindOf(const QString& stored);

// The six lists of the report page, by their option's index.
enum InventoryList {
    GesamtesInventar = 0,   // "Gesamtes Inventar im Detail"
    Standortliste = 1,
    Kategorienliste = 2,
    Versicherungsliste = 3,
    Schadensmeldungen = 4,
    Garantieliste = 5,
};
inline constexpr int kListCount = 6;

// The caption of a list's option.
const char* ListCaption(int list);

struct ListChoice {
    int list = GesamtesInventar;
    bool all = true;          // the "Alle" box of the location or category list
    QString value;            // the text of the location or category list
    bool expired = false;     // "Abgelaufene Garantie"
};

// The template and formula of the chosen list: "InvStOrt.rpt" with
// {qryHaushalt.HaushaltStandort}='Keller' when "Alle" is cleared. The value
// is quoted, so a name with an apostrophe still selects exactly that name.
// Failures other than the missing printer pass without a message.
ReportLaunch::Request ListRequest(const ListChoice& choice);

} // namespace basInventar
