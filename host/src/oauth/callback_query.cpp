/*
 * Builds the JSON payloads of a sign-in redirect from a request target or a deep link. parse_query
 * turns the query into a key-to-value map, and each payload function picks fixed keys from it,
 * with absent ones as null. ordered_json keeps the keys in the order they are set.
 */
#include "oauth/callback_query.hpp"

#include "util/percent.hpp"

namespace rs::oauth {
namespace {

// A missing key gives null, while a key present without "=" gives an empty string, so the two stay
// apart.
nlohmann::ordered_json value_or_null(const QueryValues& values, std::string_view key) {
    const auto it = values.find(key);
    return it == values.end() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(it->second);
}

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

// Keys are kept as written and only values are decoded; an empty query still makes one piece,
// stored as key "" with an empty value. For "code=a%2Fb&state" split at "&", code is "a/b" and
// state is empty.
QueryValues parse_query(std::string_view query, std::string_view separators) {
    QueryValues values;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = query.find_first_of(separators, start);
        const std::string_view piece = query.substr(start, end == std::string_view::npos ? end : end - start);
        const std::size_t eq = piece.find('=');
        std::string key(piece.substr(0, eq));
        std::string value = eq == std::string_view::npos ? std::string() : util::percent_decode_utf8(piece.substr(eq + 1));
        values.insert_or_assign(std::move(key), std::move(value));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return values;
}

nlohmann::ordered_json loopback_payload(std::string_view target, const std::string& redirect_uri) {
    const std::size_t q = target.find('?');
    const QueryValues values = parse_query(q == std::string_view::npos ? "" : target.substr(q + 1), "&");
    nlohmann::ordered_json payload;
    payload["code"] = value_or_null(values, "code");
    payload["state"] = value_or_null(values, "state");
    payload["error"] = value_or_null(values, "error");
    payload["redirect_uri"] = redirect_uri;
    return payload;
}

std::optional<nlohmann::ordered_json> deep_link_payload(std::string_view url) {
    // Both checks look for the text anywhere in the URL, not only in its path or query.
    if (!contains(url, "auth/callback") && !contains(url, "oauth2redirect")) return std::nullopt;
    if (!contains(url, "code=") && !contains(url, "error=") && !contains(url, "access_token=") &&
        !contains(url, "identity_token=")) {
        return std::nullopt;
    }
    std::size_t split = url.find('?');
    if (split == std::string_view::npos) split = url.find('#');
    const std::string_view base = url.substr(0, split);
    const std::string_view query = split == std::string_view::npos ? std::string_view() : url.substr(split + 1);
    const QueryValues values = parse_query(query, "&#");

    nlohmann::ordered_json payload;
    payload["code"] = value_or_null(values, "code");
    payload["state"] = value_or_null(values, "state");
    payload["error"] = value_or_null(values, "error");
    payload["redirect_uri"] = std::string(base);
    for (const char* key : {"access_token", "refresh_token", "identity_token", "exists", "whitelisted", "email",
                            "first_name", "last_name"}) {
        payload[key] = value_or_null(values, key);
    }
    return payload;
}

}  // namespace rs::oauth
