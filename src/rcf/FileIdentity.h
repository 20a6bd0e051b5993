#pragma once

#include <QtGlobal>

namespace gw {

// The file at a path as a writer or a reader finds it. It tells the file apart
// from another one put there in its place, and from itself written to: a
// different file, size, modification time or change time. The change time is
// what catches a writer that puts the modification time back (cp -p, rsync -t,
// tar -x): no user program can set it.
struct FileIdentity {
    bool exists = false;
    qint64 size = -1;
    qint64 device = 0, inode = 0;
    qint64 modifiedSeconds = 0, modifiedNanoseconds = 0;
    qint64 changedSeconds = 0, changedNanoseconds = 0;
    qint64 links = 0;  // not part of the identity: a link removed changes the change time too

    bool sameChangeTime(const FileIdentity& o) const {
        return changedSeconds == o.changedSeconds && changedNanoseconds == o.changedNanoseconds;
    }
    bool operator==(const FileIdentity& o) const {
        return exists == o.exists && size == o.size && device == o.device && inode == o.inode &&
               modifiedSeconds == o.modifiedSeconds && modifiedNanoseconds == o.modifiedNanoseconds &&
               changedSeconds == o.changedSeconds && changedNanoseconds == o.changedNanoseconds;
    }
    bool operator!=(const FileIdentity& o) const { return !(*this == o); }

    // Follows a symbolic link to the file it names, as a save does.
    static FileIdentity of(const QString& path);
    // The file behind an open descriptor.
    static FileIdentity ofOpen(int handle);
};

}  // namespace gw
