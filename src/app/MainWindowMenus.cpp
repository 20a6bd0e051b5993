// The Glyph and Translate menus of the main window: their items and what each runs.
#include "app/MainWindow.h"

#include "editor/LanguagePlanCommand.h"
#include "editor/ProofSheetCommand.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <array>
#include <QKeySequence>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QSettings>
#include <QTimer>
#include "app/AboutDialog.h"
#include "app/AppIcon.h"
#include "app/ChangesDialog.h"
#include "app/DesktopHabits.h"
#include "app/FocusOrder.h"
#include "app/FontFileSettings.h"
#include "app/QtPrompter.h"
#include "app/RenderFontMemory.h"
#include "app/SelectorBox.h"
#include "app/StatusClock.h"
#include "app/WindowPlacement.h"
#include "edit/GlyphAt.h"
#include "editor/ChangeCommands.h"
#include "editor/FileCommands.h"
#include "editor/FontHistory.h"
#include "editor/Navigator.h"
#include "editor/RenderMapCommands.h"
#include "editor/TypefaceExchange.h"
#include "editor/ViewDrawing.h"
#include "editor/BatchRunner.h"
#include "editor/CapturePainter.h"
#include "editor/GlyphRenderer.h"
#include "editor/GlyphTransfer.h"
#include "editor/MetricsEditor.h"
#include "views/BlockMarks.h"
#include "editor/TypefaceTunings.h"
#include "views/Canvas.h"
#include "views/CaptureFrame.h"
#include "views/PreviewView.h"
#include "views/RenderLabelLook.h"

