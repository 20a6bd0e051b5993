#include <cstdio>
#include <memory>

#include <QApplication>
#include <QTimer>

#include "app/ApplicationIdentity.h"
#include "app/MainWindow.h"
#include "app/StartStyle.h"
#include "app/StartupArguments.h"
#include "app/WindowPlacement.h"
#include "model/FontModel.h"
#include "rcf/SafeFiles.h"

int main(int argc, char** argv) {
    gw::ignoreFileSizeSignal();
    QApplication::setApplicationName(QStringLiteral("Glyphwright"));
    QApplication::setApplicationVersion(QStringLiteral(GLYPHWRIGHT_VERSION));
    // --help, --version and our own mistakes are answered before the
    // application connects to a display; an option we do not know may be one
    // of Qt's (-style, -platform, -reverse), so that line is parsed again once
    // QApplication has taken Qt's options out of argv.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    std::unique_ptr<QApplication> app;
    const gw::StartupRequest request = gw::parseStartupArgumentsAroundQt(arguments, [&] {
        app = std::make_unique<QApplication>(argc, argv);
        return QApplication::arguments();
    });
    if (request.action == gw::StartupRequest::Action::Print) {
        std::fputs(request.text.toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (request.action == gw::StartupRequest::Action::UsageError) {
        std::fprintf(stderr, "%s\nTry \"glyphwright --help\".\n", request.text.toLocal8Bit().constData());
        return 2;
    }
    if (!app) app = std::make_unique<QApplication>(argc, argv);
    // The icon, and the id the desktop file has, so that docks match the
    // window to its launcher.
    gw::announceToDesktop();
    gw::installStartStyle();

    // The one font model of the process.
    gw::FontModel model;
    gw::MainWindow window(model);
    gw::restorePlacement(&window);
    if (!request.fontPath.isEmpty()) {
        // Once the event loop runs, so a refusal's message box has its window.
        QTimer::singleShot(0, &window, [&window, path = request.fontPath] { gw::openFontAtStart(window, path); });
    }
    return app->exec();
}
