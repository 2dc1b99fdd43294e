#include "base/db/UnlockedVfs.h"

#include <mutex>

#include <sqlite3.h>

namespace kv::db {

namespace {

thread_local const UnlockedReads* watched = nullptr;

sqlite3_vfs* systemVfs = nullptr;

// A file of the layer: the system layer's file right behind it.
struct File {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* realOf(sqlite3_file* file)
{
    return reinterpret_cast<File*>(file)->real;
}

int closeFile(sqlite3_file* file)
{
    return realOf(file)->pMethods->xClose(realOf(file));
}

int readFile(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    if (watched != nullptr) {
        if (watched->stop != nullptr && watched->stop->load()) return SQLITE_IOERR_READ;
        if (watched->beforeRead) watched->beforeRead();
    }
    return realOf(file)->pMethods->xRead(realOf(file), buffer, amount, offset);
}

int writeFile(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    return realOf(file)->pMethods->xWrite(realOf(file), buffer, amount, offset);
}

int truncateFile(sqlite3_file* file, sqlite3_int64 size)
{
    return realOf(file)->pMethods->xTruncate(realOf(file), size);
}

int syncFile(sqlite3_file* file, int flags)
{
    return realOf(file)->pMethods->xSync(realOf(file), flags);
}

int fileSize(sqlite3_file* file, sqlite3_int64* size)
{
    return realOf(file)->pMethods->xFileSize(realOf(file), size);
}

int noLock(sqlite3_file*, int)
{
    return SQLITE_OK;
}

// Whether another connection is writing is still asked for real: a journal beside the file
// is then a live one, not one left by a crash.
int checkReservedLock(sqlite3_file* file, int* reserved)
{
    return realOf(file)->pMethods->xCheckReservedLock(realOf(file), reserved);
}

int fileControl(sqlite3_file* file, int op, void* arg)
{
    return realOf(file)->pMethods->xFileControl(realOf(file), op, arg);
}

int sectorSize(sqlite3_file* file)
{
    return realOf(file)->pMethods->xSectorSize(realOf(file));
}

int deviceCharacteristics(sqlite3_file* file)
{
    return realOf(file)->pMethods->xDeviceCharacteristics(realOf(file));
}

// Version 1: no shared memory and no memory mapping, only plain reads.
sqlite3_io_methods makeMethods()
{
    sqlite3_io_methods m {};
    m.iVersion = 1;
    m.xClose = closeFile;
    m.xRead = readFile;
    m.xWrite = writeFile;
    m.xTruncate = truncateFile;
    m.xSync = syncFile;
    m.xFileSize = fileSize;
    m.xLock = noLock;
    m.xUnlock = noLock;
    m.xCheckReservedLock = checkReservedLock;
    m.xFileControl = fileControl;
    m.xSectorSize = sectorSize;
    m.xDeviceCharacteristics = deviceCharacteristics;
    return m;
}

const sqlite3_io_methods methods = makeMethods();

int openFile(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* ours = reinterpret_cast<File*>(file);
    ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
    const int rc = systemVfs->xOpen(systemVfs, name, ours->real, flags, outFlags);
    // SQLite closes the file, even after a failed open, exactly when methods are set.
    ours->base.pMethods = ours->real->pMethods != nullptr ? &methods : nullptr;
    return rc;
}

sqlite3_vfs layer;

} // namespace

const char* unlockedVfs()
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        systemVfs = sqlite3_vfs_find(nullptr);
        // Everything but opening a file is the system layer's own, with its own data.
        layer = *systemVfs;
        layer.pNext = nullptr;
        layer.zName = "karvola-unlocked";
        layer.szOsFile = static_cast<int>(sizeof(File)) + systemVfs->szOsFile;
        layer.xOpen = openFile;
        sqlite3_vfs_register(&layer, 0);
    });
    return layer.zName;
}

WatchUnlockedReads::WatchUnlockedReads(const UnlockedReads& reads) : previous_(watched)
{
    watched = &reads;
}

WatchUnlockedReads::~WatchUnlockedReads()
{
    watched = previous_;
}

} // namespace kv::db
