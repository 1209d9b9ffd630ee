#pragma once
// The frame of a module form, described by a few values and built by
// ModuleFormBase::BuildFrame: the title bar (title, record buttons, the
// form's own buttons, logo, "Zurueck") above the tab pages. The forms
// differ only in these values; what a form adds goes into the layouts
// handed back.
//
//   const moduleframe::Parts frame = BuildFrame({.title = "Haushaltsbuch", .newButton = false});
//   frame.own->addWidget(sftBtnBudget);
//   frame.tabs->addTab(buildListPage(), QStringLiteral("Belegliste"));

#include <QMargins>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;
class QVBoxLayout;
class SSTab;

namespace moduleframe {

// Where "Zurueck" (cmdEscape) goes; Esc closes the form either way.
enum class Escape {
    InBar,        // at the right end of the title bar
    OutOfSight,   // outside the visible area
};

struct Frame {
    const char* title = "";       // text of lblFormTitle (UTF-8)
    bool showTitle = false;       // bold at the left of the bar; otherwise kept hidden
    bool buttonsRight = false;    // the record buttons after the bar's stretch
    bool newButton = true;        // false: sftBtnNew hidden (new records come from elsewhere)
    bool recordButtons = true;    // false: all three record buttons hidden (the form moves by other means)
    int buttonWidth = 420;        // twips, each record button
    int buttonHeight = 360;
    int logoSize = 360;           // twips square; 0: the logo is hidden
    Escape escape = Escape::InBar;
    int tabPadding = 5;           // pixels either side of a tab caption; -1: the style's own tabs
    QMargins margins = {4, 4, 4, 4};
};

// What the frame was built with.
struct Parts {
    QVBoxLayout* layout = nullptr;   // the form's layout: the bar, then the tabs
    QHBoxLayout* bar = nullptr;      // the title bar
    QHBoxLayout* own = nullptr;      // right after the record buttons, for the form's own buttons
    QLabel* title = nullptr;         // lblFormTitle
    QLabel* logo = nullptr;          // imgLOGO
    SSTab* tabs = nullptr;           // SSTab1, still without pages
};

// A button of the title bar, flat as the record buttons: text, tool tip
// (UTF-8) and size in twips. Returns button.
QPushButton* FlatButton(QPushButton* button, const char* text, const char* tip, int widthTwips = 420,
                        int heightTwips = 360);

// Whenever control gets the keyboard focus from elsewhere (the focus order
// reaching it while another page is shown), tabs shows page.
void PageOnFocus(SSTab* tabs, QWidget* control, int page);

// The tab style of the module forms: flat grey captions side by side, the
// chosen one white; padding pixels either side of each caption.
void StyleTabs(QTabWidget* tabs, int padding = 5);

// The spin and date boxes on the pages of tabs that StyleTabs styled keep
// the height they had while the tab style was the whole tab control's. Run
// on the pages' boxes before the form is first polished.
void KeepBoxHeights(QTabWidget* tabs);

} // namespace moduleframe
