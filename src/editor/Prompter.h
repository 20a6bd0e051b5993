#pragma once

#include <functional>
#include <optional>

#include <QColor>
#include <QString>

#include "edit/LanguagePlan.h"
#include "editor/MetricsRequest.h"
#include "model/GlyphPlacement.h"

namespace gw {

struct RenderFontChoice;
struct RenderQuality;

// Every dialog the operations open goes through this seam, so tests replace the
// dialogs and nothing else.
class Prompter {
public:
    enum class UnsavedChoice { Save, Discard, Cancel };

    virtual ~Prompter() = default;
    // A message box with an OK button, captioned "Glyphwright".
    virtual void message(const QString& text) = 0;
    // The file-open dialog; empty text when cancelled.
    virtual QString chooseFontFile() = 0;
    // The font dialog of "Choose Font", its quality group starting from
    // `quality` and its sample showing `sample`; nullopt when cancelled.
    virtual std::optional<RenderFontChoice> chooseRenderFont(const RenderQuality& quality, const QString& sample) = 0;
    // What the font dialog's "Match Size" asks while a font is open: the pixel
    // size at which the dialog's font draws letters as tall as the typeface's
    // own (nullopt: none matches). Unset: the button is disabled.
    std::function<std::optional<int>(const RenderFontChoice&)> sizeMatcher;
    // Edit, "Glyph &Metrics...": the glyph's left, top, width, height, block
    // and character code, offered as `request.current`. nullopt when cancelled.
    virtual std::optional<MetricsFields> editGlyphMetrics(const MetricsRequest& request) = 0;
    // Closing, or opening another font, with unsaved edits.
    virtual UnsavedChoice askUnsavedEdits() = 0;
    // The target changed on disk since it was read; true overwrites it.
    virtual bool askOverwriteChangedFile(const QString& path) = 0;
    // "Go to Character": the character typed; empty text when cancelled (and
    // from a prompter that has no such dialog).
    virtual QString askCharacter() { return QString(); }
    // A folder dialog titled `title`; empty text when cancelled (and from a
    // prompter that has no folder dialog).
    virtual QString chooseFolder(const QString& title) {
        (void)title;
        return QString();
    }
    // "Render &Map...": the source of a render map as RenderMapSource writes
    // it, offered as `current`; `describe` gives the coverage of a source (or
    // why it cannot be used), shown as the choice changes. Empty text when
    // cancelled (and from a prompter that has no such dialog).
    virtual QString chooseRenderMap(const QString& current, const std::function<QString(const QString&)>& describe) {
        (void)current;
        (void)describe;
        return QString();
    }
    // A file dialog for a file to write, titled `title`, for CSV files; empty
    // text when cancelled (and from a prompter that has no such dialog).
    virtual QString chooseCsvFileToSave(const QString& title) {
        (void)title;
        return QString();
    }
    // "Write Map into &Codes...": one of the offered single-byte code pages,
    // offered as `current`; empty text when cancelled (and from a prompter
    // that has no such dialog).
    virtual QString chooseCodePage(const QString& current) {
        (void)current;
        return QString();
    }
    // Translate, "Plan a Lan&guage...": the dialog. `plan` plans for what the
    // user asks (a language, a code page or empty for the first that has
    // every letter, the symbols given up) and says why not in `error`; the
    // dialog shows the letters (have, new, not in the code page) and the
    // slots chosen, which the user may change. The map accepted (through
    // mapWithSlots), or nullopt when cancelled (and from a prompter that has
    // no such dialog).
    using LanguagePlanner = std::function<LanguagePlan(const QString& language, const QString& codePage,
                                                       const QString& giveUp, QString& error)>;
    virtual std::optional<RenderMap> planLanguage(const LanguagePlanner& plan, int sliderMaximum) {
        (void)plan;
        (void)sliderMaximum;
        return std::nullopt;
    }
    // File, "Save &Proof Sheet...": a file dialog for the PNG to write;
    // empty text when cancelled (and from a prompter that has no such dialog).
    virtual QString chooseProofFileToSave() { return QString(); }
    // File, "Save Build Recipe...": a file dialog for the recipe to write;
    // empty text when cancelled (and from a prompter that has no such dialog).
    virtual QString chooseRecipeFileToSave() { return QString(); }
    // A save would write into `target`, which "Path Name" names, not into
    // `opened`, the file the font was opened from: true saves there. A
    // prompter that cannot ask writes into no other file.
    virtual bool askSaveIntoOtherFile(const QString& target, const QString& opened) {
        (void)target;
        (void)opened;
        return false;
    }
    // File, "Save &As...": a file dialog for the font file to write, starting
    // at `current`; it asks itself before replacing a file. Empty text when
    // cancelled (and from a prompter that has no such dialog).
    virtual QString chooseFontFileToSave(const QString& current) {
        (void)current;
        return QString();
    }
};

}  // namespace gw
