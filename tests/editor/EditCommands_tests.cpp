#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "editor/FontHistory.h"
#include "editor/TypefaceExchange.h"
#include "exchange/FontExchange.h"
#include "gui/GuiFixture.h"
#include "rcf/LoadedFont.h"
#include "views/PreviewView.h"

namespace gw::testsupport {
namespace {

// The bytes a file gives once opened, as fontBytes reads them.
std::vector<uint8_t> openedBytes(const QString& path, int typefaces) {
    LoadedFont loaded;
    QString error;
    EXPECT_TRUE(loadFont(path, loaded, error)) << error.toStdString();
    return loaded.model ? fontBytes(*loaded.model, typefaces) : std::vector<uint8_t>();
}

// Sees the window hide: a close that went through.
class HideWatcher : public QObject {
public:
    std::function<void()> onHide;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && onHide) onHide();
        return QObject::eventFilter(watched, event);
    }
};

class EditCommands : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        pathA_ = writeFont(demoLikePlan(2), "a.rcf");
        // Another font of the same shape with other pixels.
        RcfPlan other = demoLikePlan(2);
        for (TypefacePlan& tf : other.typefaces) {
            const auto pixels = tf.pixels;
            tf.pixels = [pixels](int b, int r, int c) { return uint8_t(pixels(b, r, c) ^ 0x5a); };
        }
        pathB_ = writeFont(other, "b.rcf");
        bytesOf_[pathA_] = openedBytes(pathA_, 2);
        bytesOf_[pathB_] = openedBytes(pathB_, 2);
        open(pathA_);
        ASSERT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join(' ').toStdString();
        current_ = pathA_;
        chooseDejaVu(14);
        ui().Combo1->setCurrentIndex(0);
        ui().HScroll1->setValue(33);
        ASSERT_EQ(bytes(), bytesOf_[pathA_]);
        QApplication::setActiveWindow(&window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    }
    std::vector<uint8_t> bytes() const { return fontBytes(*model_, 2); }
    void tick(bool digits, bool upper, bool lower, bool rest) {
        ui().Check1->setChecked(digits);
        ui().Check2->setChecked(upper);
        ui().Check3->setChecked(lower);
        ui().Check4->setChecked(rest);
    }
    void runMetrics() {
        emit window().findChild<QMenu*>("mnuEdit")->aboutToShow();
        trigger("mnuEditMetrics");
    }

    // Runs `operation` with a close, an Open, a Ctrl+Z and a Copy Glyph click
    // (or a Ctrl+Z alone, as `arrivals` says) at every yield. A close or an
    // open that would lose edits is answered Cancel; one that goes on without
    // asking must find the font as its file holds it.
    void runWithInputAtEveryYield(const std::function<void()>& operation, Arrivals arrivals) {
        prompter_.unsavedAnswer = Prompter::UnsavedChoice::Cancel;
        prompter_.onChooseFontFile = [this] {
            lost_ += bytes() != bytesOf_[current_] ? 1 : 0;
            prompter_.nextFile = current_ == pathA_ ? pathB_ : pathA_;  // each open takes the other font
            current_ = prompter_.nextFile;
        };
        HideWatcher watcher;
        watcher.onHide = [this] { lost_ += bytes() != bytesOf_[current_] ? 1 : 0; };
        window().installEventFilter(&watcher);
        EXPECT_GT(runWhileCommandsArrive(operation, arrivals), 0);
        QTest::qWait(20);  // a close held off meanwhile is carried out now
        window().removeEventFilter(&watcher);
        prompter_.onChooseFontFile = nullptr;
    }
    // The history and the model agree: the unsaved state tells the truth, and
    // undoing every step gives the opened font.
    void expectHistoryAgreesWithModel(const char* what) {
        EXPECT_EQ(lost_, 0) << what << ": a close or an open lost an edit without asking";
        if (!state().hasUnsavedEdits()) {
            EXPECT_EQ(bytes(), bytesOf_[current_]) << what << ": the editor says nothing is unsaved";
        }
        EXPECT_LE(window().history().index(), window().history().count()) << what;
        while (window().history().undo()) {
        }
        EXPECT_EQ(bytes(), bytesOf_[current_]) << what << ": undoing every step";
    }

    QString pathA_, pathB_, current_;
    std::map<QString, std::vector<uint8_t>> bytesOf_;
    int lost_ = 0;
};

