// Lists several areas book into: accounts, kinds of income and expense,
// countries and industries. The shipped entries stay; these are added.

#include "Household.h"
#include "Sql.h"

// Adds entries first and sets budgets afterwards, all in one transaction. The order matters:
// 'Restaurant/Café' and 'Haushaltskasse' are among the entries added here, and an UPDATE run
// before them could find no row to change.
void FillSharedLists(const Household& home)
{
    Transaction t(home.h);
    AddMissing(home.h, "tblKonten", "Konto",
               {"Tagesgeld", "Bausparvertrag", "Depot-Verrechnungskonto", "Haushaltskasse", "Urlaubskasse",
                "Gemeinschaftskonto", "PayPal-Guthaben", "Sparbuch Kinder"});
    AddMissing(home.h, "tblEinnahmenart", "Einnahmenart",
               {"Nebenjob", "Steuererstattung", "Verkauf privat", "Geldgeschenke", "Elterngeld", "Rente"});
    AddMissing(home.h, "tblAusgabenart", "Ausgabenart",
               {"Bildung", "Geschenke", "Spenden", "Haustiere", "Kinderbetreuung", "Restaurant/Café", "Drogerie",
                "Möbel/Einrichtung", "Bücher/Zeitschriften", "Rundfunk/Abos", "Garten", "Steuern/Gebühren"});
    // Budgets on a few kinds; the others keep an empty limit.
    Exec(home.h, "UPDATE tblAusgabenart SET LimitBudget = 650.00 WHERE Ausgabenart = 'Lebensmittel'");
    // Finds its row by name. If no such entry exists, the UPDATE changes nothing and raises no
    // error.
    Exec(home.h, "UPDATE tblAusgabenart SET LimitBudget = 120.50 WHERE Ausgabenart = 'Kleidung'");
    Exec(home.h, "UPDATE tblAusgabenart SET LimitBudget = 250.00 WHERE Ausgabenart = 'Freizeit/Urlaub'");
    Exec(home.h, "UPDATE tblAusgabenart SET LimitBudget = 89.99 WHERE Ausgabenart = 'Restaurant/Café'");
    Exec(home.h, "UPDATE tblKonten SET LimitBudget = 300.00 WHERE Konto = 'Haushaltskasse'");
    // Countries need several columns, so they are written out as SQL. The SELECT yields one row,
    // or none if the country is already there, so running this again adds no duplicate.
    Exec(home.h, "INSERT INTO tblLaender (Land, Waehrung, Faktor) SELECT 'Kroatien', 'Euro', 1 "
                 "WHERE NOT EXISTS (SELECT 1 FROM tblLaender WHERE Land = 'Kroatien')");
    Exec(home.h, "INSERT INTO tblLaender (Land, Waehrung, Faktor) SELECT 'Kanada', 'Kanadischer Dollar', 1.5 "
                 "WHERE NOT EXISTS (SELECT 1 FROM tblLaender WHERE Land = 'Kanada')");
    Exec(home.h, "INSERT INTO tblLaender (Land, Waehrung, Faktor) SELECT 'Ägypten', 'Ägyptisches Pfund', 52 "
                 "WHERE NOT EXISTS (SELECT 1 FROM tblLaender WHERE Land = 'Ägypten')");
    // 'Lebensmittel' here is an industry, separate from the kind of expense of the same name that
    // gets a budget above.
    AddMissing(home.h, "tblBranche", "Branche",
               {"Lebensmittel", "Logistik", "Tourismus", "Gesundheit", "Immobilien", "Versandhandel"});
    // Nothing above becomes permanent before this point, so the lists and their budgets arrive
    // together.
    t.commit();
}
