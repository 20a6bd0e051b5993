#include "rcf/RcfFileStream.h"

#include "rcf/FontLock.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <QDir>
#include <QFileInfo>

#include "rcf/WaitYielding.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace gw {

class RcfFileStream::Direct : public ByteSource {
public:
    explicit Direct(RcfFileStream& s) : s_(s) {}
    int64_t size() const override { return s_.size_; }
    bool failed() const override { return s_.failed_; }
    void read(int64_t offset, int64_t count, uint8_t* dst) const override {
        std::memset(dst, 0, size_t(count));
        const int64_t from = std::max<int64_t>(offset, 0);
        const int64_t to = std::min(offset + count, s_.size_);
        if (from < to) s_.readAt(from, to - from, dst + (from - offset));
    }

private:
    RcfFileStream& s_;
};

class RcfFileStream::Pass : public ByteSource {
public:
    explicit Pass(RcfFileStream& s) : s_(s) {}
    int64_t size() const override { return s_.size_; }
    bool failed() const override { return s_.failed_; }
    void read(int64_t offset, int64_t count, uint8_t* dst) const override {
        std::memset(dst, 0, size_t(count));
        int64_t from = std::max<int64_t>(offset, 0);
        const int64_t to = std::min(offset + count, s_.size_);
        while (from < to) {
            if (from < s_.windowStart_) {  // further back than kept: read it where it lies
                const int64_t n = std::min(to, s_.windowStart_) - from;
                s_.readAt(from, n, dst + (from - offset));
                from += n;
            } else if (from < s_.pos_) {
                const int64_t n = std::min(to, s_.pos_) - from;
                std::memcpy(dst + (from - offset), s_.window_.data() + (from - s_.windowStart_), size_t(n));
                from += n;
            } else if (!s_.advance()) {
                return;  // a failed or short read: the rest reads 0, finish() says why
            }
        }
    }

private:
    RcfFileStream& s_;
};

RcfFileStream::RcfFileStream(int64_t windowBytes, int64_t keptBytes)
    : windowBytes_(std::max<int64_t>(windowBytes, 1)), keptBytes_(std::max<int64_t>(keptBytes, 0)), direct_(std::make_unique<Direct>(*this)), pass_(std::make_unique<Pass>(*this)) {}

RcfFileStream::~RcfFileStream() = default;

void RcfFileStream::close(YieldHook* yield) {
    if (!file_.isOpen()) return;
#ifdef Q_OS_UNIX
    // A second descriptor keeps the file; the QFile closes here, on its own
    // thread, and the last close, the one that may free the blocks, on the worker.
    const int last = ::fcntl(file_.handle(), F_DUPFD_CLOEXEC, 0);
    file_.close();
    if (last >= 0) runWhileYielding([last] { ::close(last); }, yield);
#else
    Q_UNUSED(yield);
    file_.close();
#endif
}

const ByteSource& RcfFileStream::direct() const { return *direct_; }

const ByteSource& RcfFileStream::pass() const { return *pass_; }

bool RcfFileStream::open(const QString& path, QString& error, YieldHook* yield) {
    const QString shown = QDir::toNativeSeparators(path);
    // Only a regular file: a FIFO would block the read, /dev/zero never end.
    const int fd = openRegularFile(path, error);
    if (fd < 0) return false;
    // Held until the file is closed: no writer writes into it meanwhile.
    if (!lockForReading(fd, path, error, yield)) {
#ifdef Q_OS_UNIX
        ::close(fd);
#endif
        return false;
    }
    // Unbuffered: the direct reads seek about, and the pass has its own window.
    if (!file_.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
#ifdef Q_OS_UNIX
        ::close(fd);
#endif
        error = QStringLiteral("The file %1 cannot be opened: %2.").arg(shown, file_.errorString());
        return false;
    }
    path_ = path;
    size_ = int64_t(file_.size());
    modified_ = file_.fileTime(QFileDevice::FileModificationTime);
    opened_ = FileIdentity::ofOpen(file_.handle());
    if (size_ == 0) {
        error = QStringLiteral("The file %1 is empty.").arg(shown);
        return false;
    }
    // A file that cannot be read fails at its first byte, as reading it whole would.
    uint8_t first = 0;
    if (!file_.seek(0) || file_.read(reinterpret_cast<char*>(&first), 1) != 1) {
        error = QStringLiteral("The file %1 cannot be read: %2.").arg(shown, file_.errorString());
        return false;
    }
    window_.reserve(size_t(windowBytes_ + keptBytes_));
    return true;
}

