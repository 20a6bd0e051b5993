/*
 * Checks the rcftool command line. Covered are info's text and JSON output, exit codes that
 * separate done (0), refused (1) and usage (2), and check echoing loadFont's exact error. Also
 * covered are an export-edit-import round trip through a PNG block, the help naming rcftool when
 * started through a link, error lines prefixed with the program's name, and the manual page's
 * coverage of render's options. Fonts come from RcfPlan descriptions through buildRcf and are
 * written into a per-test temporary directory. Most cases use runTool in process; those needing
 * the real program start RCFTOOL_PATH with QProcess and allow 30 s.
 */
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include "support/ToolRun.h"
#include "exchange/ExchangeFixture.h"
#include "rcf/FileWriter.h"
#include "tool/RcfTool.h"

namespace gw::testsupport {
namespace {


// Two typefaces as info reports them. Small has details "640x480", 2 blocks and 190 glyph records.
// Bare has empty details, 1 block, and no glyph table (the false argument), so 0 records. The
// character set of 40 'x' gives "Characters: 40".
RcfPlan infoPlan() {
    RcfPlan plan;
    plan.fontName = "Info Font";
    plan.charSet = std::string(40, 'x');
    plan.typefaces = {typeface("Small", "640x480", 2), typeface("Bare", "", 1, false)};
    return plan;
}

class RcfTool : public ::testing::Test {
protected:
    // EXPECT rather than ASSERT lets the path be returned even if writing fails. Calling it again
    // with the default name overwrites the previous font.rcf.
    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("font.rcf")) {
        const QString path = tmp_.filePath(name);
        EXPECT_TRUE(writeFile(path, bytes));
        return path;
    }
    QTemporaryDir tmp_;
};

TEST_F(RcfTool, InfoListsTheFontAndEachTypeface) {
    const QString font = write(buildRcf(infoPlan()).bytes);
    const ToolRun text = runTool({"info", font});
    EXPECT_EQ(text.code, 0);
    // Typefaces are separated by blank lines. Bare's empty details still prints its label, leaving
    // "Details: " with a trailing space.
    EXPECT_EQ(text.out.toStdString(),
              "Font name: Info Font\n"
              "Characters: 40\n"
              "Typefaces: 2\n"
              "\n"
              "Typeface 1: Small\n"
              "  Details: 640x480\n"
              "  Blocks: 2\n"
              "  Glyph records: 190\n"
              "\n"
              "Typeface 2: Bare\n"
              "  Details: \n"
              "  Blocks: 1\n"
              "  Glyph records: 0\n");

    const ToolRun json = runTool({"info", "--json", font});
    EXPECT_EQ(json.code, 0);
    // Output that is not JSON gives a null document whose object() is empty. The checks below then
    // fail instead of crashing.
    const QJsonObject root = QJsonDocument::fromJson(json.out.toUtf8()).object();
    EXPECT_EQ(root["fontName"].toString(), "Info Font");
    EXPECT_EQ(root["characters"].toInt(), 40);
    const QJsonArray typefaces = root["typefaces"].toArray();
    ASSERT_EQ(typefaces.size(), 2);
    EXPECT_EQ(typefaces[0].toObject(), (QJsonObject{{"name", "Small"}, {"details", "640x480"}, {"blocks", 2},
                                                    {"glyphRecords", 190}}));
    EXPECT_EQ(typefaces[1].toObject(),
              (QJsonObject{{"name", "Bare"}, {"details", ""}, {"blocks", 1}, {"glyphRecords", 0}}));
}

TEST_F(RcfTool, ExitCodesTellDoneRefusedAndUsageApart) {
    const QString good = write(buildRcf(infoPlan()).bytes);
    // Only the first 500 bytes are kept, so check reports that the file ends inside the font
    // rather than failing to open it.
    const QString cut = write(buildRcf(infoPlan()).bytes.left(500), QStringLiteral("cut.rcf"));
    // The tree directory does not exist yet; the export case creates it.
    const QString tree = tmp_.filePath(QStringLiteral("tree"));
    struct Case {
        QStringList args;
        int code;
        const char* said;  // in the output or the error stream
    };
    const Case cases[] = {
        {{"check", good}, 0, "the editor opens this font (2 typefaces)"},
        {{"check", cut}, 1, "is not an RCF font: The file ends inside"},
        {{"check", tmp_.filePath("missing.rcf")}, 1, "cannot be opened"},
        {{"info", cut}, 1, "is not an RCF font: "},
        {{"export", good, tree}, 0, "Exported 2 typefaces"},
        {{"import", good, tmp_.filePath("nothing")}, 1, "does not exist"},
        {{"--help"}, 0, "import FONT DIR"},
        {{"--help"}, 0, "diff A B [--png DIR]"},
        {{"--help"}, 0, "Usage: rcftool [options]"},  // not the name of the process around it
        {{"--version"}, 0, GLYPHWRIGHT_VERSION_FOR_TESTS},
        {{}, 2, "No command given."},
        {{"frobnicate", good}, 2, "Unknown command \"frobnicate\"."},
        {{"check"}, 2, "check takes FONT."},
        {{"export", good}, 2, "export takes FONT DIR."},
        {{"check", "--json", good}, 2, "--json goes with info and diff only."},
        {{"--bogus"}, 2, "Unknown option 'bogus'."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ToolRun run = runTool(c.args);
        EXPECT_EQ(run.code, c.code);
        EXPECT_TRUE((run.out + run.err).contains(QLatin1String(c.said))) << (run.out + run.err).toStdString();
        // Refusals and usage errors go to the error stream, results to the output.
        if (c.code != 0) {
            EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        }
    }
}

TEST_F(RcfTool, CheckPrintsTheMessageTheOpenCheckGives) {
    // A plan with 16 typefaces. The ASSERT_FALSE below requires loadFont to refuse it.
    QByteArray sixteen;
    {
        RcfPlan plan = infoPlan();
        plan.typefaces.assign(16, typeface("T", "d", 1));
        sixteen = buildRcf(plan).bytes;
    }
    // Three inputs loadFont refuses: the first 30 bytes of a font, the 16-typeface font, and an
    // empty file. For each, check's error must be exactly "rcftool: ", loadFont's own message, and
    // a newline.
    for (const QByteArray& bytes : {buildRcf(infoPlan()).bytes.left(30), sixteen, QByteArray()}) {
        const QString font = write(bytes);
        LoadedFont loaded;
        QString expected;
        ASSERT_FALSE(loadFont(font, loaded, expected));
        const ToolRun run = runTool({"check", font});
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(run.err, "rcftool: " + expected + "\n");
    }
}

// The built program, run as a user would: export, edit a block, import.
TEST_F(RcfTool, TheProgramRoundTripsAnEditedBlock) {
    const BuiltRcf built = buildRcf(threeTypefaces("Mixed"));
    const QString font = write(built.bytes);
    const QString tree = tmp_.filePath(QStringLiteral("tree"));
    // The lambda returns the exit code and the error stream, because export reports its progress
    // there.
    const auto run = [](const QStringList& args) {
        QProcess p;
        p.start(QStringLiteral(RCFTOOL_PATH), args);
        EXPECT_TRUE(p.waitForFinished(30000));
        return std::make_pair(p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError()));
    };
    const auto exported = run({"export", font, tree});
    ASSERT_EQ(exported.first, 0) << exported.second.toStdString();
    EXPECT_TRUE(exported.second.contains("Exporting typeface 3 of 3: Three"));
    // The first byte of row 0 of typeface 1's second block is set to 99. After import, exactly
    // that pixel's byte, at pixelOffset(1, 2, 1, 1), may differ from the built font.
    QImage block(tree + "/01-One/block-002.png");
    block.scanLine(0)[0] = 99;
    ASSERT_TRUE(block.save(tree + "/01-One/block-002.png"));
    const auto imported = run({"import", font, tree});
    ASSERT_EQ(imported.first, 0) << imported.second.toStdString();
    QByteArray expected = built.bytes;
    expected[qsizetype(built.pixelOffset(1, 2, 1, 1))] = char(99);
    EXPECT_EQ(readFile(font), expected);
    // After the round trip, a missing font still gives exit 1 and an unknown command exit 2 from
    // the real program.
    EXPECT_EQ(run({"check", tmp_.filePath("none.rcf")}).first, 1);
    EXPECT_EQ(run({"nonsense"}).first, 2);
}

// Started through a link of another name, the program still calls itself
// rcftool in its help.
TEST_F(RcfTool, HelpNamesTheToolWhateverPathStartedIt) {
    // A symbolic link named fonttool starts the same executable. The help must still begin "Usage:
    // rcftool [options]", not take the name it was started by.
    const QString link = tmp_.filePath(QStringLiteral("fonttool"));
    ASSERT_TRUE(QFile::link(QStringLiteral(RCFTOOL_PATH), link));
    QProcess p;
    p.start(link, {QStringLiteral("--help")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0);
    const QString help = QString::fromLocal8Bit(p.readAllStandardOutput());
    EXPECT_TRUE(help.startsWith(QStringLiteral("Usage: rcftool [options]"))) << help.toStdString();
}

}  // namespace
}  // namespace gw::testsupport

