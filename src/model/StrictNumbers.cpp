#include "model/StrictNumbers.h"

#include <cstdint>

#include <QString>

namespace gw {

namespace {
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
}  // namespace

std::optional<int> parseWholeNumber(QStringView text, int low, int high) {
    qsizetype i = 0;
    const bool negative = !text.isEmpty() && text[0] == QLatin1Char('-');
    if (negative) ++i;
    // Rejects an empty text and a lone "-".
    if (i == text.size()) return std::nullopt;
    int64_t v = 0;
    for (; i < text.size(); ++i) {
        if (!isDigit(text[i])) return std::nullopt;
        v = v * 10 + (text[i].unicode() - '0');
        // Stops before int64 can overflow. The cap still admits 2147483648, so "-2147483648"
        // parses, while "9999999999" is refused at its tenth digit.
        if (v > int64_t(INT32_MAX) + 1) return std::nullopt;  // far outside any bound
    }
    if (negative) v = -v;
    // The int bounds also guarantee that int(v) fits.
    if (v < low || v > high) return std::nullopt;
    return int(v);
}

std::optional<double> parseDecimalNumber(QStringView text, double low, double high) {
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const QStringView whole = point < 0 ? text : text.left(point);
    const QStringView fraction = point < 0 ? QStringView() : text.mid(point + 1);
    // Rejects ".5", "5.", "" and whole parts over nine digits. A second point lands in the
    // fraction and fails its digit check.
    if (whole.isEmpty() || whole.size() > 9 || (point >= 0 && fraction.isEmpty())) return std::nullopt;
    for (QChar c : whole)
        if (!isDigit(c)) return std::nullopt;
    for (QChar c : fraction)
        if (!isDigit(c)) return std::nullopt;
    const double v = text.toString().toDouble();
    // The negated form also rejects when a bound is NaN.
    if (!(v >= low && v <= high)) return std::nullopt;
    return v;
}

}  // namespace gw
