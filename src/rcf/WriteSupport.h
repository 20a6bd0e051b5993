#pragma once

// What the font writers share inside rcf/: new files beside a target, the
// attributes a replacement carries, and whole reads and writes at an offset.
// POSIX only; not for use outside rcf/.

#include <QByteArray>
#include <QStringList>

#ifdef Q_OS_UNIX
#include <sys/stat.h>

namespace gw {

QByteArray randomSuffix();

// A new file beside `target` (O_EXCL: made here and nowhere else, never
// through a link), readable and writable by its maker alone until the
// target's mode is put on it. Its name is target.<random><ending>.
int createBeside(const QByteArray& target, const char* ending, QByteArray& name);

// Gives the new file `fd` what the target `st` at `target` carries besides its
// bytes: owner, group, mode, the inode flags a user may set and every extended
// attribute, and no attribute the target lacks (a folder's default ACL).
// Returns what could not be carried over, empty when everything was.
QStringList carryAttributes(int fd, const QByteArray& target, const struct stat& st);

// Writes all of `size` bytes at `offset`, retrying short writes.
bool writeAllAt(int fd, const char* data, qint64 size, qint64 offset);
// Reads exactly `size` bytes at `offset`.
bool readAllAt(int fd, char* data, qint64 size, qint64 offset);

}  // namespace gw
#endif
