-- Link areas and internet links, and the empty query that lists start from.

CREATE TABLE tblModuln (
    ModulID INTEGER PRIMARY KEY,
    ModulName TEXT(50)
);

CREATE TABLE tblLinkManager (
    LinkID INTEGER PRIMARY KEY AUTOINCREMENT,
    URL TEXT(255),
    Anbieter TEXT(100),
    Beschreibung MEMO TEXT,
    LastUpdate DATE TEXT,
    ModulID INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX idx_tblLinkManager_ModulID ON tblLinkManager (ModulID);

-- @query qryDummy
SELECT NULL AS Dummy WHERE 0;

-- @query qryLinkManagerAndModulNames
-- @main tblLinkManager
SELECT tblLinkManager.LinkID AS LinkID, tblLinkManager.URL AS URL, tblLinkManager.Anbieter AS Anbieter,
       tblLinkManager.Beschreibung AS Beschreibung, tblLinkManager.LastUpdate AS LastUpdate,
       tblLinkManager.ModulID AS ModulID, tblModuln.ModulName AS ModulName
FROM tblLinkManager INNER JOIN tblModuln ON tblLinkManager.ModulID = tblModuln.ModulID
ORDER BY tblLinkManager.LinkID;

-- @query qryLinkManagerAndModulNames_ModulIDParameter
-- @params SelectedParameterID Integer
-- @main tblLinkManager
SELECT tblLinkManager.LinkID AS LinkID, tblLinkManager.URL AS URL, tblLinkManager.Anbieter AS Anbieter,
       tblLinkManager.Beschreibung AS Beschreibung, tblLinkManager.LastUpdate AS LastUpdate,
       tblLinkManager.ModulID AS ModulID, tblModuln.ModulName AS ModulName
FROM tblLinkManager INNER JOIN tblModuln ON tblLinkManager.ModulID = tblModuln.ModulID
WHERE (:SelectedParameterID IS NULL OR tblLinkManager.ModulID = :SelectedParameterID)
ORDER BY tblLinkManager.LinkID;

-- seed: the 21 link areas
INSERT INTO tblModuln (ModulID, ModulName) VALUES
    (0, 'Sonstiges'), (1, 'Ansprechpartner'), (2, 'Weinkeller'), (3, 'Versicherung'),
    (4, 'Inventar'), (5, 'Haushaltsbuch'), (6, 'Reisekosten'), (7, 'Fahrtenbuch'),
    (8, 'Rezepte'), (9, 'CD,Audio,Video...'), (10, 'Reisearchiv'), (11, 'Bildarchiv'),
    (12, 'Literaturverwaltung'), (13, 'Münzen'), (14, 'Briefmarken'), (15, 'Depot'),
    (16, 'Vorräte'), (17, 'Auktionen'), (18, 'Sammlungen'), (19, 'Wirtschaftsinfos'),
    (20, 'Ratgeber');
