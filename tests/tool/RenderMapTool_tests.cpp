#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include "support/Samples.h"
#include "support/ToolRun.h"
#include "exchange/ExchangeFixture.h"
#include "rcf/FileWriter.h"
#include "tool/RcfTool.h"

namespace gw::testsupport {
namespace {


// 40 characters; typeface 1 has a glyph table whose records hold code
// slot + 31 (the builder's default), typeface 2 has none.
RcfPlan fortyCharacters() {
    RcfPlan plan;
    plan.fontName = "Map Font";
    plan.charSet = std::string(40, 'x');
    plan.typefaces = {typeface("Small", "640x480", 2), typeface("Bare", "", 1, false)};
    return plan;
}

// 190 characters whose records give slot 160 the code 0xBF and slot 148 the
// code 0xB3; every other record holds code 0.
RcfPlan polishCodes() {
    RcfPlan plan;
    plan.charSet = std::string(190, 'x');
    plan.typefaces = {typeface("Body", "1", 1)};
    plan.typefaces[0].glyphs = [](int slot) {
        GlyphFields g = defaultGlyph(slot);
        g.characterCode = slot == 160 ? 0xBF : slot == 148 ? 0xB3 : 0;
        return g;
    };
    return plan;
}

class RenderMapTool : public ::testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = tmp_.filePath(name);
        EXPECT_TRUE(writeFile(path, bytes));
        return path;
    }
    QString path(const QString& name) const { return tmp_.filePath(name); }
    QTemporaryDir tmp_;
};

TEST_F(RenderMapTool, InfoWithAMapCountsTheSlotsEachTypefaceCoversWithinAndBeyondReach) {
    const QString font = write(QStringLiteral("font.rcf"), buildRcf(fortyCharacters()).bytes);
    // The slider reaches slots 1 to 41. Codes 32 to 126 sit on slots 1 to 95
    // (slot 96 holds 127, a control); slots 97 to 190 hold 128 to 221, of which
    // windows-1252 leaves 0x81, 0x8D, 0x8F, 0x90 and 0x9D undefined.
    const ToolRun text = runTool({"info", "--map", "records:windows-1252", font});
    EXPECT_EQ(text.code, 0) << text.err.toStdString();
    // The slots beyond the slider's reach are named, the first and the last here.
    QStringList lines = text.out.split(QLatin1Char('\n'));
    const qsizetype beyond = lines.indexOf(QRegularExpression("^  Beyond the slider's reach.*"));
    ASSERT_GE(beyond, 0) << text.out.toStdString();
    EXPECT_TRUE(lines.at(beyond).startsWith(
        "  Beyond the slider's reach (slots 1 to 41), left alone: slot 42 'I', slot 43 'J', "));
    EXPECT_TRUE(lines.at(beyond).endsWith(QString::fromUtf8(", slot 190 'Ý'"))) << lines.at(beyond).toStdString();
    lines.removeAt(beyond);
    EXPECT_EQ(lines.join(QLatin1Char('\n')).toStdString(),
              "Font name: Map Font\n"
              "Characters: 40\n"
              "Typefaces: 2\n"
              "Render map: records:windows-1252\n"
              "\n"
              "Typeface 1: Small\n"
              "  Details: 640x480\n"
              "  Blocks: 2\n"
              "  Glyph records: 190\n"
              "  Mapped slots: 184 (41 within the slider's reach, 143 beyond)\n"
              // The header lists 40 "x": none of the characters the slider reaches.
              "  Not in the character set:   ! \" # $ % & ' ( ) * + , - . / 0 1 2 3 4 5 6 7 8 9 : ; < = > ? @ A B "
              "C D E F G H\n"
              "\n"
              "Typeface 2: Bare\n"
              "  Details: \n"
              "  Blocks: 1\n"
              "  Glyph records: 0\n"
              "  Mapped slots: 0 (0 within the slider's reach, 0 beyond)\n");

    // The built-in map: slots 17 to 94, of which 17 to 41 are within reach.
    const ToolRun json = runTool({"info", "--json", "--map", "built-in", font});
    EXPECT_EQ(json.code, 0) << json.err.toStdString();
    const QJsonObject root = QJsonDocument::fromJson(json.out.toUtf8()).object();
    EXPECT_EQ(root["renderMap"].toString(), "built-in");
    const QJsonArray typefaces = root["typefaces"].toArray();
    ASSERT_EQ(typefaces.size(), 2);
    EXPECT_EQ(typefaces[0].toObject()["mappedSlots"].toObject(),
              (QJsonObject{{"withinReach", 25}, {"beyond", 53}}));
    EXPECT_EQ(typefaces[1].toObject()["mappedSlots"].toObject(), (QJsonObject{{"withinReach", 0}, {"beyond", 0}}));
    // Without --map, info says nothing of maps.
    EXPECT_FALSE(runTool({"info", "--json", font}).out.contains(QLatin1String("map")));
}

