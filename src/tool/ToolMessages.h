#pragma once

#include <QString>
#include <QTextStream>

namespace gw {

// How every rcftool command speaks: one line per refusal or usage error, each
// starting "rcftool: ", its text escaped for the terminal; a usage error also
// says where the help is. Each returns the exit code that goes with it.

// A usage error: "rcftool: WHY", then "Try "rcftool[ COMMAND] --help"."
// (`command` empty: the tool's own help). Returns kToolUsage.
int usageError(QTextStream& err, const QString& why, const QString& command = QString());
// A refusal or failure: "rcftool: WHY". Returns kToolRefused.
int refusal(QTextStream& err, const QString& why);
// A line of progress, as it is (no prefix): what is being done.
void progressLine(QTextStream& err, const QString& step);

// QCommandLineParser names the program after the path that started it (or
// the process around it) in its help; the tool's name is always "rcftool".
QString helpNamingTool(QString helpText);

// True when `name` is the first argument after the program that is not an
// option: the command the line names.
bool namesCommand(const QStringList& arguments, const QString& name);

}  // namespace gw
