#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "app/RenderFontDialog.h"
#include "editor/GlyphRenderer.h"
#include "model/GreyRule.h"
#include "gui/GuiFixture.h"
#include "views/CaptureFrame.h"

namespace gw::testsupport {
namespace {

TEST(GreyRule, RoundsTheMeanOfTheThreeComponents) {
    struct Case {
        int r, g, b, grey;
    };
    for (const Case& c : {Case{255, 255, 255, 255}, Case{0, 0, 0, 0}, Case{255, 0, 0, 85}, Case{1, 1, 0, 1},
                          Case{1, 0, 0, 0}, Case{255, 128, 0, 128}}) {
        EXPECT_EQ(greyOf(c.r, c.g, c.b), c.grey) << c.r << "," << c.g << "," << c.b;
    }
}

using Capture = std::vector<std::vector<int>>;

class Rendering : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        RcfPlan plan;
        plan.charSet = std::string(100, 'x');
        TypefacePlan tf = typeface("One", "", 1);
        tf.glyphs = [](int) { return GlyphFields{0, 0, 0, 0, 40, 44}; };
        plan.typefaces = {tf};
        open(writeFont(plan));
        ASSERT_TRUE(prompter_.messages.isEmpty());
        chooseDejaVu(36);
        ASSERT_TRUE(QFontMetrics(ui().Label5->font()).inFont(QChar('A'))) << "DejaVu Sans is needed";
        ui().HScroll1->setValue(33);  // "A"
        ASSERT_EQ(ui().Label5->text(), "A");
    }
    Capture capture() {
        Capture c(40, std::vector<int>(44));
        for (int x = 0; x < 40; ++x)
            for (int y = 0; y < 44; ++y) c[size_t(x)][size_t(y)] = model().capture(x, y);
        return c;
    }
    static int ink(const Capture& c) {
        int n = 0;
        for (const auto& column : c)
            for (int g : column) n += g > 0;
        return n;
    }
};

TEST_F(Rendering, SamplesTheLabelAsTheWindowShowsIt) {
    const Capture c = capture();
    EXPECT_GT(ink(c), 100);
    // Antialiased edges give intermediate greys, the inside of the strokes 255.
    bool partial = false, full = false;
    for (const auto& column : c)
        for (int g : column) {
            partial = partial || (g > 0 && g < 255);
            full = full || g == 255;
        }
    EXPECT_TRUE(partial);
    EXPECT_TRUE(full);
    // The capture is what the screen shows at the label's corner, cell for
    // cell, and every cell is drawn in the capture view.
    const QImage shown = grabShown();
    ASSERT_EQ(shown.size(), ui().surface->size()) << "at a device-pixel ratio of 1";
    const QPoint corner = ui().Label5->pos();
    const QPoint view = ui().Glyphimager->pos();
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 44; ++y) {
            const QRgb p = shown.pixel(corner + QPoint(x, y));
            const int g = c[size_t(x)][size_t(y)];
            ASSERT_EQ(g, (qRed(p) + qGreen(p) + qBlue(p) + 1) / 3) << x << "," << y;
            const QPoint cell = view + QPoint(8 * x + 3, 8 * y + 3);  // the view runs past the window's edge
            if (shown.rect().contains(cell)) {
                ASSERT_EQ(shown.pixel(cell), qRgb(g, g, g)) << x << "," << y;
            }
        }
}

TEST_F(Rendering, AdjustFieldsShiftTheSamplingRectangle) {
    const Capture base = capture();
    ui().Text10->setText("2");  // renders
    const Capture left = capture();
    for (int x = 0; x + 2 < 40; ++x)
        for (int y = 0; y < 44; ++y) ASSERT_EQ(left[size_t(x)][size_t(y)], base[size_t(x + 2)][size_t(y)]) << x << "," << y;

    ui().Text10->setText("0");
    ui().Text9->setText("-3");  // three rows above the label: the black backdrop
    const Capture up = capture();
    for (int x = 0; x < 40; ++x) {
        for (int y = 0; y < 3; ++y) EXPECT_EQ(up[size_t(x)][size_t(y)], 0);
        for (int y = 3; y < 44; ++y) ASSERT_EQ(up[size_t(x)][size_t(y)], base[size_t(x)][size_t(y - 3)]);
    }
}