TEST_F(RenderMapTool, ABadMapIsRefusedBeforeAnythingIsWritten) {
    const QString font = write(QStringLiteral("font.rcf"), buildRcf(fortyCharacters()).bytes);
    const QString badCsv = write(QStringLiteral("bad.csv"), "slot,character\n5,a\n6,xy\n");
    const QString tree = path(QStringLiteral("tree"));
    struct Case {
        QStringList args;
        int code;
        QString said;
    };
    const Case cases[] = {
        {{"check", "--map", "built-in", font}, 2, "--map goes with info, export and codes only."},
        {{"import", "--map", "built-in", font, tree}, 2, "--map goes with info, export and codes only."},
        {{"info", "--map", "records:UTF-8", font}, 1, "The code page \"UTF-8\" is not one of windows-1250"},
        {{"info", "--map", path("none.csv"), font}, 1, "does not exist"},
        {{"export", "--map", badCsv, font, tree}, 1,
         QDir::toNativeSeparators(badCsv) + ", line 3: the character field \"xy\" holds 2 characters, not one."},
        {{"info", "--map", "", font}, 1, "No render map given"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ToolRun run = runTool(c.args);
        EXPECT_EQ(run.code, c.code);
        EXPECT_TRUE(run.err.contains(c.said)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(tree));
}

TEST_F(RenderMapTool, ExportWritesTheMapsCharacterAndLeavesEveryOtherColumn) {
    const BuiltRcf built = buildRcf(polishCodes());
    const QString font = write(QStringLiteral("font.rcf"), built.bytes);
    const QString plain = path(QStringLiteral("plain")), mapped = path(QStringLiteral("mapped"));
    ASSERT_EQ(runTool({"export", font, plain}).code, 0);
    ASSERT_EQ(runTool({"export", "--map", "records:windows-1250", font, mapped}).code, 0);
    const QList<QByteArray> before = readFile(plain + "/01-Body/glyphs.csv").split('\n');
    const QList<QByteArray> after = readFile(mapped + "/01-Body/glyphs.csv").split('\n');
    ASSERT_EQ(before.size(), 192);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after[0], before[0]);
    for (int slot = 1; slot <= 190; ++slot) {
        QList<QByteArray> b = before[slot].split(','), a = after[slot].split(',');
        ASSERT_EQ(a.size(), 7) << slot;
        const QByteArray character = a[1];
        a[1] = b[1] = QByteArray();
        EXPECT_EQ(a, b) << "only the character column follows the map, slot " << slot;
        if (slot == 160) {
            EXPECT_EQ(QString::fromUtf8(character), QStringLiteral("ż"));
        } else if (slot == 148) {
            EXPECT_EQ(QString::fromUtf8(character), QStringLiteral("ł"));
        } else {
            EXPECT_EQ(character, QByteArray()) << "slot " << slot << " holds code 0, which maps to nothing";
        }
    }
    // The blocks are the same files.
    EXPECT_EQ(readFile(mapped + "/01-Body/block-001.png"), readFile(plain + "/01-Body/block-001.png"));
    // The map's characters do not stop the tree coming back: the font keeps every byte.
    FileWriter writer;
    QString error;
    ASSERT_TRUE(importFont(font, mapped, writer, error)) << error.toStdString();
    EXPECT_EQ(readFile(font), built.bytes);
}

TEST_F(RenderMapTool, WithoutAMapOrWithBuiltInTheExportIsTodays) {
    const QString font = write(QStringLiteral("demo.rcf"), demoFontBytes());
    const QString plain = path(QStringLiteral("plain")), builtIn = path(QStringLiteral("built-in"));
    ASSERT_EQ(runTool({"export", font, plain}).code, 0);
    ASSERT_EQ(runTool({"export", "--map", "built-in", font, builtIn}).code, 0);
    for (const char* typeface : {"01-Small", "02-Medium", "03-Large"}) {
        const QString csv = QString::fromLatin1(typeface) + "/glyphs.csv";
        EXPECT_EQ(readFile(builtIn + "/" + csv), readFile(plain + "/" + csv)) << typeface;
    }
    // The built-in characters at the edges of 17..94, and none outside.
    const QList<QByteArray> lines = readFile(plain + "/01-Small/glyphs.csv").split('\n');
    for (const auto& [slot, character] : std::vector<std::pair<int, QByteArray>>{
             {16, ""}, {17, "0"}, {65, "'"}, {94, "}"}, {95, ""}, {190, ""}})
        EXPECT_TRUE(lines[slot].startsWith(QByteArray::number(slot) + ',' + character + ',')) << lines[slot].constData();
}

TEST_F(RenderMapTool, AnExportedGlyphTableIsAMapThatExportsTheSame) {
    const QString font = write(QStringLiteral("demo.rcf"), demoFontBytes());
    const QString first = path(QStringLiteral("first")), second = path(QStringLiteral("second"));
    ASSERT_EQ(runTool({"export", "--map", "records:windows-1252", font, first}).code, 0);
    const QString table = first + "/01-Small/glyphs.csv";
    // Slot 1 is the space, quoted; slots 96 to 100 are Latin-1 signs in UTF-8.
    const QList<QByteArray> lines = readFile(table).split('\n');
    EXPECT_TRUE(lines[1].startsWith("1,\" \",")) << lines[1].constData();
    EXPECT_TRUE(lines[96].startsWith("96,\xC2\xA3,")) << lines[96].constData();
    EXPECT_TRUE(lines[101].startsWith("101,,")) << lines[101].constData();

    const ToolRun info = runTool({"info", "--map", table, font});
    EXPECT_EQ(info.code, 0) << info.err.toStdString();
    EXPECT_TRUE(info.out.contains(QLatin1String("Mapped slots: 100 (100 within the slider's reach, 0 beyond)")))
        << info.out.toStdString();
    ASSERT_EQ(runTool({"export", "--map", table, font, second}).code, 0);
    EXPECT_EQ(readFile(second + "/01-Small/glyphs.csv"), readFile(table));
}

// Write Map into Codes from a script: a character the code page has no code
// for is refused, naming its slot, and the font is left as it was; asked
// again in a code page that has them all, the codes read back as the map.
TEST_F(RenderMapTool, CodesAreWrittenOnlyWhenTheCodePageHasEveryCharacter) {
    const QString font = write(QStringLiteral("demo.rcf"), demoFontBytes());
    const QString polish = polishMapPath();
    const ToolRun refused = runTool({"codes", font, "--map", polish, "--codepage", "windows-1252"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.err.contains("Slot 29 '\u0104' has no code in windows-1252. Nothing was changed."))
        << refused.err.toStdString();
    EXPECT_EQ(readFile(font), demoFontBytes());

    const ToolRun written = runTool({"codes", font, "--map", polish, "--codepage", "windows-1250", "--typeface", "2"});
    ASSERT_EQ(written.code, 0) << written.err.toStdString();
    EXPECT_EQ(written.out, "Typeface 2: 18 codes written in windows-1250\n");
    const ToolRun info = runTool({"info", "--json", "--map", "records:windows-1250", font});
    const QJsonArray typefaces = QJsonDocument::fromJson(info.out.toUtf8()).object()["typefaces"].toArray();
    ASSERT_EQ(typefaces.size(), 3);
    // The header was not touched: it still lacks the letters the records now name.
    EXPECT_TRUE(typefaces[1].toObject()["notInCharacterSet"].toArray().contains(QStringLiteral("\u0105")));
    EXPECT_FALSE(typefaces[0].toObject()["notInCharacterSet"].toArray().contains(QStringLiteral("\u0105")));
}

}  // namespace
}  // namespace gw::testsupport
