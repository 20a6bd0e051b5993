#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>

#include "editor/GlyphRenderer.h"
#include "editor/FontHistory.h"
#include "gui/GuiFixture.h"
#include "views/RenderLabelLook.h"
#include "support/KeptFile.h"

namespace gw::testsupport {
namespace {

class TypefaceTunings : public GuiFixture {
protected:
    void pick(int typeface) { ui().Combo1->setCurrentIndex(typeface - 1); }
    void choose(float points, int pixels = 0) {
        RenderFontChoice c;
        c.family = QStringLiteral("DejaVu Sans");
        c.pointSize = points;
        c.pixelSize = pixels;
        prompter_.nextFont = c;
        ui().Command5->click();
    }
    std::array<bool, 4> boxes() {
        return {ui().Check1->isChecked(), ui().Check2->isChecked(), ui().Check3->isChecked(), ui().Check4->isChecked()};
    }
    void chooseMap(const QString& source) {
        prompter_.nextMap = source;
        emit window().findChild<QMenu*>("mnuTranslate")->aboutToShow();
        trigger("mnuTranslateMap");
    }
};

// Picking a typeface brings back what it was left with, and a typeface never
// tuned starts as the window does: the size chosen for Large is not what
// Small is batched at.
TEST_F(TypefaceTunings, EachTypefaceHasItsOwnSettingsAndNoneCarriesOver) {
    openDemoLike(3);
    pick(3);
    choose(15);
    ui().Text9->setText(QStringLiteral("-3"));
    ui().Check4->setChecked(false);
    ui().BatchSlots->setText(QStringLiteral("34-59"));
    chooseMap(QStringLiteral("records:windows-1250"));

    pick(1);
    EXPECT_FALSE(state().render.font);
    EXPECT_EQ(ui().Label5->font(), systemRenderScene().defaultFont);
    EXPECT_EQ(ui().Text9->text(), "0");
    EXPECT_EQ(state().render.topAdjust, 0);
    EXPECT_EQ(boxes(), (std::array<bool, 4>{{true, true, true, true}}));
    EXPECT_EQ(state().renderMaps.source().text(), "built-in");
    EXPECT_EQ(ui().BatchSlots->text(), "");
    choose(0, 9);
    ui().Text10->setText(QStringLiteral("2"));

    pick(3);
    ASSERT_TRUE(state().render.font);
    EXPECT_EQ(state().render.font->pointSize, 15.0f);
    EXPECT_EQ(ui().Label5->font().pointSizeF(), 15);
    EXPECT_EQ(ui().Text9->text(), "-3");
    EXPECT_EQ(ui().Text10->text(), "0");
    EXPECT_EQ(state().render.topAdjust, -3);
    EXPECT_EQ(boxes(), (std::array<bool, 4>{{true, true, true, false}}));
    EXPECT_EQ(state().ranges, boxes());
    EXPECT_EQ(state().renderMaps.source().text(), "records:windows-1250");
    EXPECT_EQ(ui().BatchSlots->text(), "34-59");
    EXPECT_EQ(state().batchSlots, "34-59");

    pick(1);
    EXPECT_EQ(ui().Label5->font().pixelSize(), 9);
    EXPECT_EQ(state().render.leftAdjust, 2);
    EXPECT_EQ(state().renderMaps.source().text(), "built-in");
}

// The recipe repeats batches: with none run there is nothing to write, and a
// "BATCH" under a map other than the built-in one is something a recipe's
// range boxes cannot repeat; both are said, and no file is asked for.
TEST_F(TypefaceTunings, SaveBuildRecipeSaysWhyWhenTheBatchesCannotBeRepeated) {
    openDemoLike(3);
    prompter_.nextSaveFile = dir_.filePath(QStringLiteral("r.ini"));
    trigger("mnuFileSaveRecipe");
    ASSERT_EQ(prompter_.messages.size(), 1);
    EXPECT_TRUE(prompter_.messages.last().startsWith("No typeface of this font has been batched"));
    EXPECT_TRUE(prompter_.saveTitles.isEmpty());

    pick(2);
    chooseMap(QStringLiteral("records:windows-1252"));
    ui().Command8->click();
    trigger("mnuFileSaveRecipe");
    ASSERT_EQ(prompter_.messages.size(), 2);
    EXPECT_TRUE(prompter_.messages.last().startsWith(
        "Typeface 2 was last batched with \"BATCH\" under the render map records:windows-1252"))
        << prompter_.messages.last().toStdString();
    EXPECT_TRUE(prompter_.saveTitles.isEmpty());

    // The mapped batch is what a recipe repeats; a cancelled dialog writes
    // nothing, and a file that cannot be written is said.
    trigger("mnuTranslateBatch");
    prompter_.nextSaveFile = dir_.filePath(QStringLiteral("no/such/folder/r.ini"));
    trigger("mnuFileSaveRecipe");
    ASSERT_EQ(prompter_.messages.size(), 3);
    EXPECT_TRUE(prompter_.messages.last().contains("r.ini cannot be written")) << prompter_.messages.last().toStdString();
    prompter_.messages.removeLast();
    prompter_.saveTitles.clear();
    prompter_.nextSaveFile.clear();
    trigger("mnuFileSaveRecipe");
    EXPECT_EQ(prompter_.messages.size(), 2);
    EXPECT_EQ(prompter_.saveTitles, QStringList{"Save Build Recipe"});
    EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("r.ini"))));
    prompter_.nextSaveFile = dir_.filePath(QStringLiteral("r.ini"));
    trigger("mnuFileSaveRecipe");
    EXPECT_EQ(prompter_.messages.size(), 2);
    EXPECT_EQ(readFile(prompter_.nextSaveFile),
              "# Glyphwright build recipe: rcftool render FONT --recipe FILE\n\n[typeface 2]\nmap = records:windows-1252\n");
}

