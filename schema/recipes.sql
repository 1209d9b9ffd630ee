-- recipes: recipes, their lookups, and menus made of recipes. Countries
-- (tblLaender) and courses (tblGaenge) are shared with the wine cellar.

-- Lookups: text first, key second. The captions swap two of them: what the
-- user sees as "Geschmacksrichtung" is tblRezeptInhalt, "Kategorie" is
-- tblRezeptGeschmack.
CREATE TABLE tblRezeptAnlass (
    RezeptAnlass TEXT(50),
    RezeptAnlassID INTEGER PRIMARY KEY AUTOINCREMENT
);

CREATE TABLE tblRezeptInhalt (
    RezeptInhalt TEXT(50),
    RezeptInhaltID INTEGER PRIMARY KEY AUTOINCREMENT
);

CREATE TABLE tblRezeptGeschmack (
    RezeptGeschmack TEXT(50),
    RezeptGeschmackID INTEGER PRIMARY KEY AUTOINCREMENT
);

-- PersonenZahl and Dauer stay text: values such as "1,5" or "4-6" are typed.
CREATE TABLE tblRezept (
    RezeptID INTEGER PRIMARY KEY AUTOINCREMENT,
    Rezeptname TEXT(50),
    RezeptAutor TEXT(50),
    PersonenZahl TEXT(50),
    Dauer TEXT(50),
    Zutatentext MEMO TEXT,
    Notizen MEMO TEXT,
    PfadZumBild TEXT(255),
    PfadZurWav TEXT(255),
    RezeptAnlassID INTEGER,
    HerkunftslandID INTEGER,
    ServierFolgeID INTEGER,
    InhalteID INTEGER,
    GeschmackID INTEGER,
    IstMenuVorschlag YESNO INTEGER NOT NULL DEFAULT 0,
    IstDekoration YESNO INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX idx_tblRezept_Rezeptname ON tblRezept (Rezeptname);
CREATE INDEX idx_tblRezept_RezeptAnlassID ON tblRezept (RezeptAnlassID);
CREATE INDEX idx_tblRezept_HerkunftslandID ON tblRezept (HerkunftslandID);
CREATE INDEX idx_tblRezept_ServierFolgeID ON tblRezept (ServierFolgeID);
CREATE INDEX idx_tblRezept_InhalteID ON tblRezept (InhalteID);
CREATE INDEX idx_tblRezept_GeschmackID ON tblRezept (GeschmackID);

CREATE TABLE tblMenue (
    MenuID INTEGER PRIMARY KEY AUTOINCREMENT,
    Menuname TEXT(50),
    Autor TEXT(50)
);
CREATE INDEX idx_tblMenue_Menuname ON tblMenue (Menuname);

-- A recipe belongs to a menu at most once: the second assignment is refused
-- as a duplicate key, which the menu composer reports.
CREATE TABLE tblMenueRezepte (
    MenueRezeptID INTEGER PRIMARY KEY AUTOINCREMENT,
    MenuID INTEGER REFERENCES tblMenue (MenuID) ON DELETE CASCADE,
    RezeptID INTEGER REFERENCES tblRezept (RezeptID) ON DELETE CASCADE
);
CREATE UNIQUE INDEX idx_tblMenueRezepte_Paar ON tblMenueRezepte (MenuID, RezeptID);
CREATE INDEX idx_tblMenueRezepte_RezeptID ON tblMenueRezepte (RezeptID);

-- seed: occasions, tastes and categories
INSERT INTO tblRezeptAnlass (RezeptAnlass) VALUES
    ('Alltag'), ('Gäste'), ('Festessen'), ('Geburtstag'), ('Weihnachten'), ('Ostern'),
    ('Party / Buffet'), ('Picknick');

INSERT INTO tblRezeptInhalt (RezeptInhalt) VALUES
    ('herzhaft'), ('süß'), ('pikant / scharf'), ('würzig'), ('mild'), ('süß-sauer');

INSERT INTO tblRezeptGeschmack (RezeptGeschmack) VALUES
    ('Suppe'), ('Salat'), ('Fleisch'), ('Fisch'), ('Geflügel'), ('Vegetarisch'), ('Beilage'),
    ('Sauce'), ('Dessert'), ('Kuchen / Gebäck'), ('Getränk');
