#include "edit/CaptureRenderer.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

#include "model/GreyRule.h"

namespace gw {

QFont fontForQuality(const QFont& labelFont, const RenderQuality& quality) {
    QFont font = labelFont;
    if (!quality.antialias) font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoAntialias));
    switch (quality.hinting) {
    case RenderQuality::Hinting::System: font.setHintingPreference(QFont::PreferDefaultHinting); break;
    case RenderQuality::Hinting::None: font.setHintingPreference(QFont::PreferNoHinting); break;
    case RenderQuality::Hinting::Full: font.setHintingPreference(QFont::PreferFullHinting); break;
    }
    return font;
}

QFont renderFontOf(const RenderScene& scene, const RenderSettings& settings) {
    return settings.font ? fontOf(*settings.font) : scene.defaultFont;
}

Capture renderCapture(const RenderScene& scene, const RenderSettings& settings, const QString& text,
                      const CellBox& cell) {
    Capture capture;
    capture.cell = cell;
    const int lastX = std::min(cell.widthLess1, kCaptureSide - 1);
    const int lastY = std::min(cell.heightLess1, kCaptureSide - 1);
    if (lastX < 0 || lastY < 0) return capture;

    const QRect label = RenderScene::labelRect();
    const QRect rect(label.x() + settings.leftAdjust, label.y() + settings.topAdjust, lastX + 1, lastY + 1);
    const RenderQuality quality = settings.quality();
    const int n = std::clamp(quality.supersample, 1, 4);
    QImage big(rect.size() * n, QImage::Format_ARGB32);
    big.setDevicePixelRatio(n);
    big.fill(Qt::transparent);  // outside the surface
    {
        QPainter painter(&big);
        painter.translate(-rect.topLeft());
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(RenderScene::surfaceRect(), scene.background);
        painter.fillRect(RenderScene::backdropRect(), scene.backdrop);
        painter.fillRect(label, scene.backdrop);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // The label's text as the label draws it: from the top-left corner of
        // its contents, left to right. It is not clipped to the label: a mark
        // that rises above the font's ascent lies above the label's top, and
        // a cell moved up by the adjusts must capture it, not a blank row.
        painter.setClipRect(RenderScene::surfaceRect());
        painter.setRenderHint(QPainter::TextAntialiasing, quality.antialias);
        painter.setFont(fontForQuality(renderFontOf(scene, settings), quality));
        const QColor ink = settings.font && settings.font->color.isValid() ? settings.font->color : scene.ink;
        painter.setPen(ink);
        painter.drawText(label, int(Qt::AlignLeft | Qt::AlignTop) | Qt::TextForceLeftToRight, text);
    }

    const int cells = n * n;
    for (int y = 0; y <= lastY; ++y) {
        for (int x = 0; x <= lastX; ++x) {
            int sum = 0;
            bool outside = false;
            for (int dy = 0; dy < n && !outside; ++dy) {
                const QRgb* line = reinterpret_cast<const QRgb*>(big.constScanLine(y * n + dy));
                for (int dx = 0; dx < n; ++dx) {
                    const QRgb c = line[x * n + dx];
                    if (qAlpha(c) == 0) {
                        outside = true;
                        break;
                    }
                    sum += greyOf(qRed(c), qGreen(c), qBlue(c));
                }
            }
            // A point outside the window reads as white.
            capture.set(x, y, outside ? 255 : uint8_t((sum + cells / 2) / cells));
        }
    }
    return capture;
}

}  // namespace gw
