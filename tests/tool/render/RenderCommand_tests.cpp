#include <QAction>
#include <QDir>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QScrollBar>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTextStream>

#include "edit/CellRules.h"
#include "edit/NewLetters.h"
#include "gui/GuiFixture.h"
#include "support/Samples.h"
#include "support/WalkedFont.h"
#include "model/CodePage.h"
#include "model/FontModel.h"
#include "model/RenderMap.h"
#include "model/CharacterMap.h"
#include "rcf/FileWriter.h"
#include "rcf/LoadedFont.h"
#include "tool/render/RenderCommand.h"

namespace gw::testsupport {
namespace {

const QString kDemo = demoFontPath();
const QString kDejaVuFile = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

struct Finished {
    int code = -1;
    QString out;
    QString err;
};

// What the window makes of a font: opened with File, "&Open...", the
// settings made in its controls, "BATCH", File, "&Save Entire Font".
struct WindowSettings {
    int typeface = 1;
    std::optional<RenderFontChoice> font;  // nullopt: no "Choose Font"
    QString topAdjust = QStringLiteral("0");
    QString leftAdjust = QStringLiteral("0");
    bool boxes[4] = {true, true, true, true};
    QString map;  // not empty: this render map and Translate, "&Batch Mapped Slots" instead of "BATCH"
};

class RenderCommand : public GuiFixture {
protected:
    QString copyOfDemo(const QString& name) {
        const QString path = dir_.filePath(name);
        EXPECT_TRUE(QFile::copy(kDemo, path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }

    QByteArray windowMakes(const WindowSettings& s, const QString& name = QStringLiteral("window.rcf")) {
        const QString path = copyOfDemo(name);
        open(path);
        EXPECT_TRUE(prompter_.messages.isEmpty());
        ui().Combo1->setCurrentIndex(s.typeface - 1);
        if (s.font) {
            prompter_.nextFont = s.font;
            ui().Command5->click();
        }
        ui().Text9->setText(s.topAdjust);
        ui().Text10->setText(s.leftAdjust);
        QCheckBox* boxes[] = {ui().Check1, ui().Check2, ui().Check3, ui().Check4};
        for (int i = 0; i < 4; ++i) boxes[i]->setChecked(s.boxes[i]);
        if (s.map.isEmpty()) {
            ui().Command8->click();
        } else {
            prompter_.nextMap = s.map;
            emit window().findChild<QMenu*>("mnuTranslate")->aboutToShow();
            trigger("mnuTranslateMap");
            trigger("mnuTranslateBatch");
        }
        trigger("mnuFileSave");
        EXPECT_TRUE(prompter_.messages.isEmpty());
        EXPECT_FALSE(state().hasUnsavedEdits());
        return readFile(path);
    }

    // The built program with no display and no platform chosen for it.
    Finished rcftool(const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(QLatin1String(name));
        env.insert(QStringLiteral("HOME"), dir_.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.filePath(QStringLiteral("config")));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(RCFTOOL_PATH), args);
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()),
                QString::fromLocal8Bit(p.readAllStandardError())};
    }

    QByteArray commandMakes(const QString& name, const QStringList& options, Finished* finished = nullptr) {
        const QString path = copyOfDemo(name);
        const Finished run = rcftool(QStringList{"render", path} + options);
        EXPECT_EQ(run.code, 0) << run.err.toStdString();
        if (finished) *finished = run;
        return readFile(path);
    }

