#pragma once

#include <QStringList>
#include <QTextStream>

namespace gw {

// True when the command line names `plan` (its first argument that is not an
// option); then runPlanCommand reads it.
bool isPlanCommand(const QStringList& arguments);

// `rcftool plan FONT --language LANG [--codepage CP] [--give-up CHARS]
// [--typeface N] [--output MAP.csv]`: the letters the language uses, which
// of them the font has, which are new and which the code page lacks; a slot
// for each new letter (see planLanguage) and the room each needs; with
// --output, the map that puts them there, naming its code page. Refuses (and
// writes nothing) when a new letter finds no slot or the code page lacks one.
// Exit codes as runRcfTool's.
int runPlanCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);

}  // namespace gw
