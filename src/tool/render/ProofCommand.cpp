/*
 * Runs the proof command: it parses and checks the command line, gathers the text to set (given,
 * or a language's letters), chooses the render map, loads the font and, with --original, a second
 * font to judge new letters against, picks the typefaces, draws the sheet and writes it as a PNG.
 * A step that fails stops the run with a refusal line and its exit code; a parse failure gives a
 * usage error instead, and --help prints the help and nothing else. The PNG is encoded in memory
 * before any file is touched.
 */
#include "tool/render/ProofCommand.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include "edit/LanguageLetters.h"
#include "edit/MappedSlots.h"
#include "edit/NewLetters.h"
#include "exchange/PrintableText.h"
#include "exchange/ProofSheet.h"
#include "maps/RenderMapChoice.h"
#include "model/FontModel.h"
#include "model/StrictNumbers.h"
#include "rcf/FileWriter.h"
#include "rcf/SafeFiles.h"
#include "rcf/LoadedFont.h"
#include "tool/RcfTool.h"
#include "tool/ToolMessages.h"

namespace gw {

namespace {

// The checked command line; typeface 0 means every typeface with glyphs, and scale stays 2 when
// --scale is absent.
struct ProofArguments {
    QString fontPath, map, text, language, originalPath, outputPath;
    int typeface = 0;
    int scale = 2;
};

// False with a message when the line is wrong; true with `help` filled when --help was given, `a`
// then left as it was; otherwise true with `a` complete.
bool parseProofArguments(const QStringList& arguments, ProofArguments& a, QString& error, QString& help) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Draws a proof sheet of FONT as a PNG: for each typeface, its name, the text set in the\n"
                       "font's own glyphs and widths, the new letters tinted, and each new letter beside its\n"
                       "base letter at twice the scale."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption map(QStringLiteral("map"),
                                 QStringLiteral("The render map: built-in (default), records:CODEPAGE or a CSV file."),
                                 QStringLiteral("M"));
    const QCommandLineOption text(QStringLiteral("text"), QStringLiteral("The text to set."), QStringLiteral("TEXT"));
    const QCommandLineOption language(QStringLiteral("language"),
                                      QStringLiteral("Instead of --text: every letter of the language."),
                                      QStringLiteral("LANG"));
    const QCommandLineOption typeface(QStringLiteral("typeface"), QStringLiteral("Only this typeface."),
                                      QStringLiteral("N"));
    const QCommandLineOption scale(QStringLiteral("scale"),
                                   QStringLiteral("Each font pixel as K x K pixels, 1 to %1 (default 2).")
                                       .arg(kMaxProofScale),
                                   QStringLiteral("K"));
    const QCommandLineOption original(QStringLiteral("original"),
                                      QStringLiteral("Judge the new letters against this font (the one the build "
                                                     "started from) instead of FONT."),
                                      QStringLiteral("FONT"));
    const QCommandLineOption output(QStringLiteral("output"), QStringLiteral("The PNG to write."),
                                    QStringLiteral("PROOF.png"));
    for (const QCommandLineOption& o : {map, text, language, typeface, scale, original, output}) parser.addOption(o);
    parser.addPositionalArgument(QStringLiteral("proof"), QStringLiteral("The command."));
    parser.addPositionalArgument(QStringLiteral("FONT"), QStringLiteral("The RCF font file (only read)."));
    // parse, not process: errors come back as text for usageError instead of the parser printing
    // them and exiting.
    if (!parser.parse(arguments)) {
        error = parser.errorText();
        return false;
    }
    // Help is checked before the rest, so --help without FONT or --output still prints the help.
    if (parser.isSet(helpOption)) {
        help = helpNamingTool(parser.helpText());
        return true;
    }
    const QStringList args = parser.positionalArguments();
    // The first positional argument is the command word itself; exactly one FONT must follow it.
    if (args.size() != 2 || args.first() != QLatin1String("proof")) {
        error = QStringLiteral("proof takes FONT --output PROOF.png.");
        return false;
    }
    a.fontPath = args.at(1);
    // Equal when both or neither are given, and either case is refused.
    if (parser.isSet(text) == parser.isSet(language)) {
        error = QStringLiteral("proof takes --text TEXT or --language LANG (one of them).");
        return false;
    }
    a.text = parser.value(text);
    a.language = parser.value(language);
    // Counted in code points, so a character outside the BMP, two UTF-16 units, counts once; with
    // --language the text is empty and passes.
    if (a.text.toUcs4().size() > kMaxProofCharacters) {
        error = QStringLiteral("--text: at most %1 characters.").arg(kMaxProofCharacters);
        return false;
    }
    // An absent --map falls back to the built-in map, the default the help names.
    a.map = parser.isSet(map) ? parser.value(map) : QStringLiteral("built-in");
    // Empty when --original is absent: new letters are then judged against FONT itself.
    a.originalPath = parser.value(original);
    a.outputPath = parser.value(output);
    if (a.outputPath.isEmpty()) {
        error = QStringLiteral("proof needs --output PROOF.png.");
        return false;
    }
    if (parser.isSet(typeface)) {
        // A value outside 1 to 15 gives no number; typeface is set to 0 before the refusal, so `a`
        // never holds an out-of-range value.
        const std::optional<int> number = parseWholeNumber(parser.value(typeface), 1, 15);
        a.typeface = number.value_or(0);
        if (!number) {
            error = QStringLiteral("--typeface: a typeface number from 1 to 15.");
            return false;
        }
    }
    if (parser.isSet(scale)) {
        const std::optional<int> number = parseWholeNumber(parser.value(scale), 1, kMaxProofScale);
        a.scale = number.value_or(0);
        if (!number) {
            error = QStringLiteral("--scale: a whole number from 1 to %1.").arg(kMaxProofScale);
            return false;
        }
    }
    return true;
}

}  // namespace

