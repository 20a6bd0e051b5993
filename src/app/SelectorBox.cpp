#include "app/SelectorBox.h"

#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QWheelEvent>

namespace gw {

namespace {
bool endsEditing(const QEvent* event) {
    if (event->type() == QEvent::FocusOut) return true;
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
}  // namespace

SelectorBox::SelectorBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);  // typed text never becomes an item
    setCompleter(nullptr);                 // nor completes to one
    lineEdit()->installEventFilter(this);
    setFocusPolicy(Qt::StrongFocus);  // not by the wheel: see wheelEvent
    connect(this, &QComboBox::currentIndexChanged, this, [this] { changedSincePopup_ = true; });
    // A pick from the list arrives as activated, after the currentIndexChanged
    // it caused; without one it picked the item that was already selected.
    connect(this, &QComboBox::activated, this, [this] {
        if (!changedSincePopup_) emit pickedAgain();
        changedSincePopup_ = true;
    });
}

void SelectorBox::showPopup() {
    changedSincePopup_ = false;
    QComboBox::showPopup();
}

void SelectorBox::showSelectedText() {
    const QString selected = currentIndex() >= 0 ? itemText(currentIndex()) : QString();
    if (lineEdit()->text() != selected) lineEdit()->setText(selected);
}

bool SelectorBox::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        const bool undoOrRedo = key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
                                pressed == QKeySequence(Qt::CTRL | Qt::Key_Y);
        if (undoOrRedo) {
            event->ignore();  // not taken here: the shortcut runs
            return true;
        }
    }
    return QComboBox::event(event);
}

bool SelectorBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit() && endsEditing(event)) showSelectedText();
    return QComboBox::eventFilter(watched, event);
}

void SelectorBox::keyPressEvent(QKeyEvent* event) {
    if (endsEditing(event)) showSelectedText();
    QComboBox::keyPressEvent(event);
}

void SelectorBox::focusOutEvent(QFocusEvent* event) {
    showSelectedText();
    QComboBox::focusOutEvent(event);
}

void SelectorBox::wheelEvent(QWheelEvent* event) {
    if (!hasFocus()) {
        event->ignore();  // to the scroll area around the panels
        return;
    }
    QComboBox::wheelEvent(event);
}

}  // namespace gw
