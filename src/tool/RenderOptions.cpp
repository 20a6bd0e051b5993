/*
 * Turns the command line of `rcftool render` into a RenderRequest, and turns one typeface section
 * of a build recipe into the same request by rebuilding it as such a command line.
 * parseRenderArguments declares every option on a QCommandLineParser and then checks them one
 * after another. A recipe path admits only the dry run and the output beside it. Otherwise it
 * needs a typeface from 1 to 15, refuses pairs of options that exclude each other, and
 * range-checks each value before storing it. The first failure sets `error` and returns false.
 * requestOfRecipe feeds its rebuilt arguments through parseRenderArguments and maps any reason
 * back to a recipe line.
 */
#include "tool/RenderOptions.h"

#include "model/StrictNumbers.h"

#include <QCommandLineParser>
#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <set>

#include "edit/BuildRecipe.h"
#include "edit/SlotList.h"
#include "tool/ToolMessages.h"

namespace gw {

namespace {

// The adjust fields take any whole number; the render limits it to this.
constexpr int kAdjustLimit = 1000000;

// Adapts parseWholeNumber to an out-parameter: `value` is written only when the text parses within
// low..high, so on failure the caller's field keeps its default.
bool parseWhole(const QString& text, int low, int high, int& value) {
    const std::optional<int> v = parseWholeNumber(text, low, high);
    if (v) value = *v;
    return v.has_value();
}

}  // namespace

bool isRenderCommand(const QStringList& arguments) { return namesCommand(arguments, QStringLiteral("render")); }

// The option name travels with the text; the parsing and the wording of any reason come from
// parseGlyphSlots.
std::optional<std::vector<int>> parseSlotList(const QString& text, QString& error) {
    return parseGlyphSlots(text, QStringLiteral("--slots"), error);
}

bool parseRenderArguments(const QStringList& arguments, RenderRequest& request, QString& error,
                          QString& helpText) {
    // A fresh parser on each call, so the repeated calls requestOfRecipe makes for each typeface
    // share no state.
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Runs the editor's own batch on one typeface of FONT without a display, then saves FONT in place\n"
        "through the editor's whole-font save: the same bytes as the window gives for the same settings."));
    const QCommandLineOption help = parser.addHelpOption();
    // Returns the option by value so each can be tested with isSet later; an empty value name
    // makes a switch that takes no value.
    const auto add = [&parser](const QString& name, const QString& text, const QString& value = QString()) {
        QCommandLineOption o(name, text, value);
        parser.addOption(o);
        return o;
    };
    const QCommandLineOption typeface = add("typeface", "The typeface to render, from 1 in file order.", "N");
    const QCommandLineOption family = add("family", "An installed font family (\"Choose Font\").", "NAME");
    const QCommandLineOption fontFile =
        add("font-file", "A TTF, OTF or PCF font file, loaded for this run only.", "PATH");
    const QCommandLineOption size =
        add("size", "The size in points, 1 to 999; or \"match\": the pixel size at which the render font's\n"
                    "\"H\" and \"x\" are as tall as the typeface's own.", "PT|match");
    const QCommandLineOption pixelSize = add("pixel-size", "Instead of --size: the size in pixels, 1 to 999.", "PX");
    const QCommandLineOption bold = add("bold", "Bold.");
    const QCommandLineOption italic = add("italic", "Italic.");
    const QCommandLineOption underline = add("underline", "Underline.");
    const QCommandLineOption strikeout = add("strikeout", "Strikeout.");
    const QCommandLineOption color = add("color", "The text colour (default white).", "#RRGGBB");
    const QCommandLineOption top = add("top-adjust", "\"Top adjust\" (default 0).", "N");
    const QCommandLineOption left = add("left-adjust", "\"Left adjust\" (default 0).", "N");
    const QCommandLineOption antialias = add("antialias", "Antialiasing (default on).", "on|off");
    const QCommandLineOption hinting = add("hinting", "Hinting (default: as the system does).", "default|none|full");
    const QCommandLineOption supersample = add("supersample", "Supersampling (default 1).", "1|2|4");
    const QCommandLineOption ranges =
        add("ranges", "The range boxes to tick, from 0-9, A-Z, a-z and rest (default: all four).", "LIST");
    const QCommandLineOption mapOption =
        add("map", "Instead of the range boxes: every slot this render map maps within the slider's reach\n"
                   "(built-in, records:CODEPAGE or a CSV file of slot,character lines).", "MAP");
    const QCommandLineOption slotsOption =
        add("slots", "Only these glyph slots of those rendered, e.g. 17-94,160.", "LIST");
    const QCommandLineOption newOnly =
        add("new-only", "Only the new letters: the slots whose character differs from the one their record's\n"
                        "code stood for when the font was opened (read in the map's code page).");
    const QCommandLineOption findRoomOption =
        add("find-room", "Before drawing, give every new letter whose box is smaller than the letter a cell\n"
                         "of its own, sized to the letter as the render font draws it.");
    const QCommandLineOption reclaim =
        add("reclaim-unreachable", "Before drawing, point the records of the slots beyond the slider's reach whose\n"
                                   "boxes hold no ink at one shared blank box, so that their room is free.\n"
                                   "A game that still reads those slots gets that box.");
    const QCommandLineOption compose =
        add("compose", "With --new-only (the default): build each new letter from the typeface's own glyph\n"
                       "of its base letter and a mark (the font's own mark glyph, else the render font's).");
    const QCommandLineOption noCompose = add("no-compose", "With --new-only: render the new letters whole.");
    const QCommandLineOption growCells =
        add("grow-cells", "With --find-room: cells taller than the base glyph's where a mark needs the rows\n"
                          "(the letter then sits lower in the game's line).");
    const QCommandLineOption strict =
        add("strict", "Refuse when the render font lacks a character and another font would draw it.");
    const QCommandLineOption dryRun = add("dry-run", "Print each slot's old and new width; write nothing.");
    const QCommandLineOption recipe =
        add("recipe", "Instead of --typeface and its options: every typeface this build recipe names,\n"
                      "each with its own options, in one open and one save.", "FILE");
    const QCommandLineOption codesOption =
        add("codes", "After drawing, write every mapped slot's character, in this code page, into its\n"
                     "record's character code (Translate, \"Write Map into Codes...\").", "CP");
    const QCommandLineOption output =
        add("output", "Write the build into this file instead of FONT, which is then only read:\n"
                      "the same recipe on the same original always gives the same bytes.", "BUILT");
    // The command word is itself a positional argument, so a valid line has exactly two
    // positionals: "render" and FONT.
    parser.addPositionalArgument(QStringLiteral("render"), QStringLiteral("The command."));
    parser.addPositionalArgument(QStringLiteral("FONT"), QStringLiteral("The RCF font file, saved in place."));

    // parse rather than process: unknown options and missing values come back as errorText instead
    // of ending the program.
    if (!parser.parse(arguments)) {
        error = parser.errorText();
        return false;
    }
    // Help wins over every check below: it returns true with only `helpText` set and leaves
    // `request` untouched.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        helpText = helpNamingTool(parser.helpText());
        return true;
    }
    const QStringList args = parser.positionalArguments();
    // Refuses, for example, "rcftool render a.rcf b.rcf" or a missing FONT.
    if (args.size() != 2 || args.first() != QLatin1String("render")) {
        error = QStringLiteral("render takes FONT.");
        return false;
    }
    RenderRequest r;
    r.fontPath = args.at(1);
    // Builds reasons of the form "--size: a size from 1 to 999 points." and returns false, so a
    // check can return it directly; requestOfRecipe looks for this "--key:" prefix.
    const auto wrong = [&error](const QCommandLineOption& o, const QString& why) {
        error = QStringLiteral("--%1: %2").arg(o.names().first(), why);
        return false;
    };

    // optionNames lists only the options given on the line, so any option besides recipe, dry-run
    // and output refuses the whole request.
    if (parser.isSet(recipe)) {
        // The recipe holds every typeface's options; only the dry run and
        // the output go with it.
        for (const QString& name : parser.optionNames())
            if (name != QLatin1String("recipe") && name != QLatin1String("dry-run") &&
                name != QLatin1String("output")) {
                error = QStringLiteral("--recipe takes the typefaces and their options from the recipe; --%1 cannot "
                                       "go with it.")
                            .arg(name);
                return false;
            }
        r.recipePath = parser.value(recipe);
        if (r.recipePath.isEmpty()) return wrong(recipe, QStringLiteral("a recipe file."));
        r.dryRun = parser.isSet(dryRun);
        r.outputPath = parser.value(output);
        // Catches an output given with an empty value, as in "--output=".
        if (parser.isSet(output) && r.outputPath.isEmpty()) return wrong(output, QStringLiteral("a file path."));
        request = r;
        return true;
    }
    if (!parser.isSet(typeface)) {
        error = QStringLiteral("render needs --typeface N or --recipe FILE.");
        return false;
    }
    // The typeface stays required here; without it no default is assumed.
    if (!parseWhole(parser.value(typeface), 1, 15, r.typeface))
        return wrong(typeface, QStringLiteral("a typeface number from 1 to 15."));

    if (parser.isSet(family) && parser.isSet(fontFile)) {
        error = QStringLiteral("--family and --font-file cannot go together.");
        return false;
    }
    r.family = parser.value(family);
    r.fontFile = parser.value(fontFile);
    // A family of only spaces is refused; a font file is refused only when empty.
    if (parser.isSet(family) && r.family.trimmed().isEmpty()) return wrong(family, QStringLiteral("a family name."));
    if (parser.isSet(fontFile) && r.fontFile.isEmpty()) return wrong(fontFile, QStringLiteral("a file path."));
    // "match" is tested before the number parse, so it is the only word accepted; it sets
    // matchSize and leaves pointSize empty.
    if (parser.isSet(size) && parser.value(size) == QLatin1String("match")) {
        r.matchSize = true;
    } else if (parser.isSet(size)) {
        // Decimal sizes are allowed, e.g. "10.5" gives a pointSize of 10.5.
        const std::optional<double> pt = parseDecimalNumber(parser.value(size), 1, 999);
        if (!pt) return wrong(size, QStringLiteral("a size from 1 to 999 points."));
        r.pointSize = *pt;
    }
    if (parser.isSet(pixelSize)) {
        // The clash is tested inside the pixel-size branch, so "--size match" together with
        // "--pixel-size" is refused as well.
        if (parser.isSet(size)) {
            error = QStringLiteral("--size and --pixel-size cannot go together.");
            return false;
        }
        int px = 0;
        if (!parseWhole(parser.value(pixelSize), 1, 999, px))
            return wrong(pixelSize, QStringLiteral("a size from 1 to 999 pixels."));
        r.pixelSize = px;
    }
    r.bold = parser.isSet(bold);
    r.italic = parser.isSet(italic);
    r.underline = parser.isSet(underline);
    r.strikeOut = parser.isSet(strikeout);
    if (parser.isSet(color)) {
        // Compiled once and shared across calls. Exactly six hex digits are required, so "#FFF" or
        // a colour name is refused before QColor sees it.
        static const QRegularExpression rgb(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
        if (!rgb.match(parser.value(color)).hasMatch()) return wrong(color, QStringLiteral("a colour #RRGGBB."));
        r.color = QColor(parser.value(color));
    }

    // An unset adjust stays 0. For example, "--top-adjust=-3" gives -3, while 2000000 lies beyond
    // kAdjustLimit and is refused.
    if (parser.isSet(top) && !parseWhole(parser.value(top), -kAdjustLimit, kAdjustLimit, r.topAdjust))
        return wrong(top, QStringLiteral("a whole number of pixels."));
    if (parser.isSet(left) && !parseWhole(parser.value(left), -kAdjustLimit, kAdjustLimit, r.leftAdjust))
        return wrong(left, QStringLiteral("a whole number of pixels."));

    if (parser.isSet(antialias)) {
        const QString v = parser.value(antialias);
        if (v != QLatin1String("on") && v != QLatin1String("off")) return wrong(antialias, QStringLiteral("on or off."));
        r.antialias = v == QLatin1String("on");
    }
    if (parser.isSet(hinting)) {
        // The list's order is the field's meaning: "default" is 0, "none" 1 and "full" 2.
        const int index = QStringList{"default", "none", "full"}.indexOf(parser.value(hinting));
        if (index < 0) return wrong(hinting, QStringLiteral("default, none or full."));
        r.hinting = index;
    }
    if (parser.isSet(supersample)) {
        const QString v = parser.value(supersample);
        if (v != QLatin1String("1") && v != QLatin1String("2") && v != QLatin1String("4"))
            return wrong(supersample, QStringLiteral("1, 2 or 4."));
        // toInt cannot fail here, since v is one of the three strings just checked.
        r.supersample = v.toInt();
    }

    // The sources of the slots: the range boxes or a render map, either or.
    if (parser.isSet(ranges) && parser.isSet(mapOption)) {
        error = QStringLiteral("--ranges and --map cannot go together.");
        return false;
    }
    if (parser.isSet(mapOption)) {
        r.map = parser.value(mapOption);
        if (r.map.isEmpty()) return wrong(mapOption, QStringLiteral("built-in, records:CODEPAGE or a file path."));
    }
    if (parser.isSet(ranges)) {
        // Naming any range clears all four boxes first, so only the named ones stay ticked:
        // "A-Z,rest" leaves 0-9 and a-z off. A repeated name just ticks its box again.
        r.ranges = {false, false, false, false};
        for (const QString& name : parser.value(ranges).split(QLatin1Char(','))) {
            const int box = rangeBoxNamed(name.trimmed());
            if (box < 0) return wrong(ranges, QStringLiteral("\"%1\" is none of 0-9, A-Z, a-z and rest.").arg(name));
            r.ranges[size_t(box)] = true;
        }
    }
    if (parser.isSet(slotsOption)) {
        // parseSlotList has already written the reason into `error`, so no "--slots:" prefix is
        // added.
        const std::optional<std::vector<int>> list = parseSlotList(parser.value(slotsOption), error);
        if (!list) return false;
        r.slotList = *list;
    }
    r.newOnly = parser.isSet(newOnly);
    r.findRoom = parser.isSet(findRoomOption);
    r.strict = parser.isSet(strict);
    r.reclaimUnreachable = parser.isSet(reclaim);
    if (parser.isSet(compose) && parser.isSet(noCompose)) {
        error = QStringLiteral("--compose and --no-compose cannot go together.");
        return false;
    }
    // Composing is on unless --no-compose is given; --compose alone changes nothing. The flag is
    // set whether or not --new-only is.
    r.compose = !parser.isSet(noCompose);
    r.growCells = parser.isSet(growCells);
    r.dryRun = parser.isSet(dryRun);
    if (parser.isSet(codesOption)) {
        // An empty --map was refused above, so an empty `map` here means no map was given.
        if (r.map.isEmpty()) {
            error = QStringLiteral("--codes writes the map's characters: it needs --map.");
            return false;
        }
        r.codes = parser.value(codesOption);
        if (r.codes.isEmpty()) return wrong(codesOption, QStringLiteral("a code page."));
    }
    r.outputPath = parser.value(output);
    if (parser.isSet(output) && r.outputPath.isEmpty()) return wrong(output, QStringLiteral("a file path."));
    // The request is assigned only after every check passes, so any refusal leaves the caller's
    // request as it was.
    request = r;
    return true;
}