bool isProofCommand(const QStringList& arguments) { return namesCommand(arguments, QStringLiteral("proof")); }

int runProofCommand(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    // A file-size limit fails the sheet's write instead of killing the program.
    ignoreFileSizeSignal();
    ProofArguments a;
    QString error, help;
    // Usage errors point to "rcftool proof --help".
    if (!parseProofArguments(arguments, a, error, help)) return usageError(err, error, QStringLiteral("proof"));
    if (!help.isEmpty()) {
        out << help;
        return kToolOk;
    }
    const auto refuse = [&err](const QString& why) { return refusal(err, why); };
    QString text = a.text;
    // Text and language exclude each other, so text starts empty here and receives the language's
    // letters one code point at a time.
    if (!a.language.isEmpty()) {
        LanguageLetters letters;
        if (!languageLetters(a.language, letters, error)) return refuse(error);
        for (char32_t c : letters.letters) text += QString::fromUcs4(&c, 1);
    }
    RenderMapChoice maps;
    if (!maps.choose(a.map, error)) return refuse(error);
    LoadedFont font;
    if (!loadFont(a.fontPath, font, error)) return refuse(error);
    // What each slot stood for is taken from FONT, then replaced by the original's when --original
    // is given; the original is loaded just for this.
    OpenedCodes opened = OpenedCodes::of(*font.model);
    if (!a.originalPath.isEmpty()) {
        LoadedFont original;
        if (!loadFont(a.originalPath, original, error)) return refuse(error);
        opened = OpenedCodes::of(*original.model);
    }
    std::vector<int> typefaces;
    // An asked-for typeface without a glyph table is refused; without --typeface, typefaces
    // lacking a glyph table or blocks are left off the sheet without a word.
    if (a.typeface > 0) {
        if (!font.hasGlyphTable(a.typeface))
            return refuse(QStringLiteral("Typeface %1 of the font has no glyphs.").arg(a.typeface));
        typefaces.push_back(a.typeface);
    } else {
        for (int t = 1; t <= font.typefaceCount(); ++t)
            if (font.hasGlyphTable(t) && font.model->typeface(t).blockCount > 0) typefaces.push_back(t);
    }
    // The map choice, opened codes and typeface list build the sheet's input; file name, text and
    // scale are filled in after.
    ProofInput input = proofInputOf(*font.model, font.sliderMaximum(), maps, opened, typefaces);
    input.fileName = QFileInfo(a.fontPath).fileName();
    input.text = text;
    input.scale = a.scale;
    const QImage sheet = drawProofSheet(*font.model, input);
    // Encoded into memory first, so a failed encode leaves the output file untouched.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!sheet.save(&buffer, "PNG")) return refuse(QStringLiteral("The proof sheet could not be made into a PNG."));
    // A sheet the user keeps is replaced as a font is: its links, mode and owner kept.
    if (!saveUserFile(a.outputPath, png, error)) return refuse(error);
    // The count is of typefaces drawn, and the message passes through printableText like the
    // tool's other output.
    out << printableText(QStringLiteral("Proof sheet of %1 typefaces written to %2 (%3 x %4)\n")
                             .arg(typefaces.size())
                             .arg(QDir::toNativeSeparators(a.outputPath))
                             .arg(sheet.width())
                             .arg(sheet.height()));
    return kToolOk;
}

}  // namespace gw
