#pragma once

// What the window benchmarks share: a headless QApplication with its settings
// in a temporary folder, the real main window with its dialogs replaced, a
// median-of-N timer, and the one line format every figure is printed in.
//
// Every figure is printed twice: for people,
//   open demo.rcf with scan: 180.2 ms (baseline 2.1 ms plain walk, ratio 85.8); target < 300 ms: met
// and for scripts/bench, which gathers them into one table,
//   @figure<TAB>name<TAB>value<TAB>unit<TAB>baseline name<TAB>baseline<TAB>ratio<TAB>target<TAB>met

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <time.h>

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include "app/MainWindow.h"
#include "editor/Prompter.h"
#include "editor/Session.h"
#include "glyph/GlyphRenderer.h"
#include "glyph/GlyphMetrics.h"
#include "edit/RenderFontChoice.h"
#include "model/FontModel.h"
#include "rcf/RcfFile.h"
#include "rcf/RcfWalker.h"
#include "rcf/WalkCallbacks.h"
#include "rcf/YieldHook.h"
#include "support/RcfBuilder.h"

#ifndef GLYPHWRIGHT_SOURCE_DIR
#error "bench/CMakeLists.txt defines GLYPHWRIGHT_SOURCE_DIR"
#endif

namespace gw::bench {

using Clock = std::chrono::steady_clock;

inline double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

inline QString demoFontPath() { return QStringLiteral(GLYPHWRIGHT_SOURCE_DIR "/samples/demo.rcf"); }

// The times of n runs of `work`, each after an untimed `prepare`.
struct Samples {
    std::vector<double> ms;
    double median() const {
        if (ms.empty()) return 0;
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        const size_t n = sorted.size();
        return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }
    double min() const { return ms.empty() ? 0 : *std::min_element(ms.begin(), ms.end()); }
    double max() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
};

template <typename Work>
Samples timeRuns(int runs, Work&& work, const std::function<void()>& prepare = {}) {
    Samples s;
    for (int i = 0; i < runs; ++i) {
        if (prepare) prepare();
        const auto start = Clock::now();
        work();
        s.ms.push_back(msSince(start));
    }
    return s;
}

// The median time of one call of a fast `work`, from batches long enough for
// the clock (about 2 ms each).
template <typename Work>
double medianPerCallMs(Work&& work, int batches = 15) {
    int perBatch = 1;
    for (;;) {
        const auto start = Clock::now();
        for (int i = 0; i < perBatch; ++i) work();
        if (msSince(start) > 2.0 || perBatch >= (1 << 22)) break;
        perBatch *= 2;
    }
    Samples s;
    for (int b = 0; b < batches; ++b) {
        const auto start = Clock::now();
        for (int i = 0; i < perBatch; ++i) work();
        s.ms.push_back(msSince(start) / perBatch);
    }
    return s.median();
}

struct Figure {
    Figure(std::string name_, double value_, std::string unit_, std::string baselineName_, double baseline_,
           double target_ = 0, std::string targetText_ = {})
        : name(std::move(name_)), value(value_), unit(std::move(unit_)), baselineName(std::move(baselineName_)),
          baseline(baseline_), target(target_), targetText(std::move(targetText_)) {}

