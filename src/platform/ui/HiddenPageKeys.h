#pragma once
// Access keys of a tab page the user never sees (a module form's list page,
// kept hidden): its buttons, tick boxes and options stay reachable through
// the access keys of their captions ("&Alle zeigen": Alt+A). A key that a
// control in view takes keeps going there; one that none takes works the
// hidden page's control of that key as a click would.
//
// In the tab control's window an Alt key never types its letter into a
// field, whether a control takes it or not.

class SSTab;

namespace hiddenpagekeys {

// For as long as the tab control lives; the page counts only while hidden
// (SSTab::setTabVisible(page, false)).
void Keep(SSTab* tabs, int page);

} // namespace hiddenpagekeys
