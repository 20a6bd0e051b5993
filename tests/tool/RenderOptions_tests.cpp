/*
 * Tests how the render command's arguments are read. isRenderCommand picks out the command word.
 * parseRenderArguments fills a RenderRequest and returns false with a message in error, or fills
 * help. requestOfRecipe turns one recipe typeface's key/value entries into the same RenderRequest
 * by the same rules. Relative paths in a recipe are resolved against the recipe's folder, and
 * refusals name the recipe line. Each check goes through the public calls only, so every message
 * and default asserted here is part of the contract a change must keep.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "edit/BuildRecipe.h"
#include "tool/RenderOptions.h"

namespace gw {
namespace {

// The command is found by skipping argv[0] and every argument that starts with dashes; the first
// argument left must be "render" for a true result.
TEST(RenderOptions, TheCommandIsTheFirstArgumentThatIsNoOption) {
    EXPECT_TRUE(isRenderCommand({"rcftool", "render", "f.rcf"}));
    // A full path in argv[0] and an option before the command change nothing.
    EXPECT_TRUE(isRenderCommand({"/usr/bin/rcftool", "--dry-run", "render", "f.rcf"}));
    // Here "info" is the command, so the later "render" is only one of its arguments.
    EXPECT_FALSE(isRenderCommand({"rcftool", "info", "render"}));
    EXPECT_FALSE(isRenderCommand({"rcftool", "--help"}));
    EXPECT_FALSE(isRenderCommand({"render"}));  // the program's own name
}

TEST(RenderOptions, ReadsEverySettingAsTheWindowHasIt) {
    RenderRequest r;
    QString error, help;
    // Every option at once, given exactly as the window would hold them; any refusal's text is
    // printed to explain the failure.
    ASSERT_TRUE(parseRenderArguments({"rcftool", "render", "f.rcf", "--typeface", "3", "--family", "DejaVu Sans",
                                      "--size", "15.5", "--bold", "--italic", "--underline", "--strikeout",
                                      "--color", "#12ab9F", "--top-adjust", "-4", "--left-adjust", "2",
                                      "--antialias", "off", "--hinting", "full", "--supersample", "4", "--ranges",
                                      "a-z,0-9", "--slots", "94,17-20", "--dry-run"},
                                     r, error, help))
        << error.toStdString();
    EXPECT_EQ(r.fontPath, "f.rcf");
    EXPECT_EQ(r.typeface, 3);
    EXPECT_EQ(r.family, "DejaVu Sans");
    EXPECT_EQ(r.pointSize, 15.5);
    EXPECT_TRUE(r.bold && r.italic && r.underline && r.strikeOut);
    EXPECT_EQ(r.color, QColor(0x12, 0xab, 0x9f));
    EXPECT_EQ(r.topAdjust, -4);
    EXPECT_EQ(r.leftAdjust, 2);
    EXPECT_EQ(r.antialias, false);
    // "full" is read as hinting 2; the recipe test below reads "none" as 1.
    EXPECT_EQ(r.hinting, 2);
    EXPECT_EQ(r.supersample, 4);
    // "a-z,0-9" sets the first and third of the four range flags and clears the other two.
    EXPECT_EQ(r.ranges, (std::array<bool, 4>{{true, false, true, false}}));
    // Slots come back expanded and sorted: "94,17-20" gives 17, 18, 19, 20 and then 94.
    EXPECT_EQ(r.slotList, (std::vector<int>{17, 18, 19, 20, 94}));
    EXPECT_TRUE(r.dryRun);
    EXPECT_TRUE(r.choosesFont());

    // Nothing but the typeface: the window as it starts, no "Choose Font".
    RenderRequest plain;
    // With only a typeface, every other field keeps its default: all four ranges on, no slots, no
    // adjustment and no dry run.
    ASSERT_TRUE(parseRenderArguments({"rcftool", "render", "f.rcf", "--typeface", "1"}, plain, error, help));
    EXPECT_FALSE(plain.choosesFont());
    EXPECT_EQ(plain.ranges, (std::array<bool, 4>{{true, true, true, true}}));
    EXPECT_TRUE(plain.slotList.empty());
    EXPECT_EQ(plain.topAdjust, 0);
    EXPECT_FALSE(plain.dryRun);
    // A quality setting alone goes through the font dialog too.
    RenderRequest quality;
    // The test expects one quality option, supersample 2, to make choosesFont true even though no
    // font option is given.
    ASSERT_TRUE(parseRenderArguments({"rcftool", "render", "f.rcf", "--typeface", "1", "--supersample", "2"},
                                     quality, error, help));
    EXPECT_TRUE(quality.choosesFont());
}

TEST(RenderOptions, RefusesWhatTheWindowCouldNotBeGiven) {
    struct Case {
        QStringList args;
        const char* said;
    };
    // Each row's arguments follow "rcftool render f.rcf", and the row holds only a part of the
    // expected message. The empty row expects the message asking for --typeface or --recipe.
    const Case cases[] = {
        {{}, "render needs --typeface N or --recipe FILE."},
        {{"--typeface", "0"}, "--typeface: a typeface number from 1 to 15."},
        {{"--typeface", "16"}, "--typeface: a typeface number from 1 to 15."},
        {{"--typeface", "x"}, "--typeface"},
        {{"--typeface", "1", "--size", "0.5"}, "--size: a size from 1 to 999 points."},
        {{"--typeface", "1", "--size", "nan"}, "--size"},
        {{"--typeface", "1", "--color", "red"}, "--color: a colour #RRGGBB."},
        {{"--typeface", "1", "--antialias", "yes"}, "--antialias: on or off."},
        {{"--typeface", "1", "--hinting", "slight"}, "--hinting: default, none or full."},
        {{"--typeface", "1", "--supersample", "3"}, "--supersample: 1, 2 or 4."},
        {{"--typeface", "1", "--top-adjust", "1.5"}, "--top-adjust: a whole number"},
        {{"--typeface", "1", "--ranges", "A-Z,digits"}, "\"digits\" is none of"},
        {{"--typeface", "1", "--slots", "0-5"}, "--slots: \"0-5\""},
        {{"--typeface", "1", "--slots", "17-191"}, "--slots: \"17-191\""},
        {{"--typeface", "1", "--slots", "20-17"}, "--slots: the range \"20-17\" runs backwards."},
        {{"--typeface", "1", "--slots", "17,,18"}, "--slots: \"17,,18\" has an empty item."},
        {{"--typeface", "1", "--family", "A", "--font-file", "b.ttf"}, "cannot go together"},
        {{"--typeface", "1", "--bogus"}, "Unknown option 'bogus'."},
        {{"--typeface", "1", "--pixel-size", "0"}, "--pixel-size: a size from 1 to 999 pixels."},
        {{"--typeface", "1", "--pixel-size", "12.5"}, "--pixel-size: a size from 1 to 999 pixels."},
        {{"--typeface", "1", "--pixel-size", "12", "--size", "9"}, "--size and --pixel-size cannot go together."},
        {{"--recipe", "r.ini", "--typeface", "1"}, "--typeface cannot go with it"},
        {{"--recipe", "r.ini", "--map", "built-in"}, "--map cannot go with it"},
        {{"--recipe", ""}, "--recipe: a recipe file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        RenderRequest r;
        QString error, help;
        // Every row must be refused and must leave an error that contains the row's text.
        EXPECT_FALSE(parseRenderArguments(QStringList{"rcftool", "render", "f.rcf"} + c.args, r, error, help));
        EXPECT_TRUE(error.contains(QLatin1String(c.said))) << error.toStdString();
    }
    RenderRequest r;
    QString error, help;
    // FONT must be exactly one positional argument; none and two give the same message.
    EXPECT_FALSE(parseRenderArguments({"rcftool", "render"}, r, error, help));
    EXPECT_EQ(error, "render takes FONT.");
    EXPECT_FALSE(parseRenderArguments({"rcftool", "render", "a.rcf", "b.rcf", "--typeface", "1"}, r, error, help));
    EXPECT_EQ(error, "render takes FONT.");
}

// --recipe goes with --dry-run and leaves typeface at 0, because the recipe supplies it.
TEST(RenderOptions, TakesARecipeWithTheDryRunAlone) {
    RenderRequest r;
    QString error, help;
    ASSERT_TRUE(parseRenderArguments({"rcftool", "render", "f.rcf", "--dry-run", "--recipe", "b/r.ini"}, r, error, help))
        << error.toStdString();
    EXPECT_EQ(r.recipePath, "b/r.ini");
    EXPECT_EQ(r.typeface, 0);
    EXPECT_TRUE(r.dryRun);
}

// Every key a recipe may hold is an option of the command, read by the same
// rules; a relative font file or map file lies beside the recipe, a map that
// is no file stays as it is.
TEST(RenderOptions, ARecipePartIsTheCommandLineOfItsKeys) {
    RecipeTypeface part{2, 7, {}};
    const std::map<QString, QString> values{
        {"family", "DejaVu Sans"}, {"font-file", "fonts/x.ttf"}, {"size", "10.5"}, {"pixel-size", "14"},
        {"bold", "true"},          {"italic", "false"},          {"underline", "true"}, {"strikeout", "false"},
        {"color", "#102030"},      {"antialias", "off"},         {"hinting", "none"},   {"supersample", "2"},
        {"top-adjust", "-3"},      {"left-adjust", "4"},         {"ranges", "A-Z"},     {"map", "pl.csv"},
        {"slots", "40-45"},        {"new-only", "true"},         {"find-room", "true"},  {"strict", "false"},
        {"codes", "windows-1250"}, {"reclaim-unreachable", "true"}, {"compose", "false"},
        {"grow-cells", "true"}};
    int line = 8;
    for (const QString& key : recipeKeys()) {
        ASSERT_TRUE(values.count(key)) << key.toStdString();
        part.entries.push_back({key, values.at(key), line++});
    }
    RenderRequest r;
    QString error;
    // Every key at once is refused by the options' own rules, naming the line.
    EXPECT_FALSE(requestOfRecipe(part, "f.rcf", "/recipes", r, error));
    EXPECT_TRUE(error.startsWith("line 7: typeface 2: --family and --font-file cannot go together.")) << error.toStdString();

    // Returns a copy of part with the first entry of each named key erased.
    const auto without = [&part](std::initializer_list<const char*> keys) {
        RecipeTypeface p = part;
        for (const char* key : keys)
            p.entries.erase(std::find_if(p.entries.begin(), p.entries.end(),
                                         [key](const RecipeEntry& e) { return e.key == QLatin1String(key); }));
        return p;
    };
    // Dropping family, size and ranges leaves font-file and pixel-size with nothing to clash with,
    // so the part is read.
    ASSERT_TRUE(requestOfRecipe(without({"family", "size", "ranges"}), "f.rcf", "/recipes", r, error))
        << error.toStdString();
    EXPECT_EQ(r.fontPath, "f.rcf");
    EXPECT_EQ(r.typeface, 2);
    // The relative "fonts/x.ttf" is joined to the recipe folder "/recipes".
    EXPECT_EQ(r.fontFile, "/recipes/fonts/x.ttf");
    EXPECT_EQ(r.pixelSize, 14);
    // Given pixel-size 14, the point size stays zero.
    EXPECT_FALSE(r.pointSize);
    EXPECT_TRUE(r.bold && r.underline);
    EXPECT_FALSE(r.italic || r.strikeOut);
    EXPECT_EQ(r.color, QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(r.antialias, false);
    EXPECT_EQ(r.hinting, 1);
    EXPECT_EQ(r.supersample, 2);
    EXPECT_EQ(r.topAdjust, -3);
    EXPECT_EQ(r.leftAdjust, 4);
    EXPECT_EQ(r.map, "/recipes/pl.csv");
    EXPECT_EQ(r.slotList, (std::vector<int>{40, 41, 42, 43, 44, 45}));
    EXPECT_TRUE(r.newOnly && r.findRoom);
    EXPECT_FALSE(r.strict);
    // The recipe has no dry-run key, so a recipe run never defaults to a dry run.
    EXPECT_FALSE(r.dryRun);
    EXPECT_EQ(r.codes, "windows-1250");
    EXPECT_TRUE(r.reclaimUnreachable);
    EXPECT_FALSE(r.compose);
    EXPECT_TRUE(r.growCells);

    // A map with the "records:" prefix is not taken as a file and stays as written. An absolute
    // font-file also stays as written.
    RecipeTypeface records{1, 1, {{"map", "records:windows-1250", 2}, {"font-file", "/abs/y.ttf", 3}}};
    ASSERT_TRUE(requestOfRecipe(records, "f.rcf", "/recipes", r, error)) << error.toStdString();
    EXPECT_EQ(r.map, "records:windows-1250");
    EXPECT_EQ(r.fontFile, "/abs/y.ttf");
    RecipeTypeface bad{1, 1, {{"size", "-2", 5}}};
    EXPECT_FALSE(requestOfRecipe(bad, "f.rcf", "/recipes", r, error));
    EXPECT_EQ(error, "line 5: typeface 1: size: a size from 1 to 999 points.");
}

// Options and recipe values read numbers and slot lists strictly, the same
// way as rcftool place: what one command refuses no other accepts.
TEST(RenderOptions, NumbersAndSlotListsAreReadStrictlyAsEveryCommandReadsThem) {
    // Each row's error is a part of the expected message; an empty one means the arguments must be
    // accepted.
    const struct {
        QStringList options;
        const char* error;  // empty: accepted
    } cases[] = {
        {{"--typeface", "1"}, ""},
        {{"--typeface", " 1"}, "--typeface"},
        {{"--typeface", "+1"}, "--typeface"},
        {{"--typeface", "1", "--size", "10.5"}, ""},
        {{"--typeface", "1", "--size", "1e1"}, "--size"},
        {{"--typeface", "1", "--size", "+10"}, "--size"},
        {{"--typeface", "1", "--pixel-size", "012"}, ""},
        {{"--typeface", "1", "--pixel-size", "12 "}, "--pixel-size"},
        {{"--typeface", "1", "--top-adjust", "-3"}, ""},
        {{"--typeface", "1", "--top-adjust", "+3"}, "--top-adjust"},
        {{"--typeface", "1", "--slots", "40-42,41"}, "--slots: slot 41 is given twice."},
        {{"--typeface", "1", "--slots", " 40 - 42"}, "--slots: \"40 - 42\" is not a slot"},
        {{"--typeface", "1", "--slots", "+40"}, "--slots: \"+40\" is not a slot"},
        {{"--typeface", "1", "--slots", "17--20"}, "--slots: \"17--20\" is not a slot"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.join(' ').toStdString());
        RenderRequest r;
        QString error, help;
        // The same "rcftool render f.rcf" prefix as the refusal table above.
        const bool read = parseRenderArguments(QStringList{"rcftool", "render", "f.rcf"} + c.options, r, error, help);
        if (*c.error == '\0') {
            EXPECT_TRUE(read) << error.toStdString();
        } else {
            EXPECT_FALSE(read);
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.error))) << error.toStdString();
        }
    }
    // A recipe's values are the options' values.
    for (const char* size : {"1e2", " 12", "+12"}) {
        // Each size that the options refuse is refused as a recipe value too.
        RenderRequest r;
        QString error;
        EXPECT_FALSE(requestOfRecipe(RecipeTypeface{1, 1, {{"size", size, 2}}}, "f.rcf", "/recipes", r, error))
            << size;
    }
    RenderRequest r;
    QString error;
    // A slot listed twice, here 41 inside 40-42 and again alone, is refused in a recipe as it is
    // on the command line.
    EXPECT_FALSE(requestOfRecipe(RecipeTypeface{1, 1, {{"slots", "40-42,41", 2}}}, "f.rcf", "/recipes", r, error));
    EXPECT_TRUE(error.contains("slot 41 is given twice")) << error.toStdString();
}

TEST(RenderOptions, HelpNamesTheToolAndEveryOption) {
    RenderRequest r;
    QString error, help;
    // --help returns true with no FONT and fills help. The usage line names rcftool whatever
    // argv[0] holds, here "/some/where/else".
    ASSERT_TRUE(parseRenderArguments({"/some/where/else", "render", "--help"}, r, error, help));
    EXPECT_TRUE(help.startsWith("Usage: rcftool [options] render FONT")) << help.toStdString();
    for (const char* option : {"--typeface", "--family", "--font-file", "--size", "--bold", "--italic",
                               "--underline", "--strikeout", "--color", "--top-adjust", "--left-adjust",
                               "--antialias", "--hinting", "--supersample", "--ranges", "--slots", "--dry-run",
                               "--pixel-size", "--recipe"})
        EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
}

}  // namespace
}  // namespace gw
