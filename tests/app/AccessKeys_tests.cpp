/*
 * Checks that every caption with an access key, in both font dialogs and in the main window, has a
 * buddy that can take focus. It also checks that two named captions move the focus to the right
 * box.
 */
#include <QLabel>

#include <gtest/gtest.h>

#include "app/GlyphMetricsDialog.h"
#include "app/RenderFontDialog.h"
#include "gui/GuiFixture.h"

namespace gw::testsupport {
namespace {

// A caption with an access key shows it underlined and moves the focus only
// when it has a buddy; without one Qt prints the "&" as it is.
void expectEveryAccessKeyHasABuddy(const QWidget& top, const char* where) {
    // Counts the captions found with a real access key.
    int captions = 0;
    for (const QLabel* label : top.findChildren<QLabel*>()) {
        QString text = label->text();
        // Rich-text labels and labels without any '&' are skipped.
        if (label->textFormat() == Qt::RichText || !text.contains(QLatin1Char('&'))) continue;
        // "&&" shows a literal ampersand, so it is removed before counting; a caption with no
        // single '&' left has no access key.
        if (text.remove(QStringLiteral("&&")).count(QLatin1Char('&')) == 0) continue;
        ++captions;
        const QWidget* buddy = label->buddy();
        EXPECT_NE(buddy, nullptr) << where << ": \"" << label->text().toStdString() << "\" shows a literal &";
        if (buddy) {
            EXPECT_NE(buddy->focusPolicy(), Qt::NoFocus) << where << ": " << label->text().toStdString();
        }
    }
    // At least one caption must be found, so a search that matches nothing cannot pass.
    EXPECT_GT(captions, 0) << where;
}

TEST(AccessKeys, TheFontDialogsCaptionsEachMoveTheFocus) {
    RenderFontDialog dialog;
    expectEveryAccessKeyHasABuddy(dialog, "font dialog");
    const auto* size = dialog.findChild<QWidget*>(QStringLiteral("fontSize"));
    ASSERT_NE(size, nullptr);
    bool sizeCaption = false;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (label->text() == QStringLiteral("&Size:")) sizeCaption = label->buddy() == size;
    EXPECT_TRUE(sizeCaption) << "\"&Size:\" goes to the size box";
}

TEST(AccessKeys, TheMetricsDialogsCaptionsEachMoveTheFocus) {
    GlyphMetricsDialog dialog(MetricsRequest{});
    expectEveryAccessKeyHasABuddy(dialog, "metrics dialog");
    const auto* code = dialog.findChild<QWidget*>(QStringLiteral("metricsCode"));
    ASSERT_NE(code, nullptr);
    bool codeCaption = false;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (label->text() == QStringLiteral("Character co&de:")) codeCaption = label->buddy() == code;
    EXPECT_TRUE(codeCaption) << "\"Character co&de:\" goes to the code box";
}

using AccessKeysOfTheWindow = GuiFixture;

// The fixture's real main window, with all its panels.
TEST_F(AccessKeysOfTheWindow, TheMainWindowsCaptionsEachMoveTheFocus) {
    expectEveryAccessKeyHasABuddy(window(), "main window");
}

}  // namespace
}  // namespace gw::testsupport
