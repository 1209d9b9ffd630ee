-- pictures: the picture archive. An entry stores the lookup texts
-- themselves, not keys; the form lists the lookup tables directly.

CREATE TABLE tblBildArchivKategorie (
    BildArchivKategorie TEXT(50),
    BildArchivKategorieID INTEGER PRIMARY KEY AUTOINCREMENT
);

CREATE TABLE tblBildArchivGruppe (
    BildArchivGruppe TEXT(50),
    BildArchivGruppeID INTEGER PRIMARY KEY AUTOINCREMENT
);

CREATE TABLE tblBildArchivOrt (
    BildArchivOrt TEXT(50),
    BildArchivOrtID INTEGER PRIMARY KEY AUTOINCREMENT
);

CREATE TABLE tblBildArchivQuelle (
    BildQuelle TEXT(50),
    BildArchivQuelleID INTEGER PRIMARY KEY AUTOINCREMENT
);

CREATE TABLE tblBildArchivTyp (
    BildTyp TEXT(50),
    BildArchivTypID INTEGER PRIMARY KEY AUTOINCREMENT
);

-- PfadZumDigitalenBild is the picture file (NULL or empty: none);
-- PfadZumBild is bound by the form but not used.
CREATE TABLE tblBildArchiv (
    BildArchivID INTEGER PRIMARY KEY AUTOINCREMENT,
    Titel TEXT(50),
    Inhalt TEXT(255),
    Aufnahmedatum DATE TEXT,
    Produzent TEXT(50),
    Kategorie TEXT(50),
    Gruppe TEXT(50),
    Aufbewahrungsort TEXT(50),
    Typ TEXT(50),
    Quelle TEXT(50),
    Notizen MEMO TEXT,
    PfadZumDigitalenBild TEXT(255),
    PfadZurWav TEXT(255),
    PfadZumBild TEXT(255)
);
CREATE INDEX idx_tblBildArchiv_Titel ON tblBildArchiv (Titel);
CREATE INDEX idx_tblBildArchiv_Kategorie ON tblBildArchiv (Kategorie);
CREATE INDEX idx_tblBildArchiv_Gruppe ON tblBildArchiv (Gruppe);
CREATE INDEX idx_tblBildArchiv_Aufbewahrungsort ON tblBildArchiv (Aufbewahrungsort);
CREATE INDEX idx_tblBildArchiv_Typ ON tblBildArchiv (Typ);
CREATE INDEX idx_tblBildArchiv_Produzent ON tblBildArchiv (Produzent);
CREATE INDEX idx_tblBildArchiv_Aufnahmedatum ON tblBildArchiv (Aufnahmedatum);

-- seed: categories, groups, storage places, sources and types
INSERT INTO tblBildArchivKategorie (BildArchivKategorie) VALUES
    ('Familie'), ('Freunde'), ('Urlaub'), ('Natur'), ('Tiere'), ('Architektur'), ('Feste'), ('Sonstiges');

INSERT INTO tblBildArchivGruppe (BildArchivGruppe) VALUES
    ('Familie'), ('Beruf'), ('Reisen'), ('Hobby'), ('Verein');

INSERT INTO tblBildArchivOrt (BildArchivOrt) VALUES
    ('Fotoalbum'), ('Diakasten'), ('Schuhkarton'), ('Festplatte'), ('CD-ROM');

INSERT INTO tblBildArchivQuelle (BildQuelle) VALUES
    ('Eigene Aufnahme'), ('Digitalkamera'), ('Scanner'), ('Internet'), ('Geschenk');

INSERT INTO tblBildArchivTyp (BildTyp) VALUES
    ('Papierabzug'), ('Dia'), ('Negativ'), ('Digitalbild'), ('Postkarte'), ('Grafik');
