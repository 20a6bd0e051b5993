#pragma once

#include <QComboBox>

namespace gw {

// The typeface and block selectors: a drop-down list with an editable text
// part. Only the selected index counts: typed text selects nothing (when
// editing ends the text part shows the selected item again), and picking an
// item from the list is reported even when it is the one already selected,
// which changes no index and so raises no currentIndexChanged. The text part
// keeps no edits worth undoing: Ctrl+Z and Ctrl+Y (and the platform's undo
// and redo keys) reach the window's Undo and Redo.
class SelectorBox : public QComboBox {
    Q_OBJECT
public:
    explicit SelectorBox(QWidget* parent = nullptr);

    void showPopup() override;

signals:
    // The user picked the item that was already selected.
    void pickedAgain();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // The wheel changes the selection only once the box has the focus: a
    // wheel turned to scroll the window past it passes on.
    void wheelEvent(QWheelEvent* event) override;

private:
    // Puts the selected item's text back into the text part, so that what was
    // typed matches nothing new when the combo box looks it up.
    void showSelectedText();

    bool changedSincePopup_ = true;
};

}  // namespace gw
