-- wines: the cellar, its lookups, grapes, and the dishes and recommendations
-- of the serving advisor. The suppliers are shared with the supplies and
-- live in tblVorratBezugsquelle; the countries live in tblLaender.

-- Courses, shared with the recipes. The advisor sends its course option's
-- index + 1 as the key, so the seven courses keep the keys 1 to 7.
CREATE TABLE tblGaenge (
    Gang TEXT(50),
    GangID INTEGER PRIMARY KEY AUTOINCREMENT
);

-- Lookups edited in the table editor: text first, key second.
CREATE TABLE tblWeingut (
    Weingut TEXT(50),
    WeingutID INTEGER PRIMARY KEY AUTOINCREMENT
);

CREATE TABLE tblWeinart (
    Weinart TEXT(50),
    WeinartID INTEGER PRIMARY KEY AUTOINCREMENT
);

CREATE TABLE tblAnbauGebiet (
    Anbaugebiet TEXT(50),
    AnbaugebietID INTEGER PRIMARY KEY AUTOINCREMENT
);

-- Bottle size and quality are stored in the wine as their text.
CREATE TABLE tblFlaschen (
    Flaschen TEXT(50),
    FlaschenID INTEGER PRIMARY KEY AUTOINCREMENT
);

CREATE TABLE tblWeinQualitaet (
    Weinqualitaet TEXT(50),
    WeinQualitaetID INTEGER PRIMARY KEY AUTOINCREMENT
);

-- Wine categories; the program offers no editing of them.
CREATE TABLE tblWeinKategorie (
    Kategorie TEXT(50),
    KategorieID INTEGER PRIMARY KEY AUTOINCREMENT
);

