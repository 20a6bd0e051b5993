// An in-place save (the font has a second hard link) killed between its
// writes leaves the font torn and its journal beside it: every command puts
// the old bytes back before anything else, says so once, and leaves no
// temporary file.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/Samples.h"
#include "support/ProcessRun.h"
#include "support/RcfBuilder.h"
#include "support/TornSave.h"

namespace gw::testsupport {
namespace {

const QString kDemo = demoFontPath();
const QString kPolish = polishMapPath();

class InterruptedSave : public ::testing::Test {
protected:
    // The demo font at font.rcf with a second name, and a save of other
    // bytes killed at chunk `seam` (1 to 3 fill the temporary file, 4 to 6
    // go into the font).
    void tearWithSave(int seam) {
        before = readFile(kDemo);
        after = changedEverywhere(before);
        font = dir.filePath("font.rcf");
        const std::string torn = tearWithKilledSave(font, before, after, seam);
        ASSERT_EQ(torn, "");
        ASSERT_GT(entries().size(), 2) << "the killed save left nothing beside the font";
    }
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }

    QTemporaryDir dir;
    QString font;
    QByteArray before, after;
};

TEST_F(InterruptedSave, EveryCommandPutsTheOldBytesBackFirstAndSaysSoOnce) {
    const struct {
        const char* name;
        QStringList args;
    } cases[] = {
        {"check", {"check", "@font"}},
        {"info", {"info", "@font"}},
        {"export", {"export", "@font", "@dir/exported"}},
        {"diff", {"diff", "@demo", "@font"}},
        {"codes", {"codes", "@font", "--map", kPolish, "--codepage", "windows-1250"}},
    };
    for (const auto& c : cases) {
        for (const int seam : {5, 6}) {
            SCOPED_TRACE(std::string(c.name) + " after a kill at chunk " + std::to_string(seam));
            tearWithSave(seam);
            EXPECT_NE(readFile(font), before);
            QStringList args;
            for (QString a : c.args) args << a.replace("@font", font).replace("@dir", dir.path()).replace("@demo", kDemo);
            const ProcessRun run = runProcess(RCFTOOL_PATH, args);
            EXPECT_EQ(run.err.count("was interrupted before it finished; the font's earlier bytes were put back"), 1)
                << run.err.toStdString();
            if (QString(c.name) != "codes") {
                EXPECT_EQ(readFile(font), before);
            }
            EXPECT_EQ(readFile(dir.filePath("second-name.rcf")), readFile(font));
            EXPECT_EQ(entries(), QStringList({"font.rcf", "second-name.rcf"}));
            QDir(dir.filePath("exported")).removeRecursively();
        }
    }
}

TEST_F(InterruptedSave, ASaveKilledBeforeItTouchedTheFontLeavesItAsItWasAndItsTemporaryGoes) {
    tearWithSave(2);  // in the temporary file: the font is untouched
    EXPECT_EQ(readFile(font), before);
    const ProcessRun run = runProcess(RCFTOOL_PATH, {"check", font});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("left beside")) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains("put back")) << run.err.toStdString();
    EXPECT_EQ(readFile(font), before);
    EXPECT_EQ(entries(), QStringList({"font.rcf", "second-name.rcf"}));
}

}  // namespace
}  // namespace gw::testsupport
