#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>

#include "app/GlyphMetricsDialog.h"
#include "editor/FontHistory.h"
#include "gui/GuiFixture.h"
#include "support/CrowdedTypeface.h"

namespace gw::testsupport {
namespace {

// Glyph Metrics' block, character code and "Find Room" on the three-typeface
// fixture whose typeface 3 has block 1 packed full and block 2 almost empty.
class MetricsRoom : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        RcfPlan plan = threeTypefacesCrowded("Room");
        plan.charSet = std::string(190, 'x');  // the slider reaches slot 148 and beyond
        font_ = buildRcf(plan);
        path_ = writeFont(font_);
        open(path_);
        ASSERT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join(' ').toStdString();
        ui().Combo1->setCurrentIndex(2);
        ui().HScroll1->setValue(147);  // slot 148, a placeholder in block 1
        ASSERT_EQ(state().currentTypeface, 3);
        stored_ = model().glyph(3, 148);
        ASSERT_EQ(stored_.blockNumber(), 0);
        ASSERT_EQ(stored_.width(), 1);
        ASSERT_EQ(stored_.height(), 2);
        record_ = font_.glyphSlotOffset(3, 148);
    }
    void runMetrics() {
        emit window().findChild<QMenu*>("mnuEdit")->aboutToShow();
        trigger("mnuEditMetrics");
    }
    void save() {
        trigger("mnuFileSave");
        ASSERT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join(' ').toStdString();
    }
    // The opened file with slot 148's block byte and placement written.
    QByteArray movedTo(int block, const GlyphMetrics& p) const {
        QByteArray expected = font_.bytes;
        expected[qsizetype(record_ + 10)] = char(block - 1);
        const int32_t fields[4] = {p.left, p.top, p.width, p.height};
        for (int f = 0; f < 4; ++f) putInt32(expected, record_ + 14 + 4 * f, fields[f]);
        return expected;
    }
    // The metrics dialog itself, its width and height set and "Find Room"
    // pressed, answering what it then shows (OK), or nothing (Cancel).
    void answerWithFindRoom(int width, int height, bool ok = true) {
        prompter_.onMetrics = [=](const MetricsRequest& request) -> std::optional<MetricsFields> {
            GlyphMetricsDialog dialog(request, &window());
            dialog.findChild<QSpinBox*>("metricsWidth")->setValue(width);
            dialog.findChild<QSpinBox*>("metricsHeight")->setValue(height);
            beforeRoom_ = dialog.fields();
            dialog.findChild<QPushButton*>("metricsFindRoom")->click();
            roomNote_ = dialog.findChild<QLabel*>("metricsRoomNote")->text();
            afterRoom_ = dialog.fields();
            if (!ok) return std::nullopt;
            return afterRoom_;
        };
    }
    MetricsFields beforeRoom_, afterRoom_;
    QString roomNote_;

    BuiltRcf font_;
    QString path_;
    GlyphRecord stored_;
    int64_t record_ = 0;
};

TEST_F(MetricsRoom, MovingAGlyphToAnotherBlockSavesItsBlockByteAndPlacementOnlyAndUndoes) {
    // The dialog offers the block as the Block selector numbers it.
    prompter_.nextMetrics = GlyphMetrics{13, 0, 13, 16};
    prompter_.nextBlock = 2;
    runMetrics();
    EXPECT_EQ(prompter_.metricsRequest.current.block, 1);
    EXPECT_EQ(prompter_.metricsRequest.blockCount, 2);
    EXPECT_EQ(model().glyph(3, 148).blockNumber(), 1);
    EXPECT_EQ(window().history().count(), 1);  // one step for the block and the box
    EXPECT_EQ(ui().Combo2->currentIndex(), 1);  // the window follows the glyph to block 2

    save();
    EXPECT_EQ(readFile(path_), movedTo(2, {13, 0, 13, 16}));
    trigger("mnuEditUndo");
    EXPECT_EQ(model().glyph(3, 148), stored_);
    save();
    EXPECT_EQ(readFile(path_), font_.bytes);
}

