#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/Samples.h"

namespace {

struct Finished {
    int code = -1;
    QString out;
    QString err;
};

// Runs the built editor with no display at all: --help and --version must
// answer before the program looks for one.
Finished runEditorWithoutDisplay(const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(GLYPHWRIGHT_PATH), args);
    EXPECT_TRUE(p.waitForFinished(30000));
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

TEST(EditorCommandLine, HelpAndVersionPrintAndEndWithoutADisplay) {
    const Finished help = runEditorWithoutDisplay({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.contains("[FONT]")) << help.out.toStdString();
    const Finished version = runEditorWithoutDisplay({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, QStringLiteral("Glyphwright " GLYPHWRIGHT_VERSION_FOR_TESTS "\n"));
    const Finished wrong = runEditorWithoutDisplay({"a.rcf", "b.rcf"});
    EXPECT_EQ(wrong.code, 2);
    EXPECT_TRUE(wrong.err.contains("Only one font")) << wrong.err.toStdString();
}

// The editor started with a font keeps running with it (the opening itself is
// tested on the window through the same function main calls), also when Qt's
// own options come first: the application takes them, not our parser.
TEST(EditorCommandLine, StartsWithAFontArgumentAndQtsOwnOptions) {
    const QString font = gw::testsupport::demoFontPath();
    for (const QStringList& args : {QStringList{font}, QStringList{"-style", "Fusion", font},
                                    QStringList{"-reverse", "-style", "Fusion", font}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        QTemporaryDir home;  // the settings store stays out of the user's own
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(GLYPHWRIGHT_PATH), args);
        ASSERT_TRUE(p.waitForStarted(10000));
        EXPECT_FALSE(p.waitForFinished(2000)) << "ended with " << p.exitCode() << ": "
                                              << p.readAllStandardError().toStdString();
        p.kill();
        p.waitForFinished(5000);
    }
}

}  // namespace
