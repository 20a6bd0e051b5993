#pragma once

#include <QStringList>
#include <QTextStream>

namespace gw {

// True when the command line names `proof` (its first argument that is not an
// option). The program then needs a QGuiApplication, for the captions.
bool isProofCommand(const QStringList& arguments);

// `rcftool proof FONT [--map M] [--text TEXT | --language LANG] [--typeface N]
// [--scale K] [--original FONT] --output PROOF.png`: the proof sheet
// (drawProofSheet) of every typeface with glyphs, or N's, written as a PNG.
// New letters are judged against the font read, or the original when given.
// Exit codes as runRcfTool's.
int runProofCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);

}  // namespace gw
