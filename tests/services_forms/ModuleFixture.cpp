/*
 * Sets up what the module tests work on: a database with five entries, their notes and two saved
 * queries, a main window whose data control plays the overview, and a module form bound to the
 * same sorted query. The fixture's constructor creates the tables before the queries and the
 * window, since both refer to the finished database. A test then places the overview with
 * openOverview() and opens a form with openForm(), which starts from that row. The form writes
 * down what the base passes to it, so that tests can compare the calls afterwards.
 */
#include "ModuleFixture.h"

#include "ResetGlobals.h"
#include "TestModuleForm.h"

#include "services/settings/basConstants.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

StandInMain::StandInMain(const QString& dbPath)
{
    setObjectName(QStringLiteral("frmMain"));
    datPando = new DataControl(QStringLiteral("datPando"), this);
    datPando->setDatabaseName(dbPath);
    statusBar = new StatusBar(this);
    // Two panels, because the tests read the deletion progress from Panels(1) and the entry count
    // from Panels(2).
    statusBar->AddPanel();
    statusBar->AddPanel();
    setStatusBar(statusBar);
    // The tests expect this caption again as the title of message boxes.
    SetCaption(QStringLiteral("VELUNDA - Testmodul"));
    SetWidth(12000);
    SetHeight(9000);
}

frmTestModul::frmTestModul(OverviewSource& overview)
    : ModuleFormBase(modules::Area::Adressen, overview)
{
    setObjectName(QStringLiteral("frmTestModul"));
    auto* layout = new QVBoxLayout(this);
    // The base's buttons in a row above the pages, where the user clicks them.
    auto* bar = new QHBoxLayout;
    for (QPushButton* button : {sftBtnNew, sftBtnMovePrev, sftBtnMoveNext, cmdEscape})
        bar->addWidget(button);
    layout->addLayout(bar);
    m_tabs = new SSTab(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    for (const char* page : {"Übersicht", "Allgemein", "Details"})
        m_tabs->addTab(new QWidget, QString::fromUtf8(page));
    layout->addWidget(m_tabs);
    // The title field sits on page 1, the page the form shows after loading and after a new
    // record.
    m_title = new QLineEdit(m_tabs->widget(1));
    m_title->setObjectName(QStringLiteral("txtDefaultFeld"));
    m_data = new DataControl(QStringLiteral("datPando"), this);
    m_data->setRecordSource(QStringLiteral("qryEintrag"));
    m_data->bind(m_title, QStringLiteral("Titel"));
}

void frmTestModul::datPando_Reposition()
{
    // The field has to show the new row already when this runs; past the last row it adds an empty
    // text.
    shownOnMoves << m_title->text();
}

void frmTestModul::SSTab1_Click(int previous)
{
    // Tab() is already the new page here, so a click from page 1 to page 2 adds {1, 2}.
    pageChanges.append({previous, m_tabs->Tab()});
}

ModuleFixture::ModuleFixture()
{
    basConstants::gsDBPath = dbPath();
    db = db::CreateDatabase(dbPath());
    // The keys count up in insertion order, which is also the title order: Apfel is 1, Birne 2,
    // Quitte 5. Tests rely on these numbers. A row in tblVerweis holds on to a part, so that
    // deleting this part is refused.
    const char* schema[] = {
        "CREATE TABLE tblEintrag (EintragID INTEGER PRIMARY KEY AUTOINCREMENT, Titel TEXT(80), Kategorie TEXT(20))",
        "CREATE TABLE tblTeil (TeilID INTEGER PRIMARY KEY AUTOINCREMENT, "
        "EintragID LONG INTEGER REFERENCES tblEintrag (EintragID), Name TEXT(40))",
        "CREATE TABLE tblNotiz (NotizID INTEGER PRIMARY KEY AUTOINCREMENT, "
        "EintragID LONG INTEGER REFERENCES tblEintrag (EintragID) ON DELETE CASCADE, Text TEXT(40))",
        "CREATE TABLE tblVerweis (VerweisID INTEGER PRIMARY KEY AUTOINCREMENT, "
        "TeilID LONG INTEGER REFERENCES tblTeil (TeilID))",
        "INSERT INTO tblEintrag (Titel, Kategorie) VALUES ('Apfel', 'A'), ('Birne', 'B'), ('Kirsche', 'A'), "
        "('Pflaume', 'B'), ('Quitte', 'A')",
        "INSERT INTO tblNotiz (EintragID, Text) VALUES (1, 'reif'), (2, 'grün')",
    };
    db.BeginTrans();
    for (const char* sql : schema)
        db.Execute(QString::fromUtf8(sql));
    db.CommitTrans();
    db.CreateQueryDef(QStringLiteral("qryEintrag"),
                      QStringLiteral("SELECT EintragID, Titel, Kategorie FROM tblEintrag ORDER BY Titel;"));
    db::QueryDef teile = db.CreateQueryDef(
        QStringLiteral("qryTeil_EintragIDParam"),
        QStringLiteral("PARAMETERS SelectedParameterID Long; SELECT TeilID, EintragID, Name FROM tblTeil "
                       "WHERE EintragID = :SelectedParameterID;"));
    teile.setMainTable(QStringLiteral("tblTeil"));
    main = new StandInMain(dbPath());
}

ModuleFixture::~ModuleFixture()
{
    // The window goes first, with the data control it owns, while the member db still exists; db
    // is destroyed after this body.
    delete main;
    ResetGlobals();
}

void ModuleFixture::openOverview(const QString& title, const QString& source)
{
    main->datPando->setRecordSource(source);
    main->datPando->Refresh();
    // Without a title the overview stays where Refresh() left it.
    if (!title.isEmpty())
        main->datPando->FindFirst(QStringLiteral("Titel = '%1'").arg(title));
}

frmTestModul* ModuleFixture::openForm()
{
    // The form is not kept here; the caller ends it with Unload().
    auto* form = new frmTestModul(*main);
    form->Load();
    return form;
}

QString ModuleFixture::overviewTitle() const
{
    return CurrentTitle(main->datPando);
}

qint64 ModuleFixture::count(const QString& table) const
{
    return db.OpenRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM ") + table).value(0).toLongLong();
}

QString CurrentTitle(DataControl* data)
{
    try {
        // Both the recordset and the field read may throw, for instance past the last row; callers
        // get an empty text then.
        return data->Recordset().value(QStringLiteral("Titel")).toString();
    } catch (const AppError&) {
        return QString();
    }
}
