#pragma once

#include <cstdint>

namespace gw {

// The editor's one rule for turning a colour into a grey level: (R + G + B) / 3
// rounded to the nearest whole number. The fraction is 0, 1/3 or 2/3, never a
// half, so adding 1 before the division rounds exactly.
constexpr uint8_t greyOf(int red, int green, int blue) {
    return uint8_t((red + green + blue + 1) / 3);
}

static_assert(greyOf(255, 0, 0) == 85 && greyOf(1, 1, 0) == 1 && greyOf(1, 0, 0) == 0 &&
                  greyOf(255, 128, 0) == 128 && greyOf(255, 255, 255) == 255,
              "the grey rule rounds to the nearest whole number");

}  // namespace gw
