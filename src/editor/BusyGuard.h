#pragma once

#include <QObject>

namespace gw {

struct EditorState;

// Marks a load, save, scan, batch, edit, undo, redo, import, export or the
// drawing of a glyph as running. While one runs, user input to
// the application is dropped (clicks, keys, wheel, shortcuts), so no file
// command and no font-changing command can start inside it; repaints and
// timers still run at the yields, so the window stays live.
class BusyGuard {
public:
    explicit BusyGuard(EditorState& state);
    ~BusyGuard();
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    EditorState& state_;
};

// Drops user input while installed on the application.
class InputBlocker : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    static bool isUserInput(int eventType);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace gw
