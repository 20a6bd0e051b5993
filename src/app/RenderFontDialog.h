#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QString>

#include <functional>
#include <optional>

#include "edit/RenderFontChoice.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QLabel;
class QPushButton;

namespace gw {

// Modal font dialog with a text colour, which Qt's own font dialog lacks:
// installed family, size in points or pixels, bold, italic, underline, strikethrough
// and colour. The colour starts white each time; family and size start from
// the font passed in.
class RenderFontDialog : public QDialog {
    Q_OBJECT
public:
    explicit RenderFontDialog(QWidget* parent = nullptr, const QFont& current = QFont(),
                              const RenderQuality& quality = RenderQuality(),
                              const QString& sample = defaultSample());

    // What the preview shows unless told otherwise.
    static QString defaultSample() { return QStringLiteral("AaBbYyZz 0123"); }

    RenderFontChoice choice() const;

    QColor color() const { return color_; }
    void setColor(const QColor& color);

    // The "Quality" group: antialiasing, hinting and supersampling.
    RenderQuality quality() const;
    void setQuality(const RenderQuality& quality);

    // Runs the dialog; nullopt when it is cancelled or closed. The quality
    // group starts from `quality`.
    static std::optional<RenderFontChoice> choose(QWidget* parent, const QFont& current,
                                                  const RenderQuality& quality = RenderQuality(),
                                                  const QString& sample = defaultSample(),
                                                  const std::function<std::optional<int>(const RenderFontChoice&)>&
                                                      sizeMatcher = {});

    // "Match Size": the size in pixels at which the dialog's font draws the
    // open typeface's "H" and "x" as tall as its own; the button is enabled
    // only with a matcher.
    void setSizeMatcher(std::function<std::optional<int>(const RenderFontChoice&)> matcher);

private:
    void pickColor();
    void updatePreview();

    QFontComboBox* family_;
    QDoubleSpinBox* size_;
    QComboBox* sizeUnit_;  // points or pixels
    QPushButton* matchSize_;
    std::function<std::optional<int>(const RenderFontChoice&)> sizeMatcher_;
    QCheckBox* bold_;
    QCheckBox* italic_;
    QCheckBox* underline_;
    QCheckBox* strikeOut_;
    QPushButton* colorButton_;
    QLabel* preview_;
    QCheckBox* antialias_;
    QComboBox* hinting_;
    QComboBox* supersample_;
    QColor color_ = Qt::white;
};

}  // namespace gw
