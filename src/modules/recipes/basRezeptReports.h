#pragma once
// The recipe lists and charts of page "Auswertungen" and the single-recipe
// report: which template each option prints and with which selection.

#include "services/kit/ReportLaunch.h"

#include <QString>

class QWidget;

namespace basRezeptReports {

inline constexpr int ListCount = 11;

// The option's caption (UTF-8), 0 .. ListCount - 1.
const char* Caption(int option);

// Options 1 (courses), 2 (tastes) and 5 (categories) print every recipe
// while their "Alle" box is ticked; option 7 (occasion) always selects.
struct Choice {
    int option = 0;
    bool all = true;
    QString value;   // the combo's text as shown
};

// Whether the option takes a value from its combo.
bool TakesValue(int option);

ReportLaunch::Request ListRequest(const Choice& choice);

// "Rezeinz.rpt" on the recipe with that key alone.
ReportLaunch::Request RecipeRequest(qint64 rezeptId);
// That report shown on the screen, the print hint first (over opener).
void PrintRecipe(qint64 rezeptId, QWidget* opener);

} // namespace basRezeptReports
