#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <set>

#include "editor/GlyphRenderer.h"
#include "edit/CaptureRenderer.h"
#include "model/GreyRule.h"
#include "gui/GuiFixture.h"
#include "views/RenderLabelLook.h"

namespace gw::testsupport {
namespace {

using Capture = std::vector<std::vector<int>>;

// A 40 x 44 cell for every glyph, and DejaVu Sans 36 on the RenderLabel.
class RenderQualityTest : public GuiFixture {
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
        choose(RenderQuality());
        ASSERT_TRUE(QFontMetrics(ui().Label5->font()).inFont(QChar('/'))) << "DejaVu Sans is needed";
        ui().HScroll1->setValue(33);  // "A"
    }
    void choose(const RenderQuality& quality) {
        RenderFontChoice choice;
        choice.family = QStringLiteral("DejaVu Sans");
        choice.pointSize = 36;
        choice.quality = quality;
        prompter_.nextFont = choice;
        ui().Command5->click();
    }
    // Renders a thin diagonal stroke.
    Capture renderSlash() {
        ui().Text13->setText("/");
        ui().Command6->click();
        return capture();
    }
    Capture capture() {
        Capture c(40, std::vector<int>(44));
        for (int x = 0; x < 40; ++x)
            for (int y = 0; y < 44; ++y) c[size_t(x)][size_t(y)] = model().capture(x, y);
        return c;
    }
    static std::set<int> greys(const Capture& c) {
        std::set<int> s;
        for (const auto& column : c) s.insert(column.begin(), column.end());
        return s;
    }
    static int intermediates(const Capture& c) {
        int n = 0;
        for (const auto& column : c)
            for (int g : column) n += g > 0 && g < 255;
        return n;
    }
    // The quality "Choose Font" opens on: the one in force (the dialog is
    // cancelled).
    RenderQuality qualityInForce() {
        prompter_.nextFont.reset();
        ui().Command5->click();
        return prompter_.fontQualityShown;
    }
};

TEST_F(RenderQualityTest, WithTheDefaultsTheCaptureIsTheWindowAsItShowsTheLabel) {
    ASSERT_EQ(qualityInForce(), RenderQuality());
    ui().Command6->click();
    const Capture c = capture();
    const QImage shot = grabSurface();
    const QPoint corner = ui().Label5->pos();
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 44; ++y) {
            const QRgb p = shot.pixel(corner + QPoint(x, y));
            ASSERT_EQ(c[size_t(x)][size_t(y)], (qRed(p) + qGreen(p) + qBlue(p) + 1) / 3) << x << "," << y;
        }
    EXPECT_GT(intermediates(c), 10);  // the window's own antialiasing
}

TEST_F(RenderQualityTest, SupersamplingGivesGreysWhereAliasedRenderingGivesOnlyBlackAndWhite) {
    choose(RenderQuality{false, RenderQuality::Hinting::System, 1});
    const Capture aliased = renderSlash();
    EXPECT_EQ(greys(aliased), (std::set<int>{0, 255}));

    for (bool antialias : {false, true}) {
        choose(RenderQuality{antialias, RenderQuality::Hinting::System, 4});
        const Capture smooth = renderSlash();
        EXPECT_GT(intermediates(smooth), 20) << "antialias " << antialias;
        EXPECT_TRUE(greys(smooth).count(255) || greys(smooth).count(254)) << "antialias " << antialias;
    }
}

TEST_F(RenderQualityTest, TheCoreDrawsTheLabelWhereTheWindowShowsIt) {
    // The edit core draws the capture without the window (rcftool does): at
    // 1x with the system's settings it gives what the window shows of the
    // label and its backdrop, under the adjusts; outside the window, white.
    const QImage shot = grabSurface();
    const RenderScene scene = systemRenderScene();  // the window's own colours and font
    for (const QPoint adjust : {QPoint(0, 0), QPoint(-30, -20), QPoint(-48, -48), QPoint(0, 40)}) {
        RenderSettings settings = state().render;
        settings.leftAdjust = adjust.x();
        settings.topAdjust = adjust.y();
        const gw::Capture drawn = renderCapture(scene, settings, ui().Label5->text(), CellBox{1, 1, 39, 43});
        const QPoint corner = ui().Label5->pos() + adjust;
        for (int x = 0; x < 40; ++x)
            for (int y = 0; y < 44; ++y) {
                const QRgb p = shot.pixel(corner + QPoint(x, y));
                ASSERT_EQ(drawn.at(x, y), greyOf(qRed(p), qGreen(p), qBlue(p)))
                    << adjust.x() << "," << adjust.y() << " at " << x << "," << y;
            }
    }
    RenderSettings outside = state().render;
    outside.leftAdjust = -5000;
    EXPECT_EQ(renderCapture(scene, outside, "A", CellBox{1, 1, 9, 9}).at(5, 5), 255);
}

TEST_F(RenderQualityTest, SupersampledRendersFollowTheAdjustFields) {
    choose(RenderQuality{true, RenderQuality::Hinting::Full, 2});
    ui().Command6->click();
    const Capture base = capture();
    ui().Text10->setText("2");
    const Capture left = capture();
    for (int x = 0; x + 2 < 40; ++x)
        for (int y = 0; y < 44; ++y) ASSERT_EQ(left[size_t(x)][size_t(y)], base[size_t(x + 2)][size_t(y)]) << x << "," << y;
    ui().Text10->setText("-5000");  // outside the window: white, as always
    EXPECT_EQ(greys(capture()), std::set<int>{255});
}

TEST_F(RenderQualityTest, TheQualityStaysWithTheRenderFontForTheSession) {
    choose(RenderQuality{false, RenderQuality::Hinting::None, 4});
    ASSERT_GT(intermediates(renderSlash()), 20);
    // Renders the slider starts use it too, and a cancelled choice keeps it.
    prompter_.nextFont.reset();
    ui().Command5->click();
    ui().HScroll1->setValue(34);
    ui().HScroll1->setValue(33);
    EXPECT_EQ(qualityInForce(), (RenderQuality{false, RenderQuality::Hinting::None, 4}));
    EXPECT_GT(intermediates(renderSlash()), 20);
    // Choosing the defaults again brings back the window's own pixels.
    choose(RenderQuality{false, RenderQuality::Hinting::System, 1});
    EXPECT_EQ(greys(renderSlash()), (std::set<int>{0, 255}));
}

}  // namespace
}  // namespace gw::testsupport
