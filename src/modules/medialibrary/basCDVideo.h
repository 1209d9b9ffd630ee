#pragma once
// What differs between the five media kinds of the media library, as one
// table (the kind is the row), and the input rules of the media form's
// fields, as another.

#include "services/kit/FieldPage.h"

#include "platform/ui/KeyRules.h"

#include <QList>

class DataControl;
class QWidget;

namespace basCDVideo {

inline constexpr int kKinds = 5;

// One kind of medium: what the form shows while the main window lists it.
// Rows name their fields; a field left out is null (no such list, frame or
// title) or false.
struct KindLayout {
    const char* tag = nullptr;                // CD, VIDEO, MC, MEDIA, BUCH
    const char* formTitle = nullptr;          // lblFormTitle, then the window's caption
    const char* masterFrame = nullptr;        // the master-data frame shown on page 1
    const char* lendingCaption = nullptr;     // fraVerleihungen
    const char* multimediaCaption = nullptr;  // fraMultimedia
    const char* reportsCaption = nullptr;     // fraAuswertungen
    const char* completeList = nullptr;       // optCDAVVideoListe_0
    const char* secondList = nullptr;         // optCDAVVideoListe_2
    const char* thirdList = nullptr;          // optCDAVVideoListe_3
    const char* allLendings = nullptr;        // optDieseVerleihliste_1
    bool titleList = false;                   // optCDAVVideoListe_5, chkCDAVListeTitelliste, cboDruckCDs
    const char* overviewCaption = nullptr;    // fraUebersicht
    const char* secondLabel = nullptr;        // lblAuswahl2
    const char* thirdLabel = nullptr;         // lblAuswahl3
    bool freeTextSearch = false;              // lblAuswahlFreitext, txtAuswahlFreitextSuche, cmdAuswahlFreitextSuche
    int gridColumn = 0;                       // column of dbgrdUebersicht shown besides column 0
    const char* gridCaption = nullptr;
    // sources of the three selection lists
    const char* categoryQuery = nullptr;
    const char* categoryShown = nullptr;
    const char* categoryKey = nullptr;
    const char* secondQuery = nullptr;
    const char* secondShown = nullptr;
    const char* thirdQuery = nullptr;
    // the selections
    const char* categoryParameter = nullptr;  // the kind's own category parameter
    const char* secondSelection = nullptr;    // saved query of the second list
    const char* secondParameter = nullptr;
    const char* placesQuery = nullptr;        // storage-place selection
    const char* contentsFrame = nullptr;      // nullptr: the kind has no contents
    const char* newContentsTitle = nullptr;   // title of a new contents row; nullptr: the file name instead
};

// The row of kind 0 to 4; nullptr for any other kind.
const KindLayout* LayoutOf(int kind);

// The fields of a kind's master-data frame between its category (row 1)
// and its storage place, from row 2 on.
QList<fieldpage::Field> KindFields(int kind, DataControl* carrierTypes, DataControl* bookFormats);

// Every category parameter of the category selection, in the order they are set.
const QList<const char*>& CategoryParameters();

enum class InputRule {
    Length,   // typing stops at 50 characters; Backspace always passes
    Time,     // only Backspace, "." "/" and the digits type; left empty it becomes "0"
    Price,    // only Backspace, "," "-" "." "/" and the digits type; the amount check when left
    Page,     // the focus brings its page to the front
    None,
};

struct FieldRule {
    const char* control;
    InputRule rule;
    int page = -1;   // the page a Page rule brings to the front
};

// Every input control of the media form that carries a rule.
const QList<FieldRule>& FieldRules();
const FieldRule* RuleOf(const char* control);
QList<KeyRule::Rule> KeysOf(const char* control);

// The time and price checks (on leaving) of the table's fields below form.
void ApplyLeaveChecks(QWidget& form);

// "Titel " and the track number: the title of a track read from a CD.
QString TrackTitle(int track);

} // namespace basCDVideo
