#pragma once

#include <memory>
#include <string>

#include <QString>

#include "model/FontModel.h"
#include "rcf/RcfFile.h"
#include "rcf/RcfLayout.h"

namespace gw {

// A font file read, validated and walked into a model of its own, with no
// window: what a program without the editor's window works on.
struct LoadedFont {
    RcfFileSnapshot file;
    RcfLayout layout;
    std::string fontName;
    std::unique_ptr<FontModel> model = std::make_unique<FontModel>();
    // The glyph slider's maximum the window would have: the header's
    // character count, within the slider's bounds.
    int sliderMaximum = 0;

    int typefaceCount() const { return int(layout.typefaces.size()); }
    bool hasGlyphTable(int typeface) const {
        return typeface >= 1 && typeface <= typefaceCount() && layout.typefaces[size_t(typeface - 1)].hasGlyphTable;
    }
};

// Refuses the files the editor refuses, with the editor's message.
bool loadFont(const QString& path, LoadedFont& font, QString& error);

}  // namespace gw
