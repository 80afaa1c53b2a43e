#pragma once
// ParseJson: the one way outside text becomes JSON. Level files, input scripts, stored
// records, data assets and web answers all come through here, so every one of them has
// the same bounds and the same kind of message.
//
// The text is untrusted. Before anything is built it is refused when it is longer than
// `limits.maxBytes` or when its arrays and objects nest deeper than `limits.maxDepth`
// (a deep text would otherwise build a value that copying or printing walks recursively,
// and a few hundred thousand levels overflow the stack). Brackets inside strings are text,
// not nesting. Malformed JSON, bytes that are not UTF-8 inside strings included, is an
// error with the parser's position.
//
// Every error is Invalid and its message starts with `source` (the file's path, the
// preference key, the URL; leave it empty when the caller adds its own prefix):
//     "assets/levels/03.json: JSON nested deeper than 64 levels at byte 1200"
//     "user.dat: malformed JSON: syntax error while parsing value ... at line 1, column 9"
//
// Usage:
//     Result<nlohmann::json> doc = engine::ParseJson(text, path);
//     Result<nlohmann::ordered_json> kept = engine::ParseJson<nlohmann::ordered_json>(text, key);

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/status.h"

namespace engine {

struct JsonLimits {
    static constexpr std::size_t DEFAULT_MAX_BYTES = 4u << 20;
    static constexpr int DEFAULT_MAX_DEPTH = 64;

    std::size_t maxBytes = DEFAULT_MAX_BYTES;
    int maxDepth = DEFAULT_MAX_DEPTH;  // 1: a flat array or object, no containers inside
};

// J is nlohmann::json or nlohmann::ordered_json (the record serialiser keeps member order).
template <class J = nlohmann::json>
Result<J> ParseJson(std::string_view text, std::string_view source, JsonLimits limits = {});

// The size and depth checks of ParseJson alone, without building anything.
Status CheckJsonBounds(std::string_view text, std::string_view source, JsonLimits limits = {});

extern template Result<nlohmann::json> ParseJson<nlohmann::json>(std::string_view, std::string_view,
                                                                 JsonLimits);
extern template Result<nlohmann::ordered_json> ParseJson<nlohmann::ordered_json>(std::string_view,
                                                                                 std::string_view,
                                                                                 JsonLimits);

}  // namespace engine
