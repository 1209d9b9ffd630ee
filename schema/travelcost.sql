-- travelcost: tables, indexes and seed rows
-- Business trips with their cost receipts and stations, the vehicles they use,
-- the traveller's settings row and the lookups of the travel forms. Receipts
-- and stations belong to their trip and go with it.

CREATE TABLE tblTravelCostReiseArt (
    ReiseArt TEXT(50),
    ReiseArtID INTEGER PRIMARY KEY AUTOINCREMENT
);

CREATE TABLE tblTravelCostVerkehrsmittel (
    Verkehrsmittel TEXT(50),
    VerkehrsmittelID INTEGER PRIMARY KEY AUTOINCREMENT
);

CREATE TABLE tblTravelCostReiseziel (
    Reiseziel TEXT(50),
    ReisezielID INTEGER PRIMARY KEY AUTOINCREMENT
);

CREATE TABLE tblTravelCostReisezweck (
    Reisezweck TEXT(50),
    ReisezweckID INTEGER PRIMARY KEY AUTOINCREMENT
);

-- Allowance rates are amounts (shown as "0.00"), shared with the drive book.
CREATE TABLE tblTravelCostKmGeldPausch (
    KmGeldPausch CURRENCY,
    KmGeldPauschID INTEGER PRIMARY KEY AUTOINCREMENT
);

CREATE TABLE tblTravelCostUebernachtPausch (
    UebernachtPausch CURRENCY,
    UebernachtPauschID INTEGER PRIMARY KEY AUTOINCREMENT
);

-- Odometer readings are kept as typed: nothing checks them here.
CREATE TABLE tblTravelCostReisen (
    ReiseID INTEGER PRIMARY KEY AUTOINCREMENT,
    Titel TEXT(50),
    Abreise DATE TEXT,
    Ankunft DATE TEXT,
    AbreiseZeit TEXT(50),
    AnkunftZeit TEXT(50),
    KmStandAbreise TEXT(50),
    KmStandAnkunft TEXT(50),
    ReiseArtID INTEGER,
    VerkehrsmittelID INTEGER,
    ReisezielID INTEGER,
    ReisezweckID INTEGER,
    KfzZeichen TEXT(50),
    Geschaeftlich YESNO INTEGER NOT NULL DEFAULT 0,
    Notizen MEMO TEXT,
    Vorschuss CURRENCY,
    VerpflegungsPausch CURRENCY,
    KmGeldPauschID INTEGER,
    UebernachtPauschID INTEGER,
    LandID INTEGER,
    tempKosten CURRENCY,
    tempKostenAbsetzbar CURRENCY,
    tempKostenNichtAbsetzbar CURRENCY,
    PfadZurWav TEXT(255),
    Prospekte MEMO TEXT,
    Diamagazine MEMO TEXT,
    Bilder MEMO TEXT,
    Videotitel MEMO TEXT,
    ProspekteAufbewahrungsortID INTEGER,
    DiaAufbewahrungsortID INTEGER,
    BilderAufbewahrungsortID INTEGER,
    VideoAufbewahrungsortID INTEGER
);
CREATE INDEX idx_tblTravelCostReisen_Titel ON tblTravelCostReisen (Titel);
CREATE INDEX idx_tblTravelCostReisen_Abreise ON tblTravelCostReisen (Abreise);
CREATE INDEX idx_tblTravelCostReisen_Ankunft ON tblTravelCostReisen (Ankunft);
CREATE INDEX idx_tblTravelCostReisen_ReiseArtID ON tblTravelCostReisen (ReiseArtID);
CREATE INDEX idx_tblTravelCostReisen_VerkehrsmittelID ON tblTravelCostReisen (VerkehrsmittelID);
CREATE INDEX idx_tblTravelCostReisen_ReisezielID ON tblTravelCostReisen (ReisezielID);
CREATE INDEX idx_tblTravelCostReisen_ReisezweckID ON tblTravelCostReisen (ReisezweckID);
CREATE INDEX idx_tblTravelCostReisen_Geschaeftlich ON tblTravelCostReisen (Geschaeftlich);
CREATE INDEX idx_tblTravelCostReisen_KfzZeichen ON tblTravelCostReisen (KfzZeichen);
CREATE INDEX idx_tblTravelCostReisen_KmGeldPauschID ON tblTravelCostReisen (KmGeldPauschID);
CREATE INDEX idx_tblTravelCostReisen_UebernachtPauschID ON tblTravelCostReisen (UebernachtPauschID);
CREATE INDEX idx_tblTravelCostReisen_LandID ON tblTravelCostReisen (LandID);
CREATE INDEX idx_tblTravelCostReisen_ProspekteAufbewahrungsortID ON tblTravelCostReisen (ProspekteAufbewahrungsortID);
CREATE INDEX idx_tblTravelCostReisen_DiaAufbewahrungsortID ON tblTravelCostReisen (DiaAufbewahrungsortID);
CREATE INDEX idx_tblTravelCostReisen_BilderAufbewahrungsortID ON tblTravelCostReisen (BilderAufbewahrungsortID);
CREATE INDEX idx_tblTravelCostReisen_VideoAufbewahrungsortID ON tblTravelCostReisen (VideoAufbewahrungsortID);

