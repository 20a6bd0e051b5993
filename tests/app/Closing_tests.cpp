/*
 * Tests closing the real main window. A font is built and written once per test, and each case
 * opens it in a fresh window. The close is then checked for the unsaved question it asks, whether
 * the file on disk changed, and what placement it leaves in the Glyphwright settings. A FileWriter
 * subclass can refuse its commit step, so a failing save can be tested. The settings are cleared
 * before and after each test, and again in the case loops, so any stored placement can only come
 * from the close under test.
 */
#include <QAction>
#include <QSaveFile>
#include <QScrollBar>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QWindow>

#include "app/WindowPlacement.h"
#include "gui/GuiFixture.h"
#include "rcf/FileWriter.h"

namespace gw::testsupport {
namespace {

// The real writer, whose rename can be made to fail.
class RenameRefusingWriter : public FileWriter {
public:
    // While true, every commit fails without calling the base writer; the case loop sets it back
    // to false after each case.
    bool refuse = false;

protected:
    bool commit(const QByteArray& temporary, const QByteArray& target, QString& why) override {
        return refuse ? false : FileWriter::commit(temporary, target, why);
    }
};

// Closing the real main window: what it asks, what it saves and what it
// stores in the settings.
class Closing : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        font_ = buildRcf(demoLikePlan(1));
        path_ = writeFont(font_);
        freshWindow();
        // The settings are cleared after freshWindow, so nothing stored while the window opened
        // the font can count as a stored placement.
        QSettings(QStringLiteral("Glyphwright"), QStringLiteral("Glyphwright")).clear();
    }
    void TearDown() override {
        GuiFixture::TearDown();
        QSettings(QStringLiteral("Glyphwright"), QStringLiteral("Glyphwright")).clear();
    }
    // A new window with the font freshly written and opened.
    void freshWindow() {
        // The old window is destroyed before the model it was built on is replaced.
        window_.reset();
        model_ = std::make_unique<FontModel>();
        window_ = std::make_unique<MainWindow>(*model_, &prompter_, &writer_);
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        // The font is rewritten each time, so a save made in an earlier case does not carry over
        // into the next case's file comparison.
        ASSERT_TRUE(writeFile(path_, font_.bytes));
        prompter_.messages.clear();
        open(path_);
        // Opening the font must raise no message at all.
        ASSERT_TRUE(prompter_.messages.isEmpty());
    }
    void copyAGlyph() {
        ui().HScroll1->setValue(40);
        // Every point of the 201 x 201 capture is set to 9 before the copy, so the copied glyph at
        // position 40 counts as an unsaved edit.
        for (int x = 0; x < 201; ++x)
            for (int y = 0; y < 201; ++y) model().setCapture(x, y, 9);
        ui().Command7->click();
        ASSERT_TRUE(state().hasUnsavedEdits());
    }
    // The presence of Settings/MainLeft is taken as the sign that a placement was stored.
    static bool placementStored() {
        return QSettings(QStringLiteral("Glyphwright"), QStringLiteral("Glyphwright")).contains("Settings/MainLeft");
    }
    static Placement storedPlacement() {
        QSettings settings(QStringLiteral("Glyphwright"), QStringLiteral("Glyphwright"));
        return readPlacement(settings);
    }

    RenameRefusingWriter writer_;
    BuiltRcf font_;
    QString path_;
};

