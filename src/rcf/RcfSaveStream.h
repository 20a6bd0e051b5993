#pragma once

#include <cstdint>
#include <functional>

#include <QString>

#include "model/FontModel.h"
#include "rcf/ByteSource.h"
#include "rcf/RcfLayout.h"
#include "rcf/RcfSaver.h"

namespace gw {

// The saved file as buildSavedBytes computes it, but streamed: the target is
// read where validation needs it through `target`, and once, in file order,
// through `targetPass` (an RcfFileStream's direct() and pass(), or the same
// bytes in memory twice); the saved bytes go to `write` in that order (the target's bytes, with the plan's block pixels
// and glyph widths in their places), so neither file is ever held whole.
//
// Refuses exactly what buildSavedBytes refuses, with the same messages, and
// before `write` is first called: the target's layout is checked, and the
// edited bytes are validated where they lie (the target's bytes with the
// model's pixels and widths over them). onBlock(t, b) runs before each block's
// pixels are taken from the model, as in buildSavedBytes; should an edit made
// there change a byte that validation read, the result is false with the same
// refusal, after some bytes were written. A target that changes on disk while
// it is streamed (shorter, unreadable, or other bytes where validation read its
// structure) stops the save at the first such read, with
// changedWhileSavingMessage(). `write` returning false stops the save (false,
// error left empty: the writer knows why). Both validations
// yield through `yield` (when given) after each block they read.
bool streamSavedBytes(const ByteSource& target, const ByteSource& targetPass, const RcfLayout& loaded,
                      const FontModel& model, const SavePlan& plan,
                      const std::function<bool(const char* data, int64_t size)>& write, QString& error,
                      const std::function<void(int typeface, int block)>& onBlock = {},
                      YieldHook* yield = nullptr);

QString changedWhileSavingMessage();

}  // namespace gw
