#pragma once
// The media lists: a template per list and kind, and the selection formula
// built from the report page's narrowing controls.

#include "services/kit/ReportLaunch.h"

#include <QString>

class QWidget;
class ReportPage;
class frmCDVideo;

namespace basCDVideoReports {

// The template of list 0..5 for kind 0..4; "" for anything else.
QString TemplateOf(int list, int kind);

// The category formula of a kind, the lending kind formula and the CD title formula.
QString CategoryFormula(int kind, const QString& category);
QString KindFormula(int kind);
QString TitleFormula(const QString& title);

// What the page's choices ask for: the template and formula of the list;
// missingCategory is set when list 1 is narrowed but no category is chosen.
struct Choices {
    int list = 0;
    int kind = 0;
    bool allCategories = true;
    QString category;           // "" when none is chosen
    bool allLendings = true;
    bool allTitles = true;
    QString title;
};
ReportLaunch::Request RequestOf(const Choices& choices, bool* missingCategory = nullptr);

// The preview of the report page's chosen list on the form's kind.
void Preview(frmCDVideo& form, int list);
// The page's narrowing controls follow the chosen list.
void WireChoices(frmCDVideo& form, QWidget& pageWidget, ReportPage& page);

} // namespace basCDVideoReports
