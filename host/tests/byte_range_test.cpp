/*
 * Tests the parser for HTTP Range header values against a resource size. It expects the first
 * range in the set that overlaps the resource, clamped to the last byte, or nullopt when none
 * overlaps or any element is malformed. ByteRange holds inclusive first and last offsets.
 */
#include <gtest/gtest.h>

#include <limits>

#include "net/byte_range.hpp"

namespace {

using rs::net::ByteRange;
using rs::net::first_satisfiable_range;

// The largest size: a range covering all of it ends at kMax - 1, and its length is exactly kMax.
constexpr auto kMax = std::numeric_limits<std::uint64_t>::max();

// Worked example: "bytes=-100" on 1000 bytes is the last 100, so first = 1000 - 100 = 900 and last
// = 999. Numbers too large for 64 bits are not errors: a huge end clamps to 999, a huge suffix
// covers the whole file, and a huge start lies past the end, so nothing overlaps.
TEST(ByteRange, FirstSatisfiableRange) {
    struct Case {
        const char* value;
        std::uint64_t size;
        std::optional<ByteRange> range;
    } cases[] = {
        // The three forms, and clamping to the end.
        {"bytes=0-", 1000, ByteRange{0, 999}},
        {"bytes=0-0", 1000, ByteRange{0, 0}},
        {"bytes=10-19", 1000, ByteRange{10, 19}},
        {"bytes=900-5000", 1000, ByteRange{900, 999}},
        {"bytes=999-", 1000, ByteRange{999, 999}},
        {"bytes=-100", 1000, ByteRange{900, 999}},
        {"bytes=-1", 1000, ByteRange{999, 999}},
        {"bytes=-5000", 1000, ByteRange{0, 999}},  // a suffix longer than the file is all of it
        {"bytes=0-99999999999999999999999", 1000, ByteRange{0, 999}},
        {"bytes=-99999999999999999999999", 1000, ByteRange{0, 999}},
        {"bytes=0-18446744073709551615", kMax, ByteRange{0, kMax - 1}},
        // Nothing overlaps the file.
        {"bytes=1000-", 1000, std::nullopt},
        {"bytes=1000-2000", 1000, std::nullopt},
        {"bytes=99999999999999999999999-", 1000, std::nullopt},
        {"bytes=-0", 1000, std::nullopt},
        {"bytes=0-", 0, std::nullopt},
        {"bytes=-5", 0, std::nullopt},
        // Sets: the first satisfiable one wins, the rest are still checked.
        {"bytes=0-1,5-6", 1000, ByteRange{0, 1}},
        {"bytes=5000-,-10", 1000, ByteRange{990, 999}},
        {"bytes=-0,7-7", 1000, ByteRange{7, 7}},
        {"bytes=1000-,2000-", 1000, std::nullopt},
        {"bytes=0-1,x", 1000, std::nullopt},
        {"bytes=0-1,3-2", 1000, std::nullopt},
        // The list rule: empty elements and whitespace around commas.
        {"bytes=0-1 , 5-6", 1000, ByteRange{0, 1}},
        {"bytes=,,3-4,", 1000, ByteRange{3, 4}},
        {"bytes=\t3-4", 1000, ByteRange{3, 4}},
        {"bytes=", 1000, std::nullopt},
        {"bytes=,", 1000, std::nullopt},
        {"bytes= , ", 1000, std::nullopt},
        // Malformed: all 416, whatever else the set holds.
        {"Bytes=0-1", 1000, std::nullopt},
        {"BYTES=0-1", 1000, std::nullopt},
        {"bytes =0-1", 1000, std::nullopt},
        {"items=0-1", 1000, std::nullopt},
        {"0-1", 1000, std::nullopt},
        {"", 1000, std::nullopt},
        {"bytes=5-3", 1000, std::nullopt},
        {"bytes=5000-3", 1000, std::nullopt},
        {"bytes=0 -1", 1000, std::nullopt},
        {"bytes=0- 1", 1000, std::nullopt},
        {"bytes=1", 1000, std::nullopt},
        {"bytes=-", 1000, std::nullopt},
        {"bytes=--1", 1000, std::nullopt},
        {"bytes=1-2-3", 1000, std::nullopt},
        {"bytes=+1-2", 1000, std::nullopt},
        {"bytes=0x1-2", 1000, std::nullopt},
        {"bytes=\xD9\xA1-2", 1000, std::nullopt},  // only ASCII digits
    };
    for (const auto& c : cases) {
        const auto got = first_satisfiable_range(c.value, c.size);
        // Presence must agree before the bounds are compared; when both are empty nothing more is
        // checked.
        EXPECT_EQ(got.has_value(), c.range.has_value()) << c.value << " size " << c.size;
        if (got && c.range) {
            EXPECT_EQ(got->first, c.range->first) << c.value;
            EXPECT_EQ(got->last, c.range->last) << c.value;
        }
    }
}

// Length is last - first + 1, so 900..999 gives 100; 0..kMax-1 gives kMax, which still fits in the
// type.
TEST(ByteRange, LengthCountsBothEnds) {
    EXPECT_EQ((ByteRange{0, 0}).length(), 1u);
    EXPECT_EQ((ByteRange{900, 999}).length(), 100u);
    EXPECT_EQ((ByteRange{0, kMax - 1}).length(), kMax);
}

}  // namespace
