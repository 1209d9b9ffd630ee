/*
 * Holds the two tables that drive the media form and the small functions that read them. The kind
 * number picks a row of layouts with captions, frames and query names; the control name picks an
 * input rule. KeysOf turns that rule into a filter for typing, while ApplyLeaveChecks attaches
 * what happens when a field is left. Both tables are constant, so the pointers handed out stay
 * valid while the program runs, and the form needs no cases of its own for what they cover.
 */
#include "modules/medialibrary/basCDVideo.h"

#include "services/records/AmountInput.h"

#include <QEvent>
#include <QLineEdit>
#include <QObject>
#include <QString>
#include <QWidget>

namespace basCDVideo {

namespace {

// The position is the kind number: 0 CD, 1 VIDEO, 2 MC, 3 MEDIA, 4 BUCH. KindFields uses the same
// numbers, so rows must not be reordered here alone. The tag MC carries the DVD texts. secondList
// and thirdList name reports, secondLabel and thirdLabel selection lists, and their order can
// differ: VIDEO has Regie as second report but Hauptdarsteller as second list. VIDEO and BUCH
// leave out the contents frame; MEDIA has one but no newContentsTitle, so its new rows are titled
// by file name. Designated initializers must follow the member order of KindLayout.
const KindLayout kLayouts[kKinds] = {
    {
        .tag = "CD",
        .formTitle = "CD - Verwaltung",
        .masterFrame = "fraCDStammdaten",
        .lendingCaption = "Sie haben Ihre CD ausgeliehen. Aber auch zurückerhalten? ",
        .multimediaCaption = "Ausgewählte CD ",
        .reportsCaption = "Wählen Sie die gewünschte CD - Liste aus",
        .completeList = "Meine komplette CD - Sammlung",
        .secondList = "Liste nach Interpreten",
        .thirdList = "Liste nach Hersteller / Komponisten",
        .allLendings = "Alle CD-Verleihungen",
        .titleList = true,
        .overviewCaption = "CD - Übersicht",
        .secondLabel = "Interpreten",
        .thirdLabel = "Hersteller/Komponisten",
        .freeTextSearch = true,
        .gridColumn = 1,
        .gridCaption = "Kategorie",
        .categoryQuery = "qryCDKategorien",
        .categoryShown = "CDKategorien",
        .categoryKey = "CDKategorienID",
        .secondQuery = "qryCDInterpreten_Distinct",
        .secondShown = "VerlagInterpretDarsteller",
        .thirdQuery = "qryCDHersteller_Distinct",
        .categoryParameter = "SelectedCDKategorie",
        .secondSelection = "qryCDAV_PandoCompletti_Auswahl2Popup",
        .secondParameter = "SelectedVerlagInterpretDarst",
        .placesQuery = "qryCDAV_PandoCompletti_AuswahlCDOrte",
        .contentsFrame = "fraCDInhalte",
        .newContentsTitle = "Neuer CD Titel",
    },
    {
        .tag = "VIDEO",
        .formTitle = "Videoverwaltung",
        .masterFrame = "fraVIDEOStammdaten",
        .lendingCaption = "Sie haben Ihre Videokassetten ausgeliehen. Aber auch zurückerhalten? ",
        .multimediaCaption = "Ausgewählte Videokassette ",
        .reportsCaption = "Wählen Sie die gewünschte Video - Liste aus",
        .completeList = "Meine komplette Video - Sammlung",
        .secondList = "Liste nach Regie",
        .thirdList = "Liste nach Hauptdarsteller",
        .allLendings = "Alle Video-Verleihungen",
        .overviewCaption = "Video - Übersicht",
        .secondLabel = "Hauptdarsteller",
        .thirdLabel = "Regie",
        .gridColumn = 5,
        .gridCaption = "Filmname",
        .categoryQuery = "qryVIDEOKategorien",
        .categoryShown = "VideoKategorie",
        .categoryKey = "VideoKategorieID",
        .secondQuery = "qryVIDEOHauptdarst_Distinct",
        .secondShown = "VerlagInterpretDarsteller",
        .thirdQuery = "qryVIDEORegie_Distinct",
        .categoryParameter = "SelectedVIDEOKategorie",
        .secondSelection = "qryCDAV_PandoCompletti_Auswahl2Popup",
        .secondParameter = "SelectedVerlagInterpretDarst",
        .placesQuery = "qryCDAV_PandoCompletti_AuswahlVIDEOOrte",
    },
    {
        .tag = "MC",
        .formTitle = "DVD - Verwaltung",
        .masterFrame = "fraMCStammdaten",
        .lendingCaption = "Sie haben Ihre DVD ausgeliehen. Aber auch zurückerhalten? ",
        .multimediaCaption = "Ausgewählte DVD ",
        .reportsCaption = "Wählen Sie die gewünschte DVD - Liste aus",
        .completeList = "Meine komplette DVD - Sammlung",
        .secondList = "Liste nach Hauptdarsteller",
        .thirdList = "Liste nach Regisseuren",
        .allLendings = "Alle DVD-Verleihungen",
        .overviewCaption = "DVD - Übersicht",
        .secondLabel = "Hauptdarsteller",
        .thirdLabel = "Regie",
        .freeTextSearch = true,
        .gridColumn = 4,
        .gridCaption = "Kategorie",
        .categoryQuery = "qryMCKategorie",
        .categoryShown = "MCKategorie",
        .categoryKey = "MCKategorieID",
        .secondQuery = "qryMCInterpret_Distinct",
        .secondShown = "VerlagInterpretDarsteller",
        .thirdQuery = "qryMCKomponisten_Distinct",
        .categoryParameter = "SelectedMCKategorie",
        .secondSelection = "qryCDAV_PandoCompletti_Auswahl2Popup",
        .secondParameter = "SelectedVerlagInterpretDarst",
        .placesQuery = "qryCDAV_PandoCompletti_AuswahlMCOrte",
        .contentsFrame = "fraMCInhalte",
        .newContentsTitle = "Neuer DVD Titel",
    },
    {
        .tag = "MEDIA",
        .formTitle = "Datenträgerverwaltung",
        .masterFrame = "fraMEDIAStammdaten",
        .lendingCaption = "Sie haben Ihre Datenträger ausgeliehen. Aber auch zurückerhalten? ",
        .multimediaCaption = "Ausgewählter Datenträger ",
        .reportsCaption = "Wählen Sie die gewünschte Datenträger - Liste aus",
        .completeList = "Meine komplette Datenträger - Sammlung",
        .secondList = "Liste nach Autoren",
        .thirdList = "Liste nach Typen",
        .allLendings = "Alle verliehenen Datenträger",
        .overviewCaption = "Datenträger - Übersicht",
        .secondLabel = "Typen",
        .thirdLabel = "Autoren",
        .freeTextSearch = true,
        .gridColumn = 3,
        .gridCaption = "Kategorie",
        .categoryQuery = "qryMediaKategorie",
        .categoryShown = "MediaKategorien",
        .categoryKey = "MediaKategorienID",
        .secondQuery = "qryMediaTypen",
        .secondShown = "MediaTypen",
        .thirdQuery = "qryMEDIAAutoren_Distinct",
        .categoryParameter = "SelectedMEDIAKategorie",
        .secondSelection = "qryCDAV_PandoCompletti_Auswahl2PopupMEDIA",
        .secondParameter = "SelectedMEDIATyp",
        .placesQuery = "qryCDAV_PandoCompletti_AuswahlMEDIAOrte",
        .contentsFrame = "fraMEDIAInhalte",
    },
    {
        .tag = "BUCH",
        .formTitle = "Bücherverwaltung",
        .masterFrame = "fraBUCHStammdaten",
        .lendingCaption = "Sie haben Ihre Bücher ausgeliehen. Aber auch zurückerhalten? ",
        .multimediaCaption = "Ausgewähltes Buch ",
        .reportsCaption = "Wählen Sie die gewünschte Bücher - Liste aus",
        .completeList = "Meine komplette Bücher - Sammlung",
        .secondList = "Liste nach Verlage",
        .thirdList = "Liste nach Autoren",
        .allLendings = "Alle Bücher-Verleihungen",
        .overviewCaption = "Bücher - Übersicht",
        .secondLabel = "Verlage",
        .thirdLabel = "Autoren",
        .gridColumn = 2,
        .gridCaption = "Kategorie",
        .categoryQuery = "qryBuchKategorien",
        .categoryShown = "BuchKategorien",
        .categoryKey = "BuchKategorienID",
        .secondQuery = "qryBUCHVerlag_Distinct",
        .secondShown = "VerlagInterpretDarsteller",
        .thirdQuery = "qryBUCHAutoren_Distinct",
        .categoryParameter = "SelectedBUCHKategorie",
        .secondSelection = "qryCDAV_PandoCompletti_Auswahl2Popup",
        .secondParameter = "SelectedVerlagInterpretDarst",
        .placesQuery = "qryCDAV_PandoCompletti_AuswahlBUCHOrte",
    },
};

// The time fields: an empty text becomes "0" when left.
class ZeroWhenEmpty : public QObject {
public:
    using QObject::QObject;
    // The filter sees the event before the box does. Returning false passes it on, so the box
    // still does its own work on losing the focus. Only a truly empty text is replaced; a lone "."
    // stays.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut)
            if (auto* box = qobject_cast<QLineEdit*>(watched); box && box->text().isEmpty())
                box->setText(QStringLiteral("0"));
        return false;
    }
};

} // namespace

