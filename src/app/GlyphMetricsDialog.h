#pragma once

#include <optional>

#include <QDialog>

#include "glyph/GlyphMetrics.h"

class QLabel;
class QSpinBox;

namespace gw {

// The small modal dialog of Edit, "Glyph &Metrics...": left, top, width and
// height of one glyph, each bounded so the box stays inside the 128 x 128
// block (left + width <= 128, top + height <= 128, none negative).
class GlyphMetricsDialog : public QDialog {
    Q_OBJECT
public:
    GlyphMetricsDialog(const GlyphMetrics& current, const QString& glyph, QWidget* parent = nullptr);

    GlyphMetrics metrics() const;
    // A record that lies outside its block cannot be shown in the bounded
    // boxes: they start inside it, and a note tells the stored values.
    bool startedOutside() const { return outside_; }

    static std::optional<GlyphMetrics> edit(QWidget* parent, const GlyphMetrics& current, const QString& glyph);

private:
    void updateBounds();

    QSpinBox* left_;
    QSpinBox* top_;
    QSpinBox* width_;
    QSpinBox* height_;
    QLabel* note_;
    bool outside_ = false;
};

}  // namespace gw
