#include <QComboBox>
#include <QFile>
#include <QRegularExpression>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>

#include "gui/GuiFixture.h"
#include "model/CodePage.h"
#include "rcf/LoadedFont.h"
#include "support/Samples.h"
#include "support/ToolRun.h"
#include "tool/render/RenderCommand.h"
#include "support/WalkedFont.h"

namespace gw::testsupport {
namespace {

// rcftool in this process: render through its own entry, as the program's main does.
ToolRun runCommand(const QStringList& args) {
    if (args.isEmpty() || args.first() != QLatin1String("render")) return runTool(args);
    ToolRun run;
    QTextStream out(&run.out), err(&run.err);
    FileWriter writer;
    run.code = runRenderCommand(QStringList{QStringLiteral("rcftool")} + args, out, err, writer);
    out.flush();
    err.flush();
    return run;
}

// Every command that can write pixels or records, run on a typeface that has
// no glyph table and on mapped slots the slider does not reach.
class TypefaceRules : public GuiFixture {
protected:
    QString mapFile(const QString& name, const QString& lines) {
        const QString path = dir_.filePath(name);
        EXPECT_TRUE(writeFile(path, (QStringLiteral("slot,character\n") + lines).toUtf8()));
        return path;
    }
    void openTranslateMenu() { emit window().findChild<QMenu*>("mnuTranslate")->aboutToShow(); }
};

TEST_F(TypefaceRules, ATypefaceWithoutAGlyphTableHasNoGlyphsForAnyCommand) {
    const QString path = writeFont(threeTypefaces("No Table"));
    const QByteArray before = readFile(path);
    // Slots 50 to 59 become new letters: the map draws other characters there.
    const QString map = mapFile("cs.csv", QStringLiteral("50,\u010C\n51,\u0158\n52,\u0160\n53,\u017D\n54,\u010D\n"));
    const QString recipe = dir_.filePath("r.ini");
    ASSERT_TRUE(writeFile(recipe, QStringLiteral("[typeface 2]\nmap = %1\nnew-only = true\nfind-room = true\n").arg(map).toUtf8()));

    const QList<QStringList> commands = {
        {"render", path, "--typeface", "2"},
        {"render", path, "--typeface", "2", "--map", map},
        {"render", path, "--typeface", "2", "--map", map, "--new-only", "--find-room"},
        {"render", path, "--typeface", "2", "--map", map, "--new-only", "--no-compose", "--find-room"},
        {"render", path, "--recipe", recipe},
        {"place", path, "--typeface", "2", "--slots", "50-54"},
        {"codes", path, "--map", map, "--codepage", "windows-1250", "--typeface", "2"},
    };
    for (const QStringList& args : commands) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const ToolRun run = runCommand(args);
        EXPECT_NE(run.code, 0);
        EXPECT_TRUE(run.err.contains(QStringLiteral("Typeface 2 has no glyph table"))) << run.err.toStdString();
        EXPECT_FALSE(run.out.contains(QStringLiteral("changed"))) << run.out.toStdString();
        EXPECT_EQ(readFile(path), before);
    }

