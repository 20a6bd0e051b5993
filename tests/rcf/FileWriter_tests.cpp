#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "rcf/FileWriter.h"
#include "rcf/YieldHook.h"
#include "support/FileTimes.h"
#include "support/RcfBuilder.h"

namespace gw {
namespace {

using testsupport::readFile;
using testsupport::writeFile;

QByteArray pattern(qsizetype size, char seed) {
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i) bytes[i] = char(seed + i * 13 + i / 256);
    return bytes;
}

class FileWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        target = dir.filePath("font.rcf");
        ASSERT_TRUE(writeFile(target, before));
    }
    QStringList folderEntries() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }

    QTemporaryDir dir;
    QString target;
    const QByteArray before = pattern(200 * 1024 + 17, 'a');
    const QByteArray after = pattern(200 * 1024 + 17, 'z');
};

// Lets the test break the write: fail after `budget` bytes, refuse the rename,
// or run something when the first chunk is written or just before the rename.
class FaultyWriter : public FileWriter {
public:
    qint64 budget = -1;  // bytes that may still be written; -1 for no limit
    bool refuseCommit = false;
    std::function<void()> onFirstChunk;
    std::function<void()> beforeCommit;
    bool commitReached = false;

protected:
    qint64 writeChunk(QIODevice& device, const char* data, qint64 size) override {
        if (onFirstChunk) std::exchange(onFirstChunk, nullptr)();
        if (budget < 0) return FileWriter::writeChunk(device, data, size);
        const qint64 allowed = std::min(size, budget);
        budget -= allowed;
        if (allowed > 0 && FileWriter::writeChunk(device, data, allowed) != allowed) return -1;
        return allowed;
    }
    bool commit(const QByteArray& temporary, const QByteArray& target, QString& why) override {
        commitReached = true;
        if (beforeCommit) beforeCommit();
        return refuseCommit ? false : FileWriter::commit(temporary, target, why);
    }
};

TEST_F(FileWriterTest, ReplacesTheFileAndLeavesNothingBehind) {
    FileWriter writer;
    QString error;
    ASSERT_TRUE(writer.writeAtomically(target, after, error)) << error.toStdString();
    EXPECT_EQ(readFile(target), after);
    EXPECT_EQ(folderEntries(), QStringList{"font.rcf"});
}

TEST_F(FileWriterTest, AWriteFailingAfterNBytesLeavesTheFileAsItWas) {
    for (qint64 budget : {qint64(0), qint64(1), FileWriter::kChunkBytes - 1, FileWriter::kChunkBytes,
                          qint64(after.size()) - 1}) {
        FaultyWriter writer;
        writer.budget = budget;
        QString error;
        EXPECT_FALSE(writer.writeAtomically(target, after, error)) << budget;
        EXPECT_TRUE(error.startsWith("Writing ")) << error.toStdString();
        EXPECT_TRUE(error.endsWith("the file was left as it was.")) << error.toStdString();
        EXPECT_EQ(readFile(target), before) << budget;
        EXPECT_EQ(folderEntries(), QStringList{"font.rcf"}) << budget;
    }
}

TEST_F(FileWriterTest, ARefusedRenameLeavesTheFileAsItWas) {
    FaultyWriter writer;
    writer.refuseCommit = true;
    QString error;
    EXPECT_FALSE(writer.writeAtomically(target, after, error));
    EXPECT_TRUE(error.startsWith("Saving ")) << error.toStdString();
    EXPECT_EQ(readFile(target), before);
    EXPECT_EQ(folderEntries(), QStringList{"font.rcf"});
}

