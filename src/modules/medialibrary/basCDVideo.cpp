#include "modules/medialibrary/basCDVideo.h"

#include "services/records/AmountInput.h"

#include <QEvent>
#include <QLineEdit>
#include <QObject>
#include <QString>
#include <QWidget>

namespace basCDVideo {

namespace {

const KindLayout kLayouts[kKinds] = {
    {"CD", "CD - Verwaltung", "fraCDStammdaten",
     "Sie haben Ihre CD ausgeliehen. Aber auch zurückerhalten? ", "Ausgewählte CD ",
     "Wählen Sie die gewünschte CD - Liste aus", "Meine komplette CD - Sammlung", "Liste nach Interpreten",
     "Liste nach Hersteller / Komponisten", "Alle CD-Verleihungen", true, "CD - Übersicht", "Interpreten",
     "Hersteller/Komponisten", true, 1, "Kategorie", "qryCDKategorien", "CDKategorien", "CDKategorienID",
     "qryCDInterpreten_Distinct", "VerlagInterpretDarsteller", "qryCDHersteller_Distinct", "SelectedCDKategorie",
     "qryCDAV_PandoCompletti_Auswahl2Popup", "SelectedVerlagInterpretDarst", "qryCDAV_PandoCompletti_AuswahlCDOrte",
     "fraCDInhalte", "Neuer CD Titel"},
    {"VIDEO", "Videoverwaltung", "fraVIDEOStammdaten",
     "Sie haben Ihre Videokassetten ausgeliehen. Aber auch zurückerhalten? ", "Ausgewählte Videokassette ",
     "Wählen Sie die gewünschte Video - Liste aus", "Meine komplette Video - Sammlung", "Liste nach Regie",
     "Liste nach Hauptdarsteller", "Alle Video-Verleihungen", false, "Video - Übersicht", "Hauptdarsteller", "Regie",
     false, 5, "Filmname", "qryVIDEOKategorien", "VideoKategorie", "VideoKategorieID", "qryVIDEOHauptdarst_Distinct",
     "VerlagInterpretDarsteller", "qryVIDEORegie_Distinct", "SelectedVIDEOKategorie",
     "qryCDAV_PandoCompletti_Auswahl2Popup", "SelectedVerlagInterpretDarst",
     "qryCDAV_PandoCompletti_AuswahlVIDEOOrte", nullptr, nullptr},
    {"MC", "DVD - Verwaltung", "fraMCStammdaten", "Sie haben Ihre DVD ausgeliehen. Aber auch zurückerhalten? ",
     "Ausgewählte DVD ", "Wählen Sie die gewünschte DVD - Liste aus", "Meine komplette DVD - Sammlung",
     "Liste nach Hauptdarsteller", "Liste nach Regisseuren", "Alle DVD-Verleihungen", false, "DVD - Übersicht",
     "Hauptdarsteller", "Regie", true, 4, "Kategorie", "qryMCKategorie", "MCKategorie", "MCKategorieID",
     "qryMCInterpret_Distinct", "VerlagInterpretDarsteller", "qryMCKomponisten_Distinct", "SelectedMCKategorie",
     "qryCDAV_PandoCompletti_Auswahl2Popup", "SelectedVerlagInterpretDarst", "qryCDAV_PandoCompletti_AuswahlMCOrte",
     "fraMCInhalte", "Neuer DVD Titel"},
    {"MEDIA", "Datenträgerverwaltung", "fraMEDIAStammdaten",
     "Sie haben Ihre Datenträger ausgeliehen. Aber auch zurückerhalten? ", "Ausgewählter Datenträger ",
     "Wählen Sie die gewünschte Datenträger - Liste aus", "Meine komplette Datenträger - Sammlung",
     "Liste nach Autoren", "Liste nach Typen", "Alle verliehenen Datenträger", false, "Datenträger - Übersicht",
     "Typen", "Autoren", true, 3, "Kategorie", "qryMediaKategorie", "MediaKategorien", "MediaKategorienID",
     "qryMediaTypen", "MediaTypen", "qryMEDIAAutoren_Distinct", "SelectedMEDIAKategorie",
     "qryCDAV_PandoCompletti_Auswahl2PopupMEDIA", "SelectedMEDIATyp", "qryCDAV_PandoCompletti_AuswahlMEDIAOrte",
     "fraMEDIAInhalte", nullptr},
    {"BUCH", "Bücherverwaltung", "fraBUCHStammdaten", "Sie haben Ihre Bücher ausgeliehen. Aber auch zurückerhalten? ",
     "Ausgewähltes Buch ", "Wählen Sie die gewünschte Bücher - Liste aus", "Meine komplette Bücher - Sammlung",
     "Liste nach Verlage", "Liste nach Autoren", "Alle Bücher-Verleihungen", false, "Bücher - Übersicht", "Verlage",
     "Autoren", false, 2, "Kategorie", "qryBuchKategorien", "BuchKategorien", "BuchKategorienID",
     "qryBUCHVerlag_Distinct", "VerlagInterpretDarsteller", "qryBUCHAutoren_Distinct", "SelectedBUCHKategorie",
     "qryCDAV_PandoCompletti_Auswahl2Popup", "SelectedVerlagInterpretDarst",
     "qryCDAV_PandoCompletti_AuswahlBUCHOrte", nullptr, nullptr},
};

// The time fields: an empty text becomes "0" when left.
class ZeroWhenEmpty : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut)
            if (auto* box = qobject_cast<QLineEdit*>(watched); box && box->text().isEmpty())
                box->setText(QStringLiteral("0"));
        return false;
    }
};

} // namespace

const KindLayout* LayoutOf(int kind)
{
    return kind >= 0 && kind < kKinds ? &kLayouts[kind] : nullptr;
}

const QList<const char*>& CategoryParameters()
{
    static const QList<const char*> names = {"SelectedCDKategorie", "SelectedBUCHKategorie", "SelectedMEDIAKategorie",
                                             "SelectedMCKategorie", "SelectedVIDEOKategorie"};
    return names;
}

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

const FieldRule* RuleOf(const char* control)
{
    for (const FieldRule& r : FieldRules())
        if (qstrcmp(r.control, control) == 0)
            return &r;
    return nullptr;
}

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

void ApplyLeaveChecks(QWidget& form)
{
    for (const FieldRule& r : FieldRules()) {
        auto* box = form.findChild<QLineEdit*>(QString::fromLatin1(r.control));
        if (!box)
            continue;
        if (r.rule == InputRule::Time)
            box->installEventFilter(new ZeroWhenEmpty(box));
        else if (r.rule == InputRule::Price)
            amountinput::AttachChecks(box);
    }
}

QString TrackTitle(int track)
{
    return QStringLiteral("Titel ") + QString::number(track);
}

} // namespace basCDVideo
