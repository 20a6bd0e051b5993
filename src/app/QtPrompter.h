/*
 * Declares the Prompter implementation that answers with real Qt dialogs. Every dialog is parented
 * to one owner widget, which is held but not owned, so the owner must outlive the prompter.
 */
#pragma once

#include "editor/Prompter.h"
#include "editor/GlyphMetrics.h"
#include "edit/RenderQuality.h"

class QWidget;

namespace gw {

// The real dialogs, owned by the main window.
class QtPrompter : public Prompter {
public:
    // The owner is the parent of every dialog, and the source of the "Label5" font and the open
    // file name.
    explicit QtPrompter(QWidget* owner) : owner_(owner) {}

    void message(const QString& text) override;
    QString chooseFontFile() override;
    std::optional<RenderFontChoice> chooseRenderFont(const RenderQuality& quality, const QString& sample) override;
    std::optional<MetricsFields> editGlyphMetrics(const MetricsRequest& request) override;
    QString askCharacter() override;
    UnsavedChoice askUnsavedEdits() override;
    bool askOverwriteChangedFile(const QString& path) override;
    QString chooseFolder(const QString& title) override;
    QString chooseRenderMap(const QString& current, const std::function<QString(const QString&)>& describe) override;
    QString chooseCsvFileToSave(const QString& title) override;
    QString chooseCodePage(const QString& current) override;
    QString chooseRecipeFileToSave() override;
    bool askSaveIntoOtherFile(const QString& target, const QString& opened) override;
    QString chooseFontFileToSave(const QString& current) override;
    QString chooseProofFileToSave() override;
    std::optional<RenderMap> planLanguage(const LanguagePlanner& plan, int sliderMaximum) override;

private:
    // Not deleted here; the owner's lifetime is managed by Qt's parent tree or by whoever created
    // it.
    QWidget* owner_;
};

}  // namespace gw
