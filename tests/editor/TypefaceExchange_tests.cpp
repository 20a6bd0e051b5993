/*
 * Tests for the editor's Export Typeface and Import Typeface commands, checked against the
 * command-line export and import functions on a three-typeface font opened in SetUp. toolExport
 * loads the font file from disk and writes the tool's folder tree for it. Each test edits that
 * tree's block PNGs or glyphs.csv, hands the fake prompter a folder, and triggers the menu item.
 * It then compares the model, the undo history and the saved bytes with the tool's results or the
 * built font. captureTypeface snapshots one typeface so that a refused import can be shown to
 * leave it untouched.
 */
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>

#include "exchange/FontExchange.h"
#include "exchange/TypefaceFolder.h"
#include "gui/GuiFixture.h"
#include "views/Canvas.h"
#include "model/TypefaceImport.h"
#include "rcf/FileWriter.h"
#include "rcf/LoadedFont.h"

namespace gw::testsupport {
namespace {

// The typeface's pixels and placements as the model holds them now.
TypefaceImport captureTypeface(const FontModel& model, int typeface) {
    TypefaceImport captured;
    // One buffer per block the typeface declares; the model numbers blocks from 1, so buffer b
    // holds block b + 1.
    captured.blocks.resize(size_t(model.typeface(typeface).blockCount));
    for (size_t b = 0; b < captured.blocks.size(); ++b) model.blockPixels(typeface, int(b) + 1, captured.blocks[b].data());
    // Every file slot is recorded, inked or not, so a comparison covers the whole glyph table.
    for (int k = 1; k <= kFileGlyphSlots; ++k) captured.placements.push_back(model.glyph(typeface, k).placement());
    return captured;
}

class TypefaceExchangeInEditor : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        openDemoLike(3);
    }
    // The folder tree rcftool export writes for the font file.
    QString toolExport(const QString& name) {
        // The tree is built from the file on disk, not from the model. EXPECT is used because
        // gtest's ASSERT macros only work in functions returning void; on failure the path is
        // still returned.
        LoadedFont loaded;
        QString error;
        EXPECT_TRUE(loadFont(path_, loaded, error)) << error.toStdString();
        const QString tree = dir_.filePath(name);
        EXPECT_TRUE(exportFont(loaded, tree, error)) << error.toStdString();
        return tree;
    }
};

TEST_F(TypefaceExchangeInEditor, TheFileMenuGainsBothItemsAfterTheSaves) {
    QStringList items;
    for (QAction* a : window().findChild<QMenu*>("mnuFile")->actions())
        items << a->objectName() + (a->isSeparator() ? QString() : "=" + a->text());
    // Separators show only their object name; the other actions are listed as name=text, in menu
    // order.
    EXPECT_EQ(items, (QStringList{"mnuFileOpen=&Open...", "mnuFileRecent=Open &Recent", "mnuFileBar0",
                                  "mnuFileSave=&Save Entire Font", "mnuFileSaveAs=Save Current &Typeface",
                                  "mnuFileSaveAsFile=Save &As...", "mnuFileExport=&Export Typeface...",
                                  "mnuFileImport=I&mport Typeface...", "mnuFileSaveRecipe=Save Build Recipe...", "mnuFileSaveProof=Save &Proof Sheet...", "mnuFileBar1", "mnuFileProperties=Propert&ies",
                                  "mnuFileBar2", "mnuFileExit=E&xit"}));
}

TEST_F(TypefaceExchangeInEditor, ExportWritesTheCurrentTypefaceAsTheToolDoes) {
    const QString tree = toolExport("tool");
    ui().Combo1->setCurrentIndex(1);
    prompter_.nextFolder = dir_.filePath("editor");
    trigger("mnuFileExport");
    ASSERT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join(' ').toStdString();
    EXPECT_EQ(prompter_.folderTitles, QStringList{"Export Typeface"});
    // Export writes exactly one folder, named for the current typeface: with Combo1 at index 1
    // that is typeface 2, "02-Size2".
    EXPECT_EQ(QDir(prompter_.nextFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"02-Size2"});
    const QDir mine(dir_.filePath("editor/02-Size2")), tools(tree + "/02-Size2");
    ASSERT_EQ(mine.entryList(QDir::Files), tools.entryList(QDir::Files));
    for (const QString& file : tools.entryList(QDir::Files))
        EXPECT_EQ(readFile(mine.filePath(file)), readFile(tools.filePath(file))) << file.toStdString();
    EXPECT_EQ(infoLines().last(),
              "Typeface exported to: " + QDir::toNativeSeparators(dir_.filePath("editor/02-Size2")));
}