TEST_F(Closing, WithUnsavedEditsTheAnswerDecidesWhetherTheWindowCloses) {
    using Choice = Prompter::UnsavedChoice;
    struct Case {
        const char* name;
        Choice answer;
        bool saveFails;
        bool closes;
        bool fileWritten;
    };
    // A failed save must leave the window open, because the edits are still unsaved.
    const Case cases[] = {
        {"discard", Choice::Discard, false, true, false},
        {"save", Choice::Save, false, true, true},
        {"save, but the save fails", Choice::Save, true, false, false},
        {"cancel", Choice::Cancel, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshWindow();
        QSettings(QStringLiteral("Glyphwright"), QStringLiteral("Glyphwright")).clear();
        copyAGlyph();
        // Each close must ask the unsaved question exactly once more than before it.
        const int asked = prompter_.unsavedAsked;
        prompter_.messages.clear();
        prompter_.unsavedAnswer = c.answer;
        writer_.refuse = c.saveFails;

        EXPECT_EQ(window().close(), c.closes);
        EXPECT_EQ(prompter_.unsavedAsked, asked + 1);
        EXPECT_EQ(window().isVisible(), !c.closes);
        // The file counts as written when its bytes differ from those freshWindow wrote.
        EXPECT_EQ(readFile(path_) != font_.bytes, c.fileWritten);
        // A placement is stored only when the window really closes.
        EXPECT_EQ(placementStored(), c.closes);
        // A window that stays open keeps the edits, to be saved another way.
        if (!c.closes) {
            EXPECT_TRUE(state().hasUnsavedEdits());
        }
        // Only the failed save has something to say.
        EXPECT_EQ(prompter_.messages.size(), c.saveFails ? 1 : 0) << prompter_.messages.join("|").toStdString();
        // Reset here, so the next case's freshWindow and copy are not affected.
        writer_.refuse = false;
    }
}

TEST_F(Closing, WithoutEditsNothingIsAsked) {
    // Nothing edited since the open, or edits saved already.
    EXPECT_TRUE(window().close());
    EXPECT_EQ(prompter_.unsavedAsked, 0);

    freshWindow();
    copyAGlyph();
    trigger("mnuFileSave");
    ASSERT_FALSE(state().hasUnsavedEdits());
    EXPECT_TRUE(window().close());
    EXPECT_EQ(prompter_.unsavedAsked, 0);
}

// 96 dpi, so 15 units a pixel.
Placement inUnits(const QRect& r) {
    // Worked example: x 40 gives 600 and width 980 gives 14700.
    return Placement{float(r.x() * 15), float(r.y() * 15), float(r.width() * 15), float(r.height() * 15)};
}

TEST_F(Closing, StoresTheOuterRectangleUnlessMinimisedWhicheverWayTheWindowIsClosed) {
    ASSERT_EQ(placementDpi(&window()), 96);
    enum class Way { ExitItem, CloseBox };
    enum class State { Normal, Maximised, Minimised };
    struct Case {
        const char* name;
        Way way;
        State state;
    };
    const Case cases[] = {
        {"File, Exit", Way::ExitItem, State::Normal},
        {"close box", Way::CloseBox, State::Normal},
        {"maximised", Way::ExitItem, State::Maximised},
        {"minimised", Way::CloseBox, State::Minimised},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshWindow();
        {
            QSettings settings(QStringLiteral("Glyphwright"), QStringLiteral("Glyphwright"));
            // Placement{1, 2, 3, 4} is stored first, so a minimised close, which must store
            // nothing, shows up as these values left in place.
            storePlacement(settings, Placement{1, 2, 3, 4});
        }
        applyOuterRect(&window(), QRect(40, 30, 980, 700));
        if (c.state == State::Maximised) {
            window().showMaximized();
            ASSERT_TRUE(QTest::qWaitFor([&] { return window().isMaximized(); }));
            QTest::qWait(20);
        }
        if (c.state == State::Minimised) {
            window().showMinimized();
            ASSERT_TRUE(QTest::qWaitFor([&] { return window().isMinimized(); }));
        }
        const QRect outer = window().frameGeometry();
        if (c.state == State::Normal) {
            ASSERT_EQ(outer, QRect(40, 30, 980, 700));
        }
        if (c.state == State::Maximised) {
            // A maximised window's frame must differ from the normal rectangle, so the stored
            // placement can show which one was taken.
            ASSERT_NE(outer, QRect(40, 30, 980, 700));
        }

        // Both the Exit item and closing the window handle must store the placement, and neither
        // asks anything, since no edits were made.
        if (c.way == Way::ExitItem)
            trigger("mnuFileExit");
        else
            window().windowHandle()->close();  // as the window system's close box does
        EXPECT_FALSE(window().isVisible());
        EXPECT_EQ(prompter_.unsavedAsked, 0);
        const Placement expected = c.state == State::Minimised ? Placement{1, 2, 3, 4} : inUnits(outer);
        EXPECT_EQ(storedPlacement(), expected);
        if (c.state == State::Normal) {
            // 40, 30, 980 and 700 pixels times 15 give 600, 450, 14700 and 10500.
            EXPECT_EQ(storedPlacement(), (Placement{600, 450, 14700, 10500}));
        }
    }
}

}  // namespace
}  // namespace gw::testsupport
