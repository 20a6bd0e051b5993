// libFuzzer target: rcftool diff on two fonts made from any bytes (the first
// two bytes give the length of the first). Each pair is refused with one
// message, or compared: a font compared with itself shows no difference, and
// the listing of A against B names as many changed typefaces as B against A,
// with no control byte reaching the text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include "rcf/LoadedFont.h"
#include "support/RcfBuilder.h"
#include "tool/DiffCommand.h"

namespace {

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

bool loadBytes(const QString& path, const QByteArray& bytes) {
    check(gw::testsupport::writeFile(path, bytes), "the font cannot be written for the test");
    QString error;
    gw::LoadedFont font;
    if (gw::loadFont(path, font, error)) return true;
    check(!error.isEmpty(), "a refusal without a message");
    return false;
}

bool printable(const QString& text) {
    for (const QChar c : text)
        if ((c.unicode() < 0x20 && c != QLatin1Char('\n')) || (c.unicode() >= 0x7f && c.unicode() < 0xa0)) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const size_t first = std::min<size_t>(size - 2, size_t(data[0]) | size_t(data[1]) << 8);
    const QByteArray a(reinterpret_cast<const char*>(data + 2), qsizetype(first));
    const QByteArray b(reinterpret_cast<const char*>(data + 2 + first), qsizetype(size - 2 - first));
    static QTemporaryDir dir;
    const QString pathA = dir.filePath(QStringLiteral("a.rcf")), pathB = dir.filePath(QStringLiteral("b.rcf"));
    if (!loadBytes(pathA, a) || !loadBytes(pathB, b)) return 0;
    QString error;
    gw::FontDiff self, ab, ba;
    check(gw::diffFontFiles(pathA, pathA, self, QString(), error), "a font cannot be compared with itself");
    check(!self.differs && self.text.isEmpty(), "a font differs from itself");
    check(gw::diffFontFiles(pathA, pathB, ab, QString(), error), "two fonts cannot be compared");
    check(gw::diffFontFiles(pathB, pathA, ba, QString(), error), "two fonts cannot be compared the other way");
    check(ab.differs == ba.differs, "A differs from B but not B from A");
    check(ab.text.count(QStringLiteral("\nTypeface ")) == ba.text.count(QStringLiteral("\nTypeface ")) &&
              ab.text.startsWith(QStringLiteral("Typeface ")) == ba.text.startsWith(QStringLiteral("Typeface ")),
          "A against B names other typefaces than B against A");
    check(printable(ab.text), "a control character in the listing");
    return 0;
}
