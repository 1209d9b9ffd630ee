// The shipped schema of literature, wine cellar, recipes, picture archive
// and the import assistant's tables: objects, columns, selections, editing
// through the overview queries, duplicate refusals, cascades and seeds.
#include "DbTestHelpers.h"
#include "SchemaChecks.h"

#include "platform/AppError.h"
#include "platform/db/Database.h"

#include <QRegularExpression>
#include <QtTest>

#include <functional>

namespace {

// One column of every row, joined with ",".
QString column(const db::Recordset& rs, const QString& field)
{
    // Values are not quoted, so a text that itself contains a comma looks like two values in the
    // result. The columns compared through this function below hold short names and numbers.
    return ColumnValues(rs, field).join(QLatin1Char(','));
}

// The statement has to name its result column v, because that is the field read back from the
// snapshot.
QString sqlColumn(const db::Database& d, const QString& sql)
{
    return column(d.OpenRecordset(sql, db::dbOpenSnapshot), QStringLiteral("v"));
}

// The argument is pasted behind FROM, so it may be a bare table, a saved query, or a table with
// alias and WHERE clause. "tblMenueRezepte WHERE RezeptID = 3" becomes "SELECT COUNT(*) AS v FROM
// tblMenueRezepte WHERE RezeptID = 3". COUNT(*) delivers one row even when nothing matches, so the
// text to convert is then "0".
int count(const db::Database& d, const QString& fromWhere)
{
    return sqlColumn(d, QStringLiteral("SELECT COUNT(*) AS v FROM ") + fromWhere).toInt();
}

// A few records of every area for the selection checks.
const char* const kFixture[] = {
    "INSERT INTO tblLiteratur (LitID, Titel, Autor, TypID, Notiz) VALUES"
    " (1, 'Zauberberg', 'Mann', 1, 'Ein Sanatorium'), (2, 'Faust', 'Goethe', 1, NULL),"
    " (3, 'Ärger im Paradies', 'Müller', 2, NULL)",
    "INSERT INTO tblStichworte (StichwortID, Stichwort) VALUES (1, 'Roman'), (2, 'Klassik')",
    "INSERT INTO tblStichworteZuLiteratur (LitID, StichwortID) VALUES (1, 1), (2, 2), (3, 1)",
    "INSERT INTO tblLiteraturBildArchiv (LitID, PfadZumBild) VALUES"
    " (1, '/a.jpg'), (1, '/a.jpg'), (1, '/b.jpg'), (1, NULL)",
    "INSERT INTO tblLiteraturVideoArchiv (LitID, PfadZumVideo) VALUES (1, '/a.avi'), (2, '/b.avi')",
    "INSERT INTO tblWeingut (WeingutID, Weingut) VALUES (1, 'Weingut Sonnenhang')",
    "INSERT INTO tblWein (WeinID, WeinBez1, WeinfarbeID, AnbaulandID, WeingutID, TraubeID, WeinartID, ZuGangID,"
    " AnzahlFlaschen) VALUES (1, 'Riesling Kabinett', 2, 2, 1, 13, 1, 3, 6),"
    " (2, 'Spätburgunder', 1, 3, NULL, 1, 2, 4, 0), (3, 'Merlot', 1, 3, NULL, 7, NULL, 4, 2)",
    "INSERT INTO tblRezept (RezeptID, Rezeptname, RezeptAnlassID, HerkunftslandID, ServierFolgeID, InhalteID,"
    " GeschmackID, Zutatentext, IstMenuVorschlag) VALUES (1, 'Zwiebelsuppe', 1, 2, 2, 1, 1, 'Zwiebeln', 0),"
    " (2, 'Apfelkuchen', 2, NULL, 7, 2, 10, NULL, -1), (3, 'Rinderbraten', 2, 2, 4, NULL, NULL, NULL, 0)",
    "INSERT INTO tblMenue (MenuID, Menuname, Autor) VALUES (1, 'Festmenü', 'Ich'), (2, 'Leer', NULL)",
    "INSERT INTO tblMenueRezepte (MenuID, RezeptID) VALUES (1, 3), (1, 1)",
    "INSERT INTO tblBildArchiv (BildArchivID, Titel, Kategorie, Gruppe, Aufbewahrungsort, Typ, Produzent,"
    " Aufnahmedatum, PfadZumDigitalenBild) VALUES"
    " (1, 'Strand', 'Urlaub', 'Familie', 'Fotoalbum', 'Dia', 'Ich', '2001-12-31', '/b/strand.jpg'),"
    " (2, 'Berge', 'Natur', NULL, NULL, 'Digitalbild', NULL, '2002-01-01', ''),"
    " (3, 'Alpen', 'Urlaub', NULL, NULL, 'Digitalbild', 'Anna', '2001-06-15', '/b/alpen.jpg')",
    "INSERT INTO tblVorratBezugsquelle (Bezugsquelle, HauptRegion, HauptWeingut) VALUES"
    " ('Weinhaus', 'Pfalz', 'Weingut Sonnenhang'), ('Markt', NULL, NULL), ('Keller', 'Pfalz', NULL)",
};

} // namespace

// The add... overrides only describe cases as data rows, through helpers such as ColumnsRow,
// SelectionRow and EditRow that come from the base class. The private slots at the end are tests
// of their own and work on m_db directly. Those that need records call Fill() first; the two seed
// tests leave it out and see just the shipped rows.
class tst_schema_leisure : public SchemaChecks {
    Q_OBJECT

