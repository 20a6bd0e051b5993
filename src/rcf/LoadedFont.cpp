/*
 * Reads, checks and saves fonts without the editor's window. loadFont reads the file whole and
 * walks it into a fresh model, while checkFontFile only validates through a stream's direct reads.
 * loadFontStreamed validates the same way, then walks a single pass that must find the validated
 * bytes unchanged, building into a local LoadedFont that reaches the caller only on success.
 * saveFontStreamed reopens the file, streams the saved bytes through a hash into the writer, and
 * checks the reopened file against the read.
 */
#include "rcf/LoadedFont.h"

#include <QDir>

#include "rcf/ContentHash.h"
#include "rcf/FontOpening.h"
#include "rcf/FontRewrite.h"
#include "rcf/RcfFileStream.h"
#include "rcf/RcfFormat.h"
#include "rcf/RcfSaveStream.h"
#include "rcf/RcfWalker.h"
#include "rcf/WalkCallbacks.h"

namespace gw {

namespace {
// The walk's report goes nowhere: the model is all that is wanted.
class QuietWalkCallbacks : public WalkCallbacks {
public:
    // The walk's setSliderMaximum writes straight into the caller's field through this reference,
    // so these callbacks must not outlive it.
    explicit QuietWalkCallbacks(int& sliderMaximum, std::function<void(int typeface)> started = {})
        : sliderMaximum_(sliderMaximum), started_(std::move(started)) {}
    void appendLine(const std::string&) override {}
    // Each section starts with its name.
    void addTypefaceName(const std::string&) override {
        // Sections are numbered from 1 in the order they start: the first section passes 1, the
        // second 2.
        if (started_) started_(++typefaces_);
    }
    int typefacesStarted() const { return typefaces_; }
    void setProgress(int) override {}
    void setSliderMaximum(int maximum) override { sliderMaximum_ = maximum; }
    void setSliderValue(int) override {}

private:
    int& sliderMaximum_;
    std::function<void(int typeface)> started_;
    int typefaces_ = 0;
};
}  // namespace

bool loadFont(const QString& path, LoadedFont& font, QString& error) {
    ValidationResult checked;
    if (!readFontForOpening(path, font.file, checked, error)) return false;
    font.layout = checked.layout;
    font.fontName = fontNameOf(viewOf(font.file.bytes));
    // A fresh model, so that a LoadedFont used before keeps nothing of its earlier font.
    font.model = std::make_unique<FontModel>();
    QuietWalkCallbacks quiet(font.sliderMaximum);
    walkRcf(viewOf(font.file.bytes), *font.model, quiet);
    return true;
}

bool checkFontFile(const QString& path, QString& error) {
    RcfFileStream file;
    if (!file.open(path, error)) return false;
    const ValidationResult checked = validateRcf(file.direct());
    if (file.failed()) {
        error = QStringLiteral("The file %1 cannot be read: %2.").arg(QDir::toNativeSeparators(path), file.failure());
        return false;
    }
    if (!checked.ok) {
        error = openingRefusal(path, checked.message);
        return false;
    }
    return true;
}

bool loadFontStreamed(const QString& path, LoadedFont& font, QString& error,
                      const std::function<void(LoadedFont& font, int typeface)>& typefaceRead) {
    RcfFileStream file;
    if (!file.open(path, error)) return false;
    const RecordingSource recorded(file.direct());
    const ValidationResult checked = validateRcf(recorded);
    // Checked before the validation result: a failed read gives zeros, so validation's message
    // would describe bytes never read.
    if (file.failed()) {
        error = QStringLiteral("The file %1 cannot be read: %2.").arg(QDir::toNativeSeparators(path), file.failure());
        return false;
    }
    if (!checked.ok) {
        error = openingRefusal(path, checked.message);
        return false;
    }
    // The walk must find the structure where validation read it.
    file.expectUnchanged(recorded.seen());
    LoadedFont read;
    read.layout = checked.layout;
    // Read through direct(), so the pass still starts at byte 0; the length is a single byte, 0 to
    // 255.
    const int nameLength = file.direct().at(rcf::kFontNameLengthOffset);
    read.fontName.resize(size_t(nameLength));
    file.direct().read(rcf::kFontNameOffset, nameLength, reinterpret_cast<uint8_t*>(read.fontName.data()));
    // A section starting means the one before it was read whole; the last is
    // whole when the walk ends.
    const auto started = [&](int t) {
        // When section 3 starts, typeface 2 is reported; the first section's start reports
        // nothing.
        if (t > 1 && typefaceRead) typefaceRead(read, t - 1);
    };
    QuietWalkCallbacks quiet(read.sliderMaximum, started);
    walkRcf(file.pass(), *read.model, quiet);
    // The last typeface has no following section, so it is reported here; nothing is reported when
    // no section started.
    if (typefaceRead && quiet.typefacesStarted() > 0) typefaceRead(read, quiet.typefacesStarted());
    // Takes the pass to the end; on failure `font` is untouched, since `read` is moved into it
    // only afterwards.
    if (!file.finish(read.contentHash, error)) return false;
    read.file.path = path;
    read.file.size = file.size();
    read.file.modified = file.modified();
    // What a save of bytes computed from this read may write over.
    read.file.identity = file.identity();
    font = std::move(read);
    return true;
}

bool saveFontStreamed(const QString& path, const LoadedFont& font, const SavePlan& plan, FileWriter& writer,
                      QString& error) {
    const QString changed = FileWriter::changedOnDisk(path);
    RcfFileStream target;
    if (!target.open(path, error)) return false;
    bool unchanged = false;
    // Returning false stops the writer with `why`, and the file keeps its bytes.
    const auto produce = [&](const FileWriter::Write& write, QString& why) {
        ContentHash written;
        const auto hashedWrite = [&](const char* data, int64_t size) {
            written.addData(data, size_t(size));
            return write(data, size);
        };
        if (!streamSavedBytes(target.direct(), target.pass(), font.layout, *font.model, plan, hashedWrite, why))
            return false;
        QByteArray targetHash;
        // The reopened file must match the read in size, modification time and content hash, or
        // the save is refused with the changed-on-disk message.
        if (!target.finish(targetHash, why) || target.size() != font.file.size ||
            target.modified() != font.file.modified || targetHash != font.contentHash) {
            why = changed;
            return false;
        }
        // The same bytes again: the file is left alone.
        if (written.result() == font.contentHash) {
            // This write stops, but `unchanged` makes the save report success.
            unchanged = true;
            return false;
        }
        return true;
    };
    // Over exactly the file the font was read from: the writer compares it
    // with the read's identity just before replacing it.
    const bool replaced =
        FontRewrite(path).writeStreamed(writer, font.file.identity, FileWriter::Producer(produce), error);
    return replaced || unchanged;
}

}  // namespace gw
