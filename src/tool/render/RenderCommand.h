#pragma once

#include <QStringList>
#include <QTextStream>

namespace gw {

class FileWriter;

// `rcftool render`: what the window's "Choose Font", "Top adjust" and "Left
// adjust", the range boxes or a render map, "BATCH" and File, "&Save Entire
// Font" do, without a window: for one typeface (--typeface N and its
// options), or for every typeface a build recipe names (--recipe FILE), in
// one open and one save. Needs a QApplication (the offscreen platform does).
// Exit codes as runRcfTool's.
int runRenderCommand(const QStringList& arguments, QTextStream& out, QTextStream& err, FileWriter& writer);

}  // namespace gw
