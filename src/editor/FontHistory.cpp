#include "editor/FontHistory.h"

#include <QUndoCommand>

#include <algorithm>

#include "editor/EditorState.h"
#include "model/FontModel.h"

namespace gw {

// One step: the bytes an edit changed. The edit is already in the model when
// the step is pushed, so the redo that pushing runs only writes the same bytes
// again; the views are told of the later undos and redos only.
class FontEditCommand : public QUndoCommand {
public:
    FontEditCommand(FontHistory& history, const QString& text, FontEdit edit, int typeface, int slot)
        : QUndoCommand(text), history_(history), edit_(std::move(edit)), typeface_(typeface), slot_(slot) {}

    void undo() override {
        edit_.undo(history_.model_);
        emit history_.stepApplied(typeface_, slot_);
    }
    void redo() override {
        edit_.redo(history_.model_);
        if (pushed_) emit history_.stepApplied(typeface_, slot_);
        pushed_ = true;
    }

    const FontEdit& edit() const { return edit_; }

private:
    FontHistory& history_;
    FontEdit edit_;
    int typeface_;
    int slot_;
    bool pushed_ = false;
};

FontHistory::FontHistory(FontModel& model, EditorState& state, QObject* parent)
    : QObject(parent), model_(model), state_(state) {
    stack_.setUndoLimit(kStepLimit);
    connect(&stack_, &QUndoStack::indexChanged, this, [this] {
        updateUnsavedEdits();
        emit fontChanged();
    });
    connect(&stack_, &QUndoStack::cleanChanged, this, [this] { updateUnsavedEdits(); });
}

void FontHistory::push(const QString& text, FontEdit edit, int typeface, int slot) {
    if (edit.changesNothing()) return;
    stack_.push(new FontEditCommand(*this, text, std::move(edit), typeface, slot));
}

bool FontHistory::undo() {
    if (state_.busy || !stack_.canUndo()) return false;
    stack_.undo();
    return true;
}

bool FontHistory::redo() {
    if (state_.busy || !stack_.canRedo()) return false;
    stack_.redo();
    return true;
}

void FontHistory::clear() {
    stack_.clear();
    updateUnsavedEdits();
}

void FontHistory::markSaved() {
    stack_.setClean();
    updateUnsavedEdits();
}

void FontHistory::markTypefaceSaved(int typeface) {
    const bool onlyThisTypeface = stack_.cleanIndex() >= 0 && !state_.recordEdits && !state_.unknownEdits &&
                                  (state_.pixelEdits.none() ||
                                   (state_.pixelEdits.count() == 1 && typeface >= 0 && typeface < 16 &&
                                    state_.pixelEdits.test(size_t(typeface))));
    if (onlyThisTypeface) {
        stack_.setClean();
    } else if (typeface >= 0 && typeface < 16 && state_.pixelEdits.test(size_t(typeface))) {
        // The file now holds this typeface's pixels but not the other edits:
        // no point of the history matches the file any more.
        stack_.resetClean();
    }
    updateUnsavedEdits();
}

size_t FontHistory::memorySize() const {
    size_t size = 0;
    for (int i = 0; i < stack_.count(); ++i)
        size += static_cast<const FontEditCommand*>(stack_.command(i))->edit().memorySize();
    return size;
}

void FontHistory::updateUnsavedEdits() {
    // What lies between the clean point and the present step is unsaved; with
    // no clean point every step may be.
    const int clean = stack_.cleanIndex(), index = stack_.index();
    const bool noCleanPoint = clean < 0;
    const int from = noCleanPoint ? 0 : std::min(clean, index);
    const int to = noCleanPoint ? stack_.count() : std::max(clean, index);
    state_.clearEdits();
    state_.unknownEdits = noCleanPoint && !stack_.isClean();
    for (int i = from; i < to; ++i) {
        const FontEdit& edit = static_cast<const FontEditCommand*>(stack_.command(i))->edit();
        const FontEdit::Typefaces pixels = edit.pixelTypefaces();
        for (size_t t = 0; t < state_.pixelEdits.size(); ++t)
            if (pixels.test(t)) state_.pixelEdits.set(t);
        if (edit.recordTypefaces().any()) state_.recordEdits = true;
    }
}

}  // namespace gw
