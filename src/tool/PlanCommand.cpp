/*
 * Runs rcftool plan, which only reads the font and at most writes one map file. Its own parser
 * reads the arguments. Then the language's letters are looked up, the font is loaded, and a
 * LanguagePlanInput is filled with the slider's maximum, the letters, the symbols given up, the
 * typefaces and both code pages, and planLanguage runs. Output follows in order: a summary, a line
 * per new letter's slot, the slots lost, and the room each new letter needs. Then come the
 * refusals for unplaced letters or letters the code page lacks. Only when neither applies is the
 * map written.
 */
#include "tool/PlanCommand.h"

#include <algorithm>

#include <QCommandLineParser>
#include <QDir>

#include "edit/LanguageLetters.h"
#include "edit/LanguagePlan.h"
#include "exchange/PrintableText.h"
#include "maps/RenderMapFile.h"
#include "model/FontModel.h"
#include "model/StrictNumbers.h"
#include "rcf/LoadedFont.h"
#include "tool/RcfTool.h"
#include "tool/ToolMessages.h"

namespace gw {

namespace {

// At most this many symbols are given up in one plan: more than a font has slots.
constexpr int kMaxGiveUp = 200;

// One code point becomes a one-character QString (two UTF-16 units outside the BMP).
QString letterText(char32_t c) { return QString::fromUcs4(&c, 1); }

// Letters are joined by single spaces, and an empty list gives an empty string.
QString lettersText(const std::vector<char32_t>& letters) {
    QStringList texts;
    for (char32_t c : letters) texts << letterText(c);
    return texts.join(QLatin1Char(' '));
}

struct PlanArguments {
    QString fontPath, language, codePage, fontCodePage, giveUp, outputPath;
    int typeface = 0;  // 0: every typeface with glyphs
};

// Returns true with help filled when --help is given, and the fields of a are then unset, so the
// caller must test help first. Returns false with error for every usage problem.
bool parsePlanArguments(const QStringList& arguments, PlanArguments& a, QString& error, QString& help) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Plans a language for FONT: the letters the language uses (ICU's exemplar characters),\n"
                       "which the font has, which are new, and a free slot within the slider's reach for each\n"
                       "new letter: blank slots that stand for no character first, then the symbols given up."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption language(QStringLiteral("language"), QStringLiteral("The language: pl, cs, tr..."),
                                      QStringLiteral("LANG"));
    const QCommandLineOption codePage(
        QStringLiteral("codepage"),
        QStringLiteral("The code page the font's codes are read and written in (default: the first of %1 that has "
                       "every letter).")
            .arg(offeredCodePages().join(QStringLiteral(", "))),
        QStringLiteral("CP"));
    const QCommandLineOption fontCodePage(
        QStringLiteral("font-codepage"),
        QStringLiteral("The code page the font's codes are in now, in which what it has is read (default "
                       "windows-1252)."),
        QStringLiteral("CP"));
    const QCommandLineOption giveUp(QStringLiteral("give-up"),
                                    QStringLiteral("Symbols of the font whose slots new letters may take."),
                                    QStringLiteral("CHARS"));
    const QCommandLineOption typeface(QStringLiteral("typeface"),
                                      QStringLiteral("Plan for this typeface only (default: every typeface with "
                                                     "glyphs; a slot is free only when it is free in all)."),
                                      QStringLiteral("N"));
    const QCommandLineOption output(QStringLiteral("output"),
                                    QStringLiteral("Write the map (slot,character, naming its code page) here."),
                                    QStringLiteral("MAP.csv"));
    // The parser must know every option before parse, or it rejects them as unknown.
    for (const QCommandLineOption& o : {language, codePage, fontCodePage, giveUp, typeface, output}) parser.addOption(o);
    parser.addPositionalArgument(QStringLiteral("plan"), QStringLiteral("The command."));
    parser.addPositionalArgument(QStringLiteral("FONT"), QStringLiteral("The RCF font file (only read)."));
    if (!parser.parse(arguments)) {
        error = parser.errorText();
        return false;
    }
    if (parser.isSet(helpOption)) {
        help = helpNamingTool(parser.helpText());
        return true;
    }
    const QStringList args = parser.positionalArguments();
    // Exactly two positional arguments are taken: the word plan and FONT.
    if (args.size() != 2 || args.first() != QLatin1String("plan")) {
        error = QStringLiteral("plan takes FONT --language LANG.");
        return false;
    }
    // An empty --language is refused like a missing one.
    if (!parser.isSet(language) || parser.value(language).isEmpty()) {
        error = QStringLiteral("plan needs --language LANG.");
        return false;
    }
    a.fontPath = args.at(1);
    a.language = parser.value(language);
    a.codePage = parser.value(codePage);
    a.fontCodePage = parser.value(fontCodePage);
    a.giveUp = parser.value(giveUp);
    // Counts code points, not UTF-16 units, so a symbol outside the BMP counts once against
    // kMaxGiveUp.
    if (a.giveUp.toUcs4().size() > kMaxGiveUp) {
        error = QStringLiteral("--give-up: at most %1 symbols.").arg(kMaxGiveUp);
        return false;
    }
    a.outputPath = parser.value(output);
    // --output given with an empty value is refused. Left out, outputPath stays empty and no map
    // is written.
    if (parser.isSet(output) && a.outputPath.isEmpty()) {
        error = QStringLiteral("--output: a file path.");
        return false;
    }
    if (parser.isSet(typeface)) {
        // Only the range 1 to 15 is checked here. Whether the font has that typeface is checked
        // once the font is loaded.
        const std::optional<int> number = parseWholeNumber(parser.value(typeface), 1, 15);
        a.typeface = number.value_or(0);
        if (!number) {
            error = QStringLiteral("--typeface: a typeface number from 1 to 15.");
            return false;
        }
    }
    return true;
}

}  // namespace

bool isPlanCommand(const QStringList& arguments) { return namesCommand(arguments, QStringLiteral("plan")); }

int runPlanCommand(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    PlanArguments a;
    QString error, help;
    // A parse failure returns false and help returns true, so usage errors are reported before
    // help is looked at.
    if (!parsePlanArguments(arguments, a, error, help)) return usageError(err, error, QStringLiteral("plan"));
    if (!help.isEmpty()) {
        out << help;
        return kToolOk;
    }
    const auto refuse = [&err](const QString& why) { return refusal(err, why); };

    LanguageLetters letters;
    // The letters are looked up before the font is read, so an unknown language is refused without
    // opening FONT.
    if (!languageLetters(a.language, letters, error)) return refuse(error);
    LoadedFont font;
    if (!loadFont(a.fontPath, font, error)) return refuse(error);

    LanguagePlanInput input;
    input.sliderMaximum = font.sliderMaximum();
    input.letters = letters.letters;
    for (uint c : a.giveUp.toUcs4()) input.giveUp.push_back(char32_t(c));
    if (a.typeface > 0) {
        // hasGlyphTable is false both for a number past the typeface count and for a typeface
        // without a table, and the message tells which of the two it was.
        if (!font.hasGlyphTable(a.typeface))
            return refuse(a.typeface > font.typefaceCount()
                              ? QStringLiteral("The font has %1 typefaces; there is no typeface %2.")
                                    .arg(font.typefaceCount())
                                    .arg(a.typeface)
                              : QStringLiteral("Typeface %1 has no glyph table.").arg(a.typeface));
        input.typefaces.push_back(a.typeface);
    } else {
        // Without --typeface, every typeface with a glyph table is planned for together.
        for (int t = 1; t <= font.typefaceCount(); ++t)
            if (font.hasGlyphTable(t)) input.typefaces.push_back(t);
    }
    // Without --font-codepage, the input keeps its own default font code page.
    if (!a.fontCodePage.isEmpty()) {
        const std::optional<CodePage> page = CodePage::named(a.fontCodePage);
        if (!page)
            return refuse(QStringLiteral("\"%1\" is not one of the code pages %2.")
                              .arg(a.fontCodePage, offeredCodePages().join(QStringLiteral(", "))));
        input.fontCodePage = *page;
    }
    if (!a.codePage.isEmpty()) {
        const std::optional<CodePage> page = CodePage::named(a.codePage);
        if (!page)
            return refuse(QStringLiteral("\"%1\" is not one of the code pages %2.")
                              .arg(a.codePage, offeredCodePages().join(QStringLiteral(", "))));
        input.codePage = *page;
    } else {
        // Without --codepage, one is chosen from the letters themselves.
        input.codePage = codePageForLetters(input.letters);
    }

    const LanguagePlan plan = planLanguage(*font.model, input);
    if (!plan.ok) return refuse(plan.refusal);

    std::vector<char32_t> have, fresh, lacking;
    for (const PlannedLetter& l : plan.letters)
        (l.kind == PlannedLetter::Kind::Have ? have : l.kind == PlannedLetter::Kind::New ? fresh : lacking)
            .push_back(l.letter);
    const QString page = input.codePage.name();
    out << QStringLiteral("Language %1: %2 letters, code page %3\n").arg(letters.language).arg(letters.letters.size()).arg(page);
    out << QStringLiteral("Have (%1): %2\n").arg(have.size()).arg(lettersText(have));
    out << QStringLiteral("New (%1): %2\n").arg(fresh.size()).arg(lettersText(fresh));
    out << QStringLiteral("Not in %1 (%2): %3\n").arg(page).arg(lacking.size()).arg(lettersText(lacking));
    for (const PlannedLetter& l : plan.letters) {
        if (l.kind != PlannedLetter::Kind::New) continue;
        // A new letter with slot 0 has no slot, is skipped here and appears among the unplaced
        // below.
        if (!l.slot) continue;
        // The slot's former text is read from the first planned typeface's records only, in the
        // font's present code page.
        const RenderMap before = RenderMap::fromRecords(*font.model, input.typefaces.front(), input.fontCodePage);
        const QString was = before.text(l.slot);
        out << QStringLiteral("Slot %1 -> '%2'%3\n")
                   .arg(l.slot)
                   .arg(letterText(l.letter))
                   .arg(l.givenUp ? QStringLiteral(" (gives up '%1')").arg(was) : QStringLiteral(" (blank)"));
    }
    // Each lost entry is a slot whose present character has no code in the chosen page.
    for (const auto& [slot, c] : plan.lost)
        out << QStringLiteral("Slot %1 '%2' has no code in %3: left out of the map (give it up to use the slot)\n")
                   .arg(slot)
                   .arg(letterText(c))
                   .arg(page);
    // The room each new letter needs, as the font draws its base letter.
    for (const PlannedLetter& l : plan.letters) {
        if (l.kind != PlannedLetter::Kind::New) continue;
        QStringList rooms;
        // The room is asked per typeface, and need.like is 0 when the typeface has no base letter
        // to measure.
        for (int t : input.typefaces) {
            const RenderMap typefaceMap = RenderMap::fromRecords(*font.model, t, input.fontCodePage);
            const LetterRoomNeed need = roomNeededFor(*font.model, t, typefaceMap, l.letter);
            rooms << (need.like ? QStringLiteral("typeface %1: %2 x %3 (as '%4')")
                                      .arg(t)
                                      .arg(need.width)
                                      .arg(need.height)
                                      .arg(letterText(need.like))
                                : QStringLiteral("typeface %1: no base letter").arg(t));
        }
        out << QStringLiteral("Room for '%1': %2\n").arg(letterText(l.letter), rooms.join(QStringLiteral(", ")));
    }
    const std::vector<char32_t> unplaced = plan.unplaced();
    // The unplaced letters are listed, then refused, before anything is written.
    if (!unplaced.empty()) {
        out << QStringLiteral("No slot for (%1): %2\n").arg(unplaced.size()).arg(lettersText(unplaced));
        return refuse(QStringLiteral("%1 new letters find no free slot within the slider's reach: give up symbols "
                                     "with --give-up. Nothing was written.")
                          .arg(unplaced.size()));
    }
    // This check runs only after every new letter has a slot, so the unplaced refusal takes
    // precedence.
    if (!lacking.empty())
        return refuse(QStringLiteral("%1 lacks %2 of the letters: choose a code page that has them with "
                                     "--codepage. Nothing was written.")
                          .arg(page)
                          .arg(lacking.size()));
    // Reached only when all letters are placed and the code page has them all, so a written map is
    // complete.
    if (!a.outputPath.isEmpty()) {
        if (!saveRenderMapFile(a.outputPath, plan.map, error)) return refuse(error);
        out << printableText(QStringLiteral("Map written to %1\n").arg(QDir::toNativeSeparators(a.outputPath)));
    }
    return kToolOk;
}

}  // namespace gw
