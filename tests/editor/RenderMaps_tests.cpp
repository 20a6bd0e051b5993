#include <QAction>
#include <QFile>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>

#include <set>

#include "editor/FontHistory.h"
#include "editor/Navigator.h"
#include "edit/CellRules.h"
#include "editor/GlyphTransfer.h"
#include "gui/GuiFixture.h"
#include "model/CharacterMap.h"
#include "rcf/LoadedFont.h"
#include "views/PreviewView.h"

namespace gw::testsupport {
namespace {

// A font of 190 characters, so the slider reaches every slot. Its records
// give slot s the code s + 31: slot 148 holds 0xB3 and slot 160 0xBF. The
// glyphs' ink leaves 2 empty columns at the right of each cell.
RcfPlan fullPlan(int typefaces = 1) {
    RcfPlan plan = demoLikePlan(typefaces);
    std::string chars;
    for (int c = 0; c < 190; ++c) chars += char(32 + c);
    plan.charSet = chars;
    return plan;
}

// The same font with no cell for slots 150 to 158: their records hold an
// empty box and their old cells no ink.
RcfPlan planWithFreeSlots() {
    RcfPlan plan = fullPlan(1);
    TypefacePlan& tf = plan.typefaces.front();
    const auto glyphs = tf.glyphs;
    const auto pixels = tf.pixels;
    tf.glyphs = [glyphs](int slot) {
        GlyphFields g = glyphs(slot);
        if (slot >= 150 && slot <= 158) g = GlyphFields{g.characterCode, 0, 0, 0, 0, 0};
        return g;
    };
    tf.pixels = [glyphs, pixels](int block, int row, int col) -> uint8_t {
        for (int slot = 150; slot <= 158; ++slot) {
            const GlyphFields g = glyphs(slot);
            if (g.blockNumber + 1 == block && row > g.top && row <= g.top + g.height && col > g.left &&
                col <= g.left + g.width)
                return 0;
        }
        return pixels(block, row, col);
    };
    return plan;
}

const QString kPolish = QStringLiteral("Za\u017c\u00f3\u0142\u0107 g\u0119\u015bl\u0105 ja\u017a\u0144");
const QString kPolishLetters = QStringLiteral("\u017c\u00f3\u0142\u0107\u0119\u015b\u0105\u017a\u0144");

class RenderMaps : public GuiFixture {
protected:
    void openFont(const RcfPlan& plan, const QString& name = QStringLiteral("font.rcf")) {
        path_ = writeFont(plan, name);
        open(path_);
        ASSERT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join("|").toStdString();
        chooseDejaVu(14);
        for (QChar c : QStringLiteral("\u017c\u0142\u0457\u0416\u00df") + kPolishLetters)
            ASSERT_TRUE(QFontMetrics(ui().Label5->font()).inFont(c)) << "DejaVu Sans is needed";
    }
    // Translate, "Render &Map..." answered with `source`.
    void chooseMap(const QString& source) {
        prompter_.nextMap = source;
        emit window().findChild<QMenu*>("mnuTranslate")->aboutToShow();
        trigger("mnuTranslateMap");
    }
    QString writeMap(const QString& name, const QString& csv) {
        const QString path = dir_.filePath(name);
        EXPECT_TRUE(writeFile(path, csv.toUtf8()));
        return path;
    }
    void select(int slot) { ui().HScroll1->setValue(slot - 1); }
    std::vector<PreviewLine::Placed> preview(const QString& text) {
        ui().PreviewText->setText(text);
        return ui().Preview->placed();
    }

