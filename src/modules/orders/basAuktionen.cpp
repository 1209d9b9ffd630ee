/*
 * Keeps the typing rules of the orders form in one static table and turns them into what the form
 * attaches to its controls. RuleOf searches the table by object name, and KeysOf translates the
 * rule it finds into key rules while the fields are still being described. ApplyAmountChecks walks
 * the same table later, once the widgets exist.
 */
#include "modules/orders/basAuktionen.h"

#include "services/records/AmountInput.h"

#include <QLineEdit>
#include <QWidget>

namespace basAuktionen {

const QList<FieldRule>& FieldRules()
{
    using R = InputRule;
    static const QList<FieldRule> rules = {
        // "Stammdaten"
        {"txtDefaultFeld", R::MoveOn},
        {"txtVorgangsnummer", R::MoveOn},
        {"txtBetrag", R::Amount},
        {"cboZahlungsbedingungen", R::None},
        {"cboZahlungsmethode", R::None},
        {"txtAdresse", R::MoveOn},
        {"txtAnsprechpartner", R::MoveOn},
        {"txtTelefon", R::MoveOn},
        {"txtMobilTelefon", R::MoveOn},
        {"txtTelefax", R::MoveOn},
        {"txtEmail", R::MoveOn},
        {"txtProdukte", R::None},
        {"txtBemerkungen", R::None},
        {"txtHomepage", R::MoveOn},
        // "Anbieter- und Produktinfos"
        {"txtAnbieter", R::MoveOn},
        {"txtUmsatz", R::Number},
        {"txtBilanzvolumen", R::Number},
        {"Text5", R::MoveOn},
        {"Text11", R::MoveOn},
        {"Text13", R::MoveOn},
        {"Text12", R::None},
        // the order list's date boxes
        {"txtAuswahlVon", R::Date},
        {"txtAuswahlBis", R::Date},
        {"txtAuswahlLieferterminVon", R::Date},
        {"txtAuswahlLieferterminBis", R::Date},
    };
    return rules;
}

InputRule RuleOf(const char* control)
{
    // The comparison is case-sensitive, so a control whose name is spelled differently from its
    // table entry falls through to None.
    for (const FieldRule& r : FieldRules())
        if (qstrcmp(r.control, control) == 0)
            return r.rule;
    return InputRule::None;
}

QList<KeyRule::Rule> KeysOf(const char* control)
{
    // Codes 44 to 57 run from the comma through the digits, with 8 for Backspace: "7" (55) is
    // inside the range, "a" (97) is not.
    const KeyRule::Chars numberChars{44, 57, {8}};
    switch (RuleOf(control)) {
    case InputRule::MoveOn: return {KeyRule::EnterAsTab};
    case InputRule::Number:
    case InputRule::Amount: return {KeyRule::EnterAsTab, numberChars};
    case InputRule::Date: return {numberChars};
    case InputRule::None: break;
    }
    return {};
}

void ApplyAmountChecks(QWidget& form)
{
    // Names without a matching QLineEdit below form are skipped.
    for (const FieldRule& r : FieldRules())
        if (r.rule == InputRule::Amount)
            if (auto* box = form.findChild<QLineEdit*>(QString::fromLatin1(r.control)))
                amountinput::AttachChecks(box);
}

} // namespace basAuktionen
