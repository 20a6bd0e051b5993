#pragma once

#include <functional>
#include <vector>

#include <QDialog>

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
    QTreeWidget* list() const { return list_; }

private:
    std::function<std::vector<ChangeCommands::Row>()> rows_;
    QTreeWidget* list_ = nullptr;
    QLabel* summary_ = nullptr;
};

}  // namespace gw
