// Internet links, filed under the areas of the program.

#include "Household.h"
#include "Insert.h"
#include "Sql.h"
#include "Texts.h"

namespace {

const char* const kProviders[] = {"Verbraucherzentrale", "Stadtverwaltung", "Wetterdienst", "Fahrplanauskunft",
                                  "Weinführer", "Rezeptsammlung „Omas Küche“", "Münzforum", "Philatelie-Verein",
                                  "Börsenportal", "Reiseforum", "Bibliothekskatalog", "Versicherungsvergleich"};

} // namespace

// Picks a ModulID at random for each link, so tblModuln has to hold its rows before this runs.
void FillLinks(const Household& home)
{
    Rng rng(1017);
    const QList<qint64> areas = AllKeys(home.h, "tblModuln", "ModulID");
    Transaction t(home.h);
    Insert ins(home.h, "tblLinkManager", {"URL", "Anbieter", "Beschreibung", "LastUpdate", "ModulID"});
    for (qint64 i = 0, n = home.count(300); i < n; ++i) {
        // i + 1 numbers the pages from 1, so no two links share a URL.
        ins.text(QStringLiteral("https://www.example.org/seite/%1").arg(i + 1)).text(rng.pick(kProviders));
        ins.text(MaybeRemark(rng, 40)).date(rng.date(kFirstDay, kLastDay)).integer(rng.any(areas));
        ins.run();
    }
    // ins lives until the end of the function, so rows it still holds have to be written before
    // the commit.
    ins.flush();
    t.commit();
}
