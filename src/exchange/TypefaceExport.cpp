#include "exchange/TypefaceExport.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include "exchange/BlockWorkers.h"
#include "exchange/GlyphCsv.h"
#include "exchange/GreyPng.h"
#include "exchange/TypefaceFolder.h"
#include "model/FontModel.h"
#include "rcf/FolderHandle.h"
#include "rcf/YieldHook.h"

namespace gw {

namespace {

using Kind = FolderHandle::Kind;
using Identity = FolderHandle::Identity;

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }
QString inside(const QString& dir, const QString& name) { return QDir(dir).filePath(name); }

// The block number of a file an export names block-BBB.png, or 0.
int exportedBlockNumber(const QString& name) {
    static const QRegularExpression blockName(QStringLiteral("^block-(\\d{3,})\\.png$"));
    const QRegularExpressionMatch m = blockName.match(name);
    if (!m.hasMatch()) return 0;
    const int b = m.captured(1).toInt();
    return b >= 1 && name == blockFileName(b) ? b : 0;
}

// A file being written by an export (block-001.png.k3j2h.tmp), left where an
// export was killed before its rename.
bool isTemporaryFileName(const QString& name) {
    static const QRegularExpression temporary(QStringLiteral("^(block-\\d{3,}\\.png|glyphs\\.csv)\\.[0-9a-z]+\\.tmp$"));
    return temporary.match(name).hasMatch();
}

bool isExportFileName(const QString& name) {
    return exportedBlockNumber(name) > 0 || name == glyphTableFileName() || isTemporaryFileName(name);
}

// A typeface folder being written by an export (01-Small.k3j2h.tmp).
bool isTemporaryFolderName(const QString& name) {
    static const QRegularExpression temporary(QStringLiteral("^\\d{2,}-[A-Za-z0-9._-]+\\.[0-9a-z]+\\.tmp$"));
    return temporary.match(name).hasMatch();
}

QString temporaryFolderName(const QString& folderName) {
    return folderName + '.' + QString::number(QRandomGenerator::global()->generate(), 36) + QStringLiteral(".tmp");
}

// Checks what is at `name` in the root: nothing, or a folder holding only
// files an export makes. `identity` gets the folder's, to know it again.
bool checkExportFolder(const FolderHandle& root, const QString& dir, const QString& name, bool& exists,
                       Identity& identity, QString& error) {
    const QString path = inside(dir, name);
    const Kind kind = root.kindOf(name, &identity);
    exists = kind != Kind::Missing;
    if (kind == Kind::Missing) return true;
    if (kind == Kind::Link) {
        error = linkRefusal(path);
        return false;
    }
    if (kind != Kind::Folder) {
        error = foreignEntryRefusal(path);
        return false;
    }
    FolderHandle folder;
    QString why;
    QList<FolderHandle::Entry> entries;
    if (!folder.openChild(root, name, why) || !folder.entries(entries, why)) {
        error = QStringLiteral("The folder %1 cannot be read: %2.").arg(shown(path), why);
        return false;
    }
    if (folder.identity() != identity) {
        error = QStringLiteral("%1 changed while it was being checked; nothing was written.").arg(shown(path));
        return false;
    }
    std::sort(entries.begin(), entries.end(),
              [](const FolderHandle::Entry& a, const FolderHandle::Entry& b) { return a.name < b.name; });
    for (const FolderHandle::Entry& e : entries) {
        if (e.kind == Kind::Link) {
            error = linkRefusal(inside(path, e.name));
            return false;
        }
        if (e.kind != Kind::File || !isExportFileName(e.name)) {
            error = foreignEntryRefusal(inside(path, e.name));
            return false;
        }
    }
    return true;
}

// Removes a folder this export checked or made: only the files an export
// makes, then the folder itself, and only while it is the folder it knows.
bool removeExportFolder(const FolderHandle& root, const QString& dir, const QString& name, const Identity& known,
                        const QString& shownAs, QString& error) {
    FolderHandle folder;
    QString why;
    QList<FolderHandle::Entry> entries;
    const auto fail = [&] {
        error = QStringLiteral("%1 is left from an earlier export and cannot be removed (%2).").arg(shown(shownAs), why);
        return false;
    };
    if (!folder.openChild(root, name, why)) return fail();
    if (folder.identity() != known) {
        why = QStringLiteral("it changed while the export ran");
        return fail();
    }
    if (!folder.entries(entries, why)) return fail();
    // All looked at before the first goes: a folder holding anything else is
    // kept whole.
    for (const FolderHandle::Entry& e : entries) {
        if (e.kind != Kind::File || !isExportFileName(e.name)) {
            why = QStringLiteral("it holds %1%2, which an export does not make")
                      .arg(e.kind == Kind::Link ? QStringLiteral("the symbolic link ") : QString(), e.name);
            return fail();
        }
    }
    for (const FolderHandle::Entry& e : entries)
        if (!folder.removeFile(e.name, why)) return fail();
    return root.removeEmptyFolder(name, why) || fail();
}

// Writes the files of one typeface into the new, empty folder `folder`;
// messages name each file where it is going to be.
bool writeTypefaceFiles(const FontModel& model, const TypefaceToExport& t, const FolderHandle& folder,
                        const QString& finalPath, QString& error, YieldHook* yield) {
    // The pixels are copied here, so the workers never read the model; each
    // block is then encoded and written on a worker. (The copy is left
    // unzeroed and yields after each block: 3.2 MB for the largest typeface,
    // its page faults included, is more than a frame.)
    const int blocks = model.typeface(t.typeface).blockCount;
    const std::unique_ptr<uint8_t[]> pixels(new uint8_t[size_t(std::max(0, blocks)) * kBlockBytes]);
    for (int b = 1; b <= blocks; ++b) {
        model.blockPixels(t.typeface, b, pixels.get() + size_t(b - 1) * kBlockBytes);
        if (yield) yield->yieldChecked();
    }
    std::vector<QString> errors(size_t(std::max(0, blocks)));
    const int failed = runOnBlockWorkers(
        blocks,
        [&](int i) {
            thread_local GreyPngEncoder encoder;
            const QString name = blockFileName(i + 1);
            const QString path = inside(finalPath, name);
            QByteArray png;
            if (!encoder.encode(pixels.get() + size_t(i) * kBlockBytes, kBlockSide, kBlockSide, png)) {
                errors[size_t(i)] = QStringLiteral("%1 cannot be written: the image could not be encoded.").arg(shown(path));
                return false;
            }
            QString why;
            if (folder.writeNewFile(name, png, why)) return true;
            errors[size_t(i)] = QStringLiteral("%1 cannot be written: %2.").arg(shown(path), why);
            return false;
        },
        yield);
    if (failed < blocks) {
        error = errors[size_t(failed)];
        return false;
    }
    QString why;
    if (t.hasGlyphTable && !folder.writeNewFile(glyphTableFileName(), glyphCsvOf(model, t.typeface, t.map), why)) {
        error = QStringLiteral("%1 cannot be written: %2.").arg(shown(inside(finalPath, glyphTableFileName())), why);
        return false;
    }
    return true;
}

// "01-Small", "01-Small and 02-Medium", "01-Small, 02-Medium and 03-Large".
QString listed(const QStringList& names) {
    if (names.size() <= 1) return names.join(QString());
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + names.last();
}

}  // namespace

