#pragma once

#include <functional>

#include <QString>

#include "maps/RenderMapChoice.h"

namespace gw {

class FileWriter;
struct LoadedFont;

// Reports a step of a long export or import ("Exporting typeface 2 of 3: Medium").
using ExchangeProgress = std::function<void(const QString& step)>;

// Writes every typeface of the font into DIR/NN-<name>/ (see TypefaceFolder),
// creating DIR when missing, each glyphs.csv's character column from the
// typeface's map in `maps`. Afterwards the tree holds exactly the font: the
// block files, glyph tables and NN-<name> folders an earlier export left that
// this font does not have are removed. DIR may be a symbolic link; any link
// inside it is refused, naming it, and so is any entry an export does not make,
// checked before the first file is written.
bool exportFont(const LoadedFont& font, const QString& dir, QString& error, const ExchangeProgress& progress = {},
                const RenderMapChoice& maps = RenderMapChoice());

// Reads the folder tree at `dir` back into the font file at `fontPath`, in
// place: the blocks' pixels and the records' left, top, width and height,
// nothing else. The tree must hold exactly one folder per typeface, named as
// the export names it. The saved bytes are computed from the file as read, the
// file's layout is checked again, and the file is replaced through `writer`
// (a temporary file renamed over it) only if it did not change meanwhile; on
// any refusal it keeps every byte. An import that changes nothing leaves the
// file as it is without writing it.
bool importFont(const QString& fontPath, const QString& dir, FileWriter& writer, QString& error,
                const ExchangeProgress& progress = {});

}  // namespace gw
