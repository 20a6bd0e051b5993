// Building a translation from the original: the map names its code page, the
// build goes to another file, the recipe holds the codes and relative paths.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QProcessEnvironment>

#include "gui/GuiFixture.h"

namespace gw::testsupport {
namespace {

const QString kDemo = QStringLiteral(GLYPHWRIGHT_SOURCE_DIR "/samples/demo.rcf");
const QString kPolish = QStringLiteral(GLYPHWRIGHT_SOURCE_DIR "/samples/polish.csv");

struct Run {
    int code = -1;
    QString out;
    QString err;
};

class Build : public GuiFixture {
protected:
    QString copyOfDemo(const QString& name) {
        const QString path = dir_.filePath(name);
        EXPECT_TRUE(QFile::copy(kDemo, path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }
    // samples/polish.csv with a code page line first.
    QString polishIn(const QString& codePage) {
        const QString path = dir_.filePath(QStringLiteral("polish-%1.csv").arg(codePage));
        EXPECT_TRUE(writeFile(path, "codepage," + codePage.toUtf8() + "\n" + readFile(kPolish)));
        return path;
    }
    // The built program with no display and no platform chosen for it.
    Run rcftool(const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(QLatin1String(name));
        env.insert(QStringLiteral("HOME"), dir_.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.filePath(QStringLiteral("config")));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(RCFTOOL_PATH), args);
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }
    // The new letters `render --new-only` would draw into typeface 2: one
    // line each in the dry run.
    int newLetters(const QString& font, const QString& map) {
        const Run run = rcftool({"render", font, "--typeface", "2", "--map", map, "--new-only", "--dry-run"});
        EXPECT_EQ(run.code, 0) << run.err.toStdString();
        return int(run.out.count(QLatin1Char('\n')));
    }
};

// A map that names its code page judges "new" in it: all 18 Polish letters
// before their codes are written, none after, whatever bytes the two code
// pages share. (Judged in windows-1252, the codes written in windows-1250
// left some of the letters new and not others.)
TEST_F(Build, NewLettersAreJudgedInTheCodePageTheMapNames) {
    const QString font = copyOfDemo(QStringLiteral("pl.rcf"));
    const QString map = polishIn(QStringLiteral("windows-1250"));
    EXPECT_EQ(newLetters(font, map), 18);
    // codes without --codepage writes in the map's code page.
    const Run codes = rcftool({"codes", font, "--map", map, "--typeface", "2"});
    ASSERT_EQ(codes.code, 0) << codes.err.toStdString();
    EXPECT_EQ(codes.out, "Typeface 2: 18 codes written in windows-1250\n");
    EXPECT_EQ(newLetters(font, map), 0);
    // What the old rule made of the same font: some letters new, some not.
    const int mixed = newLetters(font, kPolish);
    EXPECT_GT(mixed, 0);
    EXPECT_LT(mixed, 18);
}

// The build goes into another file: the original stays byte for byte as it
// was, the same command gives the same bytes into a new file and over an
// earlier build, and a build at another size starts from the original where a
// rebuild over the last build finds no room.
TEST_F(Build, OutputLeavesTheOriginalAndRepeatsByteForByte) {
    const QString original = copyOfDemo(QStringLiteral("demo.rcf"));
    const QByteArray pristine = readFile(original);
    const auto build = [&](const QString& size, const QString& output) {
        return rcftool({"render", original, "--typeface", "2", "--family", "DejaVu Sans", "--size", size, "--map",
                        kPolish, "--new-only", "--find-room", "--output", output});
    };
    const QString first = dir_.filePath(QStringLiteral("first.rcf")), second = dir_.filePath(QStringLiteral("second.rcf"));
    const Run one = build(QStringLiteral("12"), first);
    ASSERT_EQ(one.code, 0) << one.err.toStdString();
    EXPECT_EQ(readFile(original), pristine);
    EXPECT_NE(readFile(first), pristine);
    ASSERT_EQ(build(QStringLiteral("12"), second).code, 0);
    EXPECT_EQ(readFile(second), readFile(first));
    // Over the earlier build: the same bytes again.
    const QByteArray firstBytes = readFile(first);
    ASSERT_EQ(build(QStringLiteral("12"), first).code, 0);
    EXPECT_EQ(readFile(first), firstBytes);

    // One size up, over the last build: the old cells stay taken.
    const Run over = rcftool({"render", first, "--typeface", "2", "--family", "DejaVu Sans", "--size", "13", "--map",
                              kPolish, "--new-only", "--find-room"});
    EXPECT_EQ(over.code, 1);
    EXPECT_TRUE(over.err.contains(QStringLiteral("No room"))) << over.err.toStdString();
    // From the original, the same size up builds.
    const Run up = build(QStringLiteral("13"), second);
    EXPECT_EQ(up.code, 0) << up.err.toStdString();
    EXPECT_EQ(readFile(original), pristine);
}

// --output never names the font read, never writes through a link where the
// new file goes, and leaves nothing behind when the build is refused.
TEST_F(Build, OutputIsRefusedWhereItWouldNotBeANewBuild) {
    const QString original = copyOfDemo(QStringLiteral("demo.rcf"));
    const QByteArray pristine = readFile(original);
    const Run itself = rcftool({"render", original, "--typeface", "1", "--output", original});
    EXPECT_EQ(itself.code, 1);
    EXPECT_TRUE(itself.err.contains(QStringLiteral("--output names the font read"))) << itself.err.toStdString();
    const QString link = dir_.filePath(QStringLiteral("link.rcf"));
    ASSERT_TRUE(QFile::link(original, link));
    EXPECT_EQ(rcftool({"render", original, "--typeface", "1", "--output", link}).code, 1);
    EXPECT_EQ(readFile(original), pristine);

    const QString refused = dir_.filePath(QStringLiteral("refused.rcf"));
    const Run noCodes = rcftool({"render", original, "--typeface", "2", "--map", kPolish, "--codes", "windows-1252",
                                 "--output", refused});
    EXPECT_EQ(noCodes.code, 1);
    EXPECT_TRUE(noCodes.err.contains(QStringLiteral("has no code in windows-1252"))) << noCodes.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(refused));
    EXPECT_EQ(readFile(original), pristine);
}

// The window's translation, saved as a recipe after Write Map into Codes: the
// recipe names the map beside it and the codes, and rcftool builds the
// window's very bytes from the original with it.
TEST_F(Build, ARecipeWithCodesBuildsTheWindowsTranslationFromTheOriginal) {
    const QString map = polishIn(QStringLiteral("windows-1250"));
    const QString path = copyOfDemo(QStringLiteral("window.rcf"));
    open(path);
    ui().Combo1->setCurrentIndex(1);
    chooseDejaVu(13);
    prompter_.nextMap = map;
    emit window().findChild<QMenu*>("mnuTranslate")->aboutToShow();
    trigger("mnuTranslateMap");
    trigger("mnuTranslateRoomNew");
    trigger("mnuTranslateBatchNew");
    prompter_.nextCodePage = QStringLiteral("windows-1250");
    trigger("mnuTranslateCodes");
    // The code page dialog started at the map's.
    EXPECT_EQ(prompter_.codePagesOffered, QStringList{QStringLiteral("windows-1250")});
    trigger("mnuFileSave");
    ASSERT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join('\n').toStdString();

    QDir(dir_.path()).mkpath(QStringLiteral("recipes"));
    const QString recipe = dir_.filePath(QStringLiteral("recipes/pl.ini"));
    prompter_.nextSaveFile = recipe;
    trigger("mnuFileSaveRecipe");
    ASSERT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join('\n').toStdString();
    const QString text = QString::fromUtf8(readFile(recipe));
    EXPECT_TRUE(text.contains(QStringLiteral("\nmap = ../polish-windows-1250.csv\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\ncodes = windows-1250\n"))) << text.toStdString();

    const QString original = copyOfDemo(QStringLiteral("original.rcf"));
    const QString built = dir_.filePath(QStringLiteral("built.rcf"));
    const Run run = rcftool({"render", original, "--recipe", recipe, "--output", built});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Typeface 2: 18 codes written in windows-1250"))) << run.out.toStdString();
    EXPECT_EQ(readFile(built), readFile(path));
    EXPECT_EQ(readFile(original), readFile(kDemo));
}

// The Translate menu lists the new letters' commands in the order they are used.
TEST_F(Build, TheTranslateMenuListsRoomBeforeTheBatchOfNewLetters) {
    QStringList names;
    for (QAction* a : window().findChild<QMenu*>("mnuTranslate")->actions()) names << a->objectName();
    EXPECT_LT(names.indexOf(QStringLiteral("mnuTranslateRoomNew")), names.indexOf(QStringLiteral("mnuTranslateBatchNew")));
    EXPECT_GE(names.indexOf(QStringLiteral("mnuTranslateRoomNew")), 0);
}

}  // namespace
}  // namespace gw::testsupport
