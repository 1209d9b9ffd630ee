-- Orders, enquiries and auctions with their providers. The providers' industry is an entry of
-- tblBranche, which the depot shares.
-- Indexes on names use the German collation DE, which the database layer registers on every
-- connection, so the lists' German order and name conditions read them directly.

-- Lists: text first, as the table editor shows the first column.
CREATE TABLE tblAuktionsTyp (Typ TEXT(50), TypID INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE tblAuktionsStatus (Status TEXT(50), StatusID INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE tblAuktionsKategorie (Kategorie TEXT(50), KategorieID INTEGER PRIMARY KEY AUTOINCREMENT);

-- Providers; BrancheID holds a BranchenID of tblBranche.
CREATE TABLE tblAuktionsAnbieter (
    AnbieterID           INTEGER PRIMARY KEY AUTOINCREMENT,
    Anbieter             TEXT(50),
    BrancheID            INTEGER,
    Umsatz               CURRENCY DEFAULT 0,
    Bilanzvolumen        CURRENCY DEFAULT 0,
    Produkt              TEXT(50),
    Produktpalette       TEXT(50),
    UnternehmensWebseite TEXT(255),
    Bemerkungen          MEMO TEXT
);

CREATE INDEX idx_tblAuktionsAnbieter_Anbieter ON tblAuktionsAnbieter (Anbieter COLLATE DE);
CREATE INDEX idx_tblAuktionsAnbieter_BrancheID ON tblAuktionsAnbieter (BrancheID);

-- One order, enquiry or auction. The contact fields belong to the order itself. A deleted provider
-- or list entry leaves the order with an empty name there.
CREATE TABLE tblAuktionen (
    AuktionID           INTEGER PRIMARY KEY AUTOINCREMENT,
    Bezeichnung         TEXT(50),
    TypID               INTEGER,
    StatusID            INTEGER,
    KategorieID         INTEGER,
    AnbieterID          INTEGER,
    Vorgangsnummer      TEXT(50),
    Datum               DATE TEXT,
    ZielTermin          DATE TEXT,
    Faellig             DATE TEXT,
    ErhaltenAm          DATE TEXT,
    Betrag              CURRENCY DEFAULT 0,
    Zahlungsbedingungen TEXT(50),
    Zahlungsmethode     TEXT(50),
    erledigt            YESNO INTEGER NOT NULL DEFAULT 0,
    Adresse             TEXT(255),
    Ansprechpartner     TEXT(50),
    TelefonBuero        TEXT(50),
    TelefonMobil        TEXT(50),
    Telefax             TEXT(50),
    Email               TEXT(50),
    Internet            TEXT(255),
    Produkte            MEMO TEXT,
    Bemerkungen         MEMO TEXT,
    PfadZumBild         TEXT(255),
    PfadZurWav          TEXT(255)
);

CREATE INDEX idx_tblAuktionen_Bezeichnung ON tblAuktionen (Bezeichnung COLLATE DE);
CREATE INDEX idx_tblAuktionen_TypID ON tblAuktionen (TypID);
CREATE INDEX idx_tblAuktionen_StatusID ON tblAuktionen (StatusID);
CREATE INDEX idx_tblAuktionen_KategorieID ON tblAuktionen (KategorieID);
CREATE INDEX idx_tblAuktionen_AnbieterID ON tblAuktionen (AnbieterID);
CREATE INDEX idx_tblAuktionen_Datum ON tblAuktionen (Datum);
CREATE INDEX idx_tblAuktionen_ZielTermin ON tblAuktionen (ZielTermin);
CREATE INDEX idx_tblAuktionen_Faellig ON tblAuktionen (Faellig);

-- seed: kinds
INSERT INTO tblAuktionsTyp (Typ) VALUES
    ('Bestellung'), ('Anfrage'), ('Auktion');

-- seed: states in the order of their course
INSERT INTO tblAuktionsStatus (Status) VALUES
    ('Offen'), ('Angefragt'), ('Angebot erhalten'), ('Bestellt'), ('Geboten'), ('Ersteigert'),
    ('Nicht ersteigert'), ('Geliefert'), ('Bezahlt'), ('Storniert');

-- seed: categories
INSERT INTO tblAuktionsKategorie (Kategorie) VALUES
    ('Haushalt'), ('Elektronik'), ('Computer'), ('Bücher und Medien'), ('Kleidung'), ('Sammlerstücke'),
    ('Garten'), ('Sonstiges');
