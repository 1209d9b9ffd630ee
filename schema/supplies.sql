-- Supplies and the suppliers they come from; the wine cellar keeps its suppliers in the same table.
-- Indexes on names use the German collation DE, which the database layer registers on every
-- connection, so the lists' German order and name conditions read them directly.

-- Lists: text first, as the table editor shows the first column.
CREATE TABLE tblVorratGebinde (Gebinde TEXT(50), GebindeID INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE tblVorratKategorie (Kategorie TEXT(50), KategorieID INTEGER PRIMARY KEY AUTOINCREMENT);

-- Suppliers. HauptRegion and HauptWeingut are used by the wine cellar only.
CREATE TABLE tblVorratBezugsquelle (
    BezugsquelleID  INTEGER PRIMARY KEY AUTOINCREMENT,
    Bezugsquelle    TEXT(50),
    Ansprechpartner TEXT(50),
    Adresse         TEXT(255),
    TelefonBuero    TEXT(50),
    TelefonMobil    TEXT(50),
    Email           TEXT(50),
    Telefax         TEXT(50),
    Internet        TEXT(255),
    HauptRegion     TEXT(50),
    HauptWeingut    TEXT(50)
);

CREATE INDEX idx_tblVorratBezugsquelle_Bezugsquelle ON tblVorratBezugsquelle (Bezugsquelle COLLATE DE);

-- One supply. Storage time and weekly use accept any text, so they are text; the number box
-- "Gewicht" of the form is bound to GebindeID.
CREATE TABLE tblVorrat (
    VorratID                  INTEGER PRIMARY KEY AUTOINCREMENT,
    Bezeichnung               TEXT(50),
    Menge                     DOUBLE DEFAULT 0,
    Mindestvorratbestand      DOUBLE DEFAULT 0,
    ArtikelNr                 TEXT(50),
    EKDatum                   DATE TEXT,
    EKPreis                   CURRENCY DEFAULT 0,
    GeplanterEntnahmeTermin   DATE TEXT,
    GebindeID                 INTEGER,
    BestellNr                 TEXT(50),
    Verwendung                TEXT(50),
    Zahlungsbedingungen       TEXT(50),
    GeplanteLagerungsdauer    TEXT(50),
    Lagerort1                 TEXT(50),
    Lagerort2                 TEXT(50),
    VerbrauchProWoche         TEXT(50),
    Zeitwert                  CURRENCY DEFAULT 0,
    BezugsquelleID            INTEGER,
    BezugsquelleAlternativeID INTEGER,
    LieferzeitInWochen        DOUBLE DEFAULT 0,
    VKPreis                   CURRENCY DEFAULT 0,
    GleichLagernWie           TEXT(50),
    VKDatum                   DATE TEXT,
    WarnvorlaufzeitInTagen    INTEGER DEFAULT 0,
    Notizen                   MEMO TEXT,
    KategorieID               INTEGER,
    Beschreibung              MEMO TEXT,
    Ratgeber                  MEMO TEXT,
    PfadZumBild               TEXT(255),
    PfadZurWav                TEXT(255)
);

CREATE INDEX idx_tblVorrat_Bezeichnung ON tblVorrat (Bezeichnung COLLATE DE);
CREATE INDEX idx_tblVorrat_ArtikelNr ON tblVorrat (ArtikelNr COLLATE DE);
CREATE INDEX idx_tblVorrat_Lagerort1 ON tblVorrat (Lagerort1);
CREATE INDEX idx_tblVorrat_KategorieID ON tblVorrat (KategorieID);
CREATE INDEX idx_tblVorrat_GebindeID ON tblVorrat (GebindeID);
CREATE INDEX idx_tblVorrat_BezugsquelleID ON tblVorrat (BezugsquelleID);
CREATE INDEX idx_tblVorrat_BezugsquelleAlternativeID ON tblVorrat (BezugsquelleAlternativeID);

-- seed: containers
INSERT INTO tblVorratGebinde (Gebinde) VALUES
    ('Stück'), ('Packung'), ('Dose'), ('Flasche'), ('Glas'), ('Beutel'), ('Kiste'), ('Kilogramm'), ('Liter');

-- seed: categories
INSERT INTO tblVorratKategorie (Kategorie) VALUES
    ('Lebensmittel'), ('Getränke'), ('Konserven'), ('Tiefkühlkost'), ('Drogerie und Hygiene'),
    ('Reinigungsmittel'), ('Haushaltsbedarf'), ('Büromaterial'), ('Tierbedarf');