-- Betrag starts at 0: the receipt dialog reads a new receipt's amount.
CREATE TABLE tblTravelCostKosten (
    KostenID INTEGER PRIMARY KEY AUTOINCREMENT,
    ReiseID INTEGER REFERENCES tblTravelCostReisen (ReiseID) ON DELETE CASCADE,
    Datum DATE TEXT,
    Betrag CURRENCY DEFAULT 0,
    LandIDWaehrung INTEGER,
    Empfaenger TEXT(50),
    AusgabenartID INTEGER,
    AusgabenzweckID INTEGER,
    KontoID INTEGER,
    Absetzbar YESNO INTEGER NOT NULL DEFAULT 0,
    Gebucht YESNO INTEGER NOT NULL DEFAULT 0,
    Notizen MEMO TEXT
);
CREATE INDEX idx_tblTravelCostKosten_ReiseID ON tblTravelCostKosten (ReiseID);
CREATE INDEX idx_tblTravelCostKosten_AusgabenartID ON tblTravelCostKosten (AusgabenartID);
CREATE INDEX idx_tblTravelCostKosten_AusgabenzweckID ON tblTravelCostKosten (AusgabenzweckID);
CREATE INDEX idx_tblTravelCostKosten_KontoID ON tblTravelCostKosten (KontoID);
CREATE INDEX idx_tblTravelCostKosten_LandIDWaehrung ON tblTravelCostKosten (LandIDWaehrung);

CREATE TABLE tblTravelCostStationen (
    StationID INTEGER PRIMARY KEY AUTOINCREMENT,
    ReiseID INTEGER REFERENCES tblTravelCostReisen (ReiseID) ON DELETE CASCADE,
    Datum DATE TEXT,
    Station TEXT(50),
    Zweck TEXT(50)
);
CREATE INDEX idx_tblTravelCostStationen_ReiseID ON tblTravelCostStationen (ReiseID);

-- The plate is unique without regard to case: the vehicle dialog relies on
-- the duplicate-key error when a plate is entered twice.
CREATE TABLE tblTravelCostKfz (
    KfzID INTEGER PRIMARY KEY AUTOINCREMENT,
    KfzZeichen TEXT(50) COLLATE NOCASE,
    KfzTyp TEXT(50),
    KfzBeschreibung TEXT(255)
);
CREATE UNIQUE INDEX uq_tblTravelCostKfz_KfzZeichen ON tblTravelCostKfz (KfzZeichen);

-- The one settings row has UserID 1. Home currency and factor are not stored
-- here: the settings query reads them from the home country.
CREATE TABLE tblTravelCostUserData (
    UserID INTEGER PRIMARY KEY AUTOINCREMENT,
    Vorname TEXT(50),
    Nachname TEXT(50),
    Strasse TEXT(50),
    PLZ TEXT(50),
    Ort TEXT(50),
    Kommunikation TEXT(255),
    IDNummer TEXT(50),
    Kostenstelle TEXT(50),
    Kontonummer TEXT(50),
    Bank TEXT(50),
    Bankleitzahl TEXT(50),
    LandID INTEGER,
    AlternativLandCheck YESNO INTEGER NOT NULL DEFAULT 0,
    AlternativLandDatumBeginn DATETIME TEXT,
    AlternativLandDatumEnde DATETIME TEXT,
    AlternativLandID INTEGER
);
CREATE INDEX idx_tblTravelCostUserData_LandID ON tblTravelCostUserData (LandID);
CREATE INDEX idx_tblTravelCostUserData_AlternativLandID ON tblTravelCostUserData (AlternativLandID);

-- seed: the settings row with Germany as home country
INSERT INTO tblTravelCostUserData (UserID, LandID, AlternativLandCheck)
    SELECT 1, LandID, 0 FROM tblLaender WHERE Land = 'Deutschland';

-- seed: the placeholder vehicle of trips without a vehicle
INSERT INTO tblTravelCostKfz (KfzZeichen, KfzTyp, KfzBeschreibung) VALUES ('?', '', 'kein Fahrzeug');

-- seed: kinds of trips
INSERT INTO tblTravelCostReiseArt (ReiseArt) VALUES ('Inlandsreise'), ('Auslandsreise'), ('Tagesreise');

-- seed: means of transport
INSERT INTO tblTravelCostVerkehrsmittel (Verkehrsmittel) VALUES
    ('PKW'), ('Bahn'), ('Flugzeug'), ('Bus'), ('Schiff'), ('Mietwagen'), ('Taxi');

-- seed: purposes of trips
INSERT INTO tblTravelCostReisezweck (Reisezweck) VALUES
    ('Kundenbesuch'), ('Besprechung'), ('Messe'), ('Seminar/Fortbildung'), ('Montage/Service');

-- seed: mileage allowances per km (car, other motor vehicles)
INSERT INTO tblTravelCostKmGeldPausch (KmGeldPausch) VALUES (0.30), (0.20);

-- seed: overnight allowance
INSERT INTO tblTravelCostUebernachtPausch (UebernachtPausch) VALUES (20);
