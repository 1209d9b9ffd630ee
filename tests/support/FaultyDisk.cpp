/*
 * Makes a copy of SQLite's default VFS the new default, so databases opened later go through fOpen
 * and get a table of forwarding methods. Reads, writes and size hints first look at the faults,
 * which are file-level variables shared by every FaultyDisk object; the other calls reach the real
 * file unchecked, apart from the two memory-map ones, which are answered here. The layer stays
 * registered after a FaultyDisk is gone. Destroying one clears the faults for all of them.
 */
#include "FaultyDisk.h"

#include <QByteArray>

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <mutex>

namespace {

struct Fault {
    QByteArray part;
    // SQLITE_OK marks a fault that is not set, so a default-made Fault matches no file.
    int code = SQLITE_OK;

    // The part may stand anywhere in the path. SQLite opens temporary files without a name, and a
    // null name never matches.
    bool hits(const char* name) const
    {
        return code != SQLITE_OK && name && std::strstr(name, part.constData());
    }
};

Fault writeFault;
Fault readFault;
// Set by the test while the database's own threads write: kept under a lock.
Fault growthFault;
std::mutex growthLock;
// Raised outside growthLock by whichever thread is writing, hence atomic. clear() leaves the count
// as it is.
std::atomic<int> growthsRefused{0};

bool endsWith(const char* name, const QByteArray& end)
{
    return name && QByteArray(name).endsWith(end);
}

// Whether writing up to end would grow a file that may not grow.
bool growthRefused(sqlite3_file* real, const char* name, sqlite3_int64 end)
{
    {
        // The lock covers the look at the fault alone; the file is asked for its size after it is
        // released.
        const std::lock_guard lock(growthLock);
        if (growthFault.code == SQLITE_OK || !endsWith(name, growthFault.part))
            return false;
    }
    sqlite3_int64 size = 0;
    // With a file of 4096 bytes, 4096 bytes written at offset 0 end at 4096 and pass; the same
    // write at offset 4096 ends at 8192 and is refused. When the size can't be read, the call goes
    // on to the real file, which reports its own error.
    if (real->pMethods->xFileSize(real, &size) != SQLITE_OK || end <= size)
        return false;
    ++growthsRefused;
    return true;
}

sqlite3_vfs* realVfs = nullptr;
sqlite3_vfs faultyVfs;
sqlite3_io_methods faultyMethods;

// The layer's file: the real file follows it in the same allocation.
struct FaultyFile {
    // Must stay the first member: SQLite hands back a pointer to this base, and real() and
    // nameOf() cast it to the whole FaultyFile.
    sqlite3_file base;
    sqlite3_file* real;
    const char* name;   // SQLite keeps the name valid while the file is open
};

sqlite3_file* real(sqlite3_file* f)
{
    return reinterpret_cast<FaultyFile*>(f)->real;
}

const char* nameOf(sqlite3_file* f)
{
    return reinterpret_cast<FaultyFile*>(f)->name;
}

int fClose(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
int fRead(sqlite3_file* f, void* buf, int amount, sqlite3_int64 offset)
{
    if (readFault.hits(nameOf(f)))
        return readFault.code;
    return real(f)->pMethods->xRead(real(f), buf, amount, offset);
}
int fWrite(sqlite3_file* f, const void* buf, int amount, sqlite3_int64 offset)
{
    if (writeFault.hits(nameOf(f)))
        return writeFault.code;
    // A write fault set by failWrites wins over the growth check, so a write it stops is not
    // counted in growthsRefused.
    if (growthRefused(real(f), nameOf(f), offset + amount))
        return SQLITE_FULL;
    return real(f)->pMethods->xWrite(real(f), buf, amount, offset);
}
int fTruncate(sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); }
int fSync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
int fFileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int fLock(sqlite3_file* f, int lock) { return real(f)->pMethods->xLock(real(f), lock); }
int fUnlock(sqlite3_file* f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); }
int fCheckReservedLock(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int fFileControl(sqlite3_file* f, int op, void* arg)
{
    // The file layer reserves the room for a size it is told of, and fails
    // as a write does when the disk has none.
    if (op == SQLITE_FCNTL_SIZE_HINT && growthRefused(real(f), nameOf(f), *static_cast<sqlite3_int64*>(arg)))
        return SQLITE_IOERR_WRITE;
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int fSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int fDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int fShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** p)
{
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, p);
}
int fShmLock(sqlite3_file* f, int offset, int n, int flags) { return real(f)->pMethods->xShmLock(real(f), offset, n, flags); }
void fShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int fShmUnmap(sqlite3_file* f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); }
// No memory-mapped reads: every read goes through fRead.
int fFetch(sqlite3_file*, sqlite3_int64, int, void** p)
{
    *p = nullptr;
    // Success with a null pointer tells SQLite that no mapping is to be had, and it falls back to
    // xRead.
    return SQLITE_OK;
}
int fUnfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

int fOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* f = reinterpret_cast<FaultyFile*>(file);
    // SQLite calls xClose on any file whose pMethods is set, so it stays null until the real file
    // has methods of its own to forward to.
    f->base.pMethods = nullptr;
    // The real file's memory begins right behind this struct; install() asked for the room through
    // szOsFile.
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    f->name = name;
    const int rc = realVfs->xOpen(realVfs, name, f->real, flags, outFlags);
    // Tests the methods and not rc, because a failed open may still set them, and SQLite then
    // closes the file through this layer.
    if (f->real->pMethods) {
        // SQLite reads the version to learn which methods it may call. Taking over the real one
        // keeps it from shared-memory or fetch calls the real file doesn't offer.
        faultyMethods.iVersion = f->real->pMethods->iVersion;
        f->base.pMethods = &faultyMethods;
    }
    return rc;
}

void install()
{
    // A second run would find faultyVfs as the default and store it as realVfs, and fOpen would
    // then call itself without end.
    if (realVfs)
        return;
    realVfs = sqlite3_vfs_find(nullptr);
    // The copy keeps the real functions for all but xOpen, so deleting files, path names, locks on
    // time and the like bypass the layer.
    faultyVfs = *realVfs;
    faultyVfs.zName = "velunda-faulty-disk";
    // SQLite allocates this many bytes per file. With 8-byte pointers FaultyFile takes 24, so the
    // real file starts at byte 24.
    faultyVfs.szOsFile = int(sizeof(FaultyFile)) + realVfs->szOsFile;
    faultyVfs.xOpen = fOpen;
    faultyMethods = sqlite3_io_methods{3,         fClose,       fRead,       fWrite,   fTruncate, fSync,
                                       fFileSize, fLock,        fUnlock,     fCheckReservedLock, fFileControl,
                                       fSectorSize, fDeviceCharacteristics, fShmMap, fShmLock, fShmBarrier,
                                       fShmUnmap, fFetch,       fUnfetch};
    sqlite3_vfs_register(&faultyVfs, 1);
}

} // namespace

FaultyDisk::FaultyDisk()
{
    install();
}

FaultyDisk::~FaultyDisk()
{
    clear();
}

void FaultyDisk::failWrites(const QString& namePart, int resultCode)
{
    writeFault = Fault{namePart.toUtf8(), resultCode};
}

void FaultyDisk::failReads(const QString& namePart, int resultCode)
{
    readFault = Fault{namePart.toUtf8(), resultCode};
}

void FaultyDisk::failGrowth(const QString& nameEnd)
{
    const std::lock_guard lock(growthLock);
    // The code here merely marks the fault as set. What a caller sees is chosen in fWrite and
    // fFileControl.
    growthFault = Fault{nameEnd.toUtf8(), SQLITE_FULL};
}

int FaultyDisk::refusedGrowths() const
{
    return growthsRefused;
}

void FaultyDisk::clear()
{
    writeFault = Fault{};
    readFault = Fault{};
    const std::lock_guard lock(growthLock);
    growthFault = Fault{};
}
