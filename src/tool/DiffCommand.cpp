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
#include "rcf/RcfFormat.h"
#include "tool/DiffPictures.h"
#include "tool/DiffPicture.h"

namespace gw {

namespace {

// The bytes the records and the pixels cover, which the glyph and block
// comparisons report; every other byte is compared as it is.
std::vector<bool> coveredBytes(const LoadedFont& font) {
    std::vector<bool> covered(size_t(font.file.bytes.size()), false);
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
QString quoted(const std::string& text) { return QLatin1Char('"') + printableText(text) + QLatin1Char('"'); }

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

}  // namespace

bool diffFonts(const LoadedFont& a, const LoadedFont& b, FontDiff& diff, const QString& pngDir, QString& error) {
    QTextStream out(&diff.text);
    const ModelState before(*a.model), after(*b.model);
    const bool sameLayout = a.layout == b.layout;
    QJsonObject& json = diff.json;
    QJsonArray typefacesJson;
    const auto latin1 = [](const std::string& t) { return QString::fromLatin1(t.c_str()); };
    if (a.fontName != b.fontName) {
        out << "Font name " << quoted(a.fontName) << " -> " << quoted(b.fontName) << "\n";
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

    const int typefaces = std::min({a.typefaceCount(), b.typefaceCount(), kLastPixelTypeface});
    for (int t = 1; t <= typefaces; ++t) {
        QStringList lines;
        QJsonArray glyphsJson, blocksJson;
        const TypefaceInfo& infoA = a.model->typeface(t);
        const TypefaceInfo& infoB = b.model->typeface(t);
        if (infoA.name != infoB.name) lines << QStringLiteral("name %1 -> %2").arg(quoted(infoA.name), quoted(infoB.name));
        if (infoA.details != infoB.details)
            lines << QStringLiteral("details %1 -> %2").arg(quoted(infoA.details), quoted(infoB.details));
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
                if (!writeDiffPicture(pngDir, diffPictureName(t, block), picture, error))
                    return false;
            }
        }
        if (lines.isEmpty()) continue;
        typefacesJson.append(QJsonObject{{"typeface", t},
                                         {"name", latin1(infoA.name)},
                                         {"changes", QJsonArray::fromStringList(lines)},
                                         {"glyphs", glyphsJson},
                                         {"blocks", blocksJson}});
        out << "Typeface " << t << " " << quoted(infoA.name) << ":\n";
        for (const QString& line : lines) out << "  " << line << "\n";
    }

    // Every byte no record, pixel or text comparison above speaks for.
    if (sameLayout && a.file.bytes.size() == b.file.bytes.size()) {
        const std::vector<bool> covered = coveredBytes(a);
        std::vector<int64_t> offsets;
        for (qsizetype i = 0; i < a.file.bytes.size(); ++i)
            if (!covered[size_t(i)] && a.file.bytes[i] != b.file.bytes[i]) offsets.push_back(i);
        if (!offsets.empty()) json["otherBytes"] = QJsonObject{{"differ", qint64(offsets.size())}, {"firstOffsets", offsetRuns(offsets)}};
        if (!offsets.empty())
            out << "Other bytes: " << offsets.size() << " differ, at offsets " << offsetRuns(offsets)
                << (offsets.size() > 10 ? QStringLiteral(", ...") : QString()) << "\n";
    } else {
        out << "Other bytes: not compared, the files are laid out differently (" << a.file.bytes.size() << " and "
            << b.file.bytes.size() << " bytes)\n";
        json["otherBytes"] = QJsonObject{{"compared", false}, {"sizes", fromTo(qint64(a.file.bytes.size()), qint64(b.file.bytes.size()))}};
    }
    out.flush();
    diff.differs = !diff.text.isEmpty();
    json["typefaces"] = typefacesJson;
    json["differs"] = diff.differs;
    return true;
}

}  // namespace gw
