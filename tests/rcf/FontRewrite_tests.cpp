// The one rewrite of a font: read under the lock, plan, write over exactly
// the file read. Another program (one that takes no lock) replacing the font
// between the read and the write is found by the identity kept at the read,
// whatever the writer sees when it starts.
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "rcf/FileWriter.h"
#include "rcf/FontRewrite.h"
#include "rcf/LoadedFont.h"
#include "rcf/RcfSaver.h"
#include "support/RcfBuilder.h"
#include "support/RewritingWriter.h"

namespace gw::testsupport {
namespace {

RcfPlan twoTypefaces() {
    RcfPlan plan;
    plan.typefaces = {typeface("One", "1", 1), typeface("Two", "2", 1)};
    return plan;
}

TEST(FontRewrite, WritesNothingOverAFileReplacedBetweenItsReadAndItsWrite) {
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced after the read" : "left alone");
        QTemporaryDir tmp;
        const QString path = tmp.filePath(QStringLiteral("f.rcf"));
        ASSERT_TRUE(writeFile(path, buildRcf(twoTypefaces()).bytes));

        FontRewrite rewrite(path);
        LoadedFont font;
        QString error;
        ASSERT_TRUE(rewrite.lock(error) && rewrite.read(font, error)) << error.toStdString();
        font.model->setPixel(1, 1, 3, 4, 0x42);
        const QByteArray other = replaced ? replaceAsAnotherProgram(path) : QByteArray();

        SavePlan plan;
        plan.typefaces = {1};
        FileWriter writer;
        const bool written = rewrite.write(writer, font, plan, error);
        if (!replaced) {
            // The edit reaches the file when nothing came between.
            ASSERT_TRUE(written) << error.toStdString();
            LoadedFont saved;
            ASSERT_TRUE(loadFont(path, saved, error)) << error.toStdString();
            EXPECT_EQ(saved.model->pixel(1, 1, 3, 4), 0x42);
            continue;
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(error, FontRewrite::changedOnDisk(path));
        EXPECT_EQ(readFile(path), other);
        EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{"f.rcf"});
    }
}

}  // namespace
}  // namespace gw::testsupport
