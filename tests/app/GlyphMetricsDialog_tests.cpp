/*
 * Checks the glyph metrics dialog on its own, and also through the prompter that shows it modally.
 * The dialog is built from a request that holds a glyph caption and a stored placement. Its four
 * spin boxes are found by object name and read back through metrics(). Each box's upper bound
 * follows its partner's value, so the box never leaves a 128 by 128 block. For the prompter, a
 * timer started before the blocking call finds the dialog once it is up and acts on it.
 */
#include "app/GlyphMetricsDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

#include "app/QtPrompter.h"

namespace gw {
namespace {

// Reports a missing box as a test failure but still returns what the lookup found.
QSpinBox* spin(QWidget* dialog, const char* name) {
    auto* box = dialog->findChild<QSpinBox*>(name);
    EXPECT_NE(box, nullptr) << name;
    return box;
}

// Runs `act` on the metrics dialog once it is up; rejects every modal window
// if none shows within a second, so the test cannot hang.
void whenDialog(std::function<void(GlyphMetricsDialog*)> act, int triesLeft = 100) {
    // Polls every 10 ms, and each miss reschedules itself with one try fewer. The timer fires
    // inside the modal dialog's own event loop, which is why it has to be queued before the
    // blocking call.
    QTimer::singleShot(10, [act, triesLeft] {
        if (auto* dialog = qobject_cast<GlyphMetricsDialog*>(QApplication::activeModalWidget())) {
            act(dialog);
        } else if (triesLeft > 0) {
            // The recursion only queues a new timer, so the stack does not grow while the test
            // waits.
            whenDialog(act, triesLeft - 1);
        } else {
            ADD_FAILURE() << "no metrics dialog";
            while (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) modal->reject();
        }
    });
}

// A request for a record in block 1 of a one-block typeface.
MetricsRequest requestFor(const GlyphMetrics& placement, const QString& glyph) {
    MetricsRequest request;
    request.glyph = glyph;
    request.current.placement = placement;
    return request;
}

TEST(GlyphMetricsDialog, ShowsTheStoredValuesAndKeepsTheBoxInsideTheBlock) {
    GlyphMetricsDialog dialog(requestFor(GlyphMetrics{10, 20, 30, 40}, "'A'"));
    EXPECT_EQ(dialog.windowTitle(), "Glyph Metrics 'A'");
    EXPECT_TRUE(dialog.isModal());
    EXPECT_EQ(dialog.metrics(), (GlyphMetrics{10, 20, 30, 40}));
    EXPECT_TRUE(dialog.findChild<QLabel*>("metricsNote")->isHidden());  // no note
    QSpinBox* left = spin(&dialog, "metricsLeft");
    QSpinBox* top = spin(&dialog, "metricsTop");
    QSpinBox* width = spin(&dialog, "metricsWidth");
    QSpinBox* height = spin(&dialog, "metricsHeight");
    for (QSpinBox* box : {left, top, width, height}) EXPECT_EQ(box->minimum(), 0);
    // Each maximum is 128 less the partner's value: left 128-30 = 98, width 128-10 = 118, top
    // 128-40 = 88, height 128-20 = 108.
    EXPECT_EQ(left->maximum(), 98);
    EXPECT_EQ(width->maximum(), 118);
    EXPECT_EQ(top->maximum(), 88);
    EXPECT_EQ(height->maximum(), 108);

    // A value past a bound stops at it; each box makes room for its partner.
    struct Step {
        QSpinBox* box;
        int wanted;
        GlyphMetrics after;
    };
    // Traced in order: left 200 stops at 98. Width 0 lifts left's bound to 128, so left 128 is
    // taken. Width 5 then stops at 128-128 = 0. Height 500 stops at 128-20 = 108. Top -3 stops at
    // the minimum 0, which in turn lets height reach 128.
    const Step steps[] = {
        {left, 200, {98, 20, 30, 40}},
        {width, 0, {98, 20, 0, 40}},
        {left, 128, {128, 20, 0, 40}},
        {width, 5, {128, 20, 0, 40}},
        {height, 500, {128, 20, 0, 108}},
        {top, -3, {128, 0, 0, 108}},
        {height, 128, {128, 0, 0, 128}},
    };
    for (const Step& s : steps) {  // in order: each starts from the one before
        s.box->setValue(s.wanted);
        EXPECT_EQ(dialog.metrics(), s.after) << s.box->objectName().toStdString() << " " << s.wanted;
        const GlyphMetrics m = dialog.metrics();
        EXPECT_LE(m.left + m.width, 128);
        EXPECT_LE(m.top + m.height, 128);
    }
}

TEST(GlyphMetricsDialog, ARecordOutsideItsBlockStartsInsideWithANote) {
    GlyphMetricsDialog dialog(requestFor(GlyphMetrics{-5, 120, 200, 20}, "#200"));
    // Each value is brought inside the block: left -5 becomes 0, width 200 becomes 128-0 = 128,
    // top 120 stays, and height 20 becomes 128-120 = 8.
    EXPECT_EQ(dialog.metrics(), (GlyphMetrics{0, 120, 128, 8}));
    auto* note = dialog.findChild<QLabel*>("metricsNote");
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->isHidden());
    // The note quotes the stored record as it was, not the values the boxes start with.
    EXPECT_TRUE(note->text().contains("left -5, top 120, width 200, height 20")) << note->text().toStdString();
    EXPECT_FALSE(note->isHidden());
    GlyphMetricsDialog inside(requestFor(GlyphMetrics{0, 0, 128, 128}, "'A'"));
    EXPECT_TRUE(inside.findChild<QLabel*>("metricsNote")->isHidden());
}

TEST(GlyphMetricsDialog, ThePrompterGivesTheValuesOnOkAndNothingOnCancel) {
    QWidget owner;
    QtPrompter prompter(&owner);
    whenDialog([](GlyphMetricsDialog* d) {
        spin(d, "metricsHeight")->setValue(3);
        d->findChild<QDialogButtonBox*>("metricsButtons")->button(QDialogButtonBox::Ok)->click();
    });
    // Blocks inside the dialog's loop until the queued action clicks OK. Only the height changed,
    // from 9 to 3.
    const std::optional<MetricsFields> ok = prompter.editGlyphMetrics(requestFor(GlyphMetrics{1, 2, 7, 9}, "'x'"));
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ(ok->placement, (GlyphMetrics{1, 2, 7, 3}));

    whenDialog([](GlyphMetricsDialog* d) {
        spin(d, "metricsHeight")->setValue(3);
        QTest::keyClick(d, Qt::Key_Escape);
    });
    // Escape rejects the dialog, so the changed height is dropped and no value comes back.
    EXPECT_FALSE(prompter.editGlyphMetrics(requestFor(GlyphMetrics{1, 2, 7, 9}, "'x'")).has_value());
}

}  // namespace
}  // namespace gw
