/*
 * Carries out the codes command. It settles the code page, either from the name given or from the
 * one the map itself names, then locks and reads the font through a FontRewrite. For each typeface
 * that has a glyph table (or only the one asked for), it plans the map's codes and applies them to
 * the in-memory model. It then writes every typeface back with glyph placement. Output is printed
 * only after the write succeeds, so a refusal at any step prints nothing but the error.
 */
#include "tool/CodesCommand.h"

#include <QDir>

#include "exchange/PrintableText.h"
#include "edit/MapCodes.h"
#include "edit/MappedSlots.h"
#include "maps/RenderMapChoice.h"
#include "model/CodePage.h"
#include "model/FontModel.h"
#include "rcf/FileWriter.h"
#include "rcf/FontRewrite.h"
#include "rcf/LoadedFont.h"
#include "rcf/RcfFile.h"
#include "rcf/RcfSaver.h"

namespace gw {

bool writeMapCodes(const QString& fontPath, const RenderMapChoice& map, const QString& codePageName, int typeface,
                   FileWriter& writer, QTextStream& out, QString& error) {
    std::optional<CodePage> codePage = CodePage::named(codePageName);
    if (codePageName.isEmpty()) {
        // The code page the map names: a CSV map's code page line, a records map's own.
        codePage = map.namedCodePage();
        if (!codePage) {
            error = QStringLiteral("The map names no code page: give --codepage CP.");
            return false;
        }
    } else if (!codePage) {
        error = QStringLiteral("\"%1\" is not one of the code pages %2.")
                    .arg(codePageName, offeredCodePages().join(QStringLiteral(", ")));
        return false;
    }
    // No other writer reads or writes the font from here to the end.
    FontRewrite rewrite(fontPath);
    LoadedFont font;
    if (!rewrite.lock(error) || !rewrite.read(font, error)) return false;
    // A typeface of 0 means all of them. For example, asking for typeface 4 of a three-typeface
    // font is refused with "The font has 3 typefaces" before any edit is made.
    if (typeface > 0 && (typeface > font.typefaceCount() || !font.hasGlyphTable(typeface))) {
        error = typeface > font.typefaceCount()
                    ? QStringLiteral("The font has %1 typefaces; there is no typeface %2.").arg(font.typefaceCount()).arg(typeface)
                    : QStringLiteral("Typeface %1 has no glyph table: it has no codes to write.").arg(typeface);
        return false;
    }
    QStringList lines, notes;
    for (int t = 1; t <= font.typefaceCount(); ++t) {
        if (!font.hasGlyphTable(t) || (typeface > 0 && t != typeface)) continue;
        const RenderMap m = map.mapFor(*font.model, t);
        // The slots the slider reaches are the font's characters; the others
        // are named and left alone, as render leaves them.
        CodesPlan plan = planMapCodes(*font.model, t, m, *codePage, mappedSlotsInReach(m, 0, font.sliderMaximum()));
        const QString beyond = describeBeyondReach(m, font.sliderMaximum());
        if (!beyond.isEmpty()) notes << QStringLiteral("Typeface %1: %2\n").arg(t).arg(beyond);
        // A refusal in any typeface ends the command even if earlier typefaces were already edited
        // in the model, because nothing reaches the file until every plan has succeeded.
        if (!plan.ok) {
            error = QStringLiteral("Typeface %1: %2").arg(t).arg(plan.refusal);
            return false;
        }
        // The edit changes only the loaded model; the file changes at rewrite.write.
        plan.edit.redo(*font.model);
        lines << QStringLiteral("Typeface %1: %2 codes written in %3\n").arg(t).arg(plan.changed).arg(codePage->name());
    }

    SavePlan save;
    // Every typeface is listed in the save, not just the edited ones.
    for (int t = 1; t <= font.typefaceCount(); ++t) save.typefaces.push_back(t);
    save.writeGlyphPlacement = true;
    if (!rewrite.write(writer, font, save, error)) return false;
    // Notes about slots beyond the slider's reach are printed before the count lines.
    for (const QString& line : notes) out << printableText(line);
    for (const QString& line : lines) out << printableText(line);
    return true;
}

}  // namespace gw
