/*
 * Validates the JSON body of a bridge call against a list of argument specs, then reads typed
 * values out of it. parse_call_body turns the body into an object, and decode_args checks each
 * spec's key for presence and type. The Args getters dereference the found key without checking,
 * so they rely on that prior decode. Error texts share one format, built by describe, invalid_type
 * and invalid_value.
 */
#include "bridge/args.hpp"

#include <limits>

namespace rs::bridge {
namespace {

using nlohmann::json;

// How a decoder describes what it found, in the words the web UI already knows
// from the bridge's messages (for example "invalid type: integer `5`").
std::string describe(const json& v) {
    // Example: the value 5 gives integer `5`, and "x" gives string "x", with its JSON quotes kept
    // by dump.
    switch (v.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return std::string("boolean `") + (v.get<bool>() ? "true" : "false") + "`";
        case json::value_t::number_integer: return "integer `" + std::to_string(v.get<std::int64_t>()) + "`";
        case json::value_t::number_unsigned: return "integer `" + std::to_string(v.get<std::uint64_t>()) + "`";
        case json::value_t::number_float: return "floating point `" + v.dump() + "`";
        case json::value_t::string: return "string " + v.dump();
        case json::value_t::array: return "sequence";
        case json::value_t::object: return "map";
        default: return "value";
    }
}

std::string invalid_type(const json& v, std::string_view expected) {
    return "invalid type: " + describe(v) + ", expected " + std::string(expected);
}

std::string invalid_value(const json& v, std::string_view expected) {
    return "invalid value: " + describe(v) + ", expected " + std::string(expected);
}

// Empty when the value fits the type, else the decoder's message.
std::string check(const json& v, ArgType type) {
    switch (type) {
        case ArgType::String:
            return v.is_string() ? "" : invalid_type(v, "a string");
        case ArgType::OptionalString:
            return v.is_null() || v.is_string() ? "" : invalid_type(v, "a string");
        case ArgType::U64:
        case ArgType::U32: {
            const std::string_view name = type == ArgType::U64 ? "u64" : "u32";
            // When nlohmann parses text, it stores non-negative integers as unsigned. A signed
            // integer here is therefore negative, which is reported as an invalid value rather
            // than an invalid type. For u32, 4294967296 is also an invalid value. A float such as
            // 1.0 is an invalid type.
            if (v.is_number_unsigned()) {
                if (type == ArgType::U32 &&
                    v.get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max()) {
                    return invalid_value(v, name);
                }
                return "";
            }
            if (v.is_number_integer()) return invalid_value(v, name);  // negative
            return invalid_type(v, name);
        }
        case ArgType::F64:
            // Any JSON number passes, integers included.
            return v.is_number() ? "" : invalid_type(v, "f64");
        case ArgType::OptionalJson:
            // Every value, null included, is accepted.
            return "";
    }
    // Reached only for an ArgType value outside the listed enumerators.
    return "unknown argument type";
}

bool optional(ArgType type) {
    return type == ArgType::OptionalString || type == ArgType::OptionalJson;
}

// A static null, so that json() can return a reference when the key is missing.
const json& null_json() {
    static const json kNull;
    return kNull;
}

}  // namespace

Result<json> parse_call_body(std::string_view command, std::string_view body) {
    // A body that is empty or only whitespace counts as no arguments and becomes {}.
    if (body.find_first_not_of(" \t\r\n") == std::string_view::npos) return json::object();
    // With exceptions off, malformed JSON yields a discarded value instead of a throw.
    json parsed = json::parse(body, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        return fail("invalid args for command `" + std::string(command) +
                    "`: the arguments are not valid JSON");
    }
    // Example: the body [1] fails with "invalid type: sequence, expected a map of named
    // arguments".
    if (!parsed.is_object()) {
        return fail("invalid args for command `" + std::string(command) + "`: " +
                    invalid_type(parsed, "a map of named arguments"));
    }
    return parsed;
}

Result<Args> decode_args(std::string_view command, std::span<const ArgSpec> specs,
                         const json& object) {
    // Keys in the object that no spec names are ignored. The first failing spec stops decoding.
    for (const ArgSpec& spec : specs) {
        const auto it = object.find(spec.key);
        if (it == object.end()) {
            // A missing optional key passes, but a present OptionalString must still be null or a
            // string.
            if (optional(spec.type)) continue;
            return fail("command " + std::string(command) + " missing required key " +
                        std::string(spec.key));
        }
        if (std::string why = check(*it, spec.type); !why.empty()) {
            return fail("invalid args `" + std::string(spec.key) + "` for command `" +
                        std::string(command) + "`: " + why);
        }
    }
    return Args(object);
}

const std::string& Args::str(std::string_view key) const {
    // Precondition: decode_args has checked this key as a String spec.
    return object_.find(key)->get_ref<const std::string&>();
}

std::optional<std::string> Args::opt_str(std::string_view key) const {
    const auto it = object_.find(key);
    // An absent key and a null value both give nullopt.
    if (it == object_.end() || it->is_null()) return std::nullopt;
    return it->get<std::string>();
}

std::uint64_t Args::u64(std::string_view key) const { return object_.find(key)->get<std::uint64_t>(); }

std::uint32_t Args::u32(std::string_view key) const {
    // Once decode_args has checked the value against the u32 maximum, the cast cannot truncate.
    return static_cast<std::uint32_t>(object_.find(key)->get<std::uint64_t>());
}

// get<double> also converts integer JSON values, which the F64 check accepts.
double Args::f64(std::string_view key) const { return object_.find(key)->get<double>(); }

const json& Args::json(std::string_view key) const {
    const auto it = object_.find(key);
    return it == object_.end() ? null_json() : *it;
}

}  // namespace rs::bridge
