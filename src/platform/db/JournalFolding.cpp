#include "platform/db/JournalFolding.h"

#include "platform/ui/Dialogs.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QThread>

#include <cstring>

#include <sys/statvfs.h>

namespace db::detail {
namespace {

// What the engine folds on its own within a commit (its automatic
// checkpoint, which a commit hook of our own replaces).
constexpr int kLongJournal = 1000;

// One number a pragma gives; false when it gives none.
bool pragmaNumber(sqlite3* h, const char* sql, sqlite3_int64& out)
{
    sqlite3_stmt* st = nullptr;
    bool ok = sqlite3_prepare_v2(h, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW;
    if (ok)
        out = sqlite3_column_int64(st, 0);
    ok = sqlite3_finalize(st) == SQLITE_OK && ok;
    return ok;
}

// The files whose lack of room was said since their last whole fold: a
// connection opened again on the same file says it no second time.
std::mutex saidLock;
QSet<QByteArray>& noRoomSaid()
{
    static QSet<QByteArray> paths;
    return paths;
}

// Bytes free for the file's growth on the disk of path; -1 unknown.
sqlite3_int64 roomBeside(const QByteArray& path)
{
    struct statvfs disk {};
    const QByteArray folder = QFile::encodeName(QFileInfo(QString::fromUtf8(path)).absolutePath());
    if (::statvfs(folder.constData(), &disk) != 0)
        return -1;
    return sqlite3_int64(disk.f_bavail) * sqlite3_int64(disk.f_frsize);
}

// Told on the program's main thread: from within a commit or on the folding
// thread the message waits for the event loop.
void tellNoRoom(const QString& path, bool closing)
{
    const QString journal = path + QStringLiteral("-wal");
    QString text = QStringLiteral("Auf dem Datenträger der Datenbank '%1' ist nicht genügend Platz frei, um die letzten "
                                  "Änderungen in die Datei zu übernehmen.\r\r")
                       .arg(path);
    if (closing)
        text += QStringLiteral("Die Änderungen sind nicht verloren: Sie sind im Journal '%1' daneben gesichert und werden "
                               "beim nächsten Öffnen der Datenbank übernommen, sobald dort Platz ist. Bis dahin gehört "
                               "das Journal zur Datenbank: Kopieren oder sichern Sie die Datei nur zusammen mit ihm.")
                    .arg(journal);
    else
        text += QStringLiteral("Die Änderungen sind nicht verloren: Sie sind im Journal '%1' daneben gesichert. Bitte "
                               "schaffen Sie auf dem Datenträger Platz; die Übernahme wird dann von selbst nachgeholt. Bis "
                               "dahin gehört das Journal zur Datenbank: Kopieren oder sichern Sie die Datei nur zusammen "
                               "mit ihm.")
                    .arg(journal);
    qInfo("Journal of %s not folded: no room on its disk", qPrintable(path));
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    const auto show = [text] { Dialogs::MsgBox(text, Msg::Exclamation, QStringLiteral("VELUNDA")); };
    if (closing && QThread::currentThread() == app->thread())
        show();
    else
        QMetaObject::invokeMethod(app, show, Qt::QueuedConnection);
}

} // namespace

JournalFolding::JournalFolding(sqlite3* h, const QString& path) : m_watched(h), m_path(path.toUtf8())
{
    sqlite3_wal_hook(h, &JournalFolding::onCommit, this);
}

JournalFolding::~JournalFolding()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    const Fold last = foldInto(m_watched, m_path);
    // The close would fold on its own, and fail part way.
    if (last == Fold::NoRoom)
        sqlite3_db_config(m_watched, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_wal_autocheckpoint(m_watched, kLongJournal);
    noteOutcome(last, true);
}

int JournalFolding::onCommit(void* self, sqlite3* h, const char* database, int pages)
{
    auto* folding = static_cast<JournalFolding*>(self);
    const bool main = std::strcmp(database, "main") == 0;
    // A long journal is still folded at once, as the engine does.
    if (pages >= kLongJournal && main)
        folding->noteOutcome(foldInto(h, folding->m_path));
    else if (pages >= kLongJournal)
        sqlite3_wal_checkpoint(h, database);
    if (main)
        folding->committed();
    return SQLITE_OK;
}

void JournalFolding::noteOutcome(Fold result, bool closing)
{
    bool say = false;
    {
        const std::lock_guard lock(saidLock);
        if (result == Fold::Whole)
            noRoomSaid().remove(m_path);
        else if (result == Fold::NoRoom && !noRoomSaid().contains(m_path)) {
            say = true;
            noRoomSaid().insert(m_path);
        }
    }
    if (say)
        tellNoRoom(QString::fromUtf8(m_path), closing);
}

void JournalFolding::committed()
{
    {
        const std::lock_guard lock(m_mutex);
        m_due = true;
        m_foldAt = std::chrono::steady_clock::now() + kQuiet;
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
    }
    m_wake.notify_one();
}

void JournalFolding::run()
{
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
        if (!m_due) {
            m_wake.wait(lock);
            continue;
        }
        // Each commit moves the fold on: a series of writes is folded
        // once, after its last one.
        if (std::chrono::steady_clock::now() < m_foldAt) {
            m_wake.wait_until(lock, m_foldAt);
            continue;
        }
        m_due = false;
        lock.unlock();
        const Fold result = fold();
        noteOutcome(result);
        lock.lock();
        // A fold that failed for another reason than a reader or the room
        // (a file gone, a failing disk) waits for the next commit.
        if ((result == Fold::Partly || result == Fold::NoRoom) && !m_due) {
            m_due = true;
            m_foldAt = std::chrono::steady_clock::now() + (result == Fold::NoRoom ? kNoRoomRetry : kRetry);
        }
    }
    lock.unlock();
    if (m_own)
        sqlite3_close_v2(m_own);
    m_own = nullptr;
}

// A passive fold on a connection of its own: it neither waits for nor
// holds up the program's reads and writes, and the program's connection
// may have statements open meanwhile. A read that began before the last
// commit keeps the pages it may still need in the journal until it ends;
// the file then holds a part of the journal only, and the next try takes
// the rest.
JournalFolding::Fold JournalFolding::fold()
{
    if (!m_own) {
        if (sqlite3_open_v2(m_path.constData(), &m_own, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr)
            != SQLITE_OK) {
            sqlite3_close_v2(m_own);
            m_own = nullptr;
            return Fold::Failed;
        }
    }
    return foldInto(m_own, m_path);
}

// A passive fold of the main file on h (at path), once the file has the
// room the fold needs: the size the journal's last commit gives it. Not
// begun when the disk has less free; else taken on the disk before a page
// is written (the file layer reserves it when asked for a size in steps of
// one page). A fold that is then cut short by a reader leaves the file
// larger than the database; the file's header names the database's size,
// and a complete fold cuts the file to it.
JournalFolding::Fold JournalFolding::foldInto(sqlite3* h, const QByteArray& path)
{
    const auto outcome = [](int rc) {
        switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Fold::Partly;
        case SQLITE_FULL:
            return Fold::NoRoom;
        default:
            return Fold::Failed;
        }
    };
    // The first read finds the file's journal and the database's size in it.
    sqlite3_int64 pages = 0;
    sqlite3_int64 pageSize = 0;
    if (!pragmaNumber(h, "PRAGMA page_count", pages) || !pragmaNumber(h, "PRAGMA page_size", pageSize))
        return outcome(sqlite3_errcode(h));
    sqlite3_file* file = nullptr;
    sqlite3_int64 size = 0;
    if (sqlite3_file_control(h, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods
        || file->pMethods->xFileSize(file, &size) != SQLITE_OK)
        return Fold::Failed;
    sqlite3_int64 needed = pages * pageSize;
    if (needed > size) {
        // Asked for more than is free, the file layer would take what
        // there is and leave the disk full.
        const sqlite3_int64 room = roomBeside(path);
        if (room >= 0 && room < needed - size)
            return Fold::NoRoom;
        int step = int(pageSize);
        sqlite3_file_control(h, "main", SQLITE_FCNTL_CHUNK_SIZE, &step);
        const int rc = sqlite3_file_control(h, "main", SQLITE_FCNTL_SIZE_HINT, &needed);
        if (rc == SQLITE_FULL || rc == SQLITE_IOERR_WRITE)
            return Fold::NoRoom;
        if (rc != SQLITE_OK && rc != SQLITE_NOTFOUND)
            return Fold::Failed;
    }
    int inJournal = -1;
    int folded = -1;
    const int rc = sqlite3_wal_checkpoint_v2(h, "main", SQLITE_CHECKPOINT_PASSIVE, &inJournal, &folded);
    if (rc != SQLITE_OK)
        return outcome(rc);
    return inJournal == folded ? Fold::Whole : Fold::Partly;
}

} // namespace db::detail
