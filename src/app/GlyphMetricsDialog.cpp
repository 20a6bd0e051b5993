#include "app/GlyphMetricsDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

#include "model/Bounds.h"

namespace gw {

namespace {

QSpinBox* box(const char* name) {
    auto* spin = new QSpinBox;
    spin->setObjectName(QLatin1String(name));
    spin->setRange(0, kBlockSide);
    spin->setAccelerated(true);
    return spin;
}

}  // namespace

GlyphMetricsDialog::GlyphMetricsDialog(const GlyphMetrics& current, const QString& glyph, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("dlgGlyphMetrics"));
    setWindowTitle(QStringLiteral("Glyph Metrics %1").arg(glyph));
    setModal(true);

    left_ = box("metricsLeft");
    top_ = box("metricsTop");
    width_ = box("metricsWidth");
    height_ = box("metricsHeight");
    note_ = new QLabel;
    note_->setObjectName(QStringLiteral("metricsNote"));
    note_->setWordWrap(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Left:"), left_);
    form->addRow(QStringLiteral("&Top:"), top_);
    form->addRow(QStringLiteral("&Width:"), width_);
    form->addRow(QStringLiteral("&Height:"), height_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->setObjectName(QStringLiteral("metricsButtons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note_);
    layout->addWidget(buttons);

    // Inside the block, the stored values exactly; outside, the nearest box
    // inside that keeps the glyph's corner where it can.
    const int side = kBlockSide;
    const int left = int(std::clamp<int64_t>(current.left, 0, side));
    const int top = int(std::clamp<int64_t>(current.top, 0, side));
    const int width = int(std::clamp<int64_t>(current.width, 0, side - left));
    const int height = int(std::clamp<int64_t>(current.height, 0, side - top));
    outside_ = GlyphMetrics{left, top, width, height} != current;
    for (QSpinBox* spin : {left_, top_, width_, height_})
        connect(spin, qOverload<int>(&QSpinBox::valueChanged), this, &GlyphMetricsDialog::updateBounds);
    left_->setValue(left);
    top_->setValue(top);
    width_->setValue(width);
    height_->setValue(height);
    updateBounds();
    note_->setVisible(outside_);
    if (outside_)
        note_->setText(QStringLiteral("The record lies outside its block (left %1, top %2, width %3, height %4); "
                                      "OK stores the values above.")
                           .arg(current.left)
                           .arg(current.top)
                           .arg(current.width)
                           .arg(current.height));
}

void GlyphMetricsDialog::updateBounds() {
    // Each box's maximum leaves room for its partner's present value.
    left_->setMaximum(kBlockSide - width_->value());
    width_->setMaximum(kBlockSide - left_->value());
    top_->setMaximum(kBlockSide - height_->value());
    height_->setMaximum(kBlockSide - top_->value());
}

GlyphMetrics GlyphMetricsDialog::metrics() const {
    return {left_->value(), top_->value(), width_->value(), height_->value()};
}

std::optional<GlyphMetrics> GlyphMetricsDialog::edit(QWidget* parent, const GlyphMetrics& current,
                                                     const QString& glyph) {
    GlyphMetricsDialog dialog(current, glyph, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.metrics();
}

}  // namespace gw
