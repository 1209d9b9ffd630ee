#include "modules/depot/DepotBoxes.h"

namespace basDepot {

namespace {

BoxRule text(const char* box, const char* field, const char* page)
{
    return {QString::fromLatin1(box), QString::fromLatin1(field), QString::fromUtf8(page), BoxKeys::All, false};
}

BoxRule amount(const char* box, const char* field, const char* page, bool keepsOldText = true)
{
    return {QString::fromLatin1(box), QString::fromLatin1(field), QString::fromUtf8(page), BoxKeys::Amount,
            keepsOldText};
}

} // namespace

const QList<BoxRule>& DepotBoxRules()
{
    static const char* const stamm = "Stammdaten";
    static const char* const firma = "Unternehmensinfos";
    static const char* const verw = "Depotverwalter";
    static const QList<BoxRule> rules = {
        text("txtDefaultFeld", "Titel", stamm),
        text("txtWKN", "WKN", stamm),
        amount("txtAnzahl", "Anzahl", stamm, false),
        amount("txtKaufpreis", "KaufPreis", stamm),
        amount("txtAktuellerKurs", "AktuellerKurs", stamm),
        amount("txt52WHoch", "52WHoch", stamm),
        amount("txtJahreshoch", "Jahreshoch", stamm),
        amount("txtGewinnVerlust", "", stamm),
        {QStringLiteral("txtKurszeit"), QStringLiteral("Kurszeit"), QString::fromUtf8(stamm), BoxKeys::Time, false},
        amount("txt52WTief", "52WTief", stamm),
        amount("txtJahrestief", "Jahrestief", stamm),
        amount("txtLetzterKurs", "LetzterKurs", stamm),
        amount("txtVerkaufspreis", "Verkaufspreis", stamm),
        amount("txtErzielterSaldo", "", stamm),
        amount("txtKauflimit", "Kauflimit", stamm),
        amount("txtVerkauflimit", "Verkauflimit", stamm),
        text("txtDepotNr", "DepotNr", stamm),
        text("txtOnlineKursabfrage", "OnlineKursabfrage", stamm),
        text("txtUnternehmen", "Unternehmen", firma),
        amount("txtUmsatz", "Umsatz", firma),
        amount("txtBilanzVolumene", "Bilanzvolumen", firma),
        text("txtDividende", "LetzteDividende", firma),
        text("Text15", "KGV", firma),
        text("Text11", "Produkte", firma),
        text("Text13", "UnternehmensWebseite", firma),
        text("txtBroker", "Depotverwalter", verw),
        text("Text18", "Ansprechpartner", verw),
        text("Text19", "TelefonBuero", verw),
        text("Text21", "TelefonMobil", verw),
        text("Text17", "Telefax", verw),
        text("Text27", "Email", verw),
        text("txtURL", "Internet", verw),
        text("Text29", "WAPServer", verw),
        text("Text20", "Vertretung", verw),
        text("Text22", "VertretungTelefon", verw),
    };
    return rules;
}

QList<KeyRule::Rule> KeyRulesFor(BoxKeys keys)
{
    switch (keys) {
    case BoxKeys::Amount: return {KeyRule::EnterAsTab, KeyRule::Chars{44, 57, {8}}};
    case BoxKeys::Time: return {KeyRule::EnterAsTab, KeyRule::Chars{44, 58, {8}}};
    case BoxKeys::All: break;
    }
    return {KeyRule::EnterAsTab};
}

} // namespace basDepot