// Kinds -1 and 5 both give nullptr, so a caller must test the result before reading a field.
const KindLayout* LayoutOf(int kind)
{
    return kind >= 0 && kind < kKinds ? &kLayouts[kind] : nullptr;
}

// The order is not that of the kinds: BUCH, kind 4, comes second. To find the parameter of one
// kind use categoryParameter of its layout, not an index into this list. The spellings must match
// those in the layouts.
const QList<const char*>& CategoryParameters()
{
    static const QList<const char*> names = {"SelectedCDKategorie", "SelectedBUCHKategorie", "SelectedMEDIAKategorie",
                                             "SelectedMCKategorie", "SelectedVIDEOKategorie"};
    return names;
}

// The names tie the rules to the form: they must equal the object names of the controls, which
// KindFields sets for the video, DVD, carrier and book fields. Renaming a control in one place
// only drops its rule without any message. Most rows leave page at -1; txtVerleihTitel has a
// length rule and a page as well.
const QList<FieldRule>& FieldRules()
{
    using R = InputRule;
    static const QList<FieldRule> rules = {
        // titles of the five master-data frames
        {"txtDefaultFeld_0", R::Page, 1},
        {"txtDefaultFeld_1", R::Page, 1},
        {"txtDefaultFeld_2", R::Page, 1},
        {"txtDefaultFeld_3", R::Page, 1},
        {"txtDefaultFeld_4", R::Page, 1},
        // video cassette
        {"Text32", R::Length},
        {"txtVideoStartzeit", R::Time},
        {"txtVideoSpieldauer", R::Time},
        {"Text22", R::Length},
        {"Text23", R::Length},
        // DVD
        {"Text9", R::Length},
        {"Text21", R::Length},
        // other carrier
        {"Text6", R::Length},
        // book
        {"Text20", R::Length},
        {"Text4", R::Length},
        {"Text5", R::Length},
        {"txtBuchPreis", R::Price},
        {"Text28", R::Length},
        // lending (the title also brings its page to the front)
        {"txtVerleihTitel", R::Length, 2},
        {"txtVerleihBezeichnung1", R::Length},
        {"txtVerleihAusleiher", R::Length},
    };
    return rules;
}

