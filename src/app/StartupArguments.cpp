/*
 * Turns the command line into a StartupRequest: Run with an optional font path, Print with help or
 * version text, or UsageError with a message. parseStartupArgumentsAroundQt parses the raw
 * arguments first and parses again only when that pass failed on unknown options, after Qt has
 * removed its own. openFontAtStart makes the path absolute and hands it to the session's file
 * loading.
 */
#include "app/StartupArguments.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include "app/MainWindow.h"
#include "editor/FileCommands.h"

namespace gw {

StartupRequest parseStartupArguments(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Edits the bitmap fonts of a game, stored in RCF files."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FONT"), QStringLiteral("An RCF font to open at start."),
                                 QStringLiteral("[FONT]"));
    StartupRequest request;
    if (!parser.parse(arguments)) {
        request.action = StartupRequest::Action::UsageError;
        request.text = parser.errorText();
        // Only this flag sends parseStartupArgumentsAroundQt to its second pass.
        request.unknownOptions = !parser.unknownOptionNames().isEmpty();
        return request;
    }
    // --help-all, which addHelpOption also accepts, prints the same text.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        request.action = StartupRequest::Action::Print;
        // The parser names the program after argv[0], or a placeholder before
        // the application object exists; the editor's name is always the same.
        QString text = parser.helpText();
        // Example: "Usage: ./a.out [options] [FONT]" has the name between index 7 and "
        // [options]", which becomes "glyphwright". When "Usage: " is missing, name is -1 + 7 = 6
        // and the text is left alone.
        const qsizetype name = text.indexOf(QStringLiteral("Usage: ")) + 7;
        const qsizetype end = text.indexOf(QStringLiteral(" [options]"));
        if (name >= 7 && end > name) text.replace(name, end - name, QStringLiteral("glyphwright"));
        request.text = text;
        return request;
    }
    if (parser.isSet(version)) {
        request.action = StartupRequest::Action::Print;
        request.text = QStringLiteral("Glyphwright %1\n").arg(QStringLiteral(GLYPHWRIGHT_VERSION));
        return request;
    }
    const QStringList fonts = parser.positionalArguments();
    if (fonts.size() > 1) {
        request.action = StartupRequest::Action::UsageError;
        request.text = QStringLiteral("Only one font can be opened at a time.");
        return request;
    }
    if (!fonts.isEmpty()) request.fontPath = fonts.first();
    return request;
}

StartupRequest parseStartupArgumentsAroundQt(const QStringList& raw,
                                             const std::function<QStringList()>& afterQt) {
    const StartupRequest first = parseStartupArguments(raw);
    // Success, Print and errors about known options are returned at once, without calling afterQt.
    if (first.action != StartupRequest::Action::UsageError || !first.unknownOptions) return first;
    return parseStartupArguments(afterQt());
}

bool openFontAtStart(MainWindow& window, const QString& path) {
    // The open dialog hands over absolute paths; the path field shows the same.
    return window.session().files->loadFile(QFileInfo(path).absoluteFilePath());
}

}  // namespace gw
