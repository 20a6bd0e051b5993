#pragma once

#include <functional>

#include <QByteArray>
#include <QString>

#include "rcf/FileIdentity.h"
#include "rcf/SafeFiles.h"

class QIODevice;
class QSaveFile;

namespace gw {

class YieldHook;

// The one seam through which a save reaches the disk. The real writer puts the
// bytes into a temporary file beside the target, checks every write, puts the
// file on the disk (a checked sync) and renames it over the target (the file a
// symbolic link names), then puts the folder on the disk. It only ever replaces
// an existing, writable file that is still the one it found when it started,
// or the one `expected` names: the identity of the file as the caller found it
// before reading the bytes it computed the new ones from. On any failure before
// the rename the target is left exactly as it was and the message says what
// went wrong.
//
// A save keeps what the file carries besides its bytes: the temporary file gets
// the target's owner, group, mode and every extended attribute (ACLs are the
// attribute system.posix_acl_access) before the rename. Where any of that
// cannot be carried over (another user's file, an attribute the user may not
// set), or the file has more than one hard link (a rename would split them),
// the new bytes are written into the file itself instead, after a synced
// backup copy of its old bytes beside it; the backup is removed after success,
// and put back should a write into the file fail.
class FileWriter {
public:
    virtual ~FileWriter() = default;
    // With a yield hook (the window's), every sync runs on a worker thread
    // while the caller yields through the hook until it is done; its result is
    // checked as ever. Without one (rcftool) the sync runs in place.
    bool writeAtomically(const QString& path, const QByteArray& bytes, QString& error,
                         const FileIdentity* expected = nullptr, YieldHook* yield = nullptr);

    // The same with the bytes streamed: `produce` hands them over in order
    // through `write` (false once a write has failed: stop then) and returns
    // true when all are written. Returning false leaves the target as it was;
    // the result's error is then the write's failure, or what `produce` set
    // (empty for a save the user cancelled).
    using Write = std::function<bool(const char* data, qint64 size)>;
    using Producer = std::function<bool(const Write& write, QString& error)>;
    bool writeAtomically(const QString& path, const Producer& produce, QString& error,
                         const FileIdentity* expected = nullptr, YieldHook* yield = nullptr);

    // After a save that succeeded: what the user should still know (the file
    // was saved, but its folder could not be put on the disk), or empty.
    const QString& notice() const { return notice_; }

    // Creates or replaces one file of an export inside a folder the caller has
    // checked: a temporary file beside it, every write checked, then renamed
    // into place. The rename replaces whatever entry has the name, a symbolic
    // link included, and never writes through it. Not synced: an export can be
    // made again from the font, and a sync per block would cost more than the
    // export. On failure nothing is left beside the file.
    static bool writeExportFile(const QString& path, const QByteArray& bytes, QString& error);

    // The one message every writer of a font gives for a file that is no
    // longer the one it read: deleted, replaced or written to meanwhile.
    static QString changedOnDisk(const QString& path);

    static constexpr qint64 kChunkBytes = 64 * 1024;
    // The written bytes go to the disk every so often, not all at the end.
    static constexpr qint64 kSyncEveryBytes = 4 * 1024 * 1024;

    enum class SyncTarget { File, Folder };

protected:
    // Writes one chunk (at most kChunkBytes) into the temporary file, or into
    // the target itself when it is written in place, and returns the bytes
    // written; a test overrides it to fail after N bytes.
    virtual qint64 writeChunk(QIODevice& device, const char* data, qint64 size);
    // Puts what was written through `handle` on the disk and waits for it: the
    // one place a save waits for the disk (fdatasync for a file, fsync for a
    // folder). False, with the system's reason, when the data may not be there;
    // a test overrides it to fail.
    virtual bool syncToDisk(int handle, SyncTarget what, QString& why);
    // Final step, the rename of the finished temporary file over the target;
    // false with the system's reason. A test overrides it to refuse.
    virtual bool commit(const QByteArray& temporary, const QByteArray& target, QString& why);
    // How the writer finds the target on disk, at its start (without an
    // expected identity) and just before it replaces or overwrites the file;
    // a test overrides it to have another program write the file meanwhile.
    virtual FileIdentity identityOf(const QString& path);

private:
    // syncToDisk, on a worker thread while `yield` yields, or in place without one.
    bool syncYielding(int handle, SyncTarget what, QString& why, YieldHook* yield);
    // Copies the finished temporary file into the target itself, after a
    // synced backup of the target's bytes beside it.
    bool writeInPlace(const QString& path, const QByteArray& target, int temporary, qint64 size,
                      const FileIdentity& expected, YieldHook* yield, QString& error);

    QString notice_;
};

// Saves a text file the user keeps and may edit (a build recipe, a render
// map): an existing one, or the file a symbolic link names, is replaced as a
// font is (atomically and synced, its mode, owner, attributes and hard links
// kept, written in place where a rename would lose them); a new one is
// created, never over a file that appears meanwhile, and synced. False with
// the reason, the file as it was.
bool saveUserFile(const QString& path, const QByteArray& bytes, QString& error, FileWriter* writer = nullptr);

}  // namespace gw
