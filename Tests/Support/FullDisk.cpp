/*
 * Puts a file system of its own in front of SQLite's default one and makes writes or reads fail
 * while a flag is set. open() wraps each real file in a LayerFile, whose methods forward to the
 * real file's. SQLite's callbacks are plain functions that know no FullDisk, so the flags, the
 * counter and the layer are shared by the whole file, and the object only switches them.
 * Connections opened before the object exists bypass the layer; those opened through it must be
 * closed before the object goes.
 */
#include "Support/FullDisk.h"

#include <sqlite3.h>

#include <atomic>
#include <stdexcept>

#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"

namespace talvix::test {

namespace {

// Atomic, since a test may flip the flags while SQLite reads them on other threads.
std::atomic<bool> filled{false};
std::atomic<bool> brokenReads{false};
std::atomic<int> refused{0};
// Null while no FullDisk exists, which is how the constructor detects a second one.
sqlite3_vfs* real = nullptr;
sqlite3_vfs layer{};

// The layer's file: the real file lives right behind it, in the space SQLite allots.
struct LayerFile {
    // Must stay the first member: SQLite holds a sqlite3_file pointer, and inner() casts it back
    // to LayerFile.
    sqlite3_file base;
    sqlite3_file* inner;
};

sqlite3_file* inner(sqlite3_file* file)
{
    return reinterpret_cast<LayerFile*>(file)->inner;
}

const sqlite3_io_methods* methods(sqlite3_file* file)
{
    return inner(file)->pMethods;
}

int write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset)
{
    // Refused before the real file is touched, so no part of the data is written. Journal and WAL
    // files opened through the layer come through here too.
    if (filled) {
        ++refused;
        return SQLITE_FULL;
    }
    return methods(file)->xWrite(inner(file), data, amount, offset);
}

int truncate(sqlite3_file* file, sqlite3_int64 size)
{
    // Goes through even while the disk is full, as cutting a file short takes no space.
    return methods(file)->xTruncate(inner(file), size);
}

// The entries are positional and must keep the order of sqlite3_io_methods. Version 3 announces
// the shared-memory calls that WAL uses and the fetch calls for memory mapping.
const sqlite3_io_methods layerMethods = {
    3,
    [](sqlite3_file* file) { return methods(file)->xClose(inner(file)); },
    [](sqlite3_file* file, void* data, int amount, sqlite3_int64 offset) {
        // Leaves `refused` alone, which counts writes only.
        if (brokenReads) return SQLITE_IOERR_READ;
        return methods(file)->xRead(inner(file), data, amount, offset);
    },
    write,
    truncate,
    [](sqlite3_file* file, int flags) { return methods(file)->xSync(inner(file), flags); },
    [](sqlite3_file* file, sqlite3_int64* size) { return methods(file)->xFileSize(inner(file), size); },
    [](sqlite3_file* file, int lock) { return methods(file)->xLock(inner(file), lock); },
    [](sqlite3_file* file, int lock) { return methods(file)->xUnlock(inner(file), lock); },
    [](sqlite3_file* file, int* reserved) { return methods(file)->xCheckReservedLock(inner(file), reserved); },
    [](sqlite3_file* file, int operation, void* argument) {
        return methods(file)->xFileControl(inner(file), operation, argument);
    },
    [](sqlite3_file* file) { return methods(file)->xSectorSize(inner(file)); },
    [](sqlite3_file* file) { return methods(file)->xDeviceCharacteristics(inner(file)); },
    [](sqlite3_file* file, int region, int size, int extend, void volatile** mapped) {
        return methods(file)->xShmMap(inner(file), region, size, extend, mapped);
    },
    [](sqlite3_file* file, int offset, int count, int flags) {
        return methods(file)->xShmLock(inner(file), offset, count, flags);
    },
    [](sqlite3_file* file) { methods(file)->xShmBarrier(inner(file)); },
    [](sqlite3_file* file, int remove) { return methods(file)->xShmUnmap(inner(file), remove); },
    [](sqlite3_file* file, sqlite3_int64 offset, int amount, void** page) {
        return methods(file)->xFetch(inner(file), offset, amount, page);
    },
    [](sqlite3_file* file, sqlite3_int64 offset, void* page) {
        return methods(file)->xUnfetch(inner(file), offset, page);
    },
};

int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* layered = reinterpret_cast<LayerFile*>(file);
    layered->inner = reinterpret_cast<sqlite3_file*>(layered + 1);
    // The real file system is handed its own sqlite3_vfs, not the layer's, since it may keep data
    // of its own there.
    const int result = real->xOpen(real, name, layered->inner, flags, outFlags);
    // Without methods of the real file SQLite closes nothing, so neither may the layer.
    file->pMethods = layered->inner->pMethods ? &layerMethods : nullptr;
    return result;
}

} // namespace

