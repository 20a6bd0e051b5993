#pragma once

#include <memory>

#include <QMainWindow>

#include "editor/Controls.h"
#include "editor/EditorState.h"
#include "editor/Session.h"
#include "rcf/RcfSaver.h"
#include "rcf/YieldHook.h"

class QAction;

namespace gw {

class Canvas;
class FontModel;
class Prompter;
class Navigator;
class FileCommands;
class GlyphRenderer;
class CapturePainter;
class GlyphTransfer;
class BatchRunner;
class FontHistory;
class TypefaceExchange;
class MetricsEditor;
class RenderMapCommands;
class ChangeCommands;
class ChangesDialog;
class TypefaceTunings;
class InfoListReport;
class WindowWalkCallbacks;
struct WindowViews;

// frmMain: lays out the controls at their fixed positions, builds the menus and
// the status bar, and wires each control to one operation.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // The prompter and the file writer are the seams tests replace; without
    // them the window uses the real dialogs and the real disk.
    explicit MainWindow(FontModel& model, Prompter* prompter = nullptr, FileWriter* writer = nullptr);
    ~MainWindow() override;

    Controls& controls() { return ui_; }
    EditorState& state() { return state_; }
    Session& session() { return *session_; }
    YieldHook& yieldHook() { return yieldHook_; }
    QAction* action(const char* objectName) const;
    FontHistory& history() { return *history_; }

    // The designed client area, below the menu bar.
    static constexpr int kClientWidth = 955;
    static constexpr int kClientHeight = 667;
    static constexpr int kStatusBarHeight = 18;
    // Small enough for any screen; the panels scroll below the layout's size.
    static constexpr int kMinimumWidth = 400;
    static constexpr int kMinimumHeight = 300;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls(QWidget* surface);
    void buildMenus();
    void wire();

    EditorState state_;
    Controls ui_;
    YieldHook yieldHook_;
    std::unique_ptr<Prompter> ownedPrompter_;
    std::unique_ptr<Prompter> statusPrompter_;  // the dialogs, also saying each message in "Status"
    FileWriter ownedWriter_;
    Canvas* canvas_ = nullptr;
    std::unique_ptr<Session> session_;
    std::unique_ptr<Navigator> navigator_;
    std::unique_ptr<FileCommands> files_;
    std::unique_ptr<GlyphRenderer> renderer_;
    std::unique_ptr<CapturePainter> painter_;
    std::unique_ptr<GlyphTransfer> transfer_;
    std::unique_ptr<BatchRunner> batch_;
    std::unique_ptr<FontHistory> history_;
    bool closePending_ = false;  // a close arrived during an operation
    std::unique_ptr<TypefaceExchange> exchange_;
    std::unique_ptr<MetricsEditor> metrics_;
    std::unique_ptr<RenderMapCommands> maps_;
    std::unique_ptr<TypefaceTunings> tunings_;
    void buildTranslateMenu();
    void wireTranslate();
    void buildGlyphMenu();
    void wireGlyph();
    void showChanges();
    std::unique_ptr<ChangeCommands> changes_;
    ChangesDialog* changesDialog_ = nullptr;
    // What the commands report into, draw through and read a file with.
    std::unique_ptr<InfoListReport> report_;
    std::unique_ptr<WindowViews> views_;
    std::unique_ptr<WindowWalkCallbacks> walkReport_;
};

}  // namespace gw
