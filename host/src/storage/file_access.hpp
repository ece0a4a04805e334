#pragma once
// Reading files the user picked, for uploads: size, one slice, or the whole file
// as Base64. Paths are used exactly as given.
#include <cstdint>
#include <string>

#include "util/result.hpp"

namespace rs::storage {

inline constexpr std::uint64_t kMaxChunkLength = 64ull * 1024 * 1024;

Result<std::uint64_t> file_size(const std::string& path);

// Up to length bytes from offset; fewer at the end of the file, none past it.
// The bytes come in a string so that they can move, uncopied, into the answer.
Result<std::string> read_chunk(const std::string& path, std::uint64_t offset, std::uint64_t length);

Result<std::string> read_as_base64(const std::string& path);

}  // namespace rs::storage
