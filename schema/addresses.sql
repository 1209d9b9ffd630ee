-- Addresses of persons and firms, their tasks and the pictures linked to them.
-- Indexes on names use the German collation DE, which the database layer registers on every
-- connection, so the lists' German order and name conditions read them directly.

-- Salutation and title hold the chosen text itself, not a key of their lists.
CREATE TABLE tblAdress (
    AdressID          INTEGER PRIMARY KEY AUTOINCREMENT,
    Nachname          TEXT(50),
    Vorname           TEXT(50),
    Tel_priv          TEXT(50),
    Tel_gesch         TEXT(50),
    Tel_Fax           TEXT(50),
    Tel_Mobil         TEXT(50),
    EMailAdresse      TEXT(50),
    Anrede            TEXT(50),
    Titel             TEXT(50),
    Geburtstag        DATE TEXT,
    Jahrestag         DATE TEXT,
    JahrestagEreignis TEXT(50),
    Notiz             MEMO TEXT,
    Anschrift1        TEXT(100),
    Anschrift2        TEXT(100),
    PLZ_Ort           TEXT(50),
    Ort               TEXT(50),
    PLZ_Postfach      TEXT(50),
    Postfach          TEXT(50),
    HomepageURL       TEXT(100),
    Notiz2            MEMO TEXT,
    PfadZumBild       TEXT(255),
    PfadZurWav        TEXT(255)
);

CREATE INDEX idx_tblAdress_Nachname ON tblAdress (Nachname COLLATE DE, Vorname COLLATE DE);
CREATE INDEX idx_tblAdress_Ort ON tblAdress (Ort COLLATE DE);

-- Lists for the salutation and title combos: text first, as the table editor shows the first column.
CREATE TABLE tblAnrede (Anrede TEXT(50), AnredeID INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE tblTitel (Titel TEXT(50), TitelID INTEGER PRIMARY KEY AUTOINCREMENT);

-- Tasks belong to an address or to none; a task outlives its address and only loses the link.
-- An empty TaskReminder means no follow-up (or done).
CREATE TABLE tblTaetigkeiten (
    TaskID          INTEGER PRIMARY KEY AUTOINCREMENT,
    AdressID        INTEGER REFERENCES tblAdress (AdressID) ON DELETE SET NULL,
    TaskName        TEXT(50),
    TaskDescription TEXT(255),
    TaskDate        DATE TEXT,
    TaskReminder    DATE TEXT,
    TaskNote        MEMO TEXT
);

CREATE INDEX idx_tblTaetigkeiten_AdressID ON tblTaetigkeiten (AdressID);
CREATE INDEX idx_tblTaetigkeiten_TaskReminder ON tblTaetigkeiten (TaskReminder);

-- Pictures of an address; the same path may be linked twice and is then removed together.
CREATE TABLE tblAdressBilder (
    AdressBildID INTEGER PRIMARY KEY AUTOINCREMENT,
    AdressID     INTEGER REFERENCES tblAdress (AdressID) ON DELETE CASCADE,
    PfadZumBild  TEXT(255),
    PfadZurWav   TEXT(255)
);

CREATE INDEX idx_tblAdressBilder_AdressID ON tblAdressBilder (AdressID);

-- seed: salutations
INSERT INTO tblAnrede (Anrede) VALUES
    ('Herr'), ('Frau'), ('Familie'), ('Firma');

-- seed: titles
INSERT INTO tblTitel (Titel) VALUES
    ('Dr.'), ('Prof.'), ('Prof. Dr.'), ('Dipl.-Ing.');
