#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>

#include "rcf/ByteSource.h"
#include "rcf/ContentHash.h"
#include "rcf/FileWriter.h"

namespace gw {

class YieldHook;

// A font file held open for one read, without ever holding it whole: the few
// structure bytes validation needs are read where they lie (direct()), and the
// walk or the save then goes through the file once from its first byte to its
// last (pass()) in windows of 256 KB, each hashed as it is read and dropped when
// the pass moves on. Both read the same open file, so a file put in its place
// meanwhile changes nothing; finish() notices a file written to meanwhile.
class RcfFileStream {
public:
    static constexpr int64_t kWindowBytes = 256 * 1024;
    // Bytes kept before the pass's position, for reads that step back a little.
    static constexpr int64_t kKeptBytes = 4096;

    // `windowBytes` and `keptBytes` change the window only to try reads that
    // cross its edges (the fuzzer's small windows).
    explicit RcfFileStream(int64_t windowBytes = kWindowBytes, int64_t keptBytes = kKeptBytes);
    ~RcfFileStream();
    RcfFileStream(const RcfFileStream&) = delete;
    RcfFileStream& operator=(const RcfFileStream&) = delete;

    // Opens the file and takes a reader's lock on it (waiting for a writer,
    // yielding through `yield`, see lockForReading); false with a clear
    // message ("cannot be opened", "is empty", ...), as readRcfFile gives.
    bool open(const QString& path, QString& error, YieldHook* yield = nullptr);

    const QString& path() const { return path_; }
    int64_t size() const { return size_; }
    const QDateTime& modified() const { return modified_; }
    // The open file as found when it was opened: a save of bytes computed
    // from it replaces only a file that still has it.
    const FileIdentity& identity() const { return opened_; }

    // Reads anywhere, leaving the pass where it is.
    const ByteSource& direct() const;
    // Reads in file order; a read may step back by up to kKeptBytes.
    const ByteSource& pass() const;

    // A read of direct() or pass() failed (those bytes read 0); why.
    bool failed() const { return failed_; }
    const QString& failure() const { return failure_; }

    // Bytes read earlier (by offset, as RecordingSource keeps them) that the
    // pass must find unchanged; finish() fails when one differs.
    void expectUnchanged(std::vector<std::pair<int64_t, uint8_t>> seen);

    // Takes the pass to the end of the file and gives the hash (ContentHash) of all its
    // bytes. False, with a message, when a read failed or the file was written
    // to since open() (its size, modification or change time changed, or an
    // expected byte differs).
    bool finish(QByteArray& hash, QString& error);

    // Closes the file. A file a save has replaced is freed when its last
    // descriptor closes, which takes tens of milliseconds for the largest
    // font: with a yield hook that close runs on a worker thread while the
    // caller yields. (The destructor closes in place.)
    void close(YieldHook* yield);

private:
    class Direct;
    class Pass;
    friend class Direct;
    friend class Pass;

    // The pass: reads on from pos_ into the window, keeping kKeptBytes before it.
    bool advance();
    void readAt(int64_t offset, int64_t count, uint8_t* dst);
    // The bytes read (fewer at the end of the file), or -1 with failure_ set.
    int64_t readFile(int64_t offset, int64_t count, uint8_t* dst);

    QString path_;
    QFile file_;
    int64_t size_ = 0;
    QDateTime modified_;
    FileIdentity opened_;  // of the open file, for finish()
    bool failed_ = false;
    QString failure_;

    const int64_t windowBytes_;
    const int64_t keptBytes_;
    std::vector<uint8_t> window_;
    int64_t windowStart_ = 0;  // file offset of window_[0]
    int64_t pos_ = 0;          // the pass has read and hashed every byte before it
    ContentHash hash_;
    SeenBytesCheck expected_;

    std::unique_ptr<Direct> direct_;
    std::unique_ptr<Pass> pass_;
};

}  // namespace gw
