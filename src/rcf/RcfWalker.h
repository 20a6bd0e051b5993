#pragma once

#include "model/FontModel.h"
#include "rcf/RcfLayout.h"
#include "rcf/WalkCallbacks.h"

namespace gw {

// The file walk: fills the font model from the bytes of an RCF file and reports
// through the callbacks (report lines, typeface names, progress once per block,
// the glyph slider, a yield before every pixel byte and every glyph slot).
// Bytes past the end read as 0. The bytes should have passed validateRcf; the
// walk itself never indexes outside the tables whatever it is given.
void walkRcf(ByteView bytes, FontModel& model, WalkCallbacks& callbacks);
// The same over bytes read on demand; the walk reads them in file order, apart
// from steps of a few bytes back (a section starts 3 bytes before the offset
// after the last byte read).
void walkRcf(const ByteSource& bytes, FontModel& model, WalkCallbacks& callbacks);

}  // namespace gw
