#pragma once

#include <QString>

namespace gw {

class RenderMap;

// A render map file is small: anything larger is refused unread.
constexpr qint64 kRenderMapFileMaxBytes = 1024 * 1024;

// Reads a CSV render map (see RenderMap::fromCsv). Only a regular file (or a
// link to one) of at most kRenderMapFileMaxBytes is read, and never more than
// that; a refusal names the file, and the line for a line that is refused.
// On failure `map` is left as it was.
bool readRenderMapFile(const QString& path, RenderMap& map, QString& error);

// Writes the map as CSV (RenderMap::toCsv) into `path`, whole or not at all.
bool saveRenderMapFile(const QString& path, const RenderMap& map, QString& error);

}  // namespace gw
