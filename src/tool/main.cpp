#include <cstdio>

#include <QCoreApplication>
#include <QTextStream>

#include "rcf/FileWriter.h"
#include "tool/RcfTool.h"

// rcftool needs no display: a plain QCoreApplication reads and writes PNG
// through QImage.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("rcftool"));
    QCoreApplication::setApplicationVersion(QStringLiteral(GLYPHWRIGHT_VERSION));
    QTextStream out(stdout), err(stderr);
    gw::FileWriter writer;
    const int code = gw::runRcfTool(QCoreApplication::arguments(), out, err, writer);
    out.flush();
    err.flush();
    return code;
}
