#include "editor/GlyphRenderer.h"

#include <QLabel>
#include <QLineEdit>

#include "edit/Capture.h"
#include "edit/CaptureRenderer.h"
#include "edit/LetterInk.h"
#include "edit/SizeMatch.h"
#include "editor/BusyGuard.h"
#include "editor/Controls.h"
#include "editor/NumberText.h"
#include "editor/Prompter.h"
#include "editor/Session.h"
#include "editor/ViewDrawing.h"
#include "views/RenderLabelLook.h"

namespace gw {

namespace {
int adjustOf(const QString& text) { return leadingWholeNumber(text, -1000000, 1000000); }
}  // namespace

GlyphRenderer::GlyphRenderer(Session& session, Controls& ui) : s_(session), ui_(ui), scene_(systemRenderScene()) {}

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
    QLabel* label = ui_.Label5;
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

void GlyphRenderer::adjustChanged(Adjust which, const QString& typed) {
    QString text = typed;
    if (text.isEmpty()) {
        // The field shows "0", which is handled in full, nested; then once more here.
        (which == Adjust::Top ? ui_.Text9 : ui_.Text10)->setText(QStringLiteral("0"));
        text = QStringLiteral("0");
    }
    (which == Adjust::Top ? s_.state.render.topAdjust : s_.state.render.leftAdjust) = adjustOf(text);
    if (text != QStringLiteral("-")) renderNewGlyph();
}

void GlyphRenderer::renderCharChanged(const QString& text) {
    ui_.Label5->setText(text);
    s_.state.renderChar = text;
    if (text.isEmpty()) ui_.Text13->setText(QStringLiteral("0"));  // handled in full, nested
}

}  // namespace gw
