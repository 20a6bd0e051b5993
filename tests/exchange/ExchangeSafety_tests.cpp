// The export and the import at the edges where a font or a user's files could
// be lost: a write cut short in its last piece, links and stale files in the
// export's folder, outside files without bounds, transparency, control bytes
// in names, and the font changed on disk meanwhile.
#include <sys/stat.h>

#include <functional>
#include <string>

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QMap>
#include <QProcess>
#include <QSaveFile>
#include <QTextStream>

#include <gtest/gtest.h>

#include "support/ToolRun.h"
#include "exchange/ExchangeFixture.h"
#include "exchange/GlyphCsv.h"
#include "exchange/TypefaceImportReader.h"
#include "support/FileTimes.h"
#include "tool/RcfTool.h"

namespace gw::testsupport {
namespace {


// The built rcftool, run by bash under a file size limit in KiB, a write past
// it failing with EFBIG instead of a signal (as `ulimit -f` in a shell does).
ToolRun runLimited(qint64 kib, const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("bash"), QStringList{"-c", "trap '' XFSZ; ulimit -f \"$1\"; shift; exec \"$@\"",
                                                "bash", QString::number(kib), QStringLiteral(RCFTOOL_PATH)} +
                                        args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}


// Every file under a folder with its bytes, and every link with its target.
QMap<QString, QByteArray> treeOf(const QString& root) {
    QMap<QString, QByteArray> tree;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        const QString relative = QDir(root).relativeFilePath(path);
        if (info.isSymLink()) tree[relative] = "link to " + info.symLinkTarget().toUtf8();
        else if (info.isDir()) tree[relative] = "folder";
        else tree[relative] = readFile(path);
    }
    return tree;
}

bool exportInto(const QString& fontPath, const QString& dir, QString& error) {
    LoadedFont font;
    return loadFont(fontPath, font, error) && exportFont(font, dir, error);
}

// A write that meets a file size limit in the last piece still in a buffer
// must fail the command: the import leaves the font as it was, and the export
// leaves no cut-short file. The demo font's last piece is its last 15,909
// bytes; a limit of 140 KiB falls inside it.
TEST(ExchangeSafety, AWriteCutShortByAFileSizeLimitFailsTheCommand) {
    const QByteArray demo = demoFontBytes();
    ASSERT_EQ(demo.size(), 146981);
    for (const qint64 kib : {qint64(140), qint64(129)}) {
        SCOPED_TRACE(kib);
        ExportedFont tree(demo);
        tree.setBlockPixel(QDir(tree.dir).entryList({"01-*"}).first() + "/block-001.png", 1, 1, 0x42);
        const ToolRun run = runLimited(kib, {"import", tree.font, tree.dir});
        EXPECT_EQ(run.code, 1) << run.out.toStdString();
        EXPECT_TRUE(run.err.contains("File too large")) << run.err.toStdString();
        EXPECT_FALSE(run.out.contains("Imported"));
        EXPECT_EQ(readFile(tree.font), demo);
        EXPECT_EQ(QDir(tree.tmp.path()).entryList(QDir::Files), QStringList{"font.rcf"});
    }
    // The first block PNG is larger than 1 KiB: it fails the export.
    QTemporaryDir tmp;
    const QString font = tmp.filePath("demo.rcf");
    ASSERT_TRUE(writeFile(font, demo));
    const QString dir = tmp.filePath("tree");
    const ToolRun run = runLimited(1, {"export", font, dir});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains("block-001.png cannot be written: File too large.")) << run.err.toStdString();
    const auto written = treeOf(dir);
    for (auto it = written.cbegin(); it != written.cend(); ++it) {
        if (it.key().endsWith(".png")) {
            EXPECT_EQ(QImage::fromData(it.value(), "png").size(), QSize(128, 128)) << it.key().toStdString();
        } else {
            EXPECT_FALSE(it.key().endsWith(".csv")) << it.key().toStdString();  // none cut short
        }
    }
}

