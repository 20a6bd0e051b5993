#include "glyph/GlyphRenderer.h"

#include <QLabel>
#include <QLineEdit>

#include "edit/Capture.h"
#include "edit/CaptureRenderer.h"
#include "edit/LetterInk.h"
#include "edit/SizeMatch.h"
#include "editor/BusyGuard.h"
#include "editor/NumberText.h"
#include "editor/Prompter.h"
#include "editor/Session.h"
#include "editor/ViewDrawing.h"
#include "views/RenderLabelLook.h"

namespace gw {

namespace {
int adjustOf(const QLineEdit* field) { return leadingWholeNumber(field->text(), -1000000, 1000000); }
}  // namespace

GlyphRenderer::GlyphRenderer(Session& session) : s_(session), scene_(systemRenderScene()) {}

RenderQuality GlyphRenderer::quality() const { return s_.state.render.quality(); }

std::optional<RenderFontChoice> GlyphRenderer::chooseRenderFont() {
    // "Match Size" measures the typeface on screen, under the map in force.
    s_.prompter.sizeMatcher = [this](const RenderFontChoice& candidate) -> std::optional<int> {
        if (!s_.state.modelLoaded) return std::nullopt;
        RenderSettings settings = s_.state.render;
        settings.font = candidate;
        const std::optional<SizeMatch> match = matchedPixelSize(s_.model, s_.state.currentTypeface, s_.currentRenderMap(),
                                                                s_.state.openedCodes, scene_, settings);
        if (!match) return std::nullopt;
        return match->pixelSize;
    };
    std::optional<RenderFontChoice> choice =
        s_.prompter.chooseRenderFont(s_.state.render.quality(), renderFontSample(s_.currentRenderMap()));
    s_.prompter.sizeMatcher = nullptr;
    if (choice) applyRenderFont(*choice);
    return choice;
}

void GlyphRenderer::applyRenderFont(const std::optional<RenderFontChoice>& choice) {
    s_.state.render.font = choice;
    QLabel* label = s_.ui.Label5;
    // From the choice alone: the window's compact face must not narrow the
    // capture, which has to be the face the dialog showed.
    label->setFont(choice ? fontOf(*choice) : scene_.defaultFont);
    QPalette palette = label->palette();
    if (choice) {
        palette.setColor(QPalette::WindowText, choice->color);
    } else {
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, QPalette::WindowText, scene_.ink);
    }
    label->setPalette(palette);
}

void GlyphRenderer::renderNewGlyph() {
    // It draws as it goes, so it yields: under the guard, so that no command
    // (a Copy Glyph click) runs on a capture half drawn or drawn for another glyph.
    BusyGuard busy(s_.state);
    s_.yield();
    const Capture capture = renderCapture(scene_, s_.state.render, s_.state.renderChar, s_.state.cell());
    storeCapture(s_.model, capture);
    const LetterCheck& check = letterCheck();
    const QString drawnFrom = check.fallbackFamily(s_.state.renderChar);
    s_.state.rendered = EditorState::RenderedLetter{
        s_.state.renderChar, check.inkBox(s_.state.renderChar),
        drawnFrom.isEmpty() ? QString() : check.describeFallback(s_.state.renderChar, drawnFrom)};
    drawCapture(s_, true);
}

const LetterCheck& GlyphRenderer::letterCheck() {
    const RenderSettings& r = s_.state.render;
    const RenderQuality q = r.quality();
    const QColor ink = r.font && r.font->color.isValid() ? r.font->color : scene_.ink;
    const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                            .arg(renderFontOf(scene_, r).toString(), ink.name(QColor::HexArgb))
                            .arg(r.topAdjust)
                            .arg(r.leftAdjust)
                            .arg(q.antialias)
                            .arg(int(q.hinting))
                            .arg(q.supersample);
    if (!check_ || key != checkKey_) {
        check_ = std::make_unique<LetterCheck>(scene_, r);
        checkKey_ = key;
    }
    return *check_;
}

void GlyphRenderer::adjustChanged(QLineEdit* field) {
    if (field->text().isEmpty()) field->setText(QStringLiteral("0"));  // handled in full, nested
    s_.state.render.topAdjust = adjustOf(s_.ui.Text9);
    s_.state.render.leftAdjust = adjustOf(s_.ui.Text10);
    if (field->text() != QStringLiteral("-")) renderNewGlyph();
}

void GlyphRenderer::renderCharChanged() {
    QLineEdit* field = s_.ui.Text13;
    s_.ui.Label5->setText(field->text());
    s_.state.renderChar = field->text();
    if (field->text().isEmpty()) field->setText(QStringLiteral("0"));
}

}  // namespace gw
