// frmCollection: the master-data page of each collection, as field tables.
// The table's order is the focus order; rows and columns place the fields
// (captions above them), five to a row.
#include "modules/collections/frmCollection.h"

#include "services/kit/AmountBox.h"
#include "services/kit/BoxWidths.h"
#include "services/records/AmountInput.h"
#include "services/kit/FieldPage.h"
#include "services/kit/ModuleFormControls.h"

#include "platform/ui/DataControl.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

using fieldpage::Field;
using fieldpage::Kind;
using namespace formcontrols;

namespace {

// Describes the master-data page of each collection as a list of fields and turns the list into
// bound widgets. Small helpers fill in what fields of one kind share, and Lookups adds the pick
// lists, which need the form's data controls. fieldsOf chooses the list of the collection, and
// buildMasterFields passes it to fieldpage::build, then finds single widgets again by their names
// to add focus, amount checks and the picture buttons. A field's place in the list sets the focus
// order, while row and column only set where it stands.
const QList<KeyRule::Rule> kText{KeyRule::EnterAsTab};
const QList<KeyRule::Rule> kNumber{KeyRule::EnterAsTab, KeyRule::Chars{44, 57, {8}}};
// The same character filter as in kNumber but without EnterAsTab, for a field where Enter must not
// move on.
const KeyRule::Rule kNumberCharsOnly = KeyRule::Chars{44, 57, {8}};

Field text(const char* caption, const char* name, const char* field, int row, int column, int span = 1)
{
    return {.caption = caption, .name = name, .field = field, .row = row, .column = column, .span = span,
            .keys = kText};
}

// The kind matters beyond the look: buildMasterFields attaches the amount checks to every
// AmountBox it finds, so a price belongs here and not in number().
Field amount(const char* caption, const char* name, const char* field, int row, int column)
{
    return {.caption = caption, .name = name, .kind = Kind::Amount, .field = field, .row = row, .column = column,
            .keys = kNumber};
}

// A count or weight only gets the key filter, as its kind is not Amount and no amount checks
// follow. The keys can be replaced, which the stamps' count does.
Field number(const char* caption, const char* name, const char* field, int row, int column,
             QList<KeyRule::Rule> keys = kNumber)
{
    return {.caption = caption, .name = name, .field = field, .row = row, .column = column, .keys = keys,
            .maxLength = 0};
}

Field date(const char* caption, const char* name, const char* field, int row, int column)
{
    return {.caption = caption, .name = name, .kind = Kind::Date, .field = field, .row = row, .column = column,
            .optionalDate = true};
}

Field check(const char* caption, const char* name, const char* field, int row, int column)
{
    return {.caption = caption, .name = name, .kind = Kind::Check, .field = field, .row = row, .column = column};
}

// A memo is always two columns wide. With five columns it can start at column 3 at the latest, and
// the cell to its right must stay free.
Field memo(const char* caption, const char* name, const char* field, int row, int column)
{
    return {.caption = caption, .name = name, .kind = Kind::Memo, .field = field, .row = row, .column = column,
            .span = 2};
}

// Starting at column 3 the path also takes column 4, as for Sammlung; at column 4, as for coins
// and stamps, only one is left. buildMasterFields finds the field by the name Text4. It is
// read-only, so a path comes from choosing a picture and not from typing.
Field path(int row, int column)
{
    return {.caption = "Bild gespeichert unter", .name = "Text4", .field = "PfadZumBild", .row = row,
            .column = column, .span = column == 3 ? 2 : 1, .maxLength = 0, .readOnly = true};
}

// Pick lists over the form's lookups: one storing the key, one (a
// suggestion list) storing the text typed or picked.
struct Lookups {
    // Used only while the list is being made. The fields keep the data control pointers, not this
    // object, so a temporary Lookups is enough.
    const frmCollection& form;

