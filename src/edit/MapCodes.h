#pragma once

#include <vector>

#include <QString>
#include <QStringList>

#include "model/FontEdit.h"

namespace gw {

class CodePage;
class FontModel;
class RenderMap;

// "Write Map into Codes": every mapped slot's record character code (image
// byte 8) becomes the code of the map's character in a single-byte code page,
// every other byte of the record kept. A character the code page lacks is
// refused, naming the slot, and nothing is planned.
struct CodesPlan {
    bool ok = false;
    QString refusal;
    FontEdit edit;    // the records that change, before and after
    int changed = 0;  // how many records' codes change
};
CodesPlan planMapCodes(const FontModel& model, int typeface, const RenderMap& map, const CodePage& codePage,
                       const std::vector<int>& mappedSlots);

// The mapped characters (in slot order, each once) that a header's character
// set does not list.
QStringList charactersMissingFrom(const QString& characterSet, const RenderMap& map,
                                  const std::vector<int>& mappedSlots);

}  // namespace gw
