#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/RcfBuilder.h"
#include "support/WindowControls.h"
#include "app/MainWindow.h"
#include "editor/Prompter.h"
#include "editor/GlyphMetrics.h"
#include "edit/RenderFontChoice.h"
#include "model/FontModel.h"

// Readable QStrings in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace gw::testsupport {

// The dialogs, replaced at their seam: answers are set beforehand and what was
// asked is recorded.
class FakePrompter : public Prompter {
public:
    void message(const QString& text) override {
        messages << text;
        if (onMessage) onMessage(text);
    }
    QString chooseFontFile() override {
        ++fileDialogs;
        if (onChooseFontFile) onChooseFontFile();
        return nextFile;
    }
    std::optional<RenderFontChoice> chooseRenderFont(const RenderQuality& quality, const QString& sample) override {
        fontQualityShown = quality;
        fontSamplesShown << sample;
        // What "Match Size" would give for the font the dialog answers.
        matchedSize = sizeMatcher && nextFont ? sizeMatcher(*nextFont) : std::nullopt;
        return nextFont;
    }
    std::optional<MetricsFields> editGlyphMetrics(const MetricsRequest& request) override {
        metricsAsked << request.glyph;
        metricsShown = request.current.placement;
        metricsRequest = request;
        if (onMetrics) return onMetrics(request);
        if (!nextMetrics) return std::nullopt;
        MetricsFields answer = request.current;
        answer.placement = *nextMetrics;
        if (nextBlock) answer.block = *nextBlock;
        if (nextCode) answer.code = *nextCode;
        return answer;
    }
    QString askCharacter() override {
        ++characterAsked;
        return nextCharacter;
    }
    UnsavedChoice askUnsavedEdits() override {
        ++unsavedAsked;
        return unsavedAnswer;
    }
    bool askOverwriteChangedFile(const QString&) override {
        ++overwriteAsked;
        return overwriteAnswer;
    }
    QString chooseFolder(const QString& title) override {
        folderTitles << title;
        return nextFolder;
    }
    QString chooseRenderMap(const QString& current, const std::function<QString(const QString&)>& describe) override {
        mapsOffered << current;
        if (describe) mapDescription = describe(nextMap);
        return nextMap;
    }
    QString chooseCsvFileToSave(const QString& title) override {
        saveTitles << title;
        return nextSaveFile;
    }
    QString chooseCodePage(const QString& current) override {
        codePagesOffered << current;
        return nextCodePage;
    }
    QString chooseRecipeFileToSave() override {
        saveTitles << QStringLiteral("Save Build Recipe");
        return nextSaveFile;
    }
    std::optional<RenderMap> planLanguage(const LanguagePlanner& plan, int sliderMaximum) override {
        return onPlanLanguage ? onPlanLanguage(plan, sliderMaximum) : std::nullopt;
    }
    std::function<std::optional<RenderMap>(const LanguagePlanner&, int)> onPlanLanguage;
    QString chooseProofFileToSave() override {
        saveTitles << QStringLiteral("Save Proof Sheet");
        return nextSaveFile;
    }

    bool askSaveIntoOtherFile(const QString& target, const QString& opened) override {
        otherFileAsked << QStringList{target, opened};
        return saveIntoOtherFileAnswer;
    }
    QString chooseFontFileToSave(const QString& current) override {
        saveAsOffered << current;
        return nextSaveAsFile;
    }

    QStringList messages;
    std::function<void(const QString&)> onMessage;
    QList<QStringList> otherFileAsked;  // each time: the target, the file opened
    bool saveIntoOtherFileAnswer = false;
    QStringList saveAsOffered;
    QString nextSaveAsFile;  // empty: Save As is cancelled
    QString nextFile;
    int fileDialogs = 0;
    std::function<void()> onChooseFontFile;  // runs as the file dialog opens, before the answer is taken
    std::optional<RenderFontChoice> nextFont;
    RenderQuality fontQualityShown;
    QStringList fontSamplesShown;  // the font dialog's sample, each time it opened
    std::optional<int> matchedSize;  // "Match Size" for nextFont, the last time the dialog opened
    QStringList metricsAsked;  // the glyph named each time the metrics dialog opened
    GlyphMetrics metricsShown;
    std::optional<GlyphMetrics> nextMetrics;  // nullopt: the dialog is cancelled
    std::optional<int> nextBlock, nextCode;   // unset: as shown
    MetricsRequest metricsRequest;            // the last one
    // When set, answers the metrics dialog instead of the three above.
    std::function<std::optional<MetricsFields>(const MetricsRequest&)> onMetrics;
    QString nextCharacter;  // "Go to Character"; empty: cancelled
    int characterAsked = 0;
    UnsavedChoice unsavedAnswer = UnsavedChoice::Discard;
    int unsavedAsked = 0;
    bool overwriteAnswer = false;
    int overwriteAsked = 0;
    QString nextFolder;
    QStringList folderTitles;
    QString nextMap;         // empty: the render map dialog is cancelled
    QStringList mapsOffered; // the source the dialog opened on, each time
    QString mapDescription;  // what the dialog showed for nextMap
    QString nextSaveFile;
    QStringList saveTitles;
    QString nextCodePage;  // empty: the code page dialog is cancelled
    QStringList codePagesOffered;
};

