/*
 * Builds a render map for a language from the open font, then saves and switches to it. The
 * prompter's dialog runs the planner closure on each request, which reads the language's letters,
 * the code page and the typefaces that hold glyphs, and plans against the model. A map the user
 * accepts is written to a chosen CSV file, made the map in force, passed to `remember` when set,
 * and reported.
 */
#include "editor/LanguagePlanCommand.h"

#include <QDir>

#include "edit/LanguageLetters.h"
#include "edit/LanguagePlan.h"
#include "editor/Prompter.h"
#include "editor/RenderMapCommands.h"
#include "editor/Session.h"
#include "maps/RenderMapFile.h"

namespace gw {

void planLanguageInWindow(Session& s, RenderMapCommands& maps) {
    if (s.state.busy || !s.state.modelLoaded) return;
    // Read once here and copied into the closure, so every plan in the dialog uses this value.
    const int sliderMaximum = s.state.sliderMaximum();
    // The plan reads the model only; the dialog runs it as the user asks.
    const Prompter::LanguagePlanner planner = [&s, sliderMaximum](const QString& language, const QString& codePage,
                                                                  const QString& giveUp, QString& error) {
        LanguageLetters letters;
        // languageLetters fills `error`; the empty plan tells the dialog to show it.
        if (!languageLetters(language, letters, error)) return LanguagePlan();
        LanguagePlanInput input;
        input.sliderMaximum = sliderMaximum;
        // What the font has is read as the map in force reads its codes.
        input.fontCodePage = s.currentRenderMap().codePage();
        input.letters = letters.letters;
        for (uint c : giveUp.toUcs4()) input.giveUp.push_back(char32_t(c));
        // Typeface 0 is never offered; a typeface counts only with a glyph table and at least one
        // block.
        for (int t = 1; t <= kLastGlyphTypeface; ++t)
            if (s.model.hasGlyphTable(t) && s.model.typeface(t).blockCount > 0) input.typefaces.push_back(t);
        // An empty code-page field means one is derived from the letters; an unknown name refuses
        // the plan.
        if (codePage.isEmpty()) {
            input.codePage = codePageForLetters(input.letters);
        } else if (const std::optional<CodePage> page = CodePage::named(codePage)) {
            input.codePage = *page;
        } else {
            error = QStringLiteral("\"%1\" is not a code page this system knows.").arg(codePage);
            return LanguagePlan();
        }
        LanguagePlan plan = planLanguage(s.model, input);
        if (!plan.ok) error = plan.refusal;
        return plan;
    };
    const std::optional<RenderMap> map = s.prompter.planLanguage(planner, sliderMaximum);
    if (!map) return;  // cancelled
    const QString path = s.prompter.chooseCsvFileToSave(QStringLiteral("Save Map As"));
    if (path.isEmpty()) return;
    QString error;
    // useMap runs only once the file is written; either failure's message is shown.
    if (!saveRenderMapFile(path, *map, error) || !maps.useMap(path, error)) {
        s.prompter.message(error);
        return;
    }
    if (maps.remember) maps.remember(s.state.renderMaps.source().text());
    s.report.line(QStringLiteral("Render map: %1").arg(QDir::toNativeSeparators(path)));
}

}  // namespace gw