namespace gw::testsupport {
namespace {

// Every error names the program first, as command-line tools do, so that a
// line in a build log says where it came from.
TEST(RcfToolErrors, EveryErrorLineBeginsWithTheProgramsName) {
    QTemporaryDir tmp;
    const QString missing = tmp.filePath("missing.rcf");
    const QString notFont = tmp.filePath("not.rcf");
    ASSERT_TRUE(writeFile(notFont, QByteArray("not a font")));
    // The runs cover a usage error, two refusals, diff failing on a missing font, and diff given
    // options it will not accept.
    const QList<QStringList> runs{
        {"frobnicate"},                       // usage
        {"check", notFont},                   // refusal
        {"info", missing},                    // refusal
        {"diff", missing, notFont},           // diff's trouble
        {"diff", notFont, notFont, "--json", "-q"},  // usage
    };
    // ASSERT stops the test at the first run with an empty error stream, since startsWith on it
    // would say nothing useful.
    for (const QStringList& args : runs) {
        const ToolRun run = runTool(args);
        EXPECT_NE(run.code, 0) << args.join(' ').toStdString();
        ASSERT_FALSE(run.err.isEmpty()) << args.join(' ').toStdString();
        EXPECT_TRUE(run.err.startsWith("rcftool: ")) << run.err.toStdString();
    }
}

// The same across every command, run as the built program: the commands that
// read their own options (plan, proof, render) speak as the others do, for a
// usage error (exit 2) and for a refusal (exit 1).
TEST(RcfToolErrors, EveryCommandsUsageErrorsAndRefusalsBeginWithTheProgramsName) {
    QTemporaryDir tmp;
    const QString missing = tmp.filePath("missing.rcf");
    const QString notFont = tmp.filePath("not.rcf");
    ASSERT_TRUE(writeFile(notFont, QByteArray("not a font")));
    const QString png = tmp.filePath("proof.png");
    struct Case {
        QStringList args;
        int code;
    };
    // Cases for plan, proof and render cover both their own usage checks (exit 2) and the refusals
    // that follow once their options are complete (exit 1).
    const QList<Case> cases{
        {{"frobnicate"}, 2},
        {{"info", missing}, 1},
        {{"check", notFont}, 1},
        {{"export", notFont, tmp.filePath("out")}, 1},
        {{"import", notFont}, 2},
        {{"place", notFont}, 2},
        {{"codes", notFont}, 2},
        {{"diff", missing, notFont}, 2},
        {{"plan", notFont}, 2},
        {{"plan", notFont, "--typeface", "x", "--language", "pl"}, 2},
        {{"plan", missing, "--language", "pl"}, 1},
        {{"plan", notFont, "--language", "pl"}, 1},
        {{"proof", notFont}, 2},
        {{"proof", notFont, "--text", "A"}, 2},
        {{"proof", missing, "--text", "A", "--output", png}, 1},
        {{"render", notFont}, 2},
        {{"render", missing, "--typeface", "1"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QProcess tool;
        tool.start(QStringLiteral(RCFTOOL_PATH), c.args);
        ASSERT_TRUE(tool.waitForFinished(30000));
        EXPECT_EQ(tool.exitCode(), c.code);
        const QString err = QString::fromLocal8Bit(tool.readAllStandardError());
        ASSERT_FALSE(err.isEmpty());
        // A usage error is the first line; a refusal ends the run, after any
        // progress lines (render says what it opens first).
        const QStringList lines = err.trimmed().split('\n');
        const QString said = c.code == 2 ? lines.first() : lines.last();
        EXPECT_TRUE(said.startsWith("rcftool: ")) << err.toStdString();
        // A usage error says where the help is, for the command at hand.
        if (c.code == 2 && c.args.first() != "diff") {  // diff says 2 for a font it cannot read
            const QString command = c.args.first();
            // plan, proof and render read their own options, so their hint names the command. The
            // other commands point at the general help.
            const bool own = command == "plan" || command == "proof" || command == "render";
            EXPECT_TRUE(err.contains(own ? QStringLiteral("Try \"rcftool %1 --help\".").arg(command)
                                         : QStringLiteral("Try \"rcftool --help\".")))
                << err.toStdString();
        }
    }
}

// The manual page names every option render's own help gives (the build's
// --compose, --no-compose and --grow-cells among them), and --size match.
TEST(RcfToolManual, NamesEveryOptionOfRender) {
    QProcess tool;
    tool.start(QStringLiteral(RCFTOOL_PATH), {"render", "--help"});
    ASSERT_TRUE(tool.waitForFinished(30000));
    const QString help = QString::fromUtf8(tool.readAllStandardOutput());
    QFile page(QStringLiteral(GLYPHWRIGHT_SOURCE_DIR "/man/rcftool.1"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    // In roff a dash is written \-.
    const QString manual = QString::fromUtf8(page.readAll()).replace(QStringLiteral("\\-"), QStringLiteral("-"));
    QStringList options;
    // Matches an indented option at a line start, optionally after a short form. For example, "
    // -t, --typeface <n>" captures "typeface".
    const QRegularExpression option(QStringLiteral("^\\s+(?:-\\w, )?--([a-z-]+)"), QRegularExpression::MultilineOption);
    for (auto it = option.globalMatch(help); it.hasNext();) options << it.next().captured(1);
    // These five must appear in render's help at all, so the manual check below cannot pass merely
    // because the help lists fewer options.
    for (const char* wanted : {"compose", "no-compose", "grow-cells", "find-room", "size"})
        EXPECT_TRUE(options.contains(QLatin1String(wanted))) << wanted << " is not in render's help";
    for (const QString& name : options) {
        // help and help-all are not required to appear in the manual page.
        if (name == QLatin1String("help") || name == QLatin1String("help-all")) continue;
        // The option must follow a .B, .BI or .BR macro on the same line. \b keeps "--size" from
        // being satisfied by a longer word such as "--sizes".
        const QRegularExpression named(QStringLiteral("\\.B[IR]? .*--%1\\b").arg(QRegularExpression::escape(name)));
        EXPECT_TRUE(named.match(manual).hasMatch()) << "--" << name.toStdString() << " is not in rcftool.1";
    }
    EXPECT_TRUE(manual.contains(QStringLiteral(".B --size match"))) << "--size match is not in rcftool.1";
}

}  // namespace
}  // namespace gw::testsupport