    void Fill() override
    {
        // The statements run in array order, which puts titles, keywords, estates, recipes and
        // menus before the rows that refer to them. Their lookup numbers rely on seeded entries,
        // for instance course 4 for two of the wines. The keys are fixed and the expected counts
        // assume a single run per database. The texts contain umlauts, hence UTF-8, and
        // dbFailOnError makes a refused insert stop the test instead of leaving a thinner fixture.
        for (const char* sql : kFixture)
            m_db.Execute(QString::fromUtf8(sql), db::dbFailOnError);
    }

    QStringList Tables() const override
    {
        return {
            "tblLiteratur", "tblLiteraturTyp", "tblLitBewertung", "tblLiteraturOrt", "tblStichworte",
            "tblStichworteZuLiteratur", "tblLiteraturBildArchiv", "tblLiteraturVideoArchiv", "tblWein", "tblWeingut",
            "tblWeinart", "tblAnbauGebiet", "tblFlaschen", "tblWeinQualitaet", "tblWeinKategorie", "tblTrauben",
            "tblGaenge", "tblEssen", "tblWeinEmpfehlung", "tblRezept", "tblRezeptAnlass", "tblRezeptInhalt",
            "tblRezeptGeschmack", "tblMenue", "tblMenueRezepte", "tblBildArchiv", "tblBildArchivKategorie",
            "tblBildArchivGruppe", "tblBildArchivOrt", "tblBildArchivQuelle", "tblBildArchivTyp", "tblTableModuleName",
            "tblTableModule",
        };
    }

    // Lookups the table editor opens show their first column: the text.
    void addLookupTables() override
    {
        // Each entry is a table and its text column separated by one blank, so neither name may
        // contain a blank. "tblGaenge Gang" is split into p[0] = "tblGaenge" and p[1] = "Gang".
        for (const char* pair :
             {"tblLiteraturTyp Typ", "tblLitBewertung Bewertung", "tblLiteraturOrt LitOrt", "tblWeingut Weingut",
              "tblWeinart Weinart", "tblAnbauGebiet Anbaugebiet", "tblFlaschen Flaschen",
              "tblWeinQualitaet Weinqualitaet", "tblGaenge Gang", "tblRezeptAnlass RezeptAnlass",
              "tblRezeptInhalt RezeptInhalt", "tblRezeptGeschmack RezeptGeschmack",
              "tblBildArchivKategorie BildArchivKategorie", "tblBildArchivGruppe BildArchivGruppe",
              "tblBildArchivOrt BildArchivOrt", "tblBildArchivQuelle BildQuelle", "tblBildArchivTyp BildTyp"}) {
            const QStringList p = QString::fromLatin1(pair).split(QLatin1Char(' '));
            LookupRow(p[0], p[1], {}, 50);
        }
    }

