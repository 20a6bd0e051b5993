#pragma once

#include <array>
#include <optional>
#include <vector>

#include <QColor>
#include <QString>
#include <QStringList>

namespace gw {

// What `rcftool render FONT --typeface N [options]` asks for: the settings a
// user would make in the window before "BATCH" and "&Save Entire Font".
struct RenderRequest {
    QString fontPath;
    int typeface = 0;  // from 1, in file order
    // A build recipe instead of the typeface's options: every typeface it
    // names, with its own options, in one open and one save.
    QString recipePath;

    // The font: a family or a font file loaded for this run. Any of the font
    // and quality settings runs "Choose Font" with them; the rest stay as the
    // dialog shows them. None leaves the default render font.
    QString family;
    QString fontFile;
    std::optional<double> pointSize;
    std::optional<int> pixelSize;  // instead of the points: the size in pixels
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::optional<QColor> color;
    std::optional<bool> antialias;
    std::optional<int> hinting;      // 0 as the system does, 1 none, 2 full (the dialog's order)
    std::optional<int> supersample;  // 1, 2 or 4

    // "Top adjust" and "Left adjust".
    int topAdjust = 0;
    int leftAdjust = 0;

    // What to render: the four range boxes "0-9", "A-Z", "a-z" and "rest"
    // (all ticked, as the window starts), narrowed to `slotList` when that is
    // not empty (glyph slots 1 to 190, rising, each once).
    std::array<bool, 4> ranges{{true, true, true, true}};
    std::vector<int> slotList;
    // Instead of the range boxes: every slot this render map ("built-in",
    // "records:CODEPAGE" or a CSV file) maps within the slider's reach, as
    // Translate, "&Batch Mapped Slots" renders them. Empty: the range boxes.
    QString map;

    // Only the new letters among those slots (see isNewLetter).
    bool newOnly = false;
    // Before drawing, cells sized to the letters for the new letters whose
    // boxes are smaller.
    bool findRoom = false;
    // Before finding room: the blank boxes of slots beyond the slider's reach
    // share one box, so that their room is free (a game may still read them).
    bool reclaimUnreachable = false;
    // Refuse a slot the render font has no glyph for.
    bool strict = false;
    bool dryRun = false;
    // After drawing, every mapped slot's character written into its record's
    // code in this code page, as Translate, "Write Map into &Codes..." does.
    QString codes;
    // The build written here instead of into FONT, which is only read: a
    // build always starts from the original.
    QString outputPath;

    bool choosesFont() const {
        return !family.isEmpty() || !fontFile.isEmpty() || pointSize || pixelSize || bold || italic || underline || strikeOut ||
               color || antialias || hinting || supersample;
    }
};

// True when the command line names the render command: its first argument
// that is not an option is "render". The program then needs a QApplication.
bool isRenderCommand(const QStringList& arguments);

// Parses `rcftool render ...` (the program name first). Returns false with
// the reason in `error` for a usage error; sets `helpText` instead of the
// request for --help.
bool parseRenderArguments(const QStringList& arguments, RenderRequest& request, QString& error,
                          QString& helpText);

struct RecipeTypeface;
// One typeface's part of a build recipe as the request its options make, with
// the typeface's other options at their defaults: the command line
// `rcftool render FONT --typeface N --KEY VALUE...`, read by the same rules.
// A relative font file or map file is found beside the recipe (`recipeFolder`).
// False with the reason, naming the entry's line, otherwise.
bool requestOfRecipe(const RecipeTypeface& part, const QString& fontPath, const QString& recipeFolder,
                     RenderRequest& request, QString& error);

// "17-94,160": glyph slots from 1 to 190, single or as ranges, rising and
// each once in the result. nullopt with the reason in `error` otherwise.
std::optional<std::vector<int>> parseSlotList(const QString& text, QString& error);

}  // namespace gw
