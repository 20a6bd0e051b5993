#pragma once

#include <QString>
#include <QTextStream>

namespace gw {

class FileWriter;
class RenderMapChoice;

// rcftool codes FONT --map M --codepage CP: "Write Map into Codes" for every
// typeface that has glyphs (or `typeface` alone, when not 0), written into FONT in place through the exact save
// (only if the file did not change meanwhile). Prints one line per typeface.
// False with the reason (a character the code page lacks, naming its slot)
// and the file untouched otherwise.
bool writeMapCodes(const QString& fontPath, const RenderMapChoice& map, const QString& codePageName, int typeface,
                   FileWriter& writer, QTextStream& out, QString& error);

}  // namespace gw