    // The window: every batch, both Find Rooms, Copy Glyph and Write Map into
    // Codes say so and change nothing; the save that follows writes nothing new.
    open(path);
    ASSERT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join('|').toStdString();
    ui().Combo1->setCurrentIndex(1);
    prompter_.nextMap = map;
    prompter_.nextCodePage = QStringLiteral("windows-1250");
    openTranslateMenu();
    trigger("mnuTranslateMap");
    const std::vector<std::function<void()>> tries = {
        [&] { ui().Command8->click(); },
        [&] { ui().Command7->click(); },
        [&] { trigger("mnuTranslateBatch"); },
        [&] { trigger("mnuTranslateBatchNew"); },
        [&] { trigger("mnuTranslateRoom"); },
        [&] { trigger("mnuTranslateRoomNew"); },
        [&] { trigger("mnuTranslateCodes"); },
    };
    for (size_t i = 0; i < tries.size(); ++i) {
        SCOPED_TRACE(i);
        prompter_.messages.clear();
        openTranslateMenu();
        tries[i]();
        ASSERT_EQ(prompter_.messages.size(), 1) << prompter_.messages.join('|').toStdString();
        EXPECT_EQ(prompter_.messages.first(), QStringLiteral("Typeface 2 has no glyph table: it has no glyphs to draw."));
        EXPECT_FALSE(model().hasGlyphTable(2));
    }
    prompter_.messages.clear();
    trigger("mnuFileSave");
    EXPECT_EQ(readFile(path), before);
}

TEST_F(TypefaceRules, AMappedSlotBeyondTheSlidersReachIsNamedByInfoRenderAndCodesAndLeftAlone) {
    // The demo-like font has 100 characters: the slider reaches slots 1 to 101.
    const QString path = writeFont(demoLikePlan(1));
    const QString map = mapFile("far.csv", QStringLiteral("50,\u010C\n150,\u0158\n"));
    const QString named = QStringLiteral("Beyond the slider's reach (slots 1 to 101), left alone: slot 150 '\u0158'");

    const ToolRun info = runCommand({"info", path, "--map", map});
    EXPECT_EQ(info.code, 0) << info.err.toStdString();
    EXPECT_TRUE(info.out.contains(named)) << info.out.toStdString();

    LoadedFont before;
    QString error;
    ASSERT_TRUE(loadFont(path, before, error));
    const ToolRun render = runCommand({"render", path, "--typeface", "1", "--map", map});
    EXPECT_EQ(render.code, 0) << render.err.toStdString();
    EXPECT_TRUE(render.err.contains(QStringLiteral("Typeface 1: ") + named)) << render.err.toStdString();

    const ToolRun codes = runCommand({"codes", path, "--map", map, "--codepage", "windows-1250"});
    EXPECT_EQ(codes.code, 0) << codes.err.toStdString();
    EXPECT_TRUE(codes.out.contains(QStringLiteral("Typeface 1: ") + named)) << codes.out.toStdString();
    LoadedFont after;
    ASSERT_TRUE(loadFont(path, after, error));
    // Slot 50 got its code; slot 150, beyond the reach, kept its own.
    EXPECT_EQ(after.model->glyph(1, 50).characterCode(), *CodePage::named("windows-1250")->codeOf(U'\u010C'));
    EXPECT_EQ(after.model->glyph(1, 150).characterCode(), before.model->glyph(1, 150).characterCode());

    // The window's batch of mapped slots names it in the list.
    open(path);
    prompter_.nextMap = map;
    openTranslateMenu();
    trigger("mnuTranslateMap");
    openTranslateMenu();
    trigger("mnuTranslateBatch");
    EXPECT_TRUE(infoLines().contains(named)) << infoLines().join('\n').toStdString();
}

}  // namespace
}  // namespace gw::testsupport

namespace gw::testsupport {
namespace {

const QString kDemoFont = demoFontPath();
const QString kPolish = polishMapPath();

// At the README's 13 pt for "Medium", the acute of "Ć" rises above DejaVu
// Sans' ascent, so above the label's top where the cell starts: the rows it
// loses there are named, as those lost at the other edges are.
TEST_F(TypefaceRules, AMarkCutAtTheTopOfARenderedLetterIsNamed) {
    const QString path = dir_.filePath("demo.rcf");
    ASSERT_TRUE(QFile::copy(kDemoFont, path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    const ToolRun run = runCommand({"render", path, "--typeface", "2", "--family", "DejaVu Sans", "--size", "13", "--map",
                                 kPolish, "--slots", "30"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QRegularExpression(QStringLiteral("Slot 30 '\u0106' lost 1 row at the top.* of ink to its "))))
        << run.err.toStdString();
}

// Composed, the same letter keeps all its ink: its mark comes from the
// typeface's rows above the body.
TEST_F(TypefaceRules, ComposedCapitalsKeepTheirMarks) {
    const QString path = dir_.filePath("demo.rcf");
    ASSERT_TRUE(QFile::copy(kDemoFont, path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    const ToolRun run = runCommand({"render", path, "--typeface", "2", "--family", "DejaVu Sans", "--size", "13", "--map",
                                 kPolish, "--new-only", "--find-room"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "Typeface 2: 18 glyphs changed\n");
    EXPECT_FALSE(run.err.contains(" of ink to its ")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Slot 30: '\u0106' composed from slot 36 'C' and the render font's mark")))
        << run.err.toStdString();
    EXPECT_EQ(run.err.count(QStringLiteral("' composed from slot ")), 18) << run.err.toStdString();
}

}  // namespace
}  // namespace gw::testsupport
