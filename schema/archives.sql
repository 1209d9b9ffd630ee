-- archives: tables, indexes and seed rows
-- Picture and video links of holiday trips, business trips and drives: one
-- row per file, holding only its path and an optional voice comment. The rows
-- belong to their parent record and go with it; the same file may be linked
-- twice.

CREATE TABLE tblReiseBildArchiv (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ReiseZielID INTEGER REFERENCES tblReiseziel (ReiseZielID) ON DELETE CASCADE,
    PfadZumBild TEXT(255),
    PfadZurWav TEXT(255)
);
CREATE INDEX idx_tblReiseBildArchiv_ReiseZielID ON tblReiseBildArchiv (ReiseZielID);

CREATE TABLE tblReiseVideoArchiv (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ReiseZielID INTEGER REFERENCES tblReiseziel (ReiseZielID) ON DELETE CASCADE,
    PfadZumVideo TEXT(255),
    PfadZurWav TEXT(255)
);
CREATE INDEX idx_tblReiseVideoArchiv_ReiseZielID ON tblReiseVideoArchiv (ReiseZielID);

CREATE TABLE tblParentBildArchivTravelCost (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ParentID INTEGER REFERENCES tblTravelCostReisen (ReiseID) ON DELETE CASCADE,
    PfadZumBild TEXT(255),
    PfadZurWav TEXT(255)
);
CREATE INDEX idx_tblParentBildArchivTravelCost_ParentID ON tblParentBildArchivTravelCost (ParentID);

CREATE TABLE tblParentVideoArchivTravelCost (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ParentID INTEGER REFERENCES tblTravelCostReisen (ReiseID) ON DELETE CASCADE,
    PfadZumVideo TEXT(255),
    PfadZurWav TEXT(255)
);
CREATE INDEX idx_tblParentVideoArchivTravelCost_ParentID ON tblParentVideoArchivTravelCost (ParentID);

CREATE TABLE tblParentBildArchivDriveBook (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ParentID INTEGER REFERENCES tblDriveBook (FahrtID) ON DELETE CASCADE,
    PfadZumBild TEXT(255),
    PfadZurWav TEXT(255)
);
CREATE INDEX idx_tblParentBildArchivDriveBook_ParentID ON tblParentBildArchivDriveBook (ParentID);

CREATE TABLE tblParentVideoArchivDriveBook (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ParentID INTEGER REFERENCES tblDriveBook (FahrtID) ON DELETE CASCADE,
    PfadZumVideo TEXT(255),
    PfadZurWav TEXT(255)
);
CREATE INDEX idx_tblParentVideoArchivDriveBook_ParentID ON tblParentVideoArchivDriveBook (ParentID);
