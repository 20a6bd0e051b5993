#include "editor/TypefaceTunings.h"

#include <QFileInfo>

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>

#include <array>

#include "editor/Prompter.h"
#include "editor/RenderMapCommands.h"
#include "editor/Controls.h"
#include "editor/Session.h"
#include "editor/WindowWalkCallbacks.h"
#include "editor/GlyphRenderer.h"
#include "rcf/FileWriter.h"

namespace gw {

namespace {

bool sameFont(const std::optional<RenderFontChoice>& a, const std::optional<RenderFontChoice>& b) {
    if (!a || !b) return !a && !b;
    return a->family == b->family && a->pointSize == b->pointSize && a->pixelSize == b->pixelSize &&
           a->bold == b->bold && a->italic == b->italic && a->underline == b->underline &&
           a->strikeOut == b->strikeOut && a->color == b->color && a->quality == b->quality &&
           a->styleName == b->styleName;
}

bool sameBuild(const TypefaceBuild& a, const TypefaceBuild& b) {
    return sameFont(a.render.font, b.render.font) && a.render.topAdjust == b.render.topAdjust &&
           a.render.leftAdjust == b.render.leftAdjust && a.ranges == b.ranges && a.map == b.map &&
           a.slotList == b.slotList && a.lastBatch == b.lastBatch && a.findRoom == b.findRoom &&
           a.compose == b.compose;
}

}  // namespace

TypefaceBuild TypefaceTunings::inForce() const {
    TypefaceBuild b;
    b.render = s_.state.render;
    b.ranges = s_.state.ranges;
    b.map = s_.state.renderMaps.source().text();
    b.slotList = s_.state.batchSlots;
    b.compose = s_.state.composeNewLetters;
    return b;
}

void TypefaceTunings::fontOpened() {
    unstored_.clear();  // stored for the font before, as it was left
    roomFound_.clear();
    s_.state.typefaceBuilds = recall ? recall(false) : std::map<int, TypefaceBuild>();
    batched_ = recall ? recall(true) : std::map<int, TypefaceBuild>();
}

void TypefaceTunings::keep(int typeface) {
    const TypefaceBuild now = inForce();
    const auto kept = s_.state.typefaceBuilds.find(typeface);
    const bool first = kept == s_.state.typefaceBuilds.end();
    if (!first && sameBuild(kept->second, now)) return;
    s_.state.typefaceBuilds[typeface] = now;
    // A typeface only looked at (as the margin scan looks at every one) has
    // nothing of its own worth storing.
    TypefaceBuild untouched;
    const QString fileMap = maps_.recall ? maps_.recall() : QString();
    untouched.map = fileMap.isEmpty() ? QStringLiteral("built-in") : fileMap;
    if (first && sameBuild(untouched, now)) return;
    unstored_.insert(typeface);
}

void TypefaceTunings::store() {
    for (int t : unstored_) {
        const auto kept = s_.state.typefaceBuilds.find(t);
        if (remember && kept != s_.state.typefaceBuilds.end()) remember(t, kept->second, false);
    }
    unstored_.clear();
}

void TypefaceTunings::restore(int typeface) {
    const auto kept = s_.state.typefaceBuilds.find(typeface);
    const TypefaceBuild b = kept != s_.state.typefaceBuilds.end() ? kept->second : TypefaceBuild();
    // The label's font first, then the fields: their handlers render with it.
    renderer_.applyRenderFont(b.render.font);
    Controls& ui = ui_;
    ui.Text9->setText(QString::number(b.render.topAdjust));
    ui.Text10->setText(QString::number(b.render.leftAdjust));
    ui.BatchSlots->setText(b.slotList);
    s_.state.composeNewLetters = b.compose;
    // The boxes say what a batch draws, not how: a typeface with nothing
    // kept takes them as they are (the ones ticked at an open are those the
    // margin scan measures).
    const std::array<QCheckBox*, 4> boxes{ui.Check1, ui.Check2, ui.Check3, ui.Check4};
    if (kept != s_.state.typefaceBuilds.end())
        for (size_t i = 0; i < boxes.size(); ++i) boxes[i]->setChecked(b.ranges[i]);
    // A typeface without a map of its own has the file's.
    QString source = b.map.isEmpty() && maps_.recall ? maps_.recall() : b.map;
    if (source.isEmpty()) source = QStringLiteral("built-in");
    if (source != s_.state.renderMaps.source().text()) {
        QString error;
        if (!s_.state.renderMaps.choose(source, error)) {
            s_.state.renderMaps = RenderMapChoice();
            s_.report.line(QStringLiteral("Render map not used: %1 The built-in map is in force.").arg(error));
        }
    }
}

void TypefaceTunings::batched(TypefaceBuild::Batch kind) {
    const int t = s_.state.currentTypeface;
    keep(t);
    store();
    TypefaceBuild b = inForce();
    b.lastBatch = kind;
    b.findRoom = kind == TypefaceBuild::Batch::NewLetters && roomFound_.count(t) > 0;
    batched_[t] = b;
    if (remember) remember(t, b, true);
}

void TypefaceTunings::foundRoomForNewLetters() { roomFound_.insert(s_.state.currentTypeface); }

void TypefaceTunings::codesWritten(const QString& codePage) { codes_[s_.state.currentTypeface] = codePage; }

BuildRecipe TypefaceTunings::recipe(QString& problem) const {
    BuildRecipe recipe;
    for (const auto& [t, b] : batched_) {
        // BATCH draws the map's characters; a recipe's range boxes draw the
        // built-in map's, so a batch of the boxes under another map cannot
        // be repeated from one.
        if (b.lastBatch == TypefaceBuild::Batch::Ranges && !b.map.isEmpty() && b.map != QLatin1String("built-in")) {
            problem = QStringLiteral("Typeface %1 was last batched with \"BATCH\" under the render map %2, which a "
                                     "build recipe cannot repeat: batch it under the built-in map, or with "
                                     "\"&Batch Mapped Slots\".")
                          .arg(t)
                          .arg(b.map);
            return BuildRecipe();
        }
        recipe.typefaces.push_back(recipePartOf(t, b));
        // The codes go with a part drawn from a map (only a map has characters to write).
        const auto codes = codes_.find(t);
        if (codes != codes_.end() && !b.map.isEmpty() &&
            (b.lastBatch == TypefaceBuild::Batch::Map || b.lastBatch == TypefaceBuild::Batch::NewLetters))
            recipe.typefaces.back().entries.push_back({QStringLiteral("codes"), codes->second, 0});
    }
    if (recipe.typefaces.empty())
        problem = QStringLiteral("No typeface of this font has been batched: a build recipe repeats the batches.");
    return recipe;
}

void TypefaceTunings::saveBuildRecipe() {
    if (s_.state.busy || !s_.state.modelLoaded) return;
    keep(s_.state.currentTypeface);
    store();
    QString problem;
    const BuildRecipe r = recipe(problem);
    if (r.typefaces.empty()) {
        s_.prompter.message(problem);
        return;
    }
    const QString path = s_.prompter.chooseRecipeFileToSave();
    if (path.isEmpty()) return;  // cancelled
    QString error;
    BuildRecipe written = r;
    // Maps and font files beside or below the recipe are named from its
    // folder, so the recipe works in another checkout.
    makeRecipePathsRelative(written, QFileInfo(path).absolutePath());
    if (!saveUserFile(path, buildRecipeText(written), error, &s_.fileWriter)) {
        s_.prompter.message(error);
        return;
    }
    s_.report.line(QStringLiteral("Build recipe saved to: ") + QDir::toNativeSeparators(path));
}

}  // namespace gw
