/*
 * Serves the web UI from a table of Brotli-compressed entries. The constructor indexes entries by
 * path, and resolve maps a request path to an entry, with fallbacks ending at index.html. serve
 * decompresses that entry and pairs it with a content type chosen by extension. The map keys are
 * string_views and its values are pointers into the table, so the table must outlive the Store.
 */
#include "assets/store.hpp"

#include <brotli/decode.h>

#include <array>
#include <utility>

namespace rs::assets {

Store::Store(std::span<const Entry> table) {
    by_path_.reserve(table.size());
    for (const Entry& e : table) by_path_.emplace(e.path, &e);
}

const Entry* Store::find(std::string_view path) const {
    auto it = by_path_.find(path);
    return it == by_path_.end() ? nullptr : it->second;
}

const Entry* Store::resolve(std::string_view request_path) const {
    std::string_view path = request_path;
    // Example: "/videos/" trims to "videos", then the lookups try "videos", "videos.html",
    // "videos/index.html" and finally "index.html". Only one trailing slash is removed, but every
    // leading one is.
    if (!path.empty() && path.back() == '/') path.remove_suffix(1);
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return find("index.html");

    if (const Entry* e = find(path)) return e;
    std::string candidate(path);
    if (const Entry* e = find(candidate + ".html")) return e;
    if (const Entry* e = find(candidate + "/index.html")) return e;
    return find("index.html");
}

Result<Asset> Store::serve(std::string_view request_path) const {
    const Entry* entry = resolve(request_path);
    // Null is possible only when index.html itself is absent, since resolve falls back to it last.
    if (entry == nullptr) return fail("asset store has no index.html");
    auto bytes = brotli_decompress(entry->compressed, entry->compressed_size, entry->size);
    if (!bytes) return fail("asset " + std::string(entry->path) + ": " + bytes.error());
    return Asset{std::string(entry->path), std::string(content_type_for(entry->path)),
                 std::move(bytes).value()};
}

std::string_view content_type_for(std::string_view path) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 22> kTypes{{
        {".html", "text/html"},
        {".js", "text/javascript"},
        {".mjs", "text/javascript"},
        {".css", "text/css"},
        {".json", "application/json"},
        {".map", "application/json"},
        {".webmanifest", "application/manifest+json"},
        {".svg", "image/svg+xml"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".webp", "image/webp"},
        {".gif", "image/gif"},
        {".ico", "image/x-icon"},
        {".woff2", "font/woff2"},
        {".woff", "font/woff"},
        {".ttf", "font/ttf"},
        {".txt", "text/plain"},
        {".build-stamp", "text/plain"},
        {".wasm", "application/wasm"},
        {".mp4", "video/mp4"},
        {".xml", "application/xml"},
    }};
    // The extension comes from the last path segment only, so with "a.b/file" the dot in "a.b" is
    // ignored and the type is application/octet-stream. Upper-case ASCII letters are lowered
    // before comparing, so "LOGO.PNG" gives image/png.
    const auto slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // rfind takes the last dot, so "app.js.map" gives application/json. A file named
    // ".build-stamp" has a dot at position 0, so its whole name is the extension.
    const auto dot = name.rfind('.');
    if (dot != std::string_view::npos) {
        const std::string_view ext = name.substr(dot);
        for (const auto& [suffix, type] : kTypes) {
            if (ext.size() != suffix.size()) continue;
            bool same = true;
            for (std::size_t i = 0; i < ext.size() && same; ++i) {
                char c = ext[i];
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
                same = c == suffix[i];
            }
            if (same) return type;
        }
    }
    return "application/octet-stream";
}

Result<std::string> brotli_decompress(const unsigned char* data, std::size_t size,
                                      std::size_t expected_size) {
    // The buffer is sized from the table's recorded size, and decoded must come back equal to it.
    // Output that is shorter, or too long to fit, is reported as corrupt.
    std::string out(expected_size, '\0');
    std::size_t decoded = expected_size;
    const auto status = BrotliDecoderDecompress(
        size, data, &decoded, reinterpret_cast<std::uint8_t*>(out.data()));
    if (status != BROTLI_DECODER_RESULT_SUCCESS || decoded != expected_size) {
        return fail("corrupt compressed data");
    }
    return out;
}

}  // namespace rs::assets
