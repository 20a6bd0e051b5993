#include <QCheckBox>
#include <QComboBox>
#include <QMouseEvent>
#include <QApplication>
#include <QPushButton>
#include <QScrollBar>

#include "gui/GuiFixture.h"
#include "views/CaptureFrame.h"

namespace gw::testsupport {
namespace {

// Glyph records that point outside their typeface's blocks, outside the
// block, or past the capture buffer are shown and edited clipped: every
// operation runs on them without reading or writing outside the tables
// (the sanitizer build checks the "without").
TEST(HostileRecords, EveryOperationRunsClipped) {
    RcfPlan plan;
    plan.charSet = std::string(120, 'x');
    TypefacePlan tf = typeface("One", "", 1);
    tf.glyphs = [](int slot) {
        switch (slot % 8) {
        case 0: return GlyphFields{0, 255, 10, 10, 8, 8};                    // a block the typeface lacks
        case 1: return GlyphFields{0, 0, 120, 120, 40, 40};                  // past the block's edges
        case 2: return GlyphFields{0, 0, -30, -7, 20, 20};                   // negative position
        case 3: return GlyphFields{0, 0, 0, 0, 250, 230};                    // wider than the capture
        case 4: return GlyphFields{0, 0, 5, 5, -4, -9};                      // negative size
        case 5: return GlyphFields{0, 0, INT32_MAX, INT32_MIN, INT32_MAX, INT32_MAX};
        case 6: return GlyphFields{0, 199, 127, 127, 1, 1};
        default: return GlyphFields{0, 0, 2, 2, 6, 6};
        }
    };
    plan.typefaces = {tf};
    QTemporaryDir dir;
    const QString path = dir.filePath("hostile.rcf");
    ASSERT_TRUE(writeFile(path, buildRcf(plan).bytes));

    FontModel model;
    FakePrompter prompter;
    MainWindow window(model, &prompter);
    window.show();
    prompter.nextFile = path;
    window.action("mnuFileOpen")->trigger();
    ASSERT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join("|").toStdString();
    Controls ui = controlsOf(window);
    for (int v = 0; v <= 40; ++v) {
        ui.HScroll1->setValue(v);
        ui.Command10->click();  // recall
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), ui.Glyphimager->mapToGlobal(QPointF(3, 3)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(ui.Glyphimager, &press);
        ui.Command7->click();  // copy
        const GlyphRecord r = model.glyph(1, v + 1);
        if (r.width() >= 0 && r.left() >= 0 && r.left() < 128) {
            EXPECT_LE(r.left() + r.width(), 128) << v;
        }
    }
    ui.Check5->setChecked(true);
    ui.Command8->click();  // batch over all of them
    window.action("mnuFileSave")->trigger();
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join("|").toStdString();
    window.state().clearEdits();
}

}  // namespace
}  // namespace gw::testsupport
