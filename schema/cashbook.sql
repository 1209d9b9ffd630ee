-- cashbook: tables, indexes and seed rows

-- Accounts, income kinds and expense kinds: the name first and the key second,
-- because the table editor shows a record source's first column. The limit
-- stays empty until a budget is set (an empty limit is never "exceeded").
-- The travel expenses and the drive book book their receipts into these too.
CREATE TABLE tblKonten (
    Konto TEXT(50),
    KontoID INTEGER PRIMARY KEY AUTOINCREMENT,
    LimitBudget CURRENCY
);

CREATE TABLE tblEinnahmenart (
    Einnahmenart TEXT(50),
    EinnahmenartID INTEGER PRIMARY KEY AUTOINCREMENT,
    LimitBudget CURRENCY
);

CREATE TABLE tblAusgabenart (
    Ausgabenart TEXT(50),
    AusgabenartID INTEGER PRIMARY KEY AUTOINCREMENT,
    LimitBudget CURRENCY
);

-- One row per booked income (BelegTyp 0, amount as entered) or expense
-- (any other BelegTyp, amount negated), so that the sum of all amounts is the
-- balance. Account and kinds carry no constraint: deleting a lookup entry
-- leaves the voucher in place with an empty name.
CREATE TABLE tblBeleg (
    BelegID INTEGER PRIMARY KEY AUTOINCREMENT,
    BelegTyp INTEGER DEFAULT 0,
    Betrag CURRENCY,
    Belegdatum DATE TEXT,
    BelegNummer TEXT(50),
    VonAn TEXT(50),
    Betreff TEXT(50),
    KontoID INTEGER,
    EinnahmenartID INTEGER,
    AusgabenartID INTEGER,
    Notizen MEMO TEXT,
    OrdnerArchiv TEXT(50),
    Verwahrungsort TEXT(50),
    PfadZumBild TEXT(255),
    PfadZurWav TEXT(255)
);
CREATE INDEX idx_tblBeleg_KontoID_Belegdatum ON tblBeleg (KontoID, Belegdatum);
CREATE INDEX idx_tblBeleg_Belegdatum ON tblBeleg (Belegdatum);
CREATE INDEX idx_tblBeleg_EinnahmenartID ON tblBeleg (EinnahmenartID);
CREATE INDEX idx_tblBeleg_AusgabenartID ON tblBeleg (AusgabenartID);
CREATE INDEX idx_tblBeleg_BelegTyp_Belegdatum ON tblBeleg (BelegTyp, Belegdatum);
-- The totals are re-read at every move to another voucher: this index answers
-- them without touching the table.
CREATE INDEX idx_tblBeleg_BelegTyp_Betrag ON tblBeleg (BelegTyp, Betrag);

-- Income and expenses expected on a date but not yet booked. Incomes are
-- positive, expenses negative, as in the vouchers.
CREATE TABLE tblZahlungenGeplant (
    ZahlungID INTEGER PRIMARY KEY AUTOINCREMENT,
    Empfaenger TEXT(50),
    Betreff TEXT(50),
    Betrag CURRENCY,
    Zahlungstermin DATE TEXT,
    BelegNummer TEXT(50),
    KontoID INTEGER,
    BelegTyp INTEGER DEFAULT 0,
    EinnahmenartID INTEGER,
    AusgabenartID INTEGER
);
CREATE INDEX idx_tblZahlungenGeplant_KontoID ON tblZahlungenGeplant (KontoID);
CREATE INDEX idx_tblZahlungenGeplant_Empfaenger ON tblZahlungenGeplant (Empfaenger);
CREATE INDEX idx_tblZahlungenGeplant_Zahlungstermin ON tblZahlungenGeplant (Zahlungstermin);

-- seed: a starter set of accounts and kinds, so that a first voucher can be booked
INSERT INTO tblKonten (KontoID, Konto) VALUES
    (1, 'Girokonto'), (2, 'Sparkonto'), (3, 'Bargeld'), (4, 'Kreditkarte');

INSERT INTO tblEinnahmenart (EinnahmenartID, Einnahmenart) VALUES
    (1, 'Gehalt/Lohn'), (2, 'Zinsen/Dividenden'), (3, 'Mieteinnahmen'), (4, 'Kindergeld'),
    (5, 'Erstattungen'), (6, 'Sonstige Einnahmen');

-- Übernachtung and Verpflegung/Bewirtung take the receipts of business trips and drives.
INSERT INTO tblAusgabenart (AusgabenartID, Ausgabenart) VALUES
    (1, 'Lebensmittel'), (2, 'Miete/Wohnen'), (3, 'Nebenkosten/Energie'), (4, 'Versicherungen'),
    (5, 'Auto/Fahrtkosten'), (6, 'Telefon/Internet'), (7, 'Kleidung'), (8, 'Gesundheit'),
    (9, 'Freizeit/Urlaub'), (10, 'Übernachtung'), (11, 'Verpflegung/Bewirtung'), (12, 'Sonstige Ausgaben');
