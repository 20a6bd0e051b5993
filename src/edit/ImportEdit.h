#pragma once

#include <functional>

namespace gw {

class FontEdit;
class FontModel;
struct TypefaceImport;

// An import (rcftool import, the window's "I&mport Typeface...") as a planned
// edit of one typeface: the pixels of its blocks, and for a typeface with
// glyphs the block number, left, top, width and height of slots 1..190; every
// other byte of a record is kept, and only what changes is planned. The model
// is only read. `afterBlock` runs after each block is compared (a whole
// typeface's blocks are 6.4 MB): the window yields there under its guard.
FontEdit planImport(const FontModel& model, int typeface, const TypefaceImport& import,
                    const std::function<void()>& afterBlock = {});

// The import planned and applied at once, for a program without a history.
void applyTypefaceImport(FontModel& model, int typeface, const TypefaceImport& import);

}  // namespace gw
