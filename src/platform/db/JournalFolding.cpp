#include "platform/db/JournalFolding.h"

#include <cstring>

namespace db::detail {
namespace {

// What the engine folds on its own within a commit (its automatic
// checkpoint, which a commit hook of our own replaces).
constexpr int kLongJournal = 1000;

} // namespace

JournalFolding::JournalFolding(sqlite3* h, const QString& path) : m_watched(h), m_path(path.toUtf8())
{
    sqlite3_wal_hook(h, &JournalFolding::onCommit, this);
}

JournalFolding::~JournalFolding()
{
    sqlite3_wal_autocheckpoint(m_watched, kLongJournal);
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

int JournalFolding::onCommit(void* self, sqlite3* h, const char* database, int pages)
{
    // A long journal is still folded at once, as the engine does.
    if (pages >= kLongJournal)
        sqlite3_wal_checkpoint(h, database);
    if (std::strcmp(database, "main") == 0)
        static_cast<JournalFolding*>(self)->committed();
    return SQLITE_OK;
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
        lock.lock();
        // A fold that failed for another reason than a reader (a full
        // disk, a file gone) waits for the next commit.
        if (result == Fold::Partly && !m_due) {
            m_due = true;
            m_foldAt = std::chrono::steady_clock::now() + kRetry;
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
    const auto outcome = [](int rc) {
        return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED ? Fold::Partly : Fold::Failed;
    };
    // The connection finds the file's journal with its first read; the
    // header's cookie is read without the schema.
    int rc = sqlite3_exec(m_own, "PRAGMA schema_version", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return outcome(rc);
    int inJournal = -1;
    int folded = -1;
    rc = sqlite3_wal_checkpoint_v2(m_own, "main", SQLITE_CHECKPOINT_PASSIVE, &inJournal, &folded);
    if (rc != SQLITE_OK)
        return outcome(rc);
    return inJournal == folded ? Fold::Whole : Fold::Partly;
}

} // namespace db::detail
