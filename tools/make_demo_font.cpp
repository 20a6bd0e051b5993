// Draws Glyphwright's own demo font and writes it as an RCF file:
//
//   make_demo_font samples/demo.rcf
//
// Three typefaces ("Small", "Medium", "Large") of the characters "0" to "}"
// as the editor's glyph slider names them, drawn white on black with
// antialiasing from DejaVu Sans (Debian: fonts-dejavu-core). Each glyph's cell
// starts at its first inked column and is its ink width plus a right margin of
// one or two empty columns, one line high; the cells are packed row by row into
// as many 128 x 128 blocks as they need. The other glyph slots get small blank
// cells of their own. The file is put together with the test support's RCF
// builder, so the bytes the editor never reads hold the builder's filler.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>

#include "rcf/RcfLayout.h"
#include "support/RcfBuilder.h"

namespace {

using gw::testsupport::GlyphFields;
using gw::testsupport::RcfPlan;
using gw::testsupport::TypefacePlan;

constexpr int kSide = 128;        // a block is 128 x 128 grey bytes
constexpr int kSlots = 190;       // glyph slots per typeface
constexpr int kFirstDrawnSlot = 17;  // slider value 16, the character "0"
constexpr int kGutter = 1;        // empty pixels between neighbouring cells
constexpr int kBlankWidth = 2;    // the cell of a slot without a character
const char kFamily[] = "DejaVu Sans";

// The characters of slider values 16 to 93, in order: slot 17 + i holds
// character i. Note the apostrophe where ASCII has the backquote.
const std::string kSliderCharacters =
    "0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_'abcdefghijklmnopqrstuvwxyz{|}";

struct Style {
    const char* name;
    int pixelSize;
    int margin;  // empty columns kept at the right of every glyph
};

const Style kStyles[] = {
    {"Small", 13, 1},
    {"Medium", 17, 2},
    {"Large", 20, 2},
};

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "make_demo_font: %s\n", message.c_str());
    std::exit(1);
}

// 95 printable ASCII characters from the blank, then five Latin-1 signs, so
// that entry k of the set is the character of glyph slot k up to "~".
std::string characterSet() {
    std::string set;
    for (int c = ' '; c <= '~'; ++c) set += char(c);
    for (unsigned char c : {0xA3, 0xA9, 0xB0, 0xB1, 0xB5}) set += char(c);
    return set;
}

// A grey image of one character: ink columns only, rows relative to the
// baseline (row index r is baseline offset r + top).
struct Ink {
    int width = 0;
    int top = 0;     // baseline offset of row 0 (negative above the baseline)
    int height = 0;
    std::vector<uint8_t> grey;  // width x height, row after row

    uint8_t at(int x, int y) const { return grey[size_t(y) * size_t(width) + size_t(x)]; }
};

Ink renderInk(const QFont& font, char c) {
    const QFontMetrics metrics(font);
    const int pad = 2 * font.pixelSize();
    const int baseline = pad + metrics.ascent();
    QImage image(metrics.horizontalAdvance(QChar::fromLatin1(c)) + 2 * pad,
                 metrics.ascent() + metrics.descent() + 2 * pad, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QPoint(pad, baseline), QString(QChar::fromLatin1(c)));
    }

    // Grey as the editor samples a window pixel: the mean of the three colours.
    auto grey = [&](int x, int y) {
        const QRgb rgb = image.pixel(x, y);
        return uint8_t((qRed(rgb) + qGreen(rgb) + qBlue(rgb) + 1) / 3);
    };
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (grey(x, y) > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) fail(std::string("DejaVu Sans drew no ink for '") + c + "'.");
    if (left == 0 || top == 0 || right == image.width() - 1 || bottom == image.height() - 1)
        fail(std::string("the glyph '") + c + "' reaches the edge of its scratch image.");

    Ink ink;
    ink.width = right - left + 1;
    ink.top = top - baseline;
    ink.height = bottom - top + 1;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) ink.grey.push_back(grey(x, y));
    return ink;
}

struct Cell {
    GlyphFields fields;
    const Ink* ink = nullptr;  // null: a blank cell
};

