#pragma once

#include <QString>

namespace gw {

// The number a field's text stands for: its leading decimal number (blanks,
// an optional sign, digits, an optional fraction), 0 when it does not begin
// with one.
double leadingNumber(const QString& text);

// The leading number rounded to the nearest whole number, a half to the even
// neighbour, and limited to [low, high].
int leadingWholeNumber(const QString& text, int low, int high);

}  // namespace gw
