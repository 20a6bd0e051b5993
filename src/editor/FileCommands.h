#pragma once

#include <functional>

#include <QByteArray>
#include <QString>

namespace gw {

struct Session;
struct SavePlan;

// The File menu's commands that read or write the font file.
class FileCommands {
public:
    explicit FileCommands(Session& session) : s_(session) {}

    void openFont();                   // File, "&Open..."
    // Before unsaved edits would be lost (an open, a close): asks Save, Discard
    // or Cancel. True when the caller may go on: nothing to ask, discarded, or
    // saved; false when cancelled or the save failed.
    bool settleUnsavedEdits();
    bool loadFile(const QString& path);  // the open after the dialog
    bool saveEntireFont();             // File, "&Save Entire Font"
    bool saveCurrentTypeface();        // File, "Save Current &Typeface"

private:
    // Refuses without a font; takes the target from the path field and
    // reports it.
    bool beginSave(QString& path);
    // Reads the target, computes the saved bytes (refusing another layout),
    // asks before overwriting a file changed on disk, and replaces the file.
    bool writeSave(const QString& path, const SavePlan& plan, const std::function<void(int, int)>& onBlock,
                   QByteArray& saved);
    void failSave(const QString& why);
    void rememberFile(const QString& path, const QByteArray& bytes);

    Session& s_;
};

}  // namespace gw
