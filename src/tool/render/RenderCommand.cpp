#include "tool/render/RenderCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "exchange/PrintableText.h"
#include "tool/ToolMessages.h"
#include "edit/Batch.h"
#include "edit/BuildRecipe.h"
#include "edit/CellRules.h"
#include "edit/FamilyName.h"
#include "edit/FontChanges.h"
#include "edit/LetterComposer.h"
#include "edit/LetterInk.h"
#include "edit/MapCodes.h"
#include "edit/LetterRoom.h"
#include "edit/MappedSlots.h"
#include "edit/MarginScan.h"
#include "edit/NewLetters.h"
#include "edit/ReclaimUnreachable.h"
#include "edit/SizeMatch.h"
#include "maps/RenderMapChoice.h"
#include "model/CodePage.h"
#include "model/FontEdit.h"
#include "model/FontModel.h"
#include "rcf/BuildOutput.h"
#include "rcf/FileWriter.h"
#include "rcf/FontRewrite.h"
#include "rcf/LoadedFont.h"
#include "rcf/RcfFile.h"
#include "rcf/RcfSaver.h"
#include "rcf/SafeFiles.h"
#include "rcf/SaveJournal.h"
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
        // Read here, bounded, and handed to Qt as data: a FIFO, a device or a
        // huge file is refused before a byte of it is held.
        QByteArray bytes;
        if (!readBoundedFile(request.fontFile, kMaxOutlineFontBytes, QStringLiteral("a font file (TTF, OTF or PCF)"),
                             bytes, error))
            return false;
        const int id = QFontDatabase::addApplicationFontFromData(bytes);
        const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        const QRawFont face(bytes, 12);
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
        if (!familyByName(QFontDatabase::families(), request.family, choice.family, error)) return false;
    }
    if (request.pointSize) choice.pointSize = float(*request.pointSize);
    choice.pointSize = float(std::clamp(std::round(double(choice.pointSize) * 100.0) / 100.0, 1.0, 999.0));
    if (request.pixelSize) choice.pixelSize = *request.pixelSize;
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
    return QStringLiteral("Font: %1, %2%3%4")
        .arg(face)
        .arg(c.pixelSize > 0 ? QStringLiteral("%1 px").arg(c.pixelSize) : QStringLiteral("%1 pt").arg(c.pointSize))
        .arg(c.bold ? QStringLiteral(", bold") : QString())
        .arg(c.italic ? QStringLiteral(", italic") : QString());
}

// Which slots the batch renders: those of the ticked ranges, or the map's
// slots within the slider's reach; the new letters only; narrowed to --slots.
BatchChoice batchChoiceOf(const RenderRequest& request) {
    BatchChoice choice;
    choice.from = request.map.isEmpty() ? BatchChoice::From::Ranges : BatchChoice::From::Map;
    choice.ranges = request.ranges;
    choice.newLettersOnly = request.newOnly;
    choice.onlySlots = request.slotList;
    return choice;
}

// The glyphs' records and the pixels of their blocks before the edit: the
// font state the edit core's compareGlyph tells a changed glyph against (its
// record, or a pixel under its box before or after).
class GlyphSnapshot : public FontState {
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

    bool changed(int slot) const { return compareGlyph(*this, ModelState(model_), typeface_, slot).what != 0; }

