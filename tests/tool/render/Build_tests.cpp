// Building a translation from the original: the map names its code page, the
// build goes to another file, the recipe holds the codes and relative paths.

#include <map>
#include <set>
#include <tuple>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <QFontMetrics>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>

#include "edit/LanguagePlan.h"
#include "exchange/PreviewLine.h"
#include "exchange/ProofSheet.h"
#include "gui/GuiFixture.h"
#include "rcf/LoadedFont.h"
#include "support/KeptFile.h"
#include "support/Samples.h"

namespace gw::testsupport {
namespace {

const QString kDemo = demoFontPath();
const QString kPolish = polishMapPath();

struct Outcome {
    int code = -1;
    QString out;
    QString err;
};

class Build : public GuiFixture {
protected:
    QString copyOfDemo(const QString& name) {
        const QString path = dir_.filePath(name);
        EXPECT_TRUE(QFile::copy(kDemo, path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }
    // samples/polish.csv with a code page line first.
    QString polishIn(const QString& codePage) {
        const QString path = dir_.filePath(QStringLiteral("polish-%1.csv").arg(codePage));
        EXPECT_TRUE(writeFile(path, "codepage," + codePage.toUtf8() + "\n" + readFile(kPolish)));
        return path;
    }
    // The built program with no display and no platform chosen for it.
    Outcome rcftool(const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(QLatin1String(name));
        env.insert(QStringLiteral("HOME"), dir_.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.filePath(QStringLiteral("config")));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(RCFTOOL_PATH), args);
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }
    // The new letters `render --new-only` would draw into typeface 2: one
    // line each in the dry run.
    int newLetters(const QString& font, const QString& map) {
        const Outcome run = rcftool({"render", font, "--typeface", "2", "--map", map, "--new-only", "--dry-run"});
        EXPECT_EQ(run.code, 0) << run.err.toStdString();
        return int(run.out.count(QLatin1Char('\n')));
    }
};

// A map that names its code page judges "new" in it: all 18 Polish letters
// before their codes are written, none after, whatever bytes the two code
// pages share. (Judged in windows-1252, the codes written in windows-1250
// left some of the letters new and not others.)
TEST_F(Build, NewLettersAreJudgedInTheCodePageTheMapNames) {
    const QString font = copyOfDemo(QStringLiteral("pl.rcf"));
    const QString map = polishIn(QStringLiteral("windows-1250"));
    EXPECT_EQ(newLetters(font, map), 18);
    // codes without --codepage writes in the map's code page.
    const Outcome codes = rcftool({"codes", font, "--map", map, "--typeface", "2"});
    ASSERT_EQ(codes.code, 0) << codes.err.toStdString();
    EXPECT_EQ(codes.out, "Typeface 2: 18 codes written in windows-1250\n");
    EXPECT_EQ(newLetters(font, map), 0);
    // What the old rule made of the same font: some letters new, some not.
    const int mixed = newLetters(font, kPolish);
    EXPECT_GT(mixed, 0);
    EXPECT_LT(mixed, 18);
}

// The build goes into another file: the original stays byte for byte as it
// was, the same command gives the same bytes into a new file and over an
// earlier build, and a build at another size starts from the original where a
// rebuild over the last build finds no room.
TEST_F(Build, OutputLeavesTheOriginalAndRepeatsByteForByte) {
    const QString original = copyOfDemo(QStringLiteral("demo.rcf"));
    const QByteArray pristine = readFile(original);
    const auto build = [&](const QString& size, const QString& output) {
        return rcftool({"render", original, "--typeface", "2", "--family", "DejaVu Sans", "--size", size, "--map",
                        kPolish, "--new-only", "--no-compose", "--find-room", "--output", output});
    };
    const QString first = dir_.filePath(QStringLiteral("first.rcf")), second = dir_.filePath(QStringLiteral("second.rcf"));
    const Outcome one = build(QStringLiteral("12"), first);
    ASSERT_EQ(one.code, 0) << one.err.toStdString();
    EXPECT_EQ(readFile(original), pristine);
    EXPECT_NE(readFile(first), pristine);
    ASSERT_EQ(build(QStringLiteral("12"), second).code, 0);
    EXPECT_EQ(readFile(second), readFile(first));
    // Over the earlier build: the same bytes again.
    const QByteArray firstBytes = readFile(first);
    ASSERT_EQ(build(QStringLiteral("12"), first).code, 0);
    EXPECT_EQ(readFile(first), firstBytes);

    // One size up, over the last build: the old cells stay taken.
    const Outcome over = rcftool({"render", first, "--typeface", "2", "--family", "DejaVu Sans", "--size", "13", "--map",
                              kPolish, "--new-only", "--no-compose", "--find-room"});
    EXPECT_EQ(over.code, 1);
    EXPECT_TRUE(over.err.contains(QStringLiteral("No room"))) << over.err.toStdString();
    // From the original, the same size up builds.
    const Outcome up = build(QStringLiteral("13"), second);
    EXPECT_EQ(up.code, 0) << up.err.toStdString();
    EXPECT_EQ(readFile(original), pristine);
}

// --output never names the font read, never writes through a link where the
// new file goes, and leaves nothing behind when the build is refused.
TEST_F(Build, OutputIsRefusedWhereItWouldNotBeANewBuild) {
    const QString original = copyOfDemo(QStringLiteral("demo.rcf"));
    const QByteArray pristine = readFile(original);
    const Outcome itself = rcftool({"render", original, "--typeface", "1", "--output", original});
    EXPECT_EQ(itself.code, 1);
    EXPECT_TRUE(itself.err.contains(QStringLiteral("--output names the font read"))) << itself.err.toStdString();
    const QString link = dir_.filePath(QStringLiteral("link.rcf"));
    ASSERT_TRUE(QFile::link(original, link));
    EXPECT_EQ(rcftool({"render", original, "--typeface", "1", "--output", link}).code, 1);
    EXPECT_EQ(readFile(original), pristine);

    const QString refused = dir_.filePath(QStringLiteral("refused.rcf"));
    const Outcome noCodes = rcftool({"render", original, "--typeface", "2", "--map", kPolish, "--codes", "windows-1252",
                                 "--output", refused});
    EXPECT_EQ(noCodes.code, 1);
    EXPECT_TRUE(noCodes.err.contains(QStringLiteral("has no code in windows-1252"))) << noCodes.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(refused));
    EXPECT_EQ(readFile(original), pristine);
}

// The window's translation, saved as a recipe after Write Map into Codes: the
// recipe names the map beside it and the codes, and rcftool builds the
// window's very bytes from the original with it.
TEST_F(Build, ARecipeWithCodesBuildsTheWindowsTranslationFromTheOriginal) {
    const QString map = polishIn(QStringLiteral("windows-1250"));
    const QString path = copyOfDemo(QStringLiteral("window.rcf"));
    open(path);
    ui().Combo1->setCurrentIndex(1);
    chooseDejaVu(13);
    prompter_.nextMap = map;
    emit window().findChild<QMenu*>("mnuTranslate")->aboutToShow();
    trigger("mnuTranslateMap");
    trigger("mnuTranslateRoomNew");
    trigger("mnuTranslateBatchNew");
    prompter_.nextCodePage = QStringLiteral("windows-1250");
    trigger("mnuTranslateCodes");
    // The code page dialog started at the map's.
    EXPECT_EQ(prompter_.codePagesOffered, QStringList{QStringLiteral("windows-1250")});
    trigger("mnuFileSave");
    ASSERT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join('\n').toStdString();

    QDir(dir_.path()).mkpath(QStringLiteral("recipes"));
    const QString recipe = dir_.filePath(QStringLiteral("recipes/pl.ini"));
    prompter_.nextSaveFile = recipe;
    trigger("mnuFileSaveRecipe");
    ASSERT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join('\n').toStdString();
    const QString text = QString::fromUtf8(readFile(recipe));
    EXPECT_TRUE(text.contains(QStringLiteral("\nmap = ../polish-windows-1250.csv\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\ncodes = windows-1250\n"))) << text.toStdString();

    const QString original = copyOfDemo(QStringLiteral("original.rcf"));
    const QString built = dir_.filePath(QStringLiteral("built.rcf"));
    const Outcome run = rcftool({"render", original, "--recipe", recipe, "--output", built});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Typeface 2: 18 codes written in windows-1250"))) << run.out.toStdString();
    EXPECT_EQ(readFile(built), readFile(path));
    EXPECT_EQ(readFile(original), readFile(kDemo));
}

// The Translate menu lists the new letters' commands in the order they are used.
TEST_F(Build, TheTranslateMenuListsRoomBeforeTheBatchOfNewLetters) {
    QStringList names;
    for (QAction* a : window().findChild<QMenu*>("mnuTranslate")->actions()) names << a->objectName();
    EXPECT_LT(names.indexOf(QStringLiteral("mnuTranslateRoomNew")), names.indexOf(QStringLiteral("mnuTranslateBatchNew")));
    EXPECT_GE(names.indexOf(QStringLiteral("mnuTranslateRoomNew")), 0);
}

// The plan, the build from it and the codes: the built font's codes read back
// as the Polish letters, and a plan of the built font finds them all there.
// A language whose letters the code page lacks says so.
TEST_F(Build, APlannedMapBuildsTheLanguageAndItsCodes) {
    const QString original = copyOfDemo(QStringLiteral("demo.rcf"));
    const QString map = dir_.filePath(QStringLiteral("pl.csv"));
    const Outcome plan = rcftool({"plan", original, "--language", "pl", "--give-up", "<=>[\\]^_'{|}~\u00a3\u00a9\u00b0\u00b1",
                              "--output", map});
    ASSERT_EQ(plan.code, 0) << plan.err.toStdString() << plan.out.toStdString();
    EXPECT_TRUE(plan.out.contains(QString::fromUtf8("\nNew (18): ó ą ć ę ł ń ś ź ż Ó Ą Ć Ę Ł Ń Ś Ź Ż\n")))
        << plan.out.toStdString();
    EXPECT_TRUE(readFile(map).startsWith("codepage,windows-1250\n"));
    const QString built = dir_.filePath(QStringLiteral("pl.rcf"));
    const Outcome render = rcftool({"render", original, "--typeface", "2", "--family", "DejaVu Sans", "--size", "13",
                                "--map", map, "--new-only", "--find-room", "--output", built});
    ASSERT_EQ(render.code, 0) << render.err.toStdString();
    EXPECT_EQ(render.out, "Typeface 2: 18 glyphs changed\n");
    const Outcome codes = rcftool({"codes", built, "--map", map, "--typeface", "2"});
    ASSERT_EQ(codes.code, 0) << codes.err.toStdString();
    EXPECT_EQ(codes.out, "Typeface 2: 18 codes written in windows-1250\n");
    const Outcome again = rcftool({"plan", built, "--language", "pl", "--typeface", "2", "--font-codepage", "windows-1250"});
    EXPECT_EQ(again.code, 0) << again.err.toStdString();
    EXPECT_TRUE(again.out.contains(QStringLiteral("\nNew (0): \n"))) << again.out.toStdString();
    EXPECT_TRUE(again.out.contains(QStringLiteral("Have (64)"))) << again.out.toStdString();

    const Outcome russian = rcftool({"plan", original, "--language", "ru", "--codepage", "windows-1250"});
    EXPECT_EQ(russian.code, 1);
    EXPECT_TRUE(russian.err.contains(QStringLiteral("windows-1250 lacks 66 of the letters"))) << russian.err.toStdString();
    EXPECT_TRUE(russian.out.contains(QStringLiteral("Not in windows-1250 (66)"))) << russian.out.toStdString();
}

// Translate, "Plan a Language...": the dialog gets the plan for what is asked;
// the map it gives back, with a slot changed by hand, is saved where the user
// says, names its code page and is the map in force.
TEST_F(Build, PlanALanguageInTheWindowPutsThePlannedMapInForce) {
    const QString path = copyOfDemo(QStringLiteral("window.rcf"));
    open(path);
    int newLetters = 0;
    prompter_.onPlanLanguage = [&](const Prompter::LanguagePlanner& planner, int sliderMaximum) {
        QString error;
        const LanguagePlan refused = planner(QStringLiteral("xx"), QString(), QString(), error);
        EXPECT_FALSE(refused.ok);
        EXPECT_FALSE(error.isEmpty());
        const LanguagePlan plan =
            planner(QStringLiteral("pl"), QString(), QString::fromUtf8("<=>[\\]^_'{|}~£©°±"), error);
        EXPECT_TRUE(plan.ok) << error.toStdString();
        std::vector<int> chosen;
        for (const PlannedLetter& l : plan.letters)
            if (l.kind == PlannedLetter::Kind::New) chosen.push_back(l.slot);
        newLetters = int(chosen.size());
        chosen.front() = 99;  // 'ó' on the symbol of slot 99 instead of the blank slot 101
        RenderMap map;
        EXPECT_TRUE(mapWithSlots(plan, chosen, sliderMaximum, map, error)) << error.toStdString();
        return std::optional<RenderMap>(map);
    };
    const QString csv = dir_.filePath(QStringLiteral("planned.csv"));
    prompter_.nextSaveFile = csv;
    emit window().findChild<QMenu*>("mnuTranslate")->aboutToShow();
    trigger("mnuTranslatePlan");
    ASSERT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join('\n').toStdString();
    EXPECT_EQ(newLetters, 18);
    EXPECT_TRUE(readFile(csv).startsWith("codepage,windows-1250\nslot,character\n"));
    EXPECT_EQ(state().renderMaps.source().path, csv);
    const RenderMap inForce = window().session().currentRenderMap();
    EXPECT_EQ(inForce.text(99), QString::fromUtf8("ó"));
    EXPECT_FALSE(inForce.isMapped(101));
    EXPECT_EQ(inForce.codePage().name(), QStringLiteral("windows-1250"));
}

// Medium has no room for the Polish letters rendered whole at 14 pt: its blank boxes beyond
// the slider's reach take the space. Only when asked are they given back, all
// pointed at one shared blank box; then the letters find room.
TEST_F(Build, ReclaimingTheUnreachableBlankBoxesMakesRoomOnlyWhenAsked) {
    const QString original = copyOfDemo(QStringLiteral("demo.rcf"));
    const QStringList build{"render", original, "--typeface", "2", "--family", "DejaVu Sans", "--size", "14",
                            "--map", kPolish, "--new-only", "--no-compose", "--find-room", "--output",
                            dir_.filePath(QStringLiteral("built.rcf"))};
    const Outcome tight = rcftool(build);
    EXPECT_EQ(tight.code, 1);
    EXPECT_TRUE(tight.err.contains(QStringLiteral("No room"))) << tight.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir_.filePath(QStringLiteral("built.rcf"))));
    const Outcome reclaimed = rcftool(build + QStringList{"--reclaim-unreachable"});
    ASSERT_EQ(reclaimed.code, 0) << reclaimed.err.toStdString();
    EXPECT_TRUE(reclaimed.err.contains(QStringLiteral("Typeface 2: 88 blank boxes beyond the slider's reach now share one box")))
        << reclaimed.err.toStdString();
    EXPECT_EQ(readFile(original), readFile(kDemo));
    LoadedFont before, after;
    QString error;
    ASSERT_TRUE(loadFont(kDemo, before, error));
    ASSERT_TRUE(loadFont(dir_.filePath(QStringLiteral("built.rcf")), after, error));
    std::set<std::tuple<int, int, int, int, int>> boxesBefore, boxesAfter;
    for (int slot = before.sliderMaximum() + 2; slot <= kFileGlyphSlots; ++slot) {
        const GlyphRecord a = before.model->glyph(2, slot), b = after.model->glyph(2, slot);
        boxesBefore.insert({a.blockNumber(), a.left(), a.top(), a.width(), a.height()});
        boxesAfter.insert({b.blockNumber(), b.left(), b.top(), b.width(), b.height()});
        EXPECT_EQ(a.characterCode(), b.characterCode()) << slot;
    }
    EXPECT_GT(boxesBefore.size(), 80u);
    EXPECT_EQ(boxesAfter.size(), 1u);
}

