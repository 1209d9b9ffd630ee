#include "ArchiveFixture.h"

#include "ProgramDatabase.h"
#include "ResetGlobals.h"

#include "launch/FormOpeners.h"
#include "media/MediaForms.h"
#include "modules/addresses/AddressesRegistration.h"
#include "modules/drivebook/DriveBookRegistration.h"
#include "modules/travelcost/TravelCostRegistration.h"
#include "modules/trips/TripsRegistration.h"

#include "services/kit/FormRegistry.h"
#include "services/kit/ReportLaunch.h"
#include "services/settings/basConstants.h"

#include "platform/db/Sql.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/SSTab.h"

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>

namespace {

// A form that stands for the literature module: its data control on the
// titles, on the first one.
class LiteratureStandIn : public Form, public ModuleForm {
public:
    // Keeps a reference to the overview, so that object must outlive this form. The path and the
    // record source are set before Refresh, which needs both.
    explicit LiteratureStandIn(OverviewSource& overview) : m_overview(overview)
    {
        setObjectName(QStringLiteral("frmLiteratur"));
        m_data = new DataControl(QStringLiteral("datPando"), this);
        m_data->setDatabaseName(basConstants::gsDBPath);
        m_data->setRecordSource(QStringLiteral("qryLiteratur"));
        m_data->Refresh();
    }
    FormLifecycle& form() override { return *this; }
    DataControl* datPando() override { return m_data; }
    OverviewSource* overview() override { return &m_overview; }

private:
    OverviewSource& m_overview;
    DataControl* m_data;
};

} // namespace

ArchiveFixture::ArchiveFixture()
{
    // On failure QVERIFY returns from the constructor, so nothing below runs without a database
    // copy.
    QVERIFY(CopyProgramDatabase(dbPath()));
    basConstants::gsDBPath = dbPath();
    db = db::OpenDatabase(dbPath());
    m_folder = programFolder() + QStringLiteral("/Bilder");
    QDir().mkpath(m_folder);
    // The factory captures this fixture, so it may stay installed just as long as the fixture
    // lives; the previous one is kept for the destructor to put back.
    m_previousTimer = media::SetSlideTimerFactory([this] {
        auto timer = std::make_unique<ManualSlideTimer>();
        // Ownership passes to the caller with the returned unique_ptr. m_timer merely watches the
        // timer made last, so slideTimer() is usable while that timer's owner still holds it.
        m_timer = timer.get();
        return timer;
    });
    // In the main window's order: the media forms come last.
    trips::RegisterForms();
    travelcost::RegisterForms();
    drivebook::RegisterForms();
    addresses::RegisterForms();
    media::RegisterForms();
}

ArchiveFixture::~ArchiveFixture()
{
    media::SetSlideTimerFactory(m_previousTimer);
    // The literature form goes before the overview it refers to, and both go before the database
    // is closed. Either pointer may be null if the test never opened that form.
    delete m_literature;
    delete m_main;
    db.Close();
    ResetGlobals();
}

QString ArchiveFixture::picture(const QString& name, QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = m_folder + QLatin1Char('/') + name;
    // QImage picks the file format from the suffix, so the name needs one such as .png or .bmp.
    // qFail records the failure but doesn't leave the function; the path is returned either way.
    if (!image.save(path))
        QTest::qFail("picture not written", __FILE__, __LINE__);
    return path;
}

QString ArchiveFixture::file(const QString& name, const QByteArray& bytes)
{
    const QString path = m_folder + QLatin1Char('/') + name;
    // Replaces a file of the same name. Leaving the function closes it, so the bytes are flushed
    // before the caller uses the path.
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        QTest::qFail("file not written", __FILE__, __LINE__);
    return path;
}

void ArchiveFixture::exec(const QString& sql) const
{
    db.Execute(sql);
}

// Gives the first column of the first row. Without a row the result is an invalid QVariant, which
// toLongLong() turns into 0.
QVariant ArchiveFixture::value(const QString& sql) const
{
    db::Recordset rs = db.OpenRecordset(sql, db::dbOpenSnapshot);
    return rs.IsEOF() ? QVariant() : rs.value(0);
}

