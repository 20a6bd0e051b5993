#pragma once

#include <QStringList>
#include <QTextStream>

namespace gw {

class FileWriter;

// `rcftool render`: the editor's own main window, on whatever platform the
// QApplication runs (rcftool picks the offscreen one), driven as a user
// would drive it: File, "&Open...", the typeface selector, "Choose Font",
// "Top adjust" and "Left adjust", the four range boxes, "BATCH" (or "Render
// NewGlyph" and "Copy Glyph" slot by slot for --slots) and File, "&Save
// Entire Font". Needs a QApplication. Exit codes as runRcfTool's.
int runRenderCommand(const QStringList& arguments, QTextStream& out, QTextStream& err, FileWriter& writer);

}  // namespace gw
