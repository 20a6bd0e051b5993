#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <QFile>
#include <QString>

namespace gw::testsupport {

// A file's modification time to the nanosecond, and putting it back exactly,
// as cp -p, rsync -t and tar -x do. QFileDevice::setFileTime() keeps only
// milliseconds: a time put back through it differs in its nanoseconds, and a
// check of the modification time alone would still see the change.
inline timespec modificationTimeOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return timespec{-1, 0};
    return st.st_mtim;
}

inline bool putModificationTimeBack(const QString& path, const timespec& time) {
    const timespec times[2] = {{0, UTIME_OMIT}, time};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

inline bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

}  // namespace gw::testsupport
