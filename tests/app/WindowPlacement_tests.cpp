/*
 * Checks how the main window's outer rectangle is kept between runs. Placements are stored as four
 * decimal texts under Settings/Main* in units of 1440 to the inch, as the conversion cases show,
 * and are turned into pixels at a screen's dpi. Reading falls back to the defaults one value at a
 * time, and storing skips a minimised window. fitOuterRect moves and cuts a rectangle onto the
 * available screens, while applyOuterRect shows it exactly where given. restorePlacement and
 * savePlacementOnClose tie these to the program's own QSettings store.
 */
#include "app/WindowPlacement.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "app/MainWindow.h"
#include "model/FontModel.h"

namespace gw {
namespace {

class WindowPlacementTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // A private ini file in a temporary folder, so these tests never touch the program's own
    // store.
    std::unique_ptr<QSettings> settings =
        std::make_unique<QSettings>(dir.filePath("placement.ini"), QSettings::IniFormat);

    void put(const char* key, const QVariant& value) {
        settings->setValue(QStringLiteral("Settings/") + QLatin1String(key), value);
    }
    QString stored(const char* key) const {
        return settings->value(QStringLiteral("Settings/") + QLatin1String(key)).toString();
    }
    // Reopen the store from disk, as a later run of the program would.
    void reopen() {
        // Pending writes must reach the file before the new QSettings reads it; the old object is
        // destroyed only after the new one is built.
        settings->sync();
        settings = std::make_unique<QSettings>(dir.filePath("placement.ini"), QSettings::IniFormat);
    }
};

TEST_F(WindowPlacementTest, EmptyStoreGivesTheDefaults) {
    // With nothing stored, the defaults are left and top 1000, width 14565 and height 10935, which
    // at 96 dpi is the 971 x 729 rectangle at 67, 67 used below.
    EXPECT_EQ(readPlacement(*settings), (Placement{1000, 1000, 14565, 10935}));
}

TEST_F(WindowPlacementTest, StoredTextsAreReadAsNumbers) {
    put("MainLeft", "-1500");
    put("MainTop", "12.5");
    put("MainWidth", "14325");
    // Values are read as text, so a fraction and a negative are kept as they are.
    put("MainHeight", " 10005");  // surrounding blanks are tolerated
    EXPECT_EQ(readPlacement(*settings), (Placement{-1500, 12.5f, 14325, 10005}));
}

TEST_F(WindowPlacementTest, ValueThatIsNotANumberFallsBackToItsOwnDefault) {
    // Each text that is not a finite decimal float is replaced by its own key's default, while the
    // good values around it are kept. This includes a value beyond float range, hex and a
    // thousands separator.
    for (const char* bad : {"abc", "", "12abc", "1,000", "nan", "inf", "-inf", "1e40", "0x10"}) {
        settings->clear();
        put("MainLeft", "15");
        put("MainTop", bad);
        put("MainWidth", "30");
        put("MainHeight", bad);
        EXPECT_EQ(readPlacement(*settings), (Placement{15, 1000, 30, 10935})) << bad;
    }
}

TEST_F(WindowPlacementTest, ValueTextIsPlainDecimal) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {1000, "1000"},   {6500, "6500"},           {0, "0"},          {-0.0f, "0"},
        {-150, "-150"},   {1012.5f, "1012.5"},      {0.1f, "0.1"},     {1e7f, "10000000"},
        {16777216, "16777216"}, {14324.999f, "14324.999"},
    };
    // The text has no exponent and no sign on negative zero, so 1e7 is written 10000000. A
    // fraction gets only the digits the float needs to read back, so 0.1f is "0.1".
    for (const auto& c : cases) EXPECT_EQ(placementValueText(c.value), c.text) << c.value;
}

TEST_F(WindowPlacementTest, StoredPlacementReadsBackExactly) {
    const Placement written{-12345.5f, 0.1f, 14325, 1e7f};
    storePlacement(*settings, written);
    reopen();
    EXPECT_EQ(stored("MainLeft"), "-12345.5");
    EXPECT_EQ(stored("MainTop"), "0.1");
    EXPECT_EQ(stored("MainWidth"), "14325");
    EXPECT_EQ(stored("MainHeight"), "10000000");
    // Written, reopened and read again, each float comes back equal, not merely close.
    EXPECT_EQ(readPlacement(*settings), written);
}

