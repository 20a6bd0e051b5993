/*
 * Tests two window features against the code they rely on. Match Size in the font dialog must give
 * the same pixel size as a direct call to matchedPixelSize. The per-typeface "Render New Letters
 * Whole" choice must reach the saved build recipe as "compose = false". Replaying that recipe with
 * the render command on a fresh copy of the demo font must then give the same bytes as the
 * window's save.
 */
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QPushButton>

#include "edit/NewLetters.h"
#include "edit/SizeMatch.h"
#include "gui/GuiFixture.h"
#include "model/RenderMap.h"
#include "support/Samples.h"
#include "support/PixelFont.h"
#include "support/ToolRun.h"
#include "tool/render/RenderCommand.h"
#include "views/RenderLabelLook.h"

namespace gw::testsupport {
namespace {

// rcftool in this process: render through its own entry, as the program's main does.
ToolRun runCommand(const QStringList& args) {
    // Only "render" runs in this process through runRenderCommand, with "rcftool" put first as the
    // program name; every other command goes through runTool. Both streams are flushed before
    // returning so all text reaches run.out and run.err.
    if (args.isEmpty() || args.first() != QLatin1String("render")) return runTool(args);
    ToolRun run;
    QTextStream out(&run.out), err(&run.err);
    FileWriter writer;
    run.code = runRenderCommand(QStringList{QStringLiteral("rcftool")} + args, out, err, writer);
    out.flush();
    err.flush();
    return run;
}

const QString kDemo = demoFontPath();
const QString kPolishMap = polishMapPath();

class ComposeWindow : public GuiFixture {
protected:
    QString copyOfDemo(const QString& name) {
        const QString path = dir_.filePath(name);
        EXPECT_TRUE(QFile::copy(kDemo, path));
        // QFile::copy carries over the source's permissions, so the owner is given write access
        // before the copy is opened and saved over.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }
    // Emitting aboutToShow stands in for opening the menu, which the tests do before reading or
    // triggering its actions.
    void openTranslateMenu() { emit window().findChild<QMenu*>("mnuTranslate")->aboutToShow(); }
    QAction* whole() { return window().action("mnuTranslateWhole"); }
};

// "Match Size" in the font dialog measures the typeface on screen.
TEST_F(ComposeWindow, MatchSizeMeasuresTheTypefaceOnScreen) {
    open(writeFont(pixelFontPlan()));
    ASSERT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join('|').toStdString();
    chooseDejaVu(40);
    ASSERT_TRUE(prompter_.matchedSize);
    RenderSettings settings;
    settings.font = prompter_.nextFont;
    const std::optional<SizeMatch> match = matchedPixelSize(model(), 1, RenderMap(), OpenedCodes::of(model()),
                                                            systemRenderScene(), settings);
    ASSERT_TRUE(match);
    EXPECT_EQ(*prompter_.matchedSize, match->pixelSize);
    EXPECT_EQ(match->fontCapital, 7);
}

// Batch New Letters composes; Translate, "Render New Letters &Whole" renders
// them instead, kept for its typeface and written into the build recipe,
// which replays the window's bytes.
TEST_F(ComposeWindow, RenderingWholeIsKeptPerTypefaceAndReplayedFromTheRecipe) {
    const QString path = copyOfDemo(QStringLiteral("window.rcf"));
    open(path);
    ui().Combo1->setCurrentIndex(1);
    chooseDejaVu(13);
    prompter_.nextMap = kPolishMap;
    openTranslateMenu();
    trigger("mnuTranslateMap");
    openTranslateMenu();
    EXPECT_FALSE(whole()->isChecked());
    whole()->trigger();  // checks it
    EXPECT_TRUE(whole()->isChecked());
    // Another typeface composes, as every typeface starts.
    ui().Combo1->setCurrentIndex(0);
    openTranslateMenu();
    EXPECT_FALSE(whole()->isChecked());
    ui().Combo1->setCurrentIndex(1);
    openTranslateMenu();
    EXPECT_TRUE(whole()->isChecked());
    trigger("mnuTranslateRoomNew");
    trigger("mnuTranslateBatchNew");
    ASSERT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join('|').toStdString();
    // No "composed from slot" line shows the batch rendered the letters whole instead of composing
    // them.
    EXPECT_FALSE(infoLines().join('\n').contains("' composed from slot "));
    trigger("mnuFileSave");

    const QString recipe = dir_.filePath(QStringLiteral("whole.ini"));
    prompter_.nextSaveFile = recipe;
    trigger("mnuFileSaveRecipe");
    ASSERT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join('|').toStdString();
    const QString text = QString::fromUtf8(readFile(recipe));
    EXPECT_TRUE(text.contains(QStringLiteral("compose = false\n"))) << text.toStdString();
    const QString replay = copyOfDemo(QStringLiteral("replay.rcf"));
    const ToolRun run = runCommand({"render", replay, "--recipe", recipe});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains("' composed from slot ")) << run.err.toStdString();
    // The replayed copy must match the window's saved file byte for byte, so the recipe carries
    // every choice that affects the output.
    EXPECT_EQ(readFile(replay), readFile(path));
}

}  // namespace
}  // namespace gw::testsupport
