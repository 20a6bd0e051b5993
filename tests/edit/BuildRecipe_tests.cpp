/*
 * Checks the build recipe: an ini-like text of [typeface N] headings, each followed by key = value
 * entries. parseBuildRecipe fills a BuildRecipe or gives a refusal naming the file and line.
 * buildRecipeText writes a recipe back in a fixed key order. readBuildRecipe checks that the path
 * is a regular file of at most 1 MB, then passes its text through the same parser.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "edit/BuildRecipe.h"

namespace gw {
namespace {

// A recipe as a translator writes it by hand: comments, blank lines, spaces
// around '=', a Windows line ending, values with spaces and signs.
TEST(BuildRecipe, ReadsHeadingsAndEntriesInOrder) {
    const QByteArray text = "# the demo font\r\n"
                            "[typeface 2]\n"
                            "family = DejaVu Sans\n"
                            "size=13\n"
                            "  top-adjust =  -1  \n"
                            "\n"
                            "; the small one\n"
                            "[ typeface 1 ]\n"
                            "bold = true\n"
                            "map = polish maps/pl.csv\n";
    BuildRecipe recipe;
    QString error;
    ASSERT_TRUE(parseBuildRecipe(text, "r.ini", recipe, error)) << error.toStdString();
    ASSERT_EQ(recipe.typefaces.size(), 2u);
    // Typefaces stay in file order, so typeface 2 comes first although 1 is lower.
    const RecipeTypeface& two = recipe.typefaces[0];
    EXPECT_EQ(two.typeface, 2);
    EXPECT_EQ(two.line, 2);
    ASSERT_EQ(two.entries.size(), 3u);
    EXPECT_EQ(two.entries[0].key, "family");
    EXPECT_EQ(two.entries[0].value, "DejaVu Sans");
    EXPECT_EQ(two.entries[1].value, "13");
    EXPECT_EQ(two.entries[2].key, "top-adjust");
    // Values are trimmed at both ends, but spaces inside, as in "polish maps/pl.csv", are kept.
    EXPECT_EQ(two.entries[2].value, "-1");
    EXPECT_EQ(two.entries[2].line, 5);
    const RecipeTypeface& one = recipe.typefaces[1];
    EXPECT_EQ(one.typeface, 1);
    ASSERT_EQ(one.entries.size(), 2u);
    EXPECT_EQ(one.entries[1].value, "polish maps/pl.csv");
}

// Every refusal names the file and the line, and says what is wrong there:
// a typo must not pass as a setting nobody asked for.
TEST(BuildRecipe, RefusesWhatIsNotARecipeNamingFileAndLine) {
    struct Case {
        const char* text;
        const char* said;
    };
    const Case cases[] = {
        {"[typeface 1]\nsise = 13\n", "r.ini, line 2: typeface 1: unknown key \"sise\""},
        {"[typeface 1]\nSize = 13\n", "r.ini, line 2: typeface 1: unknown key \"Size\""},
        {"[typeface 1]\nsize = 13\nsize = 14\n", "r.ini, line 3: typeface 1: \"size\" is given a second time"},
        {"[typeface 1]\n[typeface 1]\n", "r.ini, line 2: typeface 1 is named a second time"},
        {"[typeface 16]\n", "r.ini, line 1: \"[typeface 16]\" is no heading"},
        {"[typeface 0]\n", "r.ini, line 1: \"[typeface 0]\" is no heading"},
        {"[font 1]\n", "r.ini, line 1: \"[font 1]\" is no heading"},
        {"size = 13\n[typeface 1]\n", "r.ini, line 1: \"size\" comes before the first heading"},
        {"[typeface 1]\nfamily DejaVu Sans\n", "r.ini, line 2: \"family DejaVu Sans\" is neither"},
        {"[typeface 1]\nbold = yes\n", "r.ini, line 2: typeface 1: bold is true or false, not \"yes\""},
        {"# nothing\n\n", "r.ini names no typeface"},
        {"[typeface 1]\nfamily = \xff\n", "r.ini is not UTF-8 text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        BuildRecipe recipe;
        // A typeface 9 entry is put in first; every refusal must leave it as the only typeface, so
        // a failed parse never half-fills the recipe.
        recipe.typefaces.push_back({9, 1, {}});
        QString error;
        EXPECT_FALSE(parseBuildRecipe(QByteArray(c.text), "r.ini", recipe, error));
        // Only the start of the message is fixed; more may follow it. Keys are case-sensitive, and
        // typeface numbers 0 and 16 make the line no heading at all.
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.said))) << error.toStdString();
        // A refused recipe leaves what was there.
        ASSERT_EQ(recipe.typefaces.size(), 1u);
        EXPECT_EQ(recipe.typefaces[0].typeface, 9);
    }
}

// What the writer writes reads back as the same recipe, keys in a fixed
// order whatever order they were given in, so two saves of the same
// settings give the same text (a clean diff).
TEST(BuildRecipe, WritesTextThatReadsBackInAFixedOrder) {
    BuildRecipe recipe;
    // Each entry holds a key, a value and a line; the line is 0 here and does not show in the
    // written text.
    recipe.typefaces.push_back({3, 0, {{"ranges", "A-Z,a-z", 0}, {"family", "DejaVu Sans", 0}, {"size", "10.5", 0}}});
    recipe.typefaces.push_back({1, 0, {{"top-adjust", "-2", 0}, {"bold", "true", 0}}});
    // Typefaces keep the given order, 3 then 1, but keys go into the writer's own order: family,
    // size, ranges, and bold before top-adjust.
    const QByteArray text = buildRecipeText(recipe);
    EXPECT_EQ(text,
              "# Glyphwright build recipe: rcftool render FONT --recipe FILE\n"
              "\n[typeface 3]\nfamily = DejaVu Sans\nsize = 10.5\nranges = A-Z,a-z\n"
              "\n[typeface 1]\nbold = true\ntop-adjust = -2\n");
    BuildRecipe back;
    QString error;
    ASSERT_TRUE(parseBuildRecipe(text, "r.ini", back, error)) << error.toStdString();
    ASSERT_EQ(back.typefaces.size(), 2u);
    EXPECT_EQ(back.typefaces[0].typeface, 3);
    // Read back, ranges is third, where the writer put it, not first as it was given.
    EXPECT_EQ(back.typefaces[0].entries[2].key, "ranges");
    EXPECT_EQ(back.typefaces[1].entries[1].value, "-2");
}

TEST(BuildRecipe, ReadsOnlyARegularFileOfAtMostOneMegabyte) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    BuildRecipe recipe;
    QString error;
    EXPECT_FALSE(readBuildRecipe(dir.filePath("none.ini"), recipe, error));
    EXPECT_TRUE(error.contains("none.ini is no recipe file")) << error.toStdString();
    // A folder gets the same refusal as a missing file.
    EXPECT_FALSE(readBuildRecipe(dir.path(), recipe, error));
    EXPECT_TRUE(error.contains("is no recipe file")) << error.toStdString();

    QFile big(dir.filePath("big.ini"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write("[typeface 1]\n");
    // 13 bytes of heading plus 1,048,576 more put the file just over 1 MB.
    big.write(QByteArray(1024 * 1024, '#'));
    big.close();
    EXPECT_FALSE(readBuildRecipe(big.fileName(), recipe, error));
    EXPECT_TRUE(error.contains("big.ini is over 1 MB")) << error.toStdString();

    QFile good(dir.filePath("good.ini"));
    ASSERT_TRUE(good.open(QIODevice::WriteOnly));
    good.write("[typeface 2]\nsize = 9\nsise = 9\n");
    good.close();
    EXPECT_FALSE(readBuildRecipe(good.fileName(), recipe, error));
    EXPECT_TRUE(error.startsWith(QDir::toNativeSeparators(good.fileName()) + ", line 3:")) << error.toStdString();
}

}  // namespace
}  // namespace gw