// A real main window, headless, with fake dialogs and fixture files in a
// temporary folder.
class GuiFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    MainWindow& window() { return *window_; }
    // The window's controls, found by their object names.
    Controls& ui() {
        if (controlsOfWindow_ != window_.get() || !controlsWindowAlive_) {
            controls_ = controlsOf(*window_);
            controlsOfWindow_ = window_.get();
            controlsWindowAlive_ = window_.get();
        }
        return controls_;
    }
    EditorState& state() { return window_->state(); }
    FontModel& model() { return *model_; }

    // Writes a fixture into the temporary folder and gives its path.
    QString writeFont(const BuiltRcf& font, const QString& name = QStringLiteral("font.rcf"));
    QString writeFont(const RcfPlan& plan, const QString& name = QStringLiteral("font.rcf"));
    // File, "&Open..." with the dialog answering `path`.
    void open(const QString& path);
    void trigger(const char* actionName);

    QStringList infoLines() const;
    // What the window shows, in the drawing surface's pixels.
    QImage grabSurface();
    QRgb surfacePixel(int x, int y) { return grabSurface().pixel(x, y); }
    // What the screen shows of the drawing surface, read back from the window
    // system once pending repaints are done, not painted again by the test.
    // In device pixels: at a device-pixel ratio of 2 it is twice the size.
    QImage grabShown();

    // What the timer of runWhileCommandsArrive posts at each chance.
    enum class Arrivals {
        // Open, both saves, Copy Glyph, BATCH, a slider key.
        FileAndGlyphCommands,
        // What can break an edit: a close of the window, an Open, a Ctrl+Z
        // (the key and the Edit menu's item) and a Copy Glyph click.
        CloseOpenUndoCopy,
        // A Ctrl+Z alone (the key and the Edit menu's item). Posted with the
        // others, the Copy Glyph click after it writes the glyph again and
        // pushes a step, which can hide what the Ctrl+Z broke.
        UndoAlone,
    };
    // Runs the operation while a zero-interval timer keeps trying the
    // arrivals at each chance the event loop gets. Gives how often the timer
    // fired.
    int runWhileCommandsArrive(const std::function<void()>& operation,
                               Arrivals arrivals = Arrivals::FileAndGlyphCommands);

    // Picks DejaVu Sans for the RenderLabel through "Choose Font".
    void chooseDejaVu(float pointSize, bool bold = false);
    // Writes the demo-like font of `typefaces` typefaces into font_ and path_,
    // opens it (which must refuse nothing) and, for a size above 0, picks
    // DejaVu Sans at that size.
    void openDemoLike(int typefaces, float dejaVuPoints = 0);

    // The settings (QSettings' user folder) from now on: another user's, or
    // the same user's on another machine.
    static void useSettingsIn(const QString& folder);

    Controls controls_;
    const MainWindow* controlsOfWindow_ = nullptr;
    QPointer<MainWindow> controlsWindowAlive_;  // null once that window is gone

    QTemporaryDir dir_;
    QTemporaryDir settings_;  // this test's own settings folder
    QString runSettings_;     // the test run's, put back at the end
    FakePrompter prompter_;
    BuiltRcf font_;  // what openDemoLike wrote, at path_
    QString path_;
    std::unique_ptr<FontModel> model_;
    std::unique_ptr<MainWindow> window_;
};

// Every pixel of every block and every glyph record of the first `typefaces`
// typefaces of the model.
std::vector<uint8_t> fontBytes(const FontModel& model, int typefaces);

// A font whose glyphs "0".."z" (slider values 16..90) lie in rows of cells
// with a right-hand margin, like a real font: 3 typefaces of different sizes.
RcfPlan demoLikePlan(int typefaces = 3);

}  // namespace gw::testsupport
