#pragma once

#include <QString>

#include "rcf/LoadedFont.h"

namespace gw {

class FileWriter;

// Writes a build into another file: the bytes of the font read by
// loadFontStreamed (`font`, from `originalPath`) with the plan's pixels and
// records over them, through the checked writer (every write checked, synced,
// renamed into place). The original is only read, and refused if it changed
// since the first read. An output that does not exist yet is made first, empty
// and only by this call (never through a link or over another file); should
// the write fail, that empty file is removed again. An existing output (an
// earlier build) is replaced whole, or left as it was. The same bytes are
// written whether or not anything changed, so a build always has its file.
bool saveFontStreamedTo(const QString& originalPath, const QString& outputPath, const LoadedFont& font,
                        const SavePlan& plan, FileWriter& writer, QString& error);

// True when the two paths name one file (the same device and inode, links
// followed); false when either does not exist.
bool sameFile(const QString& a, const QString& b);

}  // namespace gw
