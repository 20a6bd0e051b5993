/*
 * Checks that fileNameOf returns the text after the last separator, and empty text when there is
 * no separator or the path ends with one. Only the given separator counts, and without one the
 * platform's own is used.
 */
#include <string>

#include <gtest/gtest.h>

#include "rcf/FileNameOf.h"

namespace gw {
namespace {

TEST(FileNameOf, TakesWhatFollowsTheLastSeparator) {
    struct Case {
        std::string path;
        char separator;
        std::string name;
    };
    // A path written with the other platform's separator has no separator at all, so it gives
    // empty text.
    const Case cases[] = {
        {"D:\\fonts\\big.rcf", '\\', "big.rcf"},
        {"/a/b.rcf", '/', "b.rcf"},
        {"big.rcf", '\\', ""},          // no separator at all
        {"big.rcf", '/', ""},
        {"D:\\fonts\\", '\\', ""},      // ends with one
        {"/a/b/", '/', ""},
        {"", '/', ""},
        {"/", '/', ""},
        {"/a/b.rcf", '\\', ""},          // the other separator is an ordinary character
        {"D:\\fonts\\big.rcf", '/', ""},
        {"C:\\x/y\\z.rcf", '\\', "z.rcf"},
        {"/x\\y/z\\w.rcf", '/', "z\\w.rcf"},
    };
    for (const Case& c : cases) EXPECT_EQ(fileNameOf(c.path, c.separator), c.name) << c.path << " " << c.separator;
}

TEST(FileNameOf, UsesThePlatformSeparator) {
#ifdef _WIN32
    EXPECT_EQ(fileNameOf("D:\\fonts\\big.rcf"), "big.rcf");
#else
    EXPECT_EQ(fileNameOf("/home/me/fonts/big.rcf"), "big.rcf");
    EXPECT_EQ(fileNameOf("D:\\fonts\\big.rcf"), "");
#endif
}

}  // namespace
}  // namespace gw