TEST_F(EditCommands, NoInputLandsInsideAnEditAnUndoOrARedo) {
    const QString tree = dir_.filePath("tree");
    {
        LoadedFont loaded;
        QString error;
        ASSERT_TRUE(loadFont(pathA_, loaded, error));
        ASSERT_TRUE(exportFont(loaded, tree, error)) << error.toStdString();
        QImage block(tree + "/01-Size1/block-001.png");
        block.invertPixels();
        ASSERT_TRUE(block.save(tree + "/01-Size1/block-001.png"));
    }
    // A render map reaching slots outside the range boxes' values.
    const QString mapped = dir_.filePath("mapped.csv");
    ASSERT_TRUE(writeFile(mapped, QStringLiteral("slot,character\n3,A\n40,\u017c\n99,\u0142\n101,q\n").toUtf8()));
    struct Case {
        const char* what;
        std::function<void()> before;  // outside the input
        std::function<void()> act;
    };
    const Case cases[] = {
        {"Copy Glyph", [] {}, [&] { ui().Command7->click(); }},
        {"a second Copy Glyph of the same glyph", [&] {
             ui().Command7->click();
             chooseDejaVu(20);
             ui().Command6->click();  // the capture in the larger face
         },
         [&] { ui().Command7->click(); }},
        {"BATCH", [&] { tick(true, false, false, false); }, [&] { ui().Command8->click(); }},
        {"Undo", [&] { ui().Command7->click(); }, [&] { trigger("mnuEditUndo"); }},
        {"Undo on another typeface",
         [&] {
             ui().Command7->click();
             ui().Combo1->setCurrentIndex(1);
         },
         [&] { trigger("mnuEditUndo"); }},
        {"Redo",
         [&] {
             ui().Command7->click();
             trigger("mnuEditUndo");
         },
         [&] { trigger("mnuEditRedo"); }},
        {"Glyph Metrics", [&] { prompter_.nextMetrics = GlyphMetrics{40, 50, 9, 11}; }, [&] { runMetrics(); }},
        {"Glyph Metrics moving the glyph to block 2 with another code",
         [&] {
             prompter_.nextMetrics = GlyphMetrics{40, 50, 9, 11};
             prompter_.nextBlock = 2;
             prompter_.nextCode = 0xB3;
         },
         [&] { runMetrics(); }},
        {"Import", [&] { prompter_.nextFolder = tree; }, [&] { trigger("mnuFileImport"); }},
        {"Batch Mapped Slots",
         [&] {
             prompter_.nextMap = mapped;
             emit window().findChild<QMenu*>("mnuTranslate")->aboutToShow();
             trigger("mnuTranslateMap");
         },
         [&] { trigger("mnuTranslateBatch"); }},
    };
    // All four at once, and a Ctrl+Z alone: a Copy Glyph click posted after
    // a Ctrl+Z writes the glyph again and pushes a step, which can hide what
    // the Ctrl+Z broke (a second copy of a glyph whose first copy it undid).
    const struct {
        Arrivals arrivals;
        const char* what;
    } inputs[] = {{Arrivals::CloseOpenUndoCopy, "all four"}, {Arrivals::UndoAlone, "a Ctrl+Z alone"}};
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.what);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // Each case starts from font A as opened.
            state().clearEdits();
            open(pathA_);
            current_ = pathA_;
            lost_ = 0;
            window().show();
            QApplication::setActiveWindow(&window());
            ui().Combo1->setCurrentIndex(0);
            ui().HScroll1->setValue(33);
            chooseDejaVu(14);
            tick(true, true, true, true);
            prompter_.nextBlock.reset();
            prompter_.nextCode.reset();
            c.before();
            runWithInputAtEveryYield(c.act, input.arrivals);
            ASSERT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join(' ').toStdString();
            expectHistoryAgreesWithModel(c.what);
        }
    }
}

