#pragma once

// The sample files the project ships in samples/, by the source folder's
// path, so a test runs from any folder. (Each test program defines
// GLYPHWRIGHT_SOURCE_DIR.)

#include <QString>

namespace gw::testsupport {

inline QString samplePath(const QString& name) { return QStringLiteral(GLYPHWRIGHT_SOURCE_DIR "/samples/") + name; }
// The demo font the project ships.
inline QString demoFontPath() { return samplePath(QStringLiteral("demo.rcf")); }
// The Polish letters' render map (a CSV map with no code page line).
inline QString polishMapPath() { return samplePath(QStringLiteral("polish.csv")); }

}  // namespace gw::testsupport
