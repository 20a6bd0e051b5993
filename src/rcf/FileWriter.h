#pragma once

#include <functional>

#include <QByteArray>
#include <QString>

class QIODevice;
class QSaveFile;

namespace gw {

// The one seam through which a save reaches the disk. The real writer puts the
// bytes into a temporary file beside the target, flushes it and renames it over
// the target (QSaveFile, which writes through a symbolic link into the file it
// names); the new file keeps the target's owner, group and mode. It only ever
// replaces an existing, writable file that is still the one it found when it
// started; on any failure the target is left exactly as it was and the message
// says what went wrong.
class FileWriter {
public:
    virtual ~FileWriter() = default;
    virtual bool writeAtomically(const QString& path, const QByteArray& bytes, QString& error);

    // The same with the bytes streamed: `produce` hands them over in order
    // through `write` (false once a write has failed: stop then) and returns
    // true when all are written. Returning false leaves the target as it was;
    // the result's error is then the write's failure, or what `produce` set
    // (empty for a save the user cancelled).
    using Write = std::function<bool(const char* data, qint64 size)>;
    using Producer = std::function<bool(const Write& write, QString& error)>;
    bool writeAtomically(const QString& path, const Producer& produce, QString& error);

    static constexpr qint64 kChunkBytes = 64 * 1024;
    // The written bytes go to the disk every so often, not all at the end.
    static constexpr qint64 kSyncEveryBytes = 4 * 1024 * 1024;

protected:
    // Writes one chunk (at most kChunkBytes) into the temporary file and returns
    // the bytes written; a test overrides it to fail after N bytes.
    virtual qint64 writeChunk(QIODevice& device, const char* data, qint64 size);
    // Final step, the rename over the target; a test overrides it to refuse.
    virtual bool commit(QSaveFile& file);
};

}  // namespace gw
