-- cashbook: the totals of one account's vouchers read from an index alone

-- Choosing an account shows its vouchers with their income, expenses and
-- count: this index holds them grouped by kind within each account, so they
-- are summed in one pass over it instead of over the whole voucher table.
CREATE INDEX idx_tblBeleg_KontoID_BelegTyp_Betrag ON tblBeleg (KontoID, BelegTyp, Betrag);
