#include "editor/WindowWalkCallbacks.h"

#include <QComboBox>
#include <QListWidget>
#include <QProgressBar>
#include <QScrollBar>
#include <QSignalBlocker>

#include "editor/Controls.h"

namespace gw {

QString textOfBytes(const std::string& bytes) {
    return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}

void appendInfoLine(Controls& ui, const QString& line) {
    ui.List1->addItem(line);
    ui.List1->scrollToBottom();
}

void WindowWalkCallbacks::appendLine(const std::string& line) { appendInfoLine(ui_, textOfBytes(line)); }

void WindowWalkCallbacks::addTypefaceName(const std::string& name) {
    // Adding items raises no handler and selects nothing, although a combo box
    // selects the first item added to an empty list by itself.
    QSignalBlocker blocker(ui_.Combo1);
    const int index = ui_.Combo1->currentIndex();
    ui_.Combo1->addItem(textOfBytes(name));
    ui_.Combo1->setCurrentIndex(index);
}

void setProgress(Controls& ui, int percent) {
    QProgressBar* bar = ui.ProgressBar1;
    bar->setUpdatesEnabled(false);
    bar->setValue(percent);
    bar->setUpdatesEnabled(true);  // schedules an ordinary update
}

void WindowWalkCallbacks::setProgress(int percent) { gw::setProgress(ui_, percent); }

void InfoListReport::line(const QString& text) { appendInfoLine(ui_, text); }

void InfoListReport::progress(int percent) { gw::setProgress(ui_, percent); }

void WindowWalkCallbacks::setSliderMaximum(int maximum) { ui_.HScroll1->setMaximum(maximum); }

void WindowWalkCallbacks::setSliderValue(int value) { ui_.HScroll1->setValue(value); }

}  // namespace gw
