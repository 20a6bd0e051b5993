#pragma once

#include <QString>
#include <QStringList>

namespace gw {

class YieldHook;

// What a save killed part-way leaves beside a font, found and put right by
// the next command or open of that font before anything else:
//  - <font>.<random>.backup, the synced copy of the font's old bytes that a
//    save writing into the font itself (a font with hard links, or another
//    user's) makes before it touches the font: the save's journal. Found
//    there, the font may be neither old nor new; its old bytes are put back
//    from it, synced, and it is removed.
//  - <font>.<random>.tmp and <font>.<random>.backup-new, the saves' own
//    temporary files (a new font not yet renamed into place, a journal not
//    yet whole): removed.
// Nothing else is touched. It runs under the font's write lock (waiting, as
// writers do, for a save in progress to finish; a save in progress holds the
// lock, so what is found without it is what an interrupted save left).
// `said` gets one line per thing done, for the user; false with the reason
// when the font could not be put right (and then nothing may be read from it).
bool recoverInterruptedSave(const QString& path, QStringList& said, QString& error, YieldHook* yield = nullptr);

}  // namespace gw
