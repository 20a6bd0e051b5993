#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

#include "gui/GuiFixture.h"

namespace gw::testsupport {
namespace {

// A refusal's message box is said in the "Status" panel too, for a few
// seconds, as a result is: after the box is closed it is still to be read.
class StatusRefusals : public GuiFixture {
protected:
    QLabel* panel() { return window().findChild<QLabel*>(QStringLiteral("statusText")); }
};

TEST_F(StatusRefusals, EachRefusalShowsInTheStatusPanelForAFewSeconds) {
    ASSERT_NE(panel(), nullptr);
    const QString caption = panel()->text();
    struct Case {
        const char* what;
        std::function<void()> run;
        QString said;
    };
    const std::vector<Case> cases{
        {"save before any open", [&] { trigger("mnuFileSave"); }, QStringLiteral("No Font to save!")},
        {"export before any open", [&] { trigger("mnuFileExport"); }, QStringLiteral("No Font to export!")},
        {"a batch over slots that are no list",
         [&] {
             openDemoLike(1, 12);
             window().findChild<QLineEdit*>(QStringLiteral("BatchSlots"))->setText(QStringLiteral("17-zz"));
             window().findChild<QPushButton*>(QStringLiteral("Command8"))->click();
         },
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompter_.messages.clear();
        c.run();
        ASSERT_EQ(prompter_.messages.size(), 1) << prompter_.messages.join(' ').toStdString();
        const QString refusal = prompter_.messages.first();
        if (!c.said.isEmpty()) EXPECT_EQ(refusal, c.said);
        EXPECT_EQ(panel()->text(), refusal.section('\n', 0, 0));
        // For a few seconds, then the panel's caption again.
        auto* timer = panel()->findChild<QTimer*>(QStringLiteral("statusTextTimer"));
        ASSERT_NE(timer, nullptr);
        EXPECT_TRUE(timer->isActive());
        EXPECT_GE(timer->interval(), 2000);
        EXPECT_LE(timer->interval(), 10000);
        timer->start(1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return panel()->text() == caption; }, 2000)) << panel()->text().toStdString();
    }
}

}  // namespace
}  // namespace gw::testsupport
