#include "app/DesktopHabits.h"

#include <memory>

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>

#include "app/ChangesDialog.h"
#include "app/InPlaceZoom.h"
#include "app/MainWindow.h"
#include "app/ZoomView.h"
#include "editor/FontHistory.h"
#include "views/BlockMarks.h"
#include "views/Canvas.h"
#include "editor/FileCommands.h"

namespace gw {

namespace {

const QString kRecentKey = QStringLiteral("Recent/Fonts");
constexpr int kStatusShownMs = 5000;

QSettings programSettings() { return QSettings(QStringLiteral("Glyphwright"), QStringLiteral("Glyphwright")); }

// The one local file a drop carries, or nothing.
QString droppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1) return QString();
    const QUrl url = data->urls().first();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

// Takes the drops on the main window: one local file opens as File, Open
// would, asking first about unsaved edits.
class DropToOpen : public QObject {
public:
    DropToOpen(MainWindow& window) : QObject(&window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_) return false;
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* drag = static_cast<QDropEvent*>(event);
            if (!droppedFile(drag->mimeData()).isEmpty() && !window_.state().busy) {
                drag->acceptProposedAction();
                return true;
            }
            return false;
        }
        if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            const QString path = droppedFile(drop->mimeData());
            if (path.isEmpty()) return false;
            drop->acceptProposedAction();
            // After the drop has ended: a question or a refusal's message
            // box must not run inside the drag and drop.
            QTimer::singleShot(0, &window_, [w = &window_, path] {
                FileCommands* files = w->session().files;
                if (w->state().busy || !files->settleUnsavedEdits()) return;
                files->loadFile(path);
            });
            return true;
        }
        return false;
    }

private:
    MainWindow& window_;
};

void addSaveAs(MainWindow& window, QMenu* file) {
    // Beside the two saves, the clear way to save a copy.
    auto* saveAs = new QAction(QStringLiteral("Save &As..."), file);
    saveAs->setObjectName(QStringLiteral("mnuFileSaveAsFile"));
    saveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    QAction* before = nullptr;
    const QList<QAction*> items = file->actions();
    for (qsizetype i = 0; i + 1 < items.size(); ++i)
        if (items[i]->objectName() == QLatin1String("mnuFileSaveAs")) before = items[i + 1];
    file->insertAction(before, saveAs);
    QObject::connect(saveAs, &QAction::triggered, &window, [&window] { window.session().files->saveEntireFontAs(); });
}

void addOpenRecent(MainWindow& window, QMenu* file) {
    auto* recent = new QMenu(QStringLiteral("Open &Recent"), file);
    recent->setObjectName(QStringLiteral("mnuFileRecent"));
    recent->menuAction()->setObjectName(QStringLiteral("mnuFileRecent"));
    QAction* before = nullptr;
    const QList<QAction*> items = file->actions();
    for (qsizetype i = 0; i + 1 < items.size(); ++i)
        if (items[i]->objectName() == QLatin1String("mnuFileOpen")) before = items[i + 1];
    file->insertMenu(before, recent);
    // Listed anew as the menu opens: another window may have added to it.
    QObject::connect(recent, &QMenu::aboutToShow, recent, [&window, recent] {
        recent->clear();
        const QStringList paths = recentFonts();
        for (int i = 0; i < paths.size(); ++i) {
            // "&1 font.rcf", the folder beside it; the name is shown as it is.
            QString name = QFileInfo(paths[i]).fileName();
            name.replace(QLatin1Char('&'), QStringLiteral("&&"));
            QAction* item = recent->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(name));
            item->setObjectName(QStringLiteral("mnuFileRecent%1").arg(i + 1));
            item->setToolTip(QDir::toNativeSeparators(paths[i]));
            item->setStatusTip(QDir::toNativeSeparators(paths[i]));
            item->setEnabled(!window.state().busy);
            QObject::connect(item, &QAction::triggered, &window, [&window, path = paths[i]] {
                FileCommands* files = window.session().files;
                if (window.state().busy || !files->settleUnsavedEdits()) return;
                files->loadFile(path);
            });
        }
        if (paths.isEmpty()) recent->addAction(QStringLiteral("(none)"))->setEnabled(false);
    });
    // Every font the window names (an open, a save's reload) becomes the newest.
    FileCommands* files = window.session().files;
    files->fileNamed = [named = files->fileNamed](const QString& path) {
        if (named) named(path);
        QSettings settings = programSettings();
        settings.setValue(kRecentKey, withRecentFont(settings.value(kRecentKey).toStringList(), path));
    };
}

// The result of the last command in the "Status" panel for a few seconds,
// then the panel's own caption again.
void showResultsInStatus(MainWindow& window) {
    QListWidget* list = window.controls().List1;
    QStatusBar* bar = window.statusBar();
    QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, bar,
                     [bar, list](const QModelIndex&, int, int last) {
                         showInStatusPanel(bar, list->item(last)->text());
                     });
}

void addTooltips(MainWindow& window) {
    Controls& u = window.controls();
    const auto keyOf = [&window](const char* action) {
        return window.action(action)->shortcut().toString(QKeySequence::NativeText);
    };
    u.Text14->setToolTip(QStringLiteral("Path Name: the file Save writes into. A path of another file asks "
                                        "first; File, Save As saves a copy."));
    u.Command6->setToolTip(QStringLiteral("Render NewGlyph (%1)").arg(keyOf("mnuGlyphRender")));
    u.Command7->setToolTip(QStringLiteral("Copy Glyph into the font (%1)").arg(keyOf("mnuGlyphCopy")));
    u.Command5->setToolTip(QStringLiteral("Choose Font: the font the glyphs are rendered in"));
    u.Command10->setToolTip(QStringLiteral("Render Old Glyph: the font's own glyph into the capture"));
    u.Command8->setToolTip(QStringLiteral("BATCH: render and copy every glyph of the ticked ranges"));
    u.HScroll1->setToolTip(QStringLiteral("Glyph (%1, %2)")
                               .arg(keyOf("mnuGlyphNext"), keyOf("mnuGlyphPrevious")));
}

