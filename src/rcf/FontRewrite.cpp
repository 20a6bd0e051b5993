/*
 * Carries out FontRewrite's steps by forwarding to the write lock, the streamed loader and saver,
 * and FileWriter, all sharing path_ and yield_.
 */
#include "rcf/FontRewrite.h"

#include <QDir>

#include "rcf/LoadedFont.h"
#include "rcf/RcfSaver.h"

namespace gw {

QString FontRewrite::changedOnDisk(const QString& path) { return FileWriter::changedOnDisk(path); }

bool FontRewrite::lock(QString& error) { return lock_.acquire(path_, error, yield_); }

bool FontRewrite::read(LoadedFont& font, QString& error) { return loadFontStreamed(path_, font, error); }

// The lock is released before asking and stays released after a no; after a yes it is taken again,
// and the file's identity must still equal `askedAbout`, else the changed-on-disk message is
// given.
bool FontRewrite::askUnlocked(const std::function<bool()>& question, const FileIdentity& askedAbout, bool& declined,
                              QString& error) {
    declined = false;
    lock_.release();
    // Nothing of the font is held while a person decides: another writer may
    // go ahead, and the identity check below then refuses.
    if (!question()) {
        declined = true;
        return false;
    }
    if (!lock(error)) return false;
    if (FileIdentity::of(path_) != askedAbout) {
        error = changedOnDisk(path_);
        return false;
    }
    return true;
}

bool FontRewrite::write(FileWriter& writer, const LoadedFont& font, const SavePlan& plan, QString& error) {
    return saveFontStreamed(path_, font, plan, writer, error);
}

bool FontRewrite::writeStreamed(FileWriter& writer, const FileIdentity& read, const FileWriter::Producer& produce,
                                QString& error) {
    return writer.writeAtomically(path_, produce, error, &read, yield_);
}

}  // namespace gw
