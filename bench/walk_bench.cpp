// How much the file walk costs next to merely reading the file: a large font
// (15 typefaces of 10 blocks, every one with a glyph table) is read into memory,
// and separately validated and walked into a FontModel with a yield before
// every pixel byte, through a YieldHook whose action does nothing (so the
// yields cost what they cost in the window, minus the event processing).
// Prints both times and their ratio at the end.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "model/FontModel.h"
#include "rcf/RcfFile.h"
#include "rcf/RcfWalker.h"
#include "rcf/WalkCallbacks.h"
#include "rcf/YieldHook.h"
#include "support/RcfBuilder.h"
#include "support/ValidatedWalk.h"

namespace {

using namespace gw;

class QuietCallbacks : public WalkCallbacks {
public:
    QuietCallbacks() : WalkCallbacks(&hook_), hook_([] {}) {}
    void appendLine(const std::string& line) override { benchmark::DoNotOptimize(line.data()); }
    void addTypefaceName(const std::string& name) override { benchmark::DoNotOptimize(name.data()); }
    void setProgress(int percent) override { benchmark::DoNotOptimize(percent); }
    void setSliderMaximum(int maximum) override { benchmark::DoNotOptimize(maximum); }
    void setSliderValue(int value) override { benchmark::DoNotOptimize(value); }

private:
    YieldHook hook_;
};

struct LargeFont {
    LargeFont() {
        testsupport::RcfPlan plan;
        plan.fontName = "Benchmark Font";
        for (int t = 1; t <= 15; ++t)
            plan.typefaces.push_back(testsupport::typeface("Typeface " + std::to_string(t), "details", 10, true));
        bytes = testsupport::buildRcf(plan).bytes;
        path = dir.filePath("large.rcf");
        testsupport::writeFile(path, bytes);
    }
    QTemporaryDir dir;
    QString path;
    QByteArray bytes;
};

const LargeFont& largeFont() {
    static const LargeFont font;
    return font;
}

void BM_ReadFile(benchmark::State& state) {
    const QString path = largeFont().path;
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) state.SkipWithError("cannot open the font");
        QByteArray bytes = file.readAll();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * largeFont().bytes.size());
}
BENCHMARK(BM_ReadFile)->Unit(benchmark::kMillisecond);

// The window keeps one model for the whole run, so every load after the first
// finds its blocks allocated.
void BM_ValidateAndWalk(benchmark::State& state) {
    const QByteArray& bytes = largeFont().bytes;
    auto model = std::make_unique<FontModel>();
    QuietCallbacks callbacks;
    for (auto _ : state) {
        const ValidationResult result = testsupport::validateAndWalk(viewOf(bytes), *model, callbacks);
        if (!result.ok) state.SkipWithError(result.message.c_str());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_ValidateAndWalk)->Unit(benchmark::kMillisecond);

// The first load also allocates the blocks.
void BM_ValidateAndWalkFreshModel(benchmark::State& state) {
    const QByteArray& bytes = largeFont().bytes;
    QuietCallbacks callbacks;
    for (auto _ : state) {
        auto model = std::make_unique<FontModel>();
        testsupport::validateAndWalk(viewOf(bytes), *model, callbacks);
        benchmark::DoNotOptimize(model.get());
    }
}
BENCHMARK(BM_ValidateAndWalkFreshModel)->Unit(benchmark::kMillisecond);

// For reading the figures: the same walk with no hook at all (what the data
// movement costs), and one reading of the clock, which the hook does every 64
// yields (38,400 times for this font).
class NoHookCallbacks : public WalkCallbacks {
public:
    void appendLine(const std::string&) override {}
    void addTypefaceName(const std::string&) override {}
    void setProgress(int) override {}
    void setSliderMaximum(int) override {}
    void setSliderValue(int) override {}
};

void BM_ValidateAndWalkWithoutHook(benchmark::State& state) {
    const QByteArray& bytes = largeFont().bytes;
    auto model = std::make_unique<FontModel>();
    NoHookCallbacks callbacks;
    for (auto _ : state) testsupport::validateAndWalk(viewOf(bytes), *model, callbacks);
}
BENCHMARK(BM_ValidateAndWalkWithoutHook)->Unit(benchmark::kMillisecond);

void BM_SteadyClockNow(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(std::chrono::steady_clock::now());
}
BENCHMARK(BM_SteadyClockNow);

// Keeps the time of every run so main can print the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(bool color) : ConsoleReporter(color ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // Plain runs, or the median when repetitions report aggregates only.
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            if (run.run_type == Run::RT_Iteration && run.repetitions <= 1)
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }
    std::map<std::string, double> times;  // in each run's time unit (ms here)
};

}  // namespace

// A display reporter given to the library does not follow --benchmark_color,
// so colour is decided here as the library would: on a terminal, unless told no.
bool wantsColor(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--benchmark_color=", 0) == 0) {
            const std::string v = arg.substr(18);
            return !(v == "false" || v == "no" || v == "0" || v == "off");
        }
    }
    return isatty(fileno(stdout)) != 0;
}

int main(int argc, char** argv) {
    const bool color = wantsColor(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter(color);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto read = reporter.times.find("BM_ReadFile");
    const auto walk = reporter.times.find("BM_ValidateAndWalk");
    if (read != reporter.times.end() && walk != reporter.times.end() && read->second > 0) {
        std::printf("\nfont of %lld bytes: read %.3f ms, validate + walk %.3f ms, ratio %.2f (aim: under 3)\n",
                    static_cast<long long>(largeFont().bytes.size()), read->second, walk->second,
                    walk->second / read->second);
    }
    return 0;
}
