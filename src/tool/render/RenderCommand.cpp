#include "tool/render/RenderCommand.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRawFont>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>

#include "app/MainWindow.h"
#include "app/RenderFontDialog.h"
#include "editor/Navigator.h"
#include "editor/Prompter.h"
#include "editor/RenderMapCommands.h"
#include "glyph/GlyphTransfer.h"
#include "glyph/RenderFontChoice.h"
#include "model/CharacterMap.h"
#include "model/FontModel.h"
#include "rcf/LoadedFont.h"
#include "tool/RcfTool.h"
#include "tool/RenderOptions.h"

namespace gw {

namespace {

// The dialogs of the window, answered from the command line: the open dialog
// gives the font, "Choose Font" is the real font dialog set as asked, every
// message is kept to be reported, and no question is answered yes.
class ScriptPrompter : public Prompter {
public:
    ScriptPrompter(const RenderRequest& request, const QString& family) : request_(request), family_(family) {}

    void message(const QString& text) override { messages << text; }
    QString chooseFontFile() override { return fontPath; }
    std::optional<RenderFontChoice> chooseRenderFont(const RenderQuality&, const QString&) override {
        // The dialog starts from the RenderLabel's font and the default
        // quality, as at the first "Choose Font" of a session; what the
        // command line leaves out stays as the dialog shows it.
        QLabel* label = window->findChild<QLabel*>(QStringLiteral("Label5"));
        RenderFontDialog dialog(window, label->font(), RenderQuality());
        RenderFontChoice c = dialog.choice();
        if (!family_.isEmpty()) c.family = family_;
        if (request_.pointSize) c.pointSize = float(*request_.pointSize);
        c.bold = request_.bold;
        c.italic = request_.italic;
        c.underline = request_.underline;
        c.strikeOut = request_.strikeOut;
        if (request_.color) c.color = *request_.color;
        if (request_.antialias) c.quality.antialias = *request_.antialias;
        if (request_.hinting) c.quality.hinting = RenderQuality::Hinting(*request_.hinting);
        if (request_.supersample) c.quality.supersample = *request_.supersample;
        dialog.setChoice(c);
        chosen = dialog.choice();
        return chosen;
    }
    std::optional<MetricsFields> editGlyphMetrics(const MetricsRequest&) override { return {}; }
    UnsavedChoice askUnsavedEdits() override { return UnsavedChoice::Cancel; }
    bool askOverwriteChangedFile(const QString& path) override {
        messages << QStringLiteral("%1 changed on disk during the render; it is left as it is.")
                        .arg(QDir::toNativeSeparators(path));
        return false;
    }

    QWidget* window = nullptr;
    QString fontPath;
    QStringList messages;
    std::optional<RenderFontChoice> chosen;

private:
    const RenderRequest& request_;
    QString family_;
};

template <typename W>
W* control(MainWindow& window, const char* objectName) {
    return window.findChild<W*>(QString::fromLatin1(objectName));
}

// Lets an operation that returned before its end (none does today) finish.
void waitUntilIdle(MainWindow& window) {
    while (window.state().busy) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(1);
    }
}

// A glyph changed when its record or a pixel of its box (before or after)
// changed.
bool glyphChanged(const FontModel& before, const FontModel& after, int t, int slot) {
    const GlyphRecord a = before.glyph(t, slot), b = after.glyph(t, slot);
    if (a.image() != b.image()) return true;
    for (const GlyphRecord& r : {a, b}) {
        const int block = r.blockNumber() + 1;
        const int64_t top = int64_t(r.top()) + 1, left = int64_t(r.left()) + 1;
        const int firstRow = int(std::max<int64_t>(top, 1)), firstCol = int(std::max<int64_t>(left, 1));
        const int lastRow = int(std::min<int64_t>(top + r.height() - 1, 128));
        const int lastCol = int(std::min<int64_t>(left + r.width() - 1, 128));
        for (int row = firstRow; row <= lastRow; ++row)
            for (int col = firstCol; col <= lastCol; ++col)
                if (before.pixel(t, block, row, col) != after.pixel(t, block, row, col)) return true;
    }
    return false;
}

QString slotName(int slot, const RenderMap& map) {
    const QString c = map.text(slot);
    return !c.isEmpty() ? QStringLiteral("slot %1 '%2'").arg(slot).arg(c) : QStringLiteral("slot %1").arg(slot);
}

}  // namespace