// A disk that fills before the last byte: the build is not put in place, a
// new output is not left behind (empty or short), an earlier build at the
// output stays as it was, and the original is never touched.
TEST_F(Build, AWriteThatFailsLeavesNoBuildAndTheEarlierBuildAsItWas) {
    const QString original = copyOfDemo(QStringLiteral("demo.rcf"));
    const QString output = dir_.filePath(QStringLiteral("built.rcf"));
    const auto limited = [&](const QString& size) {
        QProcess p;
        p.start(QStringLiteral("bash"),
                QStringList{"-c", "trap '' XFSZ; ulimit -f 100; exec \"$@\"", "bash", QStringLiteral(RCFTOOL_PATH),
                            "render", original, "--typeface", "2", "--family", "DejaVu Sans", "--size", size, "--map",
                            kPolish, "--new-only", "--no-compose", "--find-room", "--output", output});
        EXPECT_TRUE(p.waitForFinished(60000));
        return Outcome{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    };
    const Outcome fresh = limited(QStringLiteral("12"));
    EXPECT_EQ(fresh.code, 1);
    EXPECT_TRUE(fresh.err.contains(QStringLiteral("File too large"))) << fresh.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(output));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("built")), QStringList());

    ASSERT_EQ(rcftool({"render", original, "--typeface", "2", "--family", "DejaVu Sans", "--size", "12", "--map", kPolish,
                       "--new-only", "--find-room", "--output", output})
                  .code,
              0);
    const QByteArray earlier = readFile(output);
    const Outcome over = limited(QStringLiteral("11"));
    EXPECT_EQ(over.code, 1);
    EXPECT_EQ(readFile(output), earlier);
    EXPECT_EQ(readFile(original), readFile(kDemo));
}

