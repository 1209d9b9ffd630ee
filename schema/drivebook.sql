-- drivebook: tables, indexes and seed rows
-- Drives with their receipts, the vehicle register and the drive book's
-- lookups. A drive names its vehicle by the plate text and keeps a copy of
-- the vehicle's type; receipts belong to their drive and go with it.

CREATE TABLE tblDriveBookFahrtArt (
    FahrtArt TEXT(50),
    FahrtArtID INTEGER PRIMARY KEY AUTOINCREMENT
);

CREATE TABLE tblDriveBookFahrtzweck (
    Fahrtzweck TEXT(50),
    FahrtzweckID INTEGER PRIMARY KEY AUTOINCREMENT
);

CREATE TABLE tblDriveBookKfzTyp (
    KfzTyp TEXT(50),
    KfzTypID INTEGER PRIMARY KEY AUTOINCREMENT
);

CREATE TABLE tblDriveBookVersicherungen (
    KfzVersicherung TEXT(50),
    KfzVersicherungID INTEGER PRIMARY KEY AUTOINCREMENT
);

-- Destinations are free text in the drives; this list only gives imports of
-- older data a place to go.
CREATE TABLE tblDriveBookFahrtziel (
    Fahrtziel TEXT(50),
    FahrtzielID INTEGER PRIMARY KEY AUTOINCREMENT
);

-- Odometer readings are numbers: a reading with letters is refused on writing.
-- Plates and destinations are selected and listed without regard to case.
CREATE TABLE tblDriveBook (
    FahrtID INTEGER PRIMARY KEY AUTOINCREMENT,
    KfzZeichen TEXT(50) COLLATE NOCASE,
    KFZTyp TEXT(50),
    FahrtArtID INTEGER,
    Fahrtziel TEXT(50) COLLATE NOCASE,
    FahrtzweckID INTEGER,
    Abreise DATE TEXT,
    AbreiseZeit TEXT(50),
    KmStandAbreise DOUBLE,
    Ankunft DATE TEXT,
    AnkunftZeit TEXT(50),
    KmStandAnkunft DOUBLE,
    Geschaeftlich YESNO INTEGER NOT NULL DEFAULT 0,
    Notizen MEMO TEXT,
    KmGeldPauschID INTEGER,
    UebernachtPauschID INTEGER,
    VerpflegungsPausch CURRENCY,
    Vorschuss CURRENCY,
    PfadZurWav TEXT(255),
    tempKosten CURRENCY,
    tempKostenAbsetzbar CURRENCY,
    tempKostenNichtAbsetzbar CURRENCY
);
CREATE INDEX idx_tblDriveBook_Abreise ON tblDriveBook (Abreise);
CREATE INDEX idx_tblDriveBook_Ankunft ON tblDriveBook (Ankunft);
CREATE INDEX idx_tblDriveBook_KfzZeichen ON tblDriveBook (KfzZeichen);
CREATE INDEX idx_tblDriveBook_FahrtArtID ON tblDriveBook (FahrtArtID);
CREATE INDEX idx_tblDriveBook_FahrtzweckID ON tblDriveBook (FahrtzweckID);
CREATE INDEX idx_tblDriveBook_Fahrtziel ON tblDriveBook (Fahrtziel);
CREATE INDEX idx_tblDriveBook_Geschaeftlich ON tblDriveBook (Geschaeftlich);
CREATE INDEX idx_tblDriveBook_KmGeldPauschID ON tblDriveBook (KmGeldPauschID);
CREATE INDEX idx_tblDriveBook_UebernachtPauschID ON tblDriveBook (UebernachtPauschID);

-- Betrag starts at 0: the receipt dialog reads a new receipt's amount.
CREATE TABLE tblDriveBookKosten (
    KostenID INTEGER PRIMARY KEY AUTOINCREMENT,
    FahrtID INTEGER REFERENCES tblDriveBook (FahrtID) ON DELETE CASCADE,
    Datum DATE TEXT,
    Betrag CURRENCY DEFAULT 0,
    LandIDWaehrung INTEGER,
    Absetzbar YESNO INTEGER NOT NULL DEFAULT 0,
    KontoID INTEGER,
    AusgabenartID INTEGER,
    AusgabenzweckID INTEGER,
    Kraftstoffmenge TEXT(50),
    Oelmenge TEXT(50),
    KfzAusgabe YESNO INTEGER NOT NULL DEFAULT 0,
    Empfaenger TEXT(50),
    Gebucht YESNO INTEGER NOT NULL DEFAULT 0,
    Notizen MEMO TEXT
);
CREATE INDEX idx_tblDriveBookKosten_FahrtID ON tblDriveBookKosten (FahrtID);
CREATE INDEX idx_tblDriveBookKosten_AusgabenartID ON tblDriveBookKosten (AusgabenartID);
CREATE INDEX idx_tblDriveBookKosten_AusgabenzweckID ON tblDriveBookKosten (AusgabenzweckID);
CREATE INDEX idx_tblDriveBookKosten_KontoID ON tblDriveBookKosten (KontoID);
CREATE INDEX idx_tblDriveBookKosten_LandIDWaehrung ON tblDriveBookKosten (LandIDWaehrung);

-- The plate is the vehicle's natural key, unique without regard to case: the
-- new-vehicle command relies on the duplicate-key error.
CREATE TABLE tblDriveBookKfz (
    KfzID INTEGER PRIMARY KEY AUTOINCREMENT,
    KfzZeichen TEXT(50) COLLATE NOCASE,
    SteuerBetrag CURRENCY,
    SteuerTermin DATE TEXT,
    KfzTyp TEXT(50) COLLATE NOCASE,
    VersBetrag CURRENCY,
    VersTermin DATE TEXT,
    KfzBeschreibung TEXT(255),
    Fahrgestellnr TEXT(50),
    Baujahr TEXT(50),
    Hubraum TEXT(50),
    Tagder1tenZulassung DATE TEXT,
    Leistung TEXT(50),
    VersSchein TEXT(50),
    VersGesellschaftID INTEGER,
    Inspektion TEXT(50),
    Oelwechsel TEXT(50),
    OelSorte TEXT(50),
    Kraftstoff TEXT(50),
    Notizen MEMO TEXT
);
CREATE UNIQUE INDEX uq_tblDriveBookKfz_KfzZeichen ON tblDriveBookKfz (KfzZeichen);
CREATE INDEX idx_tblDriveBookKfz_KfzTyp ON tblDriveBookKfz (KfzTyp);
CREATE INDEX idx_tblDriveBookKfz_VersGesellschaftID ON tblDriveBookKfz (VersGesellschaftID);

-- seed: the placeholder vehicle of new drives; its empty type clears a drive's
-- copied type when it is chosen.
INSERT INTO tblDriveBookKfz (KfzZeichen, KfzTyp, KfzBeschreibung) VALUES ('?', '', 'kein Fahrzeug');

-- seed: kinds of drives
INSERT INTO tblDriveBookFahrtArt (FahrtArt) VALUES
    ('Dienstfahrt'), ('Privatfahrt'), ('Fahrt Wohnung - Arbeitsstätte');

-- seed: purposes of drives
INSERT INTO tblDriveBookFahrtzweck (Fahrtzweck) VALUES
    ('Kundenbesuch'), ('Besprechung'), ('Einkauf'), ('Werkstatt'), ('Urlaub'), ('Freizeit');

-- seed: vehicle types
INSERT INTO tblDriveBookKfzTyp (KfzTyp) VALUES
    ('PKW'), ('Kombi'), ('Van'), ('Transporter'), ('Motorrad'), ('Wohnmobil');
