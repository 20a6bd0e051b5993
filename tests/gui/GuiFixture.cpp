#include "gui/GuiFixture.h"

#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

namespace gw::testsupport {

namespace {

// Where QSettings keeps the user's settings now (the folder set with setPath).
QString settingsFolder() {
    const QSettings probe(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("probe"),
                          QStringLiteral("probe"));
    return QFileInfo(QFileInfo(probe.fileName()).absolutePath()).absolutePath();
}

}  // namespace

void GuiFixture::useSettingsIn(const QString& folder) {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
}

void GuiFixture::SetUp() {
    ASSERT_TRUE(dir_.isValid());
    // Each test starts as a first run: the window keeps what is chosen for
    // each font file in the settings, and no test sees another's.
    ASSERT_TRUE(settings_.isValid());
    runSettings_ = settingsFolder();
    useSettingsIn(settings_.path());
    model_ = std::make_unique<FontModel>();
    window_ = std::make_unique<MainWindow>(*model_, &prompter_);
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
}

void GuiFixture::TearDown() {
    window_->state().clearEdits();  // closing asks nothing in tests
    window_.reset();
    model_.reset();
    useSettingsIn(runSettings_);
}

QString GuiFixture::writeFont(const BuiltRcf& font, const QString& name) {
    const QString path = dir_.filePath(name);
    EXPECT_TRUE(writeFile(path, font.bytes));
    return path;
}

QString GuiFixture::writeFont(const RcfPlan& plan, const QString& name) { return writeFont(buildRcf(plan), name); }

void GuiFixture::trigger(const char* actionName) {
    QAction* a = window_->action(actionName);
    ASSERT_NE(a, nullptr) << actionName;
    a->trigger();
}

void GuiFixture::open(const QString& path) {
    prompter_.nextFile = path;
    trigger("mnuFileOpen");
}

QStringList GuiFixture::infoLines() const {
    QStringList lines;
    QListWidget* list = named<QListWidget>(*window_, QStringLiteral("List1"));
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
}

QImage GuiFixture::grabSurface() {
    QWidget* surface = ui().surface;
    QImage image(surface->size(), QImage::Format_RGB32);
    image.setDevicePixelRatio(1.0);
    surface->render(&image);
    return image;
}

QImage GuiFixture::grabShown() {
    QCoreApplication::processEvents();  // the repaints that are due reach the screen
    QWidget* surface = ui().surface;
    const QPoint origin = surface->mapTo(window_.get(), QPoint(0, 0));
    const QPixmap shot = window_->screen()->grabWindow(window_->winId(), origin.x(), origin.y(), surface->width(),
                                                       surface->height());
    return shot.toImage();
}

int GuiFixture::runWhileCommandsArrive(const std::function<void()>& operation, Arrivals arrivals) {
    int fired = 0;
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++fired;
        if (arrivals != Arrivals::FileAndGlyphCommands) {
            const bool all = arrivals == Arrivals::CloseOpenUndoCopy;
            if (all) {
                window_->close();
                window_->action("mnuFileOpen")->trigger();
            }
            QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
            window_->action("mnuEditUndo")->trigger();
            if (all) QTest::mouseClick(ui().Command7, Qt::LeftButton);
            return;
        }
        for (const char* command : {"mnuFileOpen", "mnuFileSave", "mnuFileSaveAs"}) window_->action(command)->trigger();
        QTest::mouseClick(ui().Command7, Qt::LeftButton);
        QTest::mouseClick(ui().Command8, Qt::LeftButton);
        QTest::keyClick(ui().HScroll1, Qt::Key_Right);
    });
    // Let the hook act at every check, so the timer gets every chance inside.
    // With no interval the hook still checks only every 64th yield: a redraw
    // of a few dozen yields (a copied glyph shown anew) could pass between two
    // checks unseen. For the input that can break an edit, the next check is
    // brought forward to the very next yield after each action. (A load or a
    // save yields per byte: every 64th is chance enough there, and every one
    // would make those tests minutes long.)
    YieldHook& hook = window_->yieldHook();
    const YieldHook::Action windowAction = hook.action();
    const bool everyYield = arrivals != Arrivals::FileAndGlyphCommands;
    const auto checkAtNextYield = [&hook, everyYield] {
        if (everyYield && hook.callsUntilCheck() > 1) hook.skip(hook.callsUntilCheck() - 1);
    };
    hook.setInterval(std::chrono::microseconds(0));
    hook.setAction([&] {
        windowAction();
        checkAtNextYield();
    });
    checkAtNextYield();
    timer.start();
    operation();
    timer.stop();
    hook.setAction(windowAction);
    hook.setInterval(std::chrono::milliseconds(8));
    return fired;
}