// A link inside DIR is never followed: the export refuses it, naming it, and
// writes nothing anywhere. DIR itself may be a link.
TEST(ExchangeSafety, TheExportNeverFollowsALinkInsideItsFolder) {
    struct Case {
        const char* name;
        const char* link;    // inside DIR
        bool toFolder;       // the link names the outside folder, else the outside file
        bool earlierExport;  // DIR holds an export of the font first
    };
    const Case cases[] = {
        {"a block file", "01-One/block-001.png", false, true},
        {"a glyph table", "03-Three/glyphs.csv", false, true},
        {"a typeface folder", "02-Two", true, false},
        {"a typeface folder the font does not have", "07-Old", true, false},
        {"any other link", "notes.txt", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExportedFont tree(buildRcf(threeTypefaces("Mixed")).bytes);
        if (!c.earlierExport) {
            ASSERT_TRUE(QDir(tree.dir).removeRecursively());
        }
        ASSERT_TRUE(QDir().mkpath(tree.dir));
        const QString outside = tree.tmp.filePath("outside");
        ASSERT_TRUE(QDir().mkpath(outside));
        ASSERT_TRUE(writeFile(outside + "/keep.txt", "the user's"));
        const QString link = tree.path(c.link);
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(c.toFolder ? outside : outside + "/keep.txt", link));
        const auto before = treeOf(tree.tmp.path());
        QString error;
        EXPECT_FALSE(exportInto(tree.font, tree.dir, error));
        EXPECT_TRUE(error.startsWith(QDir::toNativeSeparators(link) + " is a symbolic link")) << error.toStdString();
        EXPECT_EQ(treeOf(tree.tmp.path()), before);
    }

    ExportedFont tree(buildRcf(threeTypefaces("Mixed")).bytes);
    const QString named = tree.tmp.filePath("named");
    ASSERT_TRUE(QFile::link(tree.dir, named));
    QString error;
    EXPECT_TRUE(exportInto(tree.font, named, error)) << error.toStdString();
}

// After an export the tree is exactly the font's, so it imports: the blocks,
// glyph tables and typeface folders of an earlier, larger export are gone.
TEST(ExchangeSafety, TheExportRemovesWhatAnEarlierExportLeft) {
    RcfPlan smaller;
    smaller.fontName = "Smaller";
    smaller.typefaces = {typeface("One", "1", 1, false)};
    ExportedFont tree(buildRcf(threeTypefaces("Mixed")).bytes);
    const QString small = tree.tmp.filePath("small.rcf");
    ASSERT_TRUE(writeFile(small, buildRcf(smaller).bytes));
    QString error;
    ASSERT_TRUE(exportInto(small, tree.dir, error)) << error.toStdString();
    EXPECT_EQ(treeOf(tree.dir).keys(), (QStringList{"01-One", "01-One/block-001.png"}));
    FileWriter writer;
    EXPECT_TRUE(importFont(small, tree.dir, writer, error)) << error.toStdString();
}

// Nothing of the user's is deleted or written over: a folder that holds
// anything an export does not make is refused, naming it, before a file is
// written.
TEST(ExchangeSafety, TheExportRefusesAFolderHoldingWhatItDoesNotMake) {
    const char* const foreign[] = {"README.txt", ".hidden", "other/", "01-One/notes.txt", "01-One/block-01.png",
                                   "01-One/sub/", "07-Old/keep.txt"};
    for (const char* entry : foreign) {
        SCOPED_TRACE(entry);
        ExportedFont tree(buildRcf(threeTypefaces("Mixed")).bytes);
        QString relative = QString::fromLatin1(entry);
        if (relative.endsWith('/')) {
            relative.chop(1);
            ASSERT_TRUE(QDir().mkpath(tree.path(relative)));
        } else {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(tree.path(relative)).path()));
            ASSERT_TRUE(writeFile(tree.path(relative), "the user's"));
        }
        // Something to write, so that writing anything would show.
        ASSERT_TRUE(QFile::remove(tree.path("01-One/block-002.png")));
        const auto before = treeOf(tree.dir);
        QString error;
        EXPECT_FALSE(exportInto(tree.font, tree.dir, error));
        EXPECT_TRUE(error.startsWith(QDir::toNativeSeparators(tree.path(relative)) + " is not a file an export makes"))
            << error.toStdString();
        EXPECT_EQ(treeOf(tree.dir), before);
    }
    QTemporaryDir tmp;
    const QString font = tmp.filePath("font.rcf");
    ASSERT_TRUE(writeFile(font, buildRcf(threeTypefaces("Mixed")).bytes));
    const ToolRun run = runTool({"export", font, ""});
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"font.rcf"});
}

