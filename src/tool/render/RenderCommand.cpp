#include "tool/render/RenderCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <map>

#include "edit/LetterRoom.h"
#include "edit/LetterInk.h"
#include "edit/NewLetters.h"
#include "edit/BatchPlan.h"
#include "edit/CellRules.h"
#include "edit/MappedSlots.h"
#include "edit/MarginScan.h"
#include "maps/RenderMapChoice.h"
#include "model/FontEdit.h"
#include "model/FontModel.h"
#include "exchange/PrintableText.h"
#include "rcf/FileWriter.h"
#include "rcf/FontLock.h"
#include "rcf/LoadedFont.h"
#include "rcf/RcfFile.h"
#include "rcf/RcfSaver.h"
#include "tool/RcfTool.h"
#include "tool/RenderOptions.h"
#include "views/RenderLabelLook.h"

namespace gw {

namespace {

// The font the command line asks for, as "Choose Font" would give it: what
// the options leave out stays as the dialog first shows it (the RenderLabel's
// own font, white, the default quality); the size as its field keeps it, to
// two decimals. A font file names its own face: its family and style, so the
// face drawn is the file's, not another of its family.
bool renderFontOf(const RenderRequest& request, const RenderScene& scene, RenderFontChoice& choice, QString& error) {
    const QFont current = scene.defaultFont;
    choice.family = QFontInfo(current).family();
    choice.pointSize = float(current.pointSizeF() > 0 ? current.pointSizeF() : QFontInfo(current).pointSizeF());
    choice.bold = request.bold;
    choice.italic = request.italic;
    if (!request.fontFile.isEmpty()) {
        const int id = QFontDatabase::addApplicationFont(request.fontFile);
        const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        const QRawFont face(request.fontFile, 12);
        if (families.isEmpty() || !face.isValid()) {
            error = QStringLiteral("%1 is no font file that can be loaded (TTF, OTF or PCF).")
                        .arg(QDir::toNativeSeparators(request.fontFile));
            return false;
        }
        choice.family = families.first();
        choice.styleName = face.styleName();
        // The face's own weight and slant; --bold and --italic still add theirs.
        choice.bold = choice.bold || face.weight() >= QFont::DemiBold;
        choice.italic = choice.italic || face.style() != QFont::StyleNormal;
    } else if (!request.family.isEmpty()) {
        if (!QFontDatabase::families().contains(request.family)) {
            error = QStringLiteral("No font family \"%1\" is installed.").arg(request.family);
            return false;
        }
        choice.family = request.family;
    }
    if (request.pointSize) choice.pointSize = float(*request.pointSize);
    choice.pointSize = float(std::clamp(std::round(double(choice.pointSize) * 100.0) / 100.0, 1.0, 999.0));
    choice.underline = request.underline;
    choice.strikeOut = request.strikeOut;
    choice.color = request.color ? *request.color : QColor(Qt::white);
    if (request.antialias) choice.quality.antialias = *request.antialias;
    if (request.hinting) choice.quality.hinting = RenderQuality::Hinting(*request.hinting);
    if (request.supersample) choice.quality.supersample = *request.supersample;
    return true;
}

QString describeFont(const RenderFontChoice& c) {
    const QString face = c.styleName.isEmpty() ? c.family : c.family + QLatin1Char(' ') + c.styleName;
    return QStringLiteral("Font: %1, %2 pt%3%4")
        .arg(face)
        .arg(c.pointSize)
        .arg(c.bold ? QStringLiteral(", bold") : QString())
        .arg(c.italic ? QStringLiteral(", italic") : QString());
}

// The slots the batch renders: slider values 16 to 90 of the ticked ranges
// that the slider reaches (glyph slot = slider value + 1), or the map's slots
// within the slider's reach; narrowed to --slots.
std::vector<int> slotsToRender(const RenderRequest& request, const RenderMap& map, const OpenedCodes& opened,
                               int typeface, int sliderMaximum) {
    std::vector<int> candidates;
    if (request.map.isEmpty()) {
        for (int v : rangeSliderValues(request.ranges, sliderMaximum)) candidates.push_back(v + 1);
    } else {
        candidates = mappedSlotsInReach(map, 0, sliderMaximum);
    }
    if (request.newOnly) candidates = newLetterSlots(opened, map, typeface, candidates);
    std::vector<int> rendered;
    for (int slot : candidates)
        if (request.slotList.empty() || std::binary_search(request.slotList.begin(), request.slotList.end(), slot))
            rendered.push_back(slot);
    return rendered;
}

// The pixels of a glyph's box, before the edit, to tell afterwards whether
// the glyph changed: its record or a pixel of its box (before or after).
class GlyphSnapshot {
public:
    GlyphSnapshot(const FontModel& model, int typeface) : model_(model), typeface_(typeface) {}

