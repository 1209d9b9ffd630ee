-- countries: tables, indexes and seed rows
-- Countries with their currency, conversion factor and per-diem rates serve
-- every module; expense purposes, document storage places and industries are
-- shared by travel expenses, drive book, trip archive, depot and orders.

-- Faktor: units of the country's currency per home unit. Not CURRENCY, so the
-- euro conversion of the database leaves it alone.
CREATE TABLE tblLaender (
    Land TEXT(50),
    LandID INTEGER PRIMARY KEY AUTOINCREMENT,
    Waehrung TEXT(50),
    Faktor DOUBLE DEFAULT 1,
    VP_06_08 CURRENCY,
    VP_08_14 CURRENCY,
    VP_14_24 CURRENCY,
    VP_24_00 CURRENCY
);
CREATE INDEX idx_tblLaender_Land ON tblLaender (Land);
CREATE INDEX idx_tblLaender_Waehrung ON tblLaender (Waehrung);

CREATE TABLE tblAusgabenzweck (
    Ausgabenzweck TEXT(50),
    AusgabenzweckID INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE INDEX idx_tblAusgabenzweck_Ausgabenzweck ON tblAusgabenzweck (Ausgabenzweck);

CREATE TABLE tblReiseDokOrt (
    Aufbewahrungsort TEXT(50),
    AufbewahrungsortID INTEGER PRIMARY KEY AUTOINCREMENT
);

CREATE TABLE tblBranche (
    Branche TEXT(50),
    BranchenID INTEGER PRIMARY KEY AUTOINCREMENT
);

-- seed: countries; "?" is the placeholder country that lists leave out.
-- Factors are illustrative, the user keeps them up to date.
INSERT INTO tblLaender (Land, Waehrung, Faktor, VP_06_08, VP_08_14, VP_14_24, VP_24_00) VALUES
    ('?', '?', 1, NULL, NULL, NULL, NULL),
    ('Deutschland', 'Euro', 1, 0, 14, 14, 28);
INSERT INTO tblLaender (Land, Waehrung, Faktor) VALUES
    ('Argentinien', 'Argentinischer Peso', 1000),
    ('Australien', 'Australischer Dollar', 1.65),
    ('Belgien', 'Euro', 1),
    ('Chile', 'Chilenischer Peso', 1000),
    ('China', 'Renminbi Yuan', 7.8),
    ('Dänemark', 'Dänische Krone', 7.46),
    ('Finnland', 'Euro', 1),
    ('Frankreich', 'Euro', 1),
    ('Griechenland', 'Euro', 1),
    ('Großbritannien', 'Pfund Sterling', 0.85),
    ('Indien', 'Indische Rupie', 90),
    ('Irland', 'Euro', 1),
    ('Italien', 'Euro', 1),
    ('Japan', 'Yen', 160),
    ('Luxemburg', 'Euro', 1),
    ('Mexiko', 'Mexikanischer Peso', 19),
    ('Neuseeland', 'Neuseeland-Dollar', 1.8),
    ('Niederlande', 'Euro', 1),
    ('Norwegen', 'Norwegische Krone', 11.5),
    ('Österreich', 'Euro', 1),
    ('Polen', 'Zloty', 4.3),
    ('Portugal', 'Euro', 1),
    ('Schweden', 'Schwedische Krone', 11.2),
    ('Schweiz', 'Schweizer Franken', 0.95),
    ('Spanien', 'Euro', 1),
    ('Südafrika', 'Rand', 20),
    ('Thailand', 'Baht', 38),
    ('Tschechien', 'Tschechische Krone', 25),
    ('Türkei', 'Türkische Lira', 36),
    ('Ungarn', 'Forint', 395),
    ('USA', 'US-Dollar', 1.08);

-- seed: expense purposes of receipts
INSERT INTO tblAusgabenzweck (Ausgabenzweck) VALUES
    ('Fahrtkosten'), ('Kraftstoff'), ('Parkgebühren'), ('Maut'), ('Übernachtung'),
    ('Verpflegung'), ('Bewirtung'), ('Reparatur/Wartung'), ('Telefon/Porto'), ('Sonstiges');

-- seed: storage places of trip documents
INSERT INTO tblReiseDokOrt (Aufbewahrungsort) VALUES
    ('Arbeitszimmer'), ('Wohnzimmer'), ('Schrank'), ('Regal'), ('Keller'),
    ('Dachboden'), ('Fotoalbum'), ('Ordner');

-- seed: industries
INSERT INTO tblBranche (Branche) VALUES
    ('Automobil'), ('Banken'), ('Bau'), ('Chemie'), ('Einzelhandel'), ('Energie'), ('Handel'),
    ('Informationstechnik'), ('Maschinenbau'), ('Medien'), ('Pharma'), ('Telekommunikation'),
    ('Versicherungen');
