#pragma once
// A fresh program database, keys derived at the lowest cost (each log-in
// stays quick), and the pause after a wrong password recorded instead of
// waited. Helpers put users of an earlier version into the table.

#include "OverviewMain.h"
#include "ProgramDatabase.h"
#include "ResetGlobals.h"
#include "TestFixture.h"

#include "modules/userdata/LoginDelay.h"
#include "modules/userdata/UserCrypto.h"
#include "modules/userdata/UserDataRegistration.h"

#include "services/settings/Scrambler.h"
#include "services/settings/basConstants.h"

#include "platform/db/Database.h"

#include <QList>
#include <QTest>

class UserDataFixture : public TestFixture {
public:
    UserDataFixture()
    {
        QVERIFY(CopyProgramDatabase(dbPath()));
        basConstants::gsDBPath = dbPath();
        db = db::OpenDatabase(dbPath());
        usercrypto::SetCost(usercrypto::LowestCost());
        logindelay::Succeeded();
        logindelay::SetWaiter([this](int ms) { waits << ms; });
        userdata::RegisterForms();
    }
    ~UserDataFixture() override
    {
        logindelay::SetWaiter(nullptr);
        logindelay::Succeeded();
        usercrypto::SetCost(usercrypto::DefaultCost());
        db.Close();
        ResetGlobals();
    }

    static QString scrambled(QString text)
    {
        qint16 mode = -1;
        QString key;
        return Scrambler::ScrambleText(text, mode, key);
    }

    // A user as an earlier version wrote it: the password and the secrets
    // as given (readable or scrambled), marked as old text.
    qint64 addOldUser(const QString& name, const QString& password, const QStringList& secrets) const
    {
        static const char* const fields[] = {"EC-Karte", "Credit-PIN", "OnlinePW", "HomebankingPW",
                                             "HandyPIN", "Sonstiges", "Notizen"};
        db::Recordset rs = db.OpenRecordset(QStringLiteral("tblPersoenlicheDaten"), db::dbOpenDynaset);
        rs.AddNew();
        rs.setValue(QStringLiteral("Nachname"), name);
        rs.setValue(QStringLiteral("Kennwort"), password);
        for (int i = 0; i < secrets.size(); ++i)
            rs.setValue(QString::fromLatin1(fields[i]), secrets[i]);
        rs.Update();
        return value(QStringLiteral("SELECT max(BenutzerID) FROM tblPersoenlicheDaten")).toLongLong();
    }

    QVariant value(const QString& sql) const
    {
        db::Recordset rs = db.OpenRecordset(sql, db::dbOpenSnapshot);
        return rs.IsEOF() ? QVariant() : rs.value(0);
    }

    db::Database db;
    QList<int> waits;   // the pauses after wrong passwords, in ms
};