    // Lists the column shown and stores the column key in the record's field. The name in rows
    // must be a lookup or suggestion of the collection's identity row, otherwise the field gets a
    // null data control.
    Field pick(const char* caption, const char* name, const char* field, int row, int column, const char* rows,
               const char* shown, const char* key) const
    {
        return {.caption = caption, .name = name, .kind = Kind::Lookup, .field = field, .row = row,
                .column = column, .lookup = {form.dataControl(QString::fromLatin1(rows)), shown, key}};
    }
    // The field name serves twice: as the record's field and as the column listed from rows. For
    // "Serie", datSerie must return a column Serie, and the text goes into the record's Serie.
    // There is no key, so a text missing from the list can be stored too.
    Field suggest(const char* caption, const char* name, const char* field, int row, int column,
                  const char* rows) const
    {
        return {.caption = caption, .name = name, .kind = Kind::Lookup, .field = field, .row = row,
                .column = column, .lookup = {form.dataControl(QString::fromLatin1(rows)), field, nullptr, true},
                .keys = kText};
    }
    // This pick list and the three below are used by all three collections, so a change here
    // reaches each of their pages.
    Field country(int row, int column) const
    {
        return pick("Land", "cboLand", "LandID", row, column, "datLand", "Land", "LandID");
    }
    // The currency is stored as the key of a country: WaehrungLandID receives the LandID of the
    // row whose Waehrung is shown. datWaehrung must therefore return both columns.
    Field currency(int row, int column) const
    {
        return pick("Währung", "cboWaehrung", "WaehrungLandID", row, column, "datWaehrung", "Waehrung", "LandID");
    }
    Field category(int row, int column) const
    {
        return pick("Kategorie", "cboKategorie", "KategorieID", row, column, "datKategorie", "Kategorie", "KategorieID");
    }
    Field catalogue(int row, int column) const
    {
        return pick("Katalog", "cboKatalog", "KatalogID", row, column, "datKatalog", "Katalog", "KatalogID");
    }
};

// Row 4 is full: the source in column 0, the information memo in 1 and 2, the path in 3 and 4. The
// picture buttons take the place of row 5 below the path, so columns 3 and 4 must stay empty
// there. The source comes last in the list and so gets the focus last, although it stands above
// the tick boxes.
QList<Field> sammlungFields(const Lookups& l)
{
    return {text("Bezeichnung", "txtDefaultFeld", "Sammlungsbezeichnung", 0, 0),
            text("Objekt", "txtObjekt", "Sammlungsobjekt", 0, 1), l.category(0, 2), l.catalogue(0, 3),
            l.pick("Sammlungsart", "cboSammlungsArt", "SammlungsartID", 0, 4, "datArt", "Sammlungsart",
                   "SammlungsartID"),
            date("Erwerb geplant am", "DTPicker1", "GeplanterKaufDatum", 1, 0),
            date("Erhalten am", "DTPicker2", "ErhaltenDatum", 1, 1),
            amount("Kaufpreis", "txtKaufpreis", "Kaufpreis", 1, 2), number("Anzahl", "txtAnzahl", "Anzahl", 1, 3),
            l.currency(1, 4), date("Verkauf geplant am", "DTPicker3", "GeplantesVKDatum", 2, 0),
            amount("Geplanter VK Preis", "txtGeplanterVKPreis", "GeplanterVKPreis", 2, 1),
            amount("Mindest VK-Preis", "txtMindestVKPreis", "MininmalerVKPreis", 2, 2),
            text("Geplanter VK-Ort", "Text2", "GeplanterVKOrt", 2, 3),
            amount("Marktwert", "txtMarktwert", "Marktwert", 2, 4),
            l.pick("Aufbewahrungsort", "cboAufbewahrungsort", "AufbewahrungsortID", 3, 0, "datAufbewahrungsort",
                   "Aufbewahrungsort", "AufbewahrungsortID"),
            text("Verliehen an", "txtVerliehenAn", "VerliehenAn", 3, 1),
            date("Verleihdatum", "DTPicker4", "Verleihdatum", 3, 2), memo("Notizen", "txtNotizen", "Notizen", 3, 3),
            l.country(5, 0), memo("Beschaffungsinformationen", "txtBeschaffungsinformation",
                                "BeschaffungsInformation", 4, 1),
            check("Verkauf geplant", "chkVerkaufGeplant", "verkaufGeplant", 6, 0),
            check("Kauf geplant", "chkKaufGeplant", "GeplanterKauf", 6, 1), path(4, 3),
            l.pick("Beschaffungsquelle", "cboBeschaffungsquelle", "BeschaffungsquelleID", 4, 0,
                   "datBeschaffungsquelle", "Beschaffungsquelle", "BeschaffungsquelleID")};
}

// The path is in row 3, column 4, and its buttons fill the cell of row 4 below it, so row 4 ends
// at column 3. Count, weight, storage and currency follow the notes in the list and are reached
// after them, though they stand higher on the page. Nennwert is a text field, so it accepts more
// than a number and gets no amount checks.
QList<Field> muenzenFields(const Lookups& l)
{
    return {text("Bezeichnung", "txtDefaultFeld", "Bezeichnung", 0, 0),
            text("Katalog-Nr.", "txtKatalogNr", "KatalogNr", 0, 1), text("Auflage", "txtAuflage", "Auflage", 0, 2),
            l.catalogue(0, 3), l.suggest("Serie", "cboSerie", "Serie", 0, 4, "datSerie"),
            text("Motiv Vorderseite", "txtVorderseite", "MotivVorderseite", 1, 0),
            text("Motiv Rückseite", "txtRueckseite", "MotivRueckseite", 1, 1), l.category(1, 2),
            l.suggest("Bezugsquelle", "cboBezug", "Bezugsquelle", 1, 3, "datBezugsquelle"),
            l.pick("Material", "cboMaterial", "MaterialID", 2, 0, "datMaterial", "Material", "MaterialID"),
            l.pick("Abnutzung", "cboAbnutzung", "AbnutzungID", 2, 1, "datAbnutzung", "Abnutzung", "AbnutzungID"),
            date("Datiert auf", "DTPicker1", "DatiertAuf", 2, 2), l.country(2, 3),
            amount("Kaufpreis", "txtKaufpreis", "Kaufpreis", 3, 0),
            amount("Verkaufspreis", "txtVerkaufspreis", "Verkaufspreis", 3, 1),
            amount("Katalogwert", "txtKatalogwert", "Katalogwert", 3, 2),
            text("Nennwert", "txtNennwert", "Nennwert", 3, 3), path(3, 4),
            check("poliert", "chkPoliert", "poliert", 5, 0), check("prägefrisch", "chkPraegefrisch", "praegefrisch", 6, 0),
            check("gesucht", "chkGesucht", "gesucht", 5, 1), check("zum Verkauf", "chkZumVerkauf", "zumVerkauf", 6, 1),
            check("verkauft", "chkVerkauft", "verkauft", 5, 2), check("zum Tausch", "chkZumTausch", "zumTausch", 6, 2),
            memo("Notizen", "txtNotizen", "Bemerkung", 5, 3), number("Anzahl", "txtAnzahl", "Anzahl", 4, 2),
            number("Gewicht", "txtGewicht", "Gewicht", 4, 3),
            l.pick("Lagerung", "cboLagerung", "LagerungID", 4, 0, "datLagerung", "Lagerung", "LagerungID"),
            l.pick("Aufbewahrungsort", "cboAufbewahrungsort", "AufbewahrungsortID", 4, 1, "datAufbewahrungsort",
                   "Aufbewahrungsort", "AufbewahrungsortID"),
            l.currency(2, 4)};
}

// Control names do not mean the same in every collection: Text2 is the watermark here and the
// planned place of sale in Sammlung, and txtVorderseite holds Motiv instead of MotivVorderseite.
// Code that looks a control up by name has to know the collection. As with the coins, row 4,
// column 4 stays empty for the picture buttons.
QList<Field> briefmarkenFields(const Lookups& l)
{
    return {text("Bezeichnung", "txtDefaultFeld", "Bezeichnung", 0, 0),
            text("Katalog-Nr.", "txtKatalogNr", "KatalogNr", 0, 1), text("Auflage", "txtAuflage", "Auflage", 0, 2),
            l.catalogue(0, 3), l.suggest("Serie", "cboSerie", "Serie", 0, 4, "datSerie"),
            text("Motiv", "txtVorderseite", "Motiv", 1, 0), text("Wasserzeichen", "Text2", "Wasserzeichen", 1, 1),
            l.category(1, 2), l.suggest("Bezugsquelle", "cboBezug", "Bezugsquelle", 1, 3, "datBezugsquelle"),
            l.suggest("Zustand", "cboZustand", "Zustand", 2, 0, "datZustand"),
            l.suggest("Farbe", "cboFarbe", "Farbe", 2, 1, "datFarbe"), date("Datiert auf", "DTPicker1", "DatiertAuf", 2, 2),
            l.country(2, 3), l.currency(2, 4), amount("Kaufpreis", "txtKaufpreis", "Kaufpreis", 3, 0),
            amount("Verkaufspreis", "txtVerkaufspreis", "Verkaufspreis", 3, 1),
            amount("Katalogwert", "txtKatalogwert", "Katalogwert", 3, 2),
            text("Nennwert", "txtNennwert", "Nennwert", 3, 3), path(3, 4),
            text("Fehler", "Text3", "Fehler", 4, 0), l.suggest("Papier", "cboPapier", "Papier", 4, 1, "datPapier"),
            l.pick("Album", "cboAlbum", "AlbumID", 4, 2, "datAlbum", "Album", "AlbumID"),
            l.pick("Format", "cboFormat", "FormatID", 5, 0, "datFormat", "Format", "FormatID"),
            l.pick("Aufbewahrungsort", "cboAufbewahrungsor", "AufbewahrungsortID", 5, 1, "datAufbewahrungsort",
                   "Aufbewahrungsort", "AufbewahrungsortID"),
            // Enter stays in the stamps' count: only number characters type.
            number("Anzahl", "txtAnzahl", "Anzahl", 5, 2, {kNumberCharsOnly}),
            check("gestempelt", "chkGestempelt", "gestempelt", 6, 0),
            check("vorhanden", "chkVorhanden", "vorhanden", 7, 0), check("gesucht", "chkGesucht", "gesucht", 6, 1),
            check("zum Verkauf", "chkZumVerkauf", "zumVerkauf", 7, 1),
            check("verkauft", "chkVerkauft", "verkauft", 6, 2), check("zum Tausch", "chkZumTausch", "zumTausch", 7, 2),
            memo("Notizen", "txtNotizen", "Bemerkung", 5, 3)};
}

// A new collection needs its own case here. Its list must contain txtDefaultFeld and a path()
// field, because buildMasterFields relies on finding both.
QList<Field> fieldsOf(basSammlung::Collection collection, const Lookups& l)
{
    switch (collection) {
    case basSammlung::Collection::Sammlung:
        return sammlungFields(l);
    case basSammlung::Collection::Muenzen:
        return muenzenFields(l);
    case basSammlung::Collection::Briefmarken:
        return briefmarkenFields(l);
    }
    // Reached only by a value outside the enumeration; the switch covers all its names.
    return {};
}

} // namespace

