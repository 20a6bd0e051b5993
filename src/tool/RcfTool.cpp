/*
 * Entry of rcftool for the commands in kKnown. plan is handed to runPlanCommand before any
 * parsing. A single QCommandLineParser carries every command's options. After parsing, the command
 * name and operand count are checked against kKnown, and each option given to a command that does
 * not take it is refused as a usage error. Interrupted saves beside each named font are then
 * recovered. diff goes to runDiff, import, place and codes write through writer, and info, check
 * and export load the font first. Exit codes are kToolOk, kToolRefused and kToolUsage.
 */
#include "tool/RcfTool.h"
#include "tool/PlanCommand.h"

#include "model/StrictNumbers.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include "exchange/FontExchange.h"
#include "exchange/PrintableText.h"
#include "maps/RenderMapChoice.h"
#include "model/CodePage.h"
#include "rcf/FileWriter.h"
#include "rcf/LoadedFont.h"
#include "tool/CodesCommand.h"
#include "rcf/SafeFiles.h"
#include "rcf/SaveJournal.h"
#include "tool/DiffCommand.h"
#include "tool/DiffPictures.h"
#include "tool/FontInfo.h"
#include "tool/PlaceCommand.h"
#include "tool/ToolMessages.h"

namespace gw {

namespace {

const QString kCommands = QStringLiteral(
    "Commands:\n"
    "  info FONT          font name, character count and typefaces (--json: as JSON)\n"
    "  check FONT         exit 0 when the editor opens FONT, else print why not and exit 1\n"
    "  export FONT DIR    write every typeface to DIR/NN-<name>/: block-BBB.png and glyphs.csv\n"
    "  import FONT DIR    read such a folder tree back into FONT, in place\n"
    "  diff A B [--png DIR] [-q | --brief] [--json]\n"
    "                     list what differs between fonts A and B, typeface by typeface: glyph records\n"
    "                     field by field, pixels under each glyph box and outside every box, other\n"
    "                     bytes, each slot with its code and the character the code stands for in\n"
    "                     windows-1252; with --png, each changed block of A and B side by side in DIR;\n"
    "                     -q/--brief prints nothing, the exit status says; --json prints JSON\n"
    "                     (exit 0 the same, 1 different, 2 usage error or a font that cannot be read)\n"
    "  place FONT --typeface N --slots LIST [--width W --height H]\n"
    "                     find room in typeface N's blocks for a glyph box per slot (LIST as 17-94,160),\n"
    "                     W x H by default its widest glyph and most common height, and write the\n"
    "                     records' block and place into FONT, in place\n"
    "  codes FONT --map M [--codepage CP] [--typeface N]\n"
    "                     write each mapped slot's character, in the single-byte code page CP (by\n"
    "                     default the one the map names), into its record's character code, in\n"
    "                     every typeface with glyphs or in N only, in place\n"
    "  plan FONT --language LANG [--codepage CP] [--give-up CHARS] [--typeface N] [--output MAP.csv]\n"
    "                     the letters the language uses, which FONT has and which are new, and a free\n"
    "                     slot for each new letter (rcftool plan --help)\n"
    "  proof FONT (--text TEXT | --language LANG) --output PROOF.png [options]\n"
    "                     a PNG proof sheet: the text in the font's own glyphs, the new letters tinted\n"
    "                     (rcftool proof --help)\n"
    "  render FONT --typeface N [options]\n"
    "                     the editor's batch on typeface N without a display, saved in place\n"
    "                     (its options: rcftool render --help)\n"
    "\n"
    "Exit codes: 0 done, 1 refused or failed, 2 usage error.");

// The operand count is checked against the positional arguments after the name: info needs 1 and
// so 2 in all, diff needs 3.
struct Command {
    const char* name;
    int operands;  // after the command name
};
const Command kKnown[] = {{"info", 1},  {"check", 1}, {"export", 2}, {"import", 2},
                          {"place", 1}, {"codes", 1}, {"diff", 2}};

// diff A B: 0 the same, 1 different, 2 trouble (as diff does).
enum class DiffOutput { Text, Brief, Json };
// Checks both fonts, prepares DIR when pictures are wanted, compares, then prints as the output
// mode says.
int runDiff(const QString& pathA, const QString& pathB, const QString& pngDir, DiffOutput output, QTextStream& out,
            QTextStream& err) {
    // A font that cannot be read is trouble (2), not a difference (1).
    const auto trouble = [&](const QString& why) {
        refusal(err, why);
        // kToolUsage doubles as the diff's "trouble" status 2.
        return int(kToolUsage);
    };
    QString error;
    // Both refused before DIR is touched; then read as they are compared.
    if (!checkFontFile(pathA, error) || !checkFontFile(pathB, error)) return trouble(error);
    if (!pngDir.isEmpty()) {
        const QFileInfo dir(pngDir);
        // An existing path that is not a folder is refused, and so is a symbolic link even to a
        // folder.
        if (dir.exists() && (!dir.isDir() || dir.isSymLink()))
            return trouble(QStringLiteral("%1 is not a folder.").arg(QDir::toNativeSeparators(pngDir)));
        // mkpath also makes any missing parent folders.
        if (!dir.exists() && !QDir().mkpath(pngDir))
            return trouble(QStringLiteral("%1 cannot be made.").arg(QDir::toNativeSeparators(pngDir)));
        // An earlier diff's pictures would mix with this one's.
        if (!removeOldDiffPictures(pngDir, error)) return trouble(error);
    }
    FontDiff diff;
    // The pictures are written during the compare into pngDir, and an empty pngDir means none are
    // made.
    if (!diffFontFiles(pathA, pathB, diff, pngDir, error)) return trouble(error);
    if (output == DiffOutput::Json) {
        // The paths are added to a copy of the diff's JSON object.
        QJsonObject json = diff.json;
        json["a"] = QDir::toNativeSeparators(pathA);
        json["b"] = QDir::toNativeSeparators(pathB);
        out << QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Indented));
    } else if (output == DiffOutput::Text && diff.differs) {
        out << printableText(QStringLiteral("--- %1\n+++ %2\n").arg(QDir::toNativeSeparators(pathA), QDir::toNativeSeparators(pathB)))
            << diff.text;
    }
    return diff.differs ? kToolRefused : kToolOk;
}

}  // namespace

