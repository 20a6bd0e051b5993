// libFuzzer target: the build recipe's parser on any text. Each input is
// refused with a message naming the recipe and a line, or read into
// typefaces and entries that the recipe writer writes out again and the
// parser reads back as the same typefaces, keys and values.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "edit/BuildRecipe.h"

namespace {

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

// The values a typeface gives `key`, in their order.
QStringList valuesOf(const gw::RecipeTypeface& part, const QString& key) {
    QStringList values;
    for (const gw::RecipeEntry& e : part.entries)
        if (e.key == key) values << e.value;
    return values;
}

// The same typefaces with the same values for each key. The writer puts the
// keys in one order (the one recipeKeys() gives), whatever order they were
// read in, so only each key's own values keep theirs.
bool sameEntries(const gw::BuildRecipe& a, const gw::BuildRecipe& b) {
    if (a.typefaces.size() != b.typefaces.size()) return false;
    for (size_t i = 0; i < a.typefaces.size(); ++i) {
        const gw::RecipeTypeface &x = a.typefaces[i], &y = b.typefaces[i];
        if (x.typeface != y.typeface || x.entries.size() != y.entries.size()) return false;
        for (const QString& key : gw::recipeKeys())
            if (valuesOf(x, key) != valuesOf(y, key)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    gw::BuildRecipe recipe;
    QString error;
    if (!gw::parseBuildRecipe(text, QStringLiteral("fuzz.ini"), recipe, error)) {
        check(!error.isEmpty(), "a refusal without a message");
        check(error.contains(QStringLiteral("fuzz.ini")), "a refusal that does not name the recipe");
        return 0;
    }
    const QByteArray written = gw::buildRecipeText(recipe);
    gw::BuildRecipe again;
    check(gw::parseBuildRecipe(written, QStringLiteral("again.ini"), again, error), "a written recipe is refused");
    check(sameEntries(recipe, again), "a written recipe reads back differently");
    check(gw::buildRecipeText(again) == written, "a recipe written twice differs");
    return 0;
}
