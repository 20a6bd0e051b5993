#pragma once

#include <optional>

#include <QString>

#include "edit/RenderFontChoice.h"

namespace gw {

// The render font, its colour and its quality as last chosen for a font file,
// kept in that file's FontFileSettings.
void storeRenderFont(const QString& fontPath, const RenderFontChoice& choice);
// Nothing when none was stored for the file (or what was stored is unusable).
std::optional<RenderFontChoice> storedRenderFont(const QString& fontPath);

}  // namespace gw
