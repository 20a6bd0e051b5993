/*
 * Tests for the font dialog used to render glyph previews. Each test builds a RenderFontDialog
 * from a starting QFont, or lets RenderFontDialog::choose or the prompter open one. It then works
 * the controls, found by their object names, and reads the result back through choice(), quality()
 * or color(). Dialogs shown modally are handled by arming whenModal before the blocking call, so
 * its timer callback acts on the dialog from inside the dialog's own event loop. fontOf turns a
 * choice back into a QFont, and setSizeMatcher feeds the "Match Size" button.
 */
#include "app/RenderFontDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

#include "app/QtPrompter.h"

namespace gw {
namespace {

// Runs `act` on the modal dialog of type T as soon as it is up. If none shows
// within a second, every modal window is rejected so the test cannot hang.
template <typename T>
void whenModal(std::function<void(T*)> act, int triesLeft = 100) {
    // The single shot is queued before the caller's blocking exec starts, so it fires inside that
    // modal loop. Each miss re-arms after 10 ms, so 100 tries give the dialog about a second to
    // appear.
    QTimer::singleShot(10, [act, triesLeft] {
        // qobject_cast yields null both when no modal is up and when a modal of another type is
        // active; either way the poll tries again.
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            act(dialog);
        } else if (triesLeft > 0) {
            whenModal<T>(act, triesLeft - 1);
        } else {
            // The loop rejects the active dialog, then checks again, because rejecting one can
            // leave another modal QDialog on top. It stops once the active modal is absent or is
            // not a QDialog.
            ADD_FAILURE() << "no modal " << T::staticMetaObject.className();
            while (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) modal->reject();
        }
    });
}

// Uses EXPECT rather than ASSERT so that it can return a value; a missing control is recorded as a
// failure carrying the object name.
template <typename W>
W* child(QWidget* dialog, const char* name) {
    W* w = dialog->findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Sets the dialog's controls, found by their names, as a person would to
// make `c` (the colour through the colour button's dialog, here its setter).
void fill(RenderFontDialog& dialog, const RenderFontChoice& c) {
    child<QFontComboBox>(&dialog, "fontFamily")->setCurrentFont(QFont(c.family));
    // Index 1 of the unit combo is pixels and index 0 is points. A positive pixelSize selects
    // pixels; otherwise pointSize is used. For example, pixelSize 0 with pointSize 9.5 gives index
    // 0 and a value of 9.5.
    child<QComboBox>(&dialog, "fontSizeUnit")->setCurrentIndex(c.pixelSize > 0 ? 1 : 0);
    child<QDoubleSpinBox>(&dialog, "fontSize")->setValue(c.pixelSize > 0 ? double(c.pixelSize) : double(c.pointSize));
    child<QCheckBox>(&dialog, "fontBold")->setChecked(c.bold);
    child<QCheckBox>(&dialog, "fontItalic")->setChecked(c.italic);
    child<QCheckBox>(&dialog, "fontUnderline")->setChecked(c.underline);
    child<QCheckBox>(&dialog, "fontStrikeOut")->setChecked(c.strikeOut);
    // The colour goes through the setter because the colour button would open a modal
    // QColorDialog.
    dialog.setColor(c.color);
    child<QCheckBox>(&dialog, "qualityAntialias")->setChecked(c.quality.antialias);
    child<QComboBox>(&dialog, "qualityHinting")->setCurrentIndex(int(c.quality.hinting));
    // The supersample value maps to a combo index: 4 or more gives 2, 2 or 3 gives 1, and anything
    // lower gives 0. So a supersample of 4 selects index 2.
    child<QComboBox>(&dialog, "qualitySupersample")
        ->setCurrentIndex(c.quality.supersample >= 4 ? 2 : c.quality.supersample >= 2 ? 1 : 0);
}

void clickButton(QWidget* dialog, QDialogButtonBox::StandardButton which) {
    // The click is sent through QTest so that the button box handles it as it would a real click,
    // emitting its accepted or rejected signal.
    QTest::mouseClick(child<QDialogButtonBox>(dialog, "fontButtons")->button(which), Qt::LeftButton);
}

// The sample is italic and struck out but neither bold nor underlined, so the tests can tell which
// flags come from the starting font.
QFont sampleFont() {
    QFont font("DejaVu Serif");
    font.setPointSizeF(12.5);
    font.setItalic(true);
    font.setStrikeOut(true);
    return font;
}

// The typeface details give heights in pixels: the size is taken in pixels
// too, whole ones, and the dialog opens in the unit the label's font has.
TEST(RenderFontDialog, TakesTheSizeInPixels) {
    RenderFontDialog dialog(nullptr, sampleFont());
    auto* unit = child<QComboBox>(&dialog, "fontSizeUnit");
    auto* size = child<QDoubleSpinBox>(&dialog, "fontSize");
    EXPECT_EQ(unit->currentText(), "points");
    EXPECT_EQ(dialog.choice().pixelSize, 0);
    unit->setCurrentIndex(1);
    // In the pixel unit the spin box keeps whole numbers, so 13.4 is stored as 13, as the next
    // line checks.
    size->setValue(13.4);
    EXPECT_EQ(size->value(), 13);
    const RenderFontChoice c = dialog.choice();
    EXPECT_EQ(c.pixelSize, 13);
    EXPECT_EQ(fontOf(c).pixelSize(), 13);

    QFont inPixels("DejaVu Sans");
    inPixels.setPixelSize(17);
    RenderFontDialog again(nullptr, inPixels);
    EXPECT_EQ(child<QComboBox>(&again, "fontSizeUnit")->currentText(), "pixels");
    EXPECT_EQ(again.choice().pixelSize, 17);
    // Setting pixelSize to 0 makes fill switch the unit combo back to points before it sets 9.5.
    RenderFontChoice points = again.choice();
    points.pixelSize = 0;
    points.pointSize = 9.5f;
    fill(again, points);
    EXPECT_EQ(again.choice().pixelSize, 0);
    EXPECT_EQ(again.choice().pointSize, 9.5f);
}

TEST(RenderFontDialog, StartsFromTheCurrentFontWithWhiteText) {
    RenderFontDialog dialog(nullptr, sampleFont());
    EXPECT_EQ(dialog.objectName(), "CommonDialog1");
    EXPECT_TRUE(dialog.isModal());
    const RenderFontChoice c = dialog.choice();
    EXPECT_EQ(c.family, "DejaVu Serif");
    EXPECT_FLOAT_EQ(c.pointSize, 12.5f);
    EXPECT_FALSE(c.bold);
    EXPECT_TRUE(c.italic);
    EXPECT_FALSE(c.underline);
    EXPECT_TRUE(c.strikeOut);
    EXPECT_EQ(c.color, QColor(255, 255, 255));
}

TEST(RenderFontDialog, ControlsMakeTheChoice) {
    RenderFontDialog dialog(nullptr, QFont());
    child<QFontComboBox>(&dialog, "fontFamily")->setCurrentFont(QFont("DejaVu Sans Mono"));
    child<QDoubleSpinBox>(&dialog, "fontSize")->setValue(20.25);
    for (const char* name : {"fontBold", "fontUnderline"}) child<QCheckBox>(&dialog, name)->setChecked(true);
    for (const char* name : {"fontItalic", "fontStrikeOut"}) child<QCheckBox>(&dialog, name)->setChecked(false);
    dialog.setColor(QColor(255, 128, 0));
    dialog.setColor(QColor());  // an invalid colour (a cancelled colour dialog) changes nothing

    const RenderFontChoice c = dialog.choice();
    EXPECT_EQ(c.family, "DejaVu Sans Mono");
    EXPECT_FLOAT_EQ(c.pointSize, 20.25f);
    EXPECT_TRUE(c.bold);
    EXPECT_FALSE(c.italic);
    EXPECT_TRUE(c.underline);
    EXPECT_FALSE(c.strikeOut);
    EXPECT_EQ(c.color, QColor(255, 128, 0));
}

TEST(RenderFontDialog, EveryFieldOfAChoiceComesFromItsControl) {
    // The aggregate's fields are, in order: family, pointSize, bold, italic, underline, strikeOut,
    // color, then quality as antialias, hinting and supersample.
    const RenderFontChoice wanted{"DejaVu Sans", 36.75f, true, true, true, true, QColor(10, 20, 30),
                                  RenderQuality{false, RenderQuality::Hinting::Full, 4}};
    RenderFontDialog dialog(nullptr, QFont());
    fill(dialog, wanted);
    const RenderFontChoice c = dialog.choice();
    EXPECT_EQ(c.family, wanted.family);
    EXPECT_FLOAT_EQ(c.pointSize, wanted.pointSize);
    EXPECT_EQ(c.bold, wanted.bold);
    EXPECT_EQ(c.italic, wanted.italic);
    EXPECT_EQ(c.underline, wanted.underline);
    EXPECT_EQ(c.strikeOut, wanted.strikeOut);
    EXPECT_EQ(c.color, wanted.color);
    EXPECT_EQ(c.quality, wanted.quality);
}

TEST(RenderFontDialog, FontOfCarriesEveryProperty) {
    const QFont font = fontOf({"DejaVu Serif", 15.75f, true, false, true, false, Qt::red, {}});
    EXPECT_EQ(font.family(), "DejaVu Serif");
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 15.75);
    EXPECT_TRUE(font.bold());
    EXPECT_FALSE(font.italic());
    EXPECT_TRUE(font.underline());
    EXPECT_FALSE(font.strikeOut());
}

TEST(RenderFontDialog, TheQualityGroupStartsAtTheDefaultsAndMakesTheChoice) {
    RenderFontDialog dialog(nullptr, sampleFont());
    auto* antialias = child<QCheckBox>(&dialog, "qualityAntialias");
    auto* hinting = child<QComboBox>(&dialog, "qualityHinting");
    auto* supersample = child<QComboBox>(&dialog, "qualitySupersample");
    EXPECT_EQ(child<QWidget>(&dialog, "qualityGroup")->property("title").toString(), "Quality");
    EXPECT_TRUE(antialias->isChecked());
    EXPECT_EQ(hinting->currentText(), "As the system does");
    EXPECT_EQ(supersample->currentText(), QString::fromUtf8("1\u00d7"));
    EXPECT_EQ(dialog.choice().quality, RenderQuality());

    struct Case {
        bool antialias;
        int hinting, supersample;
        RenderQuality quality;
    };
    // Hinting index 1 means None and index 2 means Full. Supersample index 1 means 2 and index 2
    // means 4. The last case returns every control to index 0 or checked, which must give the
    // default quality.
    for (const Case& c : {Case{false, 1, 1, {false, RenderQuality::Hinting::None, 2}},
                          Case{true, 2, 2, {true, RenderQuality::Hinting::Full, 4}},
                          Case{true, 0, 0, {}}}) {
        antialias->setChecked(c.antialias);
        hinting->setCurrentIndex(c.hinting);
        supersample->setCurrentIndex(c.supersample);
        EXPECT_EQ(dialog.choice().quality, c.quality) << c.hinting << " " << c.supersample;
    }
}

TEST(RenderFontDialog, ThePrompterOpensOnTheQualityAndTheSampleItIsGiven) {
    QWidget owner;
    auto* label = new QLabel(&owner);
    label->setObjectName("Label5");
    QtPrompter prompter(&owner);
    const RenderQuality chosen{false, RenderQuality::Hinting::Full, 4};
    const QString polish = QString::fromUtf8("AaBbYyZz 0123 \u0105\u0142\u017c");
    // Both checks run while chooseRenderFont is blocked in the dialog, which shows that the
    // prompter passes the given quality and sample through to the dialog.
    whenModal<RenderFontDialog>([&](RenderFontDialog* d) {
        EXPECT_EQ(d->quality(), chosen);
        EXPECT_EQ(child<QLabel>(d, "fontPreview")->text(), polish);
        clickButton(d, QDialogButtonBox::Ok);
    });
    // The non-ASCII sample is passed as is; the preview label must show it unchanged.
    const std::optional<RenderFontChoice> ok = prompter.chooseRenderFont(chosen, polish);
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ(ok->quality, chosen);
    whenModal<RenderFontDialog>([&](RenderFontDialog* d) {
        EXPECT_EQ(d->quality(), RenderQuality());
        // With the default sample the preview shows only the ASCII letters and digits.
        EXPECT_EQ(child<QLabel>(d, "fontPreview")->text(), "AaBbYyZz 0123");
        clickButton(d, QDialogButtonBox::Cancel);
    });
    EXPECT_FALSE(prompter.chooseRenderFont(RenderQuality(), RenderFontDialog::defaultSample()).has_value());
}

TEST(RenderFontDialog, ChooseReturnsTheChoiceOnOk) {
    whenModal<RenderFontDialog>([](RenderFontDialog* dialog) {
        child<QFontComboBox>(dialog, "fontFamily")->setCurrentFont(QFont("DejaVu Sans"));
        child<QDoubleSpinBox>(dialog, "fontSize")->setValue(40);
        child<QCheckBox>(dialog, "fontBold")->click();
        clickButton(dialog, QDialogButtonBox::Ok);
    });
    // The callback armed above runs inside this call. Italic is left as sampleFont set it, which
    // is what the test checks after Ok.
    const std::optional<RenderFontChoice> c = RenderFontDialog::choose(nullptr, sampleFont());
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->family, "DejaVu Sans");
    EXPECT_FLOAT_EQ(c->pointSize, 40);
    EXPECT_TRUE(c->bold);
    EXPECT_TRUE(c->italic);  // from the current font, untouched
    EXPECT_EQ(c->color, QColor(Qt::white));
}

