#pragma once

#include <optional>
#include <vector>

#include <QString>

namespace gw {

// "17-94,160": glyph slots from 1 to 190, single or as rising ranges, each
// slot once, blanks allowed around an item but nothing else in the text (no
// blank inside an item, no sign): the one
// reading of a slot list, for every option, recipe key and the window's
// "Slots" field. Rising in the result; nullopt with the reason in `error`
// (naming `what`, e.g. "--slots") otherwise.
std::optional<std::vector<int>> parseGlyphSlots(const QString& text, const QString& what, QString& error);

}  // namespace gw
