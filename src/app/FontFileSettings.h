#pragma once

#include <QString>
#include <QVariant>

namespace gw {

// Settings kept for one font file, in the settings group
// "Fonts/<percent-encoded absolute path>", so that coming back to a font
// brings back what was chosen for it.
class FontFileSettings {
public:
    explicit FontFileSettings(const QString& fontPath);

    QVariant value(const QString& key, const QVariant& fallback = QVariant()) const;
    void setValue(const QString& key, const QVariant& value);

    // The group the values live in.
    const QString& group() const { return group_; }

private:
    QString group_;
};

}  // namespace gw
