#pragma once

#include <functional>

#include <QString>

#include "rcf/FileIdentity.h"
#include "rcf/FileWriter.h"
#include "rcf/FontLock.h"

namespace gw {

class YieldHook;
struct LoadedFont;
struct SavePlan;

// One rewrite of a font file over exactly what was read from it. Every writer
// of a font goes through it (the editor's save, import, place, codes,
// render):
//   lock()    takes the font's write lock, waiting as writers do;
//   read()    reads the font under the lock, keeping the file's identity;
//             the caller plans its edit from what was read;
//   write()   writes the new bytes over exactly the file read: the one check,
//             the writer's, compares the file just before it is replaced
//             with the identity kept by the read;
//   the lock goes with the object (or release()).
// A question for the user (the window's "changed on disk, overwrite?") runs
// through askUnlocked(): with the lock released while the person decides, and
// the file found after the answer must be the one they were asked about.
class FontRewrite {
public:
    explicit FontRewrite(QString path, YieldHook* yield = nullptr) : path_(std::move(path)), yield_(yield) {}

    bool lock(QString& error);
    void release() { lock_.release(); }

    // The font read under the lock, in windows (loadFontStreamed: the model
    // holds it, the file's bytes are never held whole); the identity of the
    // stream it was read through is the one write() writes over.
    bool read(LoadedFont& font, QString& error);

    // Asks `question` with the lock released, then takes it again. False
    // when the answer is no (`declined` set) or when the file is no longer the
    // one `askedAbout` names (the one message below).
    bool askUnlocked(const std::function<bool()>& question, const FileIdentity& askedAbout, bool& declined,
                     QString& error);

    // The plan's bytes over the file as read, only when they differ from it,
    // streamed from the file into the temporary (saveFontStreamed).
    bool write(FileWriter& writer, const LoadedFont& font, const SavePlan& plan, QString& error);
    // Streamed bytes over the file whose identity `read` is (taken when the
    // bytes the producer copies from were opened).
    bool writeStreamed(FileWriter& writer, const FileIdentity& read, const FileWriter::Producer& produce,
                       QString& error);

    // The one message every writer gives for a font that changed on disk
    // between its read and its write.
    static QString changedOnDisk(const QString& path);

private:
    QString path_;
    YieldHook* yield_ = nullptr;
    FontWriteLock lock_;
};

}  // namespace gw
