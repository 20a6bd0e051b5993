#include <QApplication>

#include "app/AppIcon.h"
#include "app/MainWindow.h"
#include "app/WindowPlacement.h"
#include "model/FontModel.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Glyphwright"));
    QApplication::setWindowIcon(gw::appIcon());

    // The one font model of the process.
    gw::FontModel model;
    gw::MainWindow window(model);
    gw::restorePlacement(&window);
    return app.exec();
}
