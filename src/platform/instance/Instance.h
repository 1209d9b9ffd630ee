#pragma once
// One running copy of the program per user, kept by a lock file in the
// user's runtime folder. A lock left behind by a crashed run (its process is
// gone) does not count.

#include <QString>

#include <memory>

class QLockFile;

namespace instance {

// A lock in one folder; held until release() or destruction.
class InstanceLock {
public:
    explicit InstanceLock(const QString& folder);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    bool tryAcquire();   // true when held (also when already held by this object)
    void release();
    bool isHeld() const;
    // After a failed tryAcquire: whether a running process holds the lock
    // (false when the lock file could not be written at all).
    bool heldByOther() const { return m_heldByOther; }
    QString filePath() const;

private:
    std::unique_ptr<QLockFile> m_lock;
    QString m_path;
    bool m_heldByOther = false;
};

// The folder of the program's own lock (runtime folder, else the temp folder);
// tests redirect it. Changing it releases a lock held in the old folder.
void SetLockFolder(const QString& folder);
QString LockFolder();

// Takes the program's lock unless another running copy holds it. True when
// this process holds it afterwards.
bool AcquireInstanceLock();
// True when another running copy holds the lock (this process then does not).
// A lock that cannot be written at all does not keep the program from starting.
bool PrevInstance();
void ReleaseInstanceLock();

} // namespace instance
