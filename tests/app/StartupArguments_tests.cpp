/*
 * Checks how the command line becomes a StartupRequest and how a font named there is opened.
 * parseStartupArguments reads the editor's own words. parseStartupArgumentsAroundQt reads them
 * first and calls its callback, which returns the line as QApplication leaves it, only when
 * something is left that it does not know. openFontAtStart is held to the File > Open menu: same
 * view, same info lines, same refusal message.
 */
#include <QComboBox>
#include <QDir>
#include <QLineEdit>

#include "app/StartupArguments.h"
#include "gui/GuiFixture.h"

namespace gw::testsupport {
namespace {

using Action = StartupRequest::Action;

TEST(StartupArguments, ParsesAFontHelpVersionAndMistakes) {
    struct Case {
        QStringList args;
        Action action;
        QString font;
        // The text is checked with contains, so an empty said passes for any text; a non-empty one
        // need only be part of the help or the error.
        const char* said;
    };
    const Case cases[] = {
        {{}, Action::Run, "", ""},
        {{"fonts/big.rcf"}, Action::Run, "fonts/big.rcf", ""},
        {{"--help"}, Action::Print, "", "Usage: glyphwright [options] [FONT]"},
        {{"--help-all"}, Action::Print, "", "[FONT]"},
        {{"--version"}, Action::Print, "", "Glyphwright 1.0.2"},
        {{"a.rcf", "b.rcf"}, Action::UsageError, "", "Only one font"},
        {{"--bogus"}, Action::UsageError, "", "bogus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // The program name comes first, as in argv; parsing starts after it.
        const StartupRequest r = parseStartupArguments(QStringList{"glyphwright"} + c.args);
        EXPECT_EQ(r.action, c.action);
        EXPECT_EQ(r.fontPath, c.font);
        EXPECT_TRUE(r.text.contains(QLatin1String(c.said))) << r.text.toStdString();
    }
}

// Qt's own options are unknown to the editor's parser: the line is parsed
// again from what QApplication leaves, and only then.
TEST(StartupArguments, LeavesQtsOwnOptionsToTheApplication) {
    struct Case {
        QStringList args;
        QStringList leftByQt;  // what QApplication leaves after the program name
        Action action;
        QString font;
        const char* said;
    };
    const Case cases[] = {
        {{"-style", "Fusion", "big.rcf"}, {"big.rcf"}, Action::Run, "big.rcf", ""},
        {{"-reverse", "-platform", "offscreen"}, {}, Action::Run, "", ""},
        {{"-style", "Fusion", "--bogus"}, {"--bogus"}, Action::UsageError, "", "bogus"},
        {{"-style", "Fusion", "a.rcf", "b.rcf"}, {"a.rcf", "b.rcf"}, Action::UsageError, "", "Only one font"},
        {{"--help", "-style", "Fusion"}, {"--help"}, Action::Print, "", "Usage: glyphwright"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        int asked = 0;
        // The callback counts its calls: it must run exactly once when Qt's options are present,
        // since the line is parsed again only from what it returns. In the last case, --help is
        // answered only after Qt has taken -style Fusion.
        const StartupRequest r = parseStartupArgumentsAroundQt(QStringList{"glyphwright"} + c.args, [&] {
            ++asked;
            return QStringList{"glyphwright"} + c.leftByQt;
        });
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(r.action, c.action);
        EXPECT_EQ(r.fontPath, c.font);
        EXPECT_TRUE(r.text.contains(QLatin1String(c.said))) << r.text.toStdString();
    }
    // The editor's own answers need no application, so no display.
    for (const QStringList& args : {QStringList{"--help"}, QStringList{"--version"}, QStringList{"a.rcf", "b.rcf"},
                                    QStringList{"big.rcf"}}) {
        int asked = 0;
        // Help, version, a single font and even the two-font mistake are answered without the
        // callback, so they need no QApplication.
        parseStartupArgumentsAroundQt(QStringList{"glyphwright"} + args, [&] {
            ++asked;
            return QStringList{"glyphwright"};
        });
        EXPECT_EQ(asked, 0) << args.join(' ').toStdString();
    }
}

class OpenAtStart : public GuiFixture {};

TEST_F(OpenAtStart, OpensTheFontAsFileOpenWould) {
    const QString path = writeFont(demoLikePlan(2));
    // A path relative to the working folder, as a shell passes it.
    const QString old = QDir::currentPath();
    // The path is relative, so it resolves only against the fixture's folder; the working folder
    // is put back before any ASSERT can end the test early with it changed.
    QDir::setCurrent(dir_.path());
    const bool opened = openFontAtStart(window(), QStringLiteral("font.rcf"));
    QDir::setCurrent(old);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(prompter_.messages.isEmpty());
    EXPECT_TRUE(state().fontPresent);
    EXPECT_EQ(ui().Combo1->count(), 2);
    // Text14 shows the full path the test wrote, not the relative name that was given.
    EXPECT_EQ(ui().Text14->text(), path);
    const QStringList shownAtStart = infoLines();

    // The same file through the menu reports the same.
    open(path);
    EXPECT_EQ(infoLines(), shownAtStart);
}

TEST_F(OpenAtStart, RefusesAMalformedFontWithTheOpenMessage) {
    const QString path = dir_.filePath(QStringLiteral("cut.rcf"));
    // The first 100 bytes of a valid two-typeface font: the file is cut, so the reader reaches its
    // end early.
    ASSERT_TRUE(writeFile(path, buildRcf(demoLikePlan(2)).bytes.left(100)));
    EXPECT_FALSE(openFontAtStart(window(), path));
    open(path);
    ASSERT_EQ(prompter_.messages.size(), 2);
    // It says first that the file is no font, then why.
    EXPECT_TRUE(prompter_.messages[0].startsWith(QDir::toNativeSeparators(path) + " is not an RCF font: The file ends"))
        << prompter_.messages[0].toStdString();
    // Both routes raise the same message through the same prompter, so start-up has no wording of
    // its own.
    EXPECT_EQ(prompter_.messages[0], prompter_.messages[1]);
    EXPECT_FALSE(state().fontPresent);
}

}  // namespace
}  // namespace gw::testsupport
