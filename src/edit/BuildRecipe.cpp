/*
 * Reads, writes and builds build recipes in their text form. readBuildRecipe checks the path and
 * size, reads the file within bounds and hands the bytes to parseBuildRecipe, which checks each
 * line and replaces the caller's recipe only on success. recipePartOf turns one typeface's
 * TypefaceBuild into entries with the defaults left out, makeRecipePathsRelative rewrites absolute
 * file paths against the recipe's folder, and buildRecipeText writes the parts back in the key
 * order of recipeKeys. The reader and the writer share recipeKeys and isRecipeSwitch.
 */
#include "edit/BuildRecipe.h"
#include "rcf/SafeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <set>

namespace gw {

namespace {

// A recipe holds a few lines per typeface; anything larger is not one.
constexpr qint64 kMaxRecipeBytes = 1024 * 1024;
// An RCF font has at most 15 typefaces.
constexpr int kMaxTypeface = 15;

}  // namespace

const QStringList& recipeKeys() {
    // This order is also the order buildRecipeText writes keys in; a key must be listed here for
    // parseBuildRecipe to accept it.
    static const QStringList keys{
        QStringLiteral("family"),      QStringLiteral("font-file"),  QStringLiteral("size"),
        QStringLiteral("pixel-size"),  QStringLiteral("bold"),       QStringLiteral("italic"),
        QStringLiteral("underline"),   QStringLiteral("strikeout"),  QStringLiteral("color"),
        QStringLiteral("antialias"),   QStringLiteral("hinting"),    QStringLiteral("supersample"),
        QStringLiteral("top-adjust"),  QStringLiteral("left-adjust"), QStringLiteral("ranges"),
        QStringLiteral("map"),         QStringLiteral("slots"),       QStringLiteral("new-only"),
        QStringLiteral("find-room"),   QStringLiteral("strict"),      QStringLiteral("codes"),
        QStringLiteral("reclaim-unreachable"), QStringLiteral("compose"), QStringLiteral("grow-cells")};
    return keys;
}

bool isRecipeSwitch(const QString& key) {
    // Each name here is also in recipeKeys, and parseBuildRecipe checks that list first, so only a
    // known key reaches the true/false test.
    return key == QLatin1String("bold") || key == QLatin1String("italic") || key == QLatin1String("underline") ||
           key == QLatin1String("strikeout") || key == QLatin1String("new-only") || key == QLatin1String("find-room") ||
           key == QLatin1String("strict") || key == QLatin1String("reclaim-unreachable") ||
           key == QLatin1String("compose") || key == QLatin1String("grow-cells");
}

bool parseBuildRecipe(const QByteArray& text, const QString& name, BuildRecipe& recipe, QString& error) {
    // The match is on the whole trimmed line, with spaces allowed inside the brackets: "[ typeface
    // 3 ]" gives 3.
    static const QRegularExpression heading(QStringLiteral("^\\[\\s*typeface\\s+(\\d+)\\s*\\]$"));
    static const QRegularExpression entry(QStringLiteral("^([A-Za-z0-9_-]+)\\s*=\\s*(.*)$"));
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8.decode(text);
    // A single invalid byte anywhere refuses the whole recipe.
    if (utf8.hasError()) {
        error = QStringLiteral("%1 is not UTF-8 text.").arg(name);
        return false;
    }
    const auto refuse = [&](int line, const QString& why) {
        error = QStringLiteral("%1, line %2: %3").arg(name).arg(line).arg(why);
        return false;
    };
    // The recipe is parsed into a local, so a refusal leaves the caller's recipe as it was.
    BuildRecipe read;
    std::set<int> typefaces;
    std::set<QString> keys;
    const QStringList lines = decoded.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const int number = i + 1;
        QString line = lines.at(i).trimmed();  // also a '\r' of a line ending
        // A byte-order mark is stripped only from the first line.
        if (i == 0 && line.startsWith(QChar(0xFEFF))) line = line.mid(1).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';'))) continue;
        if (line.startsWith(QLatin1Char('['))) {
            const QRegularExpressionMatch m = heading.match(line);
            bool ok = false;
            // toInt fails on overflow, so "[typeface 99999999999]" is refused through ok, just as
            // 0 and 16 are refused by the range test.
            const int t = m.hasMatch() ? m.captured(1).toInt(&ok) : 0;
            if (!ok || t < 1 || t > kMaxTypeface)
                return refuse(number, QStringLiteral("\"%1\" is no heading [typeface N] with N from 1 to %2.")
                                          .arg(line)
                                          .arg(kMaxTypeface));
            if (!typefaces.insert(t).second)
                return refuse(number, QStringLiteral("typeface %1 is named a second time.").arg(t));
            read.typefaces.push_back(RecipeTypeface{t, number, {}});
            // Duplicate keys are checked per part: the set is emptied at each heading, so the same
            // key may appear once under every typeface.
            keys.clear();
            continue;
        }
        const QRegularExpressionMatch m = entry.match(line);
        if (!m.hasMatch())
            return refuse(number, QStringLiteral("\"%1\" is neither a heading [typeface N] nor a line key = value.")
                                      .arg(line));
        const QString key = m.captured(1);
        // The value may be empty: "size =" is kept as an empty value, and only a switch refuses
        // it.
        const QString value = m.captured(2).trimmed();
        if (read.typefaces.empty())
            return refuse(number, QStringLiteral("\"%1\" comes before the first heading [typeface N].").arg(key));
        const int t = read.typefaces.back().typeface;
        if (!recipeKeys().contains(key))
            return refuse(number, QStringLiteral("typeface %1: unknown key \"%2\" (the keys are %3).")
                                      .arg(t)
                                      .arg(key, recipeKeys().join(QStringLiteral(", "))));
        if (!keys.insert(key).second)
            return refuse(number, QStringLiteral("typeface %1: \"%2\" is given a second time.").arg(t).arg(key));
        // The test is case-sensitive: "True" or "yes" is refused.
        if (isRecipeSwitch(key) && value != QLatin1String("true") && value != QLatin1String("false"))
            return refuse(number, QStringLiteral("typeface %1: %2 is true or false, not \"%3\".").arg(t).arg(key, value));
        read.typefaces.back().entries.push_back(RecipeEntry{key, value, number});
    }
    if (read.typefaces.empty()) {
        error = QStringLiteral("%1 names no typeface: a recipe has a heading [typeface N] for each typeface it "
                               "renders.")
                    .arg(name);
        return false;
    }
    recipe = std::move(read);
    return true;
}

