-- Insurance policies with the details of life insurances, and the lists they pick from.
-- The insurer list also serves the household inventory and its damages.
-- Indexes on names use the German collation DE, which the database layer registers on every
-- connection, so the lists' German order and name conditions read them directly.

-- Lists: text first, as the table editor shows the first column. GeselschaftID is spelt so.
CREATE TABLE tblVersichArt (Versicherungsart TEXT(50), VersicherungsartID INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE tblVersichGesellschaft (Gesellschaft TEXT(50), GeselschaftID INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE tblStandardrisiko (Standardrisiko TEXT(50), StandardrisikoID INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE tblZahlungsweisen (Zahlungsweisen TEXT(50), ZahlungsweisenID INTEGER PRIMARY KEY AUTOINCREMENT);

-- One policy. References to the lists carry no constraint: deleting a list entry leaves the
-- policy with an empty name there. The LEBEN fields are used by life insurances only.
CREATE TABLE tblVersicherungen (
    VersichID                 INTEGER PRIMARY KEY AUTOINCREMENT,
    Beschreibung              TEXT(50),
    VScheinnummer             TEXT(50),
    Tarif                     TEXT(50),
    Begin                     DATE TEXT,
    Ende                      DATE TEXT,
    GesellschaftID            INTEGER,
    VersicherungsartID        INTEGER,
    Notiz                     MEMO TEXT,
    Summe                     CURRENCY DEFAULT 0,
    Beitrag                   CURRENCY DEFAULT 0,
    ZahlungsweiseID           INTEGER,
    Abbuchung                 YESNO INTEGER NOT NULL DEFAULT 0,
    ErsteZahlung              DATE TEXT,
    LetzteZahlung             DATE TEXT,
    Versichert                MEMO TEXT,
    Standardrisiko1ID         INTEGER,
    Standardrisiko2ID         INTEGER,
    Standardrisiko3ID         INTEGER,
    Standardrisiko4ID         INTEGER,
    Standardrisiko5ID         INTEGER,
    Standardrisiko6ID         INTEGER,
    PfadZumBild               TEXT(255),
    PfadZurWav                TEXT(255),
    LEBENVersichertePerson    TEXT(50),
    LEBENAktualisierung       DATE TEXT,
    LEBENBeiAblauf            CURRENCY DEFAULT 0,
    LEBENBeiTod               CURRENCY DEFAULT 0,
    LEBENRueckkaufTermin      DATE TEXT,
    LEBENRueckkaufWert        CURRENCY DEFAULT 0,
    LEBENRueckkaufSumme       CURRENCY DEFAULT 0,
    LEBENUeberschussTermin    DATE TEXT,
    LEBENUeberschussTodesfall CURRENCY DEFAULT 0,
    LEBENUeberschussRueckkauf CURRENCY DEFAULT 0,
    LEBENUeberschussAblauf    CURRENCY DEFAULT 0
);

CREATE INDEX idx_tblVersicherungen_Beschreibung ON tblVersicherungen (Beschreibung COLLATE DE);
CREATE INDEX idx_tblVersicherungen_GesellschaftID ON tblVersicherungen (GesellschaftID);
CREATE INDEX idx_tblVersicherungen_VersicherungsartID ON tblVersicherungen (VersicherungsartID);
CREATE INDEX idx_tblVersicherungen_ZahlungsweiseID ON tblVersicherungen (ZahlungsweiseID);
CREATE INDEX idx_tblVersicherungen_Standardrisiko1ID ON tblVersicherungen (Standardrisiko1ID);
CREATE INDEX idx_tblVersicherungen_Standardrisiko2ID ON tblVersicherungen (Standardrisiko2ID);
CREATE INDEX idx_tblVersicherungen_Standardrisiko3ID ON tblVersicherungen (Standardrisiko3ID);
CREATE INDEX idx_tblVersicherungen_Standardrisiko4ID ON tblVersicherungen (Standardrisiko4ID);
CREATE INDEX idx_tblVersicherungen_Standardrisiko5ID ON tblVersicherungen (Standardrisiko5ID);
CREATE INDEX idx_tblVersicherungen_Standardrisiko6ID ON tblVersicherungen (Standardrisiko6ID);

-- seed: kinds of insurance; "Lebensversicherung" opens the life-insurance details
INSERT INTO tblVersichArt (Versicherungsart) VALUES
    ('Lebensversicherung'), ('Haftpflichtversicherung'), ('Hausratversicherung'), ('Wohngebäudeversicherung'),
    ('Kfz-Versicherung'), ('Krankenversicherung'), ('Unfallversicherung'), ('Rechtsschutzversicherung'),
    ('Berufsunfähigkeitsversicherung'), ('Rentenversicherung'), ('Reiseversicherung');

-- seed: payment modes in their natural order; no editor reaches this list
INSERT INTO tblZahlungsweisen (Zahlungsweisen) VALUES
    ('monatlich'), ('vierteljährlich'), ('halbjährlich'), ('jährlich'), ('einmalig');

-- seed: standard risks
INSERT INTO tblStandardrisiko (Standardrisiko) VALUES
    ('Feuer'), ('Leitungswasser'), ('Sturm/Hagel'), ('Einbruchdiebstahl'), ('Vandalismus'), ('Glasbruch'),
    ('Elementarschäden'), ('Haftpflicht'), ('Unfall'), ('Invalidität'), ('Tod'), ('Berufsunfähigkeit');
