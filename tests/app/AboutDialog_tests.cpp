/*
 * Checks the About dialog as a finished window: its fixed size, title and flags, where each named
 * control sits, the 130-line usage list against AboutDialog::usageLines(), which keys close it and
 * with what result, a few pixels of its etched separator, and showAbout's modal run centred over
 * its owner. Most tests build the dialog with no owner. The placement tests first show a real
 * QMainWindow so that its frame geometry is settled before the dialog is measured against it.
 * Usage lines are checked by 1-based line number, which lineAt turns into a list index.
 */
#include "app/AboutDialog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <set>

namespace gw {
namespace {

// Takes a 1-based line number. QStringList::value returns an empty string for any number outside
// 1..size, so a missing line compares as empty instead of reading out of range.
QString lineAt(const QStringList& lines, int number) { return lines.value(number - 1); }

TEST(AboutDialog, WindowIsAFixedModalDialogOwnedByItsWindow) {
    QMainWindow owner;
    AboutDialog dialog(&owner);
    EXPECT_EQ(dialog.objectName(), "frmAbout");
    EXPECT_EQ(dialog.windowTitle(), "About Glyphwright");
    EXPECT_TRUE(dialog.isModal());
    EXPECT_EQ(dialog.parentWidget(), &owner);
    EXPECT_TRUE(dialog.isWindow());
    // Equal minimum and maximum sizes are what keep the dialog from being resized.
    EXPECT_EQ(dialog.minimumSize(), QSize(391, 242));
    EXPECT_EQ(dialog.maximumSize(), QSize(391, 242));
    const Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(dialog.windowIcon().isNull());
}

// The owner passed in may be any widget; the dialog's parent must be that widget's top-level
// window, not the button itself.
TEST(AboutDialog, OwnerGivenByAChildControlIsItsWindow) {
    QMainWindow owner;
    auto* button = new QPushButton(&owner);
    owner.setCentralWidget(button);
    AboutDialog dialog(button);
    EXPECT_EQ(dialog.parentWidget(), &owner);
}

TEST(AboutDialog, ControlsSitAtTheirPlaces) {
    AboutDialog dialog(nullptr);
    // Each rectangle is a geometry relative to the dialog's client area, as QWidget::geometry
    // reports it.
    const struct {
        const char* name;
        QRect rect;
    } cases[] = {
        {"picIcon", QRect(16, 16, 36, 36)},   {"Label1", QRect(56, 20, 321, 25)},
        {"lblVersion", QRect(16, 56, 273, 15)}, {"List1", QRect(16, 80, 361, 121)},
        {"cmdOK", QRect(152, 216, 98, 23)},
    };
    for (const auto& c : cases) {
        auto* w = dialog.findChild<QWidget*>(c.name);
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_EQ(w->geometry(), c.rect) << c.name;
    }
    EXPECT_EQ(dialog.findChild<QLabel*>("lblVersion")->text(), "Version 1.0.2");
    auto* ok = dialog.findChild<QPushButton*>("cmdOK");
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_TRUE(ok->isDefault());
}

TEST(AboutDialog, TitleFitsItsLabelInWhateverSerifFaceIsInstalled) {
    AboutDialog dialog(nullptr);
    auto* title = dialog.findChild<QLabel*>("Label1");
    EXPECT_EQ(title->text(), AboutDialog::title());
    EXPECT_TRUE(title->text().contains("Glyphwright"));
    EXPECT_TRUE(title->text().contains("RCF Font Converter"));
    EXPECT_TRUE(title->text().contains("Editor"));
    // Only an upper bound on the point size is checked, and the title's advance is measured in the
    // label's own font, so the test holds whichever serif face the system substitutes.
    EXPECT_LE(title->font().pointSizeF(), 15.75);
    EXPECT_LE(QFontMetrics(title->font()).horizontalAdvance(title->text()), title->width());
}

TEST(AboutDialog, UsageTextHasItsLinesAtTheirNumbers) {
    AboutDialog dialog(nullptr);
    auto* list = dialog.findChild<QListWidget*>("List1");
    ASSERT_NE(list, nullptr);
    // Exactly 130 lines; the numbered cases below and LinesOutsideTheParagraphsAreEmpty both rely
    // on this count.
    ASSERT_EQ(list->count(), 130);
    QStringList shown;
    for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
    EXPECT_EQ(shown, AboutDialog::usageLines());

    const QString rule(53, QLatin1Char('#'));
    const struct {
        int number;
        QString text;
    } cases[] = {
        {1, AboutDialog::title()},
        {3, "v1.0.2"},
        {6, "Glyphwright developers"},
        {21, "Use of the tool:"},
        {23, "Step 1. Load in an existing RCF font. "},
        {29, "Step 2. Select a Typeface to edit. "},
        {42, "Step 3. Choose a Font."},
        {49, "Step 4. Render the Font."},
        {66, "Step 5. Repeat, Lather, Rinse."},
        {73, "Step 6. Save the Font."},
        {79, "Step 7. Using the file."},
        {85, rule},
        {87, "V 1.0.1 UPDATE - Sept 03"},
        {98, "N.B. Recommended screen size for this editor is 1024 X 768."},
        {100, rule},
        {105, rule},
        {107, "V 1.0.2 UPDATE - Oct 03"},
        {115, rule},
        {122, "I hope you find this tool useful!"},
        {124, "Enjoy,"},
    };
    for (const auto& c : cases) EXPECT_EQ(lineAt(shown, c.number), c.text) << "line " << c.number;

    EXPECT_TRUE(lineAt(shown, 8).contains("September 2003"));
    EXPECT_TRUE(lineAt(shown, 9).contains("October 2003"));
    EXPECT_TRUE(lineAt(shown, 130).contains("2003"));
    EXPECT_TRUE(shown.mid(124, 5).contains("Glyphwright developers"));  // between "Enjoy," and the date

    // The two mouse-button lines follow each other inside the first update block.
    const int left = shown.indexOf("Left mouse button draws the selected colour, right mouse ") + 1;
    // indexOf gives a 0-based index or -1, and the +1 above makes it a line number. A missing line
    // becomes 0 and fails this bound; 85 and 100 are the rules around the first update block.
    EXPECT_GT(left, 85);
    EXPECT_LT(left, 100);
    EXPECT_EQ(lineAt(shown, left + 1), "button draws black to erase.");
}

// Each range lists one paragraph's lines. Both ends must be non-empty and every line outside the
// ranges empty, so a range drawn one line too wide or too narrow fails.
TEST(AboutDialog, LinesOutsideTheParagraphsAreEmpty) {
    // Paragraph ranges, inclusive; everything else must be an empty line.
    const std::pair<int, int> ranges[] = {{1, 1},   {3, 3},   {6, 6},   {8, 9},    {11, 13},
                                          {15, 19}, {21, 21}, {23, 26}, {29, 39},  {42, 46},
                                          {49, 63}, {66, 70}, {73, 76}, {79, 82},  {85, 100},
                                          {105, 115}, {122, 130}};
    std::set<int> inside;
    for (auto [first, last] : ranges)
        for (int n = first; n <= last; ++n) inside.insert(n);
    const QStringList lines = AboutDialog::usageLines();
    for (int n = 1; n <= 130; ++n) {
        if (!inside.count(n)) {
            EXPECT_TRUE(lineAt(lines, n).isEmpty()) << "line " << n;
        }
    }
    for (auto [first, last] : ranges) {
        EXPECT_FALSE(lineAt(lines, first).isEmpty()) << "line " << first;
        EXPECT_FALSE(lineAt(lines, last).isEmpty()) << "line " << last;
    }
}

TEST(AboutDialog, EnterAndEscCloseIt) {
    const struct {
        const char* target;  // the control that has the key, or the dialog itself
        Qt::Key key;
        int result;
    } cases[] = {
        {"", Qt::Key_Return, QDialog::Accepted},     {"", Qt::Key_Enter, QDialog::Accepted},
        {"", Qt::Key_Escape, QDialog::Rejected},     {"List1", Qt::Key_Return, QDialog::Accepted},
        {"List1", Qt::Key_Escape, QDialog::Rejected}, {"cmdOK", Qt::Key_Escape, QDialog::Rejected},
    };
    for (const auto& c : cases) {
        AboutDialog dialog(nullptr);
        // A fresh dialog per case, with its result set to -1 first, so Accepted (1) or Rejected
        // (0) can only come from the key press.
        dialog.setResult(-1);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // An empty target name sends the key to the dialog itself instead of a child control.
        QWidget* target = *c.target ? dialog.findChild<QWidget*>(c.target) : &dialog;
        QTest::keyClick(target, c.key);
        EXPECT_FALSE(dialog.isVisible()) << c.target << " key " << c.key;
        EXPECT_EQ(dialog.result(), c.result) << c.target << " key " << c.key;
    }
}

TEST(AboutDialog, OkButtonClosesIt) {
    AboutDialog dialog(nullptr);
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(AboutDialog, EtchedSeparatorIsGreyOverWhite) {
    AboutDialog dialog(nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Rows 208 and 209 of the grabbed image must be a grey line over a white one at the left,
    // middle and right of the dialog.
    const QImage image = dialog.grab().toImage();
    for (int x : {16, 200, 378}) {
        EXPECT_EQ(QColor(image.pixel(x, 208)), QColor(128, 128, 128)) << x;
        EXPECT_EQ(QColor(image.pixel(x, 209)), QColor(Qt::white)) << x;
    }
    EXPECT_EQ(QColor(image.pixel(20, 18)), QColor(192, 192, 192));  // icon box corner
}

TEST(AboutDialog, ShowAboutRunsModalCentredOverTheOwnerAndReturnsOnEsc) {
    QMainWindow owner;
    owner.setGeometry(60, 50, 520, 380);  // on screen, so Qt need not pull the dialog in
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));

    // Two rounds show that the dialog can be opened again after Esc has closed it.
    for (int round = 0; round < 2; ++round) {  // it can be opened again
        QRect seen;  // outer rectangle
        int lines = 0;
        bool ownerBlocked = false;
        // showAbout blocks in a modal loop, so the checks run from a zero-delay timer that fires
        // inside that loop, records what it sees, then presses Esc to end the loop.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<AboutDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            seen = dialog->frameGeometry();
            lines = dialog->findChild<QListWidget*>("List1")->count();
            ownerBlocked = QApplication::activeModalWidget() != &owner;
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        AboutDialog::showAbout(&owner);
        EXPECT_TRUE(ownerBlocked);
        EXPECT_EQ(lines, 130);
        // The two centres may differ by at most one pixel in total.
        EXPECT_LE((seen.center() - owner.frameGeometry().center()).manhattanLength(), 1);
    }
    // After both rounds no modal window is left open.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(AboutDialog, StaysOnTheScreenWhenItsOwnerIsPartlyOff) {
    QMainWindow owner;
    const QRect screen = owner.screen()->availableGeometry();
    // The owner's top-left is 100 by 80 pixels in from the bottom-right of the available area, so
    // most of the 600x400 window lies off screen, and a dialog centred on it would too.
    owner.setGeometry(screen.right() - 100, screen.bottom() - 80, 600, 400);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    AboutDialog dialog(&owner);
    dialog.show();
    EXPECT_TRUE(screen.contains(dialog.frameGeometry())) << dialog.frameGeometry().x() << ","
                                                         << dialog.frameGeometry().y();
}

}  // namespace
}  // namespace gw
