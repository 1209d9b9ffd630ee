/*
 * Gives each test its own copy of the program database and short ways to work on it: rows go in by
 * SQL, a form is opened over an overview window, and values come back by SQL. The constructor has
 * to point the program's path at the copy before a form is made, because the report control and
 * the fixture's own connection are set to that same file. The overview window is made on first
 * demand and then kept.
 */
#include "CollectionFixture.h"

#include "ProgramDatabase.h"
#include "ResetGlobals.h"

#include "modules/collections/CollectionsRegistration.h"

#include "services/kit/FormRegistry.h"
#include "services/kit/ReportLaunch.h"
#include "services/settings/basConstants.h"

#include "platform/db/Sql.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Form.h"
#include "platform/ui/SSTab.h"

#include <QTest>

using basSammlung::Collection;

QString TableOf(Collection collection)
{
    switch (collection) {
    case Collection::Sammlung: return QStringLiteral("tblSammlung");
    case Collection::Muenzen: return QStringLiteral("tblMuenzen");
    case Collection::Briefmarken: return QStringLiteral("tblBriefmarken");
    }
    return {};
}

void StandInTool(const QString& name, std::function<void()> made)
{
    // The lambda takes a request, so this call goes to the other overload and does not recurse.
    StandInTool(name, [made](const basVelunda::FormRequest&) { made(); });
}

void StandInTool(const QString& name, std::function<void(const basVelunda::FormRequest&)> made)
{
    StandInWindow(name, std::move(made));
}

QString TitleOf(Collection collection)
{
    return collection == Collection::Sammlung ? QStringLiteral("Sammlungsbezeichnung") : QStringLiteral("Bezeichnung");
}

QString Shown(DataControl* data, const QString& field)
{
    QStringList shown;
    db::Recordset rs = data->Recordset().Clone();
    // An empty recordset has no first row to move to, so it gives an empty string before the walk
    // starts.
    if (rs.RecordCount() == 0)
        return QString();
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
        shown << rs.value(field).toString();
    return shown.join(QLatin1Char(','));
}

CollectionFixture::CollectionFixture()
{
    QVERIFY(CopyProgramDatabase(dbPath()));
    basConstants::gsDBPath = dbPath();
    // The report control lives for the whole run: it reads this test's database.
    ReportLaunch::MainControl().setDataFiles(0, dbPath());
    db = db::OpenDatabase(dbPath());
}

CollectionFixture::~CollectionFixture()
{
    // The form was made with the overview window as its opener, so it goes first. Deleting a null
    // pointer does nothing, so a test that opened neither is fine.
    delete m_form;
    delete m_main;
    db.Close();
    ResetGlobals();
}

qint64 CollectionFixture::add(Collection collection, const QString& title, const QString& columns,
                              const QString& values)
{
    const QString table = TableOf(collection);
    // With columns "LandID" and values "3", a coin "Adler" becomes INSERT INTO tblMuenzen
    // (Bezeichnung, LandID) VALUES ('Adler', 3). Only the title is quoted here; the caller writes
    // the further values as finished SQL.
    exec(QStringLiteral("INSERT INTO %1 (%2%3) VALUES (%4%5)")
             .arg(table, TitleOf(collection), columns.isEmpty() ? QString() : QStringLiteral(", ") + columns,
                  db::sql::QuoteText(title), values.isEmpty() ? QString() : QStringLiteral(", ") + values));
    return value(QStringLiteral("SELECT max(rowid) FROM ") + table).toLongLong();
}

qint64 CollectionFixture::lookup(const QString& table, const QString& field, const QString& text)
{
    const QString find = QStringLiteral("SELECT rowid FROM %1 WHERE %2 = %3").arg(table, field, db::sql::QuoteText(text));
    // An invalid variant means that no row was found, so asking twice for the same text gives one
    // row and the same key.
    if (!value(find).isValid())
        exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, field, db::sql::QuoteText(text)));
    return value(find).toLongLong();
}

void CollectionFixture::exec(const QString& sql) const
{
    db.Execute(sql);
}

QVariant CollectionFixture::value(const QString& sql) const
{
    db::Recordset rs = db.OpenRecordset(sql, db::dbOpenSnapshot);
    return rs.IsEOF() ? QVariant() : rs.value(0);
}

OverviewMain& CollectionFixture::main(Collection collection)
{
    const basSammlung::Identity& id = basSammlung::IdentityOf(collection);
    // Later calls return this same window, so the collection of the first call decides its caption
    // and its query.
    if (!m_main)
        m_main = new OverviewMain(dbPath(), QStringLiteral("VELUNDA - ") + modules::Caption(id.area),
                                  QString::fromLatin1(id.recordQuery));
    // Read again on each call, so that rows added since the last one are included.
    m_main->datPando->Refresh();
    return *m_main;
}

QWidget* CollectionFixture::openForm(Collection collection, int page)
{
    collections::RegisterForms();
    m_form = basVelunda::CreateForm(modules::FormName(basSammlung::IdentityOf(collection).area), main(collection));
    FormLifecycle& life = Module(m_form).form();
    life.Load();
    Module(m_form).SSTab1()->setTab(page);
    m_form->show();
    // Runs the activation here instead of leaving it to the event loop, so the caller gets a form
    // that is ready.
    life.RunPendingActivation();
    return m_form;
}
