// What rcftool prints never carries a control byte from its input to the
// terminal: names of fonts and typefaces, a recipe's values, a file name or an
// option echoed in a refusal all reach standard output and standard error as
// escapes. Run as the built program, so that the bytes checked are the bytes
// a terminal would get.

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "support/RcfBuilder.h"

namespace gw::testsupport {
namespace {

struct Printed {
    int code = -1;
    QByteArray out, err;
};

Printed rcftool(const QStringList& args) {
    QProcess p;
    p.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    p.start(QStringLiteral(RCFTOOL_PATH), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

// The first byte a terminal would act on (a control byte but the line end,
// DEL, or a C1 control in UTF-8), as text; empty when none.
std::string firstControl(const QByteArray& bytes) {
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uint8_t b = uint8_t(bytes[i]);
        const bool c1 = b == 0xc2 && i + 1 < bytes.size() && uint8_t(bytes[i + 1]) >= 0x80 && uint8_t(bytes[i + 1]) < 0xa0;
        if ((b < 0x20 && b != '\n') || b == 0x7f || c1)
            return "byte " + std::to_string(b) + " at " + std::to_string(i) + " in: " + bytes.toStdString();
    }
    return {};
}

TEST(TerminalText, NoControlByteFromAnInputReachesTheTerminal) {
    QTemporaryDir tmp;
    // Two fonts whose names and typeface names hold NUL, ESC, CR, BEL and DEL.
    RcfPlan planA;
    planA.fontName = std::string("Font\x1b]0;title\x07\r", 15);
    planA.typefaces = {typeface(std::string("One\0\x1b[2J", 8), "details\r\x7f", 1)};
    RcfPlan planB = planA;
    planB.fontName = std::string("Other\0\x1b[31m", 11);
    planB.typefaces[0].name = "Two\r\x1b[31m";
    planB.typefaces[0].pixels = [](int, int row, int col) { return uint8_t((row + col) % 50 + 1); };
    const QString a = tmp.filePath("a.rcf"), b = tmp.filePath("b.rcf");
    ASSERT_TRUE(writeFile(a, buildRcf(planA).bytes));
    ASSERT_TRUE(writeFile(b, buildRcf(planB).bytes));
    // A recipe whose values hold control bytes and a NUL.
    const QString recipe = tmp.filePath("build.ini");
    const char recipeText[] = "[typeface 1]\nfamily = Dej\x1b[31mVu\0\r\nsize = 20\n";
    ASSERT_TRUE(writeFile(recipe, QByteArray(recipeText, sizeof recipeText - 1)));
    const QString oddName = tmp.filePath(QString::fromLatin1("missing\x1b[2J\x07.rcf"));

    const struct {
        const char* what;
        QStringList args;
        const char* shown;  // an escape the output must hold, or nullptr
    } cases[] = {
        {"diff of two names", {"diff", a, b}, "\\x1b[31m"},
        {"diff as JSON", {"diff", "--json", a, b}, nullptr},
        {"diff of a missing font", {"diff", a, oddName}, "\\x1b[2J"},
        {"info", {"info", a}, "\\x1b]0;title\\x07"},
        {"check of a missing font", {"check", oddName}, "\\x1b[2J"},
        {"render with a recipe", {"render", a, "--recipe", recipe}, "\\x1b[31m"},
        {"render of a missing font", {"render", oddName, "--typeface", "1"}, "\\x1b[2J"},
        {"plan with a language", {"plan", a, "--language", "pl\x1b[2J\x07"}, "\\x1b[2J"},
        {"plan --output", {"plan", a, "--language", "pl", "--output", tmp.filePath("map\x1b[2J.csv")}, nullptr},
        {"plan with a code page", {"plan", a, "--language", "pl", "--codepage", "cp\x1b[2J"}, "\\x1b[2J"},
        {"proof of a missing font", {"proof", oddName, "--text", "a", "--output", tmp.filePath("p.png")}, "\\x1b[2J"},
        {"proof with a text", {"proof", a, "--text", "a\x1b[2J\r", "--output", tmp.filePath("p\x1b.png")}, "p\\x1b.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Printed run = rcftool(c.args);
        EXPECT_FALSE(run.out.isEmpty() && run.err.isEmpty()) << "nothing said";
        EXPECT_EQ(firstControl(run.out), "");
        EXPECT_EQ(firstControl(run.err), "");
        if (c.shown) EXPECT_TRUE((run.out + run.err).contains(c.shown)) << (run.out + run.err).toStdString();
    }
}

}  // namespace
}  // namespace gw::testsupport
