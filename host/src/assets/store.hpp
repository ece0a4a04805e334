#pragma once
// The web UI compiled into the program, served by path the way a static host
// would, with the single-page fallback to index.html.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "assets/table.hpp"
#include "util/result.hpp"

namespace rs::assets {

struct Asset {
    std::string path;  // the entry actually served, after fallbacks
    std::string content_type;
    std::string bytes;
};

// Serves the compressed asset table. Lookups fall back so that every client-side
// route of the single-page UI loads index.html.
class Store {
public:
    explicit Store(std::span<const Entry> table);

    // The entry a request path resolves to, or nullptr when even index.html is missing.
    const Entry* resolve(std::string_view request_path) const;

    // Resolves and decompresses; an error only for a missing index or a corrupt entry.
    Result<Asset> serve(std::string_view request_path) const;

private:
    const Entry* find(std::string_view path) const;
    std::unordered_map<std::string_view, const Entry*> by_path_;
};

std::string_view content_type_for(std::string_view path);

Result<std::string> brotli_decompress(const unsigned char* data, std::size_t size,
                                      std::size_t expected_size);

}  // namespace rs::assets