bool readBuildRecipe(const QString& path, BuildRecipe& recipe, QString& error) {
    const QString name = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) {
        error = QStringLiteral("%1 is no recipe file.").arg(name);
        return false;
    }
    // The size is checked here before any read, so an oversized file is refused without reading
    // it.
    if (info.size() > kMaxRecipeBytes) {
        error = QStringLiteral("%1 is over 1 MB: no recipe is that long.").arg(name);
        return false;
    }
    // Read as a regular file bounded again: a FIFO or a longer file put in
    // its place since the look above is refused, not waited for.
    QByteArray text;
    if (!readBoundedFile(path, kMaxRecipeBytes, QStringLiteral("a recipe"), text, error)) return false;
    return parseBuildRecipe(text, name, recipe, error);
}

RecipeTypeface recipePartOf(int typeface, const TypefaceBuild& build) {
    RecipeTypeface part;
    part.typeface = typeface;
    const auto add = [&part](const char* key, const QString& value) {
        part.entries.push_back({QString::fromLatin1(key), value, 0});
    };
    if (const std::optional<RenderFontChoice>& f = build.render.font) {
        add("family", f->family);
        // A positive pixel size wins, and the point size is written only when no pixel size is
        // set.
        if (f->pixelSize > 0)
            add("pixel-size", QString::number(f->pixelSize));
        else
            add("size", QString::number(double(f->pointSize), 'g', 6));  // the float's own digits
        if (f->bold) add("bold", QStringLiteral("true"));
        if (f->italic) add("italic", QStringLiteral("true"));
        if (f->underline) add("underline", QStringLiteral("true"));
        if (f->strikeOut) add("strikeout", QStringLiteral("true"));
        // White is the default ink and is left out; any other valid colour is written as
        // "#rrggbb".
        if (f->color.isValid() && f->color.rgb() != QColor(Qt::white).rgb()) add("color", f->color.name(QColor::HexRgb));
        if (!f->quality.antialias) add("antialias", QStringLiteral("off"));
        // System hinting is the default, so only None and Full are written.
        if (f->quality.hinting == RenderQuality::Hinting::None) add("hinting", QStringLiteral("none"));
        if (f->quality.hinting == RenderQuality::Hinting::Full) add("hinting", QStringLiteral("full"));
        if (f->quality.supersample != 1) add("supersample", QString::number(f->quality.supersample));
    }
    if (build.render.topAdjust != 0) add("top-adjust", QString::number(build.render.topAdjust));
    if (build.render.leftAdjust != 0) add("left-adjust", QString::number(build.render.leftAdjust));
    // A map batch writes its map, with "built-in" for an empty source; otherwise ranges are
    // written only when some box is unticked, as range names joined by commas.
    if (build.lastBatch == TypefaceBuild::Batch::Map || build.lastBatch == TypefaceBuild::Batch::NewLetters) {
        add("map", build.map.isEmpty() ? QStringLiteral("built-in") : build.map);
    } else if (build.ranges != kAllRanges) {
        QStringList ticked;
        for (size_t i = 0; i < build.ranges.size(); ++i)
            if (build.ranges[i]) ticked << QString::fromLatin1(kRangeNames[i]);
        add("ranges", ticked.join(QLatin1Char(',')));
    }
    if (!build.slotList.trimmed().isEmpty()) add("slots", build.slotList.trimmed());
    if (build.lastBatch == TypefaceBuild::Batch::NewLetters) {
        add("new-only", QStringLiteral("true"));
        if (build.findRoom) add("find-room", QStringLiteral("true"));
        // Compose is written explicitly, true or false, whereas find-room appears only when set.
        add("compose", build.compose ? QStringLiteral("true") : QStringLiteral("false"));
    }
    return part;
}

