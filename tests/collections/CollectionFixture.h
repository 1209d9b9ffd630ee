#pragma once
// A fresh program database made the program's database, with helpers to put
// coins, stamps and collection objects into it, to open a collection form as
// the main window does, and to read values back.

#include "RequestsOf.h"
#include "OverviewMain.h"
#include "TestFixture.h"
#include "UiDriver.h"

#include "modules/collections/basSammlung.h"

#include "services/records/ModuleForm.h"

#include "platform/db/Database.h"

#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>

class CollectionFixture : public TestFixture {
public:
    CollectionFixture();
    ~CollectionFixture() override;

    // A record of the collection with its title and further columns
    // ("LandID, Nennwert") and their SQL values ("3, '1.5'"); its key.
    qint64 add(basSammlung::Collection collection, const QString& title, const QString& columns = QString(),
               const QString& values = QString());
    // The key of a lookup row by its text; the row is added when missing.
    qint64 lookup(const QString& table, const QString& field, const QString& text);
    void exec(const QString& sql) const;
    QVariant value(const QString& sql) const;

    // The overview on the collection's records, on its first row.
    OverviewMain& main(basSammlung::Collection collection);
    // The collection's form as the main window makes it, loaded on the
    // overview's record, shown on a page and activated.
    QWidget* openForm(basSammlung::Collection collection, int page = 1);

    db::Database db;

private:
    OverviewMain* m_main = nullptr;
    QWidget* m_form = nullptr;
};

// A stand-in for a tool window the form opens by name: it records the
// hand-over values when it is made and is closed by its dialog step.
void StandInTool(const QString& name, std::function<void()> made);
// The same, given the request its opener handed it.
void StandInTool(const QString& name, std::function<void(const basVelunda::FormRequest&)> made);

// The table of a collection's records and its title column.
QString TableOf(basSammlung::Collection collection);
QString TitleOf(basSammlung::Collection collection);
// The titles (or another column) of a data control's rows, in their order.
QString Shown(DataControl* data, const QString& field);

// What every module form offers: its records, tabs and title field.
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
