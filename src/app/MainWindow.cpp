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
#include "app/StatusPrompter.h"
#include "app/StatusClock.h"
#include "app/WindowPlacement.h"
#include "edit/CellRules.h"
#include "edit/GlyphAt.h"
#include "editor/ChangeCommands.h"
#include "editor/FileCommands.h"
#include "editor/FontHistory.h"
#include "editor/Navigator.h"
#include "editor/RenderMapCommands.h"
#include "editor/TypefaceExchange.h"
#include "editor/ViewDrawing.h"
#include "editor/WindowViews.h"
#include "editor/WindowWalkCallbacks.h"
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

namespace {

// Every letter and digit, so one line shows the whole typeface at work.
constexpr char kPreviewPangram[] = "The quick brown fox jumps over the lazy dog 0123456789";

// Each control is made with its parent, so it lays its text out once, in the
// parent's font (made without one, it would lay it out again in that font).
template <typename W>
W* place(QWidget* parent, W* widget, const char* name, int left, int top, int width, int height) {
    if (widget->parentWidget() != parent) widget->setParent(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, int l, int t, int w, int h) {
    auto* lbl = place(parent, new QLabel(text, parent), name, l, t, w, h);
    lbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return lbl;
}

QLineEdit* field(QWidget* parent, const char* name, const QString& text, int l, int t, int w, int h,
                 bool enabled) {
    auto* edit = place(parent, new QLineEdit(text, parent), name, l, t, w, h);
    edit->setEnabled(enabled);
    edit->setTextMargins(0, 0, 0, 0);
    return edit;
}

QCheckBox* check(QWidget* parent, const char* name, const QString& text, int l, int t, int w, int h,
                 bool checked) {
    auto* box = place(parent, new QCheckBox(text, parent), name, l, t, w, h);
    box->setChecked(checked);
    return box;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, int l, int t, int w, int h) {
    auto* b = place(parent, new QPushButton(text, parent), name, l, t, w, h);
    b->setEnabled(false);
    b->setAutoDefault(false);
    return b;
}

SelectorBox* selector(QWidget* parent, const char* name, int l, int t, int w, int h) {
    auto* combo = place(parent, new SelectorBox(parent), name, l, t, w, h);
    combo->setEnabled(false);
    return combo;
}

QFrame* viewFrame(QWidget* parent, QFrame* frame, const char* name, int l, int t, int w, int h) {
    place(parent, frame, name, l, t, w, h);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setLineWidth(1);
    return frame;
}

}  // namespace

MainWindow::MainWindow(FontModel& model, Prompter* prompter, FileWriter* writer) {
    setObjectName("frmMain");
    setWindowTitle(QStringLiteral("Glyphwright"));
    setWindowIcon(appIcon());

    // The panels keep their designed places; in a window smaller than the
    // layout they scroll instead of being cut or squeezed.
    auto* panels = new QScrollArea(this);
    panels->setObjectName("panels");
    panels->setFrameShape(QFrame::NoFrame);
    panels->setWidgetResizable(true);
    auto* surface = new QWidget;
    surface->setObjectName("surface");
    surface->setMinimumSize(kClientWidth, kClientHeight - kStatusBarHeight);
    panels->setWidget(surface);
    setCentralWidget(panels);
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    // The layout's pixel sizes were drawn for a small dialog font: a compact
    // face keeps every caption readable in its box.
    surface->setFont(systemRenderScene().defaultFont);
    ui_.window = this;
    ui_.surface = surface;
    buildControls(surface);
    buildMenus();
    statusBar()->setObjectName("sbStatusBar");
    statusBar()->setSizeGripEnabled(false);
    statusBar()->setFixedHeight(kStatusBarHeight);  // the layout's; the style alone would give it 19
    installStatusPanels(statusBar());
    // Left of the date, hidden until a font is open: the panels before it stay.
    ui_.SlotInfo = new QLabel(statusBar());
    ui_.SlotInfo->setObjectName("statusSlot");
    ui_.SlotInfo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ui_.SlotInfo->setContentsMargins(3, 0, 3, 0);
    ui_.SlotInfo->setTextFormat(Qt::PlainText);
    statusBar()->insertPermanentWidget(1, ui_.SlotInfo);  // after "Status", the one normal panel
    ui_.SlotInfo->hide();

    if (!prompter) {
        ownedPrompter_ = std::make_unique<QtPrompter>(this);
        prompter = ownedPrompter_.get();
    }
    // The commands get the data and the report; the controls go only to the
    // code that shows the state in them.
    report_ = std::make_unique<InfoListReport>(ui_);
    // Every message box is said in the "Status" panel too, for a few seconds.
    statusPrompter_ = std::make_unique<StatusPrompter>(
        *prompter, [this](const QString& text) { showInStatusPanel(statusBar(), text); });
    views_.reset(new WindowViews{ui_, *canvas_});
    walkReport_ = std::make_unique<WindowWalkCallbacks>(ui_, yieldHook_);
    session_.reset(new Session{model, state_, yieldHook_, *statusPrompter_, writer ? *writer : ownedWriter_, *report_});
    session_->views = views_.get();
    navigator_ = std::make_unique<Navigator>(*session_, ui_);
    files_ = std::make_unique<FileCommands>(*session_, *walkReport_);
    renderer_ = std::make_unique<GlyphRenderer>(*session_, ui_);
    painter_ = std::make_unique<CapturePainter>(*session_);
    transfer_ = std::make_unique<GlyphTransfer>(*session_);
    batch_ = std::make_unique<BatchRunner>(*session_, *renderer_);
    history_ = std::make_unique<FontHistory>(model, state_);
    exchange_ = std::make_unique<TypefaceExchange>(*session_);
    metrics_ = std::make_unique<MetricsEditor>(*session_);
    maps_ = std::make_unique<RenderMapCommands>(*session_);
    changes_ = std::make_unique<ChangeCommands>(*session_);
    tunings_ = std::make_unique<TypefaceTunings>(*session_, ui_, *renderer_, *maps_);
    session_->navigator = navigator_.get();
    session_->files = files_.get();
    // Navigation reaches the rendering and the scan only through these two.
    navigator_->renderGlyph = [r = renderer_.get()] { r->renderNewGlyph(); };
    navigator_->scanMargins = [t = transfer_.get()] { t->scanMargins(); };
    // Each typeface's settings: kept as it is left, brought back as it is picked.
    navigator_->leavingTypeface = [t = tunings_.get()](int typeface) {
        t->keep(typeface);
        t->store();  // before another file's settings take their place
    };
    navigator_->typefaceSelected = [t = tunings_.get()](int typeface) { t->restore(typeface); };
    // And kept for the file in the settings (render font, adjusts, range
    // boxes, map, and those of its last batch), so that they come back when
    // the file is opened again in a later run.
    tunings_->remember = [this](int typeface, const TypefaceBuild& build, bool batched) {
        storeTypefaceBuild(state_.loadedPath, typeface, build, batched);
    };
    tunings_->recall = [this](bool batched) {
        return storedTypefaceBuilds(state_.loadedPath, batched);
    };
    session_->history = history_.get();

    // Every yield point ends here; the events run only every few milliseconds.
    yieldHook_.setAction([this] {
        // An operation that tells its progress through the hook (export,
        // import) moves the bar here; the others set it as they go.
        if (const int percent = yieldHook_.progressPercent(); percent >= 0) setProgress(ui_, percent);
        canvas_->publish();
        QCoreApplication::processEvents();
    });
    wire();
    wireTranslate();
    wireGlyph();
    setReadingOrder(ui_);
    installDesktopHabits(*this);

    const int menuHeight = menuBar()->sizeHint().height();
    resize(kClientWidth, kClientHeight + menuHeight);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildControls(QWidget* s) {
    Controls& u = ui_;
    // The view frames and the separators lie below the canvas, so the views
    // cover the frames' borders; every other control lies above it.
    for (int x : {352, 664}) {
        // Qt draws a vertical line one pixel short of its frame's bottom edge:
        // a frame 530 high gives the line from y = 0 to y = 528.
        auto* line = place(s, new QFrame(s), x == 352 ? "Line1" : "Line2", x - 1, 0, 3, 530);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
    }
    u.Image1 = viewFrame(s, new QFrame(s), "Image1", 360, 96, 128, 128);
    u.GlyphImage = viewFrame(s, new QFrame(s), "GlyphImage(0)", 360, 256, 89, 81);
    u.Glyphimager = static_cast<CaptureFrame*>(viewFrame(s, new CaptureFrame(s), "Glyphimager", 672, 256, 84, 84));
    // The preview line lies below the canvas too: magnified views of tall
    // glyphs that reach down into the band stay whole above it.
    u.Preview = place(s, new PreviewView(s), "PreviewView", 8, 560, 939, 85);
    canvas_ = new Canvas(s);
    // Above the canvas, below every control made after it.
    u.Marks = new BlockMarks(s, u.Image1->pos());

    const QFont captionFont(QStringLiteral("MS Sans Serif"), 12);
    label(s, "Label1(2)", QStringLiteral("Path Name"), 8, 8, 89, 25)->setFont(captionFont);
    u.Text14 = field(s, "Text14", QString(), 96, 8, 249, 19, true);
    label(s, "Label1(3)", QStringLiteral("Font Name"), 8, 32, 89, 25)->setFont(captionFont);
    u.Text1 = field(s, "Text1", QString(), 96, 32, 249, 19, true);
    u.List1 = place(s, new QListWidget(s), "List1", 8, 56, 337, 433);
    u.List1->setUniformItemSizes(true);  // one line a row: no layout pass per added line
    u.ProgressBar1 = place(s, new QProgressBar(s), "ProgressBar1", 8, 496, 337, 25);
    u.ProgressBar1->setRange(0, 100);
    u.ProgressBar1->setValue(0);

    label(s, "Label8", QStringLiteral("Typeface"), 360, 8, 113, 17);
    u.Combo1 = selector(s, "Combo1", 360, 24, 121, 21);
    label(s, "Label9", QStringLiteral("Block"), 488, 8, 49, 17);
    u.Combo2 = selector(s, "Combo2", 488, 24, 49, 21);
    u.Check6 = check(s, "Check6", QStringLiteral("AutoJustify"), 544, 24, 73, 17, true);
    u.Text15 = place(s, new QPlainTextEdit(s), "Text15", 360, 48, 177, 43);
    u.Text15->setEnabled(false);
    label(s, "Label7", QStringLiteral("Font Character Block"), 496, 96, 129, 17);
    u.Check5 = check(s, "Check5", QStringLiteral("Outline"), 360, 224, 57, 17, false);

    label(s, "Label4", QStringLiteral("Character"), 672, 8, 57, 25);
    u.HScroll1 = place(s, new QScrollBar(Qt::Horizontal, s), "HScroll1", 672, 24, 209, 17);
    u.HScroll1->setRange(0, 213);
    u.HScroll1->setValue(0);
    u.HScroll1->setSingleStep(1);
    u.HScroll1->setPageStep(1);
    u.HScroll1->setTracking(false);  // a thumb drag reports once, at its end
    u.HScroll1->setEnabled(false);
    u.Text4 = field(s, "Text4", QStringLiteral("33"), 888, 24, 33, 19, false);
    u.Command6 = button(s, "Command6", QStringLiteral("Render NewGlyph"), 752, 48, 105, 17);
    u.Command5 = button(s, "Command5", QStringLiteral("Choose Font"), 672, 56, 73, 25);
    u.Command7 = button(s, "Command7", QStringLiteral("Copy Glyph"), 864, 56, 65, 25);
    u.Command10 = button(s, "Command10", QStringLiteral("Render Old Glyph"), 752, 72, 105, 17);

    // The RenderLabel and its backdrop, where the edit core's renderer draws
    // them: the menu-text colour behind, the highlighted-text colour for the
    // character.
    const RenderScene scene = systemRenderScene();
    const QColor backdrop = scene.backdrop;
    const QColor ink = scene.ink;
    const QRect backdropRect = RenderScene::backdropRect(), labelRect = RenderScene::labelRect();
    u.Label6 = label(s, "Label6", QString(), backdropRect.x(), backdropRect.y(), backdropRect.width(),
                     backdropRect.height());
    u.Label5 = label(s, "Label5", QStringLiteral("A"), labelRect.x(), labelRect.y(), labelRect.width(),
                     labelRect.height());
    for (QLabel* l : {u.Label6, u.Label5}) {
        QPalette p = l->palette();
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            p.setColor(group, QPalette::Window, backdrop);
            p.setColor(group, QPalette::WindowText, ink);
        }
        l->setPalette(p);
        l->setAutoFillBackground(true);
        l->setMargin(0);
        l->setIndent(0);
        l->setTextFormat(Qt::PlainText);
    }

    label(s, "Label10", QStringLiteral("Glyph"), 808, 96, 57, 17);
    u.Text13 = field(s, "Text13", QStringLiteral("A"), 904, 96, 25, 19, false);
    label(s, "Label11", QStringLiteral("Top adjust"), 808, 120, 73, 17);
    u.Text9 = field(s, "Text9", QStringLiteral("0"), 904, 120, 25, 19, false);
    label(s, "Label12", QStringLiteral("Left adjust"), 808, 144, 81, 17);
    u.Text10 = field(s, "Text10", QStringLiteral("0"), 904, 144, 25, 19, false);
    u.Check1 = check(s, "Check1", QString::fromLatin1(kRangeNames[0]), 808, 168, 49, 17, true);
    u.Check2 = check(s, "Check2", QString::fromLatin1(kRangeNames[1]), 808, 184, 49, 17, true);
    u.Check3 = check(s, "Check3", QString::fromLatin1(kRangeNames[2]), 808, 200, 49, 17, true);
    u.Check4 = check(s, "Check4", QString::fromLatin1(kRangeNames[3]), 808, 216, 41, 17, true);
    u.Command8 = button(s, "Command8", QStringLiteral("BATCH"), 856, 168, 73, 65);
    u.HScroll2 = place(s, new QScrollBar(Qt::Horizontal, s), "HScroll2", 672, 232, 105, 17);
    u.HScroll2->setRange(0, 255);
    u.HScroll2->setValue(255);
    u.HScroll2->setTracking(false);
    u.Text16 = field(s, "Text16", QString(), 784, 232, 17, 19, true);

    // The band under the panels: the text and scale of the preview line, in
    // the left column where no magnified view ever reaches.
    auto* previewCaption = label(s, "PreviewCaption", QStringLiteral("Pre&view"), 8, 538, 41, 17);
    u.PreviewText = field(s, "PreviewText", QString::fromLatin1(kPreviewPangram), 48, 536, 241, 19, true);
    u.PreviewText->setCursorPosition(0);  // the start of the line in view
    previewCaption->setBuddy(u.PreviewText);
    u.PreviewScale = place(s, new QComboBox(s), "PreviewScale", 296, 535, 49, 21);
    u.PreviewScale->addItems({QStringLiteral("1\u00d7"), QStringLiteral("2\u00d7")});
    u.PreviewScale->setCurrentIndex(0);
    u.PreviewScale->setToolTip(QStringLiteral("Preview scale"));
    // Right of the separator: the slots "BATCH" and "&Batch Mapped Slots"
    // are narrowed to, kept for each typeface.
    auto* slotsCaption = label(s, "BatchSlotsCaption", QStringLiteral("Sl&ots"), 360, 538, 33, 17);
    u.BatchSlots = field(s, "BatchSlots", QString(), 392, 536, 153, 19, true);
    u.BatchSlots->setPlaceholderText(QStringLiteral("all"));
    u.BatchSlots->setToolTip(QStringLiteral("Only these glyph slots in a batch, e.g. 17-26,40"));
    slotsCaption->setBuddy(u.BatchSlots);
}

void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName("mnuFile");
    auto add = [this](QMenu* menu, const char* name, const QString& text) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    add(file, "mnuFileOpen", QStringLiteral("&Open..."));
    file->addSeparator()->setObjectName("mnuFileBar0");
    add(file, "mnuFileSave", QStringLiteral("&Save Entire Font"));
    add(file, "mnuFileSaveAs", QStringLiteral("Save Current &Typeface"));
    add(file, "mnuFileExport", QStringLiteral("&Export Typeface..."));
    add(file, "mnuFileImport", QStringLiteral("I&mport Typeface..."));
    add(file, "mnuFileSaveRecipe", QStringLiteral("Save Build Recipe..."));
    add(file, "mnuFileSaveProof", QStringLiteral("Save &Proof Sheet..."));
    file->addSeparator()->setObjectName("mnuFileBar1");
    add(file, "mnuFileProperties", QStringLiteral("Propert&ies"));
    file->addSeparator()->setObjectName("mnuFileBar2");
    add(file, "mnuFileExit", QStringLiteral("E&xit"));
    // Shortcuts for the commands used most; the captions stay as they are.
    action("mnuFileOpen")->setShortcut(QKeySequence::Open);
    action("mnuFileSave")->setShortcut(QKeySequence::Save);

    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName("mnuEdit");
    QAction* undo = add(edit, "mnuEditUndo", QStringLiteral("&Undo"));
    undo->setShortcuts(QKeySequence::Undo);
    undo->setEnabled(false);
    QAction* redo = add(edit, "mnuEditRedo", QStringLiteral("&Redo"));
    // Ctrl+Y as well as the platform's own keys (Ctrl+Shift+Z here).
    QList<QKeySequence> redoKeys{QKeySequence(Qt::CTRL | Qt::Key_Y)};
    for (const QKeySequence& k : QKeySequence::keyBindings(QKeySequence::Redo))
        if (!redoKeys.contains(k)) redoKeys.append(k);
    redo->setShortcuts(redoKeys);
    redo->setEnabled(false);
    edit->addSeparator()->setObjectName("mnuEditBar0");
    QAction* metrics = add(edit, "mnuEditMetrics", QStringLiteral("Glyph &Metrics..."));
    metrics->setEnabled(false);  // until a font is open
    edit->addSeparator()->setObjectName("mnuEditBar1");
    QAction* goTo = add(edit, "mnuEditGoTo", QStringLiteral("&Go to Character..."));
    goTo->setEnabled(false);
    buildGlyphMenu();
    buildTranslateMenu();
    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName("mnuHelp");
    add(help, "mnuHelpAbout", QStringLiteral("&About "));
}