void RcfFileStream::expectUnchanged(std::vector<std::pair<int64_t, uint8_t>> seen) {
    expected_ = SeenBytesCheck(std::move(seen));
}

// One read at an offset: a single call where the system has one (validation
// makes a few thousand of them), a seek and a read elsewhere.
int64_t RcfFileStream::readFile(int64_t offset, int64_t count, uint8_t* dst) {
#ifdef Q_OS_UNIX
    int64_t done = 0;
    while (done < count) {
        const ssize_t got = ::pread(file_.handle(), dst + done, size_t(count - done), off_t(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            failure_ = QString::fromLocal8Bit(std::strerror(errno));
            return -1;
        }
        if (got == 0) break;
        done += got;
    }
    return done;
#else
    if (!file_.seek(offset)) {
        failure_ = file_.errorString();
        return -1;
    }
    const qint64 got = file_.read(reinterpret_cast<char*>(dst), count);
    if (got < 0) failure_ = file_.errorString();
    return got;
#endif
}

void RcfFileStream::readAt(int64_t offset, int64_t count, uint8_t* dst) {
    if (failed_) return;
    const int64_t got = readFile(offset, count, dst);
    if (got != count) {
        failed_ = true;
        if (got >= 0) failure_ = QStringLiteral("it ended early");
    }
}

bool RcfFileStream::advance() {
    if (failed_ || pos_ >= size_) return false;
    // Keep the last kKeptBytes, drop the rest, and read the next window after them.
    const int64_t keepFrom = std::max(windowStart_, pos_ - keptBytes_);
    window_.erase(window_.begin(), window_.begin() + (keepFrom - windowStart_));
    windowStart_ = keepFrom;
    const int64_t kept = int64_t(window_.size());
    const int64_t want = std::min(windowBytes_, size_ - pos_);
    window_.resize(size_t(kept + want));
    uint8_t* at = window_.data() + kept;
    const int64_t got = readFile(pos_, want, at);
    if (got != want) {
        failed_ = true;
        if (got >= 0) failure_ = QStringLiteral("it ended early");
        window_.resize(size_t(kept + std::max<int64_t>(got, 0)));
        return false;
    }
    hash_.addData(at, size_t(want));
    expected_.check(pos_, at, want);
    pos_ += want;
    return true;
}

bool RcfFileStream::finish(QByteArray& hash, QString& error) {
    const QString shown = QDir::toNativeSeparators(path_);
    while (pos_ < size_ && advance()) {
    }
    window_.clear();
    window_.shrink_to_fit();
    if (failed_) {
        error = QStringLiteral("The file %1 could not be read to its end (%2).").arg(shown, failure_);
        return false;
    }
    // Written to since it was opened: longer, shorter, newer, or other bytes
    // where validation read the structure.
    uint8_t extra = 0;
    const bool longer = readFile(size_, 1, &extra) > 0;
    // The change time catches a writer that put the modification time back;
    // removing the file's name (another file put in its place) changes it too,
    // and leaves the bytes read here as they were.
    const FileIdentity now = FileIdentity::ofOpen(file_.handle());
    const bool rewritten = now.links == opened_.links && !now.sameChangeTime(opened_);
    if (longer || int64_t(file_.size()) != size_ || file_.fileTime(QFileDevice::FileModificationTime) != modified_ ||
        rewritten || !expected_.same()) {
        error = QStringLiteral("The file %1 changed on disk while it was being read.").arg(shown);
        return false;
    }
    hash = hash_.result();
    return true;
}

}  // namespace gw
