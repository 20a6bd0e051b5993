#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QString>

#include "model/FontModel.h"
#include "rcf/RcfFile.h"
#include "rcf/RcfLayout.h"
#include "rcf/RcfSaver.h"

namespace gw {

// A font file read, validated and walked into a model of its own, with no
// window: what a program without the editor's window works on.
struct LoadedFont {
    RcfFileSnapshot file;
    // Of a font read by loadFontStreamed: the hash (ContentHash) of the bytes
    // read, which `file` then does not hold.
    QByteArray contentHash;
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

// The same as the window opens a font: read once through a stream, in
// windows, never held whole (`font.file` keeps the path, size and
// modification, not the bytes). Also refuses a file written to while it was
// read. `typefaceRead(t)`, when given, runs as soon as the walk has read
// typeface t whole (its blocks and glyph table), in order, before the read is
// known to be whole: what it finds stands only if the load then succeeds.
bool loadFontStreamed(const QString& path, LoadedFont& font, QString& error,
                      const std::function<void(LoadedFont& font, int typeface)>& typefaceRead = {});

// Whether the editor would open the file, from the few structure bytes
// validation reads (no walk, nothing held): the refusal loadFontStreamed
// gives, or true.
bool checkFontFile(const QString& path, QString& error);

// Saves a font read by loadFontStreamed in place as the window saves it: the
// file's bytes with the plan's pixels and records over them, streamed into a
// temporary file that replaces it. Refuses, leaving the file as it was, a
// file that is no longer the one read. Writes nothing when nothing changed.
bool saveFontStreamed(const QString& path, const LoadedFont& font, const SavePlan& plan, FileWriter& writer,
                      QString& error);

}  // namespace gw
