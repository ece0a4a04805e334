/*
 * Checks the asset store against an in-memory table whose entries each hold a path,
 * Brotli-compressed bytes, the compressed size and the original size. The tests expect resolve to
 * map a request path to a stored entry through a chain of fallbacks that ends at index.html. They
 * expect serve to decompress the chosen entry and attach a content type, and content_type_for to
 * pick the type from the extension. A missing index and bytes that do not decode must come back as
 * errors.
 */
#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "assets/store.hpp"

namespace {

using rs::assets::Entry;
using rs::assets::Store;

// Builds an in-memory table the way the packer does.
class Table {
public:
    // Compresses at quality 5 with the default window and generic mode, then appends an Entry
    // pointing at the stored path and compressed bytes, so entries are usable only while this
    // Table lives.
    void add(std::string path, const std::string& content) {
        // The buffer is sized from Brotli's worst-case bound, and size is passed in as its
        // capacity; the encoder writes back the number of bytes it produced.
        std::vector<std::uint8_t> out(BrotliEncoderMaxCompressedSize(content.size()) + 16);
        std::size_t size = out.size();
        BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, content.size(),
                              reinterpret_cast<const std::uint8_t*>(content.data()), &size, out.data());
        // Trims the buffer so the entry records the compressed length, not the capacity.
        out.resize(size);
        paths_.push_back(std::move(path));
        data_.push_back(std::move(out));
        entries_.push_back({paths_.back(), data_.back().data(), data_.back().size(), content.size()});
    }
    std::span<const Entry> entries() const { return entries_; }

private:
    // Deques keep earlier elements in place on push_back, so the pointers already held by entries
    // stay valid as more files are added.
    std::deque<std::string> paths_;
    std::deque<std::vector<std::uint8_t>> data_;
    std::vector<Entry> entries_;
};

Table sample() {
    Table t;
    t.add("index.html", "<!doctype html>index");
    t.add("404.html", "not found page");
    t.add("assets/app-1.js", "console.log(1)");
    t.add("docs.html", "docs page");
    t.add("guide/index.html", "guide index");
    t.add("empty.txt", "");
    return t;
}

// The cases fix the order tried: the exact path, then path plus ".html", then path plus
// "/index.html", then index.html for anything left, missing assets included.
TEST(AssetStore, ResolvesWithFallbacks) {
    const Table table = sample();
    const Store store(table.entries());
    struct Case {
        const char* request;
        const char* served;
    } cases[] = {
        {"/", "index.html"},
        {"", "index.html"},
        {"/index.html", "index.html"},
        {"/assets/app-1.js", "assets/app-1.js"},
        {"/404.html", "404.html"},          // a stored file is served, not index.html
        {"/docs", "docs.html"},             // path + ".html"
        {"/guide", "guide/index.html"},     // path + "/index.html"
        {"/guide/", "guide/index.html"},    // trailing "/" stripped first
        {"/app/home", "index.html"},        // a client-side route loads the single page
        {"/app/matches/42/", "index.html"},
        {"/assets/missing.js", "index.html"},
    };
    for (const auto& c : cases) {
        const Entry* e = store.resolve(c.request);
        ASSERT_NE(e, nullptr) << c.request;
        EXPECT_EQ(e->path, c.served) << c.request;
    }
}

// Also covers a zero-length file, which must decompress to an empty string rather than fail.
TEST(AssetStore, ServesDecompressedBytesWithContentType) {
    const Table table = sample();
    const Store store(table.entries());
    auto js = store.serve("/assets/app-1.js");
    ASSERT_TRUE(js.ok()) << js.error();
    EXPECT_EQ(js->bytes, "console.log(1)");
    EXPECT_EQ(js->content_type, "text/javascript");

    auto route = store.serve("/app/home");
    ASSERT_TRUE(route.ok());
    EXPECT_EQ(route->bytes, "<!doctype html>index");
    EXPECT_EQ(route->content_type, "text/html");

    auto empty = store.serve("/empty.txt");
    ASSERT_TRUE(empty.ok()) << empty.error();
    EXPECT_EQ(empty->bytes, "");
}

// Without index.html the fallback has nowhere to land, so an unknown path is an error. The second
// store claims an original size of 10 for four bytes that are not a Brotli stream, and its error
// text must mention corruption.
TEST(AssetStore, MissingIndexAndCorruptDataAreErrors) {
    Table t;
    t.add("a.js", "x");
    const Store store(t.entries());
    EXPECT_FALSE(store.serve("/nothing").ok());

    const unsigned char junk[] = {1, 2, 3, 4};
    const Entry bad[] = {{"index.html", junk, sizeof junk, 10}};
    auto served = Store(bad).serve("/");
    ASSERT_FALSE(served.ok());
    EXPECT_NE(served.error().find("corrupt"), std::string::npos);
}

TEST(AssetStore, ContentTypesByExtension) {
    struct Case {
        const char* path;
        const char* type;
    } cases[] = {
        {"index.html", "text/html"},         {"assets/a.js", "text/javascript"},
        {"assets/a.css", "text/css"},        {"manifest.webmanifest", "application/manifest+json"},
        {"logo.svg", "image/svg+xml"},       {"favicon.ico", "image/x-icon"},
        {"icon-192x192.png", "image/png"},   {"fonts/JetBrainsMono-V.woff2", "font/woff2"},
        {"robots.txt", "text/plain"},        {".build-stamp", "text/plain"},
        {"UPPER.HTML", "text/html"},         {"noext", "application/octet-stream"},
        {"dir.v2/file", "application/octet-stream"},
    };
    for (const auto& c : cases) EXPECT_EQ(rs::assets::content_type_for(c.path), c.type) << c.path;
}

}  // namespace
