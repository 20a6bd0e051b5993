#include "tool/DiffCommand.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>

#include "edit/FontChanges.h"
#include "exchange/PrintableText.h"
#include "model/Bounds.h"
#include "model/CodePage.h"
#include "rcf/LoadedFont.h"
#include "rcf/RcfFileStream.h"
#include "rcf/RcfFormat.h"
#include "tool/DiffPictures.h"
#include "tool/DiffPicture.h"

namespace gw {

namespace {

// The bytes the records and the pixels cover, which the glyph and block
// comparisons report; every other byte is compared as it is.
std::vector<bool> coveredBytes(const LoadedFont& font) {
    std::vector<bool> covered(size_t(font.file.size), false);
    const auto cover = [&](int64_t from, int64_t count) {
        for (int64_t i = std::max<int64_t>(from, 0); i < from + count && i < int64_t(covered.size()); ++i)
            covered[size_t(i)] = true;
    };
    for (const TypefaceLayout& t : font.layout.typefaces) {
        for (int64_t position : t.blockDataPositions) cover(position, kBlockBytes);
        if (t.hasGlyphTable) cover(t.glyphTableOffset, rcf::kGlyphTableBytes);
    }
    return covered;
}

// A text of the font, quoted and escaped: its control bytes never reach the terminal.
QString quotedText(const std::string& text) { return QLatin1Char('"') + printableText(text) + QLatin1Char('"'); }

// Offsets as "12, 40-43, ..." (the first ten runs).
QString offsetRuns(const std::vector<int64_t>& offsets) {
    QStringList runs;
    for (size_t i = 0; i < offsets.size() && runs.size() < 10;) {
        size_t j = i;
        while (j + 1 < offsets.size() && offsets[j + 1] == offsets[j] + 1) ++j;
        runs << (i == j ? QString::number(offsets[i])
                        : QStringLiteral("%1-%2").arg(offsets[i]).arg(offsets[j]));
        i = j + 1;
    }
    return runs.join(QStringLiteral(", "));
}

// "code 65 'A'": the character the code stands for in windows-1252, where it
// stands for one.
QString codeText(int code) {
    const char32_t c = CodePage::fallback().character(code);
    QString text = QStringLiteral("code %1").arg(code);
    if (c != U'\0') text += QStringLiteral(" '%1'").arg(QString::fromUcs4(&c, 1));
    return text;
}

QJsonObject fromTo(const QJsonValue& a, const QJsonValue& b) { return QJsonObject{{"a", a}, {"b", b}}; }

// The listing of one typeface of A against B; empty when they are the same there.
bool diffTypeface(const LoadedFont& a, const LoadedFont& b, int t, const QString& pngDir, QString& text,
                  QJsonArray& typefacesJson, QString& error) {
    const ModelState before(*a.model), after(*b.model);
    const auto latin1 = [](const std::string& s) { return QString::fromLatin1(s.c_str()); };
    QStringList lines;
    QJsonArray glyphsJson, blocksJson;
    const TypefaceInfo& infoA = a.model->typeface(t);
    const TypefaceInfo& infoB = b.model->typeface(t);
    if (infoA.name != infoB.name) lines << QStringLiteral("name %1 -> %2").arg(quotedText(infoA.name), quotedText(infoB.name));
    if (infoA.details != infoB.details)
        lines << QStringLiteral("details %1 -> %2").arg(quotedText(infoA.details), quotedText(infoB.details));
    if (infoA.blockCount != infoB.blockCount)
        lines << QStringLiteral("blocks %1 -> %2").arg(infoA.blockCount).arg(infoB.blockCount);
    if (a.hasGlyphTable(t) != b.hasGlyphTable(t))
        lines << (a.hasGlyphTable(t) ? QStringLiteral("glyph table removed") : QStringLiteral("glyph table added"));

    // A table on one side only is one line, not 190 records of zeros.
    const bool bothTables = a.hasGlyphTable(t) && b.hasGlyphTable(t);
    for (const GlyphChange& c : bothTables ? listGlyphChanges(before, after, t, kFileGlyphSlots)
                                           : std::vector<GlyphChange>{}) {
        QStringList parts = c.fieldChanges();
        if (c.what & GlyphChange::Pixels)
            parts << QStringLiteral("pixels: %1 changed under its box").arg(c.changedPixels);
        lines << QStringLiteral("slot %1 (%2): %3").arg(c.slot).arg(codeText(c.before.characterCode()), parts.join(QStringLiteral("; ")));
        const char32_t ch = CodePage::fallback().character(c.before.characterCode());
        glyphsJson.append(QJsonObject{{"slot", c.slot},
                                      {"code", int(c.before.characterCode())},
                                      {"character", ch ? QJsonValue(QString::fromUcs4(&ch, 1)) : QJsonValue()},
                                      {"changes", QJsonArray::fromStringList(parts)}});
    }
    const int blocks = std::min<int>({infoA.blockCount, infoB.blockCount, kLastBlock});
    for (int block = 1; block <= blocks; ++block) {
        const BlockChange change = compareBlock(before, after, t, block, kFileGlyphSlots);
        if (change.changedPixels == 0) continue;
        lines << QStringLiteral("block %1: %2 pixels changed, %3 outside every glyph box")
                     .arg(block)
                     .arg(change.changedPixels)
                     .arg(change.outsideEveryBox);
        blocksJson.append(QJsonObject{{"block", block},
                                      {"changedPixels", change.changedPixels},
                                      {"outsideEveryBox", change.outsideEveryBox}});
        if (!pngDir.isEmpty()) {
            // A picture goes into a new file of its own, never through a link.
            const QImage picture = DiffPicture::draw(before, after, change, QFileInfo(a.file.path).fileName(),
                                                     QFileInfo(b.file.path).fileName());
            if (!writeDiffPicture(pngDir, diffPictureName(t, block), picture, error)) return false;
        }
    }
    if (lines.isEmpty()) return true;
    typefacesJson.append(QJsonObject{{"typeface", t},
                                     {"name", latin1(infoA.name)},
                                     {"changes", QJsonArray::fromStringList(lines)},
                                     {"glyphs", glyphsJson},
                                     {"blocks", blocksJson}});
    QTextStream out(&text);
    out << "Typeface " << t << " " << quotedText(infoA.name) << ":\n";
    for (const QString& line : lines) out << "  " << line << "\n";
    return true;
}

// The offsets of the bytes no record, pixel or text comparison speaks for
// where A and B differ, the two files read again side by side in windows;
// false when either is not the file read before.
bool otherBytes(const LoadedFont& a, const LoadedFont& b, std::vector<int64_t>& offsets, QString& error) {
    RcfFileStream fileA, fileB;
    if (!fileA.open(a.file.path, error) || !fileB.open(b.file.path, error)) return false;
    const std::vector<bool> covered = coveredBytes(a);
    constexpr int64_t kPiece = 64 * 1024;
    std::vector<uint8_t> bytesA(kPiece), bytesB(kPiece);
    const int64_t size = std::min(fileA.size(), fileB.size());
    for (int64_t from = 0; from < size; from += kPiece) {
        const int64_t n = std::min(kPiece, size - from);
        fileA.pass().read(from, n, bytesA.data());
        fileB.pass().read(from, n, bytesB.data());
        for (int64_t i = 0; i < n; ++i)
            if (!covered[size_t(from + i)] && bytesA[size_t(i)] != bytesB[size_t(i)]) offsets.push_back(from + i);
    }
    QByteArray hashA, hashB;
    if (!fileA.finish(hashA, error) || !fileB.finish(hashB, error)) return false;
    for (const LoadedFont* font : {&a, &b}) {
        if ((font == &a ? hashA : hashB) != font->contentHash) {
            error = QStringLiteral("The file %1 changed on disk while it was being read.")
                        .arg(QDir::toNativeSeparators(font->file.path));
            return false;
        }
    }
    return true;
}

}  // namespace

bool diffFontFiles(const QString& pathA, const QString& pathB, FontDiff& diff, const QString& pngDir,
                   QString& error) {
    LoadedFont a;
    if (!loadFontStreamed(pathA, a, error)) return false;
    // B is read in windows, and each of its typefaces compared with A's as
    // soon as it is read whole; then both typefaces' pixels are dropped, so
    // that A's model and one typeface of B's are all that is held.
    QString typefacesText;
    QJsonArray typefacesJson;
    QString pictureError;
    const int typefaces = std::min(a.typefaceCount(), kLastPixelTypeface);
    LoadedFont b;
    const auto compare = [&](LoadedFont& read, int t) {
        read.file.path = pathB;  // the picture's caption
        if (t <= std::min(typefaces, read.typefaceCount()) && pictureError.isEmpty())
            diffTypeface(a, read, t, pngDir, typefacesText, typefacesJson, pictureError);
        read.model->dropPixels(t);
        a.model->dropPixels(t);
    };
    if (!loadFontStreamed(pathB, b, error, compare)) return false;
    if (!pictureError.isEmpty()) {
        error = pictureError;
        return false;
    }

    QTextStream out(&diff.text);
    QJsonObject& json = diff.json;
    const auto latin1 = [](const std::string& t) { return QString::fromLatin1(t.c_str()); };
    if (a.fontName != b.fontName) {
        out << "Font name " << quotedText(a.fontName) << " -> " << quotedText(b.fontName) << "\n";
        json["fontName"] = fromTo(latin1(a.fontName), latin1(b.fontName));
    }
    if (a.layout.charCount != b.layout.charCount) {
        out << "Character count " << a.layout.charCount << " -> " << b.layout.charCount << "\n";
        json["characterCount"] = fromTo(a.layout.charCount, b.layout.charCount);
    }
    if (a.typefaceCount() != b.typefaceCount()) {
        out << "Typefaces " << a.typefaceCount() << " -> " << b.typefaceCount() << "\n";
        json["typefaceCount"] = fromTo(a.typefaceCount(), b.typefaceCount());
    }
    out << typefacesText;

    // Every byte no record, pixel or text comparison above speaks for.
    if (a.layout == b.layout && a.file.size == b.file.size) {
        std::vector<int64_t> offsets;
        if (!otherBytes(a, b, offsets, error)) return false;
        if (!offsets.empty()) json["otherBytes"] = QJsonObject{{"differ", qint64(offsets.size())}, {"firstOffsets", offsetRuns(offsets)}};
        if (!offsets.empty())
            out << "Other bytes: " << offsets.size() << " differ, at offsets " << offsetRuns(offsets)
                << (offsets.size() > 10 ? QStringLiteral(", ...") : QString()) << "\n";
    } else {
        out << "Other bytes: not compared, the files are laid out differently (" << a.file.size << " and "
            << b.file.size << " bytes)\n";
        json["otherBytes"] = QJsonObject{{"compared", false}, {"sizes", fromTo(qint64(a.file.size), qint64(b.file.size))}};
    }
    out.flush();
    diff.differs = !diff.text.isEmpty();
    json["typefaces"] = typefacesJson;
    json["differs"] = diff.differs;
    return true;
}

}  // namespace gw
