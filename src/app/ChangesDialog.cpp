#include "app/ChangesDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace gw {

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
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);
    connect(list_, &QTreeWidget::itemActivated, this, [show](QTreeWidgetItem* item) {
        show(item->data(0, Qt::UserRole).toInt(), item->data(1, Qt::UserRole).toInt());
    });
    resize(420, 300);
}

void ChangesDialog::refresh() {
    const std::vector<ChangeCommands::Row> rows = rows_();
    list_->clear();
    for (const ChangeCommands::Row& r : rows) {
        auto* item = new QTreeWidgetItem(list_, {QString::number(r.typeface), QString::number(r.slot), r.character, r.what});
        item->setData(0, Qt::UserRole, r.typeface);
        item->setData(1, Qt::UserRole, r.slot);
    }
    for (int c = 0; c < 3; ++c) list_->resizeColumnToContents(c);
    summary_->setText(rows.empty() ? QStringLiteral("No glyph differs from the font file.")
                                   : QStringLiteral("%1 glyph(s) differ from the font file.").arg(rows.size()));
}

}  // namespace gw
