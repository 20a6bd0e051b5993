// Every input a command reads from outside, as the wrong kind of file or far
// larger than it can be: refused at once, before it is read, with a message
// naming it, and the program's memory stays small.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/Samples.h"
#include "support/ProcessRun.h"
#include "support/RcfBuilder.h"

namespace gw::testsupport {
namespace {

// Both paths are computed once when the test binary starts. The Polish map needs no placeholder:
// the one case that names it passes it through as it stands.
const QString kDemo = demoFontPath();
const QString kPolish = polishMapPath();

// Far above what reading any input whole would stay under, far below the
// gigabyte the large inputs hold.
constexpr long kMemoryBoundKb = 200 * 1024;

// Each test gets a fresh temporary directory holding four inputs: a writable copy of the demo
// font, a sparse one-gigabyte file, a FIFO, and a tree exported from the demo font.
class InputBounds : public ::testing::Test {
protected:
    void SetUp() override {
        font = dir.filePath("font.rcf");
        ASSERT_TRUE(QFile::copy(kDemo, font));
        QFile::setPermissions(font, QFile::ReadOwner | QFile::WriteOwner);
        big = dir.filePath("big");
        QFile huge(big);
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        ASSERT_TRUE(huge.resize(qint64(1) << 30));  // a gigabyte, sparse: no disk taken
        huge.close();
        fifo = dir.filePath("fifo");
        // mkfifo returns 0 on success. Opening a FIFO for reading blocks until some process opens
        // it for writing, and none ever does here. So a command that opened it without first
        // checking the file kind would sit until the 20-second timeout.
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        exported = dir.filePath("exported");
        // The tree comes from the untouched demo font. That way the import case has a valid
        // directory, and only the huge font can be the thing refused.
        ASSERT_EQ(runProcess(RCFTOOL_PATH, {"export", kDemo, exported}).code, 0);
    }

    QTemporaryDir dir;
    QString font, big, fifo, exported;
};

TEST_F(InputBounds, OversizedAndNonRegularInputsAreRefusedAtOnceWithMemoryBounded) {
    // what labels the failure trace, args may hold "@" placeholders, and says is text that must
    // appear somewhere in the error stream.
    const struct Case {
        const char* what;
        QStringList args;
        const char* says;
    } cases[] = {
        {"info of a huge font", {"info", "@big"}, "it was not read"},
        {"check of a huge font", {"check", "@big"}, "it was not read"},
        {"export of a huge font", {"export", "@big", "@dir/out"}, "it was not read"},
        {"import into a huge font", {"import", "@big", "@exported"}, "it was not read"},
        {"place in a huge font", {"place", "@big", "--typeface", "1", "--slots", "40"}, "it was not read"},
        {"codes of a huge font", {"codes", "@big", "--map", kPolish, "--codepage", "windows-1250"}, "it was not read"},
        {"diff with a huge first font", {"diff", "@big", "@font"}, "it was not read"},
        {"diff with a huge second font", {"diff", "@font", "@big"}, "it was not read"},
        {"render of a huge font", {"render", "@big", "--typeface", "1"}, "it was not read"},
        {"info of a FIFO", {"info", "@fifo"}, "is a FIFO"},
        {"render of a FIFO", {"render", "@fifo", "--typeface", "1"}, "is a FIFO"},
        {"a font file that is a device", {"render", "@font", "--typeface", "1", "--font-file", "/dev/zero"},
         "is not a regular file"},
        {"a font file that is a FIFO", {"render", "@font", "--typeface", "1", "--font-file", "@fifo"},
         "is not a regular file"},
        {"a huge font file", {"render", "@font", "--typeface", "1", "--font-file", "@big"}, "it was not read"},
        {"a huge recipe", {"render", "@font", "--recipe", "@big"}, "no recipe is that long"},
        {"a recipe that is a FIFO", {"render", "@font", "--recipe", "@fifo"}, "is no recipe file"},
        {"a huge map", {"codes", "@font", "--map", "@big", "--codepage", "windows-1250"}, "larger than"},
        {"a map that is a FIFO", {"codes", "@font", "--map", "@fifo", "--codepage", "windows-1250"},
         "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList args;
        for (QString a : c.args) {
            // Each placeholder is replaced wherever it occurs inside an argument, so "@dir/out"
            // becomes a path inside the temporary directory. Arguments with no placeholder, such
            // as kPolish or "/dev/zero", go through unchanged.
            a.replace("@exported", exported).replace("@dir", dir.path()).replace("@big", big);
            a.replace("@fifo", fifo).replace("@font", font);
            args << a;
        }
        // Each case starts the built program as its own process, so exit code, wall time and peak
        // resident memory are measured separately for every case.
        const ProcessRun run = runProcess(RCFTOOL_PATH, args);
        EXPECT_FALSE(run.timedOut) << "still running after 20 s";
        EXPECT_NE(run.code, 0);
        EXPECT_TRUE(run.err.contains(c.says)) << run.err.toStdString();
        // The message alone cannot show that the input was refused before it was read. The
        // five-second and 200 MB limits are what tell that apart from reading the gigabyte and
        // then refusing it.
        EXPECT_LT(run.seconds, 5.0);
        EXPECT_LT(run.maxResidentKb, kMemoryBoundKb);
    }
    // The font copy served as the non-huge input in several cases. Comparing it to the demo bytes
    // afterwards shows that no case wrote into it.
    EXPECT_EQ(readFile(font), readFile(kDemo));  // nothing was written
}

}  // namespace
}  // namespace gw::testsupport
