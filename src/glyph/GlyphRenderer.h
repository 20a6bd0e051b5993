#pragma once

#include <QImage>
#include <QRect>

#include <optional>

#include "glyph/RenderFontChoice.h"
#include "glyph/RenderQuality.h"

class QLineEdit;

namespace gw {

struct Session;

// The grey of a sampled colour: (R + G + B) / 3 rounded to the nearest whole
// number; the colour value has red in its lowest byte and is -1 outside the
// window, which gives 255.
int colorComponent(int64_t value, int index);
int greyOfSample(int32_t value);

// Makes a replacement glyph by sampling what the window shows on the
// RenderLabel, and handles the fields that steer it.
class GlyphRenderer {
public:
    explicit GlyphRenderer(Session& session) : s_(session) {}

    // "Choose Font": the dialog opens on the quality last chosen and shows the
    // map's characters. The choice, when one was made.
    std::optional<RenderFontChoice> chooseRenderFont();
    // The RenderLabel's font and colour and the capture's quality, as chosen.
    void applyRenderFont(const RenderFontChoice& choice);
    void renderNewGlyph();

    void adjustChanged(QLineEdit* field);  // Top adjust and Left adjust
    void renderCharChanged();              // the Glyph field

    // The colour value the window shows at a point of the drawing surface, -1
    // outside the window's client area. Renders the window region into an
    // image at device-pixel ratio 1, so every screen samples the same pixels.
    QImage sampleWindow(const QRect& surfaceRect) const;
    static int32_t colorValueAt(const QImage& sample, const QRect& surfaceRect, int x, int y);

    // The quality of the last font choice, kept for the session. Other than
    // the default, the label's text is drawn off-screen for every render.
    const RenderQuality& quality() const { return quality_; }
    // What a render samples at `surfaceRect`: the window itself, or with a
    // quality other than the default the off-screen label over it.
    QImage sample(const QRect& surfaceRect) const;

private:
    Session& s_;
    RenderQuality quality_;
};

}  // namespace gw
