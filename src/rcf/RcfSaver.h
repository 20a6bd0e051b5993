#pragma once

#include <functional>
#include <vector>

#include <QByteArray>
#include <QString>

#include "model/FontModel.h"
#include "rcf/FileWriter.h"
#include "rcf/RcfLayout.h"
#include "rcf/WalkCallbacks.h"

namespace gw {

// The bytes of a saved file, computed from the target's present bytes: the
// pixel areas of the written typefaces' blocks, and (for the whole-font save)
// the width bytes of every glyph record, slots 1..190, whose width in the model
// differs from the target's. Every other byte stays as it is.
struct SavePlan {
    std::vector<int> typefaces;     // 1-based typefaces whose blocks are written
    bool writeGlyphWidths = false;  // whole-font save only
    // Left, top, width, height, block number and character code of slots
    // 1..190 where the model's differ from the target's (an import, the
    // metrics, a glyph moved to another block); the records' other bytes stay.
    bool writeGlyphPlacement = false;
};

// Refuses (false, with a clear message) a target that does not have the loaded
// font's layout at the positions that would be written, and edits that would
// change the target's layout (a pixel that is also the "F" starting the next
// typeface section). Calls onBlock(t, b) before each block is written: the
// caller yields and steps its progress there (the two saves step it
// differently). `out` is only meaningful when the result is true.
bool buildSavedBytes(const QByteArray& target, const RcfLayout& loaded, const FontModel& model,
                     const SavePlan& plan, QByteArray& out, QString& error,
                     const std::function<void(int typeface, int block)>& onBlock = {});

// The checks buildSavedBytes makes before it writes, shared with the streamed
// save: the plan writes only where the loaded font, the target (`present`) and
// the model agree.
bool checkSavePlan(const RcfLayout& present, const RcfLayout& loaded, const FontModel& model, const SavePlan& plan,
                   QString& error);
// The refusal of edits that would make the target walk differently (`after`
// is the validation of the edited bytes).
QString layoutChangeMessage(const RcfLayout& present, const ValidationResult& after);

}  // namespace gw
