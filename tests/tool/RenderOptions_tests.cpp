#include <gtest/gtest.h>

#include "tool/RenderOptions.h"

namespace gw {
namespace {

TEST(RenderOptions, TheCommandIsTheFirstArgumentThatIsNoOption) {
    EXPECT_TRUE(isRenderCommand({"rcftool", "render", "f.rcf"}));
    EXPECT_TRUE(isRenderCommand({"/usr/bin/rcftool", "--dry-run", "render", "f.rcf"}));
    EXPECT_FALSE(isRenderCommand({"rcftool", "info", "render"}));
    EXPECT_FALSE(isRenderCommand({"rcftool", "--help"}));
    EXPECT_FALSE(isRenderCommand({"render"}));  // the program's own name
}

TEST(RenderOptions, ReadsEverySettingAsTheWindowHasIt) {
    RenderRequest r;
    QString error, help;
    ASSERT_TRUE(parseRenderArguments({"rcftool", "render", "f.rcf", "--typeface", "3", "--family", "DejaVu Sans",
                                      "--size", "15.5", "--bold", "--italic", "--underline", "--strikeout",
                                      "--color", "#12ab9F", "--top-adjust", "-4", "--left-adjust", "2",
                                      "--antialias", "off", "--hinting", "full", "--supersample", "4", "--ranges",
                                      "a-z,0-9", "--slots", "94,17-20,18", "--dry-run"},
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
    EXPECT_EQ(r.hinting, 2);
    EXPECT_EQ(r.supersample, 4);
    EXPECT_EQ(r.ranges, (std::array<bool, 4>{{true, false, true, false}}));
    EXPECT_EQ(r.slotList, (std::vector<int>{17, 18, 19, 20, 94}));
    EXPECT_TRUE(r.dryRun);
    EXPECT_TRUE(r.choosesFont());

    // Nothing but the typeface: the window as it starts, no "Choose Font".
    RenderRequest plain;
    ASSERT_TRUE(parseRenderArguments({"rcftool", "render", "f.rcf", "--typeface", "1"}, plain, error, help));
    EXPECT_FALSE(plain.choosesFont());
    EXPECT_EQ(plain.ranges, (std::array<bool, 4>{{true, true, true, true}}));
    EXPECT_TRUE(plain.slotList.empty());
    EXPECT_EQ(plain.topAdjust, 0);
    EXPECT_FALSE(plain.dryRun);
    // A quality setting alone goes through the font dialog too.
    RenderRequest quality;
    ASSERT_TRUE(parseRenderArguments({"rcftool", "render", "f.rcf", "--typeface", "1", "--supersample", "2"},
                                     quality, error, help));
    EXPECT_TRUE(quality.choosesFont());
}

TEST(RenderOptions, RefusesWhatTheWindowCouldNotBeGiven) {
    struct Case {
        QStringList args;
        const char* said;
    };
    const Case cases[] = {
        {{}, "render needs --typeface N."},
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
        {{"--typeface", "1", "--slots", "20-17"}, "--slots: \"20-17\""},
        {{"--typeface", "1", "--slots", "17,,18"}, "--slots: \"\""},
        {{"--typeface", "1", "--family", "A", "--font-file", "b.ttf"}, "cannot go together"},
        {{"--typeface", "1", "--bogus"}, "Unknown option 'bogus'."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        RenderRequest r;
        QString error, help;
        EXPECT_FALSE(parseRenderArguments(QStringList{"rcftool", "render", "f.rcf"} + c.args, r, error, help));
        EXPECT_TRUE(error.contains(QLatin1String(c.said))) << error.toStdString();
    }
    RenderRequest r;
    QString error, help;
    EXPECT_FALSE(parseRenderArguments({"rcftool", "render"}, r, error, help));
    EXPECT_EQ(error, "render takes FONT.");
    EXPECT_FALSE(parseRenderArguments({"rcftool", "render", "a.rcf", "b.rcf", "--typeface", "1"}, r, error, help));
    EXPECT_EQ(error, "render takes FONT.");
}

TEST(RenderOptions, HelpNamesTheToolAndEveryOption) {
    RenderRequest r;
    QString error, help;
    ASSERT_TRUE(parseRenderArguments({"/some/where/else", "render", "--help"}, r, error, help));
    EXPECT_TRUE(help.startsWith("Usage: rcftool [options] render FONT")) << help.toStdString();
    for (const char* option : {"--typeface", "--family", "--font-file", "--size", "--bold", "--italic",
                               "--underline", "--strikeout", "--color", "--top-adjust", "--left-adjust",
                               "--antialias", "--hinting", "--supersample", "--ranges", "--slots", "--dry-run"})
        EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
}

}  // namespace
}  // namespace gw