    // Every saved query opens (with sample parameters) and delivers its columns.
    void addQueryColumns() override
    {
        // The full overview and both parameter searches on literature share this list, so a column
        // added to one of the three queries has to be added to the others as well. It carries a
        // lookup's text next to its key, such as Typ and TypID, because forms show the one and
        // records store the other.
        const QString lit = "LitID,Titel,Autor,Verlag,Herausgeber,Typ,LitOrt,Bewertung,Erschienen,Buchpreis,ISBN,"
                            "IDNummer,Jahr,Seiten,Auflage,Ausgabe,Erscheinungsort,Signatur,Notiz,PfadZumBild,"
                            "PfadZurWav,PfadZumText,Vorhanden,TypID,BewertungID,AufbewahrungsortID";
        // Shared by qryWeine and its six selections by category, country, estate, grape, taste and
        // course. A change to the overview's columns therefore has to be repeated in all of them.
        const QString wine = "WeinID,WeinBez1,Jahrgang,AnzahlFlaschen,WeinBez2,FlaschenInhalt,Land,Anbaugebiet,"
                             "Weingut,Traube,PreisProFlasche,Lagerort,Lagerplatz,Kategorie,Weinart,Gang,WoGekauft,"
                             "Einkaufsdatum,zuTrinkenBis,trinkreif,Qualitaet,AnbaulandID,AnbaugebietID,WeingutID,"
                             "Notiz,WeinfarbeID,TraubeID,ZuGangID,WeinartID,PfadZumBildFlasche,PfadZumBildEtikett,"
                             "PfadZumBild,PfadZurWav";
        // Shared by qryRezepte and its seven selections. Servierfolge is spelled differently here
        // than in addSelections and addReadOnlyLookups, which ask for ServierFolge, so access to a
        // field by name must not depend on case.
        const QString recipe = "RezeptID,Rezeptname,Dauer,PersonenZahl,RezeptAnlass,RezeptGeschmack,RezeptInhalt,"
                               "Land,Servierfolge,RezeptAutor,Zutatentext,Notizen,PfadZumBild,PfadZurWav,"
                               "RezeptAnlassID,HerkunftslandID,ServierFolgeID,InhalteID,GeschmackID,"
                               "IstMenuVorschlag,IstDekoration";
        // Shared by all picture queries except the list of producers, whether they cover the whole
        // archive or just the digital pictures.
        const QString picture = "BildArchivID,Titel,Inhalt,Kategorie,Aufbewahrungsort,Quelle,Typ,Gruppe,Produzent,"
                                "PfadZumDigitalenBild,Aufnahmedatum,Notizen,PfadZurWav,PfadZumBild";
        // The leading "RezeptID," is nine characters long, and the row for qryMenue_MenueIDParam
        // relies on that: candidate.mid(9) starts at "Rezeptname" and is appended to that query's
        // own key columns. Putting another column first here would break that row.
        const QString candidate = "RezeptID,Rezeptname,RezeptInhalt,Dauer,RezeptGeschmack,ServierFolge,RezeptAnlass";
        // These sample values only have to let the query open, since the rows below check columns
        // and not records. addSelections uses values that are matched to the fixture.
        const QString id = "SelectedParameterID=1";
        const QString text = "SelectedParameter=x";
        // Parameters are written as name=value and separated by semicolons. Dates are given as
        // day.month.year, while the fixture stores them as year-month-day.
        const QString range = "StartDatumParam=01.01.2001;EndeDatumParam=31.12.2001";
        const QString grapes = "TraubeID,Traube,Erläuterung,Farbe,IsDefault";
        // Query names are plain ASCII and are converted as Latin-1 further down. The columns are
        // QString from the start because the grape list contains an umlaut, which a Latin-1
        // conversion of the UTF-8 source text would garble.
        const struct {
            const char* query;
            QString params;
            QString columns;
        } rows[] = {
            {"qryLiteratur", {}, lit},
            {"qryLiteratur_AutorenDISTINCT", {}, "Autor"},
            {"qryLiteratur_HerausgeberDISTINCT", {}, "Herausgeber"},
            {"qryLiteratur_ErschienenDISTINCT", {}, "Erschienen"},
            {"qryLiteratur_VerlagDISTINCT", {}, "Verlag"},
            {"qryLitTyp", {}, "TypID,Typ"},
            {"qryLitBewert", {}, "BewertungID,Bewertung"},
            {"qryLitOrt", {}, "LitOrtID,LitOrt"},
            {"qryStichworte", {}, "StichwortID,Stichwort"},
            {"qryStichworteDISTINCT", {}, "Stichwort"},
            {"qryStichworteZuLiteratur", {}, "StichwortZuLitID,LitID,StichwortID"},
            {"qryStichworteZuLiteratur_ParameterID", id, "StichwortZuLitID,LitID,StichwortID,Stichwort"},
            {"qryLiteratur_StichwortePARAMETER", text, lit},
            {"qryLiteratur_FreeSearchPARAMETER", text, lit},
            {"qryLiteratur_NachStichworten", {}, "LitID,Titel,Autor,Herausgeber,Verlag,Jahr,Typ,Vorhanden,Stichwort"},
            {"qryLiteratur_Stichworte", {}, "StichwortID,Stichwort,LitID,Titel,Autor,Verlag,Jahr,Typ,Vorhanden"},
            {"qryLiteraturUndBilder", {}, "LitBildArchivID,LitID,PfadZumBild,PfadZurWav"},
            {"qryLiteraturUndBilder_ThisLitID", id, "LitBildArchivID,LitID,PfadZumBild,PfadZurWav,Titel,Autor"},
            {"qryLiteraturUndVideos", {}, "LitVideoArchivID,LitID,PfadZumVideo,PfadZurWav"},
            {"qryLiteraturUndVideos_ThisLitID", id, "LitVideoArchivID,LitID,PfadZumVideo,PfadZurWav"},
            {"qryLaender", {}, "LandID,Land"},
            {"qryGaenge", {}, "GangID,Gang"},
            {"qryWeine", {}, wine},
            {"qryWeine_FarbeIDParam", id, wine},
            {"qryWeine_LandIDParam", id, wine},
            {"qryWeine_WeingutIDParam", id, wine},
            {"qryWeine_TraubeIDParam", id, wine},
            {"qryWeine_GeschmackIDParam", id, wine},
            {"qryWeine_GangIDParam", id, wine},
            {"qryWeinFarbe", {}, "KategorieID,Kategorie"},
            {"qryTraubenAlle", {}, grapes},
            {"qryTraubenRot", {}, grapes},
            {"qryTraubenWeiss", {}, grapes},
            {"qryWeinart", {}, "WeinartID,Weinart"},
            {"qryWeingut", {}, "WeingutID,Weingut"},
            {"qryAnbauGebiet", {}, "AnbaugebietID,Anbaugebiet"},
            {"qryWeinQualitaet", {}, "WeinQualitaetID,Weinqualitaet"},
            {"qryFlaschen", {}, "FlaschenID,Flaschen"},
            {"qryWeinBezug_Region_DISTINCT", {}, "HauptRegion,Land"},
            {"qryWeinBezug_Weingut_DISTINCT", {}, "HauptWeingut,Land"},
            {"qryEssen_ZuGangIDParam", id, "EssenID,Essen"},
            {"qryEssen_ZuGangWeinParam", text, "Essen,Erlaeuterung,Kategorie,WeinKategeorieID"},
            {"qryWein_NachFarbenID", id,
             "WeinID,WeinBez1,WeinBez2,Jahrgang,Lagerort,Lagerplatz,PreisProFlasche,"
             "AnzahlFlaschen,trinkreif,zuTrinkenBis"},
            {"qryRezepte", {}, recipe},
            {"qryRezepte_AnlassIDParam", id, recipe},
            {"qryRezepte_LandIDParam", id, recipe},
            {"qryRezepte_ServierIDParam", id, recipe},
            {"qryRezepte_InhaltIDParam", id, recipe},
            {"qryRezepte_GeschmackIDParam", id, recipe},
            {"qryRezepte_FreeSearchPARAMETER", text, recipe},
            {"qryRezepte_RezeptIDParam", id, recipe},
            {"qryRezept_Light",
             {},
             "RezeptID,Rezeptname,RezeptAutor,PersonenZahl,Dauer,Zutatentext,Notizen,"
             "PfadZumBild,RezeptAnlass,Land,ServierFolge,RezeptInhalt,RezeptGeschmack"},
            {"qryRezeptAnlass", {}, "RezeptAnlassID,RezeptAnlass"},
            {"qryRezeptInhalt", {}, "RezeptInhaltID,RezeptInhalt"},
            {"qryRezeptGeschmack", {}, "RezeptGeschmackID,RezeptGeschmack"},
            {"qryMenuesDistinct", {}, "MenuID,Menuname,Autor"},
            {"qryMenuesEinfach", {}, "MenueRezeptID,MenuID,RezeptID"},
            {"qryMenue_MenueIDParam", id, "MenueRezeptID,menuid,rezeptid," + candidate.mid(9)},
            {"qryMenuesFuerDiese_RezepteIDParam", id, "MenuID,Menuname"},
            {"qryRezepteOhneMenuevorschlag", {}, candidate},
            {"qryRezepteOhneMenuevorschlag_AnlassIDParam", id, candidate},
            {"qryRezepteOhneMenuevorschlag_LandIDParam", id, candidate},
            {"qryRezepteOhneMenuevorschlag_ServierIDParam", id, candidate},
            {"qryRezepteOhneMenuevorschlag_InhaltIDParam", id, candidate},
            {"qryRezepteOhneMenuevorschlag_GeschmackIDParam", id, candidate},
            {"qryMenuesUndRezepte",
             {},
             "MenuID,Menuname,Autor,RezeptID,Rezeptname,ServierFolge,RezeptInhalt,"
             "RezeptGeschmack,Dauer"},
            {"qryBildArchiv", {}, picture},
            {"qryBildArchiv_NachOrtParam", text, picture},
            {"qryBildArchiv_NachGruppeParam", text, picture},
            {"qryBildArchiv_NachKategorieParam", text, picture},
            {"qryBildArchiv_NachTypParam", text, picture},
            {"qryBildArchiv_NachDatumSpanneParam", range, picture},
            {"qryBildArchiv_NurDIGITAL", {}, picture},
            {"qryBildArchiv_NachKategorieParamDIGITAL", text, picture},
            {"qryBildArchiv_NachGruppeParamDIGITAL", text, picture},
            {"qryBildArchiv_NachProduzentParamDIGITAL", text, picture},
            {"qryBildArchiv_NachTypParamDIGITAL", text, picture},
            {"qryBildArchiv_NachDatumSpanneParamDIGITAL", range, picture},
            {"qryBildArchiv_ProduzentenDistinct", {}, "Produzent"},
        };
        for (const auto& r : rows)
            ColumnsRow(QString::fromLatin1(r.query), ParamsFrom(r.params), r.columns.split(QLatin1Char(',')));
    }

