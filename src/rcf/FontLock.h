#pragma once

#include <QString>

namespace gw {

class YieldHook;

// An exclusive advisory lock on a font file, held by every writer of a font
// (each rcftool command that writes one, the editor's save) over its whole
// read, check and write, so that two writers never both compute their bytes
// from the same old file and one of them wins silently.
//
// The lock is taken on the font file itself (flock), so nothing is left behind
// by a writer that crashes: the system drops the lock with its last
// descriptor. A save that replaces the file by a rename leaves a waiting
// writer holding the lock of the old file; the lock is only held once the
// locked file is still the one the path names, so that writer takes the new
// one's lock instead.
//
// A second writer waits up to `waitMilliseconds` (yielding through `yield`,
// when given, so the window keeps repainting), then refuses with a message
// saying that another program is writing the font. The lock also refuses
// anything but a regular file before reading a byte of it.
class FontWriteLock {
public:
    static constexpr int kWaitMilliseconds = 3000;

    FontWriteLock() = default;
    ~FontWriteLock() { release(); }
    FontWriteLock(const FontWriteLock&) = delete;
    FontWriteLock& operator=(const FontWriteLock&) = delete;

    bool acquire(const QString& path, QString& error, YieldHook* yield = nullptr,
                 int waitMilliseconds = kWaitMilliseconds);
    void release();
    bool held() const { return fd_ >= 0; }
    // Whether this process holds the font at `path` for writing.
    static bool heldHere(const QString& path);

    // The refusal a writer gives when the lock stays taken: by another
    // writer, or by any program holding a lock on the file (a reader).
    static QString busyMessage(const QString& path);

private:
    int fd_ = -1;
    qint64 device_ = 0, inode_ = 0;
};

// A reader's lock: takes a shared lock on the open font `fd` (at `path`), so
// that it never reads a font while a writer writes into it in place; waits as
// writers do, yielding through `yield` when given, then refuses saying
// another program is writing the font. The lock goes with the descriptor. A
// font this process itself holds for writing (a command reading the font it
// is about to rewrite) is read under that lock.
bool lockForReading(int fd, const QString& path, QString& error, YieldHook* yield = nullptr,
                    int waitMilliseconds = FontWriteLock::kWaitMilliseconds);

}  // namespace gw
