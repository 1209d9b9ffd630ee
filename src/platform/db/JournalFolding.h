#pragma once
// Keeps a file in WAL mode whole on its own: what is committed is folded
// from the journal back into the file a moment after the last commit,
// instead of only when the journal has grown long or the file is closed.
// Users and their backup tools copy the file alone; that copy then holds
// every change committed before the pause.

#include <QString>

#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace db::detail {

class JournalFolding {
public:
    // Pause after the last commit before the journal is folded, and between
    // tries while a read that began before a commit keeps part of it.
    static constexpr std::chrono::milliseconds kQuiet{1000};
    static constexpr std::chrono::milliseconds kRetry{250};

    // Watches the commits of h, the connection of the file at path.
    JournalFolding(sqlite3* h, const QString& path);
    // Stops watching; a fold under way ends first.
    ~JournalFolding();
    JournalFolding(const JournalFolding&) = delete;
    JournalFolding& operator=(const JournalFolding&) = delete;

private:
    static int onCommit(void* self, sqlite3* h, const char* database, int pages);
    void committed();
    void run();
    // Whole: the file holds the whole journal; Partly: a reader or a lock
    // kept some of it, to be tried again.
    enum class Fold { Whole, Partly, Failed };
    Fold fold();

    sqlite3* m_watched;
    QByteArray m_path;
    sqlite3* m_own = nullptr;   // used by the folding thread only
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::chrono::steady_clock::time_point m_foldAt;
    bool m_due = false;
    bool m_stop = false;
    std::thread m_thread;       // started at the first commit
};

} // namespace db::detail