// A font whose glyph boxes reach 5 columns into the next glyph's cell.
RcfPlan overlappingPlan() {
    RcfPlan plan = demoLikePlan(1);
    const auto glyphs = plan.typefaces[0].glyphs;
    plan.typefaces[0].glyphs = [glyphs](int slot) {
        GlyphFields g = glyphs(slot);
        g.width = std::min(g.width + 5, 128 - g.left);
        return g;
    };
    return plan;
}

TEST_F(EditCommands, UndoOfABatchWhoseGlyphBoxesOverlapGivesBackEveryByte) {
    const QString path = writeFont(overlappingPlan(), "overlap.rcf");
    open(path);
    ASSERT_TRUE(prompter_.messages.isEmpty());
    const std::vector<uint8_t> opened = fontBytes(model(), 1);
    ASSERT_EQ(opened, openedBytes(path, 1));
    chooseDejaVu(18, true);  // wide enough to ink the overlapping columns
    tick(true, true, true, true);
    ui().Command8->click();
    const std::vector<uint8_t> batched = fontBytes(model(), 1);
    ASSERT_NE(batched, opened);
    EXPECT_EQ(window().history().count(), 1);
    trigger("mnuEditUndo");
    EXPECT_EQ(fontBytes(model(), 1), opened);
    EXPECT_FALSE(state().hasUnsavedEdits());
    trigger("mnuEditRedo");
    EXPECT_EQ(fontBytes(model(), 1), batched);
}

TEST_F(EditCommands, UndoOfACopyMadeWhileAnotherBlockIsOnScreenGivesBackEveryByte) {
    ui().HScroll1->setValue(80);  // a glyph of block 2 or later
    const int own = model().glyph(1, 81).blockNumber() + 1;
    ASSERT_GT(own, 1);
    ui().Combo2->setCurrentIndex(0);  // block 1 chosen by hand
    ASSERT_EQ(state().currentBlock, 1);
    const std::vector<uint8_t> opened = bytes();
    ui().Command7->click();
    ASSERT_NE(bytes(), opened);
    trigger("mnuEditUndo");
    EXPECT_EQ(bytes(), opened);
    EXPECT_FALSE(state().hasUnsavedEdits());
}

