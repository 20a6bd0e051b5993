/*
 * Puts a font right after a save that was killed part-way. It lists the names beside the font's
 * real path that match the leftovers of a save, and only when some exist takes the font's write
 * lock and lists them again. A single .backup journal is copied back into the font, synced, then
 * unlinked, while two or more stop everything with an error. The temporary files are then
 * unlinked, each step done is reported in `said`, and the folder is synced. On other systems
 * nothing is done and true is returned.
 */
#include "rcf/SaveJournal.h"

#include <algorithm>
#include <cerrno>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "rcf/FontLock.h"
#include "rcf/SystemCalls.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace gw {

namespace {

// The entries of `folder` an interrupted save of the font `name` left.
QStringList leftovers(const QDir& folder, const QString& name) {
    // The font's name is escaped so its dots match only dots; the tag is 1 to 13 lowercase base-36
    // characters. For "a.rcf", "a.rcf.k3f9.tmp" matches, while "a.rcf.tmp" and "a.rcf.K3.tmp" do
    // not.
    const QRegularExpression ours(QStringLiteral("^%1\\.[0-9a-z]{1,13}\\.(tmp|backup|backup-new)$")
                                      .arg(QRegularExpression::escape(name)));
    QStringList found;
    // The glob only narrows the listing, and the regular expression decides; Hidden and System
    // make the listing include names that start with a dot.
    for (const QString& entry : folder.entryList({name + QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System))
        if (ours.match(entry).hasMatch()) found << entry;
    return found;
}

#ifdef Q_OS_UNIX
// Copies the journal's bytes into the font itself (its links kept), its
// length too, and puts the font on the disk.
bool putBack(const QByteArray& journal, const QByteArray& font, QString& why) {
    const int from = ::open(journal.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    // The font is opened without O_TRUNC, so its inode, and with it its hard links and mode, stay
    // as they are while its bytes are overwritten.
    const int to = from < 0 ? -1 : ::open(font.constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    bool ok = from >= 0 && to >= 0;
    QByteArray buffer(1 << 20, '\0');
    off_t at = 0;
    while (ok) {
        // Reads and writes go by explicit offset, 1 MiB at a time, and a write interrupted
        // part-way goes on from where it stopped.
        const ssize_t n = ::pread(from, buffer.data(), size_t(buffer.size()), at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        for (ssize_t done = 0; ok && done < n;) {
            const ssize_t w = ::pwrite(to, buffer.constData() + done, size_t(n - done), at + done);
            if (w < 0 && errno == EINTR) continue;
            ok = w > 0;
            // A write that writes nothing sets no errno, so ENOSPC is set to give `why` a reason.
            if (w == 0) errno = ENOSPC;
            done += std::max<ssize_t>(w, 0);
        }
        at += n;
    }
    // The font is cut to the journal's length, so a longer half-written new font loses its tail,
    // and it is synced before the journal may be removed.
    ok = ok && ::ftruncate(to, at) == 0 && ::fsync(to) == 0;
    if (!ok) why = systemError(errno);
    if (from >= 0) ::close(from);
    if (to >= 0) ::close(to);
    return ok;
}
#endif

}  // namespace

bool recoverInterruptedSave(const QString& path, QStringList& said, QString& error, YieldHook* yield) {
#ifdef Q_OS_UNIX
    const QFileInfo info(path);
    // The canonical path follows links, so the leftovers are looked for beside the real font,
    // under its own name.
    const QString real = info.canonicalFilePath();
    if (real.isEmpty()) return true;  // no font there: nothing of a save either
    const QDir folder = QFileInfo(real).absoluteDir();
    const QString name = QFileInfo(real).fileName();
    if (leftovers(folder, name).isEmpty()) return true;

    // A save in progress holds the lock: wait for it, and look again.
    FontWriteLock lock;
    // The lock is taken unless this process already holds it for this font; the names are listed
    // again under it, since a save that was running may have finished and removed its files.
    if (!FontWriteLock::heldHere(real) && !lock.acquire(real, error, yield)) return false;
    const QStringList found = leftovers(folder, name);
    const QString shownFont = QDir::toNativeSeparators(path);
    QStringList journals;
    for (const QString& entry : found)
        if (entry.endsWith(QLatin1String(".backup"))) journals << entry;
    // Two or more journals leave no way to tell which holds the right bytes, so nothing is
    // touched.
    if (journals.size() > 1) {
        error = QStringLiteral("%1 has %2 backups of interrupted saves beside it (%3); put the right one back by hand "
                               "and remove the others. The font was not read.")
                    .arg(shownFont)
                    .arg(journals.size())
                    .arg(journals.join(QStringLiteral(", ")));
        return false;
    }
    if (!journals.isEmpty()) {
        const QString journal = folder.filePath(journals.first());
        QString why;
        if (!putBack(QFile::encodeName(journal), QFile::encodeName(real), why)) {
            error = QStringLiteral("A save of %1 was interrupted, and its earlier bytes could not be put back from %2 "
                                   "(%3). The font was not read.")
                        .arg(shownFont, QDir::toNativeSeparators(journal), why);
            return false;
        }
        ::unlink(QFile::encodeName(journal).constData());
        said << QStringLiteral("A save of %1 was interrupted before it finished; the font's earlier bytes were put "
                               "back from %2.")
                    .arg(shownFont, QDir::toNativeSeparators(journal));
    }
    for (const QString& entry : found) {
        if (entry.endsWith(QLatin1String(".backup"))) continue;
        // Only a removal that succeeded is reported; one that fails is passed over silently.
        if (::unlink(QFile::encodeName(folder.filePath(entry)).constData()) == 0)
            said << QStringLiteral("Removed %1, left beside %2 by a save that was interrupted.")
                        .arg(QDir::toNativeSeparators(folder.filePath(entry)), shownFont);
    }
    // The names removed and the bytes put back stay so after a crash.
    const int dirFd = ::open(QFile::encodeName(folder.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The folder is synced so the removals last after a crash; a failure to open or sync it is
    // ignored.
    if (dirFd >= 0) {
        (void)::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
#else
    Q_UNUSED(path);
    Q_UNUSED(said);
    Q_UNUSED(error);
    Q_UNUSED(yield);
    return true;
#endif
}

}  // namespace gw
