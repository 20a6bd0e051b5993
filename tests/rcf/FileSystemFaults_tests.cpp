// The writer and the reader against faults of a real file system, not of a
// test seam. Tests run as root in CI, where permission bits stop nothing, so a
// case that relies on them runs its body in a forked child that first becomes
// the unprivileged user 65534; a full or read-only file system is a small tmpfs
// mounted in the child's own mount namespace, which vanishes with the child.
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "rcf/FileWriter.h"
#include "rcf/RcfFile.h"
#include "support/RcfBuilder.h"

namespace gw {
namespace {

using testsupport::readFile;
using testsupport::writeFile;

constexpr uid_t kNobody = 65534;
constexpr int kUnavailable = 77;  // the child could not set its case up

QByteArray pattern(qsizetype size, char seed) {
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i) bytes[i] = char(seed + i * 13 + i / 256);
    return bytes;
}

std::string errnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// The body of a case as the child runs it. It returns what went wrong, empty
// when it passed, or calls unavailable() when this machine cannot run it.
class Child {
public:
    explicit Child(int fd) : fd_(fd) {}

    [[noreturn]] void unavailable(const std::string& why) const { finish(kUnavailable, why); }
    [[noreturn]] void finish(int code, const std::string& text) const {
        if (!text.empty() && ::write(fd_, text.data(), text.size()) < 0) code = 3;
        ::_exit(code);
    }

    // As root, becomes user and group 65534 for good, so permissions apply.
    void dropRoot() const {
        if (::geteuid() != 0) return;
        if (::setgroups(0, nullptr) != 0) unavailable(errnoText("setgroups"));
        if (::setgid(kNobody) != 0) unavailable(errnoText("setgid(65534)"));
        if (::setuid(kNobody) != 0) unavailable(errnoText("setuid(65534)"));
        if (::geteuid() == 0) unavailable("still root after setuid(65534)");
    }

