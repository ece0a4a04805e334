/*
 * Checks that status_text pairs a code with its reason phrase, or with a fixed placeholder text
 * when the code has none.
 */
#include <gtest/gtest.h>

#include <utility>

#include "net/status_text.hpp"

namespace {

TEST(StatusText, ReasonPhrasesAndUnknownCodes) {
    // 299 and 599 have no phrase, so they take the "<unknown status code>" placeholder.
    const std::pair<long, const char*> cases[] = {
        {200, "200 OK"},
        {203, "203 Non-Authoritative Information"},
        {302, "302 Found"},
        {401, "401 Unauthorized"},
        {403, "403 Forbidden"},
        {404, "404 Not Found"},
        {413, "413 Content Too Large"},
        {416, "416 Range Not Satisfiable"},
        {429, "429 Too Many Requests"},
        {451, "451 Unavailable For Legal Reasons"},
        {500, "500 Internal Server Error"},
        {511, "511 Network Authentication Required"},
        {299, "299 <unknown status code>"},
        {599, "599 <unknown status code>"},
    };
    for (const auto& [code, text] : cases) EXPECT_EQ(rs::net::status_text(code), text);
}

}  // namespace
