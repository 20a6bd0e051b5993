#pragma once

#include <QByteArray>
#include <QString>

namespace gw {

struct LoadedFont;

// What "rcftool info" prints: the font name, the character count, and each
// typeface's name, details, block count and number of glyph records.
QString fontInfoText(const LoadedFont& font);
QByteArray fontInfoJson(const LoadedFont& font);

}  // namespace gw
