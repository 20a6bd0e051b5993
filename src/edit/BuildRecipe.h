#pragma once

#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "edit/CellRules.h"
#include "edit/RenderSettings.h"

namespace gw {

// A build recipe: for each typeface to render, the options of `rcftool
// render` that draw it, one `key = value` line each under a `[typeface N]`
// heading, in an INI-like text that reads well by hand and in a diff:
//
//     [typeface 2]
//     family = DejaVu Sans
//     size = 13
//     map = polish.csv
//
// The keys are the long option names (`family`, `size`, `top-adjust`...);
// the switches (`bold`, `italic`, `underline`, `strikeout`) take true or
// false. Lines starting with '#' or ';' are comments. The values are kept as
// text here: rcftool reads them with its own option rules.
struct RecipeEntry {
    QString key;
    QString value;
    int line = 0;  // from 1, in the recipe's text; 0 for one not read from a file
};

struct RecipeTypeface {
    int typeface = 0;  // from 1, in file order
    int line = 0;      // of its heading
    std::vector<RecipeEntry> entries;  // in the recipe's order, each key once
};

struct BuildRecipe {
    std::vector<RecipeTypeface> typefaces;  // in the recipe's order, each typeface once
};

// What the window keeps for one typeface, and what its part of a recipe
// says: the render font (with its size and quality) and the two adjusts,
// the range boxes, the render map, and which batch last ran on it.
struct TypefaceBuild {
    RenderSettings render;
    RangeBoxes ranges = kAllRanges;
    // The render map's source ("built-in", "records:CODEPAGE" or a file
    // path); empty: none of its own, the font file's map is in force.
    QString map;
    // The slots a batch is narrowed to, as typed; empty: all of them.
    QString slotList;
    enum class Batch { None, Ranges, Map, NewLetters };
    Batch lastBatch = Batch::None;  // "BATCH", "&Batch Mapped Slots" or "Batch &New Letters"
    // "Find Room for New &Letters" ran on the typeface before its batch of
    // new letters.
    bool findRoom = false;
};

// A typeface's part of a recipe: the options that make rcftool render draw
// it as the window's last batch on it did, defaults left out. (A typeface
// last batched by its range boxes is drawn under the built-in map.)
RecipeTypeface recipePartOf(int typeface, const TypefaceBuild& build);

// Every key a typeface's part may hold, in the order the writer puts them.
const QStringList& recipeKeys();
// The keys that are switches (true or false).
bool isRecipeSwitch(const QString& key);

// Reads a recipe's text. Refuses, with "NAME, line N: why", a line that is
// neither a heading, an entry, a comment nor blank, an entry before the first
// heading, a heading that names no typeface from 1 to 15 or one named twice,
// an unknown key, a key given twice in one part, a switch that is neither
// true nor false, and a recipe without a typeface.
bool parseBuildRecipe(const QByteArray& text, const QString& name, BuildRecipe& recipe, QString& error);
// Reads a recipe file (UTF-8, at most 1 MB), naming it in every refusal.
bool readBuildRecipe(const QString& path, BuildRecipe& recipe, QString& error);
// The map files and font files of a recipe written relative to the recipe's
// folder (`recipeFolder`), as rcftool reads them back; "built-in" and
// "records:..." maps stay as they are, and so does a relative path.
void makeRecipePathsRelative(BuildRecipe& recipe, const QString& recipeFolder);

// The text of a recipe, as parseBuildRecipe reads it back.
QByteArray buildRecipeText(const BuildRecipe& recipe);

}  // namespace gw
