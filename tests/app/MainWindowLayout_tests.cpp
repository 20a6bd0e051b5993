/*
 * Pins down the main window as it opens with no file loaded. It checks each named control's widget
 * kind, place on the drawing surface, caption, and enabled and checked state. It also checks the
 * slider ranges, the column separators and colours, the status bar's place and panels, and the
 * menus with their access keys. Controls are looked up by object name, so renaming one breaks
 * these tests. The fixture first resizes the window to the designed client size. Kind, kindName
 * and isKind turn each expected kind into a Qt class test with a readable failure message, and
 * shownText reduces any control to one string that can be compared.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

#include <algorithm>

#include "gui/GuiFixture.h"

namespace gw::testsupport {
namespace {

// The window as it opens, before any file: every control of the layout with
// its kind, place, caption and enabled state.
class MainWindowLayout : public GuiFixture {
protected:
    void SetUp() override {
        // The shared setup runs first, so the window exists before it is resized.
        GuiFixture::SetUp();
        // The designed client area, whatever size the window first opened at.
        window().resize(955, 667 + window().menuBar()->height());
        // Lets the resize and the resulting layout settle before any test reads a geometry.
        QCoreApplication::processEvents();
    }
    // Returns null for a name no child widget has.
    QWidget* control(const char* name) { return window().findChild<QWidget*>(QString::fromLatin1(name)); }
};

// The control kinds the layout table can ask for. Each one maps to a single class test in isKind.
enum class Kind { Label, TextField, MultiLineField, ListBox, ProgressBar, Selector, CheckBox, Frame, Button, Slider };

// Used only for wording failure messages. The return after the switch covers a value outside the
// enumerators.
const char* kindName(Kind k) {
    switch (k) {
    case Kind::Label: return "label";
    case Kind::TextField: return "text field";
    case Kind::MultiLineField: return "multi-line text field";
    case Kind::ListBox: return "list box";
    case Kind::ProgressBar: return "progress bar";
    case Kind::Selector: return "drop-down list with an editable text part";
    case Kind::CheckBox: return "check box";
    case Kind::Frame: return "frame with a single-line border";
    case Kind::Button: return "button";
    case Kind::Slider: return "horizontal slider";
    }
    return "";
}

// Matches by qobject_cast, so subclasses count: any horizontal QAbstractSlider, whether scroll bar
// or slider, passes as Slider. Check boxes are buttons too, but only a QPushButton passes as
// Button.
bool isKind(QWidget* w, Kind k) {
    switch (k) {
    case Kind::Label: return qobject_cast<QLabel*>(w);
    case Kind::TextField: return qobject_cast<QLineEdit*>(w);
    case Kind::MultiLineField: return qobject_cast<QPlainTextEdit*>(w);
    case Kind::ListBox: return qobject_cast<QListWidget*>(w);
    case Kind::ProgressBar: return qobject_cast<QProgressBar*>(w);
    case Kind::Selector: {
        auto* combo = qobject_cast<QComboBox*>(w);
        // A combo box that cannot be edited fails, since a selector must have a text part the user
        // can type into.
        return combo && combo->isEditable();
    }
    case Kind::CheckBox: return qobject_cast<QCheckBox*>(w);
    case Kind::Frame: {
        // A plain frame (not a label or other framed control) with a one-pixel box.
        auto* frame = qobject_cast<QFrame*>(w);
        // QLabel derives from QFrame, so without the label check a boxed label would also pass as
        // a frame.
        return frame && !qobject_cast<QLabel*>(w) && frame->frameShape() == QFrame::Box && frame->lineWidth() == 1;
    }
    case Kind::Button: return qobject_cast<QPushButton*>(w);
    case Kind::Slider: {
        auto* slider = qobject_cast<QAbstractSlider*>(w);
        // A vertical slider or scroll bar is rejected.
        return slider && slider->orientation() == Qt::Horizontal;
    }
    }
    return false;
}

// The caption or the initial text a control shows.
QString shownText(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return e->toPlainText();
    // A combo with any items reports a fixed placeholder instead of its items, so the table can
    // expect a filled list without spelling it out. An empty combo reports its current text.
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->count() ? QStringLiteral("<items>") : c->currentText();
    // A list widget works the same way: any entries give the placeholder, and no entries give an
    // empty string.
    if (auto* l = qobject_cast<QListWidget*>(w)) return l->count() ? QStringLiteral("<lines>") : QString();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    // Frames, sliders and the progress bar have no caption and yield an empty string.
    return QString();
}

TEST_F(MainWindowLayout, EveryControlHasItsKindPlaceCaptionAndEnabledState) {
    // One expected control. A row that leaves out checked keeps -1, which marks a control that is
    // not a check box.
    struct Row {
        const char* name;
        Kind kind;
        QString text;
        QRect geometry;
        bool enabled;
        int checked = -1;  // check boxes: 1 checked, 0 clear
    };
    // Geometry is x, y, width, height on the drawing surface. Captions are compared exactly, so
    // spacing and case count.
    const Row rows[] = {
        {"Label1(2)", Kind::Label, "Path Name", {8, 8, 89, 25}, true},
        {"Text14", Kind::TextField, "", {96, 8, 249, 19}, true},
        {"Label1(3)", Kind::Label, "Font Name", {8, 32, 89, 25}, true},
        {"Text1", Kind::TextField, "", {96, 32, 249, 19}, true},
        {"List1", Kind::ListBox, "", {8, 56, 337, 433}, true},
        {"ProgressBar1", Kind::ProgressBar, "", {8, 496, 337, 25}, true},
        {"Label8", Kind::Label, "Typeface", {360, 8, 113, 17}, true},
        {"Combo1", Kind::Selector, "", {360, 24, 121, 21}, false},
        {"Label9", Kind::Label, "Block", {488, 8, 49, 17}, true},
        {"Combo2", Kind::Selector, "", {488, 24, 49, 21}, false},
        {"Check6", Kind::CheckBox, "AutoJustify", {544, 24, 73, 17}, true, 1},
        {"Text15", Kind::MultiLineField, "", {360, 48, 177, 43}, false},
        {"Label7", Kind::Label, "Font Character Block", {496, 96, 129, 17}, true},
        {"Image1", Kind::Frame, "", {360, 96, 128, 128}, true},
        {"Check5", Kind::CheckBox, "Outline", {360, 224, 57, 17}, true, 0},
        {"GlyphImage(0)", Kind::Frame, "", {360, 256, 89, 81}, true},
        {"Label4", Kind::Label, "Character", {672, 8, 57, 25}, true},
        {"HScroll1", Kind::Slider, "", {672, 24, 209, 17}, false},
        {"Text4", Kind::TextField, "33", {888, 24, 33, 19}, false},
        {"Command6", Kind::Button, "Render NewGlyph", {752, 48, 105, 17}, false},
        {"Command5", Kind::Button, "Choose Font", {672, 56, 73, 25}, false},
        {"Command7", Kind::Button, "Copy Glyph", {864, 56, 65, 25}, false},
        {"Command10", Kind::Button, "Render Old Glyph", {752, 72, 105, 17}, false},
        {"Label6", Kind::Label, "", {672, 96, 129, 129}, true},
        {"Label5", Kind::Label, "A", {720, 144, 81, 81}, true},
        {"Label10", Kind::Label, "Glyph", {808, 96, 57, 17}, true},
        {"Text13", Kind::TextField, "A", {904, 96, 25, 19}, false},
        {"Label11", Kind::Label, "Top adjust", {808, 120, 73, 17}, true},
        {"Text9", Kind::TextField, "0", {904, 120, 25, 19}, false},
        {"Label12", Kind::Label, "Left adjust", {808, 144, 81, 17}, true},
        {"Text10", Kind::TextField, "0", {904, 144, 25, 19}, false},
        {"Check1", Kind::CheckBox, "0-9", {808, 168, 49, 17}, true, 1},
        {"Check2", Kind::CheckBox, "A-Z", {808, 184, 49, 17}, true, 1},
        {"Check3", Kind::CheckBox, "a-z", {808, 200, 49, 17}, true, 1},
        {"Check4", Kind::CheckBox, "rest", {808, 216, 41, 17}, true, 1},
        {"Command8", Kind::Button, "BATCH", {856, 168, 73, 65}, false},
        {"HScroll2", Kind::Slider, "", {672, 232, 105, 17}, true},
        {"Text16", Kind::TextField, "", {784, 232, 17, 19}, true},
        {"Glyphimager", Kind::Frame, "", {672, 256, 84, 84}, true},
    };
    for (const Row& r : rows) {
        // Tags every failure inside the loop with the control's name.
        SCOPED_TRACE(r.name);
        QWidget* w = control(r.name);
        // An ASSERT inside the loop ends the whole test at the first missing control.
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(isKind(w, r.kind)) << "not a " << kindName(r.kind) << " but a " << w->metaObject()->className();
        EXPECT_EQ(w->parentWidget(), ui().surface);  // positions are on the drawing surface
        EXPECT_EQ(w->geometry(), r.geometry);
        EXPECT_EQ(shownText(w), r.text);
        // In the table the selectors, the character slider, several text fields and the buttons
        // all start disabled.
        EXPECT_EQ(w->isEnabled(), r.enabled);
        // isVisible is true only when the widget and each of its ancestors are shown, so this also
        // catches a hidden parent.
        EXPECT_TRUE(w->isVisible());
        if (r.checked >= 0) {
            // Only check box rows set checked to 0 or 1, so the cast finds a check box here.
            EXPECT_EQ(qobject_cast<QCheckBox*>(w)->isChecked(), r.checked == 1);
        }
        if (auto* field = qobject_cast<QLineEdit*>(w)) {
            // Even the disabled text fields are not read-only: they are closed to input by being
            // disabled.
            EXPECT_FALSE(field->isReadOnly());
        }
    }

    // The ranges of the sliders and the progress bar.
    struct Range {
        const char* name;
        // A step of -1 in the table means that step is not checked.
        int minimum, maximum, value, singleStep, pageStep;
    };
    // HScroll1 runs from 0 to 213 and moves by one for both a click and a page. HScroll2 runs from
    // 0 to 255, starts at its maximum, and has its steps left unchecked.
    for (const Range& r : {Range{"HScroll1", 0, 213, 0, 1, 1}, Range{"HScroll2", 0, 255, 255, -1, -1}}) {
        SCOPED_TRACE(r.name);
        auto* slider = qobject_cast<QAbstractSlider*>(control(r.name));
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(slider->minimum(), r.minimum);
        EXPECT_EQ(slider->maximum(), r.maximum);
        EXPECT_EQ(slider->value(), r.value);
        if (r.singleStep >= 0) {
            EXPECT_EQ(slider->singleStep(), r.singleStep);
        }
        if (r.pageStep >= 0) {
            EXPECT_EQ(slider->pageStep(), r.pageStep);
        }
    }
    // The progress bar starts empty on a 0 to 100 scale.
    auto* progress = qobject_cast<QProgressBar*>(control("ProgressBar1"));
    EXPECT_EQ(progress->minimum(), 0);
    EXPECT_EQ(progress->maximum(), 100);
    EXPECT_EQ(progress->value(), 0);

    // The two caption labels have their own font.
    for (const char* name : {"Label1(2)", "Label1(3)"}) {
        // Only the two captions beside the path and font name fields are checked for this family
        // at 12 points.
        EXPECT_EQ(control(name)->font().family(), "MS Sans Serif") << name;
        EXPECT_EQ(control(name)->font().pointSize(), 12) << name;
    }
}

TEST_F(MainWindowLayout, DrawingSurfaceStartsAtTheClientAreasCornerAndSeparatorsDivideTheColumns) {
    // The surface's top-left corner sits at the window's left edge, one pixel below the menu bar's
    // last row.
    EXPECT_EQ(ui().surface->mapTo(&window(), QPoint(0, 0)), QPoint(0, window().menuBar()->geometry().bottom() + 1));
    // Two vertical lines, at x = 352 and x = 664, from y = 0 to y = 528: in
    // those columns the screen differs from the window's background, beside
    // them it does not.
    const QImage shown = grabShown();
    // The coordinates below are surface coordinates, which only hold if the grab covers exactly
    // the surface.
    ASSERT_EQ(shown.size(), ui().surface->size());
    // The background is read at a spot below the panels, then confirmed at (620, 300) between the
    // columns.
    const QRgb background = shown.pixel(600, 540);  // the band under the panels, right of the preview text
    ASSERT_EQ(shown.pixel(620, 300), background);
    for (int x : {352, 664}) {
        // Each line covers y from 0 through 528: both ends and points in between differ from the
        // background.
        for (int y : {0, 1, 100, 264, 527, 528}) EXPECT_NE(shown.pixel(x, y), background) << x << "," << y;
        // One pixel past the end, and again further down at 540, the band is plain background.
        EXPECT_EQ(shown.pixel(x, 529), background) << x;
        EXPECT_EQ(shown.pixel(x, 540), background) << x;
        for (int y : {100, 400}) {
            // Four pixels to either side is background, so each line is at most seven pixels wide.
            EXPECT_EQ(shown.pixel(x - 4, y), background) << x << "," << y;
            EXPECT_EQ(shown.pixel(x + 4, y), background) << x << "," << y;
        }
    }
    // The backdrop behind the RenderLabel shows the system's menu-text colour.
    const QColor menuText = QApplication::palette("QMenu").color(QPalette::Active, QPalette::WindowText);
    // Label6 spans x 672 to 800 and y 96 to 224, so its two corners show the menu-text colour.
    // (719, 143) lies just above and left of Label5 at (720, 144), still on the backdrop, and
    // (801, 150) is one pixel right of Label6.
    EXPECT_EQ(QColor(shown.pixel(672, 96)), menuText);
    EXPECT_EQ(QColor(shown.pixel(800, 224)), menuText);
    EXPECT_EQ(QColor(shown.pixel(719, 143)), menuText);
    EXPECT_NE(QColor(shown.pixel(801, 150)), menuText);
    // Label5's text takes the highlighted-text colour through its own palette.
    EXPECT_EQ(ui().Label5->palette().color(QPalette::Active, QPalette::WindowText),
              QApplication::palette().color(QPalette::Active, QPalette::HighlightedText));
}

TEST_F(MainWindowLayout, StatusBarKeepsToTheBottomEdgeWhileTheControlsStay) {
    QStatusBar* bar = window().statusBar();
    // The bar is found by its object name.
    ASSERT_EQ(bar->objectName(), "sbStatusBar");
    const QPoint origin = ui().surface->mapTo(&window(), QPoint(0, 0));
    // In surface coordinates the bar sits at y 649 with height 18, so it ends at 667, the bottom
    // of the designed client area, and spans the full 955-pixel width.
    EXPECT_EQ(bar->geometry().translated(-origin), QRect(0, 649, 955, 18));

    // Growing the window may move only the status bar: the controls keep their fixed places and do
    // not stretch.
    window().resize(1200, 900);
    QCoreApplication::processEvents();
    // bottom() is the last row inside the bar, so it equals the height minus one.
    EXPECT_EQ(bar->geometry().bottom(), window().height() - 1);
    EXPECT_EQ(bar->geometry().left(), 0);
    EXPECT_EQ(bar->width(), 1200);
    EXPECT_EQ(ui().Command8->geometry(), QRect(856, 168, 73, 65));
    EXPECT_EQ(ui().surface->mapTo(&window(), QPoint(0, 0)), origin);
}

TEST_F(MainWindowLayout, StatusBarShowsStatusTheDateAndATickingTime) {
    QList<QLabel*> panels = window().statusBar()->findChildren<QLabel*>();
    // Hidden labels are dropped so that only the shown panels are counted.
    panels.erase(std::remove_if(panels.begin(), panels.end(), [](QLabel* l) { return !l->isVisible(); }), panels.end());
    ASSERT_EQ(panels.size(), 3);
    // Sorted left to right, the panels are the status text, then the date, then the time.
    std::sort(panels.begin(), panels.end(), [](QLabel* a, QLabel* b) { return a->x() < b->x(); });
    QLabel* text = panels[0];
    QLabel* date = panels[1];
    QLabel* time = panels[2];
    EXPECT_EQ(text->text(), "Status");
    // The status panel takes the width left over, so it is wider than the other two together.
    EXPECT_GT(text->width(), date->width() + time->width());  // it takes the width the others leave

    // The date in the locale's short form, the time as hours, minutes and
    // seconds on a 24-hour clock.
    const QString today = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    // Yesterday is accepted too, for a run that crosses midnight between the panel's update and
    // this check.
    EXPECT_TRUE(date->text() == today || date->text() == QLocale().toString(QDate::currentDate().addDays(-1), QLocale::ShortFormat))
        << date->text().toStdString();
    auto near = [](const QString& shown) {
        const QTime now = QTime::currentTime();
        // A shown time one second either side of now passes, since the clock may tick between the
        // panel's update and this read.
        for (int s : {0, -1, 1})
            if (shown == now.addSecs(s).toString(QStringLiteral("HH:mm:ss"))) return true;
        return false;
    };
    EXPECT_TRUE(near(time->text())) << time->text().toStdString();
    // It ticks by itself: within a little more than a second it shows the next one.
    const QString first = time->text();
    // Waits up to 2.5 seconds for the text to change, which only happens if the panel updates
    // itself.
    EXPECT_TRUE(QTest::qWaitFor([&] { return time->text() != first; }, 2500));
    EXPECT_TRUE(near(time->text())) << time->text().toStdString();
}

TEST_F(MainWindowLayout, MenusHaveTheirCaptionsNamesAccessKeysAndSeparators) {
    struct Item {
        const char* text;  // "-" for a separator
        const char* name;
        int accessKey;     // 0 for none
        // Items are expected enabled unless the row says otherwise, and the separators in the
        // disabled menus state true outright.
        bool enabledAtStart = true;
    };
    struct Menu {
        const char* text;
        const char* name;
        int accessKey;
        std::vector<Item> items;
    };
    // Menus are listed in menu bar order. Each accessKey is the letter after & in the caption, and
    // an item with no &, such as Save Build Recipe, expects no access key.
    const Menu menus[] = {
        {"&File",
         "mnuFile",
         Qt::Key_F,
         {{"&Open...", "mnuFileOpen", Qt::Key_O},
          {"Open &Recent", "mnuFileRecent", Qt::Key_R},
          {"-", "mnuFileBar0", 0},
          {"&Save Entire Font", "mnuFileSave", Qt::Key_S},
          {"Save Current &Typeface", "mnuFileSaveAs", Qt::Key_T},
          {"Save &As...", "mnuFileSaveAsFile", Qt::Key_A},
          {"&Export Typeface...", "mnuFileExport", Qt::Key_E},
          {"I&mport Typeface...", "mnuFileImport", Qt::Key_M},
          {"Save Build Recipe...", "mnuFileSaveRecipe", 0},
          {"Save &Proof Sheet...", "mnuFileSaveProof", Qt::Key_P},
          {"-", "mnuFileBar1", 0},
          {"Propert&ies", "mnuFileProperties", Qt::Key_I},
          {"-", "mnuFileBar2", 0},
          {"E&xit", "mnuFileExit", Qt::Key_X}}},
        // Nothing to undo, redo, measure or go to before a font is open.
        {"&Edit",
         "mnuEdit",
         Qt::Key_E,
         {{"&Undo", "mnuEditUndo", Qt::Key_U, false},
          {"&Redo", "mnuEditRedo", Qt::Key_R, false},
          {"-", "mnuEditBar0", 0, true},
          {"Glyph &Metrics...", "mnuEditMetrics", Qt::Key_M, false},
          {"-", "mnuEditBar1", 0, true},
          {"&Go to Character...", "mnuEditGoTo", Qt::Key_G, false}}},
        // The glyph on screen: nothing to move to, render, copy or revert
        // before a font is open.
        {"&Glyph",
         "mnuGlyph",
         Qt::Key_G,
         {{"&Next Glyph", "mnuGlyphNext", Qt::Key_N, false},
          {"&Previous Glyph", "mnuGlyphPrevious", Qt::Key_P, false},
          {"-", "mnuGlyphBar0", 0, true},
          {"&Render NewGlyph", "mnuGlyphRender", Qt::Key_R, false},
          {"&Copy Glyph", "mnuGlyphCopy", Qt::Key_C, false},
          {"-", "mnuGlyphBar1", 0, true},
          {"Re&vert Glyph", "mnuGlyphRevert", Qt::Key_V, false},
          {"C&hanges...", "mnuGlyphChanges", Qt::Key_H, false},
          {"-", "mnuGlyphBarZoom", 0, true},
          {"Zoom &In", "mnuGlyphZoomIn", Qt::Key_I, true},
          {"Zoom O&ut", "mnuGlyphZoomOut", Qt::Key_U, true},
          {"&Actual Size", "mnuGlyphZoomReset", Qt::Key_A, true},
          {"Zoom &Window", "mnuGlyphZoomWindow", Qt::Key_W, true}}},
        // The render map's commands need an open font too.
        {"&Translate",
         "mnuTranslate",
         Qt::Key_T,
         {{"Render &Map...", "mnuTranslateMap", Qt::Key_M, false},
          {"Save Map &As...", "mnuTranslateSaveMap", Qt::Key_A, false},
          // "L" is Find Room for New Letters' key: this one takes "g".
          {"Plan a Lan&guage...", "mnuTranslatePlan", Qt::Key_G, false},
          {"-", "mnuTranslateBar0", 0, true},
          {"&Find Room for Mapped Slots", "mnuTranslateRoom", Qt::Key_F, false},
          {"&Batch Mapped Slots", "mnuTranslateBatch", Qt::Key_B, false},
          {"Find Room for New &Letters", "mnuTranslateRoomNew", Qt::Key_L, false},
          {"Batch &New Letters", "mnuTranslateBatchNew", Qt::Key_N, false},
          {"Render New Letters &Whole", "mnuTranslateWhole", Qt::Key_W, false},
          {"-", "mnuTranslateBar1", 0, true},
          {"Write Map into &Codes...", "mnuTranslateCodes", Qt::Key_C, false}}},
        {"&Help", "mnuHelp", Qt::Key_H, {{"&About ", "mnuHelpAbout", Qt::Key_A}}},
    };
    const QList<QAction*> bar = window().menuBar()->actions();
    // The bar must hold exactly these five menus, in this order.
    ASSERT_EQ(bar.size(), qsizetype(std::size(menus)));
    for (size_t m = 0; m < std::size(menus); ++m) {
        const Menu& want = menus[m];
        SCOPED_TRACE(want.text);
        QMenu* menu = bar[qsizetype(m)]->menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), want.text);
        EXPECT_EQ(menu->objectName(), want.name);
        // mnemonic reads the & in the title and gives Alt plus that letter.
        EXPECT_EQ(QKeySequence::mnemonic(menu->title()), QKeySequence(Qt::ALT | want.accessKey));
        const QList<QAction*> items = menu->actions();
        ASSERT_EQ(items.size(), qsizetype(want.items.size()));
        // Two items of one menu never share an access key: the key would
        // only move between them instead of running either.
        QList<QKeySequence> keys;
        // Separators and items with no & are skipped. Any key repeated within one menu fails, and
        // the failure names the item's text.
        for (QAction* a : items) {
            const QKeySequence key = QKeySequence::mnemonic(a->text());
            if (a->isSeparator() || key.isEmpty()) continue;
            EXPECT_FALSE(keys.contains(key)) << a->text().toStdString();
            keys << key;
        }
        for (size_t i = 0; i < want.items.size(); ++i) {
            const Item& item = want.items[i];
            QAction* a = items[qsizetype(i)];
            SCOPED_TRACE(item.name);
            EXPECT_EQ(a->objectName(), item.name);
            // The table marks a separator with "-", and a separator's caption is not compared.
            EXPECT_EQ(a->isSeparator(), QString(item.text) == "-");
            if (!a->isSeparator()) {
                EXPECT_EQ(a->text(), item.text);
                EXPECT_EQ(QKeySequence::mnemonic(a->text()),
                          item.accessKey ? QKeySequence(Qt::ALT | item.accessKey) : QKeySequence());
            }
            // Only an item with nothing to do is disabled; none is hidden, and
            // only the choice to render new letters whole can be checked.
            EXPECT_EQ(a->isEnabled(), item.enabledAtStart);
            // Checked by object name, so mnuTranslateWhole is the only item allowed to be
            // checkable.
            EXPECT_EQ(a->isCheckable(), a->objectName() == QLatin1String("mnuTranslateWhole"));
            EXPECT_TRUE(a->isVisible());
        }
    }
}

TEST_F(MainWindowLayout, AccessKeysOpenTheMenuAndRunTheItem) {
    window().activateWindow();
    // Alt+F must open the File menu as the active popup.
    QTest::keyClick(&window(), Qt::Key_F, Qt::AltModifier);
    auto* file = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->objectName(), "mnuFile");
    prompter_.nextFile.clear();  // the dialog is cancelled
    // O runs Open, so the prompter records exactly one file dialog. Once the menu closes, no popup
    // should remain.
    QTest::keyClick(file, Qt::Key_O);
    EXPECT_EQ(prompter_.fileDialogs, 1);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

}  // namespace
}  // namespace gw::testsupport
