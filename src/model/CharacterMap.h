#pragma once

#include <string_view>

namespace gw {

// The 78 characters that slider values 16..93 stand for; character 49 is the
// apostrophe, not the backquote.
constexpr std::string_view kCharacterMap =
    "0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_'abcdefghijklmnopqrstuvwxyz{|}";

static_assert(kCharacterMap.size() == 78, "the character map has 78 characters");
static_assert(kCharacterMap[48] == '\'', "character 49 is the apostrophe");

constexpr int kFirstMappedSliderValue = 16;
constexpr int kLastMappedSliderValue = 93;

// The character of a slider value, or '\0' outside 16..93.
constexpr char characterForSliderValue(int sliderValue) {
    return (sliderValue >= kFirstMappedSliderValue && sliderValue <= kLastMappedSliderValue)
               ? kCharacterMap[static_cast<size_t>(sliderValue - kFirstMappedSliderValue)]
               : '\0';
}

}  // namespace gw
