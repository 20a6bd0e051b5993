#pragma once

#include <optional>

#include <QString>

#include "model/CodePage.h"
#include "model/RenderMap.h"
#include "model/RenderMapSource.h"

namespace gw {

class FontModel;

// The render map in force for a font: its source, and what the source needs
// read once (a file's table, a code page's decoding). A records map follows
// each typeface's own records, so the map is asked for per typeface.
class RenderMapChoice {
public:
    // The built-in map.
    RenderMapChoice() = default;

    // Parses a source ("built-in", "records:CODEPAGE" or a path) and reads
    // what it needs; on failure returns false with a sentence and keeps the
    // choice it had.
    bool choose(const QString& sourceText, QString& error);

    const RenderMapSource& source() const { return source_; }

    // The code page the map names: a records map's, a CSV map's code page
    // line; nullopt for the built-in map and a CSV map without one.
    std::optional<CodePage> namedCodePage() const;

    // The map of `typeface` (from 1) in `model`.
    RenderMap mapFor(const FontModel& model, int typeface) const;

private:
    RenderMapSource source_;
    std::optional<CodePage> codePage_;  // Records
    RenderMap fileMap_;                 // File
};

}  // namespace gw
