-- exchange: what the import assistant offers as targets. A module's tables
-- are listed in name order (the index answers the assistant's selection);
-- one table may belong to several modules.

CREATE TABLE tblTableModuleName (
    ModuleNr INTEGER PRIMARY KEY,
    ModuleName TEXT(50)
);

CREATE TABLE tblTableModule (
    TableModuleID INTEGER PRIMARY KEY AUTOINCREMENT,
    Tablename TEXT(64),
    ModuleNr INTEGER REFERENCES tblTableModuleName (ModuleNr) ON DELETE CASCADE
);
CREATE INDEX idx_tblTableModule_ModuleNr ON tblTableModule (ModuleNr, Tablename);

-- seed: the modules in the module bar's numbering. The personal data store
-- is no import target; the internet links have a number of their own.
INSERT INTO tblTableModuleName (ModuleNr, ModuleName) VALUES
    (1, 'Adressen'), (2, 'Auktionen'), (3, 'Bildarchiv'), (4, 'Briefmarken'), (5, 'CD Audio Video'),
    (6, 'Depot'), (7, 'Fahrtenbuch'), (8, 'Haushaltsbuch'), (9, 'Inventar'), (10, 'Münzen'),
    (11, 'Literatur'), (13, 'Reisearchiv'), (14, 'Reisekosten'), (15, 'Rezepte'), (16, 'Sammlungen'),
    (17, 'Versicherungen'), (18, 'Vorräte'), (19, 'Weinkeller'), (21, 'Internet Links');

-- seed: the tables of each module, lookups included
INSERT INTO tblTableModule (ModuleNr, Tablename) VALUES
    (1, 'tblAdress'), (1, 'tblTaetigkeiten'), (1, 'tblAdressBilder'), (1, 'tblAnrede'), (1, 'tblTitel'),
    (2, 'tblAuktionen'), (2, 'tblAuktionsAnbieter'), (2, 'tblAuktionsTyp'), (2, 'tblAuktionsStatus'),
    (2, 'tblAuktionsKategorie'), (2, 'tblBranche'),
    (3, 'tblBildArchiv'), (3, 'tblBildArchivGruppe'), (3, 'tblBildArchivKategorie'), (3, 'tblBildArchivOrt'),
    (3, 'tblBildArchivQuelle'), (3, 'tblBildArchivTyp'),
    (4, 'tblBriefmarken'), (4, 'tblBriefmarkenAlbum'), (4, 'tblBriefmarkenFormat'), (4, 'tblBriefmarkenKatalog'),
    (4, 'tblBriefmarkenKategorie'), (4, 'tblAufbewahrungsortAllgemein'), (4, 'tblLaender'),
    (5, 'tblCDAV'), (5, 'tblCDAVInhalte'), (5, 'tblVerleihDaten'), (5, 'tblCDKategorien'), (5, 'tblVIDEOKategorien'),
    (5, 'tblMCKategorie'), (5, 'tblMEDIAKategorie'), (5, 'tblMediaTypen'), (5, 'tblBuchkategorie'),
    (5, 'tblBuchformat'), (5, 'tblCDAVAufbewahrungsort'),
    (6, 'tblDepot'), (6, 'tblDepotWertpapierArt'), (6, 'tblDepotBoersenArt'), (6, 'tblDepotVerwalter'),
    (6, 'tblDepotUnternehmen'), (6, 'tblBranche'), (6, 'tblLaender'),
    (7, 'tblDriveBook'), (7, 'tblDriveBookKosten'), (7, 'tblDriveBookKfz'), (7, 'tblDriveBookFahrtArt'),
    (7, 'tblDriveBookFahrtzweck'), (7, 'tblDriveBookFahrtziel'), (7, 'tblDriveBookKfzTyp'),
    (7, 'tblDriveBookVersicherungen'),
    (7, 'tblParentBildArchivDriveBook'), (7, 'tblParentVideoArchivDriveBook'), (7, 'tblTravelCostKmGeldPausch'),
    (7, 'tblTravelCostUebernachtPausch'), (7, 'tblKonten'), (7, 'tblAusgabenart'), (7, 'tblAusgabenzweck'),
    (7, 'tblReiseDokOrt'), (7, 'tblLaender'),
    (8, 'tblBeleg'), (8, 'tblZahlungenGeplant'), (8, 'tblKonten'), (8, 'tblEinnahmenart'), (8, 'tblAusgabenart'),
    (9, 'tblHaushalt'), (9, 'tblHaushaltsSchaeden'), (9, 'tblHaushaltStandort'), (9, 'tblHaushaltKategorie'),
    (9, 'tblVersichGesellschaft'),
    (10, 'tblMuenzen'), (10, 'tblMuenzenKatalog'), (10, 'tblMuenzenKategorie'), (10, 'tblMuenzenMaterial'),
    (10, 'tblMuenzenAbnutzung'), (10, 'tblMuenzenLagerung'), (10, 'tblAufbewahrungsortAllgemein'),
    (10, 'tblLaender'),
    (11, 'tblLiteratur'), (11, 'tblLitBewertung'), (11, 'tblLiteraturBildArchiv'), (11, 'tblLiteraturOrt'),
    (11, 'tblLiteraturTyp'), (11, 'tblLiteraturVideoArchiv'), (11, 'tblStichworte'),
    (11, 'tblStichworteZuLiteratur'),
    (13, 'tblReiseziel'), (13, 'tblReiseBildArchiv'), (13, 'tblReiseVideoArchiv'), (13, 'tblUrlaubsart'),
    (13, 'tblReiseland'), (13, 'tblReiseArt'), (13, 'tblHotelLeistung'), (13, 'tblReiseBewertungen'),
    (13, 'tblReiseDokOrt'),
    (14, 'tblTravelCostReisen'), (14, 'tblTravelCostKosten'), (14, 'tblTravelCostStationen'),
    (14, 'tblTravelCostKfz'), (14, 'tblTravelCostReiseArt'), (14, 'tblTravelCostVerkehrsmittel'),
    (14, 'tblTravelCostReiseziel'), (14, 'tblTravelCostReisezweck'), (14, 'tblTravelCostKmGeldPausch'),
    (14, 'tblTravelCostUebernachtPausch'), (14, 'tblParentBildArchivTravelCost'),
    (14, 'tblParentVideoArchivTravelCost'), (14, 'tblKonten'), (14, 'tblAusgabenart'), (14, 'tblAusgabenzweck'),
    (14, 'tblReiseDokOrt'), (14, 'tblLaender'),
    (15, 'tblRezept'), (15, 'tblRezeptAnlass'), (15, 'tblRezeptGeschmack'), (15, 'tblRezeptInhalt'),
    (15, 'tblMenue'), (15, 'tblMenueRezepte'), (15, 'tblLaender'), (15, 'tblGaenge'),
    (16, 'tblSammlung'), (16, 'tblSammlungsKatalog'), (16, 'tblSammlungenKategorie'), (16, 'tblSammlungsart'),
    (16, 'tblSammlungenBeschaffungsquelle'), (16, 'tblAufbewahrungsortAllgemein'), (16, 'tblLaender'),
    (17, 'tblVersicherungen'), (17, 'tblVersichArt'), (17, 'tblVersichGesellschaft'), (17, 'tblStandardrisiko'),
    (17, 'tblZahlungsweisen'),
    (18, 'tblVorrat'), (18, 'tblVorratBezugsquelle'), (18, 'tblVorratGebinde'), (18, 'tblVorratKategorie'),
    (19, 'tblWein'), (19, 'tblAnbauGebiet'), (19, 'tblEssen'), (19, 'tblFlaschen'), (19, 'tblGaenge'),
    (19, 'tblLaender'), (19, 'tblTrauben'), (19, 'tblVorratBezugsquelle'), (19, 'tblWeinEmpfehlung'),
    (19, 'tblWeinKategorie'), (19, 'tblWeinQualitaet'), (19, 'tblWeinart'), (19, 'tblWeingut'),
    (21, 'tblLinkManager');
