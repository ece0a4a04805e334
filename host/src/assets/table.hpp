#pragma once
// One entry of the compiled asset table. The table itself is generated at build
// time from the web UI's build output (see tools/pack_assets.cpp).
#include <cstddef>
#include <span>
#include <string_view>

namespace rs::assets {

struct Entry {
    std::string_view path;  // below the web root, without a leading "/": "index.html"
    const unsigned char* compressed;
    std::size_t compressed_size;
    std::size_t size;  // decompressed
};

// The web UI compiled into this program.
std::span<const Entry> web_ui_table();

}  // namespace rs::assets
