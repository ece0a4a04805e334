#pragma once
// What a command answers, and how the answer gets back to the page.
#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "util/result.hpp"

namespace rs::bridge {

using Bytes = std::vector<std::uint8_t>;

// What a command answers: a JSON value, or raw bytes that the page receives as an
// ArrayBuffer. A failure is the rejection text.
using Value = std::variant<nlohmann::json, Bytes>;
using Outcome = Result<Value>;

// Called exactly once per call, from any thread; the platform layer delivers it
// to the page on the UI thread.
using Respond = std::function<void(Outcome)>;

}  // namespace rs::bridge
