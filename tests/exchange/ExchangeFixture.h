#pragma once
// A test's program database and a folder for source files and schemas.

#include "TestFixture.h"

#include "platform/db/Database.h"

#include <QVariant>

class ExchangeFixture : public TestFixture {
public:
    ExchangeFixture();
    bool ready() const { return m_ready; }
    db::Database database() const { return db::OpenDatabase(dbPath()); }
    QVariant scalar(const QString& sql) const;
    qint64 count(const QString& table) const;

    // A file below the program folder's "quellen" folder, written as given and
    // whole (a temporary file renamed into place).
    QString writeFile(const QString& relative, const QByteArray& bytes) const;
    QString sourceFolder() const;
    QString schemaPath() const { return programFolder() + QStringLiteral("/test.scm"); }

private:
    bool m_ready = false;
};

// The file's bytes (empty when missing).
QByteArray FileBytes(const QString& path);