    std::string name;
    double value = 0;
    std::string unit = "ms";
    std::string baselineName;
    double baseline = 0;
    // The figure meets its target when value < target (no target when 0).
    double target = 0;
    std::string targetText;  // "< 300 ms"; empty: "< <target> <unit>"
    // An extra condition some figures carry (a ratio limit); met needs both.
    std::optional<bool> extraMet;
};

inline std::string decimal(double v) {
    char buf[64];
    if (v != 0 && std::abs(v) < 0.01)
        std::snprintf(buf, sizeof buf, "%.4f", v);
    else if (std::abs(v) < 10)
        std::snprintf(buf, sizeof buf, "%.3f", v);
    else
        std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

inline bool report(const Figure& f) {
    const double ratio = f.baseline > 0 ? f.value / f.baseline : 0;
    bool met = true;
    std::string target = "-";
    if (f.target > 0) {
        met = f.value < f.target;
        target = f.targetText.empty() ? "< " + decimal(f.target) + " " + f.unit : f.targetText;
    } else if (!f.targetText.empty()) {
        target = f.targetText;
    }
    if (f.extraMet) met = met && *f.extraMet;
    const char* verdict = (f.target > 0 || f.extraMet) ? (met ? "met" : "MISSED") : "-";
    std::printf("%s: %s %s (baseline %s %s %s, ratio %s); target %s: %s\n", f.name.c_str(),
                decimal(f.value).c_str(), f.unit.c_str(), decimal(f.baseline).c_str(), f.unit.c_str(),
                f.baselineName.c_str(), decimal(ratio).c_str(), target.c_str(), verdict);
    std::printf("@figure\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n", f.name.c_str(), decimal(f.value).c_str(),
                f.unit.c_str(), f.baselineName.c_str(), decimal(f.baseline).c_str(), decimal(ratio).c_str(),
                target.c_str(), verdict);
    std::fflush(stdout);
    return met;
}

// A line from /proc/self/status, in kB ("VmRSS", "VmHWM"); -1 when unknown.
inline long procStatusKb(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line))
        if (line.compare(0, prefix.size(), prefix) == 0) return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
    return -1;
}

// One QApplication for the program, headless unless told otherwise, with the
// settings and the dialogs' history kept out of the user's home.
class BenchApp {
public:
    BenchApp(int& argc, char** argv) {
        qputenv("HOME", home_.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (home_.path() + "/config").toUtf8());
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
            QFile::setPermissions(home_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            qputenv("XDG_RUNTIME_DIR", home_.path().toUtf8());
        }
        app_ = std::make_unique<QApplication>(argc, argv);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home_.path() + "/settings");
    }
    QString tempPath(const QString& name) const { return home_.filePath(name); }

private:
    QTemporaryDir home_;
    std::unique_ptr<QApplication> app_;
};

// The dialogs, answered beforehand.
class BenchPrompter : public Prompter {
public:
    void message(const QString& text) override { messages << text; }
    QString chooseFontFile() override { return nextFile; }
    std::optional<RenderFontChoice> chooseRenderFont(const RenderQuality&, const QString&) override { return nextFont; }
    std::optional<MetricsFields> editGlyphMetrics(const MetricsRequest&) override { return std::nullopt; }
    UnsavedChoice askUnsavedEdits() override { return UnsavedChoice::Discard; }
    bool askOverwriteChangedFile(const QString&) override { return true; }
    QString chooseFolder(const QString&) override { return nextFolder; }

    QStringList messages;
    QString nextFile;
    QString nextFolder;
    std::optional<RenderFontChoice> nextFont;
};

// The real main window, shown (offscreen), with fake dialogs.
class WindowRig {
public:
    WindowRig() {
        window = std::make_unique<MainWindow>(model, &prompter);
        window->show();
        const auto start = Clock::now();
        while (!(window->windowHandle() && window->windowHandle()->isExposed()) && msSince(start) < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        settle();
        // Under valgrind the program runs some 50 times slower while the yield
        // hook still processes events every 8 ms of real time, so event
        // processing would swamp an instruction profile; this keeps it out.
        if (qEnvironmentVariableIntValue("GLYPHWRIGHT_BENCH_NO_EVENTS"))
            window->yieldHook().setInterval(std::chrono::hours(1));
    }
    ~WindowRig() { window->state().clearEdits(); }

    // File, "&Open..." with the dialog answering `path`; false when refused.
    bool open(const QString& path) {
        prompter.nextFile = path;
        const int before = int(prompter.messages.size());
        window->action("mnuFileOpen")->trigger();
        return prompter.messages.size() == before && window->state().loadedPath == path;
    }
    // "Choose Font" with the dialog answering DejaVu Sans.
    void chooseRenderFont(float pointSize) {
        RenderFontChoice choice;
        choice.family = QStringLiteral("DejaVu Sans");
        choice.pointSize = pointSize;
        choice.color = Qt::white;
        prompter.nextFont = choice;
        window->renderer().chooseRenderFont();
    }
    // Runs whatever is pending (repaints) until nothing is left.
    static void settle() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }

    FontModel model;
    BenchPrompter prompter;
    std::unique_ptr<MainWindow> window;
};