void GuiFixture::openDemoLike(int typefaces, float dejaVuPoints) {
    font_ = buildRcf(demoLikePlan(typefaces));
    path_ = writeFont(font_);
    open(path_);
    ASSERT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join(' ').toStdString();
    if (dejaVuPoints > 0) chooseDejaVu(dejaVuPoints);
}

void GuiFixture::chooseDejaVu(float pointSize, bool bold) {
    RenderFontChoice choice;
    choice.family = QStringLiteral("DejaVu Sans");
    choice.pointSize = pointSize;
    choice.bold = bold;
    choice.color = Qt::white;
    prompter_.nextFont = choice;
    ui().Command5->setEnabled(true);
    ui().Command5->click();
}

std::vector<uint8_t> fontBytes(const FontModel& m, int typefaces) {
    std::vector<uint8_t> bytes;
    for (int t = 1; t <= typefaces; ++t) {
        for (int b = 1; b <= m.typeface(t).blockCount; ++b)
            for (int r = 0; r <= kBlockSide; ++r)
                for (int c = 0; c <= kBlockSide; ++c) bytes.push_back(m.pixel(t, b, r, c));
        for (int s = 1; s <= 190; ++s)
            for (uint8_t byte : m.glyph(t, s).image()) bytes.push_back(byte);
    }
    return bytes;
}

RcfPlan demoLikePlan(int typefaces) {
    RcfPlan plan;
    plan.fontName = "Demo";
    std::string chars;
    for (int c = 32; c < 32 + 100; ++c) chars += char(c);
    plan.charSet = chars;
    for (int t = 1; t <= typefaces; ++t) {
        const int cellW = 8 + 4 * t, cellH = 10 + 5 * t;
        const int perRow = 128 / cellW, perBlock = perRow * (128 / cellH);
        const int blocks = (190 + perBlock - 1) / perBlock;
        TypefacePlan tf = typeface("Size" + std::to_string(t), "Details " + std::to_string(t), blocks);
        // Glyph ink: a filled bar leaving a margin of 2 empty columns on the right.
        tf.glyphs = [=](int slot) {
            GlyphFields g;
            const int index = slot - 1;
            g.characterCode = uint8_t(slot + 31);
            g.blockNumber = uint8_t(index / perBlock);
            g.left = (index % perBlock % perRow) * cellW;
            g.top = (index % perBlock / perRow) * cellH;
            g.width = cellW;
            g.height = cellH;
            return g;
        };
        tf.pixels = [=](int block, int row, int col) -> uint8_t {
            const int cx = (col - 1) % cellW, cy = (row - 1) % cellH;
            const int index = (block - 1) * perBlock + ((row - 1) / cellH) * perRow + (col - 1) / cellW;
            if ((col - 1) / cellW >= perRow || (row - 1) / cellH >= 128 / cellH || index >= 190) return 0;
            return (cx >= 1 && cx < cellW - 2 && cy >= 2 && cy < cellH - 1) ? uint8_t(100 + index % 150) : 0;
        };
        plan.typefaces.push_back(tf);
    }
    return plan;
}

}  // namespace gw::testsupport
