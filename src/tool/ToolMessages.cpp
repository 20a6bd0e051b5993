/*
 * Writes the tool's one-line messages to the error stream, flushing each at once, and returns the
 * matching exit code; two helpers put the tool's name into parser help and find the command a line
 * names.
 */
#include "tool/ToolMessages.h"

#include <QStringList>

#include "exchange/PrintableText.h"
#include "tool/RcfTool.h"

namespace gw {

int usageError(QTextStream& err, const QString& why, const QString& command) {
    const QString help = command.isEmpty() ? QStringLiteral("rcftool --help")
                                           : QStringLiteral("rcftool %1 --help").arg(command);
    err << "rcftool: " << printableText(why) << "\n" << QStringLiteral("Try \"%1\".").arg(help) << "\n";
    err.flush();
    return kToolUsage;
}

int refusal(QTextStream& err, const QString& why) {
    err << "rcftool: " << printableText(why) << "\n";
    err.flush();
    return kToolRefused;
}

void progressLine(QTextStream& err, const QString& step) {
    err << printableText(step) << "\n";
    err.flush();
}

QString helpNamingTool(QString helpText) {
    // Without "Usage: " indexOf gives -1 and name 6, which the check rejects; in "Usage: ./x
    // [options]" name is 7 and end 10, so "./x" becomes "rcftool".
    const qsizetype name = helpText.indexOf(QStringLiteral("Usage: ")) + 7;
    const qsizetype end = helpText.indexOf(QStringLiteral(" [options]"));
    if (name >= 7 && end > name) helpText.replace(name, end - name, QStringLiteral("rcftool"));
    return helpText;
}

bool namesCommand(const QStringList& arguments, const QString& name) {
    for (qsizetype i = 1; i < arguments.size(); ++i)
        if (!arguments.at(i).startsWith(QLatin1Char('-'))) return arguments.at(i) == name;
    return false;
}

}  // namespace gw
