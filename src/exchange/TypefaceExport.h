#pragma once

#include <QString>
#include <QStringList>

#include "model/RenderMap.h"

namespace gw {

class FontModel;
class YieldHook;

// Writes one typeface into `folder` (created when missing): every block as an
// 8-bit greyscale 128 x 128 PNG, block-001.png on, and glyphs.csv when the
// typeface has a glyph table, its character column from `map`. Each file is
// written whole or not at all. The blocks are encoded (zlib's fastest level)
// and written on every core; the caller waits, yielding through `yield` when
// given.
//
// The folder is checked before anything is written: a symbolic link in it (or
// the folder itself a link) is refused, never followed, and so is any entry an
// export does not make, so nothing of the user's is ever written over or
// deleted. Block files and a glyphs.csv of an earlier export that this
// typeface does not have are removed after the new files are written, so the
// folder holds exactly the typeface.
bool exportTypeface(const FontModel& model, int typeface, bool hasGlyphTable, const QString& folder,
                    QString& error, const RenderMap& map = RenderMap(), YieldHook* yield = nullptr);

// The check of exportTypeface on its own: `stale` gets the earlier export's
// files to remove afterwards.
bool checkTypefaceFolder(const QString& folder, int blockCount, bool hasGlyphTable, QStringList& stale,
                         QString& error);

// Writes the files of one typeface into a folder checkTypefaceFolder passed,
// creating it when missing.
bool writeTypefaceFiles(const FontModel& model, int typeface, bool hasGlyphTable, const QString& folder,
                        QString& error, const RenderMap& map = RenderMap(), YieldHook* yield = nullptr);

// Removes files and empty folders an earlier export left; false naming the
// first that would not go.
bool removeStale(const QStringList& paths, QString& error);

// The refusals an export gives for an entry it will not touch.
QString linkRefusal(const QString& path);
QString foreignEntryRefusal(const QString& path);

}  // namespace gw
