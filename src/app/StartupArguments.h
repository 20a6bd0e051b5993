#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace gw {

class MainWindow;

// What the command line asks of the editor: `glyphwright [FONT]`, or
// --help / --version, which print and end before any window exists.
struct StartupRequest {
    enum class Action { Run, Print, UsageError };
    Action action = Action::Run;
    QString text;      // what to print (Print) or why the line is wrong (UsageError)
    QString fontPath;  // Run: the font to open at start, or empty
    // UsageError only for options the editor does not know, which may be Qt's
    // own (-style, -platform, -reverse): the application object takes those.
    bool unknownOptions = false;
};

// Parses the arguments as QCoreApplication would give them (program name
// first). Needs no application object, so --help works without a display.
StartupRequest parseStartupArguments(const QStringList& arguments);

// What main does with the command line: first the raw arguments, so --help,
// --version and the editor's own mistakes are answered before any display is
// looked for. Only when the line holds options the editor does not know is it
// parsed again from `afterQt`, called once the QApplication exists and has
// taken Qt's own options out: it gives what is left.
StartupRequest parseStartupArgumentsAroundQt(const QStringList& raw,
                                             const std::function<QStringList()>& afterQt);

// Opens the font given on the command line exactly as File, "&Open..." opens
// the file picked in its dialog (same checks, same refusal message).
bool openFontAtStart(MainWindow& window, const QString& path);

}  // namespace gw