    void keep(int slot) {
        const GlyphRecord r = model_.glyph(typeface_, slot);
        records_[slot] = r;
        const int block = r.blockNumber() + 1;
        if (!blocks_.count(block)) {
            std::vector<uint8_t>& pixels = blocks_[block];
            pixels.resize(size_t(kBlockBytes));
            model_.blockPixels(typeface_, block, pixels.data());
        }
    }

    int widthBefore(int slot) const { return records_.at(slot).width(); }

    bool changed(int slot) const {
        const GlyphRecord a = records_.at(slot), b = model_.glyph(typeface_, slot);
        if (a.image() != b.image()) return true;
        const std::vector<uint8_t>& before = blocks_.at(a.blockNumber() + 1);
        const int64_t top = int64_t(a.top()) + 1, left = int64_t(a.left()) + 1;
        const int firstRow = int(std::max<int64_t>(top, 1)), firstCol = int(std::max<int64_t>(left, 1));
        const int lastRow = int(std::min<int64_t>(top + a.height() - 1, kBlockSide));
        const int lastCol = int(std::min<int64_t>(left + a.width() - 1, kBlockSide));
        for (int row = firstRow; row <= lastRow; ++row)
            for (int col = firstCol; col <= lastCol; ++col)
                if (before[size_t((row - 1) * kBlockSide + (col - 1))] !=
                    model_.pixel(typeface_, a.blockNumber() + 1, row, col))
                    return true;
        return false;
    }

private:
    const FontModel& model_;
    int typeface_;
    std::map<int, GlyphRecord> records_;
    std::map<int, std::vector<uint8_t>> blocks_;
};

QString slotName(int slot, const RenderMap& map) {
    const QString c = map.text(slot);
    return !c.isEmpty() ? QStringLiteral("slot %1 '%2'").arg(slot).arg(c) : QStringLiteral("slot %1").arg(slot);
}

// "&Save Entire Font": every typeface's blocks, and every glyph width and
// placement that changed, over the file as it was read; the file is replaced
// only if it is still what was read.
bool saveEntireFont(const QString& path, const LoadedFont& font, QString& error, FileWriter& writer) {
    SavePlan plan;
    for (int t = 1; t <= font.typefaceCount(); ++t) plan.typefaces.push_back(t);
    plan.writeGlyphWidths = true;
    plan.writeGlyphPlacement = true;
    QByteArray saved;
    if (!buildSavedBytes(font.file.bytes, font.layout, *font.model, plan, saved, error)) return false;
    if (saved == font.file.bytes) return true;
    RcfFileSnapshot now;
    QString unused;
    if (!readRcfFile(path, now, unused) || now.bytes != font.file.bytes) {
        error = QStringLiteral("%1 changed on disk during the render; it is left as it is.")
                    .arg(QDir::toNativeSeparators(path));
        return false;
    }
    return writer.writeAtomically(path, saved, error, &font.file.identity);
}

}  // namespace

int runRenderCommand(const QStringList& arguments, QTextStream& out, QTextStream& err, FileWriter& writer) {
    RenderRequest request;
    QString error, help;
    if (!parseRenderArguments(arguments, request, error, help)) {
        err << printableText(error) << "\n" << QStringLiteral("Try \"rcftool render --help\".") << "\n";
        err.flush();
        return kToolUsage;
    }
    if (!help.isEmpty()) {
        out << help;
        return kToolOk;
    }
    // Names and fields from outside reach the terminal with their control
    // characters escaped.
    const auto refuse = [&err](const QString& why) {
        err << printableText(why) << "\n";
        err.flush();
        return kToolRefused;
    };
    const auto progress = [&err](const QString& step) {
        err << printableText(step) << "\n";
        err.flush();
    };

    // The inputs of the batch, as the window would hold them after "Choose
    // Font", the adjust fields and the range boxes.
    BatchInput batch;
    batch.scene = systemRenderScene();
    batch.settings.topAdjust = request.topAdjust;
    batch.settings.leftAdjust = request.leftAdjust;
    if (request.choosesFont()) {
        RenderFontChoice choice;
        if (!renderFontOf(request, batch.scene, choice, error)) return refuse(error);
        batch.settings.font = choice;
    }

    const QString fontPath = QFileInfo(request.fontPath).absoluteFilePath();
    progress(QStringLiteral("Opening %1").arg(QDir::toNativeSeparators(fontPath)));
    // No other writer reads or writes the font from here to the save.
    FontWriteLock lock;
    if (!request.dryRun && !lock.acquire(fontPath, error)) return refuse(error);
    LoadedFont font;
    if (!loadFont(fontPath, font, error)) return refuse(error);
    const int t = request.typeface;
    if (t > font.typefaceCount())
        return refuse(QStringLiteral("%1 has %2 typefaces, not %3.")
                          .arg(QDir::toNativeSeparators(fontPath))
                          .arg(font.typefaceCount())
                          .arg(t));
    if (batch.settings.font) progress(describeFont(*batch.settings.font));

    // The map in force is the one asked for, or the built-in one: never what
    // the window remembers of the file.
    RenderMapChoice maps;
    if (!maps.choose(request.map.isEmpty() ? QStringLiteral("built-in") : request.map, error)) return refuse(error);
    const RenderMap map = maps.mapFor(*font.model, t);

    // What each slot stood for as the font was opened.
    const OpenedCodes opened = OpenedCodes::of(*font.model);
    batch.typeface = t;
    batch.map = &map;
    batch.opened = &opened;
    batch.glyphSlots = slotsToRender(request, map, opened, t, font.sliderMaximum);
    if (request.newOnly && batch.glyphSlots.empty()) {
        out << QStringLiteral("Typeface %1: no new letters\n").arg(t);
        return kToolOk;
    }
    if (!request.slotList.empty() && batch.glyphSlots.empty())
        return refuse(request.map.isEmpty()
                          ? QStringLiteral("None of the slots of --slots is rendered by the ticked ranges.")
                          : QStringLiteral("None of the slots of --slots is mapped within the slider's reach."));

    // The margins the window measures as it opens the font, with every range
    // box ticked as it starts.
    scanMargins(*font.model, t, kAllRanges, 0, font.sliderMaximum);

    if (request.strict) {
        // A letter the render font lacks would be drawn from whatever font
        // this machine has: the build would depend on it.
        const LetterCheck check(batch.scene, batch.settings);
        QStringList lacking;
        for (int slot : batch.glyphSlots) {
            const QString text = map.text(slot);
            const QString drawnFrom = check.fallbackFamily(text);
            if (!drawnFrom.isEmpty())
                lacking << QStringLiteral("Slot %1: %2").arg(slot).arg(check.describeFallback(text, drawnFrom));
        }
        if (!lacking.isEmpty())
            return refuse(lacking.join(QLatin1Char('\n')) +
                          QStringLiteral("\n--strict: the render font lacks %1 of the letters; nothing was written.")
                              .arg(lacking.size()));
    }

    GlyphSnapshot before(*font.model, t);
    for (int slot : batch.glyphSlots) before.keep(slot);
    if (request.findRoom) {
        // Cells sized to the letters, as Translate, "Find Room for New
        // &Letters" gives them, before anything is drawn.
        LetterRoomInput room;
        room.typeface = t;
        room.letters = newLetterSlots(opened, map, t, batch.glyphSlots);
        room.map = &map;
        room.opened = &opened;
        room.scene = batch.scene;
        room.settings = batch.settings;
        const RoomPlan plan = findRoomForLetters(*font.model, room);
        if (!plan.placed()) return refuse(plan.message);
        for (const PlacedBox& box : plan.boxes)
            progress(QStringLiteral("Slot %1 '%2': cell of %3 x %4 in block %5")
                         .arg(box.slot)
                         .arg(map.text(box.slot))
                         .arg(box.placement.width)
                         .arg(box.placement.height)
                         .arg(box.block));
        roomEdit(*font.model, t, plan).redo(*font.model);
    }

    progress(QStringLiteral("Rendering %1 glyphs of typeface %2").arg(batch.glyphSlots.size()).arg(t));
    FontEdit edit;
    for (const BatchGlyph& glyph : planBatch(*font.model, batch, edit)) {
        if (glyph.cut.any()) progress(describeInkCut(glyph.slot, map.text(glyph.slot), glyph.cut, glyph.cell));
        if (!glyph.fallbackNote.isEmpty())
            progress(QStringLiteral("Slot %1: %2").arg(glyph.slot).arg(glyph.fallbackNote));
    }
    edit.redo(*font.model);

    if (request.dryRun) {
        // What the save would write, and nothing written.
        for (int slot : batch.glyphSlots)
            out << QStringLiteral("%1: width %2 -> %3\n")
                       .arg(slotName(slot, map))
                       .arg(before.widthBefore(slot))
                       .arg(font.model->glyph(t, slot).width());
        return kToolOk;
    }
    progress(QStringLiteral("Saving %1").arg(QDir::toNativeSeparators(fontPath)));
    if (!saveEntireFont(fontPath, font, error, writer)) return refuse(error);
    if (!writer.notice().isEmpty()) progress(writer.notice());
    int changed = 0;
    for (int slot : batch.glyphSlots)
        if (before.changed(slot)) ++changed;
    out << QStringLiteral("Typeface %1: %2 glyphs changed\n").arg(t).arg(changed);
    return kToolOk;
}

}  // namespace gw