TEST_F(TypefaceExchangeInEditor, ImportIsOneEditThatMarksTheFontDirtyAndSavesWithTheFont) {
    const QString tree = toolExport("tree");
    // Block 1 of typeface 1 gets a pixel, slot 50 a new place in its block.
    QImage block(tree + "/01-Size1/block-001.png");
    // scanLine(2)[3] is 0-based; the model addresses the same pixel 1-based, as row 3, column 4.
    block.scanLine(2)[3] = 222;  // row 3, column 4
    ASSERT_TRUE(block.save(tree + "/01-Size1/block-001.png"));
    const QString csvPath = tree + "/01-Size1/glyphs.csv";
    QList<QByteArray> lines = readFile(csvPath).split('\n');
    const GlyphRecord was = model().glyph(1, 50);
    // Row 50 of the CSV is slot 50 (the next test checks row 148 starts "148,"). The row keeps the
    // glyph's block and sets left, top, width and height to 1, 2, 3 and 4.
    lines[50] = "50,Q," + QByteArray::number(was.blockNumber()) + ",1,2,3,4";
    ASSERT_TRUE(writeFile(csvPath, lines.join('\n')));

    // After an open the last typeface is on screen: put typeface 1 there.
    ui().Combo1->setCurrentIndex(1);
    ui().Combo1->setCurrentIndex(0);
    ui().HScroll1->setValue(40);  // a glyph of block 1
    ASSERT_EQ(state().currentTypeface, 1);
    ASSERT_EQ(state().currentBlock, 1);
    // The canvas draws the block from Image1's corner, so (L + 3, T + 2) is block row 3, column 4.
    // It must differ from the imported grey beforehand, or the later check would prove nothing.
    const int L = ui().Image1->x(), T = ui().Image1->y();
    ASSERT_NE(named<Canvas>(window(), QStringLiteral("Canvas"))->pixelAt(L + 3, T + 2), qRgb(222, 222, 222));
    prompter_.nextFolder = tree;  // the folder holding 01-Size1 will do
    trigger("mnuFileImport");
    ASSERT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join(' ').toStdString();
    EXPECT_EQ(model().pixel(1, 1, 3, 4), 222);
    const GlyphRecord now = model().glyph(1, 50);
    EXPECT_EQ((std::array<int, 4>{now.left(), now.top(), now.width(), now.height()}), (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_TRUE(state().hasUnsavedEdits());
    EXPECT_EQ(named<Canvas>(window(), QStringLiteral("Canvas"))->pixelAt(L + 3, T + 2), qRgb(222, 222, 222));  // the block on screen shows the new pixel
    // The file is untouched until Save.
    EXPECT_EQ(readFile(path_), font_.bytes);      // an import does not save

    // One step of the history: undone, the typeface is exactly as before.
    EXPECT_EQ(window().action("mnuEditUndo")->text(), "&Undo Import Typeface");
    trigger("mnuEditUndo");
    // Undo restores the pixel to the byte the built font held at that offset.
    EXPECT_EQ(model().pixel(1, 1, 3, 4), font_.bytes[qsizetype(font_.pixelOffset(1, 1, 3, 4))]);
    EXPECT_EQ(model().glyph(1, 50), was);
    EXPECT_FALSE(state().hasUnsavedEdits());
    trigger("mnuEditRedo");
    EXPECT_EQ(model().pixel(1, 1, 3, 4), 222);
    EXPECT_EQ(model().glyph(1, 50).left(), 1);

    trigger("mnuFileSave");
    ASSERT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join(' ').toStdString();
    QByteArray expected = font_.bytes;
    expected[qsizetype(font_.pixelOffset(1, 1, 3, 4))] = char(222);
    const int64_t slot = font_.glyphSlotOffset(1, 50);
    // The four int32 fields from byte 14 of the slot record get 1..4, matching left, top, width
    // and height from the CSV.
    for (int f = 0; f < 4; ++f) putInt32(expected, slot + 14 + 4 * f, f + 1);
    EXPECT_EQ(readFile(path_), expected);
    EXPECT_FALSE(state().hasUnsavedEdits());
}

// The window and rcftool import one folder through one edit: a glyph moved
// to another block by its block column moves in both, byte for byte.
TEST_F(TypefaceExchangeInEditor, ImportMovesAGlyphToAnotherBlockAsTheToolDoes) {
    const QString tree = toolExport("tree");
    const QString csvPath = tree + "/03-Size3/glyphs.csv";
    QList<QByteArray> lines = readFile(csvPath).split('\n');
    ASSERT_TRUE(lines[148].startsWith("148,"));
    ASSERT_NE(model().glyph(3, 148).blockNumber(), 1);
    // Slot 148 gets an empty name, block 1, and left 13, top 0, width 13, height 16.
    lines[148] = "148,,1,13,0,13,16";
    ASSERT_TRUE(writeFile(csvPath, lines.join('\n')));

    const QString toolCopy = dir_.filePath("tool.rcf");
    // The tool imports into its own copy, so the editor's saved file can then be compared with it
    // byte for byte.
    ASSERT_TRUE(QFile::copy(path_, toolCopy));
    FileWriter writer;
    QString error;
    ASSERT_TRUE(importFont(toolCopy, tree, writer, error)) << error.toStdString();

    ui().Combo1->setCurrentIndex(2);
    prompter_.nextFolder = tree;
    trigger("mnuFileImport");
    ASSERT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join(' ').toStdString();
    EXPECT_EQ(model().glyph(3, 148).blockNumber(), 1);
    trigger("mnuFileSave");
    ASSERT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join(' ').toStdString();
    const QByteArray saved = readFile(path_);
    // Byte 10 of the slot record holds the block number, now 1.
    EXPECT_EQ(saved[qsizetype(font_.glyphSlotOffset(3, 148) + 10)], char(1));
    EXPECT_EQ(saved, readFile(toolCopy));
}

TEST_F(TypefaceExchangeInEditor, ARefusedImportChangesNothing) {
    const QString tree = toolExport("tree");
    // With one block's PNG gone, the import must be refused as a whole.
    QFile::remove(tree + "/02-Size2/block-002.png");
    ui().Combo1->setCurrentIndex(1);
    const TypefaceImport before = captureTypeface(model(), 2);
    // The tree root was given earlier; here the typeface's own folder is given instead.
    prompter_.nextFolder = tree + "/02-Size2";  // the typeface's own folder will do too
    trigger("mnuFileImport");
    ASSERT_EQ(prompter_.messages.size(), 1);
    EXPECT_TRUE(prompter_.messages[0].contains(QDir::toNativeSeparators(tree + "/02-Size2/block-002.png is missing")))
        << prompter_.messages[0].toStdString();
    const TypefaceImport after = captureTypeface(model(), 2);
    // Both every block's pixels and every slot's placement must match the snapshot.
    EXPECT_TRUE(after.blocks == before.blocks && after.placements == before.placements);
    EXPECT_FALSE(state().hasUnsavedEdits());
}

TEST(TypefaceExchangeWithoutFont, BothCommandsRefuseBeforeTheFirstOpen) {
    FakePrompter prompter;
    FontModel model;
    MainWindow window(model, &prompter);
    for (const char* item : {"mnuFileExport", "mnuFileImport"}) window.action(item)->trigger();
    // The messages come in the loop's order, one per command. No folder dialog is opened.
    EXPECT_EQ(prompter.messages, (QStringList{"No Font to export!", "No Font to import into!"}));
    EXPECT_TRUE(prompter.folderTitles.isEmpty());
}

}  // namespace
}  // namespace gw::testsupport
