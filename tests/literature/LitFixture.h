/*
 * Test rows go in as plain SQL on a connection the fixture owns, to the same file the program is
 * pointed at. addTitle and addKeyword return the new row's key, which assign takes to link the
 * two. Reads go through value, which count also uses.
 */
#pragma once
// A fresh program database made the program's database, with helpers to put
// titles, keywords and archive links into it and to read values back.

#include "ProgramDatabase.h"
#include "ResetGlobals.h"
#include "TestFixture.h"

#include "services/kit/ReportLaunch.h"
#include "services/settings/basConstants.h"

#include "platform/db/Database.h"
#include "platform/db/Sql.h"

#include <QStringList>
#include <QTest>

class LitFixture : public TestFixture {
public:
    LitFixture()
    {
        // On failure QVERIFY returns from the constructor, so the lines below run only with a
        // copied file.
        QVERIFY(CopyProgramDatabase(dbPath()));
        basConstants::gsDBPath = dbPath();
        ReportLaunch::MainControl().setDataFiles(0, dbPath());
        db = db::OpenDatabase(dbPath());
    }
    ~LitFixture() override
    {
        db.Close();
        ResetGlobals();
    }

    // A title with further columns as "col = value" SQL pieces.
    qint64 addTitle(const QString& title, const QString& columns = QString(), const QString& values = QString()) const
    {
        // Only the title is quoted; columns and values are raw SQL and must match in number:
        // "Autor" with "'Goethe'" gives (Titel, Autor) VALUES ('Faust', 'Goethe').
        db.Execute(QStringLiteral("INSERT INTO tblLiteratur (Titel%1) VALUES (%2%3)")
                       .arg(columns.isEmpty() ? QString() : QStringLiteral(", ") + columns, db::sql::QuoteText(title),
                            values.isEmpty() ? QString() : QStringLiteral(", ") + values));
        // The highest LitID is taken as the new row's, which relies on ascending keys.
        return value(QStringLiteral("SELECT max(LitID) FROM tblLiteratur")).toLongLong();
    }
    qint64 addKeyword(const QString& word) const
    {
        db.Execute(QStringLiteral("INSERT INTO tblStichworte (Stichwort) VALUES (%1)").arg(db::sql::QuoteText(word)));
        return value(QStringLiteral("SELECT max(StichwortID) FROM tblStichworte")).toLongLong();
    }
    void assign(qint64 title, qint64 keyword) const
    {
        db.Execute(QStringLiteral("INSERT INTO tblStichworteZuLiteratur (LitID, StichwortID) VALUES (%1, %2)")
                       .arg(title)
                       .arg(keyword));
    }
    QVariant value(const QString& sql) const
    {
        db::Recordset rs = db.OpenRecordset(sql, db::dbOpenSnapshot);
        // No row gives an invalid QVariant, which converts to 0 or an empty string.
        return rs.IsEOF() ? QVariant() : rs.value(0);
    }
    int count(const QString& table, const QString& where = QStringLiteral("1")) const
    {
        return value(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(table, where)).toInt();
    }

    db::Database db;
};