    // A tmpfs of `options` at `where`, seen by this child only.
    void mountTmpfs(const QString& where, const char* options) const {
        if (::unshare(CLONE_NEWNS) != 0) unavailable(errnoText("unshare(CLONE_NEWNS)"));
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            unavailable(errnoText("making the mounts private"));
        if (::mount("tmpfs", QFile::encodeName(where).constData(), "tmpfs", 0, options) != 0)
            unavailable(errnoText("mounting a tmpfs"));
    }
    void remountReadOnly(const QString& where) const {
        if (::mount(nullptr, QFile::encodeName(where).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            unavailable(errnoText("remounting the tmpfs read-only"));
    }

private:
    int fd_;
};

struct ChildResult {
    enum { Passed, Failed, Unavailable } outcome = Failed;
    std::string text;  // what failed, or why the case could not run
};

ChildResult runInChild(const std::function<std::string(const Child&)>& body) {
    int fds[2];
    if (::pipe(fds) != 0) return {ChildResult::Failed, errnoText("pipe")};
    const pid_t pid = ::fork();
    if (pid < 0) return {ChildResult::Failed, errnoText("fork")};
    if (pid == 0) {
        ::close(fds[0]);
        const Child child(fds[1]);
        const std::string failure = body(child);
        child.finish(failure.empty() ? 0 : 1, failure);
    }
    ::close(fds[1]);
    std::string text;
    char buffer[512];
    for (ssize_t got; (got = ::read(fds[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        text.append(buffer, size_t(got));
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status))
        return {ChildResult::Failed, "the child died of signal " + std::to_string(WTERMSIG(status))};
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {ChildResult::Passed, text};
    if (WIFEXITED(status) && WEXITSTATUS(status) == kUnavailable) return {ChildResult::Unavailable, text};
    return {ChildResult::Failed, text.empty() ? "the child failed without a word" : text};
}

// Collects a child's findings as one text.
class Findings {
public:
    void expect(bool ok, const std::string& what) {
        if (!ok) text_ += (text_.empty() ? "" : "; ") + what;
    }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

std::string shown(const QString& text) { return '"' + text.toStdString() + '"'; }

class FileSystemFaults : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // QTemporaryDir makes its folder 0700: user 65534 must be able to pass through.
        ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                          QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                                          QFileDevice::ExeOther));
    }
    // A fresh folder with font.rcf holding `before`, both owned by the user the
    // child becomes (65534 when the test runs as root).
    QString makeFolder(const QString& name) {
        const QString folder = dir.filePath(name);
        EXPECT_TRUE(QDir().mkpath(folder));
        EXPECT_TRUE(writeFile(folder + "/font.rcf", before));
        if (::geteuid() == 0) {
            for (const QString& path : {folder, folder + "/font.rcf"})
                EXPECT_EQ(::chown(QFile::encodeName(path).constData(), kNobody, kNobody), 0) << errnoText("chown");
        }
        return folder;
    }
    static void setMode(const QString& path, mode_t mode) {
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << errnoText("chmod");
    }

    QTemporaryDir dir;
    const QByteArray before = pattern(30 * 1024 + 5, 'a');
    const QByteArray after = pattern(200 * 1024 + 17, 'z');
};

// The writable case shows that the child can reach and write the file, so the
// refusals next to it come from the permission bits and nothing else. Root
// itself may write anything, but a file without any write bit is read-only to
// it too.
TEST_F(FileSystemFaults, PermissionBitsStopTheSaveEvenWhenRunAsRoot) {
    struct Case {
        const char* name;
        mode_t fileMode;
        mode_t folderMode;
        bool asRoot;  // the child stays whoever runs the test
        bool saves;
        QString errorStart;  // of the writer's message, with the file's path in place of %1
    };
    const Case cases[] = {
        {"writable file and folder", 0644, 0755, false, true, {}},
        {"read-only file", 0444, 0755, false, false, "The file %1 is read-only."},
        {"read-only folder", 0644, 0555, false, false, "%1 cannot be saved: its folder "},
        {"read-only file and folder", 0444, 0555, false, false, "The file %1 is read-only."},
        {"read-only file, saved by root", 0444, 0755, true, false, "The file %1 is read-only."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = makeFolder(c.name);
        const QString target = folder + "/font.rcf";
        setMode(target, c.fileMode);
        setMode(folder, c.folderMode);

        const ChildResult result = runInChild([&](const Child& child) {
            if (!c.asRoot) child.dropRoot();
            FileWriter writer;
            QString error;
            const bool saved = writer.writeAtomically(target, after, error);
            Findings findings;
            findings.expect(saved == c.saves, saved ? "the save went through" : "the save failed: " + shown(error));
            if (!c.saves)
                findings.expect(error.startsWith(c.errorStart.arg(QDir::toNativeSeparators(target))),
                                "unexpected message " + shown(error));
            return findings.text();
        });
        EXPECT_EQ(result.outcome, ChildResult::Passed) << result.text;

        setMode(folder, 0755);
        EXPECT_EQ(readFile(target), c.saves ? after : before);
        EXPECT_EQ(entriesOf(folder), QStringList{"font.rcf"});  // no temporary file left behind
        // Whether replaced or kept, the file has the permissions it had.
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, c.fileMode);
    }
}

// The saved file is a new one renamed into place: it must come out with the
// owner, group and mode of the one it replaces, also when root saves another
// user's font (Qt alone would make it root's, and owner-writable).
TEST_F(FileSystemFaults, TheSavedFileKeepsItsOwnerGroupAndMode) {
    std::vector<mode_t> modes = {0600, 0640, 0604, 0666};
    if (::geteuid() == 0) modes.push_back(0464);  // the owner may not write it, but root may
    for (mode_t mode : modes) {
        SCOPED_TRACE(std::to_string(mode));
        const QString folder = makeFolder(QString::number(mode, 8));
        const QString target = folder + "/font.rcf";
        setMode(target, mode);
        struct stat was {};
        ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &was), 0);

        FileWriter writer;
        QString error;
        ASSERT_TRUE(writer.writeAtomically(target, after, error)) << error.toStdString();
        struct stat is {};
        ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &is), 0);
        EXPECT_NE(is.st_ino, was.st_ino);  // a new file took the old one's place
        EXPECT_EQ(is.st_uid, was.st_uid);
        EXPECT_EQ(is.st_gid, was.st_gid);
        EXPECT_EQ(is.st_mode & 07777, mode);
        EXPECT_EQ(readFile(target), after);
    }
}

TEST_F(FileSystemFaults, TheReaderRefusesAFileItMayNotReadEvenWhenRunAsRoot) {
    const QString folder = makeFolder("locked");
    const QString path = folder + "/font.rcf";
    setMode(path, 0200);
    const ChildResult result = runInChild([&](const Child& child) {
        child.dropRoot();
        RcfFileSnapshot snapshot;
        QString error;
        Findings findings;
        findings.expect(!readRcfFile(path, snapshot, error), "the file was read");
        findings.expect(error.startsWith(QString("The file %1 cannot be opened: ").arg(QDir::toNativeSeparators(path))),
                        "unexpected message " + shown(error));
        findings.expect(snapshot.bytes.isEmpty(), "the snapshot holds bytes");
        return findings.text();
    });
    EXPECT_EQ(result.outcome, ChildResult::Passed) << result.text;
}

// A file system that fills up part-way through the temporary file, or that
// refuses writes: the target keeps its bytes and nothing is left beside it.
// The new bytes are three of the writer's chunks and a last, partial piece of
// 8,209 bytes: small enough to sit in a buffer until the commit, where a
// failed write would go unnoticed.
class FailingFileSystem : public FileSystemFaults {
protected:
    enum class Setup { FullTmpfs, ReadOnlyTmpfs, FileSizeLimit };
    static constexpr qint64 kLastPiece = 3 * FileWriter::kChunkBytes;  // where the partial piece starts