struct Typeface {
    std::string details;
    int cellHeight = 0;
    std::vector<Cell> cells;  // [0] is slot 1
    std::vector<std::vector<uint8_t>> blocks;  // 128 x 128 each, row after row
    std::vector<Ink> inks;    // [i] is slider character i
};

// Places cells of one height row by row, left to right, opening a new block
// when a row is full.
class Packer {
public:
    explicit Packer(int height) : height_(height) {}

    void place(GlyphFields& f) {
        if (x_ + f.width > kSide) {
            x_ = 0;
            y_ += height_ + kGutter;
        }
        if (y_ + height_ > kSide) {
            ++block_;
            x_ = y_ = 0;
        }
        f.blockNumber = uint8_t(block_);
        f.left = x_;
        f.top = y_;
        f.height = height_;
        x_ += f.width + kGutter;
    }
    int blockCount() const { return block_ + 1; }

private:
    int height_;
    int x_ = 0, y_ = 0, block_ = 0;
};

QFont demoFont(int pixelSize) {
    QFont font(QString::fromLatin1(kFamily));
    font.setPixelSize(pixelSize);
    // Plain grey coverage: no colour fringes, no fallback to another family.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias |
                                               QFont::NoFontMerging));
    font.setHintingPreference(QFont::PreferFullHinting);
    if (QFontInfo(font).family() != QString::fromLatin1(kFamily))
        fail("Qt matched \"" + QFontInfo(font).family().toStdString() + "\" instead of DejaVu Sans.");
    return font;
}

Typeface makeTypeface(const Style& style, const std::string& charSet) {
    const QFont font = demoFont(style.pixelSize);
    const QFontMetrics metrics(font);
    Typeface tf;

    for (char c : kSliderCharacters) {
        if (!metrics.inFont(QChar::fromLatin1(c))) fail(std::string("DejaVu Sans has no glyph for '") + c + "'.");
        tf.inks.push_back(renderInk(font, c));
    }

    // One line high: from the line's top (where a label draws its text) to its
    // bottom, grown if some glyph reaches beyond.
    int top = -metrics.ascent(), bottom = metrics.descent() - 1;
    for (const Ink& ink : tf.inks) {
        top = std::min(top, ink.top);
        bottom = std::max(bottom, ink.top + ink.height - 1);
    }
    tf.cellHeight = bottom - top + 1;
    const int baselineRow = -top;  // 0-based row of the baseline within a cell

    Packer packer(tf.cellHeight);
    tf.cells.resize(kSlots);
    for (int slot = 1; slot <= kSlots; ++slot) {
        Cell& cell = tf.cells[size_t(slot - 1)];
        const int i = slot - kFirstDrawnSlot;
        if (i >= 0 && i < int(kSliderCharacters.size())) {
            cell.ink = &tf.inks[size_t(i)];
            cell.fields.characterCode = uint8_t(kSliderCharacters[size_t(i)]);
            cell.fields.width = cell.ink->width + style.margin;
        } else {
            cell.fields.characterCode = slot <= int(charSet.size()) ? uint8_t(charSet[size_t(slot - 1)]) : 0;
            // The blank keeps its own advance; other empty slots stay narrow.
            cell.fields.width = slot == 1 ? metrics.horizontalAdvance(QLatin1Char(' ')) : kBlankWidth;
        }
    }
    // Drawn glyphs first, in slider order, then the blank cells.
    for (int pass = 0; pass < 2; ++pass)
        for (Cell& cell : tf.cells)
            if ((cell.ink != nullptr) == (pass == 0)) packer.place(cell.fields);

    tf.blocks.assign(size_t(packer.blockCount()), std::vector<uint8_t>(size_t(kSide) * kSide, 0));
    for (const Cell& cell : tf.cells) {
        if (!cell.ink) continue;
        std::vector<uint8_t>& block = tf.blocks[cell.fields.blockNumber];
        const int rowOffset = baselineRow + cell.ink->top;
        for (int y = 0; y < cell.ink->height; ++y)
            for (int x = 0; x < cell.ink->width; ++x)
                block[size_t(cell.fields.top + rowOffset + y) * kSide + size_t(cell.fields.left + x)] =
                    cell.ink->at(x, y);
    }

    tf.details = "Demo typeface, DejaVu Sans " + std::to_string(style.pixelSize) + " px, cells " +
                 std::to_string(tf.cellHeight) + " px high";
    return tf;
}