// Walk callbacks that drop everything, with a yield hook whose action does
// nothing: what the walk costs without the window.
class QuietWalkCallbacks : public WalkCallbacks {
public:
    QuietWalkCallbacks() : WalkCallbacks(&hook_), hook_([] {}) {}
    void appendLine(const std::string&) override {}
    void addTypefaceName(const std::string&) override {}
    void setProgress(int) override {}
    void setSliderMaximum(int) override {}
    void setSliderValue(int) override {}

private:
    YieldHook hook_;
};

inline QByteArray readWhole(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// The longest the event loop goes without running a timer while some work
// runs. A 10 ms timer (the default) can only tick every 10 ms, so its gaps run
// up to 10 ms over the event loop's own; a 0 ms timer ticks on every pass of
// the event loop, so its longest gap is the longest time input waits.
class TickWatch {
public:
    explicit TickWatch(int intervalMs = 10) {
        timer_.setInterval(intervalMs);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        timer_.start();
    }
    // The longest gap while `work` runs, its start and end counting as ticks.
    template <typename Work>
    double longestGap(Work&& work) {
        last_ = Clock::now();
        longest_ = 0;
        ticks_ = 0;
        work();
        tick();
        return longest_;
    }
    int ticks() const { return ticks_; }

private:
    void tick() {
        const auto now = Clock::now();
        longest_ = std::max(longest_, std::chrono::duration<double, std::milli>(now - last_).count());
        last_ = now;
        ++ticks_;
    }
    QTimer timer_;
    Clock::time_point last_;
    double longest_ = 0;
    int ticks_ = 0;
};

// The longest the event loop goes without a pass while some work runs, the
// way input waits for it: an event posted to the window's thread is delivered
// on the next pass of its loop, whatever else is pending, and posts itself
// again (a 0 ms timer is not: the event loop runs timers at idle priority
// after one has fired, so a window that keeps repainting starves it and its
// gaps overstate the wait). Besides the time on the clock, the time the
// window's thread itself ran between two passes: on a loaded machine the
// clock's gaps grow with every time the thread is made to wait, while the
// thread's own time stays what the code costs.
class PassWatch : public QObject {
public:
    struct Gaps {
        double wallMs = 0;  // the longest time between two passes
        double cpuMs = 0;   // the longest time the thread ran between two passes
    };
    template <typename Work>
    Gaps longestGap(Work&& work) {
        gaps_ = {};
        watching_ = true;
        mark();
        QCoreApplication::postEvent(this, new QEvent(kPass));
        work();
        watching_ = false;
        pass();
        QCoreApplication::removePostedEvents(this, kPass);
        return gaps_;
    }

protected:
    void customEvent(QEvent* event) override {
        if (event->type() != kPass || !watching_) return;
        pass();
        QCoreApplication::postEvent(this, new QEvent(kPass));
    }

private:
    static constexpr QEvent::Type kPass = QEvent::Type(QEvent::User + 71);
    static double threadCpuMs() {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
    }
    void mark() {
        lastWall_ = Clock::now();
        lastCpu_ = threadCpuMs();
    }
    void pass() {
        const auto now = Clock::now();
        const double cpu = threadCpuMs();
        gaps_.wallMs = std::max(gaps_.wallMs, std::chrono::duration<double, std::milli>(now - lastWall_).count());
        gaps_.cpuMs = std::max(gaps_.cpuMs, cpu - lastCpu_);
        lastWall_ = now;
        lastCpu_ = cpu;
    }
    bool watching_ = false;
    Gaps gaps_;
    Clock::time_point lastWall_;
    double lastCpu_ = 0;
};

// The largest kind of font the editor holds: 15 typefaces of `blocks` blocks
// each (200 blocks make about 49.5 MB), every one with a glyph table.
inline testsupport::RcfPlan largeFontPlan(int blocks) {
    testsupport::RcfPlan plan;
    plan.fontName = "Benchmark Font";
    for (int t = 1; t <= 15; ++t)
        plan.typefaces.push_back(testsupport::typeface("Typeface " + std::to_string(t), "details", blocks, true));
    return plan;
}

}  // namespace gw::bench