    // Saves `after` over the font in a folder set up as `setup`, in a child;
    // the child checks the outcome, since a tmpfs is visible to it alone.
    // `limit` is the file size limit in bytes, or the tmpfs's size option.
    ChildResult saveInto(const char* name, Setup setup, const QString& errorStart, qint64 limit = 100 * 1024,
                         const char* tmpfsSize = "size=64k,mode=0755") {
        const QString folder = dir.filePath(name);
        EXPECT_TRUE(QDir().mkpath(folder));
        const QString target = folder + "/font.rcf";
        return runInChild([&](const Child& child) {
            if (setup != Setup::FileSizeLimit) child.mountTmpfs(folder, tmpfsSize);
            if (!writeFile(target, before)) child.unavailable("cannot write the font into " + folder.toStdString());
            if (setup == Setup::ReadOnlyTmpfs) child.remountReadOnly(folder);
            if (setup == Setup::FileSizeLimit) {
                ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
                const rlimit fileSize{rlim_t(limit), rlim_t(limit)};
                if (::setrlimit(RLIMIT_FSIZE, &fileSize) != 0) child.unavailable(errnoText("setrlimit"));
            }
            FileWriter writer;
            QString error;
            Findings findings;
            findings.expect(!writer.writeAtomically(target, after, error), "the save went through");
            findings.expect(error.startsWith(errorStart.arg(QDir::toNativeSeparators(target))),
                            "unexpected message " + shown(error));
            findings.expect(readFile(target) == before, "the font's bytes changed");
            findings.expect(entriesOf(folder) == QStringList{"font.rcf"},
                            "left in the folder: " + entriesOf(folder).join(", ").toStdString());
            return findings.text();
        });
    }
};

// Mounting needs CAP_SYS_ADMIN (root, outside a locked-down container). Each
// case skips on its own, so a machine that cannot mount shows both as skipped.
TEST_F(FailingFileSystem, ATmpfsFullingUpPartWayLeavesTheFileAsItWas) {
    // tmpfs counts 4 KiB pages: the font takes 8, the new file 51, the last of
    // them its partial piece's end.
    const struct {
        const char* name;
        const char* options;
    } cases[] = {
        {"full in the first chunk", "size=64k,mode=0755"},
        {"full at the last page of the last piece", "size=232k,mode=0755"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ChildResult result = saveInto(c.name, Setup::FullTmpfs, "Writing %1 failed (", 0, c.options);
        if (result.outcome == ChildResult::Unavailable) GTEST_SKIP() << "cannot mount a tmpfs here: " << result.text;
        EXPECT_EQ(result.outcome, ChildResult::Passed) << result.text;
    }
}

TEST_F(FailingFileSystem, AReadOnlyTmpfsRefusesTheSaveAndLeavesTheFileAsItWas) {
    const ChildResult result = saveInto("read-only tmpfs", Setup::ReadOnlyTmpfs, "The file %1 is read-only.");
    if (result.outcome == ChildResult::Unavailable)
        GTEST_SKIP() << "cannot mount or remount a tmpfs here: " << result.text;
    EXPECT_EQ(result.outcome, ChildResult::Passed) << result.text;
}

// Where nothing can be mounted, a file size limit still fails a real write
// part-way, as a full disk does: in a middle chunk, or anywhere in the last,
// partial piece (its first byte, its middle, its very last byte).
TEST_F(FailingFileSystem, AFileSizeLimitReachedPartWayLeavesTheFileAsItWas) {
    const qint64 size = 200 * 1024 + 17;
    const struct {
        const char* name;
        qint64 limit;
    } cases[] = {
        {"in a middle chunk", 100 * 1024},
        {"at the first byte of the last piece", kLastPiece},
        {"inside the last piece", 200 * 1024},
        {"at the last byte", size - 1},
    };
    ASSERT_EQ(after.size(), size);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ChildResult result = saveInto(c.name, Setup::FileSizeLimit, "Writing %1 failed (", c.limit);
        EXPECT_EQ(result.outcome, ChildResult::Passed) << result.text;
    }
}

}  // namespace
}  // namespace gw

