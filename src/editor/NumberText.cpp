#include "editor/NumberText.h"

#include <algorithm>
#include <cmath>

namespace gw {

double leadingNumber(const QString& text) {
    int i = 0;
    const int n = int(text.size());
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    const int start = i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    const int digitsStart = i;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) ++i;
    int digits = i - digitsStart;
    if (i < n && text[i] == '.') {
        int j = i + 1;
        while (j < n && text[j].isDigit() && text[j].unicode() < 128) ++j;
        digits += j - i - 1;
        i = j;
    }
    // A lone sign or dot, as in "-" or ".", has no digits and gives 0.
    if (digits == 0) return 0.0;
    bool ok = false;
    const double value = text.mid(start, i - start).toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

int leadingWholeNumber(const QString& text, int low, int high) {
    const double v = std::nearbyint(leadingNumber(text));  // the default rounding: half to even
    return int(std::clamp(v, double(low), double(high)));
}

}  // namespace gw
