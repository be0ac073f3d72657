/*
 * Wraps SQLite's platform file layer so that anonymous temporary files begin in memory. open()
 * hands other files straight to the platform and gives a temporary one a TempFile, whose method
 * table leads to the temp* functions. Writes grow its buffer through reserve(), which counts the
 * allocation in heldInMemory and calls moveToDisk() when the growth would pass the bound or fails.
 * Once onDisk is set, reads, writes, truncation, sync, size and close are forwarded to it, and the
 * file does not return to memory.
 */
#include "startup/temp_files.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sqlite3.h>
#include <stdexcept>

namespace db {

namespace {

sqlite3_vfs* platformLayer = nullptr;
sqlite3_vfs memoryFirstLayer;
// The sum of the capacities, not the sizes, of the files now in memory; whatever changes a
// capacity must change this by the same amount.
std::atomic<long long> heldInMemory{0};

// An anonymous temporary file: its bytes in memory, or the platform's file once it moved there.
struct TempFile {
    // Must stay the first member: SQLite holds only an sqlite3_file pointer, and tempOf() casts it
    // back to the whole struct.
    sqlite3_file base;
    // Kept from open() so that a later move opens the platform's file with the same flags, delete
    // on close included.
    int flags;
    char* data;
    long long size;
    long long capacity;
    sqlite3_file* onDisk; // after the move, every operation goes to it
};

sqlite3_io_methods tempMethods();

void release(TempFile* file) {
    std::free(file->data);
    heldInMemory -= file->capacity;
    file->data = nullptr;
    file->size = file->capacity = 0;
}

// Moves the file's bytes to a platform temporary file.
int moveToDisk(TempFile* file) {
    auto* disk = static_cast<sqlite3_file*>(std::calloc(1, size_t(platformLayer->szOsFile)));
    if (!disk)
        return SQLITE_NOMEM;
    int rc = platformLayer->xOpen(platformLayer, nullptr, disk, file->flags, nullptr);
    if (rc != SQLITE_OK) {
        std::free(disk);
        return rc;
    }
    // In pieces: the platform layer writes at most 128 KiB per call.
    constexpr long long piece = 64 * 1024;
    for (long long at = 0; rc == SQLITE_OK && at < file->size; at += piece)
        rc = disk->pMethods->xWrite(disk, file->data + at, int(std::min(piece, file->size - at)),
                                    at);
    // A failed move gives up only the new disk file; the bytes stay in memory and onDisk stays
    // null, so the file is as it was before the move.
    if (rc != SQLITE_OK) {
        disk->pMethods->xClose(disk);
        std::free(disk);
        return rc;
    }
    // Only now are the bytes no longer needed: memory is freed and uncounted after the last piece
    // was written.
    release(file);
    file->onDisk = disk;
    return SQLITE_OK;
}

// Room for `size` bytes in memory, or the move to disk when the bound would be passed.
int reserve(TempFile* file, long long size) {
    if (size <= file->capacity)
        return SQLITE_OK;
    // Grows past the request so that small appends seldom reallocate: a first write of 4096 bytes
    // allocates 65536, and the next growth asks for 65536 * 2 + 65536 = 196608. The bound is
    // checked against this larger figure.
    const long long wanted = std::max(size, file->capacity * 2 + 65536);
    if (heldInMemory + (wanted - file->capacity) > temporaryMemoryBound)
        return moveToDisk(file);
    // When realloc fails the old block is still valid, so the move to disk can copy from it.
    char* grown = static_cast<char*>(std::realloc(file->data, size_t(wanted)));
    if (!grown)
        return moveToDisk(file);
    heldInMemory += wanted - file->capacity;
    file->data = grown;
    file->capacity = wanted;
    return SQLITE_OK;
}

TempFile* tempOf(sqlite3_file* f) {
    return reinterpret_cast<TempFile*>(f);
}

int tempClose(sqlite3_file* f) {
    TempFile* file = tempOf(f);
    int rc = SQLITE_OK;
    if (file->onDisk) {
        rc = file->onDisk->pMethods->xClose(file->onDisk);
        std::free(file->onDisk);
        file->onDisk = nullptr;
    }
    // After a move this changes nothing more: data is already null and capacity 0.
    release(file);
    return rc;
}

int tempRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    TempFile* file = tempOf(f);
    if (file->onDisk)
        return file->onDisk->pMethods->xRead(file->onDisk, buffer, amount, offset);
    // Bytes that exist from offset on, between 0 and amount: with size 100, a read of 50 at 80
    // finds 20, and a read at 120 finds 0.
    const long long available = std::clamp(file->size - offset, 0ll, (long long)amount);
    if (available > 0)
        std::memcpy(buffer, file->data + offset, size_t(available));
    // SQLite requires the missing part of a short read to be filled with zeros.
    if (available < amount) {
        std::memset(static_cast<char*>(buffer) + available, 0, size_t(amount - available));
        return SQLITE_IOERR_SHORT_READ;
    }
    return SQLITE_OK;
}

int tempWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    TempFile* file = tempOf(f);
    if (!file->onDisk) {
        // Success may also mean that the file has just moved to disk, which is why onDisk is
        // tested again below.
        const int rc = reserve(file, offset + amount);
        if (rc != SQLITE_OK)
            return rc;
    }
    if (file->onDisk)
        return file->onDisk->pMethods->xWrite(file->onDisk, buffer, amount, offset);
    // A write beyond the end leaves a gap holding leftover bytes: with size 100 and offset 150,
    // bytes 100 to 149 are zeroed so that they read as a file's hole would.
    if (offset > file->size)
        std::memset(file->data + file->size, 0, size_t(offset - file->size));
    std::memcpy(file->data + offset, buffer, size_t(amount));
    file->size = std::max(file->size, offset + amount);
    return SQLITE_OK;
}