TEST_F(WindowPlacementTest, ConvertsBetweenUnitsAndPixelsAtTheScreenDpi) {
    const struct {
        Placement units;
        qreal dpi;
        QRect pixels;
    } cases[] = {
        {{1000, 1000, 14565, 10935}, 96, QRect(67, 67, 971, 729)},  // first start
        {{150, 300, 14325, 10005}, 96, QRect(10, 20, 955, 667)},
        {{150, 300, 14325, 10005}, 144, QRect(15, 30, 1433, 1001)},
        {{-7500, 0, 1440, 2880}, 72, QRect(-375, 0, 72, 144)},
    };
    // Pixels are units times dpi over 1440, rounded. At 144 dpi, 14325 gives 1432.5 and so 1433,
    // and 10005 gives 1000.5 and so 1001.
    for (const auto& c : cases) EXPECT_EQ(toPixels(c.units, c.dpi), c.pixels) << c.dpi;

    for (qreal dpi : {72.0, 96.0, 120.0, 144.0, 157.0}) {
        const QRect outer(-40, 1200, 955, 667);
        // Going to units and back returns the same rectangle at each dpi, including 157, where one
        // pixel is no whole number of units.
        EXPECT_EQ(toPixels(fromPixels(outer, dpi), dpi), outer) << dpi;
    }
    EXPECT_EQ(fromPixels(QRect(10, 20, 955, 667), 96), (Placement{150, 300, 14325, 10005}));
}

TEST_F(WindowPlacementTest, OuterRectIsAppliedAsGivenEvenOffTheScreen) {
    for (const QRect outer : {QRect(67, 67, 433, 433), QRect(-3000, 5000, 500, 400)}) {
        QMainWindow window;
        // No fitting happens here: even a rectangle far off every screen becomes the frame, and
        // the window is shown.
        applyOuterRect(&window, outer);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.frameGeometry(), outer);
    }
}

TEST_F(WindowPlacementTest, NormalAndMaximisedWindowsStoreTheirOuterRect) {
    QMainWindow window;
    applyOuterRect(&window, QRect(10, 20, 955, 667));
    const qreal dpi = placementDpi(&window);

    ASSERT_TRUE(storeWindowPlacement(*settings, &window));
    // The stored value is the frame, not the client area, converted at the window's own dpi.
    EXPECT_EQ(readPlacement(*settings), fromPixels(QRect(10, 20, 955, 667), dpi));

    window.showMaximized();
    QTest::qWait(20);
    ASSERT_TRUE(window.isMaximized());
    ASSERT_TRUE(storeWindowPlacement(*settings, &window));
    // A maximised window stores its maximised frame; the wait lets the window system carry out
    // showMaximized first.
    EXPECT_EQ(readPlacement(*settings), fromPixels(window.frameGeometry(), dpi));
}

TEST_F(WindowPlacementTest, MinimisedWindowLeavesTheStoreAsItWas) {
    put("MainLeft", "1");
    put("MainTop", "2");
    put("MainWidth", "3");
    put("MainHeight", "4");
    QMainWindow window;
    applyOuterRect(&window, QRect(10, 20, 955, 667));
    window.showMinimized();
    ASSERT_TRUE(window.isMinimized());
    // The false result means nothing was written; the four values put in before are still read
    // back.
    EXPECT_FALSE(storeWindowPlacement(*settings, &window));
    EXPECT_EQ(readPlacement(*settings), (Placement{1, 2, 3, 4}));
}

// The program's own store, as start-up and closing use it.
TEST(WindowPlacementStore, FirstStartUsesDefaultsAndTheNextStartWhatWasStored) {
    // This test uses the program's own QSettings store, so it is cleared before and after: it
    // starts from the defaults and leaves nothing behind.
    QSettings("Glyphwright", "Glyphwright").clear();
    QRect enlarged;
    {
        QMainWindow window;
        restorePlacement(&window);
        // The first start's placement, fitted to the screen.
        EXPECT_EQ(window.frameGeometry(), fitOuterRect(toPixels(Placement{}, placementDpi(&window)), availableAreas()));
        window.setGeometry(100, 80, 600, 400);  // the user moves and sizes it
        enlarged = window.frameGeometry();
        savePlacementOnClose(&window);
    }
    {
        QSettings settings("Glyphwright", "Glyphwright");
        // The stored units must match the frame converted at placementDpi(nullptr), the dpi used
        // when no window is given.
        EXPECT_EQ(readPlacement(settings), fromPixels(enlarged, placementDpi(nullptr)));
        QMainWindow window;
        restorePlacement(&window);
        EXPECT_EQ(window.frameGeometry(), enlarged);
    }
    QSettings("Glyphwright", "Glyphwright").clear();
}

