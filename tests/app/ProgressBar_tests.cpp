#include <QDir>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "editor/TypefaceExchange.h"
#include "gui/GuiFixture.h"

namespace gw::testsupport {
namespace {

// The progress bar as the person sees it: read by a timer, from outside, at
// every chance the event loop gets while a long operation runs.
class ProgressBar : public GuiFixture {
protected:
    QProgressBar* bar() { return window().findChild<QProgressBar*>(QStringLiteral("ProgressBar1")); }

    // The values the bar showed while `operation` ran.
    std::vector<int> watch(const std::function<void()>& operation) {
        std::vector<int> seen;
        QTimer timer;
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [&] { seen.push_back(bar()->value()); });
        // The hook lets the events run at each of its checks, so the timer
        // gets a chance inside operations of a few milliseconds too.
        YieldHook& hook = window().yieldHook();
        hook.setInterval(std::chrono::microseconds(0));
        timer.start();
        operation();
        timer.stop();
        hook.setInterval(std::chrono::milliseconds(8));
        return seen;
    }

    bool movedBetween(const std::vector<int>& seen) {
        for (int v : seen)
            if (v > bar()->minimum() && v < bar()->maximum()) return true;
        return false;
    }
};

// A font of many blocks: each typeface holds its glyphs in one block and many
// more blocks of filler, so every operation over blocks takes a while.
RcfPlan manyBlocks() {
    RcfPlan plan = demoLikePlan(3);
    for (TypefacePlan& t : plan.typefaces) t.blockCount = 24;
    // The typeface exported and imported: blocks enough that the workers
    // take more than a few milliseconds.
    plan.typefaces.back().blockCount = 160;  // the one on screen after the open
    return plan;
}

TEST_F(ProgressBar, MovesDuringEachLongOperationAndIsIdleAfter) {
    ASSERT_NE(bar(), nullptr);
    EXPECT_EQ(bar()->minimum(), 0);
    EXPECT_EQ(bar()->maximum(), 100);
    const QString path = writeFont(manyBlocks());
    const QString folder = dir_.filePath(QStringLiteral("exported"));
    ASSERT_TRUE(QDir().mkpath(folder));

    struct Operation {
        const char* name;
        std::function<void()> run;
    };
    const std::vector<Operation> operations{
        {"open", [&] { open(path); }},
        {"save entire font", [&] { trigger("mnuFileSave"); }},
        {"save current typeface", [&] { trigger("mnuFileSaveAs"); }},
        {"batch", [&] {
             chooseDejaVu(12);
             window().findChild<QPushButton*>(QStringLiteral("Command8"))->click();
         }},
        {"export", [&] {
             prompter_.nextFolder = folder;
             trigger("mnuFileExport");
         }},
        {"import", [&] {
             prompter_.nextFolder = folder;
             trigger("mnuFileImport");
         }},
    };
    for (const Operation& op : operations) {
        SCOPED_TRACE(op.name);
        const std::vector<int> seen = watch(op.run);
        ASSERT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join(' ').toStdString();
        EXPECT_FALSE(seen.empty());
        EXPECT_TRUE(movedBetween(seen)) << "seen " << seen.size() << " times, never between 0 and 100";
        EXPECT_EQ(bar()->value(), 0) << "idle after";
    }
}

}  // namespace
}  // namespace gw::testsupport
