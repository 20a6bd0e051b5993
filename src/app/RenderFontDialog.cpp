/*
 * Lets the user pick the font a glyph is rendered from: a family, a size in points or pixels, four
 * effects, a colour and the rendering quality, with a live preview of a sample text. Each control
 * change calls updatePreview. That method rebuilds a font from choice(), which reads every control
 * back into a RenderFontChoice, and shows it at a capped size. The static choose() builds the
 * dialog, installs the optional size matcher that enables Match Size, and returns the choice only
 * when the dialog is accepted.
 */
#include "app/RenderFontDialog.h"

#include <cmath>

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFontInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace gw {

namespace {

// Creates a named check box and puts it into the grid at the given row and column. The grid's
// widget takes ownership once the layout is installed.
QCheckBox* addEffect(QGridLayout* grid, int row, int col, const QString& text, const char* name) {
    auto* box = new QCheckBox(text);
    box->setObjectName(QLatin1String(name));
    grid->addWidget(box, row, col);
    return box;
}

// A 24 by 12 pixel block of solid colour, used as the icon of the colour button.
QIcon swatch(const QColor& color) {
    QPixmap pixmap(24, 12);
    pixmap.fill(color);
    return QIcon(pixmap);
}

}  // namespace

RenderFontDialog::RenderFontDialog(QWidget* parent, const QFont& current, const RenderQuality& quality,
                                   const QString& sample)
    : QDialog(parent) {
    setObjectName(QStringLiteral("CommonDialog1"));
    setWindowTitle(QStringLiteral("Font"));
    setModal(true);

    family_ = new QFontComboBox;
    family_->setObjectName(QStringLiteral("fontFamily"));
    family_->setEditable(false);

    size_ = new QDoubleSpinBox;
    size_->setObjectName(QStringLiteral("fontSize"));
    size_->setDecimals(2);
    // The range holds for both units, so the size can be 1 to 999 points or 1 to 999 pixels.
    size_->setRange(1, 999);
    size_->setSingleStep(1);
    // The typeface details give heights in pixels: the size may be in either.
    sizeUnit_ = new QComboBox;
    sizeUnit_->setObjectName(QStringLiteral("fontSizeUnit"));
    sizeUnit_->addItems({QStringLiteral("points"), QStringLiteral("pixels")});
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(size_, 1);
    sizeRow->addWidget(sizeUnit_);
    matchSize_ = new QPushButton(QStringLiteral("Match Size"));
    matchSize_->setObjectName(QStringLiteral("fontMatchSize"));
    matchSize_->setToolTip(QStringLiteral("The size in pixels at which this font's \"H\" and \"x\" are as tall as the "
                                          "typeface's own"));
    // Stays disabled until setSizeMatcher gives a non-empty matcher.
    matchSize_->setEnabled(false);
    sizeRow->addWidget(matchSize_);

    auto* effects = new QGridLayout;
    bold_ = addEffect(effects, 0, 0, QStringLiteral("&Bold"), "fontBold");
    italic_ = addEffect(effects, 0, 1, QStringLiteral("&Italic"), "fontItalic");
    underline_ = addEffect(effects, 1, 0, QStringLiteral("&Underline"), "fontUnderline");
    strikeOut_ = addEffect(effects, 1, 1, QStringLiteral("Stri&keout"), "fontStrikeOut");

    colorButton_ = new QPushButton(QStringLiteral("Co&lour..."));
    colorButton_->setObjectName(QStringLiteral("fontColor"));
    // Without this the button could become the default button, and Enter would open the colour
    // picker instead of accepting.
    colorButton_->setAutoDefault(false);

    // The RenderLabel's own backdrop is the system menu-text colour.
    preview_ = new QLabel(sample);
    // A long sample of a map's letters wraps; the usual one stays on one line.
    preview_->setWordWrap(sample != defaultSample());
    preview_->setObjectName(QStringLiteral("fontPreview"));
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setMinimumSize(260, 70);
    // Without an auto-filled background, the Window colour set in updatePreview would not be
    // painted behind the sample.
    preview_->setAutoFillBackground(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->setObjectName(QStringLiteral("fontButtons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Font:"), family_);
    // A row of two controls gives the form no buddy for its caption: the
    // caption's access key goes to the size box itself.
    auto* sizeCaption = new QLabel(QStringLiteral("&Size:"));
    sizeCaption->setBuddy(size_);
    form->addRow(sizeCaption, sizeRow);
    form->addRow(QStringLiteral("Effects:"), effects);
    form->addRow(QStringLiteral("Colour:"), colorButton_);

    // How the character becomes capture greys; the defaults sample the
    // window as it shows the label.
    auto* qualityGroup = new QGroupBox(QStringLiteral("Quality"));
    qualityGroup->setObjectName(QStringLiteral("qualityGroup"));
    antialias_ = new QCheckBox(QStringLiteral("&Antialiasing"));
    antialias_->setObjectName(QStringLiteral("qualityAntialias"));
    hinting_ = new QComboBox;
    hinting_->setObjectName(QStringLiteral("qualityHinting"));
    // The item order must match the RenderQuality::Hinting values, because quality() and
    // setQuality() convert between index and enum directly.
    hinting_->addItems({QStringLiteral("As the system does"), QStringLiteral("None"), QStringLiteral("Full")});
    supersample_ = new QComboBox;
    supersample_->setObjectName(QStringLiteral("qualitySupersample"));
    // Index 0, 1 and 2 stand for 1, 2 and 4 samples, as quality() computes it with 1 << index.
    supersample_->addItems({QStringLiteral("1\u00d7"), QStringLiteral("2\u00d7"), QStringLiteral("4\u00d7")});
    auto* qualityForm = new QFormLayout(qualityGroup);
    qualityForm->addRow(antialias_);
    qualityForm->addRow(QStringLiteral("&Hinting:"), hinting_);
    qualityForm->addRow(QStringLiteral("Su&persampling:"), supersample_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(qualityGroup);
    layout->addWidget(preview_, 1);
    layout->addWidget(buttons);

    // The family as the system resolved it (the one the label really shows);
    // the size as it was asked for, which rounding to pixels would change.
    const QFontInfo resolved(current);
    family_->setCurrentFont(QFont(resolved.family()));
    // A font set in pixels opens in pixel units. Otherwise the requested point size is used, then
    // the resolved one, and at last the RenderFontChoice default.
    if (current.pixelSize() > 0) {
        sizeUnit_->setCurrentIndex(1);
        size_->setValue(current.pixelSize());
    } else {
        const qreal points = current.pointSizeF() > 0 ? current.pointSizeF() : resolved.pointSizeF();
        size_->setValue(points > 0 ? points : RenderFontChoice().pointSize);
    }
    bold_->setChecked(current.bold());
    italic_->setChecked(current.italic());
    underline_->setChecked(current.underline());
    strikeOut_->setChecked(current.strikeOut());
    // The colour always starts white, whatever the current font shows. setColor also paints the
    // first preview.
    setColor(Qt::white);
    setQuality(quality);

    connect(family_, &QFontComboBox::currentFontChanged, this, &RenderFontDialog::updatePreview);
    connect(size_, &QDoubleSpinBox::valueChanged, this, &RenderFontDialog::updatePreview);
    // qOverload picks the int signal of QComboBox::currentIndexChanged for this connection.
    connect(sizeUnit_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int unit) {
        // Pixels are whole numbers.
        size_->setDecimals(unit == 1 ? 0 : 2);
        updatePreview();
    });
    for (QCheckBox* box : {bold_, italic_, underline_, strikeOut_})
        connect(box, &QCheckBox::toggled, this, &RenderFontDialog::updatePreview);
    connect(colorButton_, &QPushButton::clicked, this, &RenderFontDialog::pickColor);
    connect(matchSize_, &QPushButton::clicked, this, [this] {
        if (!sizeMatcher_) return;
        // The matcher sees the dialog's current choice. With no answer, only the tooltip changes
        // and the size is left alone.
        const std::optional<int> px = sizeMatcher_(choice());
        if (!px) {
            matchSize_->setToolTip(QStringLiteral("The typeface has no \"H\" or \"x\" of its own to match"));
            return;
        }
        // Switching to pixels first sets the spin box to whole numbers before the matched value
        // goes in.
        sizeUnit_->setCurrentIndex(1);
        size_->setValue(*px);
    });
    updatePreview();
}

void RenderFontDialog::setSizeMatcher(std::function<std::optional<int>(const RenderFontChoice&)> matcher) {
    sizeMatcher_ = std::move(matcher);
    // The button is enabled only for a callable matcher; an empty function disables it again.
    matchSize_->setEnabled(bool(sizeMatcher_));
}

RenderFontChoice RenderFontDialog::choice() const {
    RenderFontChoice c;
    c.family = family_->currentFont().family();
    // Only one of the two sizes is set; the other keeps its RenderFontChoice default. A pixel
    // value of 12.6 rounds to 13.
    if (sizeUnit_->currentIndex() == 1)
        c.pixelSize = int(std::lround(size_->value()));
    else
        c.pointSize = float(size_->value());
    c.bold = bold_->isChecked();
    c.italic = italic_->isChecked();
    c.underline = underline_->isChecked();
    c.strikeOut = strikeOut_->isChecked();
    c.color = color_;
    c.quality = quality();
    return c;
}

RenderQuality RenderFontDialog::quality() const {
    RenderQuality q;
    q.antialias = antialias_->isChecked();
    // std::max keeps an empty combo's index of -1 from becoming an invalid enum value.
    q.hinting = RenderQuality::Hinting(std::max(0, hinting_->currentIndex()));
    // The index is a shift count: index 2 gives 1 << 2 = 4 samples.
    q.supersample = 1 << std::max(0, supersample_->currentIndex());
    return q;
}

void RenderFontDialog::setQuality(const RenderQuality& q) {
    antialias_->setChecked(q.antialias);
    hinting_->setCurrentIndex(int(q.hinting));
    // Values between the offered ones round down, e.g. 3 shows as 2× and 8 as 4×. A value of 0 or
    // 1 shows as 1×.
    supersample_->setCurrentIndex(q.supersample >= 4 ? 2 : q.supersample >= 2 ? 1 : 0);
}

void RenderFontDialog::setColor(const QColor& color) {
    // An invalid colour leaves the current colour, swatch and preview unchanged.
    if (!color.isValid()) return;
    color_ = color;
    colorButton_->setIcon(swatch(color_));
    updatePreview();
}

void RenderFontDialog::pickColor() {
    const QColor picked = QColorDialog::getColor(color_, this, QStringLiteral("Colour"),
                                                 QColorDialog::DontUseNativeDialog);
    if (picked.isValid()) setColor(picked);  // invalid: the colour dialog was cancelled
}

void RenderFontDialog::updatePreview() {
    QFont font = fontOf(choice());
    // Keep the sample readable in the dialog whatever size was picked.
    if (font.pointSizeF() > 36) font.setPointSizeF(36);
    if (font.pixelSize() > 48) font.setPixelSize(48);
    preview_->setFont(font);
    QPalette palette = preview_->palette();
    // The colours are swapped: the dialog's text colour fills the background, and the chosen
    // colour draws the sample on it.
    palette.setColor(QPalette::Window, this->palette().color(QPalette::WindowText));
    palette.setColor(QPalette::WindowText, color_);
    preview_->setPalette(palette);
}

std::optional<RenderFontChoice> RenderFontDialog::choose(
    QWidget* parent, const QFont& current, const RenderQuality& quality, const QString& sample,
    const std::function<std::optional<int>(const RenderFontChoice&)>& sizeMatcher) {
    // The dialog lives on the stack, and choice() is read before it is destroyed.
    RenderFontDialog dialog(parent, current, quality, sample);
    dialog.setSizeMatcher(sizeMatcher);
    // A cancelled or closed dialog gives std::nullopt, so the caller keeps its current font.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.choice();
}

}  // namespace gw
