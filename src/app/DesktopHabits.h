#pragma once

#include <QStringList>

class QSettings;
class QStatusBar;

namespace gw {

class MainWindow;

// What a desktop editor is expected to do beyond its own commands, added to
// the main window once its controls and menus are built: File, "Save &As..."
// and "Open &Recent", Ctrl+Q, a font file dropped on the window opens it,
// tooltips that name the shortcuts and the role of "Path Name", and the
// "Status" panel showing the last result for a few seconds.
void installDesktopHabits(MainWindow& window);

// Shows `text` in the status bar's "Status" panel for a few seconds, then the
// panel's own caption again: the last result, or the last refusal.
void showInStatusPanel(QStatusBar* bar, const QString& text);

// The recent fonts, newest first, at most kRecentFonts, kept in the
// program's settings ("Recent/Fonts").
inline constexpr int kRecentFonts = 8;
QStringList recentFonts();
// `path` becomes the newest; a path already listed moves to the front.
QStringList withRecentFont(const QStringList& list, const QString& path);

}  // namespace gw