    // What was kept; anything else as the model holds it now.
    GlyphRecord glyph(int typeface, int slot) const override {
        const auto kept = records_.find(slot);
        return typeface == typeface_ && kept != records_.end() ? kept->second : model_.glyph(typeface, slot);
    }
    uint8_t pixel(int typeface, int block, int row, int col) const override {
        const auto kept = blocks_.find(block);
        if (typeface != typeface_ || kept == blocks_.end() || row < 1 || row > kBlockSide || col < 1 ||
            col > kBlockSide)
            return model_.pixel(typeface, block, row, col);
        return kept->second[size_t((row - 1) * kBlockSide + (col - 1))];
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
// only if it is still what was read. With an output, the same bytes go there
// and the font read is left as it is.
bool saveEntireFont(const QString& path, const QString& outputPath, const LoadedFont& font, QString& error,
                    FileWriter& writer) {
    SavePlan plan;
    for (int t = 1; t <= font.typefaceCount(); ++t) plan.typefaces.push_back(t);
    plan.writeGlyphWidths = true;
    plan.writeGlyphPlacement = true;
    if (!outputPath.isEmpty()) return saveFontStreamedTo(path, outputPath, font, plan, writer, error);
    return saveFontStreamed(path, font, plan, writer, error);
}

// One typeface's part of the run: its options, and the batch they make.
struct TypefacePart {
    RenderRequest request;
    // From a recipe: its name, the typeface's heading line and each entry's.
    QString recipeName;
    const RecipeTypeface* entries = nullptr;
    BatchInput batch;
    RenderMap map;
    int sliderMaximum = 0;
    // With --new-only and composing: how new letters are composed (see
    // composingHook); the size that matches the typeface, when measured.
    bool compose = false;
    ComposeSetup composing;
    QString sizeNote;

    // How a refusal names the part: nothing on the command line; from a
    // recipe, the file and the line of the entry (one of `keys`) that asked
    // for what is refused, or the heading's.
    QString where(std::initializer_list<const char*> keys = {}) const {
        if (!entries) return QString();
        int line = entries->line;
        for (const RecipeEntry& e : entries->entries)
            for (const char* key : keys)
                if (e.key == QLatin1String(key)) line = e.line;
        return QStringLiteral("%1, line %2: typeface %3: ").arg(recipeName).arg(line).arg(entries->typeface);
    }
};

// The parts a recipe names, read with the command line's own rules.
bool partsOfRecipe(const RenderRequest& request, const BuildRecipe& recipe, std::vector<TypefacePart>& parts,
                   QString& error) {
    const QString name = QDir::toNativeSeparators(request.recipePath);
    const QString folder = QFileInfo(request.recipePath).absolutePath();
    for (const RecipeTypeface& t : recipe.typefaces) {
        TypefacePart part;
        QString why;
        if (!requestOfRecipe(t, request.fontPath, folder, part.request, why)) {
            error = name + QStringLiteral(", ") + why;
            return false;
        }
        part.recipeName = name;
        part.entries = &t;
        parts.push_back(std::move(part));
    }
    return true;
}

// Everything a part needs that does not depend on the font: its render font.
bool prepareFont(TypefacePart& part, QString& error) {
    const RenderRequest& request = part.request;
    part.batch.scene = systemRenderScene();
    part.batch.settings.topAdjust = request.topAdjust;
    part.batch.settings.leftAdjust = request.leftAdjust;
    if (request.choosesFont()) {
        RenderFontChoice choice;
        if (!renderFontOf(request, part.batch.scene, choice, error)) return false;
        part.batch.settings.font = choice;
    }
    return true;
}

// What needs the font: the typeface, the map in force and the slots it draws.
// `key` names the option that asked for what is refused (none: the typeface).
bool prepareSlots(TypefacePart& part, const LoadedFont& font, const OpenedCodes& opened, const QString& fontPath,
                  QString& error, const char*& key) {
    key = "";
    const RenderRequest& request = part.request;
    const int t = request.typeface;
    if (t > font.typefaceCount()) {
        error = QStringLiteral("%1 has %2 typefaces, not %3.")
                    .arg(QDir::toNativeSeparators(fontPath))
                    .arg(font.typefaceCount())
                    .arg(t);
        return false;
    }
    // The map in force is the one asked for, or the built-in one: never what
    // the window remembers of the file.
    RenderMapChoice maps;
    key = "map";
    if (!maps.choose(request.map.isEmpty() ? QStringLiteral("built-in") : request.map, error)) return false;
    // A typeface without a glyph table has no glyphs to draw into or place.
    key = "";
    if (!font.hasGlyphTable(t)) {
        error = describeNoGlyphTable(t);
        return false;
    }
    part.map = maps.mapFor(*font.model, t);
    part.batch.typeface = t;
    part.sliderMaximum = font.sliderMaximum();
    part.batch.opened = &opened;
    part.batch.glyphSlots = batchSlots(batchChoiceOf(request), part.map, opened, t, 0, font.sliderMaximum());
    if (!request.slotList.empty() && part.batch.glyphSlots.empty()) {
        key = "slots";
        error = request.map.isEmpty()
                    ? QStringLiteral("None of the slots of --slots is rendered by the ticked ranges.")
                    : QStringLiteral("None of the slots of --slots is mapped within the slider's reach.");
        return false;
    }
    if (!request.codes.isEmpty() && !CodePage::named(request.codes)) {
        key = "codes";
        error = QStringLiteral("\"%1\" is not one of the code pages %2.")
                    .arg(request.codes, offeredCodePages().join(QStringLiteral(", ")));
        return false;
    }
    // The render font at the size that matches the typeface: the size asked
    // for with --size match, and the marks' size whenever letters are composed.
    part.compose = request.newOnly && request.compose;
    part.composing = {t, &part.map, &opened, part.batch.scene, part.batch.settings, request.growCells};
    if (request.matchSize || part.compose) {
        const std::optional<SizeMatch> match =
            matchedPixelSize(*font.model, t, part.map, opened, part.batch.scene, part.batch.settings);
        if (request.matchSize && !match) {
            key = "size";
            error = QStringLiteral("Typeface %1 has no \"H\" or \"x\" of its own with ink: no size matches it.").arg(t);
            return false;
        }
        if (match) {
            part.composing.markSettings = withPixelSize(part.batch.scene, part.batch.settings, match->pixelSize);
            if (request.matchSize) part.batch.settings = part.composing.markSettings;
            part.sizeNote = describeSizeMatch(t, *match);
        }
    }
    if (request.strict) {
        // A letter the render font lacks would be drawn from whatever font
        // this machine has: the build would depend on it.
        key = "strict";
        const LetterCheck check(part.batch.scene, part.batch.settings);
        QStringList lacking;
        for (int slot : part.batch.glyphSlots) {
            const QString text = part.map.text(slot);
            const QString drawnFrom = check.fallbackFamily(text);
            if (!drawnFrom.isEmpty())
                lacking << QStringLiteral("Slot %1: %2").arg(slot).arg(check.describeFallback(text, drawnFrom));
        }
        if (!lacking.isEmpty()) {
            error = lacking.join(QLatin1Char('\n')) +
                    QStringLiteral("\n--strict: the render font lacks %1 of the letters; nothing was written.")
                        .arg(lacking.size());
            return false;
        }
    }
    return true;
}

// "Write Map into &Codes..." for a part that asks for it, after every part is
// drawn: its map's characters in its code page, into its records' codes.
bool writePartCodes(FontModel& model, const TypefacePart& part, int& changed, QString& error) {
    changed = 0;
    if (part.request.codes.isEmpty()) return true;
    const CodePage codePage = *CodePage::named(part.request.codes);
    CodesPlan plan = planMapCodes(model, part.batch.typeface, part.map, codePage,
                                  mappedSlotsInReach(part.map, 0, kFileGlyphSlots));
    if (!plan.ok) {
        error = plan.refusal;
        return false;
    }
    plan.edit.redo(model);
    changed = plan.changed;
    return true;
}

// What drawing a part did: how many of its glyphs changed, and each slot's
// width before and after.
struct DrawnPart {
    int changed = 0;
    std::vector<std::pair<int, int>> widths;
};

// The part's batch, planned and applied to the model. Its glyphs are compared
// with what they were as soon as it is drawn (no later part touches its
// typeface), so the copies of their blocks live no longer than this.
bool drawPart(FontModel& model, const TypefacePart& part, const std::function<void(const QString&)>& progress,
              DrawnPart& drawn, QString& error) {
    const int t = part.batch.typeface;
    GlyphSnapshot before(model, t);
    for (int slot : part.batch.glyphSlots) before.keep(slot);
    if (part.request.reclaimUnreachable) {
        int reclaimed = 0;
        reclaimUnreachable(model, t, part.sliderMaximum, reclaimed).redo(model);
        progress(QStringLiteral("Typeface %1: %2 blank boxes beyond the slider's reach now share one box")
                     .arg(t)
                     .arg(reclaimed));
    }
    if (part.request.findRoom) {
        // Cells sized to the letters, as Translate, "Find Room for New
        // &Letters" gives them, before anything is drawn.
        LetterRoomInput room;
        room.typeface = t;
        room.letters = newLetterSlots(*part.batch.opened, part.map, t, part.batch.glyphSlots);
        room.map = &part.map;
        room.opened = part.batch.opened;
        room.scene = part.batch.scene;
        room.settings = part.batch.settings;
        room.compose = part.compose;
        room.growCells = part.composing.growCells;
        room.markSettings = part.composing.markSettings;
        const RoomPlan plan = findRoomForLetters(model, room);
        if (!plan.placed()) {
            error = plan.message;
            return false;
        }
        for (const PlacedBox& box : plan.boxes)
            progress(QStringLiteral("Slot %1 '%2': cell of %3 x %4 in block %5")
                         .arg(box.slot)
                         .arg(part.map.text(box.slot))
                         .arg(box.placement.width)
                         .arg(box.placement.height)
                         .arg(box.block));
        roomEdit(model, t, plan).redo(model);
    }
    BatchInput batch = part.batch;
    // New letters rendered whole instead of composed, and why.
    std::map<int, QString> wholeNotes;
    if (part.compose) {
        ComposeSetup composing = part.composing;
        composing.map = &part.map;
        batch.captureFor = composingHook(model, composing, [&wholeNotes](int slot, const QString& note) {
            wholeNotes[slot] = note;
        });
    }
    const BatchRun run = runBatch(model, batch);
    for (const BatchGlyph& glyph : run.copied) {
        if (wholeNotes.count(glyph.slot)) progress(QStringLiteral("Slot %1: %2").arg(glyph.slot).arg(wholeNotes[glyph.slot]));
        if (glyph.cut.any()) progress(describeInkCut(glyph.slot, part.map.text(glyph.slot), glyph.cut, glyph.cell));
        if (!glyph.fallbackNote.isEmpty())
            progress(QStringLiteral("Slot %1: %2").arg(glyph.slot).arg(glyph.fallbackNote));
    }
    run.edit.redo(model);
    for (int slot : part.batch.glyphSlots) {
        if (before.changed(slot)) ++drawn.changed;
        drawn.widths.emplace_back(before.widthBefore(slot), model.glyph(t, slot).width());
    }
    return true;
}

}  // namespace

int runRenderCommand(const QStringList& arguments, QTextStream& out, QTextStream& err, FileWriter& writer) {
    ignoreFileSizeSignal();
    RenderRequest request;
    QString error, help;
    if (!parseRenderArguments(arguments, request, error, help))
        return usageError(err, error, QStringLiteral("render"));
    if (!help.isEmpty()) {
        out << help;
        return kToolOk;
    }
    const auto refuse = [&err](const QString& why) { return refusal(err, why); };
    const auto progress = [&err](const QString& step) { progressLine(err, step); };

    // What a save killed part-way left beside the font is put right first.
    QStringList recovered;
    const bool recoveredWhole = recoverInterruptedSave(request.fontPath, recovered, error);
    for (const QString& line : recovered) progress(line);
    if (!recoveredWhole) return refuse(error);

    // The parts: one typeface from the command line, or each of a recipe's.
    std::vector<TypefacePart> parts;
    BuildRecipe recipeRead;
    if (request.recipePath.isEmpty()) {
        parts.emplace_back();
        parts.back().request = request;
    } else if (!readBuildRecipe(request.recipePath, recipeRead, error) ||
               !partsOfRecipe(request, recipeRead, parts, error)) {
        return refuse(error);
    }
    const bool recipe = !request.recipePath.isEmpty();

    // Every part's inputs are found before anything is drawn: the render
    // fonts before the font is opened, the typefaces, maps and slots after.
    for (TypefacePart& part : parts)
        if (!prepareFont(part, error)) return refuse(part.where({"family", "font-file"}) + error);
    const QString fontPath = QFileInfo(request.fontPath).absoluteFilePath();
    const QString outputPath =
        request.outputPath.isEmpty() ? QString() : QFileInfo(request.outputPath).absoluteFilePath();
    if (!outputPath.isEmpty() && sameFile(fontPath, outputPath))
        return refuse(QStringLiteral("--output names the font read, %1: a build is written into another file "
                                     "(leave --output out to render into the font itself).")
                          .arg(QDir::toNativeSeparators(fontPath)));
    // No other writer reads or writes the font written from here to the end:
    // the font itself, or an earlier build at the output (a new one is made
    // only by this run).
    const QString written = outputPath.isEmpty() ? fontPath : outputPath;
    FontRewrite rewrite(written);
    if (!request.dryRun && QFileInfo::exists(written) && !rewrite.lock(error)) return refuse(error);
    progress(QStringLiteral("Opening %1").arg(QDir::toNativeSeparators(fontPath)));
    LoadedFont font;
    if (!loadFontStreamed(fontPath, font, error)) return refuse(error);
    // What each slot stood for as the font was opened, before any part draws.
    const OpenedCodes opened = OpenedCodes::of(*font.model);
    for (TypefacePart& part : parts) {
        const char* key = "";
        if (!prepareSlots(part, font, opened, fontPath, error, key)) return refuse(part.where({key}) + error);
        part.batch.map = &part.map;
        // Mapped slots the slider does not reach are named, not dropped.
        if (!part.request.map.isEmpty()) {
            const QString beyond = describeBeyondReach(part.map, font.sliderMaximum());
            if (!beyond.isEmpty()) progress(QStringLiteral("Typeface %1: %2").arg(part.batch.typeface).arg(beyond));
        }
    }

    // The margins the window measures as it opens the font.
    scanMargins(*font.model, font.typefaceCount(), 0, font.sliderMaximum());

    // Typeface after typeface, as the window batches them, each on the font
    // as the ones before it left it.
    std::vector<DrawnPart> drawn;
    for (const TypefacePart& part : parts) {
        if (!part.sizeNote.isEmpty()) progress(part.sizeNote);
        if (part.batch.settings.font) progress(describeFont(*part.batch.settings.font));
        progress(QStringLiteral("Rendering %1 glyphs of typeface %2")
                     .arg(part.batch.glyphSlots.size())
                     .arg(part.batch.typeface));
        drawn.emplace_back();
        if (!drawPart(*font.model, part, progress, drawn.back(), error)) return refuse(part.where({"find-room"}) + error);
    }

    // The codes last, each part's in its own map, as the window writes them
    // after its batches.
    std::vector<int> codesChanged;
    for (const TypefacePart& part : parts) {
        codesChanged.push_back(0);
        if (!writePartCodes(*font.model, part, codesChanged.back(), error))
            return refuse(part.where({"codes"}) + error);
    }

    if (request.dryRun) {
        // What the save would write, and nothing written.
        for (size_t i = 0; i < parts.size(); ++i) {
            const TypefacePart& part = parts[i];
            const int t = part.batch.typeface;
            const QString prefix = recipe ? QStringLiteral("typeface %1, ").arg(t) : QString();
            for (size_t k = 0; k < part.batch.glyphSlots.size(); ++k)
                out << prefix
                    << printableText(QStringLiteral("%1: width %2 -> %3\n")
                                         .arg(slotName(part.batch.glyphSlots[k], part.map))
                                         .arg(drawn[i].widths[k].first)
                                         .arg(drawn[i].widths[k].second));
        }
        return kToolOk;
    }
    progress(QStringLiteral("Saving %1").arg(QDir::toNativeSeparators(written)));
    if (!saveEntireFont(fontPath, outputPath, font, error, writer)) return refuse(error);
    if (!writer.notice().isEmpty()) progress(writer.notice());
    for (size_t i = 0; i < parts.size(); ++i) {
        out << QStringLiteral("Typeface %1: %2 glyphs changed\n").arg(parts[i].batch.typeface).arg(drawn[i].changed);
        if (!parts[i].request.codes.isEmpty())
            out << QStringLiteral("Typeface %1: %2 codes written in %3\n")
                       .arg(parts[i].batch.typeface)
                       .arg(codesChanged[i])
                       .arg(CodePage::named(parts[i].request.codes)->name());
    }
    return kToolOk;
}

}  // namespace gw