QAction* MainWindow::action(const char* objectName) const {
    return findChild<QAction*>(QString::fromLatin1(objectName));
}

void MainWindow::wire() {
    Controls& u = ui_;
    Navigator* nav = navigator_.get();
    FileCommands* files = files_.get();
    GlyphRenderer* renderer = renderer_.get();
    CapturePainter* painter = painter_.get();

    connect(action("mnuFileOpen"), &QAction::triggered, this, [files] { files->openFont(); });
    connect(action("mnuFileSave"), &QAction::triggered, this, [files] { files->saveEntireFont(); });
    connect(action("mnuFileSaveAs"), &QAction::triggered, this, [files] { files->saveCurrentTypeface(); });
    connect(action("mnuFileExport"), &QAction::triggered, this, [x = exchange_.get()] { x->exportTypeface(); });
    connect(action("mnuFileImport"), &QAction::triggered, this, [x = exchange_.get()] { x->importTypeface(); });
    connect(action("mnuFileSaveRecipe"), &QAction::triggered, this, [t = tunings_.get()] { t->saveBuildRecipe(); });
    connect(action("mnuFileSaveProof"), &QAction::triggered, this, [this] { saveProofSheet(*session_); });
    connect(action("mnuFileProperties"), &QAction::triggered, this, [nav] { nav->showProperties(); });
    connect(action("mnuFileExit"), &QAction::triggered, this, [this] { close(); });
    connect(action("mnuHelpAbout"), &QAction::triggered, this, [this] { AboutDialog::showAbout(this); });

    // The Edit menu's items name the step they would undo or redo.
    FontHistory* history = history_.get();
    QAction* undo = action("mnuEditUndo");
    QAction* redo = action("mnuEditRedo");
    connect(undo, &QAction::triggered, this, [history] { history->undo(); });
    connect(redo, &QAction::triggered, this, [history] { history->redo(); });
    const auto captionOf = [](const QString& verb, const QString& step) {
        return step.isEmpty() ? verb : verb + QLatin1Char(' ') + step;
    };
    connect(history, &FontHistory::undoTextChanged, undo,
            [undo, captionOf](const QString& t) { undo->setText(captionOf(QStringLiteral("&Undo"), t)); });
    connect(history, &FontHistory::redoTextChanged, redo,
            [redo, captionOf](const QString& t) { redo->setText(captionOf(QStringLiteral("&Redo"), t)); });
    connect(history, &FontHistory::canUndoChanged, undo, &QAction::setEnabled);
    connect(history, &FontHistory::canRedoChanged, redo, &QAction::setEnabled);
    // Every view follows a step once the history has moved, never from
    // inside it; the history still holds the guard, so nothing else starts
    // while the views are drawn.
    connect(history, &FontHistory::changed, this, [nav](const FontChange& change) { nav->followChange(change); });

    // Glyph Metrics needs an open font and no long operation running. The
    // item has no shortcut, so it is brought up to date as the Edit menu
    // opens; the command checks again itself.
    MetricsEditor* metricsEditor = metrics_.get();
    QAction* metricsItem = action("mnuEditMetrics");
    QAction* goToItem = action("mnuEditGoTo");
    connect(findChild<QMenu*>("mnuEdit"), &QMenu::aboutToShow, this, [this, metricsItem, metricsEditor, goToItem] {
        metricsItem->setEnabled(metricsEditor->available());
        goToItem->setEnabled(state_.fontPresent && !state_.busy);
    });
    connect(metricsItem, &QAction::triggered, this, [metricsEditor] { metricsEditor->editGlyphMetrics(); });
    connect(goToItem, &QAction::triggered, this, [nav] { nav->goToCharacter(); });

    // The editor state follows the controls that show it, before any handler
    // of the same change runs.
    connect(u.HScroll1, &QScrollBar::valueChanged, this, [this](int v) { state_.sliderValue = v; });
    connect(u.BatchSlots, &QLineEdit::textChanged, this, [this](const QString& t) { state_.batchSlots = t; });
    const std::array<QCheckBox*, 4> rangeBoxes{u.Check1, u.Check2, u.Check3, u.Check4};
    for (size_t i = 0; i < rangeBoxes.size(); ++i)
        connect(rangeBoxes[i], &QCheckBox::toggled, this, [this, i](bool on) { state_.ranges[i] = on; });
    // "&Save Entire Font" ticks every box.
    files_->allRangesTicked = [rangeBoxes] {
        for (QCheckBox* box : rangeBoxes) box->setChecked(true);
    };
    connect(u.Text14, &QLineEdit::textChanged, this, [this](const QString& t) { state_.pathName = t; });
    connect(u.HScroll2, &QScrollBar::valueChanged, this, [this](int v) { state_.greyLevel = v; });
    connect(u.Check5, &QCheckBox::toggled, this, [this](bool on) { state_.outline = on; });
    connect(u.PreviewText, &QLineEdit::textChanged, this, [this](const QString& t) { state_.previewText = t; });
    connect(u.PreviewScale, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int index) { state_.previewScale = index + 1; });
    // And what they hold as the window starts.
    state_.pathName = u.Text14->text();
    state_.greyLevel = u.HScroll2->value();
    state_.outline = u.Check5->isChecked();
    state_.previewText = u.PreviewText->text();
    state_.previewScale = u.PreviewScale->currentIndex() + 1;
    for (size_t i = 0; i < rangeBoxes.size(); ++i) state_.ranges[i] = rangeBoxes[i]->isChecked();

    // A change of index, by the user or by a program write, runs the handler
    // inside the change; a pick of the item already selected runs it too.
    connect(u.Combo1, qOverload<int>(&QComboBox::currentIndexChanged), this, [nav](int i) { nav->selectTypeface(i); });
    connect(static_cast<SelectorBox*>(u.Combo1), &SelectorBox::pickedAgain, this,
            [nav, c = u.Combo1] { nav->selectTypeface(c->currentIndex()); });
    connect(u.Combo2, qOverload<int>(&QComboBox::currentIndexChanged), this, [nav](int i) { nav->selectBlock(i); });
    connect(static_cast<SelectorBox*>(u.Combo2), &SelectorBox::pickedAgain, this,
            [nav, c = u.Combo2] { nav->selectBlock(c->currentIndex()); });
    connect(u.HScroll1, &QScrollBar::valueChanged, this, [nav] { nav->selectGlyph(); });
    connect(u.Text4, &QLineEdit::textChanged, this, [nav](const QString& t) { nav->enterGlyphNumber(t); });

    // The preview line follows every change of the font (copy, batch, undo,
    // redo, metrics), of the typeface (also the one each open or save reload
    // makes) and of its own text and scale. Connected after SelectTypeface,
    // so it sees the new typeface.
    Session* session = session_.get();
    const auto preview = [session] { drawPreview(*session); };
    connect(history, &FontHistory::changed, this, preview);
    connect(u.Combo1, qOverload<int>(&QComboBox::currentIndexChanged), this, preview);
    connect(u.PreviewText, &QLineEdit::textChanged, this, preview);
    connect(u.PreviewScale, qOverload<int>(&QComboBox::currentIndexChanged), this, preview);

    connect(u.Command5, &QPushButton::clicked, this, [this, renderer] {
        const std::optional<RenderFontChoice> chosen = renderer->chooseRenderFont();
        if (chosen && state_.modelLoaded) {
            tunings_->keep(state_.currentTypeface);
            tunings_->store();
        }
    });
    connect(u.Command6, &QPushButton::clicked, this, [renderer] { renderer->renderNewGlyph(); });
    connect(u.Text9, &QLineEdit::textChanged, this,
            [renderer](const QString& t) { renderer->adjustChanged(GlyphRenderer::Adjust::Top, t); });
    connect(u.Text10, &QLineEdit::textChanged, this,
            [renderer](const QString& t) { renderer->adjustChanged(GlyphRenderer::Adjust::Left, t); });
    connect(u.Text13, &QLineEdit::textChanged, this, [renderer](const QString& t) { renderer->renderCharChanged(t); });

    connect(u.Command10, &QPushButton::clicked, this, [painter] { painter->renderOldGlyph(); });
    // The swatch beside the grey slider shows the grey.
    connect(u.HScroll2, &QScrollBar::valueChanged, this, [swatch = u.Text16](int v) {
        QPalette palette = swatch->palette();
        palette.setColor(QPalette::Base, QColor(v, v, v));
        swatch->setPalette(palette);
    });
    connect(u.Glyphimager, &CaptureFrame::pressed, this,
            [painter](Qt::MouseButton b, QPointF p) { painter->press(b, p); });
    connect(u.Glyphimager, &CaptureFrame::moved, this,
            [painter](Qt::MouseButtons b, QPointF p) { painter->move(b, p); });
    connect(u.Glyphimager, &CaptureFrame::released, this, [painter] { painter->release(); });

    connect(u.Command7, &QPushButton::clicked, this, [t = transfer_.get()] { t->copyGlyph(); });
    connect(u.Command8, &QPushButton::clicked, this, [b = batch_.get(), t = tunings_.get()] {
        if (b->runBatch()) t->batched(TypefaceBuild::Batch::Ranges);
    });
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Never close in the middle of a load, save, scan or batch: the close is
    // carried out once it has ended, from the event loop, not from inside it.
    if (state_.busy) {
        closePending_ = true;
        state_.whenIdle = [this] {
            QTimer::singleShot(0, this, [this] {
                if (closePending_) close();
            });
        };
        event->ignore();
        return;
    }
    closePending_ = false;
    if (state_.modelLoaded) {
        tunings_->keep(state_.currentTypeface);
        tunings_->store();
    }
    if (!files_->settleUnsavedEdits()) {
        event->ignore();
        return;
    }
    savePlacementOnClose(this);
    QSettings(QStringLiteral("Glyphwright"), QStringLiteral("Glyphwright"))
        .setValue(QStringLiteral("Preview/Text"), ui_.PreviewText->text());
    event->accept();
}

}  // namespace gw
