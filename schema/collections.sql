-- Collections: stamps, coins and general collection objects with their lists, and the coin glossary.
-- Countries and currencies are rows of tblLaender; a currency is stored as the key of its country.
-- Indexes on names use the German collation DE, which the database layer registers on every
-- connection, so the lists' German order and name conditions read them directly.

-- Lists: text first, as the table editor shows the first column. One storage-place list serves all
-- three collections.
CREATE TABLE tblSammlungsKatalog (Katalog TEXT(50), KatalogID INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE tblSammlungenKategorie (Kategorie TEXT(50), KategorieID INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE tblSammlungsart (Sammlungsart TEXT(50), SammlungsartID INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE tblSammlungenBeschaffungsquelle (Beschaffungsquelle TEXT(50), BeschaffungsquelleID INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE tblMuenzenKatalog (Katalog TEXT(50), KatalogID INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE tblMuenzenKategorie (Kategorie TEXT(50), KategorieID INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE tblMuenzenMaterial (Material TEXT(50), MaterialID INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE tblMuenzenAbnutzung (Abnutzung TEXT(50), AbnutzungID INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE tblMuenzenLagerung (Lagerung TEXT(50), LagerungID INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE tblBriefmarkenKatalog (Katalog TEXT(50), KatalogID INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE tblBriefmarkenKategorie (Kategorie TEXT(50), KategorieID INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE tblBriefmarkenFormat (Format TEXT(50), FormatID INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE tblBriefmarkenAlbum (Album TEXT(50), AlbumID INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE tblAufbewahrungsortAllgemein (Aufbewahrungsort TEXT(50), AufbewahrungsortID INTEGER PRIMARY KEY AUTOINCREMENT);

-- One object of a general collection. References to the lists and countries carry no constraint.
CREATE TABLE tblSammlung (
    SammlungID              INTEGER PRIMARY KEY AUTOINCREMENT,
    Sammlungsbezeichnung    TEXT(50),
    Sammlungsobjekt         TEXT(50),
    KategorieID             INTEGER,
    KatalogID               INTEGER,
    SammlungsartID          INTEGER,
    GeplanterKaufDatum      DATE TEXT,
    ErhaltenDatum           DATE TEXT,
    Kaufpreis               CURRENCY DEFAULT 0,
    Anzahl                  INTEGER DEFAULT 0,
    WaehrungLandID          INTEGER,
    GeplantesVKDatum        DATE TEXT,
    GeplanterVKPreis        CURRENCY DEFAULT 0,
    MininmalerVKPreis       CURRENCY DEFAULT 0,
    GeplanterVKOrt          TEXT(50),
    Marktwert               CURRENCY DEFAULT 0,
    AufbewahrungsortID      INTEGER,
    VerliehenAn             TEXT(50),
    Verleihdatum            DATE TEXT,
    Notizen                 MEMO TEXT,
    LandID                  INTEGER,
    BeschaffungsInformation MEMO TEXT,
    verkaufGeplant          YESNO INTEGER NOT NULL DEFAULT 0,
    GeplanterKauf           YESNO INTEGER NOT NULL DEFAULT 0,
    BeschaffungsquelleID    INTEGER,
    Interessent             TEXT(50),
    PfadZumBild             TEXT(255),
    PfadZurWav              TEXT(255)
);

CREATE INDEX idx_tblSammlung_KategorieID ON tblSammlung (KategorieID);
CREATE INDEX idx_tblSammlung_KatalogID ON tblSammlung (KatalogID);
CREATE INDEX idx_tblSammlung_SammlungsartID ON tblSammlung (SammlungsartID);
CREATE INDEX idx_tblSammlung_WaehrungLandID ON tblSammlung (WaehrungLandID);
CREATE INDEX idx_tblSammlung_AufbewahrungsortID ON tblSammlung (AufbewahrungsortID);
CREATE INDEX idx_tblSammlung_LandID ON tblSammlung (LandID);
CREATE INDEX idx_tblSammlung_BeschaffungsquelleID ON tblSammlung (BeschaffungsquelleID);
CREATE INDEX idx_tblSammlung_Sammlungsbezeichnung ON tblSammlung (Sammlungsbezeichnung COLLATE DE);
CREATE INDEX idx_tblSammlung_ErhaltenDatum ON tblSammlung (ErhaltenDatum);

-- One coin. The face value is free text: it is neither money of today nor checked.
CREATE TABLE tblMuenzen (
    MuenzenID          INTEGER PRIMARY KEY AUTOINCREMENT,
    Bezeichnung        TEXT(50),
    KatalogNr          TEXT(50),
    Auflage            TEXT(50),
    KatalogID          INTEGER,
    Serie              TEXT(50),
    MotivVorderseite   TEXT(50),
    MotivRueckseite    TEXT(50),
    KategorieID        INTEGER,
    Bezugsquelle       TEXT(50),
    MaterialID         INTEGER,
    AbnutzungID        INTEGER,
    DatiertAuf         DATE TEXT,
    LandID             INTEGER,
    WaehrungLandID     INTEGER,
    Kaufpreis          CURRENCY DEFAULT 0,
    Verkaufspreis      CURRENCY DEFAULT 0,
    Katalogwert        CURRENCY DEFAULT 0,
    Nennwert           TEXT(50),
    LagerungID         INTEGER,
    AufbewahrungsortID INTEGER,
    Anzahl             INTEGER DEFAULT 0,
    Gewicht            DOUBLE,
    Bemerkung          MEMO TEXT,
    poliert            YESNO INTEGER NOT NULL DEFAULT 0,
    gesucht            YESNO INTEGER NOT NULL DEFAULT 0,
    verkauft           YESNO INTEGER NOT NULL DEFAULT 0,
    praegefrisch       YESNO INTEGER NOT NULL DEFAULT 0,
    zumVerkauf         YESNO INTEGER NOT NULL DEFAULT 0,
    zumTausch          YESNO INTEGER NOT NULL DEFAULT 0,
    PfadZumBild        TEXT(255),
    PfadZurWav         TEXT(255)
);

CREATE INDEX idx_tblMuenzen_KatalogID ON tblMuenzen (KatalogID);
CREATE INDEX idx_tblMuenzen_KategorieID ON tblMuenzen (KategorieID);
CREATE INDEX idx_tblMuenzen_MaterialID ON tblMuenzen (MaterialID);
CREATE INDEX idx_tblMuenzen_AbnutzungID ON tblMuenzen (AbnutzungID);
CREATE INDEX idx_tblMuenzen_LandID ON tblMuenzen (LandID);
CREATE INDEX idx_tblMuenzen_WaehrungLandID ON tblMuenzen (WaehrungLandID);
CREATE INDEX idx_tblMuenzen_LagerungID ON tblMuenzen (LagerungID);
CREATE INDEX idx_tblMuenzen_AufbewahrungsortID ON tblMuenzen (AufbewahrungsortID);
CREATE INDEX idx_tblMuenzen_Bezeichnung ON tblMuenzen (Bezeichnung COLLATE DE);
CREATE INDEX idx_tblMuenzen_DatiertAuf ON tblMuenzen (DatiertAuf);
CREATE INDEX idx_tblMuenzen_Serie ON tblMuenzen (Serie COLLATE DE);

-- One stamp.
CREATE TABLE tblBriefmarken (
    BriefmarkenID      INTEGER PRIMARY KEY AUTOINCREMENT,
    Bezeichnung        TEXT(50),
    KatalogNr          TEXT(50),
    Auflage            TEXT(50),
    KatalogID          INTEGER,
    Serie              TEXT(50),
    Motiv              TEXT(50),
    Wasserzeichen      TEXT(50),
    KategorieID        INTEGER,
    Bezugsquelle       TEXT(50),
    Zustand            TEXT(50),
    Farbe              TEXT(50),
    Papier             TEXT(50),
    DatiertAuf         DATE TEXT,
    LandID             INTEGER,
    WaehrungLandID     INTEGER,
    Kaufpreis          CURRENCY DEFAULT 0,
    Verkaufspreis      CURRENCY DEFAULT 0,
    Katalogwert        CURRENCY DEFAULT 0,
    Nennwert           TEXT(50),
    Fehler             TEXT(50),
    AlbumID            INTEGER,
    FormatID           INTEGER,
    AufbewahrungsortID INTEGER,
    Anzahl             INTEGER DEFAULT 0,
    gestempelt         YESNO INTEGER NOT NULL DEFAULT 0,
    vorhanden          YESNO INTEGER NOT NULL DEFAULT 0,
    gesucht            YESNO INTEGER NOT NULL DEFAULT 0,
    zumVerkauf         YESNO INTEGER NOT NULL DEFAULT 0,
    verkauft           YESNO INTEGER NOT NULL DEFAULT 0,
    zumTausch          YESNO INTEGER NOT NULL DEFAULT 0,
    Bemerkung          MEMO TEXT,
    PfadZumBild        TEXT(255),
    PfadZurWav         TEXT(255)
);

CREATE INDEX idx_tblBriefmarken_KatalogID ON tblBriefmarken (KatalogID);
CREATE INDEX idx_tblBriefmarken_KategorieID ON tblBriefmarken (KategorieID);
CREATE INDEX idx_tblBriefmarken_LandID ON tblBriefmarken (LandID);
CREATE INDEX idx_tblBriefmarken_WaehrungLandID ON tblBriefmarken (WaehrungLandID);
CREATE INDEX idx_tblBriefmarken_AlbumID ON tblBriefmarken (AlbumID);
CREATE INDEX idx_tblBriefmarken_FormatID ON tblBriefmarken (FormatID);
CREATE INDEX idx_tblBriefmarken_AufbewahrungsortID ON tblBriefmarken (AufbewahrungsortID);
CREATE INDEX idx_tblBriefmarken_Bezeichnung ON tblBriefmarken (Bezeichnung COLLATE DE);
CREATE INDEX idx_tblBriefmarken_DatiertAuf ON tblBriefmarken (DatiertAuf);
CREATE INDEX idx_tblBriefmarken_Serie ON tblBriefmarken (Serie COLLATE DE);

-- Terms of coin collecting, shipped with the program and read-only for the user.
CREATE TABLE tblMuenzenGlossar (
    GlossarID    INTEGER PRIMARY KEY AUTOINCREMENT,
    Begriff      TEXT(50),
    Erlaeuterung MEMO TEXT
);

CREATE INDEX idx_tblMuenzenGlossar_Begriff ON tblMuenzenGlossar (Begriff COLLATE DE);

-- seed: collection categories
INSERT INTO tblSammlungenKategorie (Kategorie) VALUES
    ('Porzellan'), ('Glas'), ('Keramik'), ('Metall'), ('Holz'), ('Papier'), ('Textil');

-- seed: kinds of collection
INSERT INTO tblSammlungsart (Sammlungsart) VALUES
    ('Antiquitäten'), ('Kunst'), ('Spielzeug'), ('Modelle'), ('Uhren'), ('Mineralien'), ('Sonstiges');

-- seed: sources
INSERT INTO tblSammlungenBeschaffungsquelle (Beschaffungsquelle) VALUES
    ('Händler'), ('Auktion'), ('Flohmarkt'), ('Tausch'), ('Erbschaft'), ('Geschenk'), ('Internet');

-- seed: coin categories
INSERT INTO tblMuenzenKategorie (Kategorie) VALUES
    ('Kursmünze'), ('Gedenkmünze'), ('Anlagemünze'), ('Historische Münze'), ('Medaille');

-- seed: coin materials
INSERT INTO tblMuenzenMaterial (Material) VALUES
    ('Gold'), ('Silber'), ('Kupfer'), ('Kupfer-Nickel'), ('Messing'), ('Nickel'), ('Aluminium'), ('Stahl'),
    ('Bimetall');

-- seed: grades of wear, best first
INSERT INTO tblMuenzenAbnutzung (Abnutzung) VALUES
    ('Polierte Platte (PP)'), ('Stempelglanz (st)'), ('Vorzüglich (vz)'), ('Sehr schön (ss)'), ('Schön (s)'),
    ('Gering erhalten (ge)');

-- seed: ways of keeping coins
INSERT INTO tblMuenzenLagerung (Lagerung) VALUES
    ('Münzalbum'), ('Münzkassette'), ('Münzrähmchen'), ('Münzkapsel'), ('Tresor'), ('Bankschließfach');

-- seed: stamp categories
INSERT INTO tblBriefmarkenKategorie (Kategorie) VALUES
    ('Dauermarke'), ('Sondermarke'), ('Zuschlagsmarke'), ('Block'), ('Ganzsache'), ('Ersttagsbrief');

-- seed: stamp formats
INSERT INTO tblBriefmarkenFormat (Format) VALUES
    ('Einzelmarke'), ('Paar'), ('Viererblock'), ('Kleinbogen'), ('Bogen'), ('Rollenmarke');

-- seed: albums
INSERT INTO tblBriefmarkenAlbum (Album) VALUES
    ('Einsteckbuch'), ('Vordruckalbum'), ('Ringbinder');

-- seed: storage places
INSERT INTO tblAufbewahrungsortAllgemein (Aufbewahrungsort) VALUES
    ('Wohnzimmer'), ('Arbeitszimmer'), ('Vitrine'), ('Keller'), ('Tresor'), ('Bankschließfach');

-- seed: the coin glossary
INSERT INTO tblMuenzenGlossar (Begriff, Erlaeuterung) VALUES
    ('Avers', 'Die Vorderseite einer Münze. Sie trägt meist das Hoheitszeichen, das Wappen oder das Bildnis des Münzherrn.'),
    ('Revers', 'Die Rückseite einer Münze. Sie trägt meist die Wertangabe.'),
    ('Nominal', 'Der aufgeprägte Nennwert einer Münze.'),
    ('Randschrift', 'Inschrift oder Verzierung auf dem Rand einer Münze. Sie schützt auch vor dem Abfeilen von Edelmetall.'),
    ('Münzzeichen', 'Buchstabe oder Symbol, das die Prägestätte angibt, in Deutschland zum Beispiel A, D, F, G oder J.'),
    ('Prägestätte', 'Die Münzstätte, in der eine Münze geprägt wurde.'),
    ('Auflage', 'Die Anzahl der Stücke, die von einer Münze geprägt wurden.'),
    ('Raugewicht', 'Das Gesamtgewicht einer Münze einschließlich aller Bestandteile der Legierung.'),
    ('Feingewicht', 'Das Gewicht des reinen Edelmetalls in einer Münze.'),
    ('Feinheit', 'Der Anteil des Edelmetalls an der Legierung, meist in Tausendsteln angegeben, zum Beispiel 925/1000.'),
    ('Legierung', 'Mischung mehrerer Metalle, aus der eine Münze besteht.'),
    ('Stempelglanz (st)', 'Erhaltung einer nicht umgelaufenen Münze aus der normalen Prägung, ohne Gebrauchsspuren.'),
    ('Polierte Platte (PP)', 'Sonderprägung mit polierten Stempeln: spiegelnder Grund, mattierte Motive, besonders sorgfältig behandelt.'),
    ('Vorzüglich (vz)', 'Erhaltungsgrad: nur geringe Umlaufspuren, alle Einzelheiten vollständig erhalten.'),
    ('Sehr schön (ss)', 'Erhaltungsgrad: deutliche Umlaufspuren, Einzelheiten noch gut erkennbar.'),
    ('Schön (s)', 'Erhaltungsgrad: stark abgenutzt, die Hauptmerkmale sind noch erkennbar.'),
    ('Gedenkmünze', 'Münze, die aus Anlass eines Ereignisses, Jubiläums oder zu Ehren einer Person ausgegeben wird.'),
    ('Kursmünze', 'Münze, die als gesetzliches Zahlungsmittel im Umlauf ist.'),
    ('Fehlprägung', 'Münze mit einem Fehler aus der Herstellung, zum Beispiel eine dezentrierte oder doppelte Prägung.'),
    ('Patina', 'Schicht auf der Oberfläche einer Münze, die durch Oxidation mit der Zeit entsteht.'),
    ('Bimetallmünze', 'Münze aus zwei verschiedenen Metallen, meist als Ring und Kern.'),
    ('Numismatik', 'Die Münzkunde: die Wissenschaft von den Münzen und vom Geld.');
