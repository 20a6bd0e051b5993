#pragma once

#include <vector>

#include <QByteArray>
#include <QString>

#include "model/RenderMap.h"
#include "model/TypefaceImport.h"

namespace gw {

class FontModel;

// One line of glyphs.csv: slot,character,block,left,top,width,height.
struct GlyphCsvLine {
    int line = 0;         // 1-based line of the file, for messages
    int slot = 0;         // 1..190
    int block = 0;        // the record's block number as stored, 0-based
    GlyphPlacement placement;
};

// The glyph table of a typeface as CSV: a header line, then one line per slot
// 1..190 with the character `map` draws into the slot, in UTF-8 (quoted where
// CSV needs it; empty for an unmapped slot).
QByteArray glyphCsvOf(const FontModel& model, int typeface, const RenderMap& map = RenderMap());

// Parses glyphs.csv. Accepts CRLF line ends, a UTF-8 byte order mark and blank
// lines; the character column is only checked to be a field. On failure
// returns false with "line N: ..." (the caller names the file).
bool parseGlyphCsv(const QByteArray& bytes, std::vector<GlyphCsvLine>& lines, QString& error);

extern const char* const kGlyphCsvHeader;

}  // namespace gw
