/*
 * Turns stored text and the choices of the report page into an option number, a caption or a print
 * request. The functions keep no state of their own, so they can be called in any order.
 */
#include "modules/inventory/basInventar.h"

#include "services/kit/ReportTable.h"

namespace basInventar {

int ProofKindOf(const QString& stored)
{
    const QString text = stored.trimmed();
    int digits = 0;
    // Nine digits at most, so toInt cannot overflow: 999999999 still fits an int, and
    // "12345678901" gives 123456789.
    while (digits < text.size() && digits < 9 && text.at(digits).isDigit())
        ++digits;
    return digits == 0 ? 0 : text.left(digits).toInt();
}

const char* ListCaption(int list)
{
    // The order has to follow InventoryList, whose values are the index here.
    static const char* const captions[kListCount] = {"Gesamtes Inventar im Detail", "Standortliste",
                                                     "Kategorienliste",             "Versicherungsliste",
                                                     "Schadensmeldungen",           "Garantieliste"};
    return list >= 0 && list < kListCount ? captions[list] : "";
}

ReportLaunch::Request ListRequest(const ListChoice& choice)
{
    auto plain = [](const char* file) {
        return ReportLaunch::Request{QString::fromLatin1(file), {}, {}, ReportLaunch::FailureAnswer::PrinterOnly};
    };
    auto restricted = [&](const char* file, const char* field) {
        ReportLaunch::Request r = plain(file);
        // With "Alle" ticked the formula stays empty and choice.value is ignored, so a leftover
        // name in the combo does no harm.
        if (!choice.all)
            r.formula = reporttable::EqualsFormula(QStringLiteral("qryHaushalt"), field, choice.value);
        return r;
    };
    switch (choice.list) {
    case Standortliste:
        return restricted("InvStOrt.rpt", "HaushaltStandort");
    case Kategorienliste:
        return restricted("InvKateg.rpt", "HaushaltKategorie");
    case Versicherungsliste:
        return plain("InvVer.rpt");
    case Schadensmeldungen:
        return plain("InvSchad.rpt");
    case Garantieliste:
        return plain(choice.expired ? "Grnti_ab.rpt" : "Garantie.rpt");
    default:
        return plain("Inv_Detl.rpt");
    }
}

} // namespace basInventar