TEST_F(Rendering, AdjustAndCharacterFieldsFollowTheirEditingRules) {
    // "-" alone does not render.
    model().setCapture(0, 0, 99);
    ui().Text9->setText("-");
    EXPECT_EQ(model().capture(0, 0), 99);
    // Emptied, the field reads "0" and renders.
    ui().Text9->setText("");
    EXPECT_EQ(ui().Text9->text(), "0");
    EXPECT_NE(model().capture(0, 0), 99);
    // Not a number counts as its leading number.
    const Capture base = capture();
    ui().Text10->setText("2px");
    EXPECT_EQ(model().capture(0, 10), base[2][10]);
    // Emptying the character shows "0" and renders nothing.
    ui().Text10->setText("0");
    model().setCapture(5, 5, 42);
    ui().Text13->setText("");
    EXPECT_EQ(ui().Text13->text(), "0");
    EXPECT_EQ(ui().Label5->text(), "0");
    EXPECT_EQ(model().capture(5, 5), 42);
}

TEST_F(Rendering, PointsOutsideTheWindowReadWhite) {
    ui().Text10->setText("-5000");
    const Capture c = capture();
    for (const auto& column : c)
        for (int g : column) ASSERT_EQ(g, 255);
}

TEST_F(Rendering, CancelledFontChoiceChangesNothing) {
    const QFont before = ui().Label5->font();
    prompter_.nextFont.reset();
    ui().Command5->click();
    EXPECT_EQ(ui().Label5->font(), before);
}

TEST_F(Rendering, RenderLeavesCellsBeyondTheCellSizeAlone) {
    model().setCapture(40, 0, 7);
    model().setCapture(0, 44, 9);
    ui().Command6->click();
    EXPECT_EQ(model().capture(40, 0), 7);
    EXPECT_EQ(model().capture(0, 44), 9);
}

// The capture must be the face the user chose, not the window's own compact
// (semi-condensed) face with the chosen family put in.
class RenderedFace : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        RcfPlan plan;
        plan.charSet = std::string(100, 'x');
        TypefacePlan tf = typeface("One", "", 1);
        tf.glyphs = [](int) { return GlyphFields{0, 0, 0, 0, 81, 81}; };  // the whole RenderLabel
        plan.typefaces = {tf};
        open(writeFont(plan));
        ASSERT_TRUE(prompter_.messages.isEmpty());
    }
    // The columns from the first to the last one with ink, in a grey image
    // given as a function of (x, y).
    template <typename Grey>
    static std::pair<int, int> inkColumns(Grey grey) {
        int first = -1, last = -1;
        for (int x = 0; x < 81; ++x)
            for (int y = 0; y < 81; ++y)
                if (grey(x, y) > 0) {
                    if (first < 0) first = x;
                    last = x;
                }
        return {first, last};
    }
};

TEST_F(RenderedFace, CaptureIsTheChosenFaceAsTheDialogPreviewsIt) {
    chooseDejaVu(36);
    ui().HScroll1->setValue(55);  // "W"
    ASSERT_EQ(ui().Label5->text(), "W");

    // The chosen font, drawn straight into an image as the label lays out its text.
    QFont chosen(QStringLiteral("DejaVu Sans"));
    chosen.setPointSizeF(36);
    ASSERT_TRUE(QFontMetrics(chosen).inFont(QChar('W'))) << "DejaVu Sans is needed";
    QImage reference(81, 81, QImage::Format_RGB32);
    reference.fill(Qt::black);
    {
        QPainter painter(&reference);
        painter.setFont(chosen);
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, 81, 81), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("W"));
    }
    const auto drawn = inkColumns([&](int x, int y) { return qGray(reference.pixel(x, y)); });
    const auto captured = inkColumns([&](int x, int y) { return int(model().capture(x, y)); });
    ASSERT_GE(drawn.first, 0);
    EXPECT_EQ(captured, drawn);
    // The font's own measure of the letter's ink agrees, to the pixel it rounds to.
    EXPECT_NEAR(captured.second - captured.first + 1, QFontMetrics(chosen).boundingRect(QChar('W')).width(), 1);
    int differing = 0;
    for (int x = 0; x < 81; ++x)
        for (int y = 0; y < 81; ++y) differing += model().capture(x, y) != qGray(reference.pixel(x, y));
    EXPECT_EQ(differing, 0);

    // The font dialog previews the same face the label draws.
    RenderFontDialog dialog(&window(), ui().Label5->font());
    const QLabel* preview = dialog.findChild<QLabel*>(QStringLiteral("fontPreview"));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(QFontInfo(preview->font()).styleName(), QFontInfo(ui().Label5->font()).styleName());
    EXPECT_EQ(QFontMetricsF(preview->font()).horizontalAdvance(QStringLiteral("W")),
              QFontMetricsF(ui().Label5->font()).horizontalAdvance(QStringLiteral("W")));
}

}  // namespace
}  // namespace gw::testsupport
