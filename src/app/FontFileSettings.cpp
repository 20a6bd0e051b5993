#include "app/FontFileSettings.h"

#include <QFileInfo>
#include <QSettings>
#include <QUrl>

namespace gw {

FontFileSettings::FontFileSettings(const QString& fontPath) {
    // Every character that would be read as a key separator or an INI
    // escape is encoded, so two paths never share a group.
    const QString absolute = QFileInfo(fontPath).absoluteFilePath();
    group_ = QStringLiteral("Fonts/") + QString::fromLatin1(QUrl::toPercentEncoding(absolute));
}

QVariant FontFileSettings::value(const QString& key, const QVariant& fallback) const {
    QSettings s(QStringLiteral("Glyphwright"), QStringLiteral("Glyphwright"));
    return s.value(group_ + QLatin1Char('/') + key, fallback);
}

void FontFileSettings::setValue(const QString& key, const QVariant& value) {
    QSettings s(QStringLiteral("Glyphwright"), QStringLiteral("Glyphwright"));
    s.setValue(group_ + QLatin1Char('/') + key, value);
}

}  // namespace gw
