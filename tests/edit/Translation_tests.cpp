// The core's parts of a translation build: families by name, a recipe's
// paths, and what "No room" says about boxes of their own sizes.

#include <set>
#include <tuple>

#include <QDir>

#include <gtest/gtest.h>

#include "edit/BuildRecipe.h"
#include "edit/FamilyName.h"
#include "edit/FindRoom.h"
#include "model/FontModel.h"

namespace gw {
namespace {

// The database lists a family by two foundries with the foundry in brackets.
TEST(FamilyName, AFamilyIsFoundWithoutItsFoundryWhenOnlyOneMatches) {
    const QStringList installed{"DejaVu Sans", "Nimbus Sans [urw]", "Nimbus Roman [urw]", "Nimbus Roman [bitstream]",
                                "Sans [x]"};
    const struct {
        const char* asked;
        const char* family;  // empty: refused
        const char* error;
    } cases[] = {
        {"DejaVu Sans", "DejaVu Sans", ""},
        {"Nimbus Sans", "Nimbus Sans [urw]", ""},
        {"nimbus sans", "Nimbus Sans [urw]", ""},
        {"Nimbus Sans [urw]", "Nimbus Sans [urw]", ""},
        {"Nimbus Roman", "",
         "The font family \"Nimbus Roman\" is installed by several foundries: Nimbus Roman [urw], Nimbus Roman "
         "[bitstream]. Name one of them."},
        {"Nimbus", "", "No font family \"Nimbus\" is installed."},
        {"DejaVu", "", "No font family \"DejaVu\" is installed."},
    };
    for (const auto& c : cases) {
        QString family, error;
        const bool found = familyByName(installed, QString::fromUtf8(c.asked), family, error);
        EXPECT_EQ(found, *c.family != 0) << c.asked;
        EXPECT_EQ(family.toStdString(), std::string(c.family)) << c.asked;
        EXPECT_EQ(error.toStdString(), std::string(c.error)) << c.asked;
    }
}

// A recipe names maps and font files from its own folder, so it works in
// another checkout; what is no file stays as it is.
TEST(BuildRecipe, PathsAreWrittenRelativeToTheRecipesFolder) {
    BuildRecipe recipe;
    recipe.typefaces.push_back({2, 0, {{"font-file", "/home/u/translation/fonts/DejaVuSans.ttf", 0},
                                       {"map", "/home/u/translation/maps/pl.csv", 0}, {"codes", "windows-1250", 0}}});
    recipe.typefaces.push_back({3, 0, {{"map", "records:windows-1250", 0}}});
    recipe.typefaces.push_back({4, 0, {{"map", "built-in", 0}}});
    recipe.typefaces.push_back({5, 0, {{"map", "already/relative.csv", 0}}});
    makeRecipePathsRelative(recipe, QStringLiteral("/home/u/translation/maps"));
    EXPECT_EQ(recipe.typefaces[0].entries[0].value, QStringLiteral("../fonts/DejaVuSans.ttf"));
    EXPECT_EQ(recipe.typefaces[0].entries[1].value, QStringLiteral("pl.csv"));
    EXPECT_EQ(recipe.typefaces[0].entries[2].value, QStringLiteral("windows-1250"));
    EXPECT_EQ(recipe.typefaces[1].entries[0].value, QStringLiteral("records:windows-1250"));
    EXPECT_EQ(recipe.typefaces[2].entries[0].value, QStringLiteral("built-in"));
    EXPECT_EQ(recipe.typefaces[3].entries[0].value, QStringLiteral("already/relative.csv"));
    // The codes key is written, after the others, and read back.
    const QByteArray text = buildRecipeText(recipe);
    EXPECT_TRUE(text.contains("font-file = ../fonts/DejaVuSans.ttf\nmap = pl.csv\ncodes = windows-1250\n")) << text.constData();
    BuildRecipe read;
    QString error;
    ASSERT_TRUE(parseBuildRecipe(text, QStringLiteral("r.ini"), read, error)) << error.toStdString();
    EXPECT_EQ(read.typefaces[0].entries[2].key, QStringLiteral("codes"));
}

GlyphRecord box(int block, int left, int top, int width, int height) {
    GlyphRecord r;
    r.setBlockNumber(uint8_t(block - 1));
    r.setPlacement(left, top, width, height);
    return r;
}

// Boxes of their own sizes: "No room" names the size of the box that found
// none, not the first box's.
TEST(FindRoom, NoRoomForBoxesOfTheirOwnSizesNamesTheSizeThatDidNotFit) {
    FontModel model;
    model.setTypeface(1, TypefaceInfo{"One", "", int16_t(1)});
    // Everything but the top 40 rows of the one block is taken.
    model.setGlyph(1, 1, box(1, 0, 40, 128, 88));
    RoomRequest request;
    request.typeface = 1;
    request.glyphSlots = {10, 11, 12};
    request.sizes = {{10, 10}, {10, 10}, {20, 60}};
    const RoomPlan plan = findRoom(model, request);
    EXPECT_EQ(plan.outcome, RoomPlan::Outcome::NoRoom);
    EXPECT_EQ(plan.message.toStdString(),
              "No room: the blocks of typeface 1 have room for 2 of the 3 boxes, so slot 12 has none for its 20 x 60 "
              "pixels. Nothing was changed.");
}

}  // namespace
}  // namespace gw
