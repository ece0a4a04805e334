#pragma once
// What a command answers, and how the answer gets back to the page.
#include <functional>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "util/result.hpp"

namespace rs::bridge {

// Raw bytes for the page. They are held in a string because that is what the
// HTTP answer carries, so a slice read from disk moves through to the web view
// without a copy; a type of its own so that no string turns into bytes (or a
// JSON string) by accident.
struct Bytes {
    std::string data;
};

// What a command answers: a JSON value, or raw bytes that the page receives as an
// ArrayBuffer. A failure is the rejection text.
using Value = std::variant<nlohmann::json, Bytes>;
using Outcome = Result<Value>;

// Called exactly once per call, from any thread; the platform layer delivers it
// to the page on the UI thread.
using Respond = std::function<void(Outcome)>;

}  // namespace rs::bridge