// What the editor relies on for every cell: it lies inside its block, and a
// drawn glyph has ink in its first column and exactly `margin` empty columns
// at its right.
void checkTypeface(const Typeface& tf, const Style& style) {
    for (int slot = 1; slot <= kSlots; ++slot) {
        const Cell& cell = tf.cells[size_t(slot - 1)];
        const GlyphFields& f = cell.fields;
        const std::string where = std::string(style.name) + " slot " + std::to_string(slot);
        if (f.blockNumber >= tf.blocks.size() || f.left < 0 || f.top < 0 || f.width < 1 ||
            f.left + f.width > kSide || f.top + f.height > kSide)
            fail(where + ": the cell does not lie inside its block.");
        if (!cell.ink) continue;
        const std::vector<uint8_t>& block = tf.blocks[f.blockNumber];
        auto columnInked = [&](int col) {
            for (int row = f.top; row < f.top + f.height; ++row)
                if (block[size_t(row) * kSide + size_t(f.left + col)] > 0) return true;
            return false;
        };
        int margin = 0;
        while (margin < f.width && !columnInked(f.width - 1 - margin)) ++margin;
        if (margin != style.margin || !columnInked(0))
            fail(where + ": the glyph does not keep its margin (" + std::to_string(margin) + " empty columns).");
    }
}

TypefacePlan builderTypeface(const Style& style, const Typeface& tf) {
    TypefacePlan out = gw::testsupport::typeface(style.name, tf.details, int(tf.blocks.size()));
    auto blocks = std::make_shared<std::vector<std::vector<uint8_t>>>(tf.blocks);
    out.pixels = [blocks](int block, int row, int col) {
        return (*blocks)[size_t(block - 1)][size_t(row - 1) * kSide + size_t(col - 1)];
    };
    auto records = std::make_shared<std::vector<GlyphFields>>();
    for (const Cell& cell : tf.cells) records->push_back(cell.fields);
    out.glyphs = [records](int slot) { return (*records)[size_t(slot - 1)]; };
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_demo_font OUTPUT.rcf\n");
        return 2;
    }
    if (!QFontDatabase::families().contains(QString::fromLatin1(kFamily)))
        fail("the font family DejaVu Sans is not installed (Debian: apt-get install fonts-dejavu-core).");

    RcfPlan description;
    description.fontName = "Glyphwright Demo";
    description.charSet = characterSet();
    std::vector<Typeface> typefaces;
    for (const Style& style : kStyles) {
        typefaces.push_back(makeTypeface(style, description.charSet));
        checkTypeface(typefaces.back(), style);
        description.typefaces.push_back(builderTypeface(style, typefaces.back()));
    }

    const gw::testsupport::BuiltRcf font = gw::testsupport::buildRcf(description);
    const gw::ValidationResult checked = gw::validateRcf(font.view());
    if (!checked.ok) fail("the editor would refuse the file: " + checked.message);
    if (checked.layout != font.offsets.layout(int32_t(description.charSet.size())))
        fail("the editor would find the blocks or glyph tables somewhere else than they were written.");

    const QString path = QString::fromLocal8Bit(argv[1]);
    if (!gw::testsupport::writeFile(path, font.bytes)) fail("cannot write " + path.toStdString() + ".");

    std::printf("%s: %lld bytes, %zu characters in the set\n", argv[1], static_cast<long long>(font.bytes.size()),
                description.charSet.size());
    for (size_t t = 0; t < typefaces.size(); ++t) {
        const Typeface& tf = typefaces[t];
        int narrow = kSide, wide = 0;
        for (const Cell& cell : tf.cells)
            if (cell.ink) {
                narrow = std::min(narrow, int(cell.fields.width));
                wide = std::max(wide, int(cell.fields.width));
            }
        std::printf("  %-6s %zu blocks, cells %d px high, glyphs %d..%d px wide (margin %d); %s\n", kStyles[t].name,
                    tf.blocks.size(), tf.cellHeight, narrow, wide, kStyles[t].margin, tf.details.c_str());
    }
    return 0;
}
