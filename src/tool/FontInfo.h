#pragma once

#include <QByteArray>
#include <QString>

namespace gw {

struct LoadedFont;
class RenderMapChoice;

// What "rcftool info" prints: the font name, the character count, and each
// typeface's name, details, block count and number of glyph records. Given a
// render map, also the map and how many slots of each typeface it covers,
// within the slider's reach (slots 1 to the character count + 1) and beyond.
QString fontInfoText(const LoadedFont& font, const RenderMapChoice* map = nullptr);
QByteArray fontInfoJson(const LoadedFont& font, const RenderMapChoice* map = nullptr);

}  // namespace gw
