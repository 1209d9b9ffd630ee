-- depot: tables, indexes and seed rows
-- Securities with their prices, the depot managers and a free list of
-- companies. Kinds, exchanges, managers, industries and currency countries are
-- plain references: deleting one leaves the records pointing at it unchanged.

CREATE TABLE tblDepotWertpapierArt (
    Wertpapierart TEXT(50),
    WertpapierartID INTEGER PRIMARY KEY AUTOINCREMENT
);

CREATE TABLE tblDepotBoersenArt (
    BoersenArt TEXT(50),
    BoersenArtID INTEGER PRIMARY KEY AUTOINCREMENT
);

CREATE TABLE tblDepotVerwalter (
    Depotverwalter TEXT(50),
    DepotverwalterID INTEGER PRIMARY KEY AUTOINCREMENT,
    Ansprechpartner TEXT(50),
    TelefonBuero TEXT(50),
    TelefonMobil TEXT(50),
    Telefax TEXT(50),
    Email TEXT(50),
    Internet TEXT(255),
    WAPServer TEXT(255),
    Vertretung TEXT(50),
    VertretungTelefon TEXT(50),
    Adresse1 MEMO TEXT
);
CREATE INDEX idx_tblDepotVerwalter_Depotverwalter ON tblDepotVerwalter (Depotverwalter);

CREATE TABLE tblDepotUnternehmen (
    Unternehmen TEXT(50),
    UnternehmenID INTEGER PRIMARY KEY AUTOINCREMENT,
    BranchenID INTEGER,
    Umsatz CURRENCY,
    Bilanzvolumen CURRENCY,
    Bilanzstichtag DATE TEXT,
    LetzteDividende CURRENCY,
    KGV TEXT(50),
    JahresHauptversammlung DATE TEXT,
    Produkte TEXT(255),
    UnternehmensWebseite TEXT(255),
    Bemerkungen MEMO TEXT
);
CREATE INDEX idx_tblDepotUnternehmen_Unternehmen ON tblDepotUnternehmen (Unternehmen);
CREATE INDEX idx_tblDepotUnternehmen_BranchenID ON tblDepotUnternehmen (BranchenID);

-- Anzahl is a quantity, not money: the euro conversion must not divide it.
-- Titles and depot numbers are listed and selected without regard to case.
CREATE TABLE tblDepot (
    DepotID INTEGER PRIMARY KEY AUTOINCREMENT,
    Titel TEXT(50) COLLATE NOCASE,
    WertpapierartID INTEGER,
    KaufboerseID INTEGER,
    WKN TEXT(50),
    Anzahl DOUBLE,
    KaufDatum DATE TEXT,
    KaufPreis CURRENCY,
    AktuellerKurs CURRENCY,
    KursboerseID INTEGER,
    WaehrungLandID INTEGER,
    "52WHoch" CURRENCY,
    "52WTief" CURRENCY,
    Jahreshoch CURRENCY,
    Jahrestief CURRENCY,
    Kursdatum DATE TEXT,
    Kurszeit TEXT(50),
    Faelligkeitsdatum DATE TEXT,
    DatumLetzterKurs DATE TEXT,
    LetzterKurs CURRENCY,
    Verkaufsdatum DATE TEXT,
    Verkaufspreis CURRENCY,
    Kauflimit CURRENCY,
    Verkauflimit CURRENCY,
    DepotNr TEXT(50) COLLATE NOCASE,
    DepotverwalterID INTEGER,
    ImDepot YESNO INTEGER NOT NULL DEFAULT 0,
    Verkauft YESNO INTEGER NOT NULL DEFAULT 0,
    OnlineKursabfrage TEXT(255),
    PfadZumBild TEXT(255),
    PfadZurWav TEXT(255)
);
CREATE INDEX idx_tblDepot_Titel ON tblDepot (Titel);
CREATE INDEX idx_tblDepot_WertpapierartID ON tblDepot (WertpapierartID);
CREATE INDEX idx_tblDepot_KaufboerseID ON tblDepot (KaufboerseID);
CREATE INDEX idx_tblDepot_KursboerseID ON tblDepot (KursboerseID);
CREATE INDEX idx_tblDepot_WaehrungLandID ON tblDepot (WaehrungLandID);
CREATE INDEX idx_tblDepot_DepotverwalterID ON tblDepot (DepotverwalterID);
CREATE INDEX idx_tblDepot_DepotNr ON tblDepot (DepotNr);
CREATE INDEX idx_tblDepot_Faelligkeitsdatum ON tblDepot (Faelligkeitsdatum);

-- Record source of the database-wide currency converter, which only needs an
-- open table to bind to.
CREATE TABLE tblDummy (
    DummyID INTEGER PRIMARY KEY AUTOINCREMENT
);

-- seed: kinds of securities
INSERT INTO tblDepotWertpapierArt (Wertpapierart) VALUES
    ('Aktie'), ('Anleihe'), ('Investmentfonds'), ('ETF'), ('Zertifikat'), ('Optionsschein'),
    ('Genussschein');

-- seed: exchanges
INSERT INTO tblDepotBoersenArt (BoersenArt) VALUES
    ('Xetra'), ('Frankfurt'), ('Berlin'), ('Düsseldorf'), ('Hamburg'), ('Hannover'), ('München'),
    ('Stuttgart'), ('New York (NYSE)'), ('Nasdaq'), ('außerbörslich');