bool requestOfRecipe(const RecipeTypeface& part, const QString& fontPath, const QString& recipeFolder,
                     RenderRequest& request, QString& error) {
    const QDir beside(recipeFolder);
    // The parser treats the first argument as the program name, so one is put first. The typeface
    // comes from the section heading and the options follow, each as the recipe gives it.
    QStringList args{QStringLiteral("rcftool"), QStringLiteral("render"), fontPath, QStringLiteral("--typeface"),
                     QString::number(part.typeface)};
    for (const RecipeEntry& e : part.entries) {
        // A switch is added only for the value "true"; any other value adds nothing, except
        // compose=false, which adds --no-compose.
        if (isRecipeSwitch(e.key)) {
            if (e.value == QLatin1String("true")) args << QStringLiteral("--") + e.key;
            // Composing is the default: the recipe's "false" says not to.
            if (e.key == QLatin1String("compose") && e.value == QLatin1String("false"))
                args << QStringLiteral("--no-compose");
            continue;
        }
        QString value = e.value;
        // Only a map that is neither "built-in" nor "records:..." is a file path. A relative font
        // file or map file is joined to the recipe folder: "maps/a.csv" beside a recipe in /r
        // becomes /r/maps/a.csv.
        const bool mapFile = e.key == QLatin1String("map") && value != QLatin1String("built-in") &&
                             !value.startsWith(QLatin1String("records:"));
        if ((e.key == QLatin1String("font-file") || mapFile) && !value.isEmpty() && QDir::isRelativePath(value))
            value = beside.filePath(value);
        // "--key=value": a value that starts with '-' stays a value.
        args << QStringLiteral("--%1=%2").arg(e.key, value);
    }
    QString why, help;
    // Any help text the parse might produce is dropped; a recipe gets only a request or a reason.
    if (parseRenderArguments(args, request, why, help)) return true;
    // The line of the entry the reason names, or the heading's.
    int line = part.line;
    for (const RecipeEntry& e : part.entries)
        if (why.startsWith(QStringLiteral("--%1:").arg(e.key))) {
            line = e.line;
            why = why.mid(2);
        }
    error = QStringLiteral("line %1: typeface %2: %3").arg(line).arg(part.typeface).arg(why);
    return false;
}

}  // namespace gw
