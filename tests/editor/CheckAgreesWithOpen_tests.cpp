/*
 * Compares the editor's open with "rcftool check" over good and damaged files. Each case is
 * written to the same path, opened in the window, then checked by the tool. A file the editor
 * opens must give exit code 0. A file it refuses must give exit code 1, with stderr equal to
 * "rcftool: " plus the editor's one message and a newline.
 */
#include <QTextStream>

#include "support/Samples.h"
#include "support/ToolRun.h"
#include "gui/GuiFixture.h"
#include "rcf/FileWriter.h"
#include "tool/RcfTool.h"

namespace gw::testsupport {
namespace {

class CheckAgreesWithOpen : public GuiFixture {};

// Whatever the editor refuses to open, "rcftool check" refuses with the same
// words; whatever it opens, the check passes.
TEST_F(CheckAgreesWithOpen, OnHostileAndGoodFiles) {
    const BuiltRcf good = buildRcf(demoLikePlan(3));
    const auto& t2 = good.offsets.typefaces[1];
    // Works on a copy, so good.bytes stays intact for the other cases that start from it.
    const auto poke = [&](int64_t at, int32_t value) {
        QByteArray b = good.bytes;
        putInt32(b, at, value);
        return b;
    };
    RcfPlan sixteen = demoLikePlan(1);
    sixteen.typefaces.assign(16, sixteen.typefaces[0]);
    RcfPlan manyBlocks = demoLikePlan(1);
    manyBlocks.typefaces[0].blockCount = 201;
    struct Case {
        const char* name;
        // QByteArray() is null, so no file is written. QByteArray("") is empty but not null, so an
        // empty file is written.
        QByteArray bytes;  // null: no file at all
        bool opens;
    };
    const Case cases[] = {
        {"a good font", good.bytes, true},
        {"the demo font", readFile(demoFontPath()), true},
        {"an empty file", QByteArray(""), false},
        {"no such file", QByteArray(), false},
        {"cut inside the header", good.bytes.left(40), false},
        {"cut inside a block", good.bytes.left(qsizetype(t2.blocks[0] + 1000)), false},
        {"cut inside a glyph table", good.bytes.left(qsizetype(t2.glyphTable + 100)), false},
        {"a negative name length", poke(t2.nameLength, -1), false},
        {"a character count of 32", poke(good.offsets.charCount, 32), false},
        {"16 typefaces", buildRcf(sixteen).bytes, false},
        {"201 blocks", buildRcf(manyBlocks).bytes, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir_.filePath(QStringLiteral("hostile.rcf"));
        // Removed first so that the "no such file" case cannot find the previous case's file.
        QFile::remove(path);
        if (!c.bytes.isNull()) {
            ASSERT_TRUE(writeFile(path, c.bytes));
        }
        prompter_.messages.clear();
        open(path);
        EXPECT_EQ(prompter_.messages.isEmpty(), c.opens) << prompter_.messages.join(' ').toStdString();

        const ToolRun run = runTool({"check", path});
        const QString& err = run.err;
        EXPECT_EQ(run.code, c.opens ? 0 : 1);
        if (!c.opens) {
            // Exactly one message is required, which also makes messages[0] a valid index.
            ASSERT_EQ(prompter_.messages.size(), 1);
            EXPECT_EQ(err, "rcftool: " + prompter_.messages[0] + "\n");
        }
    }
}

}  // namespace
}  // namespace gw::testsupport
