#pragma once

#include <cerrno>
#include <cstring>

#include <QString>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace gw {

// The system's words for an errno value.
inline QString systemError(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

#ifdef Q_OS_UNIX
// Writes all `size` bytes to `fd`, again after an interrupted call; 0 when
// every byte went, else the errno of the write that failed (ENOSPC for one
// that wrote nothing without saying why).
inline int writeAllTo(int fd, const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : ENOSPC;
        data += n;
        size -= n;
    }
    return 0;
}
#endif

}  // namespace gw
