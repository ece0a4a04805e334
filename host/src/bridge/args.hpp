#pragma once
// Decoding of a command's named arguments from its JSON object, with the bridge's
// exact rejection texts. A command runs only when all its arguments decode.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "util/result.hpp"

namespace rs::bridge {

enum class ArgType {
    String,          // required string
    OptionalString,  // string, absent or null
    U64,             // required unsigned 64-bit integer
    U32,             // required unsigned 32-bit integer
    F64,             // required number
    OptionalJson,    // any JSON value, absent or null
};

struct ArgSpec {
    std::string_view key;
    ArgType type;
};

// The validated arguments of one call. Accessors assume the key was declared with
// the matching type; decode_args guarantees that.
class Args {
public:
    Args() = default;
    explicit Args(nlohmann::json object) : object_(std::move(object)) {}

    const std::string& str(std::string_view key) const;
    std::optional<std::string> opt_str(std::string_view key) const;
    std::uint64_t u64(std::string_view key) const;
    std::uint32_t u32(std::string_view key) const;
    double f64(std::string_view key) const;
    // The value, or null when absent.
    const nlohmann::json& json(std::string_view key) const;

private:
    nlohmann::json object_ = nlohmann::json::object();
};

// Checks keys in the declared order; the first failure wins. Extra keys are ignored.
Result<Args> decode_args(std::string_view command, std::span<const ArgSpec> specs,
                         const nlohmann::json& object);

// Parses a call body: an empty body means no arguments; anything else must be a
// JSON object.
Result<nlohmann::json> parse_call_body(std::string_view command, std::string_view body);

}  // namespace rs::bridge