TEST(WindowPlacementFit, APlacementGoesWhereAScreenCanShowIt) {
    const QRect laptop(0, 0, 1366, 728), side(1366, 0, 1280, 1024);
    struct Case {
        QRect wanted;
        QRect fitted;
        const char* why;
    };
    const Case cases[] = {
        {QRect(67, 67, 971, 729), QRect(67, 0, 971, 728), "one pixel too tall: moved up, then cut"},
        {QRect(67, 10, 971, 700), QRect(67, 10, 971, 700), "fits: as wanted"},
        {QRect(1400, 100, 900, 900), QRect(1400, 100, 900, 900), "fits on the second screen"},
        {QRect(1300, 100, 900, 500), QRect(1366, 100, 900, 500), "mostly on the second screen: moved onto it"},
        {QRect(-3000, 5000, 500, 400), QRect(0, 328, 500, 400), "on no screen: onto the first"},
        {QRect(100, 100, 5000, 4000), QRect(1366, 0, 1280, 1024), "larger than any: the screen it covers most"},
    };
    // Traced on the two screens: a rectangle off both goes onto the first, against its bottom edge
    // (728 - 400 = 328). The span 1300 to 2200 overlaps the laptop by 66 pixels and the side
    // screen by 834, so it moves to x 1366. The 5000 x 4000 rectangle covers more of the side
    // screen and is cut to all of it.
    for (const Case& c : cases) EXPECT_EQ(fitOuterRect(c.wanted, {laptop, side}), c.fitted) << c.why;
    // With no screens, the rectangle is returned unchanged.
    EXPECT_EQ(fitOuterRect(QRect(5, 5, 10, 10), {}), QRect(5, 5, 10, 10));
}

}  // namespace
}  // namespace gw

namespace gw {
namespace {

// Qt's own geometry record comes back as it was: a maximised window as a
// maximised one, with the size it had before; an ordinary one at its place
// and size, restart after restart, whenever its frame arrives.
class PlacementRestarts : public ::testing::Test {
protected:
    // Each restart test starts and ends with the program's store empty, so no earlier test's
    // placement is restored.
    void SetUp() override { QSettings("Glyphwright", "Glyphwright").clear(); }
    void TearDown() override { QSettings("Glyphwright", "Glyphwright").clear(); }
};

TEST_F(PlacementRestarts, AMaximisedWindowComesBackMaximisedWithItsEarlierSize) {
    {
        QMainWindow window;
        restorePlacement(&window);
        window.setGeometry(120, 90, 640, 420);
        window.showMaximized();
        // Maximising happens later, so the save must wait until the window reports itself
        // maximised.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.isMaximized(); }));
        savePlacementOnClose(&window);
    }
    QMainWindow window;
    restorePlacement(&window);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isMaximized()) << "came back as an ordinary window";
    window.showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isMaximized(); }));
    // Geometry, not frame: the client size from before maximising is what showNormal brings back.
    EXPECT_EQ(window.geometry().size(), QSize(640, 420)) << "the size before maximising is lost";
}

TEST_F(PlacementRestarts, AnOrdinaryWindowKeepsItsPlaceAndSizeOverRestarts) {
    QRect first;
    for (int start = 0; start < 4; ++start) {
        QMainWindow window;
        restorePlacement(&window);
        if (start == 0) window.setGeometry(110, 70, 400, 300);  // the user moves and sizes it
        else EXPECT_EQ(window.geometry(), first) << "restart " << start;
        if (start == 0) first = window.geometry();
        savePlacementOnClose(&window);
    }
}

// A window manager that frames the window long after it is shown: the window
// is never larger than the outer rectangle meanwhile, and takes it exactly
// once the frame is there.
TEST_F(PlacementRestarts, AFrameThatArrivesLateNeverPushesTheWindowOffTheScreen) {
    const QRect area = availableAreas().first();
    // Clamped to the area, so a small screen still holds the whole rectangle.
    const QRect outer(area.left(), area.top(), std::min(971, area.width()), std::min(729, area.height()));
    QMainWindow window;
    window.setWindowFlag(Qt::FramelessWindowHint);  // no frame at the show...
    applyOuterRect(&window, outer);
    QTest::qWait(150);  // ...nor within the old wait of 100 ms
    EXPECT_TRUE(outer.contains(window.frameGeometry())) << "below or beside the screen before the frame came";
    // With no frame, the frame geometry is the client area alone. It must be shorter than the
    // outer rectangle, keeping room for a frame still to come.
    EXPECT_LT(window.frameGeometry().height(), outer.height());
}

}  // namespace
}  // namespace gw
