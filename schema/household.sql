-- Household inventory and damage claims. The insurer of an item or claim is an entry of
-- tblVersichGesellschaft (insurance).
-- Indexes on names use the German collation DE, which the database layer registers on every
-- connection, so the lists' German order and name conditions read them directly.

-- Lists: text first, as the table editor shows the first column.
CREATE TABLE tblHaushaltStandort (HaushaltStandort TEXT(50), HaushaltStandortID INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE tblHaushaltKategorie (HaushaltKategorie TEXT(50), HaushaltKategorieID INTEGER PRIMARY KEY AUTOINCREMENT);

-- One item. VScheinnummerID is the policy number as text. ArchiviertAls: 0 picture or drawing,
-- 1 manual, 2 other.
CREATE TABLE tblHaushalt (
    HaushaltID      INTEGER PRIMARY KEY AUTOINCREMENT,
    Bezeichnung     TEXT(50),
    KategorieID     INTEGER,
    StandortID      INTEGER,
    TypModell       TEXT(50),
    Seriennummer    TEXT(50),
    gekauftBei      TEXT(50),
    Kaufdatum       DATE TEXT,
    EKPreis         CURRENCY DEFAULT 0,
    Zeitwert        CURRENCY DEFAULT 0,
    Garantieende    DATE TEXT,
    VersicherungID  INTEGER,
    VScheinnummerID TEXT(50),
    RechnungsNummer TEXT(50),
    Rechnungsdatum  DATE TEXT,
    OrdnerArchiv    TEXT(50),
    Verwahrungsort  TEXT(50),
    ArchiviertAls   INTEGER DEFAULT 0,
    Notizen         MEMO TEXT,
    Servicefirma    TEXT(50),
    ServiceKontakt  TEXT(50),
    ServicePLZ      TEXT(50),
    ServiceStrasse  TEXT(50),
    ServiceOrt      TEXT(50),
    ServiceEmail    TEXT(50),
    ServiceTelefon  TEXT(50),
    ServiceFax      TEXT(50),
    PfadZumBild     TEXT(255),
    PfadZurWav      TEXT(255)
);

CREATE INDEX idx_tblHaushalt_Bezeichnung ON tblHaushalt (Bezeichnung COLLATE DE);
CREATE INDEX idx_tblHaushalt_KategorieID ON tblHaushalt (KategorieID);
CREATE INDEX idx_tblHaushalt_StandortID ON tblHaushalt (StandortID);
CREATE INDEX idx_tblHaushalt_VersicherungID ON tblHaushalt (VersicherungID);

-- Damage claims name their object as text and are not linked to an item. The time is kept as typed.
CREATE TABLE tblHaushaltsSchaeden (
    SchadenID       INTEGER PRIMARY KEY AUTOINCREMENT,
    VersSchaden     TEXT(50),
    SchadensDatum   DATE TEXT,
    SchadensMeldung DATE TEXT,
    Gegenstand      TEXT(50),
    SchadenUhrzeit  TEXT(10),
    VersicherungsID INTEGER,
    SchadensNummer  TEXT(50),
    Einkaufspreis   CURRENCY DEFAULT 0,
    Zeitwert        CURRENCY DEFAULT 0,
    ReparaturKosten CURRENCY DEFAULT 0,
    SchadensNotiz   MEMO TEXT
);

CREATE INDEX idx_tblHaushaltsSchaeden_VersicherungsID ON tblHaushaltsSchaeden (VersicherungsID);

-- seed: locations
INSERT INTO tblHaushaltStandort (HaushaltStandort) VALUES
    ('Wohnzimmer'), ('Küche'), ('Schlafzimmer'), ('Kinderzimmer'), ('Arbeitszimmer'), ('Bad'), ('Flur'),
    ('Keller'), ('Dachboden'), ('Garage');

-- seed: categories
INSERT INTO tblHaushaltKategorie (HaushaltKategorie) VALUES
    ('Möbel'), ('Haushaltsgeräte'), ('Unterhaltungselektronik'), ('Computer'), ('Schmuck'), ('Kunst'),
    ('Kleidung'), ('Werkzeug'), ('Sportgeräte'), ('Fahrzeuge');
