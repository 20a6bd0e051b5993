#pragma once

#include <QFrame>
#include <QImage>
#include <QString>

#include "exchange/PreviewLine.h"

namespace gw {

// The preview line under the three panels: a frame that shows an image set
// anew whenever the font, the typeface or the text changes. Painting only
// copies that image; the model is read while the line is set, never later.
class PreviewView : public QFrame {
    Q_OBJECT
public:
    explicit PreviewView(QWidget* parent = nullptr);

    // Sets the text in the typeface's glyphs at scale 1 or 2; a typeface
    // without a glyph table shows every character as missing.
    void redraw(const FontModel& model, int typeface, const QString& text, int scale, bool hasGlyphTable = true,
                const RenderMap& map = RenderMap());
    // Shows the empty line (no font yet).
    void clearLine();

    const QImage& image() const { return image_; }
    const std::vector<PreviewLine::Placed>& placed() const { return placed_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage image_;
    std::vector<PreviewLine::Placed> placed_;
};

}  // namespace gw
