#pragma once
// Keeps a file in WAL mode whole on its own: what is committed is folded
// from the journal back into the file a moment after the last commit,
// instead of only when the journal has grown long or the file is closed.
// Users and their backup tools copy the file alone; that copy then holds
// every change committed before the pause.
//
// A fold grows the file to the size the journal's last commit gives it.
// Without room for that on the disk it would write some of the journal's
// pages into the file and fail on the rest, leaving the file alone no whole
// database: the room is taken first, and without it the fold is not begun.
// The commits stay safe in the journal; the user is told once, until a fold
// of the file succeeds again, and the fold is tried again now and then.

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
    // Between tries while the disk has no room for the fold.
    static constexpr std::chrono::milliseconds kNoRoomRetry{1000};

    // Watches the commits of h, the connection of the file at path.
    JournalFolding(sqlite3* h, const QString& path);
    // Stops watching; a fold under way ends first. Then folds what is left
    // on the watched connection; without room for it, the connection's
    // close leaves the journal as it is (rather than fold a part of it) and
    // the user is told, unless that was said since the file's last whole fold.
    ~JournalFolding();
    JournalFolding(const JournalFolding&) = delete;
    JournalFolding& operator=(const JournalFolding&) = delete;

private:
    static int onCommit(void* self, sqlite3* h, const char* database, int pages);
    void committed();
    void run();
    // Whole: the file holds the whole journal; Partly: a reader or a lock
    // kept some of it, to be tried again; NoRoom: the disk has no room for
    // the file's growth, nothing was folded.
    enum class Fold { Whole, Partly, NoRoom, Failed };
    Fold fold();
    static Fold foldInto(sqlite3* h, const QByteArray& path);
    // Keeps count of the folds that found no room: the first of a series
    // on the file is said (closing: the connection is being closed).
    void noteOutcome(Fold result, bool closing = false);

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
