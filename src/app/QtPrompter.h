#pragma once

#include "editor/Prompter.h"
#include "glyph/GlyphMetrics.h"
#include "glyph/RenderQuality.h"

class QWidget;

namespace gw {

// The real dialogs, owned by the main window.
class QtPrompter : public Prompter {
public:
    explicit QtPrompter(QWidget* owner) : owner_(owner) {}

    void message(const QString& text) override;
    QString chooseFontFile() override;
    std::optional<RenderFontChoice> chooseRenderFont() override;
    std::optional<GlyphMetrics> editGlyphMetrics(const GlyphMetrics& current, const QString& glyph) override;
    UnsavedChoice askUnsavedEdits() override;
    bool askOverwriteChangedFile(const QString& path) override;
    QString chooseFolder(const QString& title) override;
    QString chooseRenderMap(const QString& current, const std::function<QString(const QString&)>& describe) override;
    QString chooseCsvFileToSave(const QString& title) override;

private:
    QWidget* owner_;
    // The font dialog opens on the quality last chosen, for the session.
    RenderQuality quality_;
};

}  // namespace gw
