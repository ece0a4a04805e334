#pragma once
// Turning a sign-in redirect into the "oauth-callback" event payload.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace rs::oauth {

using QueryValues = std::map<std::string, std::string, std::less<>>;

// Splits at every separator character, then each piece at its first "=";
// values are percent-decoded ("+" stays "+"; invalid UTF-8 gives an empty
// value). A repeated key keeps its last value.
QueryValues parse_query(std::string_view query, std::string_view separators);

// Payload of a redirect that reached the loopback listener: code, state, error,
// redirect_uri.
nlohmann::ordered_json loopback_payload(std::string_view target, const std::string& redirect_uri);

// Payload of a sign-in deep link with all twelve fields, or none when the link
// is not a sign-in result.
std::optional<nlohmann::ordered_json> deep_link_payload(std::string_view url);

}  // namespace rs::oauth
