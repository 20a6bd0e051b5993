#pragma once

#include <QWidget>

namespace gw {

class FontModel;
class BlockMarks;
struct EditorState;

// "Zoom": the block on screen magnified in a window of its own, beside the
// main window's block view, which keeps its designed scale. It draws the
// block's greys from the model with the marks the block view has (changed
// glyphs, the current glyph), follows every change of glyph, block and font,
// and selects a glyph on a click as the block view does. Ctrl+wheel,
// Ctrl+= and Ctrl+- zoom from 2x to 8x.
class ZoomView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinimumScale = 2;
    static constexpr int kMaximumScale = 8;

    ZoomView(QWidget* parent, const FontModel& model, const EditorState& state, const BlockMarks& marks);

    int scale() const { return scale_; }
    // Clamped to kMinimumScale..kMaximumScale; resizes the window to fit.
    void setScale(int scale);
    void zoomIn() { setScale(scale_ + 1); }
    void zoomOut() { setScale(scale_ - 1); }

signals:
    // A left-button press on block column `col` and row `row`, both from 1.
    void pressedAt(int col, int row);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    static constexpr int kBorder = 3;  // room for the marks around the block
    const FontModel& model_;
    const EditorState& state_;
    const BlockMarks& marks_;
    int scale_ = kMinimumScale;
};

}  // namespace gw
