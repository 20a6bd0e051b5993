#pragma once

#include <QString>
#include <QStringList>

namespace gw {

class MainWindow;

// What the command line asks of the editor: `glyphwright [FONT]`, or
// --help / --version, which print and end before any window exists.
struct StartupRequest {
    enum class Action { Run, Print, UsageError };
    Action action = Action::Run;
    QString text;      // what to print (Print) or why the line is wrong (UsageError)
    QString fontPath;  // Run: the font to open at start, or empty
};

// Parses the arguments as QCoreApplication would give them (program name
// first). Needs no application object, so --help works without a display.
StartupRequest parseStartupArguments(const QStringList& arguments);

// Opens the font given on the command line exactly as File, "&Open..." opens
// the file picked in its dialog (same checks, same refusal message).
bool openFontAtStart(MainWindow& window, const QString& path);

}  // namespace gw
