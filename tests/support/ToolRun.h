#pragma once

// rcftool run in this process, its two streams kept: what the command-line
// tests check.

#include <QString>
#include <QStringList>
#include <QTextStream>

#include "rcf/FileWriter.h"
#include "tool/RcfTool.h"

namespace gw::testsupport {

struct ToolRun {
    int code = -1;
    QString out;
    QString err;
};

// `args` without the program name; the writer is the tool's own unless one is given.
inline ToolRun runTool(QStringList args, FileWriter* writer = nullptr) {
    args.prepend(QStringLiteral("rcftool"));
    ToolRun run;
    QTextStream out(&run.out), err(&run.err);
    FileWriter ownWriter;
    run.code = runRcfTool(args, out, err, writer ? *writer : ownWriter);
    out.flush();
    err.flush();
    return run;
}

}  // namespace gw::testsupport
