#include "app/GlyphMetricsDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

#include "model/Bounds.h"

namespace gw {

namespace {

QSpinBox* box(const char* name, int maximum = kBlockSide) {
    auto* spin = new QSpinBox;
    spin->setObjectName(QLatin1String(name));
    spin->setRange(0, maximum);
    spin->setAccelerated(true);
    return spin;
}

// A record stores its block in one byte, from 0.
constexpr int kLastStorableBlock = 256;

}  // namespace

GlyphMetricsDialog::GlyphMetricsDialog(const MetricsRequest& request, QWidget* parent)
    : QDialog(parent), request_(request) {
    setObjectName(QStringLiteral("dlgGlyphMetrics"));
    setWindowTitle(QStringLiteral("Glyph Metrics %1").arg(request.glyph));
    setModal(true);
    const GlyphMetrics& current = request.current.placement;

    left_ = box("metricsLeft");
    top_ = box("metricsTop");
    width_ = box("metricsWidth");
    height_ = box("metricsHeight");
    // A record naming a block the typeface lacks shows it as stored; OK keeps
    // it unless another block is chosen.
    const int blocks = std::clamp(std::max(request.blockCount, request.current.block), 1, kLastStorableBlock);
    block_ = box("metricsBlock", blocks);
    block_->setMinimum(1);
    block_->setValue(std::clamp(request.current.block, 1, blocks));
    code_ = box("metricsCode", 255);
    code_->setValue(std::clamp(request.current.code, 0, 255));
    character_ = new QLabel;
    character_->setObjectName(QStringLiteral("metricsCharacter"));
    character_->setMinimumWidth(60);
    note_ = new QLabel;
    note_->setObjectName(QStringLiteral("metricsNote"));
    note_->setWordWrap(true);
    findRoom_ = new QPushButton(QStringLiteral("&Find Room"));
    findRoom_->setObjectName(QStringLiteral("metricsFindRoom"));
    findRoom_->setAutoDefault(false);
    findRoom_->setToolTip(QStringLiteral("Puts the glyph into free space of the typeface's blocks, a box of the "
                                         "width and height above (0: the typeface's widest glyph and most "
                                         "common height), one free pixel from every other glyph."));
    findRoom_->setEnabled(bool(request.findRoom));
    roomNote_ = new QLabel;
    roomNote_->setObjectName(QStringLiteral("metricsRoomNote"));
    roomNote_->setWordWrap(true);
    roomNote_->hide();

    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(code_);
    codeRow->addWidget(character_, 1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Left:"), left_);
    form->addRow(QStringLiteral("&Top:"), top_);
    form->addRow(QStringLiteral("&Width:"), width_);
    form->addRow(QStringLiteral("&Height:"), height_);
    form->addRow(QStringLiteral("&Block:"), block_);
    // A row of two controls gives the form no buddy for its caption: the
    // caption's access key goes to the code box itself.
    auto* codeCaption = new QLabel(QStringLiteral("Character co&de:"));
    codeCaption->setBuddy(code_);
    form->addRow(codeCaption, codeRow);
    form->addRow(QString(), findRoom_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->setObjectName(QStringLiteral("metricsButtons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(roomNote_);
    layout->addWidget(note_);
    layout->addWidget(buttons);

    // Inside the block, the stored values exactly; outside, the nearest box
    // inside that keeps the glyph's corner where it can.
    const int side = kBlockSide;
    const int left = int(std::clamp<int64_t>(current.left, 0, side));
    const int top = int(std::clamp<int64_t>(current.top, 0, side));
    const int width = int(std::clamp<int64_t>(current.width, 0, side - left));
    const int height = int(std::clamp<int64_t>(current.height, 0, side - top));
    // A record that lies outside its block cannot be shown in the bounded
    // boxes: they start inside it, and a note tells the stored values.
    const bool outside = GlyphMetrics{left, top, width, height} != current;
    for (QSpinBox* spin : {left_, top_, width_, height_})
        connect(spin, qOverload<int>(&QSpinBox::valueChanged), this, &GlyphMetricsDialog::updateBounds);
    left_->setValue(left);
    top_->setValue(top);
    width_->setValue(width);
    height_->setValue(height);
    updateBounds();
    note_->setVisible(outside);
    if (outside)
        note_->setText(QStringLiteral("The record lies outside its block (left %1, top %2, width %3, height %4); "
                                      "OK stores the values above.")
                           .arg(current.left)
                           .arg(current.top)
                           .arg(current.width)
                           .arg(current.height));
    connect(code_, qOverload<int>(&QSpinBox::valueChanged), this, &GlyphMetricsDialog::showCharacter);
    showCharacter();
    connect(findRoom_, &QPushButton::clicked, this, &GlyphMetricsDialog::placeInFreeSpace);
}

void GlyphMetricsDialog::updateBounds() {
    // Each box's maximum leaves room for its partner's present value.
    left_->setMaximum(kBlockSide - width_->value());
    width_->setMaximum(kBlockSide - left_->value());
    top_->setMaximum(kBlockSide - height_->value());
    height_->setMaximum(kBlockSide - top_->value());
}

void GlyphMetricsDialog::showCharacter() {
    const QString c = request_.characterOfCode ? request_.characterOfCode(code_->value()) : QString();
    character_->setText(c.isEmpty() ? QStringLiteral("(no character)") : QStringLiteral("\u201c%1\u201d").arg(c));
}

void GlyphMetricsDialog::placeInFreeSpace() {
    if (!request_.findRoom) return;
    const RoomAnswer room = request_.findRoom(width_->value(), height_->value());
    roomNote_->show();
    if (!room.found) {
        roomNote_->setText(room.message);  // the fields stay as they are
        return;
    }
    const GlyphMetrics& p = room.placement;
    // Emptied first, so no bound from the old box clips the new one.
    width_->setValue(0);
    height_->setValue(0);
    left_->setValue(p.left);
    top_->setValue(p.top);
    width_->setValue(p.width);
    height_->setValue(p.height);
    block_->setValue(room.block);
    roomNote_->setText(QStringLiteral("Free space found: block %1, left %2, top %3, %4 x %5. OK stores it.")
                           .arg(room.block)
                           .arg(p.left)
                           .arg(p.top)
                           .arg(p.width)
                           .arg(p.height));
}

GlyphMetrics GlyphMetricsDialog::metrics() const {
    return {left_->value(), top_->value(), width_->value(), height_->value()};
}

MetricsFields GlyphMetricsDialog::fields() const { return {metrics(), block_->value(), code_->value()}; }

std::optional<MetricsFields> GlyphMetricsDialog::edit(QWidget* parent, const MetricsRequest& request) {
    GlyphMetricsDialog dialog(request, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.fields();
}

}  // namespace gw