-- Farbe: -1 red, 0 white. IsDefault marks the grapes shipped with the
-- database; grapes added later keep the default 0 and are deleted without
-- a question.
CREATE TABLE tblTrauben (
    TraubeID INTEGER PRIMARY KEY AUTOINCREMENT,
    Traube TEXT(50),
    "Erläuterung" MEMO TEXT,
    Farbe YESNO INTEGER NOT NULL DEFAULT 0,
    IsDefault YESNO INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX idx_tblTrauben_Farbe ON tblTrauben (Farbe, Traube);

CREATE TABLE tblWein (
    WeinID INTEGER PRIMARY KEY AUTOINCREMENT,
    WeinBez1 TEXT(50),
    WeinBez2 TEXT(50),
    Einkaufsdatum DATE TEXT,
    WoGekauft TEXT(50),
    PreisProFlasche CURRENCY DEFAULT 0,
    Jahrgang INTEGER DEFAULT 0,
    zuTrinkenBis DATE TEXT,
    trinkreif YESNO INTEGER NOT NULL DEFAULT 0,
    Lagerort TEXT(50),
    Lagerplatz TEXT(50),
    AnzahlFlaschen INTEGER DEFAULT 0,
    FlaschenInhalt TEXT(50),
    Qualitaet TEXT(50),
    AnbaulandID INTEGER,
    AnbaugebietID INTEGER,
    WeingutID INTEGER,
    Notiz MEMO TEXT,
    WeinfarbeID INTEGER,
    TraubeID INTEGER,
    ZuGangID INTEGER,
    WeinartID INTEGER,
    PfadZumBildFlasche TEXT(255),
    PfadZumBildEtikett TEXT(255),
    PfadZumBild TEXT(255),
    PfadZurWav TEXT(255)
);
CREATE INDEX idx_tblWein_WeinBez1 ON tblWein (WeinBez1);
CREATE INDEX idx_tblWein_WeinfarbeID ON tblWein (WeinfarbeID);
CREATE INDEX idx_tblWein_AnbaulandID ON tblWein (AnbaulandID);
CREATE INDEX idx_tblWein_AnbaugebietID ON tblWein (AnbaugebietID);
CREATE INDEX idx_tblWein_WeingutID ON tblWein (WeingutID);
CREATE INDEX idx_tblWein_TraubeID ON tblWein (TraubeID);
CREATE INDEX idx_tblWein_WeinartID ON tblWein (WeinartID);
CREATE INDEX idx_tblWein_ZuGangID ON tblWein (ZuGangID);

-- Dishes of the serving advisor. GangID is the advisor's course key 1 to 7,
-- deliberately without a constraint: renaming or deleting a course in the
-- table editor must not break the advisor.
CREATE TABLE tblEssen (
    EssenID INTEGER PRIMARY KEY AUTOINCREMENT,
    GangID INTEGER,
    Essen TEXT(50)
);
CREATE INDEX idx_tblEssen_GangID ON tblEssen (GangID, Essen);
CREATE INDEX idx_tblEssen_Essen ON tblEssen (Essen);

-- The recommended wine category of a dish; the advisor uses the first row.
CREATE TABLE tblWeinEmpfehlung (
    WeinEmpfehlungID INTEGER PRIMARY KEY AUTOINCREMENT,
    EssenID INTEGER REFERENCES tblEssen (EssenID) ON DELETE CASCADE,
    KategorieID INTEGER,
    Erlaeuterung MEMO TEXT
);
CREATE INDEX idx_tblWeinEmpfehlung_EssenID ON tblWeinEmpfehlung (EssenID);

-- seed: the seven courses in the advisor's order
INSERT INTO tblGaenge (GangID, Gang) VALUES
    (1, 'Aperitif'), (2, 'Vorspeisen'), (3, 'Fisch'), (4, 'Fleisch'), (5, 'Vegetarisch'),
    (6, 'Käse'), (7, 'Desserts');

-- seed: wine categories (their keys are used by the recommendations below)
INSERT INTO tblWeinKategorie (KategorieID, Kategorie) VALUES
    (1, 'Rotwein'), (2, 'Weißwein'), (3, 'Roséwein'), (4, 'Schaumwein'), (5, 'Dessertwein'),
    (6, 'Likörwein');

-- seed: tastes, qualities (ladder order), bottle sizes (size order), regions
INSERT INTO tblWeinart (Weinart) VALUES
    ('trocken'), ('halbtrocken'), ('feinherb'), ('lieblich'), ('süß'), ('edelsüß');

INSERT INTO tblWeinQualitaet (Weinqualitaet) VALUES
    ('Tafelwein'), ('Landwein'), ('Qualitätswein'), ('Kabinett'), ('Spätlese'), ('Auslese'),
    ('Beerenauslese'), ('Trockenbeerenauslese'), ('Eiswein'), ('AOC'), ('DOC'), ('DOCG');

INSERT INTO tblFlaschen (Flaschen) VALUES
    ('0,2 l (Piccolo)'), ('0,375 l'), ('0,5 l'), ('0,7 l'), ('0,75 l'), ('1,0 l'),
    ('1,5 l (Magnum)'), ('3,0 l (Doppelmagnum)');

INSERT INTO tblAnbauGebiet (Anbaugebiet) VALUES
    ('Ahr'), ('Baden'), ('Franken'), ('Mosel'), ('Nahe'), ('Pfalz'), ('Rheingau'), ('Rheinhessen'),
    ('Württemberg'), ('Wachau'), ('Bordeaux'), ('Burgund'), ('Champagne'), ('Elsass'), ('Loire'),
    ('Rhône'), ('Piemont'), ('Toskana'), ('Rioja');

-- seed: the grapes shipped with the database
INSERT INTO tblTrauben (Traube, Farbe, IsDefault, "Erläuterung") VALUES
    ('Spätburgunder', -1, -1, 'Deutscher Name des Pinot Noir; samtige, fruchtige Rotweine mit Aromen roter Beeren.'),
    ('Dornfelder', -1, -1, 'Deutsche Neuzüchtung; farbintensive, fruchtige und milde Rotweine.'),
    ('Trollinger', -1, -1, 'Württemberger Spezialität; helle, leichte und süffige Rotweine.'),
    ('Lemberger', -1, -1, 'Kräftige, würzige Rotweine mit Brombeeraroma; in Österreich Blaufränkisch.'),
    ('Portugieser', -1, -1, 'Leichte, milde Rotweine für den unkomplizierten Genuss.'),
    ('Cabernet Sauvignon', -1, -1, 'Bordeaux-Traube; tanninreiche, lagerfähige Weine mit Cassisaroma.'),
    ('Merlot', -1, -1, 'Weiche, runde Weine mit Pflaumen- und Kirscharomen.'),
    ('Syrah', -1, -1, 'Kräftige, würzige Weine mit Pfeffernoten; Rhône und Australien (Shiraz).'),
    ('Sangiovese', -1, -1, 'Hauptsorte der Toskana (Chianti, Brunello); lebendige Säure, Kirscharoma.'),
    ('Tempranillo', -1, -1, 'Wichtigste Rotweintraube Spaniens (Rioja); Kirsche und Vanille.'),
    ('Nebbiolo', -1, -1, 'Piemonteser Traube für Barolo und Barbaresco; tanninreich und langlebig.'),
    ('Gamay', -1, -1, 'Traube des Beaujolais; leichte, fruchtige Weine, jung zu trinken.'),
    ('Riesling', 0, -1, 'Edelste deutsche Weißweintraube; rassige Säure, Pfirsich- und Apfelaromen.'),
    ('Müller-Thurgau', 0, -1, 'Auch Rivaner; milde, blumige Weine mit dezenter Muskatnote.'),
    ('Silvaner', 0, -1, 'Typisch für Franken und Rheinhessen; erdig und zurückhaltend, guter Essensbegleiter.'),
    ('Grauburgunder', 0, -1, 'Körperreiche, nussige Weine; als Pinot Grigio leichter.'),
    ('Weißburgunder', 0, -1, 'Elegante, zurückhaltende Weine mit feiner Säure.'),
    ('Chardonnay', 0, -1, 'Weltweit verbreitet; frisch-fruchtig oder im Barrique buttrig ausgebaut.'),
    ('Sauvignon Blanc', 0, -1, 'Frische Weine mit Aromen von Stachelbeere, Gras und Holunder.'),
    ('Gewürztraminer', 0, -1, 'Intensiv duftende Weine mit Rosen- und Litschiaroma.'),
    ('Kerner', 0, -1, 'Rieslingähnliche Neuzüchtung mit leichter Muskatnote.'),
    ('Scheurebe', 0, -1, 'Aromatisch, mit Noten von schwarzer Johannisbeere und Grapefruit.'),
    ('Grüner Veltliner', 0, -1, 'Österreichs Leitsorte; würzig-pfeffrige, frische Weine.'),
    ('Muskateller', 0, -1, 'Traubig-aromatische Weine, trocken bis edelsüß.');

-- seed: dishes per course and the recommended category of each
INSERT INTO tblEssen (EssenID, GangID, Essen) VALUES
    (1, 1, 'Canapés und Häppchen'), (2, 1, 'Oliven, Nüsse und Salzgebäck'), (3, 1, 'Melone mit Schinken'),
    (4, 2, 'Salat mit Vinaigrette'), (5, 2, 'Spargel'), (6, 2, 'Gänseleberpastete'), (7, 2, 'Carpaccio vom Rind'),
    (8, 3, 'Forelle blau'), (9, 3, 'Lachs'), (10, 3, 'Meeresfrüchte und Austern'), (11, 3, 'Fisch in Sahnesauce'),
    (12, 4, 'Rinderbraten'), (13, 4, 'Wild'), (14, 4, 'Lammbraten'), (15, 4, 'Schweinebraten'), (16, 4, 'Geflügel'),
    (17, 5, 'Gemüseauflauf'), (18, 5, 'Pilzgerichte'), (19, 5, 'Pasta mit Tomatensauce'),
    (20, 6, 'Hartkäse'), (21, 6, 'Blauschimmelkäse'), (22, 6, 'Ziegenkäse'), (23, 6, 'Weichkäse'),
    (24, 7, 'Obstdessert'), (25, 7, 'Schokoladendessert'), (26, 7, 'Crème brûlée'), (27, 7, 'Apfelstrudel');

INSERT INTO tblWeinEmpfehlung (EssenID, KategorieID, Erlaeuterung) VALUES
    (1, 4, 'Ein trockener Sekt, Crémant oder Champagner regt den Appetit an.'),
    (2, 6, 'Ein trockener Sherry (Fino) passt zu salzigen Knabbereien.'),
    (3, 3, 'Ein frischer, trockener Rosé verbindet süße Frucht und Schinken.'),
    (4, 2, 'Ein säurebetonter Weißwein wie Sauvignon Blanc oder Riesling hält der Vinaigrette stand.'),
    (5, 2, 'Silvaner, Weißburgunder oder trockener Riesling unterstreichen das feine Spargelaroma.'),
    (6, 5, 'Eine edelsüße Auslese oder ein Sauternes ist der klassische Begleiter.'),
    (7, 1, 'Ein leichter Rotwein wie Spätburgunder oder Gamay.'),
    (8, 2, 'Ein trockener Riesling oder Silvaner mit frischer Säure.'),
    (9, 2, 'Ein kräftiger Chardonnay oder Grauburgunder; auch ein Rosé passt.'),
    (10, 4, 'Champagner, Crémant oder ein sehr trockener Weißwein wie Chablis.'),
    (11, 2, 'Ein vollmundiger Weißburgunder oder im Holzfass ausgebauter Chardonnay.'),
    (12, 1, 'Ein kräftiger Rotwein wie Cabernet Sauvignon, Lemberger oder Rioja.'),
    (13, 1, 'Kräftige, würzige Rotweine: Syrah, Nebbiolo oder ein reifer Bordeaux.'),
    (14, 1, 'Merlot, Rioja oder ein Rotwein von der Rhône.'),
    (15, 1, 'Ein mittelkräftiger Rotwein wie Spätburgunder oder Dornfelder.'),
    (16, 2, 'Ein gehaltvoller Weißwein wie Grauburgunder oder Chardonnay.'),
    (17, 2, 'Ein milder, runder Weißwein wie Weißburgunder oder Müller-Thurgau.'),
    (18, 1, 'Ein eleganter Spätburgunder unterstreicht das erdige Aroma.'),
    (19, 1, 'Ein italienischer Rotwein mit lebendiger Säure, etwa ein Chianti.'),
    (20, 1, 'Kräftige, gereifte Rotweine.'),
    (21, 5, 'Ein edelsüßer Wein bildet den Gegensatz zum salzigen Käse.'),
    (22, 2, 'Ein frischer Sauvignon Blanc.'),
    (23, 2, 'Ein fruchtiger Weißwein oder ein leichter Rotwein.'),
    (24, 4, 'Ein halbtrockener Sekt oder ein fruchtiger Winzersekt.'),
    (25, 6, 'Ein Portwein oder ein anderer Likörwein hält der Schokolade stand.'),
    (26, 5, 'Eine Beerenauslese oder ein Sauternes.'),
    (27, 5, 'Eine Riesling Spätlese oder Auslese.');
