#include "app/FontFileSettings.h"

#include <QFileInfo>
#include <QSettings>
#include <QUrl>

namespace gw {

FontFileSettings::FontFileSettings(const QString& fontPath) {
    // Percent-encoded, a path is one key of the group: its separators do
    // not open groups of their own.
    const QString path = QFileInfo(fontPath).absoluteFilePath();
    group_ = QStringLiteral("Fonts/") + QString::fromLatin1(QUrl::toPercentEncoding(path));
}

QVariant FontFileSettings::value(const QString& key, const QVariant& def) const {
    QSettings settings(QStringLiteral("Glyphwright"), QStringLiteral("Glyphwright"));
    return settings.value(group_ + QLatin1Char('/') + key, def);
}

void FontFileSettings::setValue(const QString& key, const QVariant& v) {
    QSettings settings(QStringLiteral("Glyphwright"), QStringLiteral("Glyphwright"));
    settings.setValue(group_ + QLatin1Char('/') + key, v);
}

}  // namespace gw