namespace gw {

void MainWindow::buildGlyphMenu() {
    QMenu* glyph = menuBar()->addMenu(QStringLiteral("&Glyph"));
    glyph->setObjectName("mnuGlyph");
    const auto add = [glyph](const char* name, const QString& text, const QKeySequence& key) {
        QAction* a = glyph->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        a->setEnabled(false);  // until a font is open
        return a;
    };
    // Keys no control, menu or text field of the window takes for itself.
    add("mnuGlyphNext", QStringLiteral("&Next Glyph"), QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    add("mnuGlyphPrevious", QStringLiteral("&Previous Glyph"), QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    glyph->addSeparator()->setObjectName("mnuGlyphBar0");
    add("mnuGlyphRender", QStringLiteral("&Render NewGlyph"), QKeySequence(Qt::CTRL | Qt::Key_R));
    add("mnuGlyphCopy", QStringLiteral("&Copy Glyph"), QKeySequence(Qt::CTRL | Qt::Key_Return));
    glyph->addSeparator()->setObjectName("mnuGlyphBar1");
    add("mnuGlyphRevert", QStringLiteral("Re&vert Glyph"), QKeySequence());
    add("mnuGlyphChanges", QStringLiteral("C&hanges..."), QKeySequence());
}

void MainWindow::wireGlyph() {
    Controls& u = ui_;
    ChangeCommands* changes = changes_.get();
    const QStringList items{"mnuGlyphNext", "mnuGlyphPrevious", "mnuGlyphRender", "mnuGlyphCopy", "mnuGlyphRevert",
                            "mnuGlyphChanges"};
    // The items follow the controls they stand for: enabled once a font is
    // open (the controls never go off again). Their keys arrive here only
    // when nothing runs: input is held off meanwhile.
    connect(findChild<QMenu*>("mnuGlyph"), &QMenu::aboutToShow, this, [this, items] {
        for (const QString& name : items) action(name.toLatin1().constData())->setEnabled(state_.fontPresent && !state_.busy);
    });
    const auto step = [this, &u](int by) {
        QScrollBar* slider = u.HScroll1;
        if (state_.busy || !slider->isEnabled()) return;
        slider->setValue(slider->value() + by);  // clamped to its range; SelectGlyph shows it
    };
    connect(action("mnuGlyphNext"), &QAction::triggered, this, [step] { step(1); });
    connect(action("mnuGlyphPrevious"), &QAction::triggered, this, [step] { step(-1); });
    connect(action("mnuGlyphRender"), &QAction::triggered, this, [this, &u] {
        if (!state_.busy && u.Command6->isEnabled()) u.Command6->click();
    });
    connect(action("mnuGlyphCopy"), &QAction::triggered, this, [this, &u] {
        if (!state_.busy && u.Command7->isEnabled()) u.Command7->click();
    });
    connect(action("mnuGlyphRevert"), &QAction::triggered, this, [changes] { changes->revertGlyph(); });
    connect(action("mnuGlyphChanges"), &QAction::triggered, this, [this] { showChanges(); });

    // A click on a glyph's box in the block view selects that glyph.
    connect(u.Marks, &BlockMarks::pressedAt, this, [this, &u](int col, int row) {
        if (state_.busy || !state_.modelLoaded || !u.HScroll1->isEnabled()) return;
        const int slot = glyphAt(session_->model, state_.currentTypeface, state_.currentBlock, col, row,
                                 u.HScroll1->maximum() + 1);
        if (slot > 0) u.HScroll1->setValue(slot - 1);
    });
    // The Character field steps with Up and Down, as a spin box does.
    u.Text4->installEventFilter(this);

    // The title names the font file and marks unsaved edits, as Qt's
    // document windows do.
    files_->fileNamed = [this, items](const QString& path) {
        for (const QString& name : items) action(name.toLatin1().constData())->setEnabled(true);
        // The file first, then the program, as desktop editors name their windows.
        setWindowTitle(QStringLiteral("%1[*] \u2014 Glyphwright").arg(QFileInfo(path).fileName()));
        setWindowFilePath(path);
        setWindowModified(!history_->isClean());
    };
    connect(history_.get(), &FontHistory::cleanChanged, this, [this](bool clean) { setWindowModified(!clean); });
    // The marks and the Changes window follow every step and every save.
    const auto follow = [this] {
        showMarks(*session_);
        if (changesDialog_ && changesDialog_->isVisible()) changesDialog_->refresh();
    };
    connect(history_.get(), &FontHistory::changed, this, follow);
    connect(history_.get(), &FontHistory::fileFontChanged, this, follow);
}

void MainWindow::showChanges() {
    if (!changesDialog_) {
        ChangeCommands* changes = changes_.get();
        changesDialog_ = new ChangesDialog(
            this, [changes] { return changes->changes(); },
            [changes](int typeface, int slot) { changes->showGlyph(typeface, slot); });
        changesDialog_->addActions(findChild<QMenu*>("mnuEdit")->actions());  // Ctrl+Z works there too
    }
    changesDialog_->refresh();
    changesDialog_->showBeside(this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_.Text4 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && key->modifiers() == Qt::NoModifier) {
            QScrollBar* slider = ui_.HScroll1;
            if (!state_.busy && slider->isEnabled())
                slider->setValue(slider->value() + (key->key() == Qt::Key_Up ? 1 : -1));
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::buildTranslateMenu() {
    QMenu* translate = menuBar()->addMenu(QStringLiteral("&Translate"));
    translate->setObjectName("mnuTranslate");
    const auto add = [translate](const char* name, const QString& text) {
        QAction* a = translate->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setEnabled(false);  // until a font is open
        return a;
    };
    add("mnuTranslateMap", QStringLiteral("Render &Map..."));
    add("mnuTranslateSaveMap", QStringLiteral("Save Map &As..."));
    add("mnuTranslatePlan", QStringLiteral("Plan a Lan&guage..."));
    translate->addSeparator()->setObjectName("mnuTranslateBar0");
    add("mnuTranslateRoom", QStringLiteral("&Find Room for Mapped Slots"));
    add("mnuTranslateBatch", QStringLiteral("&Batch Mapped Slots"));
    // In the order they are used: room for the new letters, then their batch.
    add("mnuTranslateRoomNew", QStringLiteral("Find Room for New &Letters"));
    add("mnuTranslateBatchNew", QStringLiteral("Batch &New Letters"));
    add("mnuTranslateWhole", QStringLiteral("Render New Letters &Whole"));
    action("mnuTranslateWhole")->setCheckable(true);
    translate->addSeparator()->setObjectName("mnuTranslateBar1");
    add("mnuTranslateCodes", QStringLiteral("Write Map into &Codes..."));
}

void MainWindow::wireTranslate() {
    RenderMapCommands* maps = maps_.get();
    const QStringList items{"mnuTranslateMap", "mnuTranslateSaveMap", "mnuTranslatePlan", "mnuTranslateRoom", "mnuTranslateBatch",
                              "mnuTranslateBatchNew", "mnuTranslateRoomNew", "mnuTranslateCodes", "mnuTranslateWhole"};
    // The items need an open font and no long operation running; they have
    // no shortcuts, so they are brought up to date as the menu opens.
    connect(findChild<QMenu*>("mnuTranslate"), &QMenu::aboutToShow, this, [this, items] {
        for (const QString& name : items)
            action(name.toLatin1().constData())->setEnabled(state_.modelLoaded && !state_.busy);
        action("mnuTranslateWhole")->setChecked(!state_.composeNewLetters);
    });
    // Kept per typeface with its other settings (see TypefaceTunings).
    connect(action("mnuTranslateWhole"), &QAction::triggered, this,
            [this](bool whole) { state_.composeNewLetters = !whole; });
    connect(action("mnuTranslateMap"), &QAction::triggered, this, [maps] { maps->chooseRenderMap(); });
    connect(action("mnuTranslateSaveMap"), &QAction::triggered, this, [maps] { maps->saveMapAs(); });
    connect(action("mnuTranslatePlan"), &QAction::triggered, this, [this, maps] { planLanguageInWindow(*session_, *maps); });
    connect(action("mnuTranslateRoom"), &QAction::triggered, this, [maps] { maps->findRoomForMappedSlots(); });
    connect(action("mnuTranslateBatch"), &QAction::triggered, this, [b = batch_.get(), t = tunings_.get()] {
        if (b->runMappedBatch()) t->batched(TypefaceBuild::Batch::Map);
    });
    connect(action("mnuTranslateRoomNew"), &QAction::triggered, this, [maps, t = tunings_.get()] {
        if (maps->findRoomForNewLetters()) t->foundRoomForNewLetters();
    });
    connect(action("mnuTranslateCodes"), &QAction::triggered, this, [maps, t = tunings_.get()] {
        const QString codePage = maps->writeMapIntoCodes();
        if (!codePage.isEmpty()) t->codesWritten(codePage);
    });
    connect(action("mnuTranslateBatchNew"), &QAction::triggered, this, [b = batch_.get(), t = tunings_.get()] {
        if (b->runNewLettersBatch()) t->batched(TypefaceBuild::Batch::NewLetters);
    });

    // The map is remembered per font file.
    maps->remember = [this](const QString& source) {
        FontFileSettings(state_.loadedPath).setValue(QStringLiteral("RenderMap"), source);
        tunings_->keep(state_.currentTypeface);  // and for the typeface on screen
        tunings_->store();
    };
    maps->recall = [this] { return FontFileSettings(state_.loadedPath).value(QStringLiteral("RenderMap")).toString(); };
    navigator_->fontOpened = [maps, t = tunings_.get()] {
        maps->restoreForOpenedFont();
        t->fontOpened();
    };

    // The preview's text, from one run to the next.
    const QSettings settings(QStringLiteral("Glyphwright"), QStringLiteral("Glyphwright"));
    const QVariant text = settings.value(QStringLiteral("Preview/Text"));
    if (text.isValid()) {
        ui_.PreviewText->setText(text.toString());
        ui_.PreviewText->setCursorPosition(0);
    }
}

}  // namespace gw