    static RenderFontChoice dejaVu(float points) {
        RenderFontChoice choice;
        choice.family = QStringLiteral("DejaVu Sans");
        choice.pointSize = points;
        return choice;
    }
};

TEST_F(RenderCommand, WritesWhatTheWindowsBatchAndSaveWriteWithTheDefaultFont) {
    const QByteArray original = readFile(kDemo);
    const QByteArray window = windowMakes(WindowSettings{});
    ASSERT_NE(window, original);  // the batch changed something worth comparing

    Finished run;
    const QByteArray command = commandMakes("command.rcf", {"--typeface", "1"}, &run);
    EXPECT_EQ(command, window);
    EXPECT_EQ(run.out, "Typeface 1: 75 glyphs changed\n");
    EXPECT_TRUE(run.err.contains("Rendering 75 glyphs of typeface 1")) << run.err.toStdString();
}

TEST_F(RenderCommand, RangeBoxesUntickedWhenTheFontIsOpenedDoNotChangeWhatTheBatchWrites) {
    // "a-z" unticked as the font is opened (as an earlier run left it), then
    // ticked again before "BATCH": the margins are the tool's all the same.
    ui().Check3->setChecked(false);
    WindowSettings settings;
    settings.typeface = 3;
    const QByteArray window = windowMakes(settings);
    EXPECT_EQ(commandMakes("command.rcf", {"--typeface", "3"}), window);
}

TEST_F(RenderCommand, WritesWhatTheWindowWritesWithAnotherFontSizeAndAdjust) {
    WindowSettings settings;
    settings.typeface = 2;
    settings.font = dejaVu(15);
    settings.topAdjust = QStringLiteral("-3");
    settings.leftAdjust = QStringLiteral("1");
    const QByteArray window = windowMakes(settings);

    const QStringList options{"--typeface", "2", "--family", "DejaVu Sans", "--size", "15", "--top-adjust", "-3",
                              "--left-adjust", "1"};
    EXPECT_EQ(commandMakes("family.rcf", options), window);
    // The same command on another copy: the same bytes.
    EXPECT_EQ(commandMakes("again.rcf", options), window);
    // The installed file of that family, loaded for the run only.
    QStringList fromFile = options;
    fromFile.replace(fromFile.indexOf("--family"), "--font-file");
    fromFile.replace(fromFile.indexOf("DejaVu Sans"), kDejaVuFile);
    EXPECT_EQ(commandMakes("file.rcf", fromFile), window);
    // A bold face's file renders bold, as the family with --bold does.
    QStringList boldFile = fromFile;
    boldFile.replace(boldFile.indexOf(kDejaVuFile), QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"));
    const QByteArray bold = commandMakes("bold.rcf", options + QStringList{"--bold"});
    EXPECT_NE(bold, window);
    EXPECT_EQ(commandMakes("boldfile.rcf", boldFile), bold);
}

// A font file draws its own face: a condensed or an extra-light file is not
// drawn as the regular face of its family, whatever that family has installed.
TEST_F(RenderCommand, AFontFileDrawsItsOwnFace) {
    const QString fonts = QStringLiteral("/usr/share/fonts/truetype/dejavu/");
    const QStringList base{"--typeface", "2", "--size", "15"};
    const QByteArray regular = commandMakes("regular.rcf", base + QStringList{"--family", "DejaVu Sans"});
    Finished run;
    const QByteArray condensed =
        commandMakes("condensed.rcf", base + QStringList{"--font-file", fonts + "DejaVuSansCondensed.ttf"}, &run);
    EXPECT_TRUE(run.err.contains("Condensed")) << run.err.toStdString();
    EXPECT_NE(condensed, regular);
    EXPECT_EQ(condensed,
              commandMakes("condensed-family.rcf", base + QStringList{"--family", "DejaVu Sans Condensed"}));
    const QByteArray light =
        commandMakes("light.rcf", base + QStringList{"--font-file", fonts + "DejaVuSans-ExtraLight.ttf"});
    EXPECT_NE(light, regular);
    EXPECT_NE(light, condensed);
}

// --slots renders slot by slot through "Render NewGlyph" and "Copy Glyph":
// over the digits' slots it writes what the batch writes with only "0-9"
// ticked, and over all the batch's slots what the batch writes.
TEST_F(RenderCommand, SlotsGiveTheBatchsBytesForTheBatchsSlots) {
    WindowSettings digits;
    digits.typeface = 3;
    digits.font = dejaVu(11);
    digits.boxes[1] = digits.boxes[2] = digits.boxes[3] = false;
    const QByteArray window = windowMakes(digits);
    Finished run;
    EXPECT_EQ(commandMakes("digits.rcf", {"--typeface", "3", "--family", "DejaVu Sans", "--size", "11", "--slots",
                                          "10-26,150"},
                           &run),
              window);
    EXPECT_EQ(run.out, "Typeface 3: 10 glyphs changed\n");

    WindowSettings all;
    all.typeface = 3;
    all.font = dejaVu(11);
    const QByteArray batch = windowMakes(all, QStringLiteral("window-all.rcf"));
    EXPECT_EQ(commandMakes("all.rcf", {"--typeface", "3", "--family", "DejaVu Sans", "--size", "11", "--slots",
                                       "1-190"}),
              batch);
    // And the boxes narrow as in the window: "--ranges 0-9" is the same run.
    EXPECT_EQ(commandMakes("ranges.rcf",
                           {"--typeface", "3", "--family", "DejaVu Sans", "--size", "11", "--ranges", "0-9"}),
              window);
}

// --map renders the map's slots within the slider's reach, as the window's
// batch of mapped slots does with the same map; --slots narrows them as it
// narrows the range boxes.
TEST_F(RenderCommand, MapGivesTheWindowsBatchOfMappedSlots) {
    const QString csv = dir_.filePath(QStringLiteral("polish.csv"));
    ASSERT_TRUE(writeFile(csv, QStringLiteral("slot,character\n3,A\n96,\u017c\n97,\u0142\n98,\u0105\n101,\u0119\n")
                                   .toUtf8()));
    WindowSettings mapped;
    mapped.typeface = 2;
    mapped.font = dejaVu(13);
    mapped.map = csv;
    const QByteArray window = windowMakes(mapped);
    ASSERT_NE(window, readFile(kDemo));
    Finished run;
    const QStringList font{"--typeface", "2", "--family", "DejaVu Sans", "--size", "13"};
    EXPECT_EQ(commandMakes("map.rcf", font + QStringList{"--map", csv}, &run), window);
    EXPECT_EQ(run.out, "Typeface 2: 5 glyphs changed\n");
    EXPECT_EQ(commandMakes("slots.rcf", font + QStringList{"--map", csv, "--slots", "1-190"}), window);

    // A records map: every slot whose record's code is a character.
    WindowSettings records = mapped;
    records.map = QStringLiteral("records:windows-1252");
    const QByteArray windowRecords = windowMakes(records, QStringLiteral("window-records.rcf"));
    EXPECT_EQ(commandMakes("records.rcf", font + QStringList{"--map", "records:windows-1252"}), windowRecords);
    // The built-in map through --map is the range boxes' batch but for
    // slots 92 to 94, which no range box reaches.
    WindowSettings builtIn = mapped;
    builtIn.map = QStringLiteral("built-in");
    EXPECT_EQ(commandMakes("builtin.rcf", font + QStringList{"--map", "built-in"}),
              windowMakes(builtIn, QStringLiteral("window-builtin.rcf")));
}

TEST_F(RenderCommand, DryRunPrintsTheWidthsTheSaveWouldWriteAndWritesNothing) {
    WindowSettings settings;
    settings.typeface = 2;
    settings.font = dejaVu(13);
    const QByteArray window = windowMakes(settings);
    const QString windowPath = dir_.filePath(QStringLiteral("window.rcf"));
    LoadedFont before, after;
    QString error;
    ASSERT_TRUE(loadFont(kDemo, before, error));
    ASSERT_TRUE(loadFont(windowPath, after, error));

    const QString path = copyOfDemo(QStringLiteral("dry.rcf"));
    const Finished run = rcftool({"render", path, "--typeface", "2", "--family", "DejaVu Sans", "--size", "13",
                                  "--slots", "17-18,90-91", "--dry-run"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(readFile(path), readFile(kDemo));
    QString expected;
    for (int slot : {17, 18, 90, 91}) {
        const char c = characterForSliderValue(slot - 1);
        expected += QStringLiteral("slot %1 '%2': width %3 -> %4\n")
                        .arg(slot)
                        .arg(QChar::fromLatin1(c))
                        .arg(before.model->glyph(2, slot).width())
                        .arg(after.model->glyph(2, slot).width());
    }
    EXPECT_EQ(run.out, expected);
    // "z" (slot 91) keeps the file's width: the save writes widths up to slot 90.
    EXPECT_EQ(after.model->glyph(2, 91).width(), before.model->glyph(2, 91).width());
    EXPECT_NE(after.model->glyph(2, 17).width(), before.model->glyph(2, 17).width());
}

// Refusals leave the font as it was, with the reason on the error stream.
TEST_F(RenderCommand, RefusesWithTheReasonAndLeavesTheFont) {
    const QString font = copyOfDemo(QStringLiteral("font.rcf"));
    const QString cut = dir_.filePath(QStringLiteral("cut.rcf"));
    ASSERT_TRUE(writeFile(cut, readFile(kDemo).left(100)));
    const QString notAFont = dir_.filePath(QStringLiteral("notafont.ttf"));
    ASSERT_TRUE(writeFile(notAFont, QByteArray("not a font")));
    struct Case {
        QStringList args;
        int code;
        const char* said;
    };
    const Case cases[] = {
        {{"render", font, "--typeface", "4"}, 1, "has 3 typefaces, not 4"},
        {{"render", font, "--typeface", "1", "--family", "No Such Family 42"}, 1, "No font family"},
        {{"render", font, "--typeface", "1", "--font-file", notAFont}, 1, "no font file that can be loaded"},
        {{"render", cut, "--typeface", "1"}, 1, "is not an RCF font: "},
        {{"render", font, "--typeface", "1", "--slots", "1-16,92"}, 1, "None of the slots"},
        {{"render", font, "--typeface", "1", "--ranges", "a-z", "--slots", "17-26"}, 1, "None of the slots"},
        {{"render", font, "--typeface", "1", "--map", "records:windows-1250", "--slots", "150"}, 1,
         "None of the slots of --slots is mapped"},
        {{"render", font, "--typeface", "1", "--map", dir_.filePath("none.csv")}, 1, "none.csv"},
        {{"render", font, "--typeface", "1", "--map", "built-in", "--ranges", "0-9"}, 2, "cannot go together"},
        {{"render", font}, 2, "render needs --typeface N or --recipe FILE."},
        {{"render", font, "--typeface", "1", "--family", "DejaVu Sans", "--font-file", kDejaVuFile}, 2,
         "cannot go together"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QString out, err;
        QTextStream outStream(&out), errStream(&err);
        FileWriter writer;
        const int code = runRenderCommand(QStringList{"rcftool"} + c.args, outStream, errStream, writer);
        outStream.flush();
        errStream.flush();
        EXPECT_EQ(code, c.code);
        EXPECT_TRUE(err.contains(QLatin1String(c.said))) << err.toStdString();
        EXPECT_TRUE(out.isEmpty()) << out.toStdString();
    }
    EXPECT_EQ(readFile(font), readFile(kDemo));
}

// The Polish translation of the demo font with all 18 letters: the capitals
// take the slots of < = > [ \ ] ^ _ ' and the small letters those of
// { | } ~ £ © ° ± µ (samples/polish.csv).
const QString kPolishMap = polishMapPath();
const std::vector<int> kPolishSlots = {29, 30, 31, 60, 61, 62, 63, 64, 65, 92, 93, 94, 95, 96, 97, 98, 99, 100};
const QString kPolishLetters = QStringLiteral("ĄĆĘŁŃÓŚŹŻąćęłńóśźż");

// The empty columns at the right of a glyph's ink, in its own block and box.
int marginOf(const FontModel& model, int t, int slot) {
    const GlyphRecord r = model.glyph(t, slot);
    return rightMargin(model, t, r.blockNumber() + 1, cellBoxOfRecord(r));
}

// A glyph as the file holds it: its record and the pixels of its box.
std::vector<uint8_t> glyphBytes(const FontModel& model, int t, int slot) {
    const GlyphRecord r = model.glyph(t, slot);
    std::vector<uint8_t> bytes(r.image().begin(), r.image().end());
    for (int y = 1; y <= r.height(); ++y)
        for (int x = 1; x <= r.width(); ++x) bytes.push_back(model.pixel(t, r.blockNumber() + 1, r.top() + y, r.left() + x));
    return bytes;
}

TEST_F(RenderCommand, NewLettersAreDrawnSpacedSizedAndCodedLikeTheFontsOwn) {
    const RenderMap polish = [] {
        RenderMap map;
        QString error;
        EXPECT_TRUE(RenderMap::fromCsv(readFile(kPolishMap), map, error)) << error.toStdString();
        return map;
    }();

    // In the window: the map, Find Room for New Letters, Batch New Letters,
    // Write Map into Codes, Save Entire Font.
    const QString windowPath = copyOfDemo(QStringLiteral("window.rcf"));
    open(windowPath);
    ui().Combo1->setCurrentIndex(1);
    prompter_.nextFont = dejaVu(13);
    ui().Command5->click();
    prompter_.nextMap = kPolishMap;
    prompter_.nextCodePage = QStringLiteral("windows-1250");
    emit window().findChild<QMenu*>("mnuTranslate")->aboutToShow();
    for (const char* item : {"mnuTranslateMap", "mnuTranslateRoomNew", "mnuTranslateBatchNew", "mnuTranslateCodes"})
        trigger(item);
    ui().HScroll1->setValue(92);  // on "ć"
    trigger("mnuFileSave");
    ASSERT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join("|").toStdString();
    const QStringList lines = infoLines();
    EXPECT_FALSE(lines.join("\n").contains(" of ink to its ")) << lines.join("\n").toStdString();
    // The reload goes back to where the translator was, and says the map again.
    EXPECT_EQ(ui().Combo1->currentIndex(), 1);
    EXPECT_EQ(ui().HScroll1->value(), 92);
    EXPECT_TRUE(lines.contains(QStringLiteral("Render map: ") + kPolishMap)) << lines.join("\n").toStdString();

    // From a script: the same bytes.
    Finished run;
    const QByteArray command =
        commandMakes("command.rcf", {"--typeface", "2", "--family", "DejaVu Sans", "--size", "13", "--map", kPolishMap,
                                     "--new-only", "--find-room"},
                     &run);
    EXPECT_EQ(run.out, "Typeface 2: 18 glyphs changed\n");
    EXPECT_FALSE(run.err.contains(" of ink to its ")) << run.err.toStdString();
    const Finished codes = rcftool({"codes", dir_.filePath("command.rcf"), "--map", kPolishMap, "--codepage", "windows-1250", "--typeface", "2"});
    ASSERT_EQ(codes.code, 0) << codes.err.toStdString();
    EXPECT_EQ(readFile(dir_.filePath("command.rcf")), readFile(windowPath));

    // The window's build recipe repeats the new letters with their cells.
    const QString recipe = dir_.filePath(QStringLiteral("polish.ini"));
    prompter_.nextSaveFile = recipe;
    trigger("mnuFileSaveRecipe");
    ASSERT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join("|").toStdString();
    const QString recipeText = QString::fromUtf8(readFile(recipe));
    EXPECT_TRUE(recipeText.contains("new-only = true\nfind-room = true\n")) << recipeText.toStdString();
    commandMakes("recipe.rcf", {"--recipe", recipe});
    ASSERT_EQ(rcftool({"codes", dir_.filePath("recipe.rcf"), "--map", kPolishMap, "--codepage", "windows-1250",
                       "--typeface", "2"})
                  .code,
              0);
    EXPECT_EQ(readFile(dir_.filePath("recipe.rcf")), readFile(windowPath));

    // Rendered whole without cells sized to them, the copies say what each letter lost.
    Finished clipped;
    commandMakes("clipped.rcf", {"--typeface", "2", "--family", "DejaVu Sans", "--size", "13", "--map", kPolishMap,
                                 "--new-only", "--no-compose"},
                 &clipped);
    EXPECT_TRUE(clipped.err.contains(QStringLiteral("Slot 93 '\u0107' lost 5 columns of ink to its 4 x 20 cell")))
        << clipped.err.toStdString();

    LoadedFont before, after;
    QString error;
    ASSERT_TRUE(loadFont(kDemo, before, error));
    ASSERT_TRUE(loadFont(windowPath, after, error));
    // Nothing but the 18 letters changed: the Latin letters keep their art.
    for (int t = 1; t <= 3; ++t)
        for (int slot = 1; slot <= kFileGlyphSlots; ++slot) {
            const bool letter = t == 2 && std::count(kPolishSlots.begin(), kPolishSlots.end(), slot);
            if (!letter) {
                EXPECT_EQ(glyphBytes(*after.model, t, slot), glyphBytes(*before.model, t, slot)) << t << "/" << slot;
            }
        }
    // Each letter keeps its base letter's right margin, and the codes read
    // back as the Polish letters in windows-1250.
    const RenderMap written = RenderMap::fromRecords(*after.model, 2, *CodePage::named("windows-1250"));
    const RenderMap builtIn;
    for (size_t i = 0; i < kPolishSlots.size(); ++i) {
        const int slot = kPolishSlots[i];
        const char32_t letter = kPolishLetters.toUcs4()[qsizetype(i)];
        const int base = builtIn.lowestSlotOf(baseLetterOf(letter));
        SCOPED_TRACE(QString::fromUcs4(&letter, 1).toStdString());
        ASSERT_GT(base, 0);
        EXPECT_EQ(marginOf(*after.model, 2, slot), marginOf(*before.model, 2, base));
        EXPECT_EQ(written.character(slot), letter);
    }
}

TEST_F(RenderCommand, ALetterTheRenderFontLacksIsNamedAndStrictRefusesIt) {
    const QString csv = dir_.filePath(QStringLiteral("hebrew.csv"));
    ASSERT_TRUE(writeFile(csv, QStringLiteral("slot,character\n92,\u05d0\n").toUtf8()));
    const QStringList options{"--typeface", "2", "--family", "DejaVu Serif", "--size", "13", "--map", csv};
    Finished run;
    const QByteArray drawn = commandMakes("lenient.rcf", options, &run);
    EXPECT_NE(drawn, readFile(kDemo));
    EXPECT_TRUE(run.err.contains(QStringLiteral("Slot 92: DejaVu Serif has no '\u05d0'; drawn from DejaVu Sans")))
        << run.err.toStdString();

    const QString strict = copyOfDemo(QStringLiteral("strict.rcf"));
    const Finished refused = rcftool(QStringList{"render", strict} + options + QStringList{"--strict"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("DejaVu Serif has no '\u05d0'"))) << refused.err.toStdString();
    EXPECT_EQ(readFile(strict), readFile(kDemo));
}

// A letter that needs a bigger cell than its box, in a typeface whose blocks
// hold ink on every pixel: no cell lies on blank pixels, so the render says
// there is no room and writes nothing.
TEST_F(RenderCommand, FindRoomWithoutRoomSaysSoAndChangesNothing) {
    const QString font = writeFont(threeTypefaces("No Room"), QStringLiteral("full.rcf"));
    const QByteArray before = readFile(font);
    const QString csv = dir_.filePath(QStringLiteral("w.csv"));
    ASSERT_TRUE(writeFile(csv, QByteArrayLiteral("slot,character\n24,W\n")));  // slot 24's box is 1 x 6
    const Finished run = rcftool({"render", font, "--typeface", "1", "--family", "DejaVu Sans", "--size", "13",
                                  "--map", csv, "--new-only", "--find-room"});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains("No room: no block of typeface 1 has ")) << run.err.toStdString();
    EXPECT_EQ(readFile(font), before);
}

// A recipe renders each typeface it names with its own options, in the
// recipe's order, in one run: the bytes the same options give typeface after
// typeface. A relative map or font file is found beside the recipe.
TEST_F(RenderCommand, RecipeRendersEveryTypefaceItNamesAsTheCommandsOneAfterAnother) {
    QDir(dir_.path()).mkdir(QStringLiteral("build"));
    const QString csv = dir_.filePath(QStringLiteral("build/pl.csv"));
    ASSERT_TRUE(writeFile(csv, QStringLiteral("slot,character\n96,\u017c\n97,\u0142\n").toUtf8()));
    const QString recipe = dir_.filePath(QStringLiteral("build/demo.recipe"));
    ASSERT_TRUE(writeFile(recipe, QByteArray("[typeface 3]\n"
                                             "family = DejaVu Sans\n"
                                             "size = 11\n"
                                             "map = pl.csv\n"
                                             "\n"
                                             "[typeface 1]\n"
                                             "pixel-size = 12\n"
                                             "bold = true\n"
                                             "top-adjust = -1\n"
                                             "ranges = 0-9,a-z\n")));
    const QString oneByOne = copyOfDemo(QStringLiteral("one-by-one.rcf"));
    ASSERT_EQ(rcftool({"render", oneByOne, "--typeface", "3", "--family", "DejaVu Sans", "--size", "11", "--map", csv})
                  .code,
              0);
    ASSERT_EQ(rcftool({"render", oneByOne, "--typeface", "1", "--pixel-size", "12", "--bold", "--top-adjust", "-1",
                       "--ranges", "0-9,a-z"})
                  .code,
              0);
    // Pixels are not points: the pixel size draws another glyph.
    const QString points = copyOfDemo(QStringLiteral("points.rcf"));
    ASSERT_EQ(rcftool({"render", points, "--typeface", "3", "--family", "DejaVu Sans", "--size", "11", "--map", csv})
                  .code,
              0);
    ASSERT_EQ(rcftool({"render", points, "--typeface", "1", "--size", "12", "--bold", "--top-adjust", "-1",
                       "--ranges", "0-9,a-z"})
                  .code,
              0);

    Finished run;
    const QByteArray made = commandMakes(QStringLiteral("recipe.rcf"), {"--recipe", recipe}, &run);
    EXPECT_EQ(made, readFile(oneByOne));
    EXPECT_NE(made, readFile(kDemo));
    EXPECT_EQ(run.out, "Typeface 3: 2 glyphs changed\nTypeface 1: 36 glyphs changed\n");
    EXPECT_LT(run.err.indexOf("Rendering 2 glyphs of typeface 3"), run.err.indexOf("Rendering 36 glyphs of typeface 1"));
    EXPECT_TRUE(run.err.contains("Font: DejaVu Sans, 12 px, bold")) << run.err.toStdString();
    EXPECT_EQ(run.err.count("Opening "), 1);
    EXPECT_EQ(run.err.count("Saving "), 1);
    EXPECT_NE(readFile(points), made);
    LoadedFont a;
    QString error;
    ASSERT_TRUE(loadFont(oneByOne, a, error));

    // The dry run prints every slot of every typeface, and writes nothing.
    const QString dry = copyOfDemo(QStringLiteral("dry.rcf"));
    const Finished printed = rcftool({"render", dry, "--recipe", recipe, "--dry-run"});
    ASSERT_EQ(printed.code, 0) << printed.err.toStdString();
    EXPECT_EQ(readFile(dry), readFile(kDemo));
    const QStringList lines = printed.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2 + 36);
    LoadedFont pristine;
    ASSERT_TRUE(loadFont(kDemo, pristine, error));
    EXPECT_EQ(lines[0], QStringLiteral("typeface 3, slot 96 '\u017c': width %1 -> %2")
                            .arg(pristine.model->glyph(3, 96).width())
                            .arg(a.model->glyph(3, 96).width()));
    EXPECT_EQ(lines[2], QStringLiteral("typeface 1, slot 17 '0': width %1 -> %2")
                            .arg(pristine.model->glyph(1, 17).width())
                            .arg(a.model->glyph(1, 17).width()));
}

// A recipe is checked whole before anything is drawn: a typeface, a font, a
// map or a slot that does not exist, and an unknown key, are refused naming
// the recipe and the line, and the font keeps its bytes even where an
// earlier typeface of the recipe was fine.
TEST_F(RenderCommand, RecipeIsRefusedNamingTheFileAndEntryBeforeAnythingIsDrawn) {
    const QString font = copyOfDemo(QStringLiteral("font.rcf"));
    const QString recipe = dir_.filePath(QStringLiteral("bad.recipe"));
    const QByteArray good = "[typeface 1]\nfamily = DejaVu Sans\nsize = 10\n\n";
    struct Case {
        QByteArray second;
        int code;
        QString said;
    };
    const Case cases[] = {
        {"[typeface 4]\nsize = 10\n", 1, "bad.recipe, line 5: typeface 4: " + font + " has 3 typefaces, not 4."},
        {"[typeface 2]\nsize = 10\nfamily = No Such Family 42\n", 1,
         "bad.recipe, line 7: typeface 2: No font family \"No Such Family 42\" is installed."},
        {"[typeface 2]\nfont-file = none.ttf\n", 1, "bad.recipe, line 6: typeface 2: " + dir_.filePath("none.ttf")},
        {"[typeface 2]\n\nmap = none.csv\n", 1, "bad.recipe, line 7: typeface 2: "},
        {"[typeface 2]\nranges = a-z\nslots = 17-26\n", 1,
         "bad.recipe, line 7: typeface 2: None of the slots of --slots is rendered by the ticked ranges."},
        {"[typeface 2]\nslots = 191\n", 1, "bad.recipe, line 6: typeface 2: slots: \"191\" is not a slot"},
        {"[typeface 2]\nsize = 13\ntop-ajust = 2\n", 1, "bad.recipe, line 7: typeface 2: unknown key \"top-ajust\""},
        {"[typeface 2]\nsize = 0\n", 1, "bad.recipe, line 6: typeface 2: size: a size from 1 to 999 points."},
        {"[typeface 2]\nsize = 9\npixel-size = 9\n", 1,
         "bad.recipe, line 5: typeface 2: --size and --pixel-size cannot go together."},
        {"[typeface 2]\nranges = A-Z\nmap = built-in\n", 1, "line 5: typeface 2: --ranges and --map cannot go together."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second.toStdString());
        ASSERT_TRUE(writeFile(recipe, good + c.second));
        const Finished run = rcftool({"render", font, "--recipe", recipe});
        EXPECT_EQ(run.code, c.code);
        EXPECT_TRUE(run.err.contains(c.said)) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains("Rendering")) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_EQ(readFile(font), readFile(kDemo));
    }
    // The recipe goes alone: its typefaces' options are its own.
    ASSERT_TRUE(writeFile(recipe, good));
    for (const QStringList& extra : {QStringList{"--typeface", "1"}, QStringList{"--size", "9"}}) {
        const Finished run = rcftool(QStringList{"render", font, "--recipe", recipe} + extra);
        EXPECT_EQ(run.code, 2);
        EXPECT_TRUE(run.err.contains("cannot go with it")) << run.err.toStdString();
    }
    EXPECT_EQ(readFile(font), readFile(kDemo));
}

// What the issue asks for, end to end: two typefaces tuned differently in
// the window (a font in points and one in pixels, the adjusts, the boxes and
// slots, a map), batched and saved; the recipe the window saves, run by rcftool on a
// pristine copy, gives the window's bytes.
TEST_F(RenderCommand, ARecipeSavedFromTheWindowGivesTheWindowsBytesOnAPristineCopy) {
    const QString csv = dir_.filePath(QStringLiteral("pl.csv"));
    ASSERT_TRUE(writeFile(csv, QStringLiteral("slot,character\n96,\u017c\n97,\u0142\n98,\u0105\n").toUtf8()));
    const QString path = copyOfDemo(QStringLiteral("window.rcf"));
    open(path);
    ui().Combo1->setCurrentIndex(2);
    prompter_.nextFont = dejaVu(11);
    ui().Command5->click();
    ui().Text9->setText(QStringLiteral("-2"));
    ui().Check1->setChecked(false);
    ui().Check4->setChecked(false);
    ui().BatchSlots->setText(QStringLiteral("34-45, 66-70,150"));
    ui().Command8->click();

    ui().Combo1->setCurrentIndex(1);
    RenderFontChoice pixels = dejaVu(12);
    pixels.pixelSize = 14;
    pixels.bold = true;
    prompter_.nextFont = pixels;
    ui().Command5->click();
    ui().Text10->setText(QStringLiteral("1"));
    prompter_.nextMap = csv;
    emit window().findChild<QMenu*>("mnuTranslate")->aboutToShow();
    trigger("mnuTranslateMap");
    trigger("mnuTranslateBatch");
    trigger("mnuFileSave");
    ASSERT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join('\n').toStdString();
    const QByteArray window = readFile(path);
    ASSERT_NE(window, readFile(kDemo));

    const QString recipe = dir_.filePath(QStringLiteral("build.ini"));
    prompter_.nextSaveFile = recipe;
    trigger("mnuFileSaveRecipe");
    ASSERT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join('\n').toStdString();
    EXPECT_EQ(QString::fromUtf8(readFile(recipe)),
              QStringLiteral("# Glyphwright build recipe: rcftool render FONT --recipe FILE\n"
                             "\n[typeface 2]\nfamily = DejaVu Sans\npixel-size = 14\nbold = true\nleft-adjust = 1\n"
                             "map = pl.csv\n"
                             "\n[typeface 3]\nfamily = DejaVu Sans\nsize = 11\ntop-adjust = -2\nranges = A-Z,a-z\n"
                             "slots = 34-45, 66-70,150\n"));
    Finished run;
    EXPECT_EQ(commandMakes(QStringLiteral("pristine.rcf"), {"--recipe", recipe}, &run), window);
    EXPECT_EQ(run.out, "Typeface 2: 3 glyphs changed\nTypeface 3: 17 glyphs changed\n");
}

}  // namespace
}  // namespace gw::testsupport
