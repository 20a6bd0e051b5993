#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>

#include "model/FontEdit.h"

namespace gw {

class FontModel;
struct EditorState;

// The history of font edits: one step per Copy Glyph, batch or other edit of
// the font, each keeping only the bytes it changed. The unsaved-edits flags
// of the EditorState follow the history's clean point, which an open and a
// whole-font save set.
class FontHistory : public QObject {
    Q_OBJECT
public:
    // The oldest steps are forgotten beyond this many.
    static constexpr int kStepLimit = 200;

    FontHistory(FontModel& model, EditorState& state, QObject* parent = nullptr);

    // Adds an edit already made in the model as one step. `typeface` and
    // `slot` name the glyph the step is about (slot 0: no single glyph). An
    // edit that changed nothing adds no step.
    void push(const QString& text, FontEdit edit, int typeface, int slot = 0);

    // Refused (false) while a load, save, scan or batch runs, or when there is
    // nothing to undo or redo.
    bool undo();
    bool redo();

    void clear();                      // a font was opened
    void markSaved();                  // the whole font was saved
    void markTypefaceSaved(int typeface);  // the pixels of one typeface were saved

    QUndoStack& stack() { return stack_; }
    const QUndoStack& stack() const { return stack_; }
    // What the steps keep in memory, in bytes.
    size_t memorySize() const;

signals:
    // An undo or a redo wrote a step's bytes back into the model.
    void stepApplied(int typeface, int slot);
    // The font changed: a step was added, undone or redone.
    void fontChanged();

private:
    friend class FontEditCommand;
    void updateUnsavedEdits();

    FontModel& model_;
    EditorState& state_;
    QUndoStack stack_;
};

}  // namespace gw