FullDisk::FullDisk()
{
    // Checked before anything changes, so a failed second object leaves the first one working.
    if (real) throw std::logic_error("One full disk at a time");
    // The library's own settings come before its first use, which registering a file system is.
    sqlite::configureLibrary();
    // Null asks for the current default. It must be looked up before the layer is registered, or
    // the layer would find itself and forward to itself without end.
    real = sqlite3_vfs_find(nullptr);
    layer.iVersion = 2;
    // SQLite allots this many bytes per file: the LayerFile first, then the room the real file
    // needs, where open() places it.
    layer.szOsFile = static_cast<int>(sizeof(LayerFile)) + real->szOsFile;
    layer.mxPathname = real->mxPathname;
    layer.zName = "talvix-full-disk";
    layer.xOpen = open;
    // Deletion is forwarded whatever the flags say, so a journal can be removed while the disk is
    // full.
    layer.xDelete = [](sqlite3_vfs*, const char* name, int sync) { return real->xDelete(real, name, sync); };
    layer.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* result) {
        return real->xAccess(real, name, flags, result);
    };
    layer.xFullPathname = [](sqlite3_vfs*, const char* name, int size, char* out) {
        return real->xFullPathname(real, name, size, out);
    };
    layer.xDlOpen = [](sqlite3_vfs*, const char* name) { return real->xDlOpen(real, name); };
    layer.xDlError = [](sqlite3_vfs*, int size, char* out) { real->xDlError(real, size, out); };
    layer.xDlSym = [](sqlite3_vfs*, void* library, const char* symbol) { return real->xDlSym(real, library, symbol); };
    layer.xDlClose = [](sqlite3_vfs*, void* library) { real->xDlClose(real, library); };
    layer.xRandomness = [](sqlite3_vfs*, int size, char* out) { return real->xRandomness(real, size, out); };
    layer.xSleep = [](sqlite3_vfs*, int microseconds) { return real->xSleep(real, microseconds); };
    layer.xCurrentTime = [](sqlite3_vfs*, double* now) { return real->xCurrentTime(real, now); };
    layer.xGetLastError = [](sqlite3_vfs*, int size, char* out) { return real->xGetLastError(real, size, out); };
    layer.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* now) { return real->xCurrentTimeInt64(real, now); };
    // These outlive any one object, so they are reset before SQLite can reach the layer.
    filled = false;
    brokenReads = false;
    refused = 0;
    // The 1 makes the layer the default, so connections that name no file system go through it.
    sqlite3_vfs_register(&layer, 1);
}

FullDisk::~FullDisk()
{
    filled = false;
    brokenReads = false;
    // The real one becomes the default again before the layer is taken out, so the choice of
    // default is not left to SQLite.
    sqlite3_vfs_register(real, 1);
    sqlite3_vfs_unregister(&layer);
    // Allows the next FullDisk to be made.
    real = nullptr;
}

void FullDisk::fill()
{
    // Takes effect from the next write, also on files that are already open.
    filled = true;
}

void FullDisk::empty()
{
    filled = false;
}

void FullDisk::breakReads()
{
    brokenReads = true;
}

void FullDisk::mendReads()
{
    brokenReads = false;
}

bool FullDisk::full() const
{
    return filled;
}

int FullDisk::refusedWrites() const
{
    // Only the constructor resets it, so emptying the disk keeps the count.
    return refused;
}

} // namespace talvix::test