TEST(RenderFontDialog, CancelAndEscGiveNothing) {
    // Three ways of leaving the dialog without Ok: Cancel after changing a control, the Escape
    // key, and closing the window. Each must give no choice.
    const std::function<void(RenderFontDialog*)> ways[] = {
        [](RenderFontDialog* d) {
            child<QCheckBox>(d, "fontBold")->setChecked(true);
            clickButton(d, QDialogButtonBox::Cancel);
        },
        [](RenderFontDialog* d) { QTest::keyClick(d, Qt::Key_Escape); },
        [](RenderFontDialog* d) { d->close(); },
    };
    for (const auto& way : ways) {
        // whenModal acts only once, so it has to be armed again before each choose.
        whenModal<RenderFontDialog>(way);
        EXPECT_FALSE(RenderFontDialog::choose(nullptr, sampleFont()).has_value());
    }
}

TEST(RenderFontDialog, ColourButtonTakesTheColourDialogsPickUnlessCancelled) {
    RenderFontDialog dialog(nullptr, QFont());
    auto* button = child<QPushButton>(&dialog, "fontColor");

    // The colour dialog opens on white, the dialog's starting text colour. Accepting it takes the
    // colour picked there.
    whenModal<QColorDialog>([](QColorDialog* colours) {
        EXPECT_EQ(colours->currentColor(), QColor(Qt::white));  // opens on the current colour
        colours->setCurrentColor(QColor(0, 200, 100));
        colours->accept();
    });
    button->click();
    EXPECT_EQ(dialog.color(), QColor(0, 200, 100));

    whenModal<QColorDialog>([](QColorDialog* colours) {
        colours->setCurrentColor(QColor(1, 2, 3));
        // Rejecting the colour dialog must leave the earlier pick, even though another colour was
        // set in it.
        colours->reject();
    });
    button->click();
    EXPECT_EQ(dialog.color(), QColor(0, 200, 100));
}

}  // namespace
}  // namespace gw

