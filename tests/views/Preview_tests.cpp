/*
 * Tests the preview line below the panels. It checks where the line sits in the layout, that it
 * shows the current typeface's glyphs, and that every edit, typeface, text, scale or file change
 * redraws it. The fixture's `expected()` renders a fresh image with `PreviewLine::render` from the
 * model and the current controls, so a test can compare it with what the view holds. The last test
 * rebuilds the window without opening a font.
 */
#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "editor/FontHistory.h"
#include "gui/GuiFixture.h"
#include "views/CaptureFrame.h"
#include "views/PreviewView.h"

namespace gw::testsupport {
namespace {

class Preview : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        openDemoLike(2, 14);
    }
    // What the line must show now: set afresh from the model.
    QImage expected() {
        QImage image(preview()->image().size(), QImage::Format_RGB32);
        // Combo index 1 stands for 2× and any other index for 1×, matching the combo's two items.
        const int scale = ui().PreviewScale->currentIndex() == 1 ? 2 : 1;
        // The image is rendered at the view's size, so it matches the view's image only if the
        // view drew the same text, typeface and scale.
        PreviewLine::render(image, model(), state().currentTypeface, ui().PreviewText->text(), scale);
        return image;
    }
    PreviewView* preview() { return ui().Preview; }

};

TEST_F(Preview, TheBandUnderThePanelsHoldsTheLineAndTheRestOfTheLayoutStays) {
    EXPECT_EQ(ui().PreviewText->text(), "The quick brown fox jumps over the lazy dog 0123456789");
    ASSERT_EQ(ui().PreviewScale->count(), 2);
    EXPECT_EQ(ui().PreviewScale->itemText(0), QString::fromUtf8("1\u00d7"));
    EXPECT_EQ(ui().PreviewScale->itemText(1), QString::fromUtf8("2\u00d7"));
    EXPECT_EQ(ui().PreviewScale->currentIndex(), 0);
    // All three lie in the band: below the separators, above the status bar.
    for (QWidget* w : {static_cast<QWidget*>(ui().PreviewText), static_cast<QWidget*>(ui().PreviewScale),
                       static_cast<QWidget*>(preview())}) {
        // These coordinates are surface pixels. The band lies below y 530 and must end inside the
        // surface.
        EXPECT_GE(w->y(), 530) << w->objectName().toStdString();
        EXPECT_LT(w->geometry().bottom(), ui().surface->height()) << w->objectName().toStdString();
    }
    // The panels' controls kept their places.
    EXPECT_EQ(ui().List1->geometry(), QRect(8, 56, 337, 433));
    // Fixed rectangles check that adding the preview band moved none of the panel controls.
    EXPECT_EQ(ui().ProgressBar1->geometry(), QRect(8, 496, 337, 25));
    EXPECT_EQ(ui().Image1->geometry(), QRect(360, 96, 128, 128));
    EXPECT_EQ(ui().Glyphimager->pos(), QPoint(672, 256));
    EXPECT_EQ(ui().Command8->geometry(), QRect(856, 168, 73, 65));
}

TEST_F(Preview, TheWindowShowsTheTypefacesOwnGlyphs) {
    // Index 1 selects typeface 2, which is the typeface the glyph records below are read from.
    ui().Combo1->setCurrentIndex(1);
    ui().PreviewText->setText("Ab");
    ASSERT_EQ(preview()->image(), expected());
    const QImage shot = grabSurface();
    // Adds the frame's contents offset to the view's position, so glyph pixels are read where the
    // line's image is painted.
    const QPoint origin = preview()->geometry().topLeft() + preview()->contentsRect().topLeft();
    int x = PreviewLine::kMargin;
    for (char c : {'A', 'b'}) {
        const GlyphRecord r = model().glyph(2, PreviewLine::slotOf(char32_t(c), RenderMap()));
        for (int j = 0; j < r.height(); ++j)
            for (int i = 0; i < r.width(); ++i) {
                // The record's left and top are 0-based, while pixel addresses count rows and
                // columns from 1, hence the + 1. The block number is also 0-based.
                const int g = model().pixel(2, r.blockNumber() + 1, r.top() + 1 + j, r.left() + 1 + i);
                ASSERT_EQ(shot.pixel(origin + QPoint(x + i, PreviewLine::kMargin + j)), qRgb(g, g, g))
                    << c << " " << i << "," << j;
            }
        // The pen advances by each glyph's width, so "b" starts where "A" ends.
        x += r.width();
    }
}

TEST_F(Preview, EveryChangeOfFontTypefaceOrTextRedrawsTheLine) {
    FontHistory& history = window().history();
    struct Step {
        const char* what;
        std::function<void()> act;
    };
    // Each step changes what the line should show in a different way: an edit through a button,
    // the undo stack, a step pushed straight onto the history, the typeface, the text, the scale,
    // a save and a newly opened file.
    const Step steps[] = {
        {"Copy Glyph", [&] { ui().HScroll1->setValue(33); ui().Command7->click(); }},
        {"undo", [&] { trigger("mnuEditUndo"); }},
        {"redo", [&] { trigger("mnuEditRedo"); }},
        {"BATCH", [&] { ui().Command8->click(); }},
        {"a step pushed by any other edit",
         [&] {
             FontEdit edit;
             // Fills a 128 x 128 area with 255 through a FontEdit and pushes it directly. The
             // redraw must therefore come from the history, not from any button.
             edit.writePixels(model(), 1, 1, 1, 1, 128, 128, std::vector<uint8_t>(128 * 128, 255));
             history.push("paint", std::move(edit), 1);
         }},
        {"typeface", [&] { ui().Combo1->setCurrentIndex(ui().Combo1->currentIndex() == 0 ? 1 : 0); }},
        {"text", [&] { ui().PreviewText->setText("Zyx 9"); }},
        {"scale", [&] { ui().PreviewScale->setCurrentIndex(1); }},
        {"save reload", [&] { trigger("mnuFileSave"); }},
        {"open", [&] { open(writeFont(demoLikePlan(3), "other.rcf")); }},
    };
    for (const Step& step : steps) {
        // Blanked beforehand, the line shows the text again only if the step set it anew.
        preview()->clearLine();
        // Blanking first makes the check meaningful: the later equality can only hold if the step
        // itself redrew the line.
        ASSERT_NE(preview()->image(), expected()) << step.what;
        step.act();
        ASSERT_TRUE(prompter_.messages.isEmpty()) << step.what;
        EXPECT_EQ(preview()->image(), expected()) << step.what;
    }
}

TEST_F(Preview, NothingIsDrawnBeforeAFontIsOpen) {
    // Replaces the window with one built on an empty model and never calls open(). Text and scale
    // changes then have no font to draw.
    window_.reset();
    model_ = std::make_unique<FontModel>();
    window_ = std::make_unique<MainWindow>(*model_, &prompter_);
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    ui().PreviewText->setText("ABC");
    ui().PreviewScale->setCurrentIndex(1);
    QImage black(preview()->image().size(), QImage::Format_RGB32);
    black.fill(qRgb(0, 0, 0));
    EXPECT_EQ(preview()->image(), black);
    // With no font, nothing is placed, so the image stays entirely black.
    EXPECT_TRUE(preview()->placed().empty());
}

}  // namespace
}  // namespace gw::testsupport