QStringList ArchiveFixture::paths(const QString& table, const QString& pathField, const QString& link,
                                  qint64 key) const
{
    QStringList result;
    // The names go into the SQL unquoted, so pathField may also be an expression. With table T,
    // field P, link L and key 7 this reads SELECT P FROM T WHERE L = 7 ORDER BY rowid.
    db::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4 ORDER BY rowid")
                                            .arg(pathField, table, link)
                                            .arg(key),
                                        db::dbOpenSnapshot);
    for (; !rs.IsEOF(); rs.MoveNext())
        result.append(rs.value(0).toString());
    return result;
}

QStringList ArchiveFixture::waves(const QString& table, const QString& link, qint64 key) const
{
    // A row without a sound yields an empty string and keeps its place, so entry i here belongs to
    // entry i of paths() for the same table, link and key.
    return paths(table, QStringLiteral("COALESCE(PfadZurWav, '')"), link, key);
}

qint64 ArchiveFixture::addTrip(const QString& title, const QString& destination)
{
    exec(QStringLiteral("INSERT INTO tblReiseziel (Titel, Reiseziel) VALUES (%1, %2)")
             .arg(db::sql::QuoteText(title), db::sql::QuoteText(destination)));
    // Relies on the new row having the highest key: if the largest was 3 and the insert gets 4, 4
    // is returned. The other add methods find their key the same way.
    return value(QStringLiteral("SELECT max(ReiseZielID) FROM tblReiseziel")).toLongLong();
}

qint64 ArchiveFixture::addTravel(const QString& title, const QString& destination)
{
    exec(QStringLiteral("INSERT INTO tblTravelCostReiseziel (Reiseziel) VALUES (%1)").arg(db::sql::QuoteText(destination)));
    // The destination is inserted first because the travel row below stores its key.
    const qint64 place = value(QStringLiteral("SELECT max(ReisezielID) FROM tblTravelCostReiseziel")).toLongLong();
    exec(QStringLiteral("INSERT INTO tblTravelCostReisen (Titel, Abreise, Ankunft, Geschaeftlich, ReisezielID) "
                        "VALUES (%1, '2024-03-04', '2024-03-06', -1, %2)")
             .arg(db::sql::QuoteText(title))
             .arg(place));
    return value(QStringLiteral("SELECT max(ReiseID) FROM tblTravelCostReisen")).toLongLong();
}

qint64 ArchiveFixture::addDrive(const QString& destination, const QString& departure, const QString& arrival)
{
    exec(QStringLiteral("INSERT INTO tblDriveBook (KfzZeichen, Fahrtziel, Abreise, Ankunft) VALUES ('M-X 1', %1, %2, %3)")
             .arg(db::sql::QuoteText(destination), db::sql::QuoteText(departure), db::sql::QuoteText(arrival)));
    return value(QStringLiteral("SELECT max(FahrtID) FROM tblDriveBook")).toLongLong();
}

qint64 ArchiveFixture::addAddress(const QString& lastName, const QString& firstName)
{
    exec(QStringLiteral("INSERT INTO tblAdress (Nachname, Vorname) VALUES (%1, %2)")
             .arg(db::sql::QuoteText(lastName), db::sql::QuoteText(firstName)));
    return value(QStringLiteral("SELECT max(AdressID) FROM tblAdress")).toLongLong();
}

qint64 ArchiveFixture::addTitle(const QString& title, const QString& author)
{
    exec(QStringLiteral("INSERT INTO tblLiteratur (Titel, Autor) VALUES (%1, %2)")
             .arg(db::sql::QuoteText(title), db::sql::QuoteText(author)));
    return value(QStringLiteral("SELECT max(LitID) FROM tblLiteratur")).toLongLong();
}

