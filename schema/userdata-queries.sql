-- Personal data store.

-- @query qryUserData
-- @main tblPersoenlicheDaten
SELECT u.BenutzerID AS BenutzerID, u.Nachname AS Nachname, u.Kennwort AS Kennwort, u."EC-Karte" AS "EC-Karte",
       u."Credit-PIN" AS "Credit-PIN", u.OnlinePW AS OnlinePW, u.HomebankingPW AS HomebankingPW,
       u.HandyPIN AS HandyPIN, u.Sonstiges AS Sonstiges, u.Notizen AS Notizen, u.KdfSalt AS KdfSalt,
       u.KdfParams AS KdfParams, u.CryptFormat AS CryptFormat
FROM tblPersoenlicheDaten AS u
ORDER BY u.Nachname COLLATE DE, u.BenutzerID;
