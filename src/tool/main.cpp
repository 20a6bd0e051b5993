#include <cstdio>
#include <memory>

#include <QApplication>
#include <QCoreApplication>
#include <QTextStream>

#include "rcf/FileWriter.h"
#include "tool/RcfTool.h"
#include "tool/RenderOptions.h"
#include "tool/render/ProofCommand.h"
#include "tool/render/RenderCommand.h"

// rcftool needs no display: a plain QCoreApplication reads and writes PNG
// through QImage. Only `render` runs the editor's window, on the offscreen
// platform, whatever display there is or is not.
int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    // proof draws its captions with the system's fonts, as render draws letters.
    const bool proof = gw::isProofCommand(arguments);
    const bool render = gw::isRenderCommand(arguments) || proof;
    if (render) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // The offscreen platform's notes (no runtime folder, no window
        // manager for size hints) are no news in a font build; Qt's critical
        // messages still go to the error stream.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
        });
    }
    const std::unique_ptr<QCoreApplication> app =
        render ? std::make_unique<QApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("rcftool"));
    QCoreApplication::setApplicationVersion(QStringLiteral(GLYPHWRIGHT_VERSION));
    QTextStream out(stdout), err(stderr);
    gw::FileWriter writer;
    const int code = proof    ? gw::runProofCommand(QCoreApplication::arguments(), out, err)
                     : render ? gw::runRenderCommand(QCoreApplication::arguments(), out, err, writer)
                              : gw::runRcfTool(QCoreApplication::arguments(), out, err, writer);
    out.flush();
    err.flush();
    return code;
}