int runRcfTool(const QStringList& arguments, QTextStream& out, QTextStream& err, FileWriter& writer) {
    ignoreFileSizeSignal();
    // plan reads its own options.
    if (isPlanCommand(arguments)) return runPlanCommand(arguments, out, err);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Reads, checks, exports and imports Glyphwright's RCF fonts without a window.\n\n") + kCommands);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("With info and diff: print JSON."));
    const QCommandLineOption brief(QStringList{QStringLiteral("q"), QStringLiteral("brief")},
                                   QStringLiteral("With diff: print nothing; the exit status says whether the fonts "
                                                  "differ."));
    parser.addOption(brief);
    parser.addOption(json);
    const QCommandLineOption map(QStringLiteral("map"),
                                 QStringLiteral("With info, export and codes: the render map whose characters fill "
                                                "glyphs.csv's character column and whose coverage info shows: "
                                                "built-in (the default), records:CODEPAGE (each slot's record code "
                                                "read in CODEPAGE, one of %1) or a CSV file of slot,character lines.")
                                     .arg(offeredCodePages().join(QStringLiteral(", "))),
                                 QStringLiteral("M"));
    parser.addOption(map);
    const QCommandLineOption codePage(QStringLiteral("codepage"),
                                      QStringLiteral("With codes: the code page the characters are written in."),
                                      QStringLiteral("CP"));
    parser.addOption(codePage);
    const QCommandLineOption png(QStringLiteral("png"),
                                 QStringLiteral("With diff: write each changed block of both fonts side by side, "
                                                "the changed pixels marked, into DIR."),
                                 QStringLiteral("DIR"));
    parser.addOption(png);
    const PlaceOptions place;
    for (const QCommandLineOption& o : place.all()) parser.addOption(o);
    parser.addPositionalArgument(QStringLiteral("command"),
                                 QStringLiteral("info, check, export, import, place, codes or diff."));
    parser.addPositionalArgument(QStringLiteral("FONT"), QStringLiteral("The RCF font file."));
    parser.addPositionalArgument(QStringLiteral("DIR"), QStringLiteral("The folder tree (export, import)."),
                                 QStringLiteral("[DIR]"));

    const auto usage = [&](const QString& why) { return usageError(err, why); };
    if (!parser.parse(arguments)) return usage(parser.errorText());
    // help-all is the option Qt's addHelpOption adds beside --help.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        out << helpNamingTool(parser.helpText());
        return kToolOk;
    }
    if (parser.isSet(version)) {
        out << QCoreApplication::applicationName() << " " << QCoreApplication::applicationVersion() << "\n";
        return kToolOk;
    }

    const QStringList args = parser.positionalArguments();
    if (args.isEmpty()) return usage(QStringLiteral("No command given."));
    const QString command = args.first();
    const Command* known = nullptr;
    for (const Command& c : kKnown)
        if (command == QLatin1String(c.name)) known = &c;
    if (!known) return usage(QStringLiteral("Unknown command \"%1\".").arg(command));
    const bool diffing = command == QLatin1String("diff");
    // For example, "export FONT" gives 2 positional arguments where 3 are needed, and reports
    // "export takes FONT DIR."
    if (args.size() != 1 + known->operands)
        return usage(QStringLiteral("%1 takes %2.")
                         .arg(command, diffing ? "A B" : known->operands == 1 ? "FONT" : "FONT DIR"));
    if (parser.isSet(png) && !diffing) return usage(QStringLiteral("--png goes with diff only."));
    if (diffing && parser.isSet(png) && parser.value(png).isEmpty())
        return usage(QStringLiteral("--png DIR is empty: name a folder."));
    // Only export and import take DIR, and an empty one is refused before anything is read or
    // written.
    if (known->operands == 2 && !diffing && args.at(2).isEmpty()) return usage(QStringLiteral("DIR is empty: name a folder."));
    if (parser.isSet(json) && command != QLatin1String("info") && !diffing)
        return usage(QStringLiteral("--json goes with info and diff only."));
    if (parser.isSet(brief) && !diffing) return usage(QStringLiteral("--brief goes with diff only."));
    // Brief and JSON exclude each other, and plain text is the default.
    if (parser.isSet(brief) && parser.isSet(json)) return usage(QStringLiteral("--brief and --json: choose one."));
    if (parser.isSet(map) && command != QLatin1String("info") && command != QLatin1String("export") &&
        command != QLatin1String("codes"))
        return usage(QStringLiteral("--map goes with info, export and codes only."));
    // codes without --codepage writes in the code page the map names.
    if ((parser.isSet(codePage) && command != QLatin1String("codes")) ||
        (command == QLatin1String("codes") && !parser.isSet(map)))
        return usage(command == QLatin1String("codes") ? QStringLiteral("codes takes FONT --map M [--codepage CP].")
                                                       : QStringLiteral("--codepage goes with codes only."));
    PlaceRequest placing;
    // place reads its own options. Every other command refuses them, except that codes keeps
    // --typeface.
    if (command == QLatin1String("place")) {
        QString why;
        if (!place.read(parser, placing, why)) return usage(why);
    } else {
        for (const QCommandLineOption& o : place.all()) {
            // codes takes --typeface too: one typeface instead of all.
            if (command == QLatin1String("codes") && o.names() == place.typeface.names()) continue;
            if (parser.isSet(o)) return usage(QStringLiteral("--%1 goes with place only.").arg(o.names().first()));
        }
    }
    int codesTypeface = 0;
    // codesTypeface stays 0 without --typeface, for every typeface with glyphs.
    if (command == QLatin1String("codes") && parser.isSet(place.typeface)) {
        const std::optional<int> t = parseWholeNumber(parser.value(place.typeface), 1, kLastTypefaceInfo);
        codesTypeface = t.value_or(0);
        if (!t)
            return usage(QStringLiteral("--typeface takes a whole number from 1 to %1, not \"%2\".")
                             .arg(kLastTypefaceInfo)
                             .arg(parser.value(place.typeface)));
    }

    // What a save killed part-way left beside a font is put right before
    // anything reads it, and said.
    for (int i = 1; i <= (diffing ? 2 : 1); ++i) {
        QStringList said;
        QString why;
        const bool recovered = recoverInterruptedSave(args.at(i), said, why);
        for (const QString& line : said) err << printableText(line) << "\n";
        err.flush();
        if (!recovered) return refusal(err, why);
    }

    if (diffing)
        return runDiff(args.at(1), args.at(2), parser.value(png),
                       parser.isSet(brief)  ? DiffOutput::Brief
                       : parser.isSet(json) ? DiffOutput::Json
                                            : DiffOutput::Text,
                       out, err);

    const QString fontPath = args.at(1);
    QString error;
    // Names and fields from outside reach the terminal with their control
    // characters escaped.
    const auto refuse = [&] { return refusal(err, error); };
    const ExchangeProgress progress = [&](const QString& step) { progressLine(err, step); };

    if (command == QLatin1String("import")) {
        if (!importFont(fontPath, args.at(2), writer, error, progress)) return refuse();
        // Any notice the writer left is shown as a progress line after the import's success.
        if (!writer.notice().isEmpty()) progress(writer.notice());
        out << printableText(QStringLiteral("Imported %1 into %2\n")
                                 .arg(QDir::toNativeSeparators(args.at(2)), QDir::toNativeSeparators(fontPath)));
        return kToolOk;
    }

    if (command == QLatin1String("place")) {
        placing.fontPath = fontPath;
        if (!placeSlots(placing, writer, out, error)) return refuse();
        if (!writer.notice().isEmpty()) progress(writer.notice());
        return kToolOk;
    }

    RenderMapChoice maps;
    // Without --map, maps keeps its default choice, and export still receives it.
    if (parser.isSet(map) && !maps.choose(parser.value(map), error)) return refuse();
    if (command == QLatin1String("codes"))
        return writeMapCodes(fontPath, maps, parser.value(codePage), codesTypeface, writer, out, error) ? kToolOk
                                                                                                         : refuse();
    // info gets a null pointer without --map, so it prints no map lines.
    const RenderMapChoice* chosen = parser.isSet(map) ? &maps : nullptr;

    // info shows the header's character set from the file's bytes; check and
    // export read the font in windows, the model holding it once.
    LoadedFont font;
    // info loads the whole file for the header's bytes; check and export read it streamed.
    const bool read = command == QLatin1String("info") ? loadFont(fontPath, font, error)
                                                       : loadFontStreamed(fontPath, font, error);
    if (!read) return refuse();
    if (command == QLatin1String("check")) {
        out << printableText(QStringLiteral("%1: the editor opens this font (%2 typefaces)\n")
                                 .arg(QDir::toNativeSeparators(fontPath))
                                 .arg(font.typefaceCount()));
    } else if (command == QLatin1String("info")) {
        if (parser.isSet(json))
            out << QString::fromUtf8(fontInfoJson(font, chosen));
        else
            out << fontInfoText(font, chosen);
    } else {
        // Reached for export only, as every other command has returned by now.
        if (!exportFont(font, args.at(2), error, progress, maps)) return refuse();
        out << printableText(QStringLiteral("Exported %1 typefaces to %2\n")
                                 .arg(font.typefaceCount())
                                 .arg(QDir::toNativeSeparators(args.at(2))));
    }
    return kToolOk;
}

}  // namespace gw