int tempTruncate(sqlite3_file* f, sqlite3_int64 size) {
    TempFile* file = tempOf(f);
    if (file->onDisk)
        return file->onDisk->pMethods->xTruncate(file->onDisk, size);
    // Only ever shortens, and keeps the allocation, which stays counted until the file closes or
    // moves.
    file->size = std::min(file->size, (long long)size);
    return SQLITE_OK;
}

int tempSync(sqlite3_file* f, int flags) {
    TempFile* file = tempOf(f);
    return file->onDisk ? file->onDisk->pMethods->xSync(file->onDisk, flags) : SQLITE_OK;
}

int tempFileSize(sqlite3_file* f, sqlite3_int64* size) {
    TempFile* file = tempOf(f);
    if (file->onDisk)
        return file->onDisk->pMethods->xFileSize(file->onDisk, size);
    *size = file->size;
    return SQLITE_OK;
}

int tempLock(sqlite3_file*, int) {
    return SQLITE_OK;
}

int tempCheckReservedLock(sqlite3_file*, int* reserved) {
    *reserved = 0;
    return SQLITE_OK;
}

int tempFileControl(sqlite3_file*, int, void*) {
    return SQLITE_NOTFOUND;
}

int tempSectorSize(sqlite3_file*) {
    return 4096;
}

int tempDeviceCharacteristics(sqlite3_file*) {
    return 0;
}

sqlite3_io_methods tempMethods() {
    sqlite3_io_methods methods{};
    // Version 1 has no shared-memory or mapping methods, so SQLite does not look for them in this
    // table.
    methods.iVersion = 1;
    methods.xClose = tempClose;
    methods.xRead = tempRead;
    methods.xWrite = tempWrite;
    methods.xTruncate = tempTruncate;
    methods.xSync = tempSync;
    methods.xFileSize = tempFileSize;
    methods.xLock = tempLock;
    methods.xUnlock = tempLock;
    methods.xCheckReservedLock = tempCheckReservedLock;
    methods.xFileControl = tempFileControl;
    methods.xSectorSize = tempSectorSize;
    methods.xDeviceCharacteristics = tempDeviceCharacteristics;
    return methods;
}

const sqlite3_io_methods& methodsOfTempFiles() {
    // Static because each open file keeps a pointer to this table.
    static const sqlite3_io_methods methods = tempMethods();
    return methods;
}

int open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    // Only nameless files deleted on close are temporary: every other goes to the platform.
    if (name || !(flags & SQLITE_OPEN_DELETEONCLOSE))
        return platformLayer->xOpen(platformLayer, name, f, flags, outFlags);
    // SQLite owns the memory at f, szOsFile bytes of it; the empty braces zero the fields, so the
    // file starts with no buffer and no disk file.
    auto* file = new (f) TempFile{};
    file->flags = flags;
    file->base.pMethods = &methodsOfTempFiles();
    if (outFlags)
        *outFlags = flags;
    return SQLITE_OK;
}

} // namespace

const char* memoryFirstTempFiles() {
    // Runs once, on the first call; if it throws, the next call tries again.
    static const char* const name = [] {
        platformLayer = sqlite3_vfs_find(nullptr);
        if (!platformLayer)
            throw std::runtime_error("no SQLite file layer");
        memoryFirstLayer = *platformLayer;
        memoryFirstLayer.zName = "melvora-memory-first-temp";
        // SQLite allocates this much for either kind of file, so it must hold the larger of the
        // two.
        memoryFirstLayer.szOsFile = std::max(platformLayer->szOsFile, int(sizeof(TempFile)));
        memoryFirstLayer.xOpen = open;
        memoryFirstLayer.pNext = nullptr;
        // The 0 leaves the default layer unchanged: a connection uses this one only by naming it.
        if (sqlite3_vfs_register(&memoryFirstLayer, 0) != SQLITE_OK)
            throw std::runtime_error("cannot register the SQLite file layer");
        return memoryFirstLayer.zName;
    }();
    return name;
}

} // namespace db