TEST_F(FileWriterTest, RefusesAMissingFileAndCreatesNone) {
    const QString missing = dir.filePath("missing.rcf");
    FileWriter writer;
    QString error;
    EXPECT_FALSE(writer.writeAtomically(missing, after, error));
    EXPECT_EQ(error, QString("The file %1 does not exist, and a save only writes into an existing font file.")
                         .arg(QDir::toNativeSeparators(missing)));
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(FileWriterTest, RefusesAFolder) {
    FileWriter writer;
    QString error;
    EXPECT_FALSE(writer.writeAtomically(dir.path(), after, error));
    EXPECT_TRUE(error.endsWith("is not a file.")) << error.toStdString();
}

// Read-only files and folders, and full or read-only file systems, are in
// FileSystemFaults_tests.cpp: they need a child process that is not root.

// The folder going away while the temporary file is written is noticed before
// the rename; going away after that check, it makes the rename itself fail.
// Either way nothing is created again.
TEST_F(FileWriterTest, FailsWhenTheFolderDisappearsWhileWritingOrJustBeforeTheRename) {
    struct Case {
        const char* name;
        bool atTheRename;
        const char* errorEnd;
    };
    const Case cases[] = {
        {"while writing", false, "and was not written over."},
        {"just before the rename", true, "the file was left as it was."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = dir.filePath("sub");
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString inner = folder + "/font.rcf";
        ASSERT_TRUE(writeFile(inner, before));
        FaultyWriter writer;
        (c.atTheRename ? writer.beforeCommit : writer.onFirstChunk) = [folder] { QDir(folder).removeRecursively(); };
        QString error;
        EXPECT_FALSE(writer.writeAtomically(inner, after, error));
        EXPECT_EQ(writer.commitReached, c.atTheRename);
        EXPECT_TRUE(error.startsWith("Saving " + QDir::toNativeSeparators(inner) + " failed")) << error.toStdString();
        EXPECT_TRUE(error.endsWith(c.errorEnd)) << error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(folder));
    }
}

// The bytes being saved were computed from the file as it was; a file that
// went away or changed meanwhile is neither created again nor written over.
TEST_F(FileWriterTest, ATargetDeletedOrChangedWhileSavingIsNotWrittenOver) {
    const QByteArray other = pattern(90 * 1024 + 3, 'k');
    struct Case {
        const char* name;
        std::function<void(const QString& target)> change;
        bool exists;  // afterwards, holding `other`
    };
    const Case cases[] = {
        {"deleted", [](const QString& t) { QFile::remove(t); }, false},
        {"replaced by another file",
         [&](const QString& t) {
             const QString next = t + ".next";
             writeFile(next, other);
             std::rename(QFile::encodeName(next).constData(), QFile::encodeName(t).constData());
         },
         true},
        {"rewritten in place", [&](const QString& t) { writeFile(t, other); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeFile(target, before));
        FaultyWriter writer;
        writer.onFirstChunk = [&] { c.change(target); };
        QString error;
        EXPECT_FALSE(writer.writeAtomically(target, after, error));
        EXPECT_TRUE(error.startsWith("Saving ")) << error.toStdString();
        EXPECT_TRUE(error.endsWith("and was not written over.")) << error.toStdString();
        EXPECT_EQ(QFileInfo::exists(target), c.exists);
        if (c.exists) {
            EXPECT_EQ(readFile(target), other);
        }
        EXPECT_EQ(folderEntries(), c.exists ? QStringList{"font.rcf"} : QStringList{});
    }
}

TEST_F(FileWriterTest, KeepsThePermissions) {
    using P = QFileDevice;
    const QFileDevice::Permissions cases[] = {
        P::ReadOwner | P::WriteOwner,
        P::ReadOwner | P::WriteOwner | P::ReadGroup,
        P::ReadOwner | P::WriteOwner | P::ReadGroup | P::WriteGroup | P::ReadOther,
        P::ReadOwner | P::WriteOwner | P::ExeOwner | P::ReadGroup | P::ExeGroup | P::ExeOther,
    };
    for (QFileDevice::Permissions permissions : cases) {
        ASSERT_TRUE(QFile::setPermissions(target, permissions));
        const QFileDevice::Permissions set = QFileInfo(target).permissions();
        FileWriter writer;
        QString error;
        ASSERT_TRUE(writer.writeAtomically(target, after, error)) << error.toStdString();
        EXPECT_EQ(QFileInfo(target).permissions(), set) << std::hex << int(permissions);
    }
}

TEST_F(FileWriterTest, WritesThroughASymbolicLink) {
    const QString link = dir.filePath("link.rcf");
    ASSERT_TRUE(QFile::link(target, link));
    FileWriter writer;
    QString error;
    ASSERT_TRUE(writer.writeAtomically(link, after, error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readFile(target), after);
}

}  // namespace
}  // namespace gw

namespace gw {
namespace {

// Lets the test fail the writer's sync: the file's (the periodic ones and the
// one before the rename) or the folder's after the rename.
class SyncFailingWriter : public FileWriter {
public:
    int failFileSyncNumber = 0;  // 1 for the first file sync; 0 for none
    bool failFolderSync = false;
    int fileSyncs = 0;

protected:
    bool syncToDisk(int handle, SyncTarget what, QString& why) override {
        if (what == SyncTarget::File && ++fileSyncs == failFileSyncNumber) {
            why = QStringLiteral("Input/output error");
            return false;
        }
        if (what == SyncTarget::Folder && failFolderSync) {
            why = QStringLiteral("Input/output error");
            return false;
        }
        return FileWriter::syncToDisk(handle, what, why);
    }
};

// A sync that fails means the bytes may never reach the disk: the temporary
// file must not take the target's place, whether the failing sync is one of
// those made every few megabytes or the last one before the rename.
TEST_F(FileWriterTest, AFailingSyncLeavesTheFileAsItWas) {
    const QByteArray large = pattern(FileWriter::kSyncEveryBytes + 300 * 1024 + 3, 'q');
    struct Case {
        const char* name;
        const QByteArray* bytes;
        int failSync;
    };
    const Case cases[] = {
        {"the sync before the rename", &after, 1},
        {"a sync part-way", &large, 1},
        {"the sync before the rename after one part-way", &large, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SyncFailingWriter writer;
        writer.failFileSyncNumber = c.failSync;
        QString error;
        EXPECT_FALSE(writer.writeAtomically(target, *c.bytes, error));
        EXPECT_EQ(error, QString("Writing %1 failed (the data could not be put on the disk: Input/output error); "
                                 "the file was left as it was.")
                             .arg(QDir::toNativeSeparators(target)));
        EXPECT_EQ(writer.fileSyncs, c.failSync);  // nothing more was tried after the failure
        EXPECT_EQ(readFile(target), before);
        EXPECT_EQ(folderEntries(), QStringList{"font.rcf"});
    }
}

// A sync that waits for the disk until the caller's yield hook has run, for at
// most two seconds: with the hook, every sync must run while the caller keeps
// yielding (the window's events run), and its result must still count.
class WaitingSyncWriter : public SyncFailingWriter {
public:
    const std::atomic<int>* actions = nullptr;
    std::atomic<int> syncsThatSawAYield{0};

protected:
    bool syncToDisk(int handle, SyncTarget what, QString& why) override {
        const int seen = actions->load();
        const auto start = std::chrono::steady_clock::now();
        while (actions->load() == seen && std::chrono::steady_clock::now() - start < std::chrono::seconds(2))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (actions->load() != seen) ++syncsThatSawAYield;
        return SyncFailingWriter::syncToDisk(handle, what, why);
    }
};

TEST_F(FileWriterTest, WithAYieldHookEverySyncRunsWhileTheCallerYields) {
    const QByteArray large = pattern(FileWriter::kSyncEveryBytes + 300 * 1024 + 3, 'q');
    struct Case {
        const char* name;
        int failFileSync;
        bool failFolderSync;
        int syncs;  // file and folder syncs made
    };
    const Case cases[] = {
        {"all syncs succeed", 0, false, 3},
        {"the part-way sync fails", 1, false, 1},
        {"the sync before the rename fails", 2, false, 2},
        {"the folder's sync fails", 0, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeFile(target, before));
        std::atomic<int> actions{0};
        YieldHook hook([&] { ++actions; }, std::chrono::microseconds(0));
        WaitingSyncWriter writer;
        writer.actions = &actions;
        writer.failFileSyncNumber = c.failFileSync;
        writer.failFolderSync = c.failFolderSync;
        QString error;
        const bool ok = writer.writeAtomically(target, large, error, nullptr, &hook);
        EXPECT_EQ(writer.syncsThatSawAYield.load(), c.syncs);
        EXPECT_EQ(ok, c.failFileSync == 0 && !c.failFolderSync) << error.toStdString();
        if (c.failFileSync > 0) {
            EXPECT_EQ(error, QString("Writing %1 failed (the data could not be put on the disk: Input/output error); "
                                     "the file was left as it was.")
                                 .arg(QDir::toNativeSeparators(target)));
            EXPECT_EQ(readFile(target), before);
            EXPECT_EQ(folderEntries(), QStringList{"font.rcf"});
        } else {
            EXPECT_EQ(readFile(target), large);
            EXPECT_EQ(error.contains("its folder could not be put on the disk (Input/output error)"), c.failFolderSync)
                << error.toStdString();
        }
    }
}

// After the rename the new file is in place; the folder that records the rename
// failing to reach the disk is still a failure the user must hear of.
TEST_F(FileWriterTest, AFailingFolderSyncAfterTheRenameIsReported) {
    SyncFailingWriter writer;
    writer.failFolderSync = true;
    QString error;
    EXPECT_FALSE(writer.writeAtomically(target, after, error));
    EXPECT_TRUE(error.startsWith(QDir::toNativeSeparators(target) + " was written, but its folder could not be "
                                                                     "put on the disk (Input/output error)"))
        << error.toStdString();
    EXPECT_EQ(readFile(target), after);
    EXPECT_EQ(writer.fileSyncs, 1);
}

// cp -p, rsync -t and tar -x put the modification time back after writing:
// only the change time still tells that the file was written meanwhile.
TEST_F(FileWriterTest, AFileRewrittenWithItsTimePutBackIsNotWrittenOver) {
    const QByteArray other = pattern(before.size(), 'k');
    const timespec was = testsupport::modificationTimeOf(target);
    FaultyWriter writer;
    writer.onFirstChunk = [&] {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_EQ(file.write(other), other.size());
        file.close();
        // To the nanosecond, as those tools do: only the change time tells.
        ASSERT_TRUE(testsupport::putModificationTimeBack(target, was));
    };
    QString error;
    EXPECT_FALSE(writer.writeAtomically(target, after, error));
    EXPECT_TRUE(error.endsWith("and was not written over.")) << error.toStdString();
    EXPECT_EQ(readFile(target), other);
    EXPECT_TRUE(testsupport::sameTime(testsupport::modificationTimeOf(target), was));
}

}  // namespace
}  // namespace gw

namespace gw {
namespace {

ino_t inodeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}
nlink_t linksOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_nlink : 0;
}

// A rename would leave every other name of the file with the old font (a mod
// manager deploys fonts by hard links): the new bytes go into the file itself,
// and every name shows them.
TEST_F(FileWriterTest, AFileWithHardLinksKeepsThemAndEveryNameShowsTheSave) {
    for (int extra : {1, 2}) {
        SCOPED_TRACE(extra);
        ASSERT_TRUE(writeFile(target, before));
        QStringList names{target};
        for (int i = 0; i < extra; ++i) {
            names << dir.filePath(QStringLiteral("game%1.rcf").arg(i));
            ASSERT_EQ(::link(QFile::encodeName(target).constData(), QFile::encodeName(names.last()).constData()), 0);
        }
        const ino_t inode = inodeOf(target);
        FileWriter writer;
        QString error;
        ASSERT_TRUE(writer.writeAtomically(target, after, error)) << error.toStdString();
        for (const QString& name : names) {
            EXPECT_EQ(readFile(name), after) << name.toStdString();
            EXPECT_EQ(inodeOf(name), inode) << name.toStdString();
        }
        EXPECT_EQ(linksOf(target), nlink_t(extra + 1));
        // No temporary file and no backup copy left beside it.
        QStringList expected;
        for (const QString& name : names) expected << QFileInfo(name).fileName();
        expected.sort();
        EXPECT_EQ(folderEntries(), expected);
        for (const QString& name : names.mid(1)) QFile::remove(name);
    }
}

// Written into the file itself, a write that fails part-way leaves a file
// that is part new, part old: its bytes come back from the backup copy.
TEST_F(FileWriterTest, AWriteFailingInsideALinkedFilePutsItsOldBytesBack) {
    const QString game = dir.filePath("game.rcf");
    ASSERT_EQ(::link(QFile::encodeName(target).constData(), QFile::encodeName(game).constData()), 0);
    // The temporary file takes `after` whole; the budget then runs out in the
    // file itself: at its first byte, inside the first chunk, in a later one.
    for (qint64 intoTheFile : {qint64(0), qint64(1), FileWriter::kChunkBytes + 5}) {
        SCOPED_TRACE(intoTheFile);
        FaultyWriter writer;
        writer.budget = after.size() + intoTheFile;
        QString error;
        EXPECT_FALSE(writer.writeAtomically(target, after, error));
        EXPECT_TRUE(error.endsWith("the file was left as it was.")) << error.toStdString();
        EXPECT_EQ(readFile(target), before);
        EXPECT_EQ(readFile(game), before);
        EXPECT_EQ(folderEntries(), (QStringList{"font.rcf", "game.rcf"}));
    }
}

// A POSIX access ACL as the kernel stores it in system.posix_acl_access.
struct AclEntry {
    uint16_t tag;
    uint16_t perm;
    uint32_t id;
};
QByteArray aclBytes(const std::vector<AclEntry>& entries) {
    QByteArray bytes(4, '\0');
    const uint32_t version = 2;
    std::memcpy(bytes.data(), &version, 4);
    for (const AclEntry& e : entries) bytes.append(reinterpret_cast<const char*>(&e), sizeof e);
    return bytes;
}
constexpr uint16_t kUserObj = 0x01, kGroupObj = 0x04, kGroup = 0x08, kMask = 0x10, kOther = 0x20;
constexpr uint32_t kNoId = 0xffffffffu;

QByteArray attribute(const QString& path, const char* name) {
    const QByteArray p = QFile::encodeName(path);
    const ssize_t size = ::getxattr(p.constData(), name, nullptr, 0);
    if (size < 0) return QByteArray("<none>");
    QByteArray value(qsizetype(size), '\0');
    return ::getxattr(p.constData(), name, value.data(), size_t(size)) == size ? value : QByteArray("<unreadable>");
}
bool setAttribute(const QString& path, const char* name, const QByteArray& value) {
    return ::setxattr(QFile::encodeName(path).constData(), name, value.constData(), size_t(value.size()), 0) == 0;
}

// What the file carries besides its bytes comes through a save: an ACL that
// denies the owning group and grants another group, a user attribute; and a
// folder's default ACL, which a new file would inherit, does not add one.
TEST_F(FileWriterTest, ExtendedAttributesAndTheAclComeThroughTheSave) {
    const QByteArray acl = aclBytes({{kUserObj, 6, kNoId}, {kGroupObj, 0, kNoId}, {kGroup, 6, 2001},
                                     {kMask, 6, kNoId}, {kOther, 0, kNoId}});
    if (!setAttribute(target, "system.posix_acl_access", acl) || !setAttribute(target, "user.glyphwright", "kept"))
        GTEST_SKIP() << "this file system takes no ACL or user attribute: " << std::strerror(errno);
    const QString plain = dir.filePath("plain.rcf");
    ASSERT_TRUE(writeFile(plain, before));
    ASSERT_TRUE(setAttribute(dir.path(), "system.posix_acl_default",
                             aclBytes({{kUserObj, 7, kNoId}, {kGroupObj, 7, kNoId}, {kOther, 7, kNoId}})));
    struct stat was {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &was), 0);

    FileWriter writer;
    QString error;
    ASSERT_TRUE(writer.writeAtomically(target, after, error)) << error.toStdString();
    ASSERT_TRUE(writer.writeAtomically(plain, after, error)) << error.toStdString();
    struct stat is {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &is), 0);
    EXPECT_EQ(readFile(target), after);
    EXPECT_EQ(attribute(target, "system.posix_acl_access"), acl);
    EXPECT_EQ(attribute(target, "user.glyphwright"), QByteArray("kept"));
    EXPECT_EQ(is.st_mode & 07777, was.st_mode & 07777);
    EXPECT_EQ(attribute(plain, "system.posix_acl_access"), QByteArray("<none>"));
    EXPECT_EQ(readFile(plain), after);
}

}  // namespace
}  // namespace gw