// A little PNG of another size: its header says 5600 x 5600, but it holds the
// pixels of a 1 x 1 image, so only a check of the header names the size.
QByteArray pngClaiming(int width, int height) {
    QImage image(1, 1, QImage::Format_Grayscale8);
    image.fill(0);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    // IHDR: length (4), "IHDR" (4), width, height at 16 and 20, CRC at 29.
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = char(uint32_t(width) >> (24 - 8 * i));
        png[20 + i] = char(uint32_t(height) >> (24 - 8 * i));
    }
    uint32_t crc = 0xffffffffu;
    for (int i = 12; i < 29; ++i) {
        crc ^= uint8_t(png[i]);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xffffffffu;
    for (int i = 0; i < 4; ++i) png[29 + i] = char(crc >> (24 - 8 * i));
    return png;  // the pixels of one row of one pixel follow
}

QByteArray imageAs(const char* format) {
    QImage image(128, 128, QImage::Format_RGB32);
    image.fill(qRgb(200, 100, 50));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

// Outside files are read bounded, and each refusal names the file and leaves
// the font untouched.
TEST(ExchangeSafety, TheImportReadsOutsideFilesWithinBounds) {
    struct Case {
        const char* name;
        std::function<void(ExportedFont&)> put;
        std::vector<const char*> said;
    };
    const auto write = [](const char* file, QByteArray bytes) {
        return [file, bytes](ExportedFont& t) { ASSERT_TRUE(writeFile(t.path(file), bytes)); };
    };
    const std::vector<Case> cases = {
        {"a FIFO for a block",
         [](ExportedFont& t) {
             QFile::remove(t.path("01-One/block-001.png"));
             ASSERT_EQ(::mkfifo(QFile::encodeName(t.path("01-One/block-001.png")).constData(), 0644), 0);
         },
         {"01-One/block-001.png is not a regular file"}},
        {"a folder for a glyph table",
         [](ExportedFont& t) {
             QFile::remove(t.path("01-One/glyphs.csv"));
             ASSERT_TRUE(QDir().mkdir(t.path("01-One/glyphs.csv")));
         },
         {"01-One/glyphs.csv is not a regular file"}},
        {"a glyph table of a million newlines", write("03-Three/glyphs.csv", QByteArray(1024 * 1024 + 1, '\n')),
         {"03-Three/glyphs.csv is larger than the 1048576 bytes a glyph table may hold"}},
        {"a block file over the cap",
         write("01-One/block-002.png", QByteArray("\x89PNG\r\n\x1a\n") + QByteArray(1024 * 1024, 'x')),
         {"01-One/block-002.png is larger than the 1048576 bytes a block PNG may hold"}},
        {"a BMP named .png", write("01-One/block-001.png", imageAs("bmp")), {"01-One/block-001.png", "not a PNG"}},
        {"a JPEG named .png", write("01-One/block-001.png", imageAs("jpg")), {"01-One/block-001.png", "not a PNG"}},
        {"a PNG whose header claims 5600 x 5600", write("03-Three/block-002.png", pngClaiming(5600, 5600)),
         {"03-Three/block-002.png is 5600 x 5600 pixels"}},
        {"a line of many fields",
         [](ExportedFont& t) { t.replaceCsvLine("01-One", 4, "4,,0,1,1,1,1" + QByteArray(100000, ',')); },
         {"01-One/glyphs.csv, line 5: it has more than 7 fields"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExportedFont tree(buildRcf(threeTypefaces("Mixed")).bytes);
        c.put(tree);
        QString error;
        EXPECT_FALSE(tree.import(error));
        for (const char* part : c.said) EXPECT_TRUE(error.contains(QLatin1String(part))) << error.toStdString();
        EXPECT_EQ(readFile(tree.font), tree.original);
    }
}

// A transparent pixel carries no ink: colours are laid over black before the
// grey rule, so white at alpha 0 is 0 and at alpha 128 is 128.
TEST(ExchangeSafety, TransparencyIsLaidOverBlack) {
    const BuiltRcf built = buildRcf(threeTypefaces("Mixed"));
    ExportedFont tree(built.bytes);
    QImage image(128, 128, QImage::Format_ARGB32);
    image.fill(qRgba(0, 0, 0, 255));
    const QRgb colours[] = {qRgba(255, 255, 255, 0), qRgba(255, 255, 255, 128), qRgba(200, 200, 200, 255),
                            qRgba(255, 255, 255, 255)};
    for (int i = 0; i < 4; ++i) image.setPixel(i, 0, colours[i]);
    ASSERT_TRUE(image.save(tree.path("01-One/block-001.png"), "png"));
    QString error;
    ASSERT_TRUE(tree.import(error)) << error.toStdString();
    const QByteArray saved = readFile(tree.font);
    const uint8_t expected[] = {0, 128, 200, 255};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(uint8_t(saved[qsizetype(built.pixelOffset(1, 1, 1, i + 1))]), expected[i]) << i;
}

// Control bytes of a name reach no terminal: shown as escapes in info and in
// the export's progress lines, and a NUL byte does not cut the name short.
TEST(ExchangeSafety, TextOutputShowsUnprintableBytesAsEscapes) {
    RcfPlan plan;
    plan.fontName = "Font\x07";
    plan.typefaces = {typeface("Red\x1b[31m", std::string("a\0b\\", 4), 1), typeface(std::string("Nul\0Byte", 8), "", 1)};
    QTemporaryDir tmp;
    const QString font = tmp.filePath("font.rcf");
    ASSERT_TRUE(writeFile(font, buildRcf(plan).bytes));
    const ToolRun info = runTool({"info", font});
    ASSERT_EQ(info.code, 0) << info.err.toStdString();
    EXPECT_TRUE(info.out.contains("Font name: Font\\x07\n"));
    EXPECT_TRUE(info.out.contains("Typeface 1: Red\\x1b[31m\n"));
    EXPECT_TRUE(info.out.contains("  Details: a\\x00b\\\\\n"));
    EXPECT_TRUE(info.out.contains("Typeface 2: Nul\\x00Byte\n"));
    const ToolRun exported = runTool({"export", font, tmp.filePath("tree")});
    ASSERT_EQ(exported.code, 0) << exported.err.toStdString();
    EXPECT_TRUE(exported.err.contains("Exporting typeface 1 of 2: Red\\x1b[31m\n"));
    EXPECT_TRUE(exported.err.contains("Exporting typeface 2 of 2: Nul\\x00Byte\n"));
    for (const ToolRun* run : {&info, &exported})
        for (const QString& text : {run->out, run->err})
            for (QChar ch : text) EXPECT_TRUE(ch == '\n' || ch.unicode() >= 0x20) << int(ch.unicode());
}

// A glyph whose block the typeface lacks is said to be in a block that does
// not exist; a missing last slot is cited at the file's last line.
TEST(ExchangeSafety, TheImportNamesAMissingBlockAndTheFilesLastLine) {
    RcfPlan plan = threeTypefaces("Mixed");
    plan.typefaces[0].glyphs = [](int slot) {
        GlyphFields g = defaultGlyph(slot);
        if (slot == 3) g.blockNumber = 7;
        return g;
    };
    {
        ExportedFont tree(buildRcf(plan).bytes);
        tree.replaceCsvLine("01-One", 3, "3,,7,1,1,1,1");
        QString error;
        EXPECT_FALSE(tree.import(error));
        EXPECT_TRUE(error.endsWith("01-One/glyphs.csv, line 4: the glyph of slot 3 is in block 7, which typeface 1 "
                                   "does not have (its blocks are 0 to 1)."))
            << error.toStdString();
        EXPECT_EQ(readFile(tree.font), tree.original);
    }
    ExportedFont tree(buildRcf(plan).bytes);
    const QString csv = tree.path("01-One/glyphs.csv");
    QByteArray text = readFile(csv);
    text.truncate(text.lastIndexOf('\n', text.size() - 2) + 1);  // without slot 190's line
    ASSERT_EQ(text.count('\n'), 190);
    ASSERT_TRUE(writeFile(csv, text));
    QString error;
    EXPECT_FALSE(tree.import(error));
    EXPECT_TRUE(error.endsWith("glyphs.csv, line 190: slot 190 has no line (every slot 1 to 190 needs one).")) << error.toStdString();
}

// The font is written only if it is still the file that was read: also when
// it was rewritten meanwhile with its modification time put back, just
// before the import writes, or while the writer writes.
TEST(ExchangeSafety, TheImportWritesOnlyOverTheFileItRead) {
    for (bool inTheWriter : {false, true}) {
        SCOPED_TRACE(inTheWriter ? "while the writer writes" : "before the writer starts");
        ExportedFont tree(buildRcf(threeTypefaces("Mixed")).bytes);
        tree.setBlockPixel(QStringLiteral("01-One/block-001.png"), 1, 1, 77);
        QByteArray other = tree.original;
        other[qsizetype(other.size() - 1)] = char(other.back() ^ 1);
        const auto rewrite = [&] {
            // The time put back to the nanosecond, as cp -p does: only the
            // change time tells.
            const timespec was = modificationTimeOf(tree.font);
            QFile file(tree.font);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_EQ(file.write(other), other.size());
            file.close();
            ASSERT_TRUE(putModificationTimeBack(tree.font, was));
        };
        class RewritingWriter : public FileWriter {
        public:
            std::function<void()> onFirstChunk;

        protected:
            qint64 writeChunk(QIODevice& device, const char* data, qint64 size) override {
                if (onFirstChunk) std::exchange(onFirstChunk, nullptr)();
                return FileWriter::writeChunk(device, data, size);
            }
        } writer;
        ExchangeProgress progress;
        if (inTheWriter) writer.onFirstChunk = rewrite;
        else progress = [&](const QString& step) {
            if (step.startsWith("Writing")) rewrite();
        };
        QString error;
        EXPECT_FALSE(importFont(tree.font, tree.dir, writer, error, progress));
        EXPECT_TRUE(error.contains("changed on disk")) << error.toStdString();
        EXPECT_EQ(readFile(tree.font), other);
    }
}

// An entry of DIR swapped for a link after the export checked it and before
// it writes or removes anything there (the progress line of each typeface is
// that moment): nothing is ever written or removed through the link, the
// link is left as it was, and the message says what was left.
TEST(ExchangeSafety, ALinkSwappedInAfterTheCheckIsNeverFollowed) {
    struct Case {
        const char* name;
        const char* swapped;  // in DIR, made a link to the outside folder or file
        bool toFolder;
        const char* said;
    };
    const Case cases[] = {
        {"a typeface folder", "03-Three", true, "03-Three changed while the export ran"},
        {"a block file of a typeface folder", "01-One/block-002.png", false, "01-One"},
        {"a typeface folder the font does not have", "07-Old", true, "07-Old is left from an earlier export"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExportedFont tree(buildRcf(threeTypefaces("Mixed")).bytes);
        ASSERT_TRUE(QDir().mkpath(tree.path("07-Old")));
        ASSERT_TRUE(writeFile(tree.path("07-Old/block-001.png"), "an earlier export's"));
        const QString outside = tree.tmp.filePath("outside");
        ASSERT_TRUE(QDir().mkpath(outside));
        ASSERT_TRUE(writeFile(outside + "/block-001.png", "the user's"));
        ASSERT_TRUE(writeFile(outside + "/keep.txt", "the user's"));
        const auto outsideBefore = treeOf(outside);
        const QString link = tree.path(c.swapped);
        bool swapped = false;
        const ExchangeProgress swap = [&](const QString& step) {
            if (swapped || !step.startsWith("Exporting typeface 3")) return;
            swapped = true;
            QFileInfo(link).isDir() ? QDir(link).removeRecursively() : QFile::remove(link);
            QFile::link(c.toFolder ? outside : outside + "/keep.txt", link);
        };
        LoadedFont font;
        QString error;
        ASSERT_TRUE(loadFont(tree.font, font, error)) << error.toStdString();
        EXPECT_FALSE(exportFont(font, tree.dir, error, swap));
        ASSERT_TRUE(swapped);
        EXPECT_TRUE(error.contains(QLatin1String(c.said))) << error.toStdString();
        EXPECT_EQ(treeOf(outside), outsideBefore);
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        for (const QString& name : QDir(tree.dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            EXPECT_FALSE(name.endsWith(".tmp")) << name.toStdString();
    }
}

// An export killed part-way leaves its temporary files and folders; the next
// export knows its own names, removes them and goes on.
TEST(ExchangeSafety, WhatAKilledExportLeftIsRemovedByTheNext) {
    ExportedFont tree(buildRcf(threeTypefaces("Mixed")).bytes);
    const auto exported = treeOf(tree.dir);
    ASSERT_TRUE(writeFile(tree.path("01-One/block-001.png.k3j2h9.tmp"), "half a block"));
    ASSERT_TRUE(writeFile(tree.path("03-Three/glyphs.csv.1a2b.tmp"), "half a table"));
    ASSERT_TRUE(QDir().mkpath(tree.path("02-Two.x7y8z9.tmp")));
    ASSERT_TRUE(writeFile(tree.path("02-Two.x7y8z9.tmp/block-001.png"), "half a folder"));
    QString error;
    EXPECT_TRUE(exportInto(tree.font, tree.dir, error)) << error.toStdString();
    EXPECT_EQ(treeOf(tree.dir), exported);
}

// A disk that fills while exporting into a folder holding another font's
// export: every typeface folder ends as it was (here all of them, since the
// first ones are not swapped in before the last is written), nothing
// temporary is left, and the message says so. Each typeface 1 block is blank
// (a tiny PNG); typeface 2's pattern makes a PNG larger than the 2 KiB limit.
TEST(ExchangeSafety, AFullDiskDuringAnExportLeavesEveryTypefaceFolderAsItWas) {
    RcfPlan plan;
    plan.fontName = "Two";
    plan.typefaces = {typeface("One", "1", 2, false), typeface("Two", "2", 1, false)};
    plan.typefaces[0].pixels = [](int, int, int) { return uint8_t(0); };
    RcfPlan other = plan;
    other.typefaces[0].pixels = [](int, int row, int col) { return uint8_t(row == col ? 9 : 0); };
    other.typefaces[1].pixels = [](int, int, int) { return uint8_t(3); };
    ExportedFont tree(buildRcf(other).bytes);  // the other font's export
    const QString font = tree.tmp.filePath("new.rcf");
    ASSERT_TRUE(writeFile(font, buildRcf(plan).bytes));
    const auto before = treeOf(tree.dir);
    const ToolRun run = runLimited(2, {"export", font, tree.dir});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains("File too large")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Nothing in %1 was changed: 01-One and 02-Two were left as they were.")
                                     .arg(QDir::toNativeSeparators(tree.dir))))
        << run.err.toStdString();
    EXPECT_EQ(treeOf(tree.dir), before);

    // Into a folder that did not exist: no empty folders left in it.
    const QString fresh = tree.tmp.filePath("fresh");
    EXPECT_EQ(runLimited(2, {"export", font, fresh}).code, 1);
    EXPECT_TRUE(treeOf(fresh).isEmpty());
}

// A folder that cannot be made says why.
TEST(ExchangeSafety, AFolderThatCannotBeMadeSaysWhy) {
    QTemporaryDir tmp;
    const QString font = tmp.filePath("font.rcf");
    ASSERT_TRUE(writeFile(font, buildRcf(threeTypefaces("Mixed")).bytes));
    ASSERT_TRUE(writeFile(tmp.filePath("file"), "a file"));
    const QString dir = tmp.filePath("file/tree");
    const ToolRun run = runTool({"export", font, dir});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, QStringLiteral("rcftool: The folder %1 cannot be made: Not a directory.\n").arg(QDir::toNativeSeparators(dir)));
}

// A FONT that is not a regular file is refused by every command before a byte
// is read: a FIFO would block for ever, /dev/zero would be read until memory
// runs out.
TEST(ExchangeSafety, AFontThatIsNoRegularFileIsRefusedBeforeItIsRead) {
    QTemporaryDir tmp;
    const QString fifo = tmp.filePath("font.fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString tree = tmp.filePath("tree");
    ASSERT_TRUE(QDir().mkpath(tree));
    const struct {
        QString path;
        const char* what;
    } fonts[] = {{fifo, "a FIFO"}, {QStringLiteral("/dev/zero"), "a character device"}};
    for (const auto& f : fonts) {
        for (const QStringList& args :
             {QStringList{"info", f.path}, QStringList{"check", f.path}, QStringList{"export", f.path, tree},
              QStringList{"import", f.path, tree}, QStringList{"place", f.path, "--typeface", "1", "--slots", "150"},
              QStringList{"render", f.path, "--typeface", "1"}}) {
            SCOPED_TRACE(args.join(' ').toStdString());
            QProcess p;
            p.start(QStringLiteral(RCFTOOL_PATH), args);
            const bool ended = p.waitForFinished(20000);
            if (!ended) p.kill(), p.waitForFinished(5000);
            ASSERT_TRUE(ended) << "still reading";
            EXPECT_EQ(p.exitCode(), 1);
            EXPECT_TRUE(QString::fromLocal8Bit(p.readAllStandardError())
                            .contains(QStringLiteral("%1 is %2, not a font file.").arg(f.path, f.what)));
        }
    }
}

// A number column holds a whole number and nothing else: a NUL byte and what
// follows it is no number, nor is any other trailing text.
TEST(ExchangeSafety, ANumberFieldIsAWholeNumberOrRefused) {
    const QByteArray fields[] = {QByteArray("1\0junk", 6), "1 2", "0x10", "1e3", "+", "-", "", "1.0",
                                 "99999999999", QByteArray("\0", 1), "+1"};
    for (const QByteArray& field : fields) {
        SCOPED_TRACE(field.toStdString());
        ExportedFont tree(buildRcf(threeTypefaces("Mixed")).bytes);
        tree.replaceCsvLine("01-One", 3, "3,," + field + ",1,1,1,1");
        QString error;
        EXPECT_FALSE(tree.import(error));
        EXPECT_TRUE(error.contains("01-One/glyphs.csv, line 4: the block \"")) << error.toStdString();
        EXPECT_TRUE(error.contains("\" is not a whole number")) << error.toStdString();
        EXPECT_EQ(readFile(tree.font), tree.original);
    }
    // What is still one: blanks around the field (a sign other than '-' is not,
    // as in every option).
    ExportedFont tree(buildRcf(threeTypefaces("Mixed")).bytes);
    tree.replaceCsvLine("01-One", 3, "3,, 1 ,1,1,1,1");
    QString error;
    EXPECT_TRUE(tree.import(error)) << error.toStdString();
}

// Control characters from outside (a glyphs.csv field, a file name in DIR)
// reach standard error as escapes, never as they are.
TEST(ExchangeSafety, ControlCharactersInFieldsAndFileNamesAreEscapedInMessages) {
    ExportedFont tree(buildRcf(threeTypefaces("Mixed")).bytes);
    tree.replaceCsvLine("01-One", 3, "3,,\x1b]0;PWNED\x07\x1b[2J,1,1,1,1");
    const ToolRun imported = runTool({"import", tree.font, tree.dir});
    EXPECT_EQ(imported.code, 1);
    EXPECT_TRUE(imported.err.contains("the block \"\\x1b]0;PWNED\\x07\\x1b[2J\" is not a whole number"))
        << imported.err.toStdString();

    ExportedFont named(buildRcf(threeTypefaces("Mixed")).bytes);
    ASSERT_TRUE(writeFile(named.path("notes\x1b[2J\x07.txt"), "the user's"));
    const ToolRun exported = runTool({"export", named.font, named.dir});
    EXPECT_EQ(exported.code, 1);
    EXPECT_TRUE(exported.err.contains("notes\\x1b[2J\\x07.txt is not a file an export makes"))
        << exported.err.toStdString();
    for (const ToolRun* run : {&imported, &exported})
        for (QChar ch : run->err) EXPECT_TRUE(ch == '\n' || ch.unicode() >= 0x20) << int(ch.unicode());
}

}  // namespace
}  // namespace gw::testsupport