namespace gw {
namespace {

// "Match Size" asks the window for the size that matches the typeface on
// screen and puts it into the size field, in pixels; without an open font
// there is nothing to match and the button is disabled.
TEST(RenderFontDialog, MatchSizeTakesTheMatchedSizeInPixels) {
    RenderFontDialog dialog(nullptr, sampleFont());
    auto* match = child<QPushButton>(&dialog, "fontMatchSize");
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->text(), QStringLiteral("Match Size"));
    // Without a matcher there is nothing to ask, so the button starts disabled; setting a matcher
    // enables it.
    EXPECT_FALSE(match->isEnabled());
    QString askedFor;
    // The matcher receives the dialog's current choice. Returning 17 switches the unit to pixels
    // and sets the size to 17.
    dialog.setSizeMatcher([&askedFor](const RenderFontChoice& c) -> std::optional<int> {
        askedFor = c.family;
        return 17;
    });
    ASSERT_TRUE(match->isEnabled());
    QTest::mouseClick(match, Qt::LeftButton);
    EXPECT_EQ(askedFor, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(dialog.choice().pixelSize, 17);
    EXPECT_EQ(child<QComboBox>(&dialog, "fontSizeUnit")->currentText(), "pixels");

    // A matcher that returns nullopt leaves both the unit and the size as they were, here 11
    // points.
    dialog.setSizeMatcher([](const RenderFontChoice&) -> std::optional<int> { return std::nullopt; });
    child<QComboBox>(&dialog, "fontSizeUnit")->setCurrentIndex(0);
    child<QDoubleSpinBox>(&dialog, "fontSize")->setValue(11);
    QTest::mouseClick(match, Qt::LeftButton);
    EXPECT_EQ(dialog.choice().pixelSize, 0);  // nothing matched: the size stays
    EXPECT_EQ(dialog.choice().pointSize, 11.0f);
}

}  // namespace
}  // namespace gw
