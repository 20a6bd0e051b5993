/*
 * Reads the options of rcftool place into a request and carries it out on the font file. read
 * checks the typeface, the optional width and height, and the slot list. placeSlots then locks the
 * font through FontRewrite, reads it, asks findRoom for boxes, and applies the plan to the model
 * as an edit. It writes back only that typeface's glyph placement and reports each box. The lock
 * must come before the read, and the read before the write. An error before the write leaves the
 * file as it was.
 */
#include "tool/PlaceCommand.h"

#include <QDir>

#include "exchange/PrintableText.h"
#include "edit/SlotList.h"
#include "model/Bounds.h"
#include "model/StrictNumbers.h"
#include "edit/FindRoom.h"
#include "rcf/FileWriter.h"
#include "rcf/FontRewrite.h"
#include "rcf/LoadedFont.h"
#include "rcf/RcfFile.h"
#include "rcf/RcfSaver.h"

namespace gw {

bool PlaceOptions::read(const QCommandLineParser& parser, PlaceRequest& request, QString& why) const {
    if (!parser.isSet(typeface) || !parser.isSet(slotList)) {
        why = QStringLiteral("place takes FONT --typeface N --slots LIST.");
        return false;
    }
    // Parses one option strictly within low and high. On failure it sets why, naming the option by
    // its first name and echoing the text as given, such as "--width takes a whole number from 1
    // to …, not "abc"."
    const auto whole = [&](const QCommandLineOption& option, int low, int high, int& value) {
        const QString text = parser.value(option);
        const std::optional<int> v = parseWholeNumber(text, low, high);
        if (v) {
            value = *v;
            return true;
        }
        why = QStringLiteral("--%1 takes a whole number from %2 to %3, not \"%4\".")
                  .arg(option.names().first())
                  .arg(low)
                  .arg(high)
                  .arg(text);
        return false;
    };
    if (!whole(typeface, 1, kLastTypefaceInfo, request.typeface)) return false;
    // Width and height stay 0 unless given, and a 0 in the request leaves the box size to
    // findRoom's defaults.
    if (parser.isSet(width) && !whole(width, 1, kBlockSide, request.width)) return false;
    if (parser.isSet(height) && !whole(height, 1, kBlockSide, request.height)) return false;
    const std::optional<std::vector<int>> chosen =
        parseGlyphSlots(parser.value(slotList), QStringLiteral("--slots"), why);
    // On a bad list, parseGlyphSlots has already set why and the request's slots are left
    // unchanged.
    if (chosen) request.glyphSlots = *chosen;
    return chosen.has_value();
}

bool placeSlots(const PlaceRequest& request, FileWriter& writer, QTextStream& out, QString& error) {
    // No other writer reads or writes the font from here to the end.
    FontRewrite rewrite(request.fontPath);
    LoadedFont font;
    if (!rewrite.lock(error) || !rewrite.read(font, error)) return false;
    const int t = request.typeface;
    // read bounded the typeface only by kLastTypefaceInfo, so it is checked here against this
    // font's own count.
    if (t < 1 || t > font.typefaceCount()) {
        error = QStringLiteral("The font has %1 typefaces; there is no typeface %2.").arg(font.typefaceCount()).arg(t);
        return false;
    }
    if (!font.hasGlyphTable(t)) {
        error = QStringLiteral("Typeface %1 has no glyph table: its slots have no records in the file.").arg(t);
        return false;
    }
    const RoomPlan plan = findRoom(*font.model, {t, request.glyphSlots, request.width, request.height});
    if (!plan.placed()) {
        error = plan.message;
        return false;
    }
    // The plan is applied through the room edit, redone once on the model, so the model holds the
    // new block numbers and placements before the save.
    roomEdit(*font.model, t, plan).redo(*font.model);

    SavePlan save;
    // Only typeface t's glyph placement fields are written, so the rest of the file is not
    // rewritten from the model.
    save.typefaces = {t};
    save.writeGlyphPlacement = true;
    if (!rewrite.write(writer, font, save, error)) return false;
    // "box" or "boxes" follows the count. The line goes through printableText because the path
    // comes from outside.
    out << printableText(QStringLiteral("Placed %1 glyph %2 of %3 x %4 pixels in typeface %5 of %6:\n")
                             .arg(plan.boxes.size())
                             .arg(plan.boxes.size() == 1 ? QStringLiteral("box") : QStringLiteral("boxes"))
                             .arg(plan.width)
                             .arg(plan.height)
                             .arg(t)
                             .arg(QDir::toNativeSeparators(request.fontPath)));
    for (const PlacedBox& box : plan.boxes)
        out << QStringLiteral("  slot %1: block %2, left %3, top %4\n")
                   .arg(box.slot)
                   .arg(box.block)
                   .arg(box.placement.left)
                   .arg(box.placement.top);
    return true;
}

}  // namespace gw