    // What each selection finds in the fixture, in the query's order.
    void addSelections() override
    {
        // The order of the expected keys is part of the check. An empty free text finds all titles
        // as 3,2,1, which is Ärger, Faust, Zauberberg: sorted by title, with Ä filed under A.
        // Picture selections differ in the same way: by category the whole archive gives 1,3, but
        // its digital counterpart gives 3,1, with Alpen before Strand.
        const struct {
            const char* tag;
            const char* query;
            const char* params;
            const char* field;
            const char* expected;
        } rows[] = {
            {"keyword, any case", "qryLiteratur_StichwortePARAMETER", "SelectedParameter=roman", "LitID", "3,1"},
            {"free text in notes", "qryLiteratur_FreeSearchPARAMETER", "SelectedParameter=sanatorium", "LitID", "1"},
            {"free text in keywords", "qryLiteratur_FreeSearchPARAMETER", "SelectedParameter=klass", "LitID", "2"},
            {"empty free text", "qryLiteratur_FreeSearchPARAMETER", "SelectedParameter=", "LitID", "3,2,1"},
            {"keywords of a title", "qryStichworteZuLiteratur_ParameterID", "SelectedParameterID=1", "Stichwort",
             "Roman"},
            {"title per keyword", "qryLiteratur_NachStichworten", "", "Stichwort", "Roman,Klassik,Roman"},
            {"pictures of a title", "qryLiteraturUndBilder_ThisLitID", "SelectedParameterID=1", "Titel",
             "Zauberberg,Zauberberg,Zauberberg,Zauberberg"},
            {"videos of a title", "qryLiteraturUndVideos_ThisLitID", "SelectedParameterID=2", "PfadZumVideo", "/b.avi"},
            {"authors", "qryLiteratur_AutorenDISTINCT", "", "Autor", "Goethe,Mann,Müller"},
            {"wine category", "qryWeine_FarbeIDParam", "SelectedParameterID= 1", "WeinID", "2,3"},
            {"wine country", "qryWeine_LandIDParam", "SelectedParameterID=3", "WeinID", "2,3"},
            {"wine estate", "qryWeine_WeingutIDParam", "SelectedParameterID=1", "Weingut", "Weingut Sonnenhang"},
            {"wine grape", "qryWeine_TraubeIDParam", "SelectedParameterID=7", "Traube", "Merlot"},
            {"wine taste", "qryWeine_GeschmackIDParam", "SelectedParameterID=2", "WeinID", "2"},
            {"wine course", "qryWeine_GangIDParam", "SelectedParameterID=4", "Gang", "Fleisch,Fleisch"},
            {"wines in stock", "qryWein_NachFarbenID", "SelectedParameterID=1", "WeinID", "3"},
            {"supplier regions", "qryWeinBezug_Region_DISTINCT", "", "Land", ",Pfalz"},
            {"dishes of a course", "qryEssen_ZuGangIDParam", "SelectedParameterID=1", "Essen",
             "Canapés und Häppchen,Melone mit Schinken,Oliven, Nüsse und Salzgebäck"},
            {"recommendation", "qryEssen_ZuGangWeinParam", "SelectedParameter=Lachs", "WeinKategeorieID", "2"},
            {"recipe occasion", "qryRezepte_AnlassIDParam", "SelectedParameterID=2", "RezeptID", "2,3"},
            {"recipe country", "qryRezepte_LandIDParam", "SelectedParameterID=2", "RezeptID", "1,3"},
            {"recipe course", "qryRezepte_ServierIDParam", "SelectedParameterID=7", "ServierFolge", "Desserts"},
            {"recipe taste", "qryRezepte_InhaltIDParam", "SelectedParameterID=1", "RezeptInhalt", "herzhaft"},
            {"recipe category", "qryRezepte_GeschmackIDParam", "SelectedParameterID=10", "RezeptGeschmack",
             "Kuchen / Gebäck"},
            {"recipe free text", "qryRezepte_FreeSearchPARAMETER", "SelectedParameter=ZWIEBELN", "RezeptID", "1"},
            {"recipe by key", "qryRezepte_RezeptIDParam", "SelectedParameterID=3", "Rezeptname", "Rinderbraten"},
            {"menu candidates", "qryRezepteOhneMenuevorschlag", "", "RezeptID", "3,1"},
            {"candidates by occasion", "qryRezepteOhneMenuevorschlag_AnlassIDParam", "SelectedParameterID=2",
             "RezeptID", "3"},
            {"candidates by course", "qryRezepteOhneMenuevorschlag_ServierIDParam", "SelectedParameterID=7", "RezeptID",
             ""},
            {"candidates by country", "qryRezepteOhneMenuevorschlag_LandIDParam", "SelectedParameterID=2", "RezeptID",
             "3,1"},
            {"recipes of a menu", "qryMenue_MenueIDParam", "SelectedParameterID=1", "RezeptID", "1,3"},
            {"menus of a recipe", "qryMenuesFuerDiese_RezepteIDParam", "SelectedParameterID=3", "Menuname", "Festmenü"},
            {"menu list", "qryMenuesUndRezepte", "", "Menuname", "Festmenü,Festmenü,Leer"},
            {"picture category", "qryBildArchiv_NachKategorieParam", "SelectedParameter=urlaub", "BildArchivID", "1,3"},
            {"picture place", "qryBildArchiv_NachOrtParam", "SelectedParameter=Fotoalbum", "BildArchivID", "1"},
            {"picture group", "qryBildArchiv_NachGruppeParam", "SelectedParameter=Familie", "BildArchivID", "1"},
            {"picture type", "qryBildArchiv_NachTypParam", "SelectedParameter=Digitalbild", "BildArchivID", "2,3"},
            {"picture dates, both ends", "qryBildArchiv_NachDatumSpanneParam",
             "StartDatumParam=15.06.2001;EndeDatumParam=31.12.2001", "BildArchivID", "3,1"},
            {"digital pictures", "qryBildArchiv_NurDIGITAL", "", "BildArchivID", "3,1"},
            {"digital by category", "qryBildArchiv_NachKategorieParamDIGITAL", "SelectedParameter=Urlaub",
             "BildArchivID", "3,1"},
            {"digital by type", "qryBildArchiv_NachTypParamDIGITAL", "SelectedParameter=Digitalbild", "BildArchivID",
             "3"},
            {"digital by producer", "qryBildArchiv_NachProduzentParamDIGITAL", "SelectedParameter=Anna", "BildArchivID",
             "3"},
            {"digital by group", "qryBildArchiv_NachGruppeParamDIGITAL", "SelectedParameter=Familie", "BildArchivID",
             "1"},
            {"digital dates", "qryBildArchiv_NachDatumSpanneParamDIGITAL",
             "StartDatumParam=1.1.2001;EndeDatumParam=31.12.2001", "BildArchivID", "3,1"},
            {"producers", "qryBildArchiv_ProduzentenDistinct", "", "Produzent", "Anna,Ich"},
        };
        // Values are joined with ","; one that holds ", " stays whole.
        static const QRegularExpression comma(QStringLiteral(",(?! )"));
        // Some rows expect a record to be missing. Wine 2 has the right category but no bottles,
        // so "wines in stock" finds only 3. Recipe 2 is marked as a menu suggestion and is
        // therefore no candidate, which leaves course 7 empty. Digital means a stored path, not
        // the type: picture 1 is a Dia with a path and is listed, while picture 2 is a Digitalbild
        // with an empty path and is not. Menu 2 has no recipes and still appears in the menu list.
        for (const auto& r : rows) {
            // Expected texts and parameters contain umlauts and are read as UTF-8; query and field
            // names are ASCII. The pattern splits only at a comma without a blank behind it, so
            // "Melone mit Schinken,Oliven, Nüsse und Salzgebäck" gives two values, the second
            // being "Oliven, Nüsse und Salzgebäck".
            const QString expected = QString::fromUtf8(r.expected);
            // Splitting an empty text would give a list with one empty value, which means one
            // record with an empty field. No record at all has to be an empty list, hence the
            // separate case. ",Pfalz" is split as usual into an empty value and "Pfalz", because
            // the suppliers without a region form a group of their own.
            SelectionRow(r.tag, QString::fromLatin1(r.query), ParamsFrom(QString::fromUtf8(r.params)),
                         QString::fromLatin1(r.field), expected.isEmpty() ? QStringList() : expected.split(comma));
        }
    }

