/*
 * Counts running operations in the editor state's busy counter, and the guards nest: only the
 * first guard installs one application-wide filter that drops user input to widgets, and only the
 * last to end removes it. That last guard also runs the whenIdle action, if one was set meanwhile.
 * Input to the active modal dialog's window still passes, and events other than user input pass
 * too.
 */
#include "editor/BusyGuard.h"

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>
#include <QEvent>

#include "editor/EditorState.h"

namespace gw {

namespace {
// Created once, as a child of the application object, so that every install and remove names the
// same filter.
InputBlocker* blocker() {
    static InputBlocker* instance = new InputBlocker(QCoreApplication::instance());
    return instance;
}
}  // namespace

BusyGuard::BusyGuard(EditorState& state) : state_(state) {
    if (state_.busy++ == 0 && QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(blocker());
}

BusyGuard::~BusyGuard() {
    if (--state_.busy != 0) return;
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(blocker());
    if (state_.whenIdle) {
        // Taken out and cleared before it runs, so a guard the callback itself opens and closes
        // does not run it a second time.
        const std::function<void()> run = std::move(state_.whenIdle);
        state_.whenIdle = nullptr;
        run();
    }
}

bool InputBlocker::isUserInput(int type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

bool InputBlocker::eventFilter(QObject* watched, QEvent* event) {
    if (isUserInput(event->type()) && watched->isWidgetType()) {
        // A dialog the operation itself opened (a failure message, the
        // question about a file changed on disk) must still take its answer.
        QWidget* modal = QApplication::activeModalWidget();
        // Input to a widget inside the active modal window passes on; any other user input to a
        // widget is swallowed by returning true.
        if (modal && static_cast<QWidget*>(watched)->window() == modal) return false;
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace gw
