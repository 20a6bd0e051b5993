#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include "app/FontFileSettings.h"
#include "editor/GlyphRenderer.h"
#include "gui/GuiFixture.h"
#include "support/CrowdedTypeface.h"

namespace gw::testsupport {
namespace {

class RenderFontPerFile : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        pathA_ = writeFont(demoLikePlan(2), "a.rcf");
        pathB_ = writeFont(demoLikePlan(2), "b.rcf");
    }
    void choose(float points, bool bold, const RenderQuality& quality, int pixels = 0) {
        RenderFontChoice c;
        c.family = "DejaVu Sans";
        c.pointSize = points;
        c.pixelSize = pixels;
        c.bold = bold;
        c.color = QColor(200, 100, 50);
        c.quality = quality;
        prompter_.nextFont = c;
        ui().Command5->click();
    }
    void pick(int typeface) { ui().Combo1->setCurrentIndex(typeface - 1); }
    QFont labelFont() { return ui().Label5->font(); }
    // The RenderLabel's font in a window where nothing was chosen yet.
    QFont defaultFont() {
        FontModel empty;
        MainWindow fresh(empty, &prompter_);
        return fresh.findChild<QLabel*>(QStringLiteral("Label5"))->font();
    }
    // The quality the next "Choose Font" opens on (the dialog is cancelled).
    RenderQuality shownQuality() {
        prompter_.nextFont = std::nullopt;
        ui().Command5->click();
        return prompter_.fontQualityShown;
    }
    // The editor quit and started again.
    void reopenWindow() {
        window_.reset();
        model_ = std::make_unique<FontModel>();
        window_ = std::make_unique<MainWindow>(*model_, &prompter_);
    }

    QString pathA_, pathB_;
};

// Each typeface of each file keeps its own font, quality and adjusts, from one
// run of the editor to the next.
TEST_F(RenderFontPerFile, TheSettingsOfEachTypefaceComeBackWhenItsFileIsOpenedAgain) {
    const RenderQuality fine{false, RenderQuality::Hinting::Full, 4};
    open(pathA_);
    pick(1);
    choose(15, true, fine);
    pick(2);
    choose(0, false, RenderQuality(), 11);
    ui().Text9->setText("-2");
    open(pathB_);
    choose(30, false, RenderQuality());
    ASSERT_EQ(labelFont().pointSizeF(), 30);

    open(pathA_);
    pick(1);
    EXPECT_EQ(labelFont().family(), "DejaVu Sans");
    EXPECT_EQ(labelFont().pointSizeF(), 15);
    EXPECT_TRUE(labelFont().bold());
    EXPECT_EQ(ui().Label5->palette().color(QPalette::WindowText), QColor(200, 100, 50));
    // The next "Choose Font" opens on it.
    EXPECT_EQ(shownQuality(), fine);
    EXPECT_EQ(ui().Text9->text(), "0");
    pick(2);
    EXPECT_EQ(labelFont().pixelSize(), 11);
    EXPECT_EQ(shownQuality(), RenderQuality());
    EXPECT_EQ(ui().Text9->text(), "-2");

    open(pathB_);
    EXPECT_EQ(labelFont().pointSizeF(), 30);

    // From one run of the editor to the next, the typeface left on screen too.
    reopenWindow();
    open(pathA_);
    pick(2);
    EXPECT_EQ(labelFont().pixelSize(), 11);
    EXPECT_EQ(ui().Text9->text(), "-2");
    pick(1);
    EXPECT_EQ(labelFont().pointSizeF(), 15);
    EXPECT_EQ(shownQuality(), fine);
}

// A typeface with nothing kept starts as the window does, whatever the
// typeface or file before it used: no size carries over unseen. The editor
// started with other settings (another user's) brings nothing back.
TEST_F(RenderFontPerFile, ATypefaceWithNothingKeptStartsFromTheDefaultFont) {
    open(pathA_);
    pick(1);
    choose(15, true, RenderQuality());
    pick(2);
    EXPECT_EQ(labelFont(), defaultFont());
    EXPECT_FALSE(state().render.font);
    open(pathB_);
    EXPECT_EQ(labelFont(), defaultFont());

    QTemporaryDir otherSettings;
    useSettingsIn(otherSettings.path());
    reopenWindow();
    open(pathA_);
    pick(1);
    EXPECT_EQ(labelFont(), defaultFont());
    choose(22, false, RenderQuality());
    useSettingsIn(settings_.path());
    reopenWindow();
    open(pathA_);
    pick(1);
    EXPECT_EQ(labelFont().pointSizeF(), 15);  // what this user's settings kept
}

TEST(FontFileSettings, EachAbsolutePathHasItsOwnGroup) {
    const FontFileSettings a("/fonts/a.rcf"), b("/fonts/a/rcf"), c("/fonts/a%2Frcf");
    EXPECT_EQ(a.group(), "Fonts/%2Ffonts%2Fa.rcf");
    EXPECT_NE(a.group(), b.group());
    EXPECT_NE(b.group(), c.group());
    FontFileSettings(QStringLiteral("/fonts/a.rcf")).setValue("k", 1);
    FontFileSettings(QStringLiteral("/fonts/a/rcf")).setValue("k", 2);
    EXPECT_EQ(a.value("k").toInt(), 1);
    EXPECT_EQ(b.value("k").toInt(), 2);
    EXPECT_FALSE(c.value("k").isValid());
}

class RenderFontSample : public GuiFixture {};

TEST_F(RenderFontSample, TheFontDialogShowsTheMapsLettersBeyondAscii) {
    RcfPlan plan = threeTypefacesCrowded("Polish");
    plan.charSet = std::string(190, 'x');
    const auto glyphs = plan.typefaces[2].glyphs;
    plan.typefaces[2].glyphs = [glyphs](int slot) {
        GlyphFields g = glyphs(slot);
        if (slot == 148) g.characterCode = 0xB3;  // "ł" in windows-1250
        if (slot == 160) g.characterCode = 0xBF;  // "ż"
        return g;
    };
    open(writeFont(plan));
    ui().Combo1->setCurrentIndex(2);
    prompter_.nextFont = std::nullopt;
    ui().Command5->click();
    EXPECT_EQ(prompter_.fontSamplesShown.last(), "AaBbYyZz 0123");  // the built-in map: as ever

    QString error;
    ASSERT_TRUE(state().renderMaps.choose("records:windows-1250", error)) << error.toStdString();
    ui().Command5->click();
    const QString sample = prompter_.fontSamplesShown.last();
    EXPECT_TRUE(sample.startsWith("AaBbYyZz 0123 ")) << sample.toStdString();
    // Slot order, each letter once: slot 148 "ł" before slot 160 "ż".
    const qsizetype l = sample.indexOf(QChar(0x142)), z = sample.indexOf(QChar(0x17c));
    EXPECT_GT(l, 0);
    EXPECT_GT(z, l);
    EXPECT_EQ(sample.count(QChar(0x142)), 1);
}

}  // namespace
}  // namespace gw::testsupport
