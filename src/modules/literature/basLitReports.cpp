/*
 * Turns a choice of literature list into a report request, made of a template file and, where
 * needed, a selection formula. The template is picked first and the availability condition added
 * last, because the table that condition names depends on the template. Captions use the same list
 * numbers. Nothing is kept between calls.
 */
#include "modules/literature/basLitReports.h"

#include "services/kit/ReportTable.h"

#include "platform/report/SelectionFormula.h"

namespace basLitReports {

namespace {

struct Filtered {
    const char* file;
    const char* field;   // of qryLiteratur
};

// Lists 1 to 4: a template each, filtered by one field.
const Filtered kFiltered[] = {
    {"LitAutor.rpt", "Autor"}, {"LitHerau.rpt", "Herausgeber"}, {"LitVerlg.rpt", "Verlag"}, {"littypen.rpt", "Typ"}};

const QString kPresent = QStringLiteral("= TRUE");

} // namespace

// A number outside the list range gives an empty text, so callers never get a null pointer.
const char* Caption(int list)
{
    static const char* const captions[ListCount] = {"Meine gesamte Literatur", "Liste nach Autoren",
                                                    "Liste nach Herausgebern", "Liste nach Verlagen",
                                                    "Liste nach Typen", "Stichwortübersicht"};
    return list >= 0 && list < ListCount ? captions[list] : "";
}

ReportLaunch::Request ListRequest(const Choice& choice)
{
    ReportLaunch::Request r;
    QString presentTable = QStringLiteral("qryLiteratur");
    if (choice.list >= ByAuthor && choice.list <= ByType) {
        // The rows of kFiltered must keep the order of the list numbers: with ByAuthor at 1, list
        // 3 gives row 2, LitVerlg.rpt filtered by Verlag.
        const Filtered& f = kFiltered[choice.list - ByAuthor];
        r.templateFile = QString::fromLatin1(f.file);
        if (!choice.all)
            r.formula = reporttable::EqualsFormula(QStringLiteral("qryLiteratur"), f.field, choice.value);
    } else if (choice.list == Keywords) {
        r.templateFile = QStringLiteral("Litkeyw.rpt");
        presentTable = QStringLiteral("qryLiteratur_Stichworte");
    } else if (choice.whole == Overview) {
        r.templateFile = QStringLiteral("LitAlle.rpt");
    } else if (choice.whole == Detail) {
        r.templateFile = QStringLiteral("LitDetai.rpt");
    } else {
        r.templateFile = QStringLiteral("litkey2.rpt");
        presentTable = QStringLiteral("qryLiteratur_NachStichworten");
    }
    if (choice.onlyPresent) {
        // A formula exists here only for the lists filtered by value, which read qryLiteratur, so
        // that table is named directly. Otherwise the condition stands alone and uses the
        // template's own table.
        if (!r.formula.isEmpty())
            r.formula += QStringLiteral(" AND ") + report::FormulaField(QStringLiteral("qryLiteratur"),
                                                                        QStringLiteral("Vorhanden")) + kPresent;
        else
            r.formula = report::FormulaField(presentTable, QStringLiteral("Vorhanden")) + kPresent;
    }
    return r;
}

} // namespace basLitReports
