#pragma once

// A font torn by a save killed part-way: the font with a second hard link (so
// the save writes into it in place) and a save of other bytes killed, in a
// child process, before its `seam`-th chunk (for a font of three chunks, 1
// to 3 fill the temporary file and 4 to 6 go into the font).

#include <signal.h>
#include <unistd.h>

#include <string>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "rcf/FileWriter.h"
#include "support/ChildRun.h"
#include "support/RcfBuilder.h"

namespace gw::testsupport {

class KilledWriter : public FileWriter {
public:
    explicit KilledWriter(int seam) : seam_(seam) {}

protected:
    qint64 writeChunk(QIODevice& device, const char* data, qint64 size) override {
        if (++chunks_ == seam_) ::raise(SIGKILL);
        return FileWriter::writeChunk(device, data, size);
    }

private:
    int seam_;
    int chunks_ = 0;
};

// Writes `before` at `font` (and a second name beside it), then has a save of
// `after` killed at `seam`. Empty when it went so, else what went wrong.
inline std::string tearWithKilledSave(const QString& font, const QByteArray& before, const QByteArray& after,
                                      int seam) {
    const QString second = QFileInfo(font).absoluteDir().filePath("second-name.rcf");
    QFile::remove(font);
    QFile::remove(second);
    if (!writeFile(font, before)) return "cannot write the font";
    if (::link(QFile::encodeName(font).constData(), QFile::encodeName(second).constData()) != 0) return "no link";
    const ChildOutcome killed = runInChildProcess([&]() -> std::string {
        KilledWriter writer(seam);
        QString error;
        writer.writeAtomically(font, after, error);
        return "the save was not killed";
    });
    if (killed.text.find("signal 9") == std::string::npos) return killed.text;
    return {};
}

// The font's bytes with a bit changed in every 4 KB: a save of them changes
// every chunk.
inline QByteArray changedEverywhere(QByteArray bytes) {
    for (qsizetype i = 200; i < bytes.size() - 4; i += 4096) bytes[i] = char(bytes[i] ^ 0x01);
    return bytes;
}

}  // namespace gw::testsupport
