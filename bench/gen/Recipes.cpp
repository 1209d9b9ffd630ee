// Recipes with their ingredients and method, and menus made of them.

#include "Household.h"
#include "Insert.h"
#include "People.h"
#include "Sql.h"
#include "Texts.h"

#include <QSet>

#include <iterator>

namespace {

const char* const kDishes[] = {
    "Kartoffelsuppe", "Rinderrouladen", "Käsespätzle", "Sauerbraten", "Flammkuchen", "Linsensuppe mit Würstchen",
    "Apfelstrudel", "Schwarzwälder Kirschtorte", "Königsberger Klopse", "Grünkohl mit Pinkel", "Bratkartoffeln",
    "Forelle Müllerin", "Zwiebelkuchen", "Rote Grütze", "Gulaschsuppe", "Spargel mit Sauce hollandaise",
    "Kaiserschmarrn", "Maultaschen", "Hühnerfrikassee", "Gefüllte Paprika", "Lasagne", "Risotto ai funghi",
    "Paella", "Moussaka", "Chili con Carne", "Ratatouille", "Quiche Lorraine", "Tiramisu", "Crème brûlée",
    "Wiener Schnitzel", "Pflaumenkuchen", "Bienenstich", "Feldsalat mit Speck", "Waffeln", "Himbeer-Tiramisù",
};
// A variant brings its own leading space, because it is glued straight onto the dish.
const char* const kVariants[] = {"", "", " nach Omas Art", " vegetarisch", " mit Kräutern", " à la Chloé",
                                 " „Spezial“", " (schnell)", " für Gäste", " vom Blech", " mit Süßkartoffeln"};
// The name starts with the unit where there is one, so an amount and a space in front complete the
// line. step must not be zero, and high - low must be a multiple of it, or high is never reached.
struct Ingredient {
    const char* name;
    int low;    // amounts from low to high in steps of step
    int high;
    int step;
};

const Ingredient kIngredients[] = {
    {"g Mehl", 100, 750, 50}, {"g Butter", 25, 250, 25}, {"ml Milch", 50, 500, 50}, {"Eier", 1, 6, 1},
    {"g Zucker", 25, 250, 25}, {"Prise Salz", 1, 2, 1}, {"EL Öl", 1, 4, 1}, {"Zwiebeln", 1, 4, 1},
    {"Knoblauchzehen", 1, 4, 1}, {"g Kartoffeln", 250, 1500, 250}, {"g Rinderhack", 250, 1000, 250},
    {"ml Sahne", 100, 400, 100}, {"g Speck", 50, 200, 50}, {"TL Paprikapulver", 1, 3, 1}, {"g Möhren", 100, 500, 100},
    {"Bund Petersilie", 1, 2, 1}, {"g Schmand", 100, 200, 100}, {"g Äpfel", 250, 1500, 250},
    {"Päckchen Backpulver", 1, 2, 1}, {"g Quark", 250, 500, 250}, {"ml Weißwein", 100, 250, 50},
    {"g Käse (gerieben)", 50, 300, 50}, {"Lorbeerblätter", 1, 3, 1},
};
const char* const kSteps[] = {
    "Ofen auf 180 °C vorheizen.", "Zwiebeln fein würfeln und glasig dünsten.", "Alles gut verrühren und 20 Minuten ruhen lassen.",
    "Mit Salz und Pfeffer abschmecken.", "Bei mittlerer Hitze etwa 45 Minuten schmoren.", "Heiß servieren, dazu passt ein frischer Salat.",
    "Über Nacht im Kühlschrank durchziehen lassen.", "Mit gehackter Petersilie bestreuen.",
};
const char* const kMenuNames[] = {"Weihnachtsmenü", "Sonntagsessen", "Gartenparty", "Geburtstagsbuffet", "Ostermenü",
                                  "Italienischer Abend", "Silvester", "Menü für Schwiegereltern", "Herbstmenü"};

// Three to 12 lines, each drawn afresh, so an ingredient can turn up twice in one recipe.
QString ingredients(Rng& rng)
{
    QStringList lines;
    const int count = rng.range(3, 12);
    for (int k = 0; k < count; ++k) {
        const Ingredient& i = rng.pick(kIngredients);
        // Draws a number of steps, not an amount, to get round figures. For flour, (750 - 100) /
        // 50 gives 0 to 13 steps, and a draw of 4 means 300 g.
        const int amount = i.low + rng.range(0, (i.high - i.low) / i.step) * i.step;
        lines << QString::number(amount) + QLatin1Char(' ') + QString::fromUtf8(i.name);
    }
    return lines.join(QLatin1Char('\n'));
}

// Takes a run of neighbouring steps from a random start and wraps at the end of kSteps. Starting
// at 6 with four steps uses entries 6, 7, 0 and 1. At most six of the eight are taken, so none
// repeats within a recipe.
QString method(Rng& rng)
{
    QStringList steps;
    const int count = rng.range(2, 6);
    const int first = rng.range(0, int(std::size(kSteps)) - 1);
    for (int k = 0; k < count; ++k)
        steps << QStringLiteral("%1. %2").arg(k + 1).arg(QString::fromUtf8(kSteps[(first + k) % int(std::size(kSteps))]));
    return steps.join(QLatin1Char('\n'));
}

// Reads the keys of the lookup tables first, then draws one recipe per row. The lists that are
// always drawn from must not be empty.
void insertRecipes(const Household& home, Rng& rng)
{
    const QList<qint64> occasions = AllKeys(home.h, "tblRezeptAnlass", "RezeptAnlassID");
    // Leaves out the '?' entry, so no recipe is given an unknown country by the draw.
    const QList<qint64> countries = Keys(home.h, QStringLiteral("SELECT LandID FROM tblLaender WHERE Land <> '?' ORDER BY LandID"));
    const qint64 germany = Scalar(home.h, QStringLiteral("SELECT LandID FROM tblLaender WHERE Land = 'Deutschland'"));
    const QList<qint64> courses = AllKeys(home.h, "tblGaenge", "GangID");
    // tastes holds keys of tblRezeptInhalt and kinds those of tblRezeptGeschmack. They go into
    // InhalteID and GeschmackID in that order, so swapping the two would store keys of the wrong
    // table.
    const QList<qint64> tastes = AllKeys(home.h, "tblRezeptInhalt", "RezeptInhaltID");
    const QList<qint64> kinds = AllKeys(home.h, "tblRezeptGeschmack", "RezeptGeschmackID");
    Insert ins(home.h, "tblRezept",
               {"Rezeptname", "RezeptAutor", "PersonenZahl", "Dauer", "Zutatentext", "Notizen", "PfadZumBild",
                "PfadZurWav", "RezeptAnlassID", "HerkunftslandID", "ServierFolgeID", "InhalteID", "GeschmackID",
                "IstMenuVorschlag", "IstDekoration"});
    // Free texts, including ranges and pieces, which is why they are bound as text and not as
    // numbers.
    const char* const people[] = {"2", "4", "4-6", "6", "1", "8-10", "12 Stück", "1,5"};
    const char* const times[] = {"20 Min.", "30 Min.", "45 Min.", "1 Std.", "1,5 Std.", "2 Std.", "über Nacht"};
    const qint64 n = home.count(3000);
    for (qint64 i = 0; i < n; ++i) {
        const QString dish = QString::fromUtf8(rng.pick(kDishes));
        // Limits the name to 50 characters. The longest pairing of the present lists has 47, so
        // the cut matters only once longer entries are added.
        ins.text((dish + QString::fromUtf8(rng.pick(kVariants))).left(50));
        ins.text(Sometimes(rng, 60, [&] { return rng.chance(30) ? QStringLiteral("Oma Gudrun") : PersonName(rng); }));
        // The argument is evaluated before Sometimes runs, so this pick costs a draw even when the
        // value is not used.
        ins.text(Sometimes(rng, 90, QString::fromUtf8(rng.pick(people))));
        ins.text(Sometimes(rng, 80, QString::fromUtf8(rng.pick(times))));
        ins.text(rng.chance(97) ? ingredients(rng) : QString());
        ins.text(rng.chance(90) ? method(rng) : MaybeRemark(rng, 50));
        ins.text(Sometimes(rng, 8, [&] { return FilePath(rng, "Bilder/Rezepte", "jpg"); }));
        ins.null();
        if (rng.chance(80))
            ins.integer(rng.any(occasions));
        else
            ins.null();
        // Germany gets 60 in 100 outright, and can also come up among the rest.
        ins.integer(rng.chance(60) ? germany : rng.any(countries));
        ins.integer(rng.any(courses)).integer(rng.any(tastes)).integer(rng.any(kinds));
        ins.yesNo(rng.chance(10)).yesNo(rng.chance(3));
        ins.run();
    }
}

// Creates the menus, reads their keys back and links each to three to five different recipes. It
// needs the recipes to be in the table already.
void insertMenus(const Household& home, Rng& rng)
{
    {
        // The inner block ends this Insert before the menu keys are read below.
        Insert ins(home.h, "tblMenue", {"Menuname", "Autor"});
        for (qint64 i = 0, n = home.count(150); i < n; ++i) {
            const QString name = QString::fromUtf8(rng.pick(kMenuNames));
            ins.text(QStringLiteral("%1 %2").arg(name).arg(rng.range(2007, 2026))).text(Sometimes(rng, 50, PersonName(rng))).run();
        }
    }
    const QList<qint64> recipes = AllKeys(home.h, "tblRezept", "RezeptID");
    Insert ins(home.h, "tblMenueRezepte", {"MenuID", "RezeptID"});
    for (const qint64 menu : AllKeys(home.h, "tblMenue", "MenuID")) {
        QSet<qint64> chosen;
        const int count = rng.range(3, 5);
        // The limit is lowered to the number of recipes there are. With only two recipes and a
        // count of 5, the loop would otherwise never end; with none, it does not start.
        while (chosen.size() < qMin<qsizetype>(count, recipes.size())) {
            const qint64 recipe = rng.any(recipes);
            // A recipe already chosen is drawn again, so a menu never lists one twice.
            if (!chosen.contains(recipe)) {
                chosen.insert(recipe);
                ins.integer(menu).integer(recipe).run();
            }
        }
    }
}

} // namespace

// One generator serves both steps, so a change to the draws for recipes also changes the menus.
void FillRecipes(const Household& home)
{
    Rng rng(1010);
    Transaction recipes(home.h);
    insertRecipes(home, rng);
    recipes.commit();
    // Opened only after the first commit, since a plain SQLite BEGIN cannot be nested.
    Transaction menus(home.h);
    insertMenus(home, rng);
    menus.commit();
}