    QString path_;
};

TEST_F(RenderMaps, SelectingASlotRendersTheCharacterTheMapGivesIt) {
    openFont(fullPlan());
    struct Case {
        const char* map;
        int slot;
        QString rendered;
    };
    const Case cases[] = {
        {"records:windows-1250", 160, QStringLiteral("\u017c")},  // ż
        {"records:windows-1250", 148, QStringLiteral("\u0142")},  // ł
        {"records:windows-1251", 160, QStringLiteral("\u0457")},  // ї
        {"records:windows-1251", 34, QStringLiteral("A")},        // code 65
        {"built-in", 34, QStringLiteral("A")},
        {"built-in", 65, QStringLiteral("'")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.map) + " slot " + std::to_string(c.slot));
        chooseMap(QString::fromLatin1(c.map));
        ASSERT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join("|").toStdString();
        select(c.slot == 34 ? 35 : 34);  // from elsewhere
        select(c.slot);
        EXPECT_EQ(ui().Text13->text(), c.rendered);
        EXPECT_EQ(ui().Label5->text(), c.rendered);
    }
    // An unmapped slot keeps what RenderChar holds, as outside 17 to 94 before.
    chooseMap(QStringLiteral("built-in"));
    select(40);
    const QString held = ui().Text13->text();
    select(160);
    EXPECT_EQ(ui().Text13->text(), held);
}

TEST_F(RenderMaps, TheChoiceShowsItsCoverageAndIsRememberedPerFontFile) {
    openFont(fullPlan(), QStringLiteral("a.rcf"));
    const QString a = path_;
    chooseMap(QStringLiteral("records:windows-1250"));
    // Codes 32..126 and 128..221 minus the control code 127, the code page's
    // undefined ones (0x81, 0x83, 0x88, 0x90, 0x98) and the C1 controls.
    EXPECT_TRUE(prompter_.mapDescription.contains("within the slider's reach (slots 1 to 191), 0 beyond it"))
        << prompter_.mapDescription.toStdString();
    EXPECT_EQ(state().renderMaps.source().text(), "records:windows-1250");

    // Another font file starts on the built-in map.
    const QString b = writeFont(fullPlan(), QStringLiteral("b.rcf"));
    open(b);
    EXPECT_EQ(state().renderMaps.source().text(), "built-in");
    select(160);
    EXPECT_NE(ui().Text13->text(), QStringLiteral("\u017c"));

    // The first one comes back with its map, in a new window too.
    window_.reset();
    window_ = std::make_unique<MainWindow>(*model_, &prompter_);
    window_->show();
    open(a);
    EXPECT_EQ(state().renderMaps.source().text(), "records:windows-1250");
    select(160);
    EXPECT_EQ(ui().Text13->text(), QStringLiteral("\u017c"));
    chooseMap(QString());  // the dialog opens on the map in force; cancelled
    EXPECT_EQ(prompter_.mapsOffered.last(), "records:windows-1250");
    EXPECT_EQ(state().renderMaps.source().text(), "records:windows-1250");

    // A remembered file that is gone leaves the built-in map, and says so.
    const QString csv = writeMap("map.csv", QStringLiteral("slot,character\n160,x\n"));
    chooseMap(csv);
    ASSERT_EQ(state().renderMaps.source().text(), csv);
    ASSERT_TRUE(QFile::remove(csv));
    open(a);
    EXPECT_EQ(state().renderMaps.source().text(), "built-in");
    EXPECT_TRUE(infoLines().join("\n").contains("Render map not used:")) << infoLines().join("\n").toStdString();
    EXPECT_TRUE(prompter_.messages.isEmpty());

    // A map that cannot be read is refused with the file and the line, and
    // the map in force stays.
    const QString bad = writeMap("bad.csv", QStringLiteral("slot,character\n17,0\n300,x\n"));
    chooseMap(bad);
    ASSERT_EQ(prompter_.messages.size(), 1);
    EXPECT_TRUE(prompter_.messages.first().contains("bad.csv")) << prompter_.messages.first().toStdString();
    EXPECT_TRUE(prompter_.messages.first().contains("line 3")) << prompter_.messages.first().toStdString();
    EXPECT_EQ(state().renderMaps.source().text(), "built-in");
}

TEST_F(RenderMaps, SaveMapAsWritesTheMapInForce) {
    openFont(fullPlan());
    chooseMap(QStringLiteral("records:windows-1251"));
    prompter_.nextSaveFile = dir_.filePath("saved.csv");
    emit window().findChild<QMenu*>("mnuTranslate")->aboutToShow();
    trigger("mnuTranslateSaveMap");
    ASSERT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join("|").toStdString();
    const QByteArray csv = readFile(prompter_.nextSaveFile);
    // A records map names its code page, so the saved map reads as it does.
    EXPECT_TRUE(csv.startsWith("codepage,windows-1251\nslot,character\n"));
    EXPECT_TRUE(csv.contains(QStringLiteral("\n160,\u0457\n").toUtf8()));
    // Read back as a map, it is the same map.
    chooseMap(prompter_.nextSaveFile);
    EXPECT_EQ(window().session().navigator->currentRenderMap(),
              RenderMap::fromRecords(model(), 1, *CodePage::named("windows-1251")));
}

// The batch of mapped slots renders every mapped slot within the slider's
// reach and nothing else; each width follows the copy's rule with the margin
// the open measured (2 in this font), also for slots outside 17 to 91.
TEST_F(RenderMaps, TheBatchOfMappedSlotsChangesOnlyThoseGlyphsWithWidthsByTheRule) {
    openFont(fullPlan());
    const std::set<int> mapped{5, 20, 100, 148, 160, 190};
    chooseMap(writeMap("map.csv", QStringLiteral("slot,character\n5,\u0416\n20,\u00df\n100,q\n148,\u0142\n"
                                                 "160,\u017c\n190,W\n")));
    LoadedFont opened;
    QString error;
    ASSERT_TRUE(loadFont(path_, opened, error)) << error.toStdString();
    const FontModel& before = *opened.model;
    emit window().findChild<QMenu*>("mnuTranslate")->aboutToShow();
    trigger("mnuTranslateBatch");
    ASSERT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join("|").toStdString();
    EXPECT_EQ(window().history().count(), 1);

    std::set<std::tuple<int, int, int>> inMappedBoxes;  // block, row, col
    for (int slot = 1; slot <= 190; ++slot) {
        const GlyphRecord old = before.glyph(1, slot), now = model().glyph(1, slot);
        if (!mapped.count(slot)) {
            EXPECT_EQ(now.image(), old.image()) << "slot " << slot;
            continue;
        }
        const CellBox box = cellBoxOfRecord(old);
        const int block = old.blockNumber() + 1;
        for (int r = box.rowStart; r <= box.rowStart + box.heightLess1; ++r)
            for (int c = box.colStart; c <= box.colStart + box.widthLess1; ++c) inMappedBoxes.insert({block, r, c});
        const int count = rightMargin(model(), 1, block, box);
        ASSERT_GE(count, 0) << "slot " << slot << " has ink";
        EXPECT_EQ(now.width(), justifiedWidth(old.width(), count, 2, old.left())) << "slot " << slot;
        EXPECT_NE(now.width(), old.width() - count) << "slot " << slot << " measured with no margin";
    }
    int changedPixels = 0;
    for (int b = 1; b <= model().typeface(1).blockCount; ++b)
        for (int r = 1; r <= 128; ++r)
            for (int c = 1; c <= 128; ++c)
                if (model().pixel(1, b, r, c) != before.pixel(1, b, r, c)) {
                    ++changedPixels;
                    EXPECT_TRUE(inMappedBoxes.count({b, r, c})) << "block " << b << " row " << r << " col " << c;
                }
    EXPECT_GT(changedPixels, 0);
    // One step, undone byte for byte.
    trigger("mnuEditUndo");
    EXPECT_EQ(fontBytes(model(), 1), fontBytes(before, 1));
}

// A translation from start to end: a map that puts the Polish letters into
// slots without a cell, room found for them, the batch, the preview.
TEST_F(RenderMaps, AfterRoomAndTheBatchThePreviewSetsAPolishSentenceWithoutMissingBoxes) {
    openFont(planWithFreeSlots());
    QString csv = QStringLiteral("slot,character\n");
    const QString builtIn = QString::fromLatin1(kCharacterMap.data(), int(kCharacterMap.size()));
    for (int i = 0; i < builtIn.size(); ++i) csv += QStringLiteral("%1,%2\n").arg(17 + i).arg(builtIn.at(i));
    for (int i = 0; i < kPolishLetters.size(); ++i)
        csv += QStringLiteral("%1,%2\n").arg(150 + i).arg(kPolishLetters.at(i));
    const auto missing = [](const std::vector<PreviewLine::Placed>& placed) {
        QString letters;
        for (const PreviewLine::Placed& p : placed)
            if (p.kind == PreviewLine::Placed::Missing) letters += p.character;
        return letters;
    };
    // Under the built-in map the Polish letters are missing boxes.
    EXPECT_EQ(missing(preview(kPolish)), QStringLiteral("\u017c\u00f3\u0142\u0107\u0119\u015b\u0105\u017a\u0144"));

    chooseMap(writeMap("polish.csv", csv));
    ASSERT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join("|").toStdString();
    EXPECT_EQ(missing(preview(kPolish)), kPolishLetters);  // no cells yet
    emit window().findChild<QMenu*>("mnuTranslate")->aboutToShow();
    trigger("mnuTranslateRoom");
    ASSERT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join("|").toStdString();
    for (int slot = 150; slot <= 158; ++slot) EXPECT_GT(model().glyph(1, slot).width(), 2) << slot;
    trigger("mnuTranslateBatch");
    ASSERT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join("|").toStdString();
    EXPECT_EQ(window().history().count(), 2);  // the room, then the batch

    const std::vector<PreviewLine::Placed> placed = preview(kPolish);
    EXPECT_EQ(missing(placed), QString());
    for (const PreviewLine::Placed& p : placed)
        if (kPolishLetters.contains(p.character)) {
            EXPECT_EQ(p.slot, 150 + kPolishLetters.indexOf(p.character));
            // The new glyph is drawn: some of its box is inked.
            const QImage& image = ui().Preview->image();
            int inked = 0;
            for (int x = p.x; x < p.x + p.width && x < image.width(); ++x)
                for (int y = 0; y < image.height(); ++y) inked += qGray(image.pixel(x, y)) > 0;
            EXPECT_GT(inked, 0) << "slot " << p.slot;
        }
    // Back on the built-in map, the same letters are missing again.
    chooseMap(QStringLiteral("built-in"));
    EXPECT_EQ(missing(preview(kPolish)), kPolishLetters);
}

TEST_F(RenderMaps, ThePreviewTextIsRememberedFromOneRunToTheNext) {
    ui().PreviewText->setText(kPolish);
    window().close();
    window_ = std::make_unique<MainWindow>(*model_, &prompter_);
    EXPECT_EQ(ui().PreviewText->text(), kPolish);
    // Put back for the tests that follow in this process.
    ui().PreviewText->setText(QStringLiteral("The quick brown fox jumps over the lazy dog 0123456789"));
    window().close();
}

}  // namespace
}  // namespace gw::testsupport
