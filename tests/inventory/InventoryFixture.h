#pragma once
// A fresh program database made the program's database, with helpers to put
// items, damage claims and lookup rows into it and to read values back.

#include "OverviewMain.h"
#include "TestFixture.h"

#include "services/records/ModuleForm.h"

#include "platform/db/Database.h"

#include <QString>
#include <QVariant>
#include <QWidget>

class InventoryFixture : public TestFixture {
public:
    InventoryFixture();
    ~InventoryFixture() override;

    // An item with the given further columns ("StandortID, EKPreis") and
    // their SQL values ("3, 12.5").
    qint64 addItem(const QString& name, const QString& columns = QString(), const QString& values = QString());
    // A damage claim the same way.
    qint64 addDamage(const QString& title, const QString& columns = QString(), const QString& values = QString());
    // A row of a lookup table (tblHaushaltStandort, tblVersichGesellschaft, ...) by its text.
    qint64 addLookup(const QString& table, const QString& field, const QString& text);
    // The key of a seeded lookup row by its text.
    qint64 lookupId(const QString& table, const QString& key, const QString& field, const QString& text) const;
    void exec(const QString& sql) const;
    QVariant value(const QString& sql) const;
    qint64 count(const QString& table) const;

    // The overview on the items, on its first row (made on first use).
    OverviewMain& main();
    // The inventory form as the main window makes it, loaded on the
    // overview's item, shown on a page and activated.
    QWidget* openForm(int page = 1);

    db::Database db;

private:
    OverviewMain* m_main = nullptr;
};

// What every module form offers: its records, tabs, title field and life cycle.
inline ModuleForm& Module(QWidget* form)
{
    return dynamic_cast<ModuleForm&>(*form);
}
// A control of the form by its object name; a missing one fails the test.
template <class T = QWidget>
T* Ctl(QWidget* form, const char* name, std::source_location where = std::source_location::current())
{
    return findControl<T>(form, QString::fromLatin1(name), where);
}
