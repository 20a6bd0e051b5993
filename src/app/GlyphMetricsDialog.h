#pragma once

#include <optional>

#include <QDialog>

#include "editor/MetricsRequest.h"
#include "editor/GlyphMetrics.h"

class QLabel;
class QPushButton;
class QSpinBox;

namespace gw {

// The small modal dialog of Edit, "Glyph &Metrics...": left, top, width and
// height of one glyph, each bounded so the box stays inside the 128 x 128
// block (left + width <= 128, top + height <= 128, none negative); the block
// it lies in, from 1 to the typeface's block count; its character code 0..255
// beside the character the code stands for; and "Find Room", which fills the
// block and the box from free space of the typeface's blocks.
class GlyphMetricsDialog : public QDialog {
    Q_OBJECT
public:
    explicit GlyphMetricsDialog(const MetricsRequest& request, QWidget* parent = nullptr);

    GlyphMetrics metrics() const;
    MetricsFields fields() const;

    static std::optional<MetricsFields> edit(QWidget* parent, const MetricsRequest& request);

private:
    void updateBounds();
    void showCharacter();
    void placeInFreeSpace();

    MetricsRequest request_;
    QSpinBox* left_;
    QSpinBox* top_;
    QSpinBox* width_;
    QSpinBox* height_;
    QSpinBox* block_;
    QSpinBox* code_;
    QLabel* character_;
    QPushButton* findRoom_;
    QLabel* note_;
    QLabel* roomNote_;
};

}  // namespace gw
