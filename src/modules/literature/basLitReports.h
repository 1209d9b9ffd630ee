#pragma once
// The literature lists: which template a choice of the report page prints
// and with which selection formula.

#include "services/kit/ReportLaunch.h"

#include <QString>

namespace basLitReports {

enum List { WholeCatalogue, ByAuthor, ByEditor, ByPublisher, ByType, Keywords, ListCount };
enum Whole { Overview, Detail, WithKeywords };

// What the report page shows when the preview starts.
struct Choice {
    int list = WholeCatalogue;
    int whole = Overview;        // the form of the whole catalogue
    bool all = true;             // the list's "Alle" box
    QString value;               // the text of the list's combo
    bool onlyPresent = false;    // "Nur vorhandene zeigen"
};

// The captions of the lists, in the page's order.
const char* Caption(int list);

// The template and formula of a choice. The chosen value is a quoted text
// of the formula, so an apostrophe in it selects exactly that value.
ReportLaunch::Request ListRequest(const Choice& choice);

} // namespace basLitReports
