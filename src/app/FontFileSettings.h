#pragma once

#include <QString>
#include <QVariant>

namespace gw {

// What the editor remembers of one font file, under the settings group
// "Fonts/<the file's absolute path, percent-encoded>".
class FontFileSettings {
public:
    explicit FontFileSettings(const QString& fontPath);

    QVariant value(const QString& key, const QVariant& def = {}) const;
    void setValue(const QString& key, const QVariant& v);

private:
    QString group_;
};

}  // namespace gw
