/*
 * Tests the strict readers shared by options, recipes and the window: whole numbers, decimal sizes
 * and slot lists. Each case pairs a text with the value it must give or with a refusal.
 * parseWholeNumber and parseDecimalNumber return an empty optional for any text outside their form
 * or range. parseGlyphSlots returns the slots in rising order, or no value together with an error
 * text that starts with the name it was given.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "edit/SlotList.h"
#include "model/StrictNumbers.h"

namespace gw {
namespace {

// Every option, recipe value and CSV column reads whole numbers this way.
TEST(StrictNumbers, AWholeNumberIsAnOptionalMinusAndDigitsAndNothingElse) {
    // "007" still reads as 7, so leading zeros are allowed. "99999999999999999999" must come back
    // empty, not as a wrapped value. A sign other than a leading minus, spaces, an exponent, a
    // point, a hex prefix or a non-ASCII digit each refuse the text.
    const struct {
        const char* text;
        std::optional<int> value;  // within -1000 to 1000
    } cases[] = {
        {"1", 1},           {"0", 0},          {"-4", -4},         {"007", 7},        {"1000", 1000},
        {"1001", {}},       {"-1001", {}},     {" 1", {}},         {"1 ", {}},        {"+1", {}},
        {"1e1", {}},        {"1.0", {}},       {"", {}},           {"-", {}},         {"--1", {}},
        {"0x10", {}},       {"\u0661", {}},    {"99999999999999999999", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseWholeNumber(QString::fromUtf8(c.text), -1000, 1000), c.value);
    }
}

TEST(StrictNumbers, ASizeIsDigitsWithAtMostOneDecimalPoint) {
    // A point needs digits on both sides, so ".5" and "5." are refused. "0.5" and "1000" are
    // refused only because they fall outside 1 to 999, and "inf" and "nan" are refused as text.
    const struct {
        const char* text;
        std::optional<double> value;  // within 1 to 999
    } cases[] = {
        {"12", 12.0}, {"10.5", 10.5}, {"999", 999.0}, {"1000", {}}, {"0.5", {}},  {"1e1", {}}, {"1E1", {}},
        {"+12", {}},  {" 12", {}},    {"12 ", {}},    {".5", {}},   {"5.", {}},   {"1.2.3", {}}, {"", {}},
        {"inf", {}},  {"nan", {}},    {"-12", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseDecimalNumber(QString::fromUtf8(c.text), 1, 999), c.value);
    }
}

// The one slot list of --slots (render and place), a recipe's "slots" and the
// window's "Slots" field.
TEST(SlotList, OneStrictReadingOfSlotsAndRisingRanges) {
    // The slots come back sorted, so "94,17-18,20" gives 17, 18, 20, 94. Spaces around an item are
    // trimmed ("17-18, 40 " is accepted), but spaces inside a range are not, so " 40 - 42" is
    // refused and quoted trimmed as "40 - 42". An overlap such as "40-42,41" counts as a slot
    // given twice.
    const struct {
        const char* text;
        // No accepted case can yield an empty list, which is why an empty list marks a refusal and
        // "" itself is refused as an empty item.
        std::vector<int> chosen;  // empty: refused
        const char* why;         // the refusal's reason
    } cases[] = {
        {"40", {40}, ""},
        {"40-42", {40, 41, 42}, ""},
        {"94,17-18,20", {17, 18, 20, 94}, ""},
        {"1,190", {1, 190}, ""},
        {"40-40", {40}, ""},
        {"40-42,41", {}, "--slots: slot 41 is given twice."},
        {"5,6,5", {}, "--slots: slot 5 is given twice."},
        {" 40 - 42", {}, "--slots: \"40 - 42\" is not a slot or a range of slots from 1 to 190."},
        {"17-18, 40 ", {17, 18, 40}, ""},
        {"40 -42", {}, "--slots: \"40 -42\" is not a slot or a range of slots from 1 to 190."},
        {"+40", {}, "--slots: \"+40\" is not a slot or a range of slots from 1 to 190."},
        {"17--20", {}, "--slots: \"17--20\" is not a slot or a range of slots from 1 to 190."},
        {"-4", {}, "--slots: \"-4\" is not a slot or a range of slots from 1 to 190."},
        {"9-3", {}, "--slots: the range \"9-3\" runs backwards."},
        {"180-191", {}, "--slots: \"180-191\" is not a slot or a range of slots from 1 to 190."},
        {"0", {}, "--slots: \"0\" is not a slot or a range of slots from 1 to 190."},
        {"17-94,,160", {}, "--slots: \"17-94,,160\" has an empty item."},
        {"", {}, "--slots: \"\" has an empty item."},
        {"a", {}, "--slots: \"a\" is not a slot or a range of slots from 1 to 190."},
        {"1e1", {}, "--slots: \"1e1\" is not a slot or a range of slots from 1 to 190."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QString error;
        // "--slots" is the name that prefixes every refusal text checked below.
        const std::optional<std::vector<int>> read = parseGlyphSlots(QString::fromUtf8(c.text), "--slots", error);
        if (c.chosen.empty()) {
            EXPECT_FALSE(read.has_value());
            EXPECT_EQ(error.toStdString(), c.why);
        } else {
            // ASSERT rather than EXPECT, so *read below is only reached when a value is present.
            ASSERT_TRUE(read.has_value()) << error.toStdString();
            EXPECT_EQ(*read, c.chosen);
        }
    }
}

}  // namespace
}  // namespace gw
