/*
 * Holds the keyboard rules of the depot form's boxes as data: one table assigns a key class to
 * each box, and KeyRulesFor turns such a class into the list of key rules. The two are separate
 * steps, so a caller takes a row from the table and passes its keys on.
 */
#include "modules/depot/DepotBoxes.h"

namespace basDepot {

// The two settings of a row are independent: txtAnzahl filters its keys like an amount but does
// not keep its old text. The list is built on the first call and handed out by reference
// afterwards.
const QList<BoxRule>& DepotBoxRules()
{
    // "Stammdaten", then "Unternehmensinfos", then "Depotverwalter".
    static const QList<BoxRule> rules = {
        {"txtDefaultFeld", BoxKeys::All, false},
        {"txtWKN", BoxKeys::All, false},
        {"txtAnzahl", BoxKeys::Amount, false},
        {"txtKaufpreis", BoxKeys::Amount, true},
        {"txtAktuellerKurs", BoxKeys::Amount, true},
        {"txt52WHoch", BoxKeys::Amount, true},
        {"txtJahreshoch", BoxKeys::Amount, true},
        {"txtGewinnVerlust", BoxKeys::Amount, true},
        {"txtKurszeit", BoxKeys::Time, false},
        {"txt52WTief", BoxKeys::Amount, true},
        {"txtJahrestief", BoxKeys::Amount, true},
        {"txtLetzterKurs", BoxKeys::Amount, true},
        {"txtVerkaufspreis", BoxKeys::Amount, true},
        {"txtErzielterSaldo", BoxKeys::Amount, true},
        {"txtKauflimit", BoxKeys::Amount, true},
        {"txtVerkauflimit", BoxKeys::Amount, true},
        {"txtDepotNr", BoxKeys::All, false},
        {"txtOnlineKursabfrage", BoxKeys::All, false},
        {"txtUnternehmen", BoxKeys::All, false},
        {"txtUmsatz", BoxKeys::Amount, true},
        {"txtBilanzVolumene", BoxKeys::Amount, true},
        {"txtDividende", BoxKeys::All, false},
        {"Text15", BoxKeys::All, false},
        {"Text11", BoxKeys::All, false},
        {"Text13", BoxKeys::All, false},
        {"txtBroker", BoxKeys::All, false},
        {"Text18", BoxKeys::All, false},
        {"Text19", BoxKeys::All, false},
        {"Text21", BoxKeys::All, false},
        {"Text17", BoxKeys::All, false},
        {"Text27", BoxKeys::All, false},
        {"txtURL", BoxKeys::All, false},
        {"Text29", BoxKeys::All, false},
        {"Text20", BoxKeys::All, false},
        {"Text22", BoxKeys::All, false},
    };
    return rules;
}
QList<KeyRule::Rule> KeyRulesFor(BoxKeys keys)
{
    switch (keys) {
    // Codes 44 to 57 run from the comma to '9', which takes in '-', '.' and '/'; 8 is Backspace.
    case BoxKeys::Amount: return {KeyRule::EnterAsTab, KeyRule::Chars{44, 57, {8}}};
    // One code more than for amounts, 58, admits the colon.
    case BoxKeys::Time: return {KeyRule::EnterAsTab, KeyRule::Chars{44, 58, {8}}};
    case BoxKeys::All: break;
    }
    return {KeyRule::EnterAsTab};
}

} // namespace basDepot
