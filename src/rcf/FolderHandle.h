#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace gw {

// A folder held open, and everything an export does inside it done relative
// to that descriptor: a name is looked up in this very folder, never through
// a symbolic link put in its place after it was checked. (POSIX: openat with
// O_DIRECTORY | O_NOFOLLOW, mkdirat, unlinkat, renameat2. A Windows build
// would hold the folder's handle the same way and refuse reparse points.)
class FolderHandle {
public:
    enum class Kind { Missing, File, Folder, Link, Other };
    struct Entry {
        QString name;
        Kind kind = Kind::Other;
    };
    // Tells one folder from another put in its place.
    struct Identity {
        qint64 device = 0, inode = 0;
        bool operator==(const Identity& o) const { return device == o.device && inode == o.inode; }
        bool operator!=(const Identity& o) const { return !(*this == o); }
    };

    FolderHandle() = default;
    ~FolderHandle() { close(); }
    FolderHandle(FolderHandle&& other) noexcept;
    FolderHandle& operator=(FolderHandle&& other) noexcept;
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;

    // Makes the folder at `path` and every missing folder above it; false
    // with the system's reason for the first one that cannot be made.
    static bool makePath(const QString& path, QString& why);

    // Opens a folder by its path; a symbolic link the user named is followed.
    bool openPath(const QString& path, QString& why);
    // Opens the folder `name` inside this one, never through a link: a link
    // (or anything but a folder) there now fails.
    bool openChild(const FolderHandle& parent, const QString& name, QString& why);

    bool isOpen() const { return fd_ >= 0; }
    void close();
    Identity identity() const;

    // Every entry but . and .., with what it is, links not followed; false
    // with why when the folder cannot be listed.
    bool entries(QList<Entry>& list, QString& why) const;
    Kind kindOf(const QString& name, Identity* identity = nullptr) const;

    bool makeFolder(const QString& name, QString& why) const;
    // Creates `name` (never there before, never through a link) with `bytes`,
    // every write and the close checked; on failure nothing of it is left.
    // `synced`: the file and then this folder are put on the disk.
    bool writeNewFile(const QString& name, const QByteArray& bytes, QString& why, bool synced = false) const;
    // Swaps the entries `a` and `b` in one step: both must exist.
    bool exchange(const QString& a, const QString& b, QString& why) const;
    // Renames `from` to `to`, which must not exist.
    bool renameNew(const QString& from, const QString& to, QString& why) const;
    bool removeFile(const QString& name, QString& why) const;
    bool removeEmptyFolder(const QString& name, QString& why) const;

private:
    int fd_ = -1;
};

}  // namespace gw
