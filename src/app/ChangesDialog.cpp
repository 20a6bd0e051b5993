/*
 * Shows the glyphs that differ from the font file as a non-modal list. The list is rebuilt on each
 * refresh from the rows callback supplied at construction, and activating a row passes its
 * typeface and slot to the show callback. The first showBeside places the window next to the main
 * window through besideMain, and Enter is swallowed so the window stays open.
 */
#include "app/ChangesDialog.h"

#include <algorithm>

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace gw {

// rows_ is kept and called again on every refresh. show is held only by the activation lambda
// below.
ChangesDialog::ChangesDialog(QWidget* parent, std::function<std::vector<ChangeCommands::Row>()> rows,
                             std::function<void(int, int)> show)
    : QDialog(parent), rows_(std::move(rows)) {
    setObjectName(QStringLiteral("dlgChanges"));
    setWindowTitle(QStringLiteral("Changes"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("ChangesSummary"));
    layout->addWidget(summary_);
    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("ChangesList"));
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setHeaderLabels({QStringLiteral("Typeface"), QStringLiteral("Slot"), QStringLiteral("Character"),
                            QStringLiteral("What changed")});
    list_->header()->setStretchLastSection(true);
    layout->addWidget(list_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Enter belongs to the list: no button of the window is its default.
    for (QAbstractButton* b : buttons->buttons())
        if (auto* push = qobject_cast<QPushButton*>(b)) {
            push->setAutoDefault(false);
            push->setDefault(false);
        }
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);
    connect(list_, &QTreeWidget::itemActivated, this, [show](QTreeWidgetItem* item) {
        // Reads back the typeface and slot that refresh stored under UserRole in columns 0 and 1,
        // not the displayed text.
        show(item->data(0, Qt::UserRole).toInt(), item->data(1, Qt::UserRole).toInt());
    });
    resize(380, 300);  // beside the layout's width on a 1366-pixel screen
}

void ChangesDialog::refresh() {
    // The rows are fetched anew each time, and the list is cleared and rebuilt whole, so no item
    // outlives a refresh.
    const std::vector<ChangeCommands::Row> rows = rows_();
    list_->clear();
    for (const ChangeCommands::Row& r : rows) {
        auto* item = new QTreeWidgetItem(list_, {QString::number(r.typeface), QString::number(r.slot), r.character, r.what});
        item->setData(0, Qt::UserRole, r.typeface);
        item->setData(1, Qt::UserRole, r.slot);
    }
    // Only the first three columns are fitted to their contents, because the last one stretches to
    // fill the rest.
    for (int c = 0; c < 3; ++c) list_->resizeColumnToContents(c);
    summary_->setText(rows.empty() ? QStringLiteral("No glyph differs from the font file.")
                                   : QStringLiteral("%1 glyph(s) differ from the font file.").arg(rows.size()));
}

void ChangesDialog::keyPressEvent(QKeyEvent* event) {
    // The list has brought the row's glyph on screen already; a dialog would
    // take the key on to its default button and close.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

std::optional<QPoint> ChangesDialog::besideMain(const QRect& main, const QSize& size, const QRect& area) {
    // The clamp's upper bound is raised to area.top() so the bounds never cross. For example, with
    // a 768-pixel-high area starting at 0 and a 330-high window, top lies between 0 and 438.
    const int top = std::clamp(main.top(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height()));
    if (size.height() > area.height()) return std::nullopt;
    // For a main rectangle from x 0 to 799, a 380-wide window on an area ending at 1365 gives 800
    // + 380 = 1180 <= 1366, so the window goes at x 800. Otherwise the left side is tried next.
    if (main.right() + 1 + size.width() <= area.right() + 1) return QPoint(main.right() + 1, top);
    if (main.left() - size.width() >= area.left()) return QPoint(main.left() - size.width(), top);
    return std::nullopt;
}

void ChangesDialog::showBeside(QWidget* main) {
    // placed_ is set before trying, so only the first call positions the window. Later shows keep
    // wherever the user has moved it, and when besideMain finds no room Qt's own placement stands.
    if (!placed_ && main) {
        placed_ = true;
        const QScreen* screen = main->screen() ? main->screen() : QGuiApplication::primaryScreen();
        // The frame is not known before the first show: the outer size is
        // taken as the main window's frame around this window's size.
        const QSize frame = main->frameGeometry().size() - main->geometry().size();
        if (screen) {
            if (const auto at = besideMain(main->frameGeometry(), size() + frame, screen->availableGeometry()))
                move(*at);
        }
    }
    // raise brings an already open window back in front of the main window.
    show();
    raise();
}

}  // namespace gw
