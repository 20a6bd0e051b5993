#include "editor/FontHistory.h"

#include <algorithm>

#include "editor/BusyGuard.h"
#include "editor/EditorState.h"
#include "model/FontModel.h"
#include "rcf/SafeFiles.h"

#include <unistd.h>

#include <cerrno>

namespace gw {

namespace {

// A block's pixels as the font file holds them, read where the open found
// them; false when the file cannot be read there.
bool readFileBlock(const QString& path, int64_t position, uint8_t* pixels) {
    if (path.isEmpty() || position <= 0) return false;
    QString error;
    const int fd = openRegularFile(path, error);
    if (fd < 0) return false;
    int64_t done = 0;
    while (done < kBlockBytes) {
        const ssize_t n = ::pread(fd, pixels + done, size_t(kBlockBytes - done), off_t(position + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += n;
    }
    ::close(fd);
    return done == kBlockBytes;
}

}  // namespace

FontHistory::FontHistory(FontModel& model, EditorState& state, size_t byteLimit, QObject* parent)
    : QObject(parent), model_(model), state_(state), byteLimit_(byteLimit), file_(model) {
    // The change marks read an edited block's old pixels back from the file
    // instead of holding a copy of every block an edit touched.
    file_.setBlockReader([this](int t, int b, uint8_t* pixels) {
        return readFileBlock(state_.loadedPath, model_.blockDataPosition(t, b), pixels);
    });
}

bool FontHistory::push(const QString& text, FontEdit edit, int typeface, int slot) {
    if (edit.changesNothing()) return false;
    BusyGuard busy(state_);
    // The steps that were undone go; a clean point among them is lost.
    while (count() > index_) {
        bytes_ -= steps_.back().bytes;
        steps_.pop_back();
    }
    if (clean_ > index_) clean_ = -1;
    Step step{text, std::move(edit), typeface, slot, 0};
    step.bytes = step.edit.memorySize() + size_t(text.size()) * sizeof(QChar);
    bytes_ += step.bytes;
    steps_.push_back(std::move(step));
    // The one place a new step's bytes go in; nothing runs in between.
    file_.keep(steps_.back().edit);
    steps_.back().edit.redo(model_);
    ++index_;
    trim();
    moved(FontChange::Kind::Done, &steps_.back());
    return true;
}

bool FontHistory::undo() {
    if (state_.busy || !canUndo()) return false;
    BusyGuard busy(state_);
    --index_;
    const Step& step = steps_[size_t(index_)];
    file_.keep(step.edit);
    step.edit.undo(model_);
    moved(FontChange::Kind::Undone, &step);
    return true;
}

bool FontHistory::redo() {
    if (state_.busy || !canRedo()) return false;
    BusyGuard busy(state_);
    const Step& step = steps_[size_t(index_)];
    file_.keep(step.edit);
    step.edit.redo(model_);
    ++index_;
    moved(FontChange::Kind::Redone, &step);
    return true;
}

bool FontHistory::isClean() const { return clean_ == index_ && !state_.hasUnsavedEdits(); }

void FontHistory::clear() {
    steps_.clear();
    index_ = 0;
    clean_ = 0;
    bytes_ = 0;
    file_.forget();
    moved(FontChange::Kind::Done, nullptr);
    emit fileFontChanged();
}

void FontHistory::markSaved() {
    clean_ = index_;
    file_.forget();
    updateUnsavedEdits();
    emit fileFontChanged();
}

void FontHistory::markTypefaceSaved(int typeface) {
    const bool onlyThisTypeface = clean_ >= 0 && !state_.recordEdits && !state_.unknownEdits &&
                                  (state_.pixelEdits.none() ||
                                   (state_.pixelEdits.count() == 1 && typeface >= 0 && typeface < 16 &&
                                    state_.pixelEdits.test(size_t(typeface))));
    if (onlyThisTypeface) {
        clean_ = index_;
    } else if (typeface >= 0 && typeface < 16 && state_.pixelEdits.test(size_t(typeface))) {
        // The file now holds this typeface's pixels but not the other edits:
        // no point of the history matches the file any more.
        clean_ = -1;
    }
    // Only the typeface's pixels went into the file, not its records.
    if (typeface >= 0 && typeface < 16) file_.forgetPixels(typeface);
    updateUnsavedEdits();
    emit fileFontChanged();
}

void FontHistory::trim() {
    // The oldest steps go first; the clean point goes with them when it lies
    // among them, as QUndoStack does with its limit.
    while (count() > 1 && index_ > 0 && (count() > kStepLimit || bytes_ > byteLimit_)) {
        bytes_ -= steps_.front().bytes;
        steps_.pop_front();
        --index_;
        clean_ = clean_ > 0 ? clean_ - 1 : -1;
    }
}

void FontHistory::moved(FontChange::Kind kind, const Step* step) {
    updateUnsavedEdits();
    emit undoTextChanged(undoText());
    emit redoTextChanged(redoText());
    emit canUndoChanged(canUndo());
    emit canRedoChanged(canRedo());
    if (!step) return;
    FontChange change;
    change.kind = kind;
    change.typeface = step->typeface;
    change.slot = step->slot;
    change.pixelTypefaces = step->edit.pixelTypefaces();
    change.recordTypefaces = step->edit.recordTypefaces();
    for (const FontEdit::PixelPatch& p : step->edit.pixelPatches()) {
        const std::pair<int, int> block{p.typeface, p.block};
        if (std::find(change.blocks.begin(), change.blocks.end(), block) == change.blocks.end())
            change.blocks.push_back(block);
    }
    emit changed(change);
}

void FontHistory::updateUnsavedEdits() {
    // What lies between the clean point and the present step is unsaved; with
    // no clean point every step may be.
    const bool noCleanPoint = clean_ < 0;
    const int from = noCleanPoint ? 0 : std::min(clean_, index_);
    const int to = noCleanPoint ? count() : std::max(clean_, index_);
    state_.clearEdits();
    state_.unknownEdits = noCleanPoint;
    for (int i = from; i < to; ++i) {
        const FontEdit& edit = steps_[size_t(i)].edit;
        const FontEdit::Typefaces pixels = edit.pixelTypefaces();
        for (size_t t = 0; t < state_.pixelEdits.size(); ++t)
            if (pixels.test(t)) state_.pixelEdits.set(size_t(t));
        if (edit.recordTypefaces().any()) state_.recordEdits = true;
    }
    if (isClean() != wasClean_) {
        wasClean_ = isClean();
        emit cleanChanged(wasClean_);
    }
}

}  // namespace gw
