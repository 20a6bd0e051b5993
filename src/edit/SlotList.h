#pragma once

#include <optional>
#include <vector>

#include <QString>

namespace gw {

// "17-94,160": glyph slots from 1 to 190, single or as rising ranges, as a
// batch is narrowed to them (rcftool render --slots, the window's "Slots"
// field). Rising and each once in the result; nullopt with the reason in
// `error` (naming `what`, e.g. "--slots") otherwise.
std::optional<std::vector<int>> parseGlyphSlots(const QString& text, const QString& what, QString& error);

}  // namespace gw
