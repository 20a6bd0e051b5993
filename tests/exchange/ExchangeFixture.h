/*
 * Test helper that writes a font's bytes into a temporary folder, loads the font and exports it to
 * a "tree" folder beside it. Tests then edit the tree with replaceCsvLine or setBlockPixel, call
 * import, and compare the font file with original.
 */
#pragma once

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "exchange/FontExchange.h"
#include "rcf/FileWriter.h"
#include "rcf/LoadedFont.h"
#include "support/RcfBuilder.h"
#include "support/Samples.h"

namespace gw::testsupport {

inline QByteArray demoFontBytes() { return readFile(demoFontPath()); }

// A font file and its exported folder tree in a temporary folder.
class ExportedFont {
public:
    // EXPECT rather than ASSERT, so a failed step is reported and the object is still built.
    explicit ExportedFont(const QByteArray& bytes) : original(bytes) {
        font = tmp.filePath(QStringLiteral("font.rcf"));
        dir = tmp.filePath(QStringLiteral("tree"));
        EXPECT_TRUE(writeFile(font, bytes));
        LoadedFont loaded;
        QString error;
        EXPECT_TRUE(loadFont(font, loaded, error)) << error.toStdString();
        EXPECT_TRUE(exportFont(loaded, dir, error)) << error.toStdString();
    }

    bool import(QString& error) {
        FileWriter writer;
        return importFont(font, dir, writer, error);
    }
    QString path(const QString& relative) const { return QDir(dir).filePath(relative); }

    // Replaces the line of glyphs.csv that starts with "<slot>,".
    void replaceCsvLine(const QString& typefaceFolder, int slot, const QByteArray& line) {
        const QString csv = path(typefaceFolder + QStringLiteral("/glyphs.csv"));
        // Splitting on '\n' gives a final empty element after a trailing newline, so joining
        // restores it.
        QList<QByteArray> lines = readFile(csv).split('\n');
        bool found = false;
        for (QByteArray& l : lines)
            if (l.startsWith(QByteArray::number(slot) + ',')) {
                l = line;
                found = true;
                break;
            }
        ASSERT_TRUE(found) << slot;
        ASSERT_TRUE(writeFile(csv, lines.join('\n')));
    }
    // Sets one grey pixel (row and column from 1) of an exported block.
    void setBlockPixel(const QString& file, int row, int col, uint8_t grey) {
        QImage image(path(file));
        ASSERT_EQ(image.format(), QImage::Format_Grayscale8);
        image.scanLine(row - 1)[col - 1] = grey;
        ASSERT_TRUE(image.save(path(file), "png"));
    }

    QTemporaryDir tmp;
    QByteArray original;
    QString font;
    QString dir;
};

}  // namespace gw::testsupport
