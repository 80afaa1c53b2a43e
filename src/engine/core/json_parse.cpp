/*
 * Turns text into a JSON value in two passes: a scan that checks length and bracket depth, then
 * the library's parser, which runs only if the scan succeeds. The scan does not check syntax, so
 * malformed text can pass it and be refused by the parser. Both passes report through Refuse,
 * which gives their errors one status code and prefix form.
 */
#include "engine/core/json_parse.h"

#include <string>

namespace engine {
namespace {

Status Refuse(std::string_view source, const std::string& what) {
    std::string message;
    if (!source.empty()) {
        message = source;
        message += ": ";
    }
    message += what;
    return Status::Error(StatusCode::Invalid, std::move(message));
}

}  // namespace

Status CheckJsonBounds(std::string_view text, std::string_view source, JsonLimits limits) {
    if (text.size() > limits.maxBytes) {
        return Refuse(source, "JSON text of " + std::to_string(text.size()) +
                                  " bytes is over the limit of " + std::to_string(limits.maxBytes) +
                                  " bytes");
    }
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so \" does not end the string and a bracket after
                // it stays text.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With maxDepth 1, "[[" reaches depth 1 at byte 0, which is allowed, and 2 at byte 1,
            // which is refused.
            if (++depth > limits.maxDepth) {
                return Refuse(source, "JSON nested deeper than " + std::to_string(limits.maxDepth) +
                                          " levels at byte " + std::to_string(i));
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closer is the parser's to report; it stops there, before any opener
            // that follows, so counting from zero again keeps the bound.
            --depth;
        }
    }
    return Status::Ok();
}

template <class J>
Result<J> ParseJson(std::string_view text, std::string_view source, JsonLimits limits) {
    if (Status s = CheckJsonBounds(text, source, limits); !s) return s;
    try {
        // The library throws on malformed text; its exception type is shared by json and
        // ordered_json, so one handler serves both.
        return J::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        // Drop the library's "[json.exception.parse_error.101] " tag; keep position and reason.
        std::string_view what = e.what();
        if (const auto close = what.find("] "); what.starts_with("[json.") && close != what.npos) {
            what.remove_prefix(close + 2);
        }
        // The view points into text owned by e, so it is copied before the handler ends.
        return Refuse(source, "malformed JSON: " + std::string(what));
    }
}

// The template body is visible only here, so another J needs its own instantiation beside these
// two.
template Result<nlohmann::json> ParseJson<nlohmann::json>(std::string_view, std::string_view,
                                                          JsonLimits);
template Result<nlohmann::ordered_json> ParseJson<nlohmann::ordered_json>(std::string_view,
                                                                          std::string_view,
                                                                          JsonLimits);

}  // namespace engine
