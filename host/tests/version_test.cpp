/*
 * Table-driven check of rs::util::version_numbers. Three plain dot-separated decimal numbers come
 * back as an array. Short, long, suffixed, prefixed, empty-part, empty and ten-digit inputs give
 * no value.
 */
#include <gtest/gtest.h>

#include "util/version.hpp"

namespace {

TEST(Version, ThreeNumbersOrNone) {
    using Numbers = std::array<unsigned, 3>;
    struct Case {
        const char* text;
        std::optional<Numbers> numbers;
    } cases[] = {
        {"1.45.0", Numbers{1, 45, 0}},
        {"0.0.1", Numbers{0, 0, 1}},
        {"10.200.3000", Numbers{10, 200, 3000}},
        {"999999999.0.0", Numbers{999999999, 0, 0}},
        {"1000000000.0.0", std::nullopt},  // more digits than an unsigned surely holds
        {"1.45", std::nullopt},
        {"1.45.0.2", std::nullopt},
        {"1.45.0-beta", std::nullopt},
        {"1..0", std::nullopt},
        {"1.45.", std::nullopt},
        {"v1.45.0", std::nullopt},
        {"", std::nullopt},
    };
    // The text is streamed into each expectation, so a failure names the case that broke.
    for (const auto& c : cases) EXPECT_EQ(rs::util::version_numbers(c.text), c.numbers) << c.text;
}

}  // namespace
