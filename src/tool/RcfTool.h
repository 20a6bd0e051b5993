#pragma once

#include <QStringList>
#include <QTextStream>

namespace gw {

class FileWriter;

// Exit codes of rcftool.
enum ToolExit { kToolOk = 0, kToolRefused = 1, kToolUsage = 2 };

// The whole of rcftool behind main(): `arguments` as QCoreApplication gives
// them (the program name first). Results go to `out`; refusals, usage errors
// and progress lines to `err`. `writer` is the seam an import saves through.
int runRcfTool(const QStringList& arguments, QTextStream& out, QTextStream& err, FileWriter& writer);

}  // namespace gw