// A recipe saved over one the user keeps (linked from a repository, with a
// second hard link, readable by its owner alone) is written as a font is.
TEST_F(TypefaceTunings, SaveBuildRecipeOverAKeptRecipeKeepsItsLinksAndMode) {
    openDemoLike(3);
    pick(2);
    ui().Command8->click();
    for (const KeptFile::Way way : {KeptFile::Way::HardLinks, KeptFile::Way::SymbolicLink}) {
        const KeptFile file(dir_.filePath(way == KeptFile::Way::HardLinks ? "hard" : "soft"), "build.ini", way);
        prompter_.nextSaveFile = file.saved;
        trigger("mnuFileSaveRecipe");
        EXPECT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join("; ").toStdString();
        EXPECT_EQ(file.check(readFile(file.saved)), "");
        EXPECT_TRUE(readFile(file.kept).startsWith("# Glyphwright build recipe")) << readFile(file.kept).toStdString();
    }
}

// "Slots" narrows BATCH (and the batch of mapped slots) to the slots it
// names, as rcftool render --slots does; a list that names no slots is said
// and nothing is drawn.
TEST_F(TypefaceTunings, SlotsNarrowTheBatch) {
    openDemoLike(3, 13);
    ui().BatchSlots->setText(QStringLiteral("17-18,zz"));
    const qsizetype lines = infoLines().size();
    ui().Command8->click();
    ASSERT_EQ(prompter_.messages.size(), 1);
    EXPECT_EQ(prompter_.messages.last(), "Slots: \"zz\" is not a slot or a range of slots from 1 to 190.");
    EXPECT_FALSE(state().hasUnsavedEdits());
    EXPECT_EQ(infoLines().size(), lines);

    ui().BatchSlots->setText(QStringLiteral("17-18, 40"));
    ui().Command8->click();
    EXPECT_EQ(prompter_.messages.size(), 1);
    // One line per glyph copied: "0", "1" and "G" (slider value 39).
    EXPECT_EQ(infoLines().size(), lines + 3);
    EXPECT_EQ(ui().HScroll1->value(), 39);
    EXPECT_EQ(window().history().undoText(), "Batch (3 glyphs)");
}

}  // namespace
}  // namespace gw::testsupport
