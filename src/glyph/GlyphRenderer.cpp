/*
 * Turns what the window shows under the render label (Label5) into the capture, one grey level per
 * cell. sampleWindow renders the window's client area into an image at ratio 1, and sample either
 * returns it or, when the quality is not the default, draws the label off-screen over it.
 * renderNewGlyph reads each cell's colour through colorValueAt and greyOfSample and stores and
 * draws it. The font dialog's choice sets the label's font and colour and the quality used by
 * later samples.
 */
#include "glyph/GlyphRenderer.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>

#include <algorithm>

#include "editor/NumberText.h"
#include "editor/Prompter.h"
#include "editor/Session.h"
#include "glyph/OffscreenLabel.h"
#include "glyph/RenderFontChoice.h"
#include "model/GreyRule.h"
#include "views/Canvas.h"
#include "views/CaptureFrame.h"
#include "views/PixelViews.h"

namespace gw {

namespace {
// Marks points outside the window in the sampled image.
constexpr QRgb kOutside = 0x00000000u;

// Offsets are read from the leading whole number of the field, within ±1,000,000.
int adjustOf(const QLineEdit* field) {
    return leadingWholeNumber(field->text(), -1000000, 1000000);
}
}  // namespace

// For 0x123456, index 0 gives 0x56 = 86, index 1 gives 0x34 = 52 and index 2 gives 0x12 = 18; any
// other index gives 0.
int colorComponent(int64_t value, int index) {
    switch (index) {
    case 0: return int(value & 255);
    case 1: return int((value & 65280) / 256);
    case 2: return int((value & 16711680) / 65536);
    default: return 0;
    }
}

int greyOfSample(int32_t value) {
    return greyOf(colorComponent(value, 0), colorComponent(value, 1), colorComponent(value, 2));
}

// A cancelled dialog returns nothing and leaves the quality and the label as they were.
std::optional<RenderFontChoice> GlyphRenderer::chooseRenderFont() {
    std::optional<RenderFontChoice> choice =
        s_.prompter.chooseRenderFont(quality_, renderFontSample(s_.currentRenderMap()));
    if (choice) applyRenderFont(*choice);
    return choice;
}

void GlyphRenderer::applyRenderFont(const RenderFontChoice& choice) {
    quality_ = choice.quality;
    QLabel* label = s_.ui.Label5;
    // From the choice alone: the window's compact face must not narrow the
    // capture, which has to be the face the dialog showed.
    label->setFont(fontOf(choice));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, choice.color);
    label->setPalette(palette);
}

QImage GlyphRenderer::sampleWindow(const QRect& surfaceRect) const {
    QImage image(surfaceRect.size(), QImage::Format_ARGB32);
    image.setDevicePixelRatio(1.0);
    // The transparent fill is what colorValueAt reads as -1, so any part not rendered below counts
    // as outside.
    image.fill(kOutside);
    QWidget* window = s_.ui.window;
    QWidget* surface = s_.ui.surface;
    // The client area: the window below its menu bar.
    const QPoint origin = surface->mapTo(window, QPoint(0, 0));
    QRect client(QPoint(0, 0), window->size());
    if (auto* main = qobject_cast<QMainWindow*>(window); main && main->menuWidget())
        client.setTop(main->menuWidget()->geometry().bottom() + 1);
    const QRect wanted = surfaceRect.translated(origin).intersected(client);
    if (wanted.isEmpty()) return image;
    QImage rendered(wanted.size(), QImage::Format_ARGB32);
    rendered.setDevicePixelRatio(1.0);
    // The black fill is opaque, so window areas that paint no background read as black, not as
    // outside.
    rendered.fill(Qt::black);
    window->render(&rendered, QPoint(0, 0), QRegion(wanted),
                   QWidget::DrawWindowBackground | QWidget::DrawChildren);
    QPainter painter(&image);
    // Source mode copies alpha as well, replacing the transparent pixels instead of blending over
    // them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // This maps window coordinates back to the image. With surfaceRect at (10,10), origin (0,20)
    // and wanted at (10,30), it draws at (0,0); a menu bar that clips wanted's top leaves those
    // rows transparent.
    painter.drawImage(wanted.topLeft() - origin - surfaceRect.topLeft(), rendered);
    return image;
}

QImage GlyphRenderer::sample(const QRect& surfaceRect) const {
    QImage window = sampleWindow(surfaceRect);
    if (quality_.isDefault()) return window;
    return sampleLabelOffscreen(*s_.ui.Label5, window, surfaceRect, quality_);
}

// -1 covers both a point outside the sampled image and a transparent pixel. Red goes into the
// lowest byte, the layout colorComponent reads.
int32_t GlyphRenderer::colorValueAt(const QImage& sample, const QRect& surfaceRect, int x, int y) {
    const QPoint p(x - surfaceRect.left(), y - surfaceRect.top());
    if (!sample.rect().contains(p)) return -1;
    const QRgb c = sample.pixel(p);
    if (qAlpha(c) == 0) return -1;  // outside the window
    return int32_t(qRed(c) | qGreen(c) << 8 | qBlue(c) << 16);
}

void GlyphRenderer::renderNewGlyph() {
    s_.yield();
    EditorState& state = s_.state;
    const int XL = s_.ui.Label5->x(), YL = s_.ui.Label5->y();
    const int L = s_.ui.Glyphimager->x(), T = s_.ui.Glyphimager->y();
    state.drawScale = 8;

    // The width is fixed for the whole render, while the height and both offsets are read again
    // for each column.
    const int lastX = std::min(state.cellWidthLess1, kCaptureSide - 1);
    QRect sampledRect;
    QImage sample;
    for (int x = 0; x <= lastX; ++x) {
        s_.yield();
        // Read after the yield: a handler that ran there may have changed them.
        const int leftAdjust = adjustOf(s_.ui.Text10);
        const int topAdjust = adjustOf(s_.ui.Text9);
        const int lastY = std::min(state.cellHeightLess1, kCaptureSide - 1);
        // A negative cell height samples nothing, but every column still yields.
        if (lastY < 0) continue;
        const QRect wanted(XL + leftAdjust, YL + topAdjust, lastX + 1, lastY + 1);
        // The window is sampled again only when the rectangle changes, so unchanged offsets reuse
        // one image for every column.
        if (wanted != sampledRect) {
            sampledRect = wanted;
            sample = this->sample(sampledRect);
        }
        for (int y = 0; y <= lastY; ++y) {
            const int32_t v = colorValueAt(sample, sampledRect, XL + x + leftAdjust, YL + y + topAdjust);
            const int g = greyOfSample(v);
            s_.model.setCapture(x, y, uint8_t(g));
            drawMagnifiedCell(s_, L, T, x, y, g);
        }
    }
    // The magnified cells are drawn column by column but published only once, at the end.
    s_.canvas.publish();
}

void GlyphRenderer::adjustChanged(QLineEdit* field) {
    if (field->text().isEmpty()) field->setText(QStringLiteral("0"));  // handled in full, nested
    // A lone "-" is a number still being typed, so it does not render.
    if (field->text() != QStringLiteral("-")) renderNewGlyph();
}

void GlyphRenderer::renderCharChanged() {
    QLineEdit* field = s_.ui.Text13;
    // The label takes the field's text before an empty field is reset to "0".
    s_.ui.Label5->setText(field->text());
    if (field->text().isEmpty()) field->setText(QStringLiteral("0"));
}

}  // namespace gw
