#pragma once

// A text file a user keeps, set up three ways a careless save would spoil:
// two hard links, a strict mode, and a symbolic link from the folder the
// program writes in to the copy kept elsewhere. check() says what a save of
// `text` through `saved` spoiled, empty when nothing.

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include "support/RcfBuilder.h"

namespace gw::testsupport {

struct KeptFile {
    enum class Way { HardLinks, SymbolicLink };
    // In `folder`: kept/<name> (mode 0600), and `saved`, a second hard link
    // to it or a symbolic link to it.
    KeptFile(const QString& folder, const QString& name, Way way) : way(way) {
        QDir(folder).mkpath("kept");
        kept = QDir(folder).filePath("kept/" + name);
        saved = QDir(folder).filePath(name);
        writeFile(kept, QByteArray("old text\n"));
        ::chmod(QFile::encodeName(kept).constData(), 0600);
        if (way == Way::HardLinks)
            ::link(QFile::encodeName(kept).constData(), QFile::encodeName(saved).constData());
        else
            QFile::link(kept, saved);
    }
    std::string check(const QByteArray& text) const {
        std::string spoiled;
        if (readFile(kept) != text) spoiled += "the kept copy still holds the old text; ";
        struct stat k {}, s {};
        ::stat(QFile::encodeName(kept).constData(), &k);
        ::lstat(QFile::encodeName(saved).constData(), &s);
        if ((k.st_mode & 07777) != 0600) spoiled += "the mode became " + std::to_string(k.st_mode & 07777) + "; ";
        if (way == Way::HardLinks && (k.st_ino != s.st_ino || k.st_nlink != 2)) spoiled += "the hard links split; ";
        if (way == Way::SymbolicLink && !S_ISLNK(s.st_mode)) spoiled += "the link became a plain file; ";
        return spoiled;
    }
    Way way;
    QString kept, saved;
};

}  // namespace gw::testsupport
