#pragma once

#include <functional>

#include "editor/Prompter.h"

namespace gw {

// The window's dialogs, with every message box also said in the "Status"
// panel: a refusal ("No Font to save!") is seen there after its box is
// closed, as a result is. It hands every dialog on to the prompter it wraps.
class StatusPrompter : public Prompter {
public:
    StatusPrompter(Prompter& dialogs, std::function<void(const QString&)> say)
        : dialogs_(dialogs), say_(std::move(say)) {}

    void message(const QString& text) override;
    QString chooseFontFile() override { return dialogs_.chooseFontFile(); }
    std::optional<RenderFontChoice> chooseRenderFont(const RenderQuality& quality, const QString& sample) override;
    std::optional<MetricsFields> editGlyphMetrics(const MetricsRequest& request) override {
        return dialogs_.editGlyphMetrics(request);
    }
    UnsavedChoice askUnsavedEdits() override { return dialogs_.askUnsavedEdits(); }
    bool askOverwriteChangedFile(const QString& path) override { return dialogs_.askOverwriteChangedFile(path); }
    QString askCharacter() override { return dialogs_.askCharacter(); }
    QString chooseFolder(const QString& title) override { return dialogs_.chooseFolder(title); }
    QString chooseRenderMap(const QString& current, const std::function<QString(const QString&)>& describe) override {
        return dialogs_.chooseRenderMap(current, describe);
    }
    QString chooseCsvFileToSave(const QString& title) override { return dialogs_.chooseCsvFileToSave(title); }
    QString chooseCodePage(const QString& current) override { return dialogs_.chooseCodePage(current); }
    std::optional<RenderMap> planLanguage(const LanguagePlanner& plan, int sliderMaximum) override {
        return dialogs_.planLanguage(plan, sliderMaximum);
    }
    QString chooseProofFileToSave() override { return dialogs_.chooseProofFileToSave(); }
    QString chooseRecipeFileToSave() override { return dialogs_.chooseRecipeFileToSave(); }
    bool askSaveIntoOtherFile(const QString& target, const QString& opened) override {
        return dialogs_.askSaveIntoOtherFile(target, opened);
    }
    QString chooseFontFileToSave(const QString& current) override { return dialogs_.chooseFontFileToSave(current); }

private:
    Prompter& dialogs_;
    std::function<void(const QString&)> say_;
};

}  // namespace gw