TEST_F(EditCommands, CtrlZAndCtrlYFromEitherSelectorUndoAndRedoTheLastStep) {
    ui().Command7->click();
    const std::vector<uint8_t> copied = bytes();
    ASSERT_NE(copied, bytesOf_[pathA_]);
    for (QComboBox* selector : {ui().Combo1, ui().Combo2}) {
        SCOPED_TRACE(selector->objectName().toStdString());
        selector->setFocus();
        ASSERT_TRUE(selector->hasFocus());
        QTest::keyClick(selector, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(bytes(), bytesOf_[pathA_]);
        QTest::keyClick(selector, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(bytes(), copied);
        QTest::keyClick(selector, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(selector, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(bytes(), copied);
    }
}

// Typeface 2 of the second font has no glyph table: it has no glyphs, though
// the first font had records there.
class WithoutGlyphTable : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        open(writeFont(demoLikePlan(2), "first.rcf"));
        RcfPlan plan = demoLikePlan(2);
        plan.typefaces[1].glyphTable = false;
        plan.charSet = std::string(200, 'x');  // the slider reaches past slot 190
        path_ = writeFont(plan, "second.rcf");
        open(path_);
        ASSERT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join(' ').toStdString();
        ui().Combo1->setCurrentIndex(1);
        ui().HScroll1->setValue(33);
        ASSERT_FALSE(model().hasGlyphTable(2));
    }
    QString path_;
};

TEST_F(WithoutGlyphTable, GlyphMetricsIsDisabledAndRefusesAndNoStepIsAdded) {
    QAction* item = window().action("mnuEditMetrics");
    const struct {
        int typeface, slider;
        bool offered;
    } cases[] = {{2, 33, false}, {1, 33, true}, {1, 190, false}, {1, 189, true}};
    for (const auto& c : cases) {
        ui().Combo1->setCurrentIndex(c.typeface - 1);
        ui().HScroll1->setValue(c.slider);
        ASSERT_EQ(ui().HScroll1->value(), c.slider);
        emit window().findChild<QMenu*>("mnuEdit")->aboutToShow();
        EXPECT_EQ(item->isEnabled(), c.offered) << c.typeface << "/" << c.slider;
    }
    ui().Combo1->setCurrentIndex(1);
    ui().HScroll1->setValue(33);
    const GlyphRecord before = model().glyph(2, 34);
    prompter_.nextMetrics = GlyphMetrics{1, 2, 3, 4};
    item->setEnabled(true);  // reached some other way, the command refuses with a message
    trigger("mnuEditMetrics");
    EXPECT_TRUE(prompter_.metricsAsked.isEmpty());
    EXPECT_EQ(prompter_.messages.size(), 1);
    EXPECT_EQ(model().glyph(2, 34), before);
    EXPECT_EQ(window().history().count(), 0);
    EXPECT_FALSE(state().hasUnsavedEdits());
}

TEST_F(WithoutGlyphTable, ThePreviewShowsEveryCharacterAsMissing) {
    ui().PreviewText->setText("AB C");
    const auto& placed = ui().Preview->placed();
    ASSERT_EQ(placed.size(), 4u);
    for (size_t i : {0u, 1u, 3u}) EXPECT_EQ(placed[i].kind, PreviewLine::Placed::Missing) << i;
    EXPECT_EQ(placed[2].kind, PreviewLine::Placed::Space);
    // Typeface 1 has its table: its glyphs are drawn.
    ui().Combo1->setCurrentIndex(0);
    EXPECT_EQ(ui().Preview->placed()[0].kind, PreviewLine::Placed::Glyph);
}

TEST_F(EditCommands, ImportRefusesAnotherTypefacesFolder) {
    const QString tree = dir_.filePath("tree");
    LoadedFont loaded;
    QString error;
    ASSERT_TRUE(loadFont(pathA_, loaded, error));
    ASSERT_TRUE(exportFont(loaded, tree, error)) << error.toStdString();
    ASSERT_EQ(state().currentTypeface, 1);
    // File, "Import Typeface..." with the folder dialog answering `folder`:
    // whether the info list says it was imported.
    const auto importFrom = [&](const QString& folder) {
        prompter_.nextFolder = folder;
        const int before = int(infoLines().size());
        trigger("mnuFileImport");
        const QStringList lines = infoLines();
        return lines.size() > before && lines.last().startsWith("Typeface imported from: ");
    };
    const std::vector<uint8_t> opened = bytes();
    for (const QString& folder : {tree + "/02-Size2", dir_.filePath("tree/02-Size2/")}) {
        prompter_.messages.clear();
        EXPECT_FALSE(importFrom(folder));
        ASSERT_EQ(prompter_.messages.size(), 1);
        EXPECT_TRUE(prompter_.messages[0].contains("01-Size1")) << prompter_.messages[0].toStdString();
    }
    EXPECT_EQ(bytes(), opened);
    EXPECT_EQ(window().history().count(), 0);
    // Its own folder, and the one holding it, are taken.
    EXPECT_TRUE(importFrom(tree + "/01-Size1"));
    EXPECT_TRUE(importFrom(tree));
}

}  // namespace
}  // namespace gw::testsupport