// Runs while the pages are being built, after the constructor has filled m_controls, because the
// pick lists look up their data controls at this point.
void frmCollection::buildMasterFields(QWidget* frame)
{
    const QList<Field> fields = fieldsOf(m_id.collection, Lookups{*this});
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(1);
    const fieldpage::Controls c = fieldpage::build(grid, m_datPando, fields, fieldpage::Captions::Above);
    // Equal stretch shares the spare width evenly among the five columns, whatever fields stand in
    // them.
    for (int column = 0; column < 5; ++column)
        grid->setColumnStretch(column, 1);
    m_txtDefaultFeld = c.get<QLineEdit>(QStringLiteral("txtDefaultFeld"));
    m_pageFocus.insert(QStringLiteral("Stammdaten"), m_txtDefaultFeld);
    // The cast gives null for every widget that is not an AmountBox, so the other fields are
    // passed over.
    for (QWidget* w : c.inOrder()) {
        if (auto* box = qobject_cast<AmountBox*>(w))
            amountinput::AttachChecks(box);
    }

    // "&Wählen..." and "&Ansicht..." under the picture path, one above the
    // other: the column stays as narrow as its lists need.
    QPushButton* choose = button(QString::fromLatin1(m_id.choosePicture), "&Wählen...");
    QPushButton* show = button(QStringLiteral("cmdShow"), "&Ansicht...");
    // The path stands elsewhere in each collection, so its cell is taken from the field list. The
    // names are C strings, and qstrcmp compares their text where == would compare addresses.
    const auto pathField = std::find_if(fields.begin(), fields.end(),
                                        [](const Field& f) { return qstrcmp(f.name, "Text4") == 0; });
    // Each field row takes two grid rows, caption and box. For coins the path in row 3 has its
    // caption in grid row 6 and its box in 7, so the buttons go to 8 and 9, where field row 4
    // would be.
    grid->addWidget(choose, pathField->row * 2 + 2, pathField->column, 1, pathField->span);
    grid->addWidget(show, pathField->row * 2 + 3, pathField->column, 1, pathField->span);
    QWidget* path = c[QStringLiteral("Text4")];
    // A path of any length: the box shows its start, the whole path is
    // in the picture's window.
    boxwidths::KeepWidth(path);
    // Has to be read from the build order, which does not contain the two buttons. value() gives
    // null past the end, so a path listed last has no successor to link.
    QWidget* after = c.inOrder().value(c.inOrder().indexOf(path) + 1);
    // Puts the buttons into the focus chain right behind the path, which the list order alone
    // cannot do. For coins the chain runs path, choose, show, then chkPoliert.
    QWidget::setTabOrder(path, choose);
    QWidget::setTabOrder(choose, show);
    if (after)
        QWidget::setTabOrder(show, after);
    // Both lambdas read m_media at the click, through this. It has to be so, because
    // buildMediaPage fills m_media only after this page is built; a copy taken here would still be
    // unfilled.
    connect(choose, &QPushButton::clicked, this, [this] { basVelunda::ChoosePictureFromDisk(m_media); });
    connect(show, &QPushButton::clicked, this, [this] { basVelunda::ShowRecordPicture(m_media); });
}
