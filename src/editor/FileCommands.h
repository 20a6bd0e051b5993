#pragma once

#include <functional>

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace gw {

struct Session;
struct SavePlan;
struct RcfLayout;
struct ValidationResult;
class RcfFileStream;
class WalkCallbacks;

// The File menu's commands that read or write the font file.
class FileCommands {
public:
    // `walkReport` takes what the walk of a file tells the window.
    FileCommands(Session& session, WalkCallbacks& walkReport) : s_(session), walkReport_(walkReport) {}

    // Run when a font file was opened or read back after a save, with its
    // path: the window names it in its title.
    std::function<void(const QString& path)> fileNamed;
    // Run as "&Save Entire Font" starts: the window ticks the four range
    // boxes, which the save sets in the state.
    std::function<void()> allRangesTicked;

    void openFont();                   // File, "&Open..."
    // Before unsaved edits would be lost (an open, a close): asks Save, Discard
    // or Cancel. True when the caller may go on: nothing to ask, discarded, or
    // saved; false when cancelled or the save failed.
    bool settleUnsavedEdits();
    bool loadFile(const QString& path);  // the open after the dialog
    bool saveEntireFont();             // File, "&Save Entire Font"
    bool saveCurrentTypeface();        // File, "Save Current &Typeface"
    // File, "Save &As...": the whole font into a file the user chose; the
    // path field then names it, as the reload names the window.
    bool saveEntireFontAs();

private:
    // Refuses without a font; takes the target from "Path Name" (the
    // state's pathName) and reports it.
    bool beginSave(QString& path);
    // Computes the saved bytes (refusing another layout) in one streamed pass
    // over the target, holding neither file whole, asks before overwriting a
    // file changed on disk, and replaces the file. `savedHash`, when given,
    // gets the content hash (XXH3-128) of the bytes written.
    bool writeSaveStreamed(const QString& path, const SavePlan& plan, const std::function<void(int, int)>& onBlock,
                           QByteArray* savedHash);
    // Validates an opened file's structure, reading only that, and has the
    // walk check that the bytes read are still there. It yields after each
    // block: the caller holds a BusyGuard.
    ValidationResult validateOpened(RcfFileStream& file);
    // PrepareLoad, the walk of the validated file, CompleteLoad (with or
    // without the scan), and the file remembered for the next save. False,
    // with a message, when the file was written to during the walk.
    bool walkOpened(RcfFileStream& file, const RcfLayout& layout, bool scan, QString& error);
    // After the reload of a save: the typeface and glyph that were on screen,
    // and the "Render map:" line of a chosen map.
    void returnToGlyphShown(int typeface, int sliderValue);
    void failSave(const QString& why);
    void rememberFile(const QString& path, const QByteArray& hash, qint64 size, const QDateTime& modified);

    Session& s_;
    WalkCallbacks& walkReport_;
    // The file Save As chose: a save into it asks nothing more.
    QString chosenTarget_;
};

}  // namespace gw
