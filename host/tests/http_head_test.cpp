#include <gtest/gtest.h>

#include "net/http_head.hpp"

namespace {

using rs::net::decoded_path;
using rs::net::parse_request_head;
using rs::net::range_value;
using rs::net::request_target;

TEST(HttpHead, RequestTarget) {
    struct Case {
        const char* head;
        const char* target;
    } cases[] = {
        {"GET /video.mp4 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", "/video.mp4"},
        {"GET   /spaced\t HTTP/1.1\r\n\r\n", "/spaced"},
        {" \tGET\t/tabs HTTP/1.1\r\n", "/tabs"},
        {"GET /no-version", "/no-version"},
        {"POST /any?method=1 HTTP/1.0\n\n", "/any?method=1"},
        {"GET\xC2\xA0/after-nbsp HTTP/1.1\r\n", "/after-nbsp"},  // a text splitter's whitespace
        {"GET /caf\xC3\xA9 HTTP/1.1\r\n", "/caf\xC3\xA9"},
        {"GET\r\n/next-line HTTP/1.1\r\n", "/"},  // only the first line counts
        {"GET\r\n\r\n", "/"},
        {"", "/"},
        {"\r\nGET /x HTTP/1.1\r\n", "/"},
    };
    for (const auto& c : cases) EXPECT_EQ(request_target(c.head), c.target) << c.head;
}

TEST(HttpHead, RangeValue) {
    struct Case {
        const char* head;
        std::optional<std::string> value;
    } cases[] = {
        {"GET /v HTTP/1.1\r\nHost: x\r\n\r\n", std::nullopt},
        {"GET /v HTTP/1.1\r\nRange: bytes=0-\r\n\r\n", "bytes=0-"},
        {"GET /v HTTP/1.1\r\nRANGE:bytes=1-2\r\n\r\n", "bytes=1-2"},
        {"GET /v HTTP/1.1\r\nrAnGe: \t bytes=3-4 \t\r\n\r\n", "bytes=3-4"},
        {"GET /v HTTP/1.1\nRange: bytes=5-6\n\n", "bytes=5-6"},
        {"GET /v HTTP/1.1\r\nRange: bytes=0-1\r\nRange: bytes=7-8\r\n\r\n", "bytes=0-1"},
        {"GET /v HTTP/1.1\r\nRange: a:b\r\n", "a:b"},  // the value starts after the first ":"
        {"GET /v HTTP/1.1\r\nRange:\r\n", ""},
        {"GET /v HTTP/1.1\r\nRange: bytes=0-9", "bytes=0-9"},  // cut short: no line end
        {"Range: bytes=0-1 HTTP/1.1\r\n\r\n", std::nullopt},  // the request line is not a header
        {"GET /v HTTP/1.1\r\nX-Range: bytes=0-1\r\n", std::nullopt},
        {"GET /v HTTP/1.1\r\n Range: bytes=0-1\r\n", std::nullopt},
        {"GET /v HTTP/1.1\r\nRange : bytes=0-1\r\n", std::nullopt},
        {"GET /v HTTP/1.1\r\nRang", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(range_value(c.head), c.value) << c.head;
}

TEST(HttpHead, DecodedPath) {
    struct Case {
        const char* target;
        const char* path;
    } cases[] = {
        {"/video.mp4", "video.mp4"},
        {"/v.mp4?x=1#y", "v.mp4"},
        {"/v.mp4#y?x=1", "v.mp4"},
        {"/a%3Fb.mp4", "a?b.mp4"},  // an escaped "?" is part of the name
        {"///x/y/video.mp4", "x/y/video.mp4"},
        {"/", ""},
        {"", ""},
        {"?only=query", ""},
        {"video.mp4", "video.mp4"},
        {"/%2e%2e/x", "../x"},
        {"/..%2Fsecret", "../secret"},
        {"/%5C..%5Cx", "\\..\\x"},
        {"/%2Fetc%2Fpasswd", "/etc/passwd"},  // decoded slashes are not stripped
        {"/caf%C3%A9.mp4", "caf\xC3\xA9.mp4"},
        {"/match%201.mp4", "match 1.mp4"},
        {"/a+b.mp4", "a+b.mp4"},
        {"/100%.mp4", "100%.mp4"},  // a malformed escape stays as it is
        {"/%FF.mp4", ""},           // not UTF-8 once decoded
        {"/%C3.mp4", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(decoded_path(c.target), c.path) << c.target;
}

TEST(HttpHead, ParseDecodesInvalidUtf8Lossily) {
    const std::string bytes = "GET /a\xFF\xFE.mp4 HTTP/1.1\r\nRange: bytes=\x80" "0-1\r\n\r\n";
    const auto head = parse_request_head(bytes);
    EXPECT_EQ(head.target, "/a\xEF\xBF\xBD\xEF\xBF\xBD.mp4");
    EXPECT_EQ(head.range, "bytes=\xEF\xBF\xBD" "0-1");
    // The replacement characters survive percent-decoding as valid UTF-8, so such a
    // name reaches the folder and is simply not found.
    EXPECT_EQ(decoded_path(head.target), "a\xEF\xBF\xBD\xEF\xBF\xBD.mp4");
}

TEST(HttpHead, ParseTakesEverythingThatArrived) {
    // Bytes after the blank line were read with the head and are parsed with it.
    const auto head = parse_request_head("GET /v HTTP/1.1\r\n\r\nRange: bytes=1-1\r\n");
    EXPECT_EQ(head.target, "/v");
    EXPECT_EQ(head.range, "bytes=1-1");
    EXPECT_EQ(parse_request_head("").target, "/");
    EXPECT_EQ(parse_request_head(std::string("GET /a\0b HTTP/1.1\r\n", 19)).target, std::string("/a\0b", 4));
}

}  // namespace
