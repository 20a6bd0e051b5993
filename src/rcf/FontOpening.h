#pragma once

#include <QString>

#include "rcf/RcfFile.h"
#include "rcf/RcfLayout.h"

namespace gw {

// Reads a font file whole and validates it, the way the editor opens one: on
// failure returns false with the one message the editor shows for that file
// ("... is not an RCF font: ...", "... is empty.", ...). Every program that opens
// a font goes through here, so they refuse the same files with the same words.
bool readFontForOpening(const QString& path, RcfFileSnapshot& file, ValidationResult& checked, QString& error);

// The message that refuses a file validation did not pass.
QString openingRefusal(const QString& path, const std::string& why);

// The font name of a file that passed validation (one character per byte).
std::string fontNameOf(ByteView bytes);

}  // namespace gw