namespace gw {
namespace {

constexpr uid_t kSaver = 1001, kOtherOwner = 1002;
constexpr gid_t kSaversGroup = 1001, kShared = 2000, kGranted = 2001;

QByteArray aclOf(std::initializer_list<std::array<uint32_t, 3>> entries) {
    QByteArray bytes;
    const uint32_t version = 2;
    bytes.append(reinterpret_cast<const char*>(&version), 4);
    for (const auto& e : entries) {
        const uint16_t tag = uint16_t(e[0]), perm = uint16_t(e[1]);
        bytes.append(reinterpret_cast<const char*>(&tag), 2);
        bytes.append(reinterpret_cast<const char*>(&perm), 2);
        bytes.append(reinterpret_cast<const char*>(&e[2]), 4);
    }
    return bytes;
}

QByteArray attributeOf(const QString& path, const char* name) {
    const QByteArray p = QFile::encodeName(path);
    const ssize_t size = ::getxattr(p.constData(), name, nullptr, 0);
    if (size < 0) return QByteArray("<none>");
    QByteArray value(qsizetype(size), '\0');
    return ::getxattr(p.constData(), name, value.data(), size_t(size)) == size ? value : QByteArray("<unreadable>");
}

// A group-shared font saved by a member of the group who is not root: user
// 1001, whose own group is 1001, in group 2000. The font carries an ACL that
// denies its owning group nothing but grants group 2001 read, and a user
// attribute. Whether the saver owns it (a new file renamed into place) or
// another member does (the new bytes written into it), it comes back with its
// owner, group, mode, ACL and attribute, and one link.
TEST_F(FileSystemFaults, AGroupSharedFileSavedByAMemberKeepsOwnerGroupModeAclAndAttributes) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the files their owners";
    const QByteArray acl = aclOf({{0x01, 6, ~0u}, {0x04, 6, ~0u}, {0x08, 4, kGranted}, {0x10, 6, ~0u}, {0x20, 4, ~0u}});
    const struct {
        const char* name;
        uid_t owner;
        bool replaced;  // a new file takes the old one's place
    } cases[] = {
        {"saved by its owner", kSaver, true},
        {"saved by another member of its group", kOtherOwner, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = dir.filePath(c.name);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString target = folder + "/font.rcf";
        ASSERT_TRUE(writeFile(target, before));
        const QByteArray f = QFile::encodeName(folder), t = QFile::encodeName(target);
        ASSERT_EQ(::chown(f.constData(), 0, kShared), 0);
        setMode(folder, 02775);
        ASSERT_EQ(::chown(t.constData(), c.owner, kShared), 0);
        setMode(target, 0664);
        if (::setxattr(t.constData(), "system.posix_acl_access", acl.constData(), size_t(acl.size()), 0) != 0 ||
            ::setxattr(t.constData(), "user.glyphwright", "kept", 4, 0) != 0)
            GTEST_SKIP() << "this file system takes no ACL or user attribute: " << std::strerror(errno);
        struct stat was {};
        ASSERT_EQ(::stat(t.constData(), &was), 0);

        const ChildResult result = runInChild([&](const Child& child) {
            const gid_t groups[] = {kShared};
            if (::setgroups(1, groups) != 0 || ::setgid(kSaversGroup) != 0 || ::setuid(kSaver) != 0)
                child.unavailable(errnoText("becoming user 1001 in group 2000"));
            FileWriter writer;
            QString error;
            Findings findings;
            findings.expect(writer.writeAtomically(target, after, error), "the save failed: " + shown(error));
            return findings.text();
        });
        ASSERT_EQ(result.outcome, ChildResult::Passed) << result.text;

        struct stat is {};
        ASSERT_EQ(::stat(t.constData(), &is), 0);
        EXPECT_EQ(readFile(target), after);
        EXPECT_EQ(is.st_ino != was.st_ino, c.replaced);
        EXPECT_EQ(is.st_uid, c.owner);
        EXPECT_EQ(is.st_gid, kShared);
        EXPECT_EQ(is.st_mode & 07777, was.st_mode & 07777);
        EXPECT_EQ(is.st_nlink, nlink_t(1));
        EXPECT_EQ(attributeOf(target, "system.posix_acl_access"), acl);
        EXPECT_EQ(attributeOf(target, "user.glyphwright"), QByteArray("kept"));
        EXPECT_EQ(entriesOf(folder), QStringList{"font.rcf"});  // no temporary file, no backup copy
    }
}

// A folder the user may write but not read (mode 0300) cannot be opened to
// sync it; the font is saved all the same, and the save says so.
TEST_F(FileSystemFaults, AFolderThatCannotBeReadStillTakesTheSave) {
    const QString folder = makeFolder("write-only folder");
    const QString target = folder + "/font.rcf";
    setMode(folder, 0300);
    const ChildResult result = runInChild([&](const Child& child) {
        child.dropRoot();
        FileWriter writer;
        QString error;
        Findings findings;
        findings.expect(writer.writeAtomically(target, after, error), "the save failed: " + shown(error));
        return findings.text();
    });
    setMode(folder, 0755);
    EXPECT_EQ(result.outcome, ChildResult::Passed) << result.text;
    EXPECT_EQ(readFile(target), after);
    EXPECT_EQ(entriesOf(folder), QStringList{"font.rcf"});
}

}  // namespace
}  // namespace gw
