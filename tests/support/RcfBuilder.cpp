/*
 * Turns an RcfPlan into RCF bytes with an appending Writer and records in BuiltOffsets where each
 * structure landed. buildRcf writes the header and character set, then for each typeface a section
 * head, name, details, blocks and an optional glyph table; the head it picks depends on whether
 * the previous typeface had a table. Gap filler and default pixels both pass through notMark, so
 * the only 'F' and 'G' bytes are the marks the builder places.
 */
#include "support/RcfBuilder.h"

#include <QFile>

namespace gw::testsupport {

namespace {

// The builder keeps its own copy of the format's numbers on purpose: a test
// that shared them with the code under test could not catch a wrong one.
constexpr int kSide = 128;
constexpr int kBlockHeader = 56;
constexpr int kSlots = 190;
constexpr int kSlotBytes = 55;
constexpr char kF = 'F';
constexpr char kG = 'G';

// XOR 0x80 turns 'F' or 'G' into a byte with the high bit set, which is neither mark; every other
// value passes unchanged.
uint8_t notMark(uint8_t v) { return (v == uint8_t(kF) || v == uint8_t(kG)) ? uint8_t(v ^ 0x80) : v; }

class Writer {
public:
    int64_t size() const { return bytes.size(); }
    void filler(int64_t count) {
        // Each byte is chosen from the offset it lands at, so a gap's bytes depend only on where
        // it lies.
        for (int64_t i = 0; i < count; ++i) byte(fillerByte(size()));
    }
    void byte(uint8_t v) { bytes.append(char(v)); }
    void int32(int32_t v) {
        for (int i = 0; i < 4; ++i) byte(uint8_t(uint32_t(v) >> (8 * i)));
    }
    void text(const std::string& s) { bytes.append(s.data(), qsizetype(s.size())); }

