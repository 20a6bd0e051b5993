#pragma once

// The checked ways to read a file that came from outside and to write a new
// file, for every command: use these instead of QFile, QImage::save or
// QSaveFile. (A font, or a text file the user keeps and edits, is replaced
// through FileWriter instead, which keeps its links, mode and attributes.)

#include <QByteArray>
#include <QString>

namespace gw {

// Reads a file that came from outside (a recipe, a map, an exported tree a
// user may have edited), bounded: only a regular file (a FIFO would block the
// open, a device would never end), and one over `maxBytes` is refused without
// being read. The refusal names the file; `what` says what the file should be
// ("a block PNG").
bool readBoundedFile(const QString& path, qint64 maxBytes, const QString& what, QByteArray& bytes, QString& error);

// The largest TTF, OTF or PCF file a render reads (--font-file, a recipe's
// font-file): the large script fonts stay well below it.
constexpr qint64 kMaxOutlineFontBytes = 64 * 1024 * 1024;

// The largest font file any command or the window reads. The largest font
// the format holds, 15 typefaces of 200 blocks with their glyph tables, is
// 49.5 MB; the rest leaves room for long typeface names and details. A larger
// file is refused by its size before a byte of it is read.
constexpr qint64 kMaxRcfFileBytes = 64 * 1024 * 1024;

// Opens a font file for reading, only if it is a regular file (a FIFO would
// block every read, a device never ends) of at most kMaxRcfFileBytes. The
// descriptor (blocking again), or -1 with a message naming the file and what
// it is.
int openRegularFile(const QString& path, QString& error);
// The refusal of a font file of `size` bytes over kMaxRcfFileBytes.
QString fontTooLarge(const QString& shownPath, qint64 size);

// Creates or replaces one file that can be made again (an export's block, a
// picture): a temporary file beside it, every write and the close checked,
// then renamed into place. The rename replaces whatever entry has the name, a
// symbolic link included, and never writes through it. Not synced. On
// failure nothing is left beside the file.
bool writeReplacingFile(const QString& path, const QByteArray& bytes, QString& error);

// Writes a new file `name` inside the folder `folder` (opened once; the name
// is looked up in that very folder): created here and nowhere else
// (O_CREAT | O_EXCL | O_NOFOLLOW), so an existing entry of that name (a file,
// a hard link, a FIFO, a symbolic link) is refused, never written through.
// Every write and the close are checked; on failure the partial file is
// removed. `synced` puts the file and the folder on the disk.
bool writeNewFileIn(const QString& folder, const QString& name, const QByteArray& bytes, QString& error,
                    bool synced = false);

// The same for a path: the new file `path`, which must not exist yet.
bool writeNewFile(const QString& path, const QByteArray& bytes, QString& error, bool synced = false);

}  // namespace gw

namespace gw {

// A write past the process's file-size limit (ulimit -f) would kill the
// program with SIGXFSZ and leave a partial temporary file; ignored, the write
// fails with EFBIG and the writers handle it as any failed write. Called by
// both programs before anything is written.
void ignoreFileSizeSignal();

}  // namespace gw
