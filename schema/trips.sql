-- trips: tables, indexes and seed rows
-- The holiday trip archive and its lookups. A trip's LandID refers to the
-- trip countries of tblReiseland, not to tblLaender.

CREATE TABLE tblUrlaubsart (
    Urlaubsart TEXT(50),
    UrlaubsartID INTEGER PRIMARY KEY AUTOINCREMENT
);

CREATE TABLE tblReiseland (
    Reiseland TEXT(50),
    ReiselandID INTEGER PRIMARY KEY AUTOINCREMENT
);

CREATE TABLE tblReiseArt (
    Reiseart TEXT(50),
    ReiseartID INTEGER PRIMARY KEY AUTOINCREMENT
);

CREATE TABLE tblHotelLeistung (
    HotelLeistung TEXT(50),
    HotelLeistungID INTEGER PRIMARY KEY AUTOINCREMENT
);

CREATE TABLE tblReiseBewertungen (
    ReiseBewertung TEXT(50),
    ReiseBewertungID INTEGER PRIMARY KEY AUTOINCREMENT
);

-- Versicherung and Unterkunft are texts, Versicherungen and UnterkunftKosten
-- amounts; Sonstiges is an amount and Sonstiges2 a comment. Sources of
-- information are listed and selected without regard to case.
CREATE TABLE tblReiseziel (
    ReiseZielID INTEGER PRIMARY KEY AUTOINCREMENT,
    Titel TEXT(50),
    Informationsquelle TEXT(50) COLLATE NOCASE,
    Reiseziel TEXT(50),
    LandID INTEGER,
    UrlaubsartID INTEGER,
    ReiseartID INTEGER,
    GebuchtBei TEXT(50),
    GebuchtAm DATE TEXT,
    Veranstalter TEXT(50),
    Versicherung TEXT(50),
    Unterkunft TEXT(50),
    HotelLeistungenID INTEGER,
    Anreise DATE TEXT,
    Abreise DATE TEXT,
    Dauer INTEGER,
    Pauschalpreis CURRENCY,
    Fahrtkosten CURRENCY,
    UnterkunftKosten CURRENCY,
    Vergnuegen CURRENCY,
    Versicherungen CURRENCY,
    Ausruestung CURRENCY,
    Verpflegung CURRENCY,
    Sonstiges CURRENCY,
    AnUndAbreise MEMO TEXT,
    ZielLandUmgebung MEMO TEXT,
    UnterkunftVerpflegung MEMO TEXT,
    Sonstiges2 MEMO TEXT,
    AnUndAbReiseBewertungID INTEGER,
    ZielLandUmgebungBewertungID INTEGER,
    UnterkunftVerpflegungBewertungID INTEGER,
    Sonstiges2BewertungID INTEGER,
    GesamtBeurteilungID INTEGER,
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
CREATE INDEX idx_tblReiseziel_Titel ON tblReiseziel (Titel);
CREATE INDEX idx_tblReiseziel_LandID ON tblReiseziel (LandID);
CREATE INDEX idx_tblReiseziel_UrlaubsartID ON tblReiseziel (UrlaubsartID);
CREATE INDEX idx_tblReiseziel_ReiseartID ON tblReiseziel (ReiseartID);
CREATE INDEX idx_tblReiseziel_Informationsquelle ON tblReiseziel (Informationsquelle);
CREATE INDEX idx_tblReiseziel_GebuchtAm ON tblReiseziel (GebuchtAm);
CREATE INDEX idx_tblReiseziel_Anreise ON tblReiseziel (Anreise);
CREATE INDEX idx_tblReiseziel_HotelLeistungenID ON tblReiseziel (HotelLeistungenID);
CREATE INDEX idx_tblReiseziel_AnUndAbReiseBewertungID ON tblReiseziel (AnUndAbReiseBewertungID);
CREATE INDEX idx_tblReiseziel_ZielLandUmgebungBewertungID ON tblReiseziel (ZielLandUmgebungBewertungID);
CREATE INDEX idx_tblReiseziel_UnterkunftVerpflegungBewertungID ON tblReiseziel (UnterkunftVerpflegungBewertungID);
CREATE INDEX idx_tblReiseziel_Sonstiges2BewertungID ON tblReiseziel (Sonstiges2BewertungID);
CREATE INDEX idx_tblReiseziel_GesamtBeurteilungID ON tblReiseziel (GesamtBeurteilungID);
CREATE INDEX idx_tblReiseziel_ProspekteAufbewahrungsortID ON tblReiseziel (ProspekteAufbewahrungsortID);
CREATE INDEX idx_tblReiseziel_DiaAufbewahrungsortID ON tblReiseziel (DiaAufbewahrungsortID);
CREATE INDEX idx_tblReiseziel_BilderAufbewahrungsortID ON tblReiseziel (BilderAufbewahrungsortID);
CREATE INDEX idx_tblReiseziel_VideoAufbewahrungsortID ON tblReiseziel (VideoAufbewahrungsortID);

-- seed: kinds of holidays
INSERT INTO tblUrlaubsart (Urlaubsart) VALUES
    ('Badeurlaub'), ('Städtereise'), ('Rundreise'), ('Wanderurlaub'), ('Skiurlaub'), ('Kreuzfahrt'),
    ('Kurzurlaub'), ('Studienreise');

-- seed: trip countries
INSERT INTO tblReiseland (Reiseland) VALUES
    ('Deutschland'), ('Österreich'), ('Schweiz'), ('Italien'), ('Frankreich'), ('Spanien'), ('Portugal'),
    ('Griechenland'), ('Türkei'), ('Kroatien'), ('Niederlande'), ('Dänemark'), ('Großbritannien'), ('USA'),
    ('Ägypten'), ('Thailand');

-- seed: kinds of trips
INSERT INTO tblReiseArt (Reiseart) VALUES
    ('Pauschalreise'), ('Individualreise'), ('Flugreise'), ('Bahnreise'), ('Busreise'), ('Autoreise'),
    ('Schiffsreise');

-- seed: hotel services, listed in this order
INSERT INTO tblHotelLeistung (HotelLeistung) VALUES
    ('ohne Verpflegung'), ('Übernachtung/Frühstück'), ('Halbpension'), ('Vollpension'), ('All inclusive');

-- seed: ratings, best first
INSERT INTO tblReiseBewertungen (ReiseBewertung) VALUES
    ('sehr gut'), ('gut'), ('befriedigend'), ('ausreichend'), ('mangelhaft'), ('ungenügend');