// Call it once per fixture: m_main holds a single overview for the destructor to delete. On
// failure the result is null, so check it before use.
QWidget* ArchiveFixture::openModule(const QString& formName)
{
    struct Module {
        const char* name;
        const char* caption;
        const char* query;
    };
    static const Module modules[] = {
        {"frmReise", "VELUNDA - Reisearchiv", "qryReiseziel"},
        {"frmTravelCost", "VELUNDA - Reisekosten", "qryTravelCostReisen"},
        {"frmDriveBook", "VELUNDA - Fahrtenbuch", "qryDriveBookFahrt"},
        {"frmAddress", "VELUNDA - Adressen", "qryAdressen"},
    };
    for (const Module& m : modules) {
        if (formName != QLatin1String(m.name))
            continue;
        m_main = new OverviewMain(dbPath(), QString::fromUtf8(m.caption), QString::fromLatin1(m.query));
        ReportLaunch::MainControl().setDataFiles(0, dbPath());
        // Refreshed before the form is made, so that the form finds a current record when it
        // loads.
        m_main->datPando->Refresh();
    }
    if (!m_main) {
        QTest::qFail("unknown module form", __FILE__, __LINE__);
        return nullptr;
    }
    // Made by its registered factory, as the main window makes it.
    QWidget* made = basVelunda::CreateForm(formName, *m_main);
    // A cast across from the widget to its lifecycle interface. It also gives null for a null
    // widget, so one check covers both cases.
    auto* form = dynamic_cast<FormLifecycle*>(made);
    if (!form) {
        QTest::qFail("module form not registered", __FILE__, __LINE__);
        return nullptr;
    }
    form->Load();
    made->show();
    form->RunPendingActivation();
    return made;
}

ModuleForm& ArchiveFixture::literature()
{
    // An overview already made by openModule is reused; the literature one is built when there is
    // none.
    if (!m_main) {
        m_main = new OverviewMain(dbPath(), QStringLiteral("VELUNDA - Literatur"), QStringLiteral("qryLiteratur"));
        m_main->datPando->Refresh();
    }
    auto* standIn = new LiteratureStandIn(*m_main);
    m_literature = standIn;
    standIn->Load();
    standIn->show();
    return *standIn;
}

namespace {

// Shows the tab page that holds the button, so it can be clicked.
void showPageOf(QWidget* moduleForm, QWidget* button)
{
    auto* module = dynamic_cast<ModuleForm*>(moduleForm);
    SSTab* tabs = module ? module->SSTab1() : nullptr;
    if (!tabs)
        return;
    // Turns pages from the first until the button shows. For a button on page 2 it selects 0, 1
    // and 2, then stops; if the button is visible already, the page stays. The form must be shown,
    // since isVisible() is false inside a hidden window.
    for (int page = 0; page < tabs->count() && !button->isVisible(); ++page)
        tabs->setTab(page);
}

void runInArchive(DialogScript& dialogs, const QString& archive,
                  const std::function<void(media::frmMediaArchiv&)>& action)
{
    // This just registers the handler, so it has to run before the window is opened. The action is
    // captured by copy and doesn't depend on the caller's reference.
    dialogs.handleForm(archive, [action](QWidget& form) {
        auto* window = dynamic_cast<media::frmMediaArchiv*>(&form);
        QVERIFY(window);
        action(*window);
        // The action may have closed the window itself; then there is no exit button left to
        // click.
        if (window->isVisible())
            click(window->cmdExit);
    });
}

} // namespace

void ArchiveFixture::inArchive(QWidget* moduleForm, const QString& button, const QString& archive,
                               const std::function<void(media::frmMediaArchiv&)>& action)
{
    auto* b = findControl<QPushButton>(moduleForm, button);
    // The page is turned first so the button can take the click, and the handler is queued before
    // the click opens the window.
    showPageOf(moduleForm, b);
    runInArchive(dialogs(), archive, action);
    click(b);
    dialogs().verifyDone();
}

void ArchiveFixture::inArchive(ModuleForm& parent, const QString& archive,
                               const std::function<void(media::frmMediaArchiv&)>& action)
{
    // An empty request stands for opening the archive with nothing handed over.
    inArchive(parent, archive, {}, action);
}

void ArchiveFixture::inArchive(ModuleForm& parent, const QString& archive, const mediarequests::ArchiveRequest& request,
                               const std::function<void(media::frmMediaArchiv&)>& action)
{
    runInArchive(dialogs(), archive, action);
    basVelunda::OpenRecordWindow(parent, archive, request);
    dialogs().verifyDone();
}

void dropFiles(QWidget* target, const QStringList& files)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& f : files)
        urls.append(QUrl::fromLocalFile(f));
    data.setUrls(urls);
    // Both events go straight to the target, so it must be the widget that handles drops itself. A
    // 40 by 30 widget is hit at (19, 14).
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // sendEvent returns after the event is handled, so the mime data may live on the stack. The
    // enter event precedes the drop, as in a real drag, but its acceptance isn't checked here.
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
}
