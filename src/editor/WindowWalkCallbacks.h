#pragma once

#include <QString>

#include "editor/Report.h"
#include "rcf/WalkCallbacks.h"

namespace gw {

struct Controls;

// The walk's and the writers' reports, written into the main window's
// controls: the InfoList, the typeface selector, the progress bar and the
// glyph slider (whose change runs SelectGlyph inside the write).
class WindowWalkCallbacks : public WalkCallbacks {
public:
    WindowWalkCallbacks(Controls& ui, YieldHook& hook) : WalkCallbacks(&hook), ui_(ui) {}

    void appendLine(const std::string& line) override;
    void addTypefaceName(const std::string& name) override;
    void setProgress(int percent) override;
    void setSliderMaximum(int maximum) override;
    void setSliderValue(int value) override;

private:
    Controls& ui_;
};

// The commands' report, written into the InfoList and the progress bar.
class InfoListReport : public Report {
public:
    explicit InfoListReport(Controls& ui) : ui_(ui) {}
    void line(const QString& text) override;
    void progress(int percent) override;

private:
    Controls& ui_;
};

// File bytes are one character per byte.
QString textOfBytes(const std::string& bytes);

// Appends one line to the InfoList and keeps the newest line in view.
void appendInfoLine(Controls& ui, const QString& line);

// Moves the progress bar without the synchronous repaint a progress bar makes
// of itself; it shows at the next event processing, that is the next yield.
void setProgress(Controls& ui, int percent);

// Over an operation that tells its progress through the yield hook (export,
// import): the hook's action moves the bar as the work goes; at the end,
// however it ends, the bar is idle again and the hook says nothing more.
class ProgressThroughHook {
public:
    ProgressThroughHook(Report& report, YieldHook& hook) : report_(report), hook_(hook) { hook_.clearProgress(); }
    ~ProgressThroughHook() {
        hook_.clearProgress();
        report_.progress(0);
    }
    ProgressThroughHook(const ProgressThroughHook&) = delete;
    ProgressThroughHook& operator=(const ProgressThroughHook&) = delete;

private:
    Report& report_;
    YieldHook& hook_;
};

}  // namespace gw
