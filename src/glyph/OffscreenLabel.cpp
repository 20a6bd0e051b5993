/*
 * Produces a grey sample of a screen rectangle as a label's text would look in it, drawn
 * off-screen at a chosen supersampling factor, antialiasing and hinting. fontForQuality adjusts
 * the label's font for the quality. sampleLabelOffscreen paints the window sample scaled up, then
 * the label's background and text over it. It then averages each N x N block back down to one grey
 * pixel.
 */
#include "glyph/OffscreenLabel.h"

#include <QFont>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace gw {

QFont fontForQuality(const QFont& labelFont, const RenderQuality& quality) {
    QFont font = labelFont;
    // NoAntialias is ORed into the existing strategy, so the font's other strategy flags stay as
    // they were.
    if (!quality.antialias) font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoAntialias));
    switch (quality.hinting) {
    case RenderQuality::Hinting::System: font.setHintingPreference(QFont::PreferDefaultHinting); break;
    case RenderQuality::Hinting::None: font.setHintingPreference(QFont::PreferNoHinting); break;
    case RenderQuality::Hinting::Full: font.setHintingPreference(QFont::PreferFullHinting); break;
    }
    return font;
}

QImage sampleLabelOffscreen(const QLabel& label, const QImage& windowSample, const QRect& rect,
                            const RenderQuality& quality) {
    // The factor is clamped to 1..4: a supersample of 0 renders at 1 and 8 at 4; at 4 a 100 x 50
    // rect gives a 400 x 200 image.
    const int n = std::clamp(quality.supersample, 1, 4);
    QImage big(rect.size() * n, QImage::Format_ARGB32);
    // With a device pixel ratio of n the painter works in the rect's own coordinates, each unit
    // covering n x n image pixels.
    big.setDevicePixelRatio(n);
    big.fill(Qt::transparent);
    {
        QPainter painter(&big);
        // Around the label: the window's own pixels, each repeated N x N times.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        // Without smoothing each window pixel becomes a sharp n x n square.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        QImage background = windowSample;
        // At ratio 1 the sample's logical size equals its pixel size, so it is scaled up by n into
        // the big image.
        background.setDevicePixelRatio(1.0);
        painter.drawImage(QRect(QPoint(0, 0), rect.size()), background);
        // Back to blending, so the label's background and text mix over the window pixels.
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);

        // The label as it draws itself: its background, then its text from the
        // top-left corner of its contents, clipped to the label.
        const QRect labelRect = label.geometry().translated(-rect.topLeft());
        // The label's geometry, shifted so that rect's top-left is the origin, bounds all that
        // follows.
        painter.setClipRect(labelRect);
        const QPalette palette = label.palette();
        if (label.autoFillBackground()) painter.fillRect(labelRect, palette.color(QPalette::Window));
        painter.setRenderHint(QPainter::TextAntialiasing, quality.antialias);
        painter.setFont(fontForQuality(label.font(), quality));
        painter.setPen(palette.color(label.foregroundRole()));
        const int margin = label.margin();
        const QRect contents = label.contentsRect().translated(labelRect.topLeft()).adjusted(margin, margin, -margin, -margin);
        // The text goes into the contents rectangle less the label's margin on every side, with
        // the label's own alignment flags.
        painter.drawText(contents, int(label.alignment()), label.text());
    }

    QImage result(rect.size(), QImage::Format_ARGB32);
    result.setDevicePixelRatio(1.0);
    const int cells = n * n;
    for (int y = 0; y < rect.height(); ++y) {
        const QRgb* from = reinterpret_cast<const QRgb*>(windowSample.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < rect.width(); ++x) {
            // A window pixel with zero alpha is copied unchanged, so the outside-window mark
            // survives.
            if (qAlpha(from[x]) == 0) {  // outside the window
                out[x] = from[x];
                continue;
            }
            int sum = 0;
            for (int dy = 0; dy < n; ++dy) {
                const QRgb* line = reinterpret_cast<const QRgb*>(big.constScanLine(y * n + dy));
                for (int dx = 0; dx < n; ++dx) {
                    const QRgb c = line[x * n + dx];
                    // Each off-screen pixel's grey is the mean of its channels with one added
                    // first: 255, 0, 0 gives 256 / 3 = 85.
                    sum += (qRed(c) + qGreen(c) + qBlue(c) + 1) / 3;  // the grey rule
                }
            }
            // Rounded to nearest by adding half the cell count: at n = 2 a sum of 1021 gives (1021
            // + 2) / 4 = 255. The result is opaque grey, whatever the alpha.
            const int g = (sum + cells / 2) / cells;
            out[x] = qRgb(g, g, g);
        }
    }
    return result;
}

}  // namespace gw