    QByteArray bytes;
};

// Filler comes first, then 'G' goes over the table's first byte, which is also the first byte of
// slot 1's record. Each slot's fields go at bytes 8, 10, 14, 18, 22 and 26 of its record, so slot
// 3's record starts at g + 110 and its code lands at g + 118.
void writeGlyphTable(Writer& w, const TypefacePlan& plan) {
    const int64_t g = w.size();
    w.filler(int64_t(kSlots) * kSlotBytes);
    char* table = w.bytes.data() + g;
    table[0] = kG;
    for (int k = 1; k <= kSlots; ++k) {
        const GlyphFields f = plan.glyphs ? plan.glyphs(k) : defaultGlyph(k);
        const int64_t at = g + int64_t(kSlotBytes) * (k - 1);
        w.bytes[qsizetype(at + 8)] = char(f.characterCode);
        w.bytes[qsizetype(at + 10)] = char(f.blockNumber);
        putInt32(w.bytes, at + 14, f.left);
        putInt32(w.bytes, at + 18, f.top);
        putInt32(w.bytes, at + 22, f.width);
        putInt32(w.bytes, at + 26, f.height);
    }
}

}  // namespace

// Slot 1 gives code 32, a cell at (7, 13) and a size of 2 x 3; slot 190 gives code 221, (98, 6)
// and 7 x 2. Left and top stay below 112, so every cell fits inside a 128-pixel block.
GlyphFields defaultGlyph(int slot) {
    GlyphFields f;
    f.characterCode = uint8_t(slot + 31);
    f.blockNumber = 0;
    f.left = (slot * 7) % 112;
    f.top = (slot * 13) % 112;
    f.width = 1 + slot % 8;
    f.height = 2 + slot % 10;
    return f;
}

TypefacePlan typeface(std::string name, std::string details, int blockCount, bool glyphTable) {
    TypefacePlan t;
    t.name = std::move(name);
    t.details = std::move(details);
    t.blockCount = blockCount;
    t.glyphTable = glyphTable;
    return t;
}

std::string RcfPlan::defaultCharSet() {
    std::string s;
    // The index wraps at 90, so '!' to 'z' come first and '!' to '*' repeat at the end.
    for (int i = 0; i < 100; ++i) s += char('!' + i % 90);
    return s;
}

uint8_t fillerByte(int64_t offset) {
    const uint32_t x = uint32_t(uint64_t(offset) * 2654435761u);
    return notMark(uint8_t((x >> 13) ^ 0xA5));
}

uint8_t defaultPixel(int t, int block, int row, int col) {
    return notMark(uint8_t(t * 131 + block * 71 + row * 37 + col * 11 + row * col));
}

BuiltRcf buildRcf(const RcfPlan& plan) {
    BuiltRcf built;
    Writer w;

    // For "Test Font" (9 bytes), the length byte is at 20, the name starts at 24, CharCount is at
    // 66 and the first character entry is at 70; each entry is the character followed by one
    // filler byte.
    w.filler(20);
    w.byte(uint8_t(plan.fontName.size()));
    w.filler(3);
    w.text(plan.fontName.substr(0, 255));
    w.filler(33);
    built.offsets.charCount = w.size();
    w.int32(int32_t(plan.charSet.size()));
    built.offsets.charSet = w.size();
    for (char c : plan.charSet) {
        w.byte(uint8_t(c));
        w.filler(1);
    }

    bool previousHadTable = true;
    for (size_t i = 0; i < plan.typefaces.size(); ++i) {
        const TypefacePlan& tf = plan.typefaces[i];
        const int t = int(i) + 1;
        BuiltOffsets::Typeface at;

        // Every head is 20 bytes long, which keeps the name length at S + 20; only the first head
        // has no 'F' mark.
        if (i == 0) {
            at.section = w.size();
            w.filler(20);
        } else if (previousHadTable) {
            at.section = w.size();
            w.byte(uint8_t(kF));
            w.filler(19);
        } else {
            // Starts 2 bytes before the end of the previous block: its last two
            // pixels are this section's first two bytes.
            at.section = w.size() - 2;
            w.bytes[qsizetype(at.section)] = kF;
            w.bytes[qsizetype(at.section + 1)] = char(fillerByte(at.section + 1));
            w.filler(18);
        }
        at.nameLength = w.size();
        w.int32(int32_t(tf.name.size()));
        w.text(tf.name);
        w.filler(8);
        at.detailsLength = w.size();
        w.int32(int32_t(tf.details.size()));
        w.text(tf.details);

        for (int b = 1; b <= tf.blockCount; ++b) {
            at.blocks.push_back(w.size());
            if (b == 1)
                w.filler(kBlockHeader);
            else {
                w.byte(uint8_t(kF));
                w.filler(kBlockHeader - 1);
            }
            // The 56-byte header is followed by 128 x 128 pixels, row by row, so each block takes
            // 16,440 bytes.
            for (int row = 1; row <= kSide; ++row)
                for (int col = 1; col <= kSide; ++col)
                    w.byte(tf.pixels ? tf.pixels(b, row, col) : defaultPixel(t, b, row, col));
        }
        if (tf.glyphTable) {
            at.glyphTable = w.size();
            writeGlyphTable(w, tf);
        }
        at.end = w.size();
        previousHadTable = tf.glyphTable;
        built.offsets.typefaces.push_back(at);
    }
    w.bytes.append(plan.trailer);
    built.bytes = w.bytes;
    return built;
}

RcfLayout BuiltOffsets::layout(int32_t charCount) const {
    RcfLayout layout;
    layout.charCount = charCount;
    for (const Typeface& t : typefaces) {
        TypefaceLayout l;
        l.sectionOffset = t.section;
        // The walk's positions point at the pixels, which start 56 bytes past each block's start.
        for (int64_t d : t.blocks) l.blockDataPositions.push_back(d + kBlockHeader);
        l.hasGlyphTable = t.glyphTable >= 0;
        l.glyphTableOffset = l.hasGlyphTable ? t.glyphTable : 0;
        layout.typefaces.push_back(l);
    }
    return layout;
}

ByteView BuiltRcf::view() const {
    return ByteView{reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())};
}

// Row 2, column 3 of a block at D is D + 56 + 128 + 2; at() throws std::out_of_range for a
// typeface or block that was not built.
int64_t BuiltRcf::pixelOffset(int t, int b, int row, int col) const {
    return offsets.typefaces.at(size_t(t - 1)).blocks.at(size_t(b - 1)) + kBlockHeader + int64_t(kSide) * (row - 1) +
           (col - 1);
}

int64_t BuiltRcf::glyphSlotOffset(int t, int slot) const {
    return offsets.typefaces.at(size_t(t - 1)).glyphTable + int64_t(kSlotBytes) * (slot - 1);
}

void putInt32(QByteArray& bytes, int64_t offset, int32_t value) {
    for (int i = 0; i < 4; ++i) bytes[qsizetype(offset + i)] = char(uint8_t(uint32_t(value) >> (8 * i)));
}

int32_t int32At(const QByteArray& bytes, int64_t offset) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(bytes.at(qsizetype(offset + i)))) << (8 * i);
    return int32_t(v);
}

// Returns true only when the file opens, every byte is written and the flush succeeds; an existing
// file is truncated.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush();
}

// An unreadable file and an empty one both give an empty array.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace gw::testsupport
