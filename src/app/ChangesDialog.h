#pragma once

#include <functional>
#include <vector>

#include <QDialog>
#include <QRect>
#include <optional>

#include "editor/ChangeCommands.h"

class QLabel;
class QTreeWidget;

namespace gw {

// "Changes": every glyph that differs from the font file, one row each with
// its typeface, slot, character and what changed (pixels, width, placement,
// block, code). It stays open beside the main window and follows every edit,
// undo, redo and save; activating a row brings that glyph on screen.
class ChangesDialog : public QDialog {
    Q_OBJECT
public:
    ChangesDialog(QWidget* parent, std::function<std::vector<ChangeCommands::Row>()> rows,
                  std::function<void(int typeface, int slot)> show);

    // Lists the changes anew.
    void refresh();
    // Shows the window; the first time beside `main` where the screen has
    // room, so that it covers none of the main window.
    void showBeside(QWidget* main);
    // Where a window of outer size `size` goes beside the main window's
    // outer rectangle `main` inside the usable area `area`: right of it,
    // else left of it, top edges level as far as the area allows; nothing
    // when neither side has room.
    static std::optional<QPoint> besideMain(const QRect& main, const QSize& size, const QRect& area);

protected:
    // Enter on a row brings its glyph on screen and the window stays open.
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool placed_ = false;
    std::function<std::vector<ChangeCommands::Row>()> rows_;
    QTreeWidget* list_ = nullptr;
    QLabel* summary_ = nullptr;
};

}  // namespace gw