// qstrcmp compares the characters, not the pointers, so a name from another string literal is
// found too. Case counts, and an unknown name gives nullptr.
const FieldRule* RuleOf(const char* control)
{
    for (const FieldRule& r : FieldRules())
        if (qstrcmp(r.control, control) == 0)
            return &r;
    return nullptr;
}

// The numbers are character codes, with 8 for Backspace let through besides the range. 46 to 57
// runs from "." over "/" to "9", so "1.30" can be typed as a time but "1:30" cannot, as ":" is 58.
// Price starts at 44 and so adds "," and "-". Page rules and unknown controls give an empty list,
// which means no key filter from here.
QList<KeyRule::Rule> KeysOf(const char* control)
{
    const FieldRule* r = RuleOf(control);
    if (!r)
        return {};
    switch (r->rule) {
    case InputRule::Length: return {KeyRule::MaxTyped{50}};
    case InputRule::Time: return {KeyRule::Chars{46, 57, {8}}};
    case InputRule::Price: return {KeyRule::Chars{44, 57, {8}}};
    case InputRule::Page:
    case InputRule::None: break;
    }
    return {};
}

// Call this once per form, after its fields exist. A control not found is skipped, so one created
// later gets no check, and a second call would install a second filter on each time field.
void ApplyLeaveChecks(QWidget& form)
{
    for (const FieldRule& r : FieldRules()) {
        auto* box = form.findChild<QLineEdit*>(QString::fromLatin1(r.control));
        if (!box)
            continue;
        // The box is the filter's parent, so Qt deletes the filter together with it.
        if (r.rule == InputRule::Time)
            box->installEventFilter(new ZeroWhenEmpty(box));
        else if (r.rule == InputRule::Price)
            amountinput::AttachChecks(box);
    }
}

// The number is not padded: track 7 gives "Titel 7", and sorted as text "Titel 10" comes before
// "Titel 2".
QString TrackTitle(int track)
{
    return QStringLiteral("Titel ") + QString::number(track);
}

} // namespace basCDVideo