// Glyph, "Zoom &In" and "Zoom O&ut" zoom the block view and the glyph views in
// place (Ctrl+wheel over a view too), "&Actual Size" brings back the designed
// scale; "Zoom &Window" opens the "Zoom" window beside the main window: the
// block magnified in a window of its own, which the same keys zoom while it
// has the focus.
void addZoom(MainWindow& window) {
    QMenu* glyph = window.findChild<QMenu*>(QStringLiteral("mnuGlyph"));
    if (!glyph) return;
    Controls& u = window.controls();
    auto* inPlace = new InPlaceZoom(u, *window.findChild<Canvas*>(QStringLiteral("Canvas")), &window);
    glyph->addSeparator()->setObjectName(QStringLiteral("mnuGlyphBarZoom"));
    QAction* in = glyph->addAction(QStringLiteral("Zoom &In"));
    in->setObjectName(QStringLiteral("mnuGlyphZoomIn"));
    in->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::CTRL | Qt::Key_Plus)});
    QAction* out = glyph->addAction(QStringLiteral("Zoom O&ut"));
    out->setObjectName(QStringLiteral("mnuGlyphZoomOut"));
    out->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    QAction* actual = glyph->addAction(QStringLiteral("&Actual Size"));
    actual->setObjectName(QStringLiteral("mnuGlyphZoomReset"));
    actual->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    QAction* zoomWindow = glyph->addAction(QStringLiteral("Zoom &Window"));
    zoomWindow->setObjectName(QStringLiteral("mnuGlyphZoomWindow"));

    auto zoom = std::make_shared<ZoomView*>(nullptr);
    const auto open = [&window, zoom]() -> ZoomView* {
        if (*zoom) return *zoom;
        Controls& u = window.controls();
        auto* view = new ZoomView(&window, window.session().model, window.state(), *u.Marks);
        *zoom = view;
        QObject::connect(view, &ZoomView::pressedAt, u.Marks, &BlockMarks::pressedAt);
        const auto follow = [view] { view->update(); };
        QObject::connect(&window.history(), &FontHistory::changed, view, follow);
        QObject::connect(&window.history(), &FontHistory::fileFontChanged, view, follow);
        QObject::connect(u.HScroll1, &QScrollBar::valueChanged, view, follow);
        QObject::connect(u.Combo1, qOverload<int>(&QComboBox::currentIndexChanged), view, follow);
        QObject::connect(u.Combo2, qOverload<int>(&QComboBox::currentIndexChanged), view, follow);
        // The main window's Edit and Glyph keys work there too, but for the
        // zoom keys, which zoom the window itself there.
        view->addActions(window.findChild<QMenu*>(QStringLiteral("mnuEdit"))->actions());
        for (QAction* a : window.findChild<QMenu*>(QStringLiteral("mnuGlyph"))->actions())
            if (!a->objectName().startsWith(QLatin1String("mnuGlyphZoom"))) view->addAction(a);
        const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
        if (screen) {
            const QSize frame = window.frameGeometry().size() - window.geometry().size();
            if (const auto at = ChangesDialog::besideMain(window.frameGeometry(), view->size() + frame,
                                                          screen->availableGeometry()))
                view->move(*at);
        }
        return view;
    };
    QObject::connect(zoomWindow, &QAction::triggered, &window, [open] {
        ZoomView* view = open();
        view->show();
        view->raise();
        view->activateWindow();
    });
    QObject::connect(in, &QAction::triggered, inPlace, [inPlace] { inPlace->zoomBy(1); });
    QObject::connect(out, &QAction::triggered, inPlace, [inPlace] { inPlace->zoomBy(-1); });
    QObject::connect(actual, &QAction::triggered, inPlace, [inPlace] { inPlace->reset(); });
}

}  // namespace

void showInStatusPanel(QStatusBar* bar, const QString& text) {
    auto* panel = bar ? bar->findChild<QLabel*>(QStringLiteral("statusText")) : nullptr;
    if (!panel) return;
    // One timer per panel, made the first time, holding the panel's caption.
    auto* timer = panel->findChild<QTimer*>(QStringLiteral("statusTextTimer"));
    if (!timer) {
        timer = new QTimer(panel);
        timer->setObjectName(QStringLiteral("statusTextTimer"));
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, panel,
                         [panel, caption = panel->text()] { panel->setText(caption); });
    }
    panel->setText(text);
    timer->start(kStatusShownMs);
}

QStringList withRecentFont(const QStringList& list, const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList out{absolute};
    for (const QString& p : list)
        if (p != absolute && out.size() < kRecentFonts) out << p;
    return out;
}

QStringList recentFonts() {
    QStringList paths = programSettings().value(kRecentKey).toStringList();
    if (paths.size() > kRecentFonts) paths = paths.mid(0, kRecentFonts);
    return paths;
}

void installDesktopHabits(MainWindow& window) {
    QMenu* file = window.findChild<QMenu*>(QStringLiteral("mnuFile"));
    addSaveAs(window, file);
    addOpenRecent(window, file);
    // Ctrl+Q quits as closing does, asking about unsaved edits.
    window.action("mnuFileExit")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    window.setAcceptDrops(true);
    window.installEventFilter(new DropToOpen(window));
    addTooltips(window);
    showResultsInStatus(window);
    addZoom(window);
}

}  // namespace gw
