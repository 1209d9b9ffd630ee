#pragma once
// A fresh program database made the program's database, with helpers to put
// trips and their lookup rows into it and to read values back.

#include "OverviewMain.h"
#include "TestFixture.h"
#include "UiDriver.h"

#include "services/records/ModuleForm.h"

#include "platform/ui/Form.h"

#include "platform/db/Database.h"

#include <QString>
#include <QVariant>

class TripFixture : public TestFixture {
public:
    TripFixture();
    ~TripFixture() override;

    // A trip with the given further columns ("LandID, Anreise") and their
    // SQL values ("3, '2004-07-01'").
    qint64 addTrip(const QString& title, const QString& columns = QString(), const QString& values = QString());
    // A row of a lookup table (tblReiseland, tblUrlaubsart, ...) by its text.
    qint64 addLookup(const QString& table, const QString& field, const QString& text);
    void exec(const QString& sql) const;
    QVariant value(const QString& sql) const;

    // The overview on the trips, on its first row (made on first use).
    OverviewMain& main();
    // The form loaded on the overview's trip, shown on a page and activated.
    ModuleForm* openForm(int page = 1);
    qint64 count(const QString& table) const;

    db::Database db;

private:
    OverviewMain* m_main = nullptr;
};

// A control of a module form by its object name (the member's name); a
// missing one fails the test.
template <class T = QWidget>
T* ctl(ModuleForm* form, const QString& name, std::source_location where = std::source_location::current())
{
    return findControl<T>(form->form().Widget(), name, where);
}