    // The overview queries write through their base table.
    void addEditableQueries() override
    {
        // A row gives the query, its parameters, the table that has to receive the change, that
        // table's key and the text column to edit. The overviews join lookup tables, so the check
        // shows that a write ends up in the right one of the joined tables.
        EditRow("literature", "qryLiteratur", {}, "tblLiteratur", "LitID", "Titel");
        EditRow("wines", "qryWeine", {}, "tblWein", "WeinID", "WeinBez1");
        EditRow("recipes", "qryRezepte", {}, "tblRezept", "RezeptID", "Rezeptname");
        EditRow("pictures", "qryBildArchiv", {}, "tblBildArchiv", "BildArchivID", "Titel");
        // Course 4 is what wines 2 and 3 of the fixture have in ZuGangID, so this selection is not
        // empty.
        EditRow("wine selection", "qryWeine_GangIDParam", {{"SelectedParameterID", "4"}}, "tblWein", "WeinID",
                "WeinBez1");
        // No keyword of the fixture contains an x, so none of its titles is part of this
        // selection.
        EditRow("keyword search", "qryLiteratur_StichwortePARAMETER", {{"SelectedParameter", "x"}}, "tblLiteratur",
                "LitID", "Titel");
    }

    // Joined lookup texts of the overview queries are read-only.
    void addReadOnlyLookups() override
    {
        // The text belongs to tblLiteraturTyp, and the title only stores TypID. Writing through
        // the text would rename the type for every title that uses it.
        ReadOnlyRow("literature", "qryLiteratur", "Typ");
        // Kategorie is the text behind the wine's WeinfarbeID. The same split between text and
        // stored key applies to the rows below.
        ReadOnlyRow("wines", "qryWeine", "Kategorie");
        ReadOnlyRow("recipes", "qryRezepte", "ServierFolge");
        // Parameter queries are covered too, since they carry the same joined texts as the
        // overview they narrow down.
        ReadOnlyRow("wine selection", "qryWeine_GangIDParam", "Gang", {{"SelectedParameterID", "4"}});
        ReadOnlyRow("keyword search", "qryLiteratur_StichwortePARAMETER", "Bewertung", {{"SelectedParameter", "x"}});
    }

private slots:
    // Deleting through an assignment list removes the assignment, never the
    // keyword or the recipe.
    void assignmentListsDeleteAssignment_data()
    {
        // The columns are the query to delete through, the table that has to lose one row, and the
        // table on the far side of the join that has to stay as it is.
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("assignments");
        QTest::addColumn<QString>("kept");
        QTest::newRow("keywords") << "qryStichworteZuLiteratur_ParameterID" << "tblStichworteZuLiteratur"
                                  << "tblStichworte";
        QTest::newRow("menu") << "qryMenue_MenueIDParam" << "tblMenueRezepte" << "tblRezept";
    }

