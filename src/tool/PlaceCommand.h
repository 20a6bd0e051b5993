#pragma once

#include <vector>

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QTextStream>

namespace gw {

class FileWriter;

struct PlaceRequest {
    QString fontPath;
    int typeface = 0;
    std::vector<int> glyphSlots;  // rising, each once (see parseGlyphSlots)
    int width = 0;   // 0: the typeface's widest glyph
    int height = 0;  // 0: its most common glyph height
};

// The options of rcftool place, for its command-line parser.
struct PlaceOptions {
    QCommandLineOption typeface{QStringLiteral("typeface"), QStringLiteral("With place: the typeface, from 1."),
                                QStringLiteral("N")};
    QCommandLineOption slotList{QStringLiteral("slots"),
                                QStringLiteral("With place: the glyph slots, 1 to 190, as 17-94,160."),
                                QStringLiteral("LIST")};
    QCommandLineOption width{QStringLiteral("width"),
                             QStringLiteral("With place: the box width, 1 to 128 (default: the widest glyph)."),
                             QStringLiteral("W")};
    QCommandLineOption height{
        QStringLiteral("height"),
        QStringLiteral("With place: the box height, 1 to 128 (default: the most common glyph height)."),
        QStringLiteral("H")};

    std::vector<QCommandLineOption> all() const { return {typeface, slotList, width, height}; }
    // The request the options give (without the font); false with the usage error.
    bool read(const QCommandLineParser& parser, PlaceRequest& request, QString& why) const;
};

// rcftool place: Find Room for the slots in the typeface's blocks, then the
// records' block numbers and placements written into the font in place,
// through the exact save (the file replaced only if it did not change
// meanwhile). Prints one line per slot placed to `out`. False with the reason
// (no room among them) and the file untouched otherwise.
bool placeSlots(const PlaceRequest& request, FileWriter& writer, QTextStream& out, QString& error);

}  // namespace gw