QString linkRefusal(const QString& path) {
    return QStringLiteral("%1 is a symbolic link; an export never writes through one. Remove it, or export into "
                          "another folder.")
        .arg(shown(path));
}

QString foreignEntryRefusal(const QString& path) {
    return QStringLiteral("%1 is not a file an export makes, and an export never writes over or deletes one. "
                          "Export into an empty folder or one that holds only an earlier export.")
        .arg(shown(path));
}

bool exportTypefaces(const FontModel& model, const QString& dir, const std::vector<TypefaceToExport>& typefaces,
                     bool wholeTree, QString& error, const std::function<void(size_t index)>& starting,
                     YieldHook* yield) {
    if (dir.isEmpty()) {
        error = QStringLiteral("No folder was given to export into.");
        return false;
    }
    const QFileInfo rootInfo(dir);
    if (rootInfo.exists() && !rootInfo.isDir()) {
        error = QStringLiteral("%1 is not a folder.").arg(shown(dir));
        return false;
    }
    QString why;
    if (!rootInfo.exists() && !FolderHandle::makePath(dir, why)) {
        error = QStringLiteral("The folder %1 cannot be made: %2.").arg(shown(dir), why);
        return false;
    }
    FolderHandle root;
    if (!root.openPath(dir, why)) {
        error = QStringLiteral("The folder %1 cannot be opened: %2.").arg(shown(dir), why);
        return false;
    }

    // Everything is checked before the first file is written.
    const size_t n = typefaces.size();
    QStringList names;
    std::vector<Identity> oldIdentity(n);
    std::vector<char> existed(n, 0);
    for (size_t i = 0; i < n; ++i) {
        names << typefaces[i].folderName;
        bool exists = false;
        if (!checkExportFolder(root, dir, names.last(), exists, oldIdentity[i], error)) return false;
        existed[i] = exists;
    }
    struct Leftover {
        QString name;
        Identity identity;
    };
    std::vector<Leftover> leftovers;  // removed once the new folders are in
    QList<FolderHandle::Entry> entries;
    if (!root.entries(entries, why)) {
        error = QStringLiteral("The folder %1 cannot be read: %2.").arg(shown(dir), why);
        return false;
    }
    std::sort(entries.begin(), entries.end(),
              [](const FolderHandle::Entry& a, const FolderHandle::Entry& b) { return a.name < b.name; });
    static const QRegularExpression typefaceFolder(QStringLiteral("^\\d{2,}-"));
    for (const FolderHandle::Entry& e : entries) {
        if (names.contains(e.name)) continue;  // checked above
        const bool ours = e.kind == Kind::Folder && isTemporaryFolderName(e.name) &&
                          (wholeTree || std::any_of(names.cbegin(), names.cend(), [&](const QString& name) {
                               return e.name.startsWith(name + '.');
                           }));
        const bool stale = wholeTree && e.kind == Kind::Folder && typefaceFolder.match(e.name).hasMatch();
        if (ours || stale) {
            Leftover leftover{e.name, {}};
            bool exists = false;
            if (!checkExportFolder(root, dir, e.name, exists, leftover.identity, error)) return false;
            if (exists) leftovers.push_back(leftover);
        } else if (wholeTree) {
            error = e.kind == Kind::Link ? linkRefusal(inside(dir, e.name)) : foreignEntryRefusal(inside(dir, e.name));
            return false;
        }
    }

    // Each typeface whole into a new folder beside its place.
    QStringList temporary;
    std::vector<Identity> newIdentity;
    const auto dropNew = [&](size_t from) {
        QString ignored;
        for (size_t i = from; i < size_t(temporary.size()); ++i)
            removeExportFolder(root, dir, temporary[qsizetype(i)], newIdentity[i], inside(dir, temporary[qsizetype(i)]),
                               ignored);
    };
    for (size_t i = 0; i < n; ++i) {
        if (starting) starting(i);
        const QString finalPath = inside(dir, names[qsizetype(i)]);
        const QString name = temporaryFolderName(names[qsizetype(i)]);
        FolderHandle folder;
        bool written = false;
        if (!root.makeFolder(name, why)) {
            error = QStringLiteral("The folder %1 cannot be made: %2.").arg(shown(inside(dir, name)), why);
        } else {
            temporary << name;
            newIdentity.push_back({});
            if (!folder.openChild(root, name, why)) {
                error = QStringLiteral("The folder %1 cannot be opened: %2.").arg(shown(inside(dir, name)), why);
            } else {
                newIdentity.back() = folder.identity();
                written = writeTypefaceFiles(model, typefaces[i], folder, finalPath, error, yield);
            }
        }
        if (!written) {
            dropNew(0);
            error += QStringLiteral(" Nothing in %1 was changed: %2 %3 left as %4 %5.")
                         .arg(shown(dir), listed(names), names.size() == 1 ? "was" : "were",
                              names.size() == 1 ? "it" : "they", names.size() == 1 ? "was" : "were");
            return false;
        }
    }

    // Each swapped in for the old one in one step, or put in place where
    // there was none. An entry changed since the check (a link put in a
    // folder's place) is put back as it was and left alone.
    for (size_t i = 0; i < n; ++i) {
        const QString& name = names[qsizetype(i)];
        const QString& fresh = temporary[qsizetype(i)];
        bool swapped = false;
        QString what;
        if (existed[i]) {
            swapped = root.exchange(fresh, name, why);
            Identity now;
            if (swapped && (root.kindOf(fresh, &now) != Kind::Folder || now != oldIdentity[i])) {
                QString ignored;
                root.exchange(fresh, name, ignored);
                swapped = false;
                what = QStringLiteral("%1 changed while the export ran (it is no longer the folder that was checked)")
                           .arg(shown(inside(dir, name)));
            }
        } else {
            swapped = root.renameNew(fresh, name, why);
            if (!swapped && root.kindOf(name) != Kind::Missing)
                what = QStringLiteral("%1 appeared while the export ran").arg(shown(inside(dir, name)));
        }
        if (!swapped) {
            if (what.isEmpty()) what = QStringLiteral("%1 cannot be put in place (%2)").arg(shown(inside(dir, name)), why);
            dropNew(i);
            const QStringList done = names.mid(0, qsizetype(i)), left = names.mid(qsizetype(i));
            error = QStringLiteral("%1; nothing was written through it. %2 %3 left as %4 %5%6.")
                        .arg(what, listed(left), left.size() == 1 ? "was" : "were", left.size() == 1 ? "it" : "they",
                             left.size() == 1 ? "was" : "were",
                             done.isEmpty() ? QString() : QStringLiteral("; %1 %2 exported").arg(listed(done), done.size() == 1 ? "was" : "were"));
            // The old folders swapped out so far go, as after a whole export.
            for (size_t j = 0; j < i; ++j)
                if (existed[j]) {
                    QString ignored;
                    removeExportFolder(root, dir, temporary[qsizetype(j)], oldIdentity[j], inside(dir, names[qsizetype(j)]), ignored);
                }
            return false;
        }
    }

    // The old folders, now under the temporary names, and what earlier
    // exports left. An old folder that came to hold anything else (a link put
    // in a file's place) is put back whole, and the new one goes instead.
    QStringList keptOld;
    for (size_t i = 0; i < n; ++i) {
        QString failure;
        if (!existed[i] ||
            removeExportFolder(root, dir, temporary[qsizetype(i)], oldIdentity[i], inside(dir, names[qsizetype(i)]), failure))
            continue;
        QString ignored;
        if (root.exchange(temporary[qsizetype(i)], names[qsizetype(i)], ignored))
            removeExportFolder(root, dir, temporary[qsizetype(i)], newIdentity[i], inside(dir, names[qsizetype(i)]), ignored);
        if (error.isEmpty()) error = failure;
        keptOld << names[qsizetype(i)];
    }
    if (!keptOld.isEmpty()) {
        error += QStringLiteral(" %1 %2 left as %3 %4; nothing was removed or written through a link.")
                     .arg(listed(keptOld), keptOld.size() == 1 ? "was" : "were", keptOld.size() == 1 ? "it" : "they",
                          keptOld.size() == 1 ? "was" : "were");
        return false;
    }
    for (const Leftover& leftover : leftovers)
        if (!removeExportFolder(root, dir, leftover.name, leftover.identity, inside(dir, leftover.name), error))
            return false;
    return true;
}

bool exportTypeface(const FontModel& model, int typeface, bool hasGlyphTable, const QString& folder,
                    QString& error, const RenderMap& map, YieldHook* yield) {
    const QFileInfo info(folder);
    TypefaceToExport one;
    one.typeface = typeface;
    one.hasGlyphTable = hasGlyphTable;
    one.map = map;
    one.folderName = info.fileName();
    return exportTypefaces(model, info.path(), {one}, false, error, {}, yield);
}

}  // namespace gw