    // The parameter value 1 is a title in the first row and a menu in the second. Title 1 has one
    // of the three keyword assignments, so two remain; menu 1 has both menu assignments, so one
    // remains. Both queries join the text of the keyword or recipe, so a delete that reached the
    // joined table would show in the second count.
    void assignmentListsDeleteAssignment()
    {
        QFETCH(QString, query);
        QFETCH(QString, assignments);
        QFETCH(QString, kept);
        Fill();
        // Both counts are taken after Fill() and before the delete, so the comparison does not
        // depend on how many rows the schema ships with.
        const int before = count(m_db, assignments);
        const int keptBefore = count(m_db, kept);
        db::Recordset rs = OpenQuery(m_db, query, ParamsFrom(QStringLiteral("SelectedParameterID=1")));
        // Delete() removes the current record, so the recordset has to stand on one first.
        rs.MoveFirst();
        rs.Delete();
        QCOMPARE(count(m_db, assignments), before - 1);
        QCOMPARE(count(m_db, kept), keptBefore);
    }

    // A second assignment of the same pair is refused as a duplicate key.
    void duplicateAssignmentRefused_data()
    {
        // Parent and child are written as field=value, which lets one test body serve two tables
        // with different key columns.
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("child");
        // Both pairs already exist in the fixture: keyword 2 is assigned to title 2, and recipe 3
        // belongs to menu 1. Changing those fixture rows would turn the expected refusal into an
        // ordinary insert.
        QTest::newRow("keyword") << "qryStichworteZuLiteratur" << "LitID=2" << "StichwortID=2";
        QTest::newRow("menu") << "qryMenuesEinfach" << "MenuID=1" << "RezeptID=3";
    }

