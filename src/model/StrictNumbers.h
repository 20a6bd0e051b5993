#pragma once

#include <optional>

#include <QStringView>

namespace gw {

// The one reading of a number given from outside: a command-line option, a
// recipe value, a column of a CSV file, the window's "Slots" field.
// A whole number is an optional '-' and ASCII digits, nothing else: no blank,
// no '+', no exponent, no decimal point. nullopt outside [low, high].
std::optional<int> parseWholeNumber(QStringView text, int low, int high);

// A size such as "12" or "10.5": ASCII digits with at most one decimal point
// between digits, nothing else (no sign, blank or exponent). nullopt outside
// [low, high].
std::optional<double> parseDecimalNumber(QStringView text, double low, double high);

}  // namespace gw
