#include "platform/instance/Instance.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

namespace instance {

namespace {

QString& folderOverride()
{
    static QString folder;
    return folder;
}

std::unique_ptr<InstanceLock>& processLock()
{
    static std::unique_ptr<InstanceLock> lock;
    return lock;
}

QString lockFileName()
{
    // The temp folder may be shared between users: name the user.
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = QStringLiteral("user");
    return QStringLiteral("velunda-%1.lock").arg(user);
}

// A lock file without owner data (a run that crashed while writing it) would
// block every later start. Removing it is safe: the file cannot be removed
// while a live process holds its system lock.
bool retryUnreadable(QLockFile& lock)
{
    qint64 pid = 0;
    QString host;
    QString app;
    if (lock.error() != QLockFile::LockFailedError || lock.getLockInfo(&pid, &host, &app))
        return false;
    return lock.removeStaleLockFile() && lock.tryLock(0);
}

} // namespace

InstanceLock::InstanceLock(const QString& folder)
    : m_path(QDir(folder).filePath(lockFileName()))
{
}

InstanceLock::~InstanceLock() = default;

bool InstanceLock::tryAcquire()
{
    m_heldByOther = false;
    if (isHeld())
        return true;
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    auto lock = std::make_unique<QLockFile>(m_path);
    // Only a dead owner makes a lock stale, never its age: a copy that runs
    // for days still holds it.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0) && !retryUnreadable(*lock)) {
        m_heldByOther = lock->error() == QLockFile::LockFailedError;
        return false;
    }
    m_lock = std::move(lock);
    return true;
}

void InstanceLock::release()
{
    m_lock.reset(); // QLockFile unlocks in its destructor
}

bool InstanceLock::isHeld() const
{
    return m_lock && m_lock->isLocked();
}

QString InstanceLock::filePath() const
{
    return m_path;
}

void SetLockFolder(const QString& folder)
{
    processLock().reset();
    folderOverride() = folder;
}

QString LockFolder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder;
}

bool AcquireInstanceLock()
{
    if (!processLock())
        processLock() = std::make_unique<InstanceLock>(LockFolder());
    return processLock()->tryAcquire();
}

bool PrevInstance()
{
    return !AcquireInstanceLock() && processLock()->heldByOther();
}

void ReleaseInstanceLock()
{
    processLock().reset();
}

} // namespace instance
