#pragma once

#include <QString>

namespace gw {

struct Session;

// The File menu's commands that read or write the font file.
class FileCommands {
public:
    explicit FileCommands(Session& session) : s_(session) {}

    void openFont();                   // File, "&Open..."
    bool loadFile(const QString& path);  // the open after the dialog
    bool saveEntireFont();             // File, "&Save Entire Font"
    bool saveCurrentTypeface();        // File, "Save Current &Typeface"

private:
    bool readTargetForSave(const QString& path, class QByteArray& bytes, QString& error);
    void failSave(const QString& why);
    void rememberFile(const QString& path);

    Session& s_;
};

}  // namespace gw
