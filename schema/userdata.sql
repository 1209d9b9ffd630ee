-- Personal data store: one row per user with the password verifier and the encrypted secrets.
-- Indexes on names use the German collation DE, which the database layer registers on every
-- connection, so the lists' German order and name conditions read them directly.

-- CryptFormat 1: text of an earlier version (readable or scrambled), 2: encrypted. Rows copied in
-- from an older database do not carry the column and so arrive as 1. Each encrypted value carries its
-- own nonce; KdfSalt and KdfParams derive the user's key from the password.
CREATE TABLE tblPersoenlicheDaten (
    BenutzerID    INTEGER PRIMARY KEY AUTOINCREMENT,
    Nachname      TEXT(50),
    Kennwort      BLOB,
    "EC-Karte"    BLOB,
    "Credit-PIN"  BLOB,
    OnlinePW      BLOB,
    HomebankingPW BLOB,
    HandyPIN      BLOB,
    Sonstiges     BLOB,
    Notizen       BLOB,
    KdfSalt       BLOB,
    KdfParams     TEXT(100),
    CryptFormat   INTEGER NOT NULL DEFAULT 1
);

CREATE INDEX idx_tblPersoenlicheDaten_Nachname ON tblPersoenlicheDaten (Nachname COLLATE DE);