TEST_F(MetricsRoom, AChangedCharacterCodeSavesAsOneByteAndUndoes) {
    prompter_.nextMetrics = GlyphMetrics{stored_.left(), stored_.top(), stored_.width(), stored_.height()};
    ASSERT_NE(stored_.characterCode(), 0xBF);
    prompter_.nextCode = 0xBF;
    runMetrics();
    EXPECT_EQ(prompter_.metricsRequest.current.code, stored_.characterCode());
    ASSERT_EQ(window().history().count(), 1);
    save();
    QByteArray expected = font_.bytes;
    expected[qsizetype(record_ + 8)] = char(0xBF);
    EXPECT_EQ(readFile(path_), expected);
    trigger("mnuEditUndo");
    save();
    EXPECT_EQ(readFile(path_), font_.bytes);
}

TEST_F(MetricsRoom, TheCodeIsShownAsItsCharacterUnderTheMapsCodePage) {
    prompter_.nextMetrics = std::nullopt;
    runMetrics();
    ASSERT_TRUE(prompter_.metricsRequest.characterOfCode);
    // The built-in map shows codes in windows-1252.
    EXPECT_EQ(prompter_.metricsRequest.characterOfCode(0xB3), QString::fromUtf8("\u00b3"));
    EXPECT_EQ(prompter_.metricsRequest.characterOfCode(0x41), "A");
    EXPECT_EQ(prompter_.metricsRequest.characterOfCode(0x0A), "");
    QString error;
    ASSERT_TRUE(state().renderMaps.choose("records:windows-1250", error)) << error.toStdString();
    runMetrics();
    EXPECT_EQ(prompter_.metricsRequest.characterOfCode(0xB3), QString::fromUtf8("\u0142"));
    GlyphMetricsDialog dialog(prompter_.metricsRequest);
    dialog.findChild<QSpinBox*>("metricsCode")->setValue(0xBF);
    EXPECT_TRUE(dialog.findChild<QLabel*>("metricsCharacter")->text().contains(QString::fromUtf8("\u017c")));
    EXPECT_EQ(window().history().count(), 0);
}

TEST_F(MetricsRoom, FindRoomThroughTheDialogPlacesAtTheKnownFreeSpot) {
    struct Case {
        int width, height;  // in the dialog; 0 takes the typeface's default
        int block;
        GlyphMetrics placed;
    };
    const Case cases[] = {
        // The typeface's widest glyph (13) and most common height (16): block 1
        // is full, so right of block 2's one glyph (12 wide at the top left).
        {0, 0, 2, {13, 0, 13, 16}},
        // A box 9 high fits block 1's free rows 119 to 127, below the gap.
        {13, 9, 1, {0, 119, 13, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        ui().Combo1->setCurrentIndex(2);  // the reload after a save shows typeface 1
        ui().HScroll1->setValue(147);
        answerWithFindRoom(c.width, c.height);
        runMetrics();
        EXPECT_TRUE(roomNote_.startsWith("Free space found")) << roomNote_.toStdString();
        const GlyphRecord placed = model().glyph(3, 148);
        EXPECT_EQ(placed.blockNumber(), c.block - 1);
        EXPECT_EQ((GlyphMetrics{placed.left(), placed.top(), placed.width(), placed.height()}), c.placed);
        EXPECT_EQ(window().history().count(), 1);
        save();
        EXPECT_EQ(readFile(path_), movedTo(c.block, c.placed));
        trigger("mnuEditUndo");
        EXPECT_EQ(model().glyph(3, 148), stored_);
        save();
        EXPECT_EQ(readFile(path_), font_.bytes);
        window().history().clear();
    }
}

TEST_F(MetricsRoom, FindRoomWithoutRoomSaysSoAndChangesNothing) {
    answerWithFindRoom(120, 120, false);  // no block of typeface 3 has 120 x 120 free
    runMetrics();
    EXPECT_TRUE(roomNote_.startsWith("No room")) << roomNote_.toStdString();
    EXPECT_EQ(afterRoom_, beforeRoom_);  // no field of the dialog changed
    EXPECT_EQ(model().glyph(3, 148), stored_);
    EXPECT_EQ(window().history().count(), 0);
    EXPECT_FALSE(state().hasUnsavedEdits());
}

TEST_F(MetricsRoom, ABlockTheTypefaceLacksIsRefused) {
    prompter_.nextMetrics = GlyphMetrics{13, 0, 13, 16};
    for (int block : {0, 3, 256}) {
        prompter_.nextBlock = block;
        runMetrics();
    }
    EXPECT_EQ(model().glyph(3, 148), stored_);
    EXPECT_EQ(window().history().count(), 0);
}

}  // namespace
}  // namespace gw::testsupport