void makeRecipePathsRelative(BuildRecipe& recipe, const QString& recipeFolder) {
    const QDir folder(recipeFolder);
    for (RecipeTypeface& part : recipe.typefaces)
        for (RecipeEntry& e : part.entries) {
            // Only a real file path counts as a map file; the "built-in" and "records:" sources
            // are names, not paths.
            const bool mapFile = e.key == QLatin1String("map") && e.value != QLatin1String("built-in") &&
                                 !e.value.startsWith(QLatin1String("records:"));
            // A relative path is left as it is, and a rewritten one uses forward slashes.
            if ((mapFile || e.key == QLatin1String("font-file")) && QDir::isAbsolutePath(e.value))
                e.value = QDir::fromNativeSeparators(folder.relativeFilePath(e.value));
        }
}

QByteArray buildRecipeText(const BuildRecipe& recipe) {
    QString text = QStringLiteral("# Glyphwright build recipe: rcftool render FONT --recipe FILE\n");
    for (const RecipeTypeface& part : recipe.typefaces) {
        text += QStringLiteral("\n[typeface %1]\n").arg(part.typeface);
        // The output follows the order of recipeKeys, not the order of the entries, and an entry
        // whose key is not in that list is not written.
        for (const QString& key : recipeKeys())
            for (const RecipeEntry& e : part.entries)
                if (e.key == key) text += key + QStringLiteral(" = ") + e.value + QLatin1Char('\n');
    }
    return text.toUtf8();
}

}  // namespace gw
