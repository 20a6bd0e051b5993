/*
 * Lets the user choose where the render map comes from: the built-in map, the records' codes in a
 * chosen code page, or a CSV file. The constructor parses the current source text through
 * RenderMapSource to preset the controls, then routes every control change to update(). update()
 * enables only the controls of the checked kind, shows describe_'s text for the composed source
 * and disables OK while the file option has no path. source() builds a RenderMapSource from the
 * controls and returns its text; choose runs the dialog modally and returns empty text on cancel.
 */
#include "app/RenderMapDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "model/CodePage.h"
#include "model/RenderMapSource.h"

namespace gw {

RenderMapDialog::RenderMapDialog(const QString& current, std::function<QString(const QString&)> describe,
                                 QWidget* parent)
    : QDialog(parent), describe_(std::move(describe)) {
    setObjectName("dlgRenderMap");
    setWindowTitle(QStringLiteral("Render Map"));
    builtIn_ = new QRadioButton(QStringLiteral("&Built-in (the 78 characters on slots 17 to 94)"));
    builtIn_->setObjectName("optBuiltIn");
    records_ = new QRadioButton(QStringLiteral("&Records' character codes in"));
    records_->setObjectName("optRecords");
    file_ = new QRadioButton(QStringLiteral("&CSV file of slot,character lines"));
    file_->setObjectName("optFile");
    codePage_ = new QComboBox;
    codePage_->setObjectName("cboCodePage");
    codePage_->addItems(offeredCodePages());
    path_ = new QLineEdit;
    path_->setObjectName("txtMapFile");
    path_->setMinimumWidth(280);
    browse_ = new QPushButton(QStringLiteral("Bro&wse..."));
    browse_->setObjectName("cmdBrowse");
    // Not auto-default, so Browse never becomes the button that Enter presses in place of OK.
    browse_->setAutoDefault(false);
    coverage_ = new QLabel;
    coverage_->setObjectName("lblCoverage");
    coverage_->setWordWrap(true);
    coverage_->setTextFormat(Qt::PlainText);
    // Room for two lines, so a description that wraps does not grow the dialog as it changes.
    coverage_->setMinimumHeight(coverage_->fontMetrics().lineSpacing() * 2);

    auto* grid = new QGridLayout;
    grid->addWidget(builtIn_, 0, 0, 1, 3);
    grid->addWidget(records_, 1, 0);
    grid->addWidget(codePage_, 1, 1, 1, 2);
    grid->addWidget(file_, 2, 0, 1, 3);
    grid->addWidget(path_, 3, 0, 1, 2);
    grid->addWidget(browse_, 3, 2);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Kept so that update() can disable OK.
    ok_ = buttons->button(QDialogButtonBox::Ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(coverage_);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    RenderMapSource s;
    QString ignored;
    // Text that does not parse falls back to a default-constructed source, and the buttons show
    // that source's kind.
    if (!RenderMapSource::parse(current, s, ignored)) s = RenderMapSource();
    builtIn_->setChecked(s.kind == RenderMapSource::Kind::BuiltIn);
    records_->setChecked(s.kind == RenderMapSource::Kind::Records);
    file_->setChecked(s.kind == RenderMapSource::Kind::File);
    // MatchFixedString compares without case; an unknown page falls back to windows-1250, and if
    // that is not offered either, the index is -1 and nothing is selected.
    const int page = codePage_->findText(s.codePage, Qt::MatchFixedString);
    codePage_->setCurrentIndex(page >= 0 ? page : codePage_->findText(QStringLiteral("windows-1250")));
    path_->setText(s.path);

    // Connected only after presetting, so presetting triggers no update; the single update() call
    // below shows the initial state. Switching kinds toggles two buttons, and update() runs for
    // each.
    for (QRadioButton* b : {builtIn_, records_, file_}) connect(b, &QRadioButton::toggled, this, [this] { update(); });
    connect(codePage_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { update(); });
    connect(path_, &QLineEdit::textChanged, this, [this] { update(); });
    connect(browse_, &QPushButton::clicked, this, [this] { browse(); });
    update();
}

QString RenderMapDialog::source() const {
    RenderMapSource s;
    if (records_->isChecked()) {
        s.kind = RenderMapSource::Kind::Records;
        s.codePage = codePage_->currentText();
    } else if (file_->isChecked()) {
        s.kind = RenderMapSource::Kind::File;
        // A file named like a keyword stays a file.
        s.path = path_->text();
        // Example: "records:x.csv" becomes "./records:x.csv", and "built-in" becomes "./built-in".
        if (s.path == QLatin1String("built-in") || s.path.startsWith(QLatin1String("records:")))
            s.path.prepend(QStringLiteral("./"));
    }
    // With Built-in checked, the default-constructed source is written.
    return s.text();
}

void RenderMapDialog::update() {
    codePage_->setEnabled(records_->isChecked());
    path_->setEnabled(file_->isChecked());
    browse_->setEnabled(file_->isChecked());
    // Only the file option can be incomplete; the other two always give a usable source.
    const bool noFile = file_->isChecked() && path_->text().isEmpty();
    // describe_ is called on each change with the source text exactly as source() returns it.
    coverage_->setText(noFile ? QStringLiteral("Choose a CSV file.") : describe_(source()));
    ok_->setEnabled(!noFile);
}

void RenderMapDialog::browse() {
    QFileDialog dialog(this, QStringLiteral("Render Map File"));
    dialog.setObjectName("dlgMapFile");
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters({QStringLiteral("CSV Files (*.csv)"), QStringLiteral("All Files (*)")});
    // Starts in the folder of the current path; a relative path is resolved against the working
    // directory.
    if (!path_->text().isEmpty()) dialog.setDirectory(QFileInfo(path_->text()).absolutePath());
    // A cancelled dialog, or one with nothing selected, leaves the path as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    path_->setText(dialog.selectedFiles().first());
}

QString RenderMapDialog::choose(QWidget* parent, const QString& current,
                                const std::function<QString(const QString&)>& describe) {
    RenderMapDialog dialog(current, describe, parent);
    // Empty text is the cancel signal for callers, since source() always returns a written source.
    if (dialog.exec() != QDialog::Accepted) return QString();
    return dialog.source();
}

}  // namespace gw
