#pragma once

#include <deque>

#include <QObject>
#include <QString>

#include "edit/FileBaseline.h"
#include "model/FontEdit.h"

namespace gw {

class FontModel;
struct EditorState;

// What a step of the history did to the font, announced once the history has
// moved: the views, the preview line and the window follow it. `typeface` and
// `slot` name the glyph the step is about (slot 0: no single glyph).
struct FontChange {
    enum class Kind { Done, Undone, Redone };
    Kind kind = Kind::Done;
    int typeface = 0;
    int slot = 0;
    // What the step's bytes cover.
    FontEdit::Typefaces pixelTypefaces;
    FontEdit::Typefaces recordTypefaces;
    std::vector<std::pair<int, int>> blocks;  // (typeface, block) whose pixels changed
};

// The history of font edits, after Qt's undo framework: one step per Copy
// Glyph, batch, metrics change or import, each keeping only the bytes it
// changed. An edit is planned first, writing nothing; push() records it and
// applies it in one call, undo() and redo() move along the steps. Each of the
// three runs under the BusyGuard and processes no event while the model and
// the steps disagree; only once the history has moved is the change announced
// (still under the guard), so the redraw that follows may yield while no
// other command can start. The unsaved-edits flags of the EditorState follow
// the history's clean point, which an open and a whole-font save set.
class FontHistory : public QObject {
    Q_OBJECT
public:
    // The oldest steps are forgotten beyond this many, or beyond this many
    // bytes kept (the newest step always stays).
    static constexpr int kStepLimit = 200;
    static constexpr size_t kByteLimit = size_t(256) << 20;

    FontHistory(FontModel& model, EditorState& state, size_t byteLimit = kByteLimit, QObject* parent = nullptr);

    // Records a planned edit (nothing of it in the model yet) as one step and
    // applies it. `typeface` and `slot` name the glyph the step is about. An
    // edit that changes nothing adds no step (false). The command that pushes
    // checks first that nothing else runs, and may hold the guard itself.
    bool push(const QString& text, FontEdit edit, int typeface, int slot = 0);

    // Refused (false) while a load, save, scan or batch runs, or when there is
    // nothing to undo or redo.
    bool undo();
    bool redo();

    void clear();                      // a font was opened
    void markSaved();                  // the whole font was saved
    void markTypefaceSaved(int typeface);  // the pixels of one typeface were saved

    int count() const { return int(steps_.size()); }
    int index() const { return index_; }  // steps done; the next undo undoes step index() - 1
    bool canUndo() const { return index_ > 0; }
    bool canRedo() const { return index_ < count(); }
    QString undoText() const { return canUndo() ? steps_[size_t(index_ - 1)].text : QString(); }
    QString redoText() const { return canRedo() ? steps_[size_t(index_)].text : QString(); }
    // What the steps keep in memory, in bytes.
    size_t memorySize() const { return bytes_; }
    // True when the history stands where the file was opened or last saved
    // whole (the window's modified mark follows it).
    bool isClean() const;
    // The font as its file holds it: what the change marks, the Changes
    // window and Revert Glyph compare with.
    const FileBaseline& fileFont() const { return file_; }

signals:
    // The history moved and the model holds its new state.
    void changed(const gw::FontChange& change);
    // The Edit menu follows these.
    void undoTextChanged(const QString& text);
    void redoTextChanged(const QString& text);
    void canUndoChanged(bool can);
    void canRedoChanged(bool can);
    // The history reached or left the point the file holds, or the file
    // took in the edits (the window's modified mark).
    void cleanChanged(bool clean);
    // The file took in edits or another font was opened: what differs from
    // the file may have changed without a step.
    void fileFontChanged();

private:
    struct Step {
        QString text;
        FontEdit edit;
        int typeface = 0;
        int slot = 0;
        size_t bytes = 0;
    };

    void trim();
    void moved(FontChange::Kind kind, const Step* step);
    void updateUnsavedEdits();

    FontModel& model_;
    EditorState& state_;
    std::deque<Step> steps_;
    int index_ = 0;
    int clean_ = 0;  // the step index the file holds; -1: none does
    size_t bytes_ = 0;
    size_t byteLimit_;
    FileBaseline file_;
    bool wasClean_ = true;
};

}  // namespace gw