    void duplicateAssignmentRefused()
    {
        QFETCH(QString, query);
        QFETCH(QString, parent);
        QFETCH(QString, child);
        Fill();
        db::Recordset rs = OpenQuery(m_db, query);
        rs.AddNew();
        // The part before the equals sign is the field and the part behind it the number, so
        // "LitID=2" sets LitID to 2.
        for (const QString& pair : {parent, child})
            rs.setValue(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1).toInt());
        // The new record is only a buffer until Update() writes it, so this is where the unique
        // key is enforced. 3022 is the DAO error number for a duplicate key, which callers used to
        // DAO test for.
        QCOMPARE(ErrorOf([&] { rs.Update(); }), 3022);
    }

    // Child rows go with their parent; records pointing to a lookup keep
    // their reference when the lookup entry goes.
    void cascades_data()
    {
        // The last two columns hold what count() expects behind FROM, with several entries
        // separated by semicolons. Entries in gone must count zero after the delete, and entries
        // in staying must count at least one.
        QTest::addColumn<QString>("deleteSql");
        QTest::addColumn<QString>("gone");
        QTest::addColumn<QString>("staying");
        // Title 1 has rows in all three child tables. Its keyword is also used by title 3 and has
        // to outlive it.
        QTest::newRow("title") << "DELETE FROM tblLiteratur WHERE LitID = 1"
                               << "tblStichworteZuLiteratur WHERE LitID = 1;tblLiteraturBildArchiv WHERE LitID = 1;"
                                  "tblLiteraturVideoArchiv WHERE LitID = 1"
                               << "tblStichworte WHERE StichwortID = 1";
        QTest::newRow("keyword") << "DELETE FROM tblStichworte WHERE StichwortID = 1"
                                 << "tblStichworteZuLiteratur WHERE StichwortID = 1" << "tblLiteratur";
        // Both fixture assignments belong to menu 1, so the whole assignment table has to be empty
        // afterwards, while recipe 3 itself remains.
        QTest::newRow("menu") << "DELETE FROM tblMenue WHERE MenuID = 1" << "tblMenueRezepte"
                              << "tblRezept WHERE RezeptID = 3";
        // Recipe 1 is in the same menu, which shows that the cascade follows the recipe and does
        // not clear the menu.
        QTest::newRow("recipe") << "DELETE FROM tblRezept WHERE RezeptID = 3" << "tblMenueRezepte WHERE RezeptID = 3"
                                << "tblMenueRezepte WHERE RezeptID = 1";
        // Dishes 8 and 9 are not in the fixture; they come from the seeds, as do the modules
        // further down.
        QTest::newRow("dish") << "DELETE FROM tblEssen WHERE EssenID = 9" << "tblWeinEmpfehlung WHERE EssenID = 9"
                              << "tblWeinEmpfehlung WHERE EssenID = 8";
        // Nothing may disappear here, so the list is empty. Wines 2 and 3 and the seeded dishes
        // keep the number 4 although its entry is gone, which means the schema must neither refuse
        // this delete nor clear the reference.
        QTest::newRow("lookup entry") << "DELETE FROM tblGaenge WHERE GangID = 4" << ""
                                      << "tblWein WHERE ZuGangID = 4;tblEssen WHERE GangID = 4";
        QTest::newRow("module") << "DELETE FROM tblTableModuleName WHERE ModuleNr = 11"
                                << "tblTableModule WHERE ModuleNr = 11" << "tblTableModule WHERE ModuleNr = 19";
    }

    void cascades()
    {
        QFETCH(QString, deleteSql);
        QFETCH(QString, gone);
        QFETCH(QString, staying);
        Fill();
        // Checked before the delete as well, so a row that was missing from the start is reported
        // as a gap in the fixture or seeds and not blamed on the cascade.
        for (const QString& s : staying.split(QLatin1Char(';')))
            QVERIFY2(count(m_db, s) > 0, qPrintable(s));
        m_db.Execute(deleteSql, db::dbFailOnError);
        // Empty parts are skipped because the lookup case expects nothing to go; without that,
        // count() would be handed an empty table name and build an invalid statement.
        for (const QString& g : gone.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            QVERIFY2(count(m_db, g) == 0, qPrintable(g));
        for (const QString& s : staying.split(QLatin1Char(';')))
            QVERIFY2(count(m_db, s) > 0, qPrintable(s));
    }

    // The delete queries remove what their parameters name and nothing else.
    void deleteQueries_data()
    {
        // The number in left is the size of the whole table after the delete, not of the
        // selection, so rows removed by mistake from another title or menu change it too.
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("params");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("left");
        // Title 1 has four picture rows: /a.jpg twice, /b.jpg, and one without a path. Deleting by
        // path takes both copies of /a.jpg and leaves two.
        QTest::newRow("one picture path, both copies") << "qryLiteraturBildArchivFuerDiese_LitIDParamKILL"
                                                       << "SelectedLitParameterID=1;SelectedPfadParameterID=/a.jpg"
                                                       << "tblLiteraturBildArchiv" << 2;
        // In SQL a plain comparison with NULL is never true, so the query has to treat a missing
        // path separately. Only the row without a path goes, and three of four remain.
        QTest::newRow("picture without path") << "qryLiteraturBildArchivFuerDiese_LitIDParamKILL"
                                              << "SelectedLitParameterID=1;SelectedPfadParameterID=<null>"
                                              << "tblLiteraturBildArchiv" << 3;
        // All four picture rows belong to title 1, so nothing is left.
        QTest::newRow("all pictures of a title") << "qryLiteraturBildArchivALLEFuerDiese_LitIDParamKILL"
                                                 << "SelectedLitParameterID=1" << "tblLiteraturBildArchiv" << 0;
        QTest::newRow("one video path") << "qryLiteraturVideoArchivFuerDiese_LitIDParamKILL"
                                        << "SelectedLitParameterID=1;SelectedPfadParameterID=/a.avi"
                                        << "tblLiteraturVideoArchiv" << 1;
        QTest::newRow("all videos of a title") << "qryLiteraturVideoArchivALLEFuerDiese_LitIDParamKILL"
                                               << "SelectedLitParameterID=2" << "tblLiteraturVideoArchiv" << 1;
        // Keyword 1 is assigned to titles 1 and 3. Removing both leaves the single assignment of
        // keyword 2.
        QTest::newRow("assignments of a keyword") << "qryStichworteZuLiteratur_PARAMETER_KILL"
                                                  << "SelectedParameterID=1" << "tblStichworteZuLiteratur" << 1;
        QTest::newRow("recipes of a menu") << "qryMenuesUndSeine_RezepteFuerDiese_Menue_IDParam_KILL"
                                           << "SelectedParameterID=1" << "tblMenueRezepte" << 0;
        // Menu 1 holds recipes 3 and 1; only the assignment of recipe 3 goes.
        QTest::newRow("menus of a recipe") << "qryMenuesFuerDiese_RezepteIDParam_KILL" << "SelectedParameterID=3"
                                           << "tblMenueRezepte" << 1;
    }

    void deleteQueries()
    {
        QFETCH(QString, query);
        QFETCH(QString, params);
        QFETCH(QString, table);
        QFETCH(int, left);
        Fill();
        // The saved query is opened with its parameters already set and is run as an action, so it
        // delivers no recordset to inspect. The effect is read from the table afterwards.
        const db::QueryDef q = QueryWith(m_db, query, ParamsFrom(params));
        // Confirms that the saved query is recognised as an action query before it runs.
        QCOMPARE(q.Type(), int(db::dbQAction));
        q.Execute(db::dbFailOnError);
        QCOMPARE(count(m_db, table), left);
    }

    // Seeds the program relies on: course keys, grape marks, one
    // recommendation with an existing category for every dish.
    void seedsTheProgramReliesOn()
    {
        // The names are not in alphabetical order, so this also fixes the sort by key. Together
        // with the next check it ties each name to its number: 4 is Fleisch and 7 is Desserts, as
        // the fixture and the selections above assume.
        QCOMPARE(column(OpenQuery(m_db, QStringLiteral("qryGaenge")), QStringLiteral("Gang")),
                 QStringLiteral("Aperitif,Vorspeisen,Fisch,Fleisch,Vegetarisch,Käse,Desserts"));
        QCOMPARE(column(OpenQuery(m_db, QStringLiteral("qryGaenge")), QStringLiteral("GangID")),
                 QStringLiteral("1,2,3,4,5,6,7"));
        // Yes/no columns follow the Access convention of -1 for true and 0 for false. Farbe is
        // true for red grapes and false for white ones.
        QCOMPARE(count(m_db, QStringLiteral("tblTrauben WHERE IsDefault = -1 AND Farbe = -1")), 12);
        QCOMPARE(count(m_db, QStringLiteral("tblTrauben WHERE IsDefault = -1 AND Farbe = 0")), 12);
        // RecordCount() is read directly after opening, without moving to the last record, so it
        // has to give the full number at once. These two checks must come before the new grape is
        // added below, which would raise the white count.
        QCOMPARE(OpenQuery(m_db, QStringLiteral("qryTraubenRot")).RecordCount(), 12);
        QCOMPARE(OpenQuery(m_db, QStringLiteral("qryTraubenWeiss")).RecordCount(), 12);
        // The placeholder country is never offered.
        QVERIFY(count(m_db, QStringLiteral("tblLaender")) > 0);
        // The saved query is named in FROM like a table, so queries have to be usable inside other
        // statements. The check before it makes sure that the zero is not simply due to an empty
        // country table.
        QCOMPARE(count(m_db, QStringLiteral("qryLaender WHERE Land = '?'")), 0);
        // The range matches the seven course keys checked above; a new course needs its own dishes
        // and a higher limit here.
        for (int course = 1; course <= 7; ++course)
            QVERIFY(count(m_db, QStringLiteral("tblEssen WHERE GangID = %1").arg(course)) > 0);
        // Counts the dishes that break the rule, so the expected result is zero. The inner join
        // drops a recommendation whose category does not exist, so such a dish counts 0, a dish
        // without recommendation also counts 0, and one with two counts 2; all of them differ from
        // 1.
        QCOMPARE(count(m_db, QStringLiteral("tblEssen e WHERE (SELECT COUNT(*) FROM tblWeinEmpfehlung w"
                                            " INNER JOIN tblWeinKategorie k ON k.KategorieID = w.KategorieID"
                                            " WHERE w.EssenID = e.EssenID) <> 1")),
                 0);
        // A grape added later is no default grape, so it goes without a question.
        db::Recordset rs = OpenQuery(m_db, QStringLiteral("qryTraubenWeiss"));
        // The new grape is entered through the query for white grapes, so that query has to be
        // writable as well.
        rs.AddNew();
        rs.setValue(QStringLiteral("Traube"), QStringLiteral("Neuer Weisswein"));
        rs.setValue(QStringLiteral("Erläuterung"), QString());
        // False marks the grape as white. IsDefault is deliberately left unset, so the 0 found at
        // the end has to come from the column's default.
        rs.setValue(QStringLiteral("Farbe"), false);
        rs.Update();
        QCOMPARE(count(m_db, QStringLiteral("tblTrauben WHERE Traube = 'Neuer Weisswein' AND IsDefault = 0")), 1);
    }

    // The import assistant lists its modules in key order and each module's
    // tables by name; every listed table exists.
    void importTargets()
    {
        // sqlite_master lists tables and views alike; the type filter means that an entry naming a
        // saved query instead of a real table is reported here.
        QCOMPARE(count(m_db, QStringLiteral("tblTableModule WHERE Tablename NOT IN"
                                            " (SELECT name FROM sqlite_master WHERE type = 'table')")),
                 0);
        // Looks for entries whose module number has no module, which the assistant could not reach
        // through its list of modules.
        QCOMPARE(count(m_db, QStringLiteral("tblTableModule WHERE ModuleNr NOT IN"
                                            " (SELECT ModuleNr FROM tblTableModuleName)")),
                 0);
        // The assistant's own statements, unordered.
        const QString modules = QStringLiteral("SELECT ModuleNr,ModuleName FROM tblTableModuleName ");
        // The statement has no ORDER BY, yet the result is compared in order, so the table itself
        // has to be laid out to deliver its rows by key. The numbers 12 and 20 are not in use, and
        // a new module has to be added to this list.
        QCOMPARE(column(m_db.OpenRecordset(modules), QStringLiteral("ModuleNr")),
                 QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,13,14,15,16,17,18,19,21"));
        // Again without ORDER BY: the names have to arrive alphabetically, with tblMenue before
        // tblMenueRezepte. Module 15 covers the recipe tables together with the lookups they refer
        // to, including courses and countries.
        const QString tables = QStringLiteral("SELECT Tablename FROM tblTableModule WHERE ModuleNr=15");
        QCOMPARE(column(m_db.OpenRecordset(tables), QStringLiteral("Tablename")),
                 QStringLiteral("tblGaenge,tblLaender,tblMenue,tblMenueRezepte,tblRezept,tblRezeptAnlass,"
                                "tblRezeptGeschmack,tblRezeptInhalt"));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_schema_leisure)
#include "tst_schema_leisure.moc"