class Proof : public Build {
protected:
    void SetUp() override {
        Build::SetUp();
        QString error;
        ASSERT_TRUE(loadFont(kDemo, font_, error)) << error.toStdString();
    }
    QImage sheet(const QString& text, int scale, const std::set<int>& newSlots = {}) {
        ProofInput input;
        input.fileName = QStringLiteral("demo.rcf");
        input.text = text;
        input.scale = scale;
        ProofTypeface part;
        part.typeface = 2;
        part.name = QStringLiteral("Medium");
        part.newSlots = newSlots;
        input.typefaces.push_back(part);
        return drawProofSheet(*font_.model, input);
    }
    // Where the line's first glyph box starts on the sheet.
    static QPoint lineOrigin(int scale) {
        QFont caption;
        caption.setPixelSize(14);
        caption.setBold(true);
        return {8 + PreviewLine::kMargin * scale, 8 + QFontMetrics(caption).height() + 8 + PreviewLine::kMargin * scale};
    }
    LoadedFont font_;
};

TEST_F(Proof, ThePicturesSizeFollowsTheTextAndTheScale) {
    const QImage one = sheet(QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"), 1);
    const QImage longer = sheet(QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"), 1);
    const QImage twice = sheet(QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"), 2);
    EXPECT_GT(longer.width(), one.width());
    EXPECT_EQ(longer.height(), one.height());
    EXPECT_GT(twice.width(), one.width());
    EXPECT_GT(twice.height(), one.height());
    const int cell = PreviewLine::cellHeight(*font_.model, 2);
    EXPECT_EQ(twice.height() - one.height(), cell + 2 * PreviewLine::kMargin);
}

// Each font pixel is a K x K square of its own grey; a new letter's ink is tinted.
TEST_F(Proof, ItsPixelsForAGlyphAreTheFontsAndANewLetterIsTinted) {
    const int slot = RenderMap().lowestSlotOf(U'A');
    const GlyphRecord r = font_.model->glyph(2, slot);
    const auto grey = [&](int x, int y) {
        return int(font_.model->pixel(2, r.blockNumber() + 1, r.top() + 1 + y, r.left() + 1 + x));
    };
    for (const bool isNew : {false, true}) {
        const int scale = 3;
        const QImage picture = sheet(QStringLiteral("A"), scale, isNew ? std::set<int>{slot} : std::set<int>{});
        const QPoint origin = lineOrigin(scale);
        int inked = 0;
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x)
                for (int d = 0; d < scale * scale; ++d) {
                    const QRgb seen = picture.pixel(origin.x() + x * scale + d % scale, origin.y() + y * scale + d / scale);
                    const int g = grey(x, y);
                    ASSERT_EQ(seen, isNew ? proofTint(g) : qRgb(g, g, g)) << x << "," << y;
                    inked += g > 0;
                }
        EXPECT_GT(inked, 0);
    }
}

// File, "Save Proof Sheet..." writes what rcftool proof writes for the
// preview's text, map and scale.
TEST_F(Proof, TheWindowsProofSheetIsRcftoolsForThePreviewsText) {
    const QString path = copyOfDemo(QStringLiteral("window.rcf"));
    open(path);
    prompter_.nextMap = kPolish;
    emit window().findChild<QMenu*>("mnuTranslate")->aboutToShow();
    trigger("mnuTranslateMap");
    ui().PreviewText->setText(QStringLiteral("Za\u017c\u00f3\u0142\u0107 g\u0119\u015bl\u0105"));
    const QString png = dir_.filePath(QStringLiteral("window.png"));
    prompter_.nextSaveFile = png;
    trigger("mnuFileSaveProof");
    ASSERT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join('\n').toStdString();
    ASSERT_TRUE(QFileInfo::exists(png)) << state().modelLoaded << state().busy << infoLines().join('\n').toStdString();
    const QString tool = dir_.filePath(QStringLiteral("tool.png"));
    const Outcome run = rcftool({"proof", path, "--map", kPolish, "--text", ui().PreviewText->text(), "--scale", "1",
                             "--output", tool});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    // The import sets a small decoding limit for the process; these pictures are ours.
    QImageReader::setAllocationLimit(256);
    const QImage a(png), b(tool);
    ASSERT_FALSE(a.isNull());
    EXPECT_EQ(a.size(), b.size());
    EXPECT_TRUE(a == b);
}

// --grow-cells with --find-room: the composed letters whose mark needs rows
// above the base glyph get cells taller than without it, never shorter, and
// stderr says so, slot by slot, with how much lower the letter sits.
TEST_F(Build, GrowCellsGivesComposedLettersTallerCellsAndSaysSo) {
    const QString original = copyOfDemo(QStringLiteral("demo.rcf"));
    // Each slot's cell as the run reports it on stderr.
    const auto cells = [](const QString& err) {
        std::map<int, std::pair<int, int>> found;
        const QRegularExpression line(QStringLiteral("^Slot (\\d+) '.+': cell of (\\d+) x (\\d+) in block"),
                                      QRegularExpression::MultilineOption);
        for (auto it = line.globalMatch(err); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            found[m.captured(1).toInt()] = {m.captured(2).toInt(), m.captured(3).toInt()};
        }
        return found;
    };
    const auto build = [&](const QString& output, bool grow) {
        // Typeface 1's capitals fill its cells: a mark above one needs rows.
        QStringList args{"render", original, "--typeface", "1", "--family", "DejaVu Sans", "--size", "12", "--map",
                         kPolish, "--new-only", "--find-room", "--output", output};
        if (grow) args << "--grow-cells";
        return rcftool(args);
    };
    const Outcome plain = build(dir_.filePath(QStringLiteral("plain.rcf")), false);
    ASSERT_EQ(plain.code, 0) << plain.err.toStdString();
    const Outcome grown = build(dir_.filePath(QStringLiteral("grown.rcf")), true);
    ASSERT_EQ(grown.code, 0) << grown.err.toStdString();

    const auto before = cells(plain.err), after = cells(grown.err);
    ASSERT_FALSE(before.empty()) << plain.err.toStdString();
    ASSERT_EQ(before.size(), after.size()) << grown.err.toStdString();
    int taller = 0;
    for (const auto& [slot, cell] : before) {
        ASSERT_TRUE(after.count(slot)) << slot;
        EXPECT_EQ(after.at(slot).first, cell.first) << "slot " << slot << ": the width stays";
        EXPECT_GE(after.at(slot).second, cell.second) << "slot " << slot;
        if (after.at(slot).second > cell.second) ++taller;
    }
    EXPECT_GT(taller, 0) << grown.err.toStdString();
    EXPECT_TRUE(grown.err.contains(QStringLiteral("lower in the line"))) << grown.err.toStdString();
    EXPECT_FALSE(plain.err.contains(QStringLiteral("lower in the line"))) << plain.err.toStdString();
}

// A proof sheet saved over one the user keeps (linked from elsewhere, with a
// second hard link, readable by its owner alone) is written as a font is, by
// rcftool proof and by File, "Save Proof Sheet..." alike.
TEST_F(Proof, AProofSheetSavedOverAKeptOneKeepsItsLinksAndMode) {
    const QString path = copyOfDemo(QStringLiteral("kept.rcf"));
    open(path);
    ui().PreviewText->setText(QStringLiteral("Proof"));
    for (const bool byWindow : {false, true}) {
        for (const KeptFile::Way way : {KeptFile::Way::HardLinks, KeptFile::Way::SymbolicLink}) {
            const QString folder = dir_.filePath(QStringLiteral("%1-%2").arg(byWindow ? "window" : "tool").arg(int(way)));
            const KeptFile file(folder, QStringLiteral("proof.png"), way);
            SCOPED_TRACE(file.saved.toStdString());
            if (byWindow) {
                prompter_.nextSaveFile = file.saved;
                trigger("mnuFileSaveProof");
                ASSERT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join('\n').toStdString();
            } else {
                const Outcome run = rcftool({"proof", path, "--text", "Proof", "--output", file.saved});
                ASSERT_EQ(run.code, 0) << run.err.toStdString();
            }
            const QByteArray written = readFile(file.kept);
            EXPECT_TRUE(written.startsWith("\x89PNG")) << "the kept copy holds no picture";
            EXPECT_EQ(file.check(written), "");
        }
    }
}

}  // namespace
}  // namespace gw::testsupport