int runRenderCommand(const QStringList& arguments, QTextStream& out, QTextStream& err, FileWriter& writer) {
    RenderRequest request;
    QString error, help;
    if (!parseRenderArguments(arguments, request, error, help)) {
        err << error << "\n" << QStringLiteral("Try \"rcftool render --help\".") << "\n";
        err.flush();
        return kToolUsage;
    }
    if (!help.isEmpty()) {
        out << help;
        return kToolOk;
    }
    const auto refuse = [&err](const QString& why) {
        err << why << "\n";
        err.flush();
        return kToolRefused;
    };
    const auto progress = [&err](const QString& step) {
        err << step << "\n";
        err.flush();
    };

    // The font: a file is added for this process only, and its family is
    // what the font dialog is given.
    QString family = request.family;
    RenderRequest asked = request;
    if (!request.fontFile.isEmpty()) {
        const int id = QFontDatabase::addApplicationFont(request.fontFile);
        const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty())
            return refuse(QStringLiteral("%1 is no font file that can be loaded (TTF, OTF or PCF).")
                              .arg(QDir::toNativeSeparators(request.fontFile)));
        family = families.first();
        // The dialog names a face by family, bold and italic: a bold or
        // italic file is asked for as such.
        const QRawFont face(request.fontFile, 12);
        if (face.isValid()) {
            asked.bold = asked.bold || face.weight() >= QFont::DemiBold;
            asked.italic = asked.italic || face.style() != QFont::StyleNormal;
        }
    } else if (!family.isEmpty() && !QFontDatabase::families().contains(family)) {
        return refuse(QStringLiteral("No font family \"%1\" is installed.").arg(family));
    }

    // A dry run renders and saves a copy, and reports what the save would
    // have written into FONT.
    const QString fontPath = QFileInfo(request.fontPath).absoluteFilePath();
    QString workPath = fontPath;
    QTemporaryDir scratch;
    if (request.dryRun) {
        if (!scratch.isValid()) return refuse(QStringLiteral("No temporary folder for the dry run."));
        workPath = scratch.filePath(QFileInfo(fontPath).fileName());
        if (!QFile::copy(fontPath, workPath))
            return refuse(QStringLiteral("%1 cannot be read.").arg(QDir::toNativeSeparators(fontPath)));
        QFile::setPermissions(workPath, QFile::ReadOwner | QFile::WriteOwner);
    }
    LoadedFont before;
    if (!loadFont(workPath, before, error)) return refuse(error);

    ScriptPrompter prompter(asked, family);
    FontModel model;
    MainWindow window(model, &prompter, &writer);
    prompter.window = &window;
    window.show();
    QCoreApplication::processEvents();

    // File, "&Open...".
    progress(QStringLiteral("Opening %1").arg(QDir::toNativeSeparators(fontPath)));
    prompter.fontPath = workPath;
    window.action("mnuFileOpen")->trigger();
    waitUntilIdle(window);
    if (!prompter.messages.isEmpty() || !window.state().fontPresent) return refuse(prompter.messages.join('\n'));

    // The typeface selector.
    auto* typefaces = control<QComboBox>(window, "Combo1");
    if (request.typeface > typefaces->count())
        return refuse(QStringLiteral("%1 has %2 typefaces, not %3.")
                          .arg(QDir::toNativeSeparators(fontPath))
                          .arg(typefaces->count())
                          .arg(request.typeface));
    typefaces->setCurrentIndex(request.typeface - 1);

    // "Choose Font", then the fields and the boxes.
    if (request.choosesFont()) {
        control<QPushButton>(window, "Command5")->click();
        if (!prompter.chosen || (!family.isEmpty() && prompter.chosen->family != family))
            return refuse(QStringLiteral("The font dialog does not offer the family \"%1\".").arg(family));
        const RenderFontChoice& c = *prompter.chosen;
        progress(QStringLiteral("Font: %1, %2 pt%3%4")
                     .arg(c.family)
                     .arg(c.pointSize)
                     .arg(c.bold ? QStringLiteral(", bold") : QString())
                     .arg(c.italic ? QStringLiteral(", italic") : QString()));
    }
    control<QLineEdit>(window, "Text9")->setText(QString::number(request.topAdjust));
    control<QLineEdit>(window, "Text10")->setText(QString::number(request.leftAdjust));
    const char* boxes[] = {"Check1", "Check2", "Check3", "Check4"};
    for (size_t i = 0; i < 4; ++i) control<QCheckBox>(window, boxes[i])->setChecked(request.ranges[i]);

    // The map in force is the one asked for, or the built-in one: never what
    // the window remembers of the file.
    if (!window.renderMaps().useMap(request.map.isEmpty() ? QStringLiteral("built-in") : request.map, error))
        return refuse(error);

    // The slots the batch renders: slider values 16 to 90 of the ticked
    // ranges that the slider reaches (glyph slot = slider value + 1), or the
    // map's slots within the slider's reach.
    auto* slider = control<QScrollBar>(window, "HScroll1");
    const SelectionSet selected = selectionSetOf(request.ranges[0], request.ranges[1], request.ranges[2],
                                                 request.ranges[3]);
    std::vector<int> candidates;
    if (request.map.isEmpty()) {
        for (int v = kFirstMappedSliderValue; v <= 90 && v <= slider->maximum(); ++v)
            if (selected[size_t(v - 15)]) candidates.push_back(v + 1);
    } else {
        candidates = mappedSlotsInReach(window.session());
    }
    std::vector<int> rendered;
    for (int slot : candidates)
        if (request.slotList.empty() || std::binary_search(request.slotList.begin(), request.slotList.end(), slot))
            rendered.push_back(slot);
    if (!request.slotList.empty() && rendered.empty())
        return refuse(request.map.isEmpty()
                          ? QStringLiteral("None of the slots of --slots is rendered by the ticked ranges.")
                          : QStringLiteral("None of the slots of --slots is mapped within the slider's reach."));

    progress(QStringLiteral("Rendering %1 glyphs of typeface %2").arg(rendered.size()).arg(request.typeface));
    if (request.slotList.empty() && request.map.isEmpty()) {
        control<QPushButton>(window, "Command8")->click();  // "BATCH"
    } else if (request.slotList.empty()) {
        // Translate, "&Batch Mapped Slots", as the menu offers it when opened.
        emit window.findChild<QMenu*>(QStringLiteral("mnuTranslate"))->aboutToShow();
        window.action("mnuTranslateBatch")->trigger();
    } else {
        // Slot by slot, as the batch goes: the slider moves onto the glyph
        // (which lays it out and renders it), "Render NewGlyph", "Copy Glyph".
        // The slider starts elsewhere, so the first glyph is laid out anew too.
        const int first = rendered.front() - 1;
        if (slider->value() == first) slider->setValue(first == slider->minimum() ? first + 1 : slider->minimum());
        for (int slot : rendered) {
            slider->setValue(slot - 1);
            control<QPushButton>(window, "Command6")->click();
            control<QPushButton>(window, "Command7")->click();
            waitUntilIdle(window);
        }
    }
    waitUntilIdle(window);

    // File, "&Save Entire Font".
    progress(QStringLiteral("Saving %1").arg(QDir::toNativeSeparators(request.dryRun ? workPath : fontPath)));
    window.action("mnuFileSave")->trigger();
    waitUntilIdle(window);
    if (!prompter.messages.isEmpty() || window.state().hasUnsavedEdits())
        return refuse(prompter.messages.isEmpty() ? QStringLiteral("The font was not saved.")
                                                  : prompter.messages.join('\n'));

    LoadedFont after;
    if (!loadFont(workPath, after, error)) return refuse(error);
    const int t = request.typeface;
    if (request.dryRun) {
        const RenderMap map = window.session().navigator->currentRenderMap();
        for (int slot : rendered)
            out << QStringLiteral("%1: width %2 -> %3\n")
                       .arg(slotName(slot, map))
                       .arg(before.model->glyph(t, slot).width())
                       .arg(after.model->glyph(t, slot).width());
        return kToolOk;
    }
    int changed = 0;
    for (int slot : rendered)
        if (glyphChanged(*before.model, *after.model, t, slot)) ++changed;
    out << QStringLiteral("Typeface %1: %2 glyphs changed\n").arg(t).arg(changed);
    return kToolOk;
}

}  // namespace gw
