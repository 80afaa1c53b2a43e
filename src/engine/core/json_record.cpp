#include "engine/core/json_record.h"

#include <charconv>

namespace engine {
namespace json_record_detail {

Json FloatToJson(float value) {
    if (!std::isfinite(value)) return Json(static_cast<double>(value));  // dumped as null
    // Widening 0.1f gives 0.100000001490116...; going through the float's shortest decimal
    // form keeps the text as short as the value deserves, and it reads back to the same float.
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double widened = static_cast<double>(value);
    std::from_chars(buffer, written.ptr, widened);
    return Json(widened);
}

std::string Where(const std::string& path) {
    return path.empty() ? std::string("top level") : "member '" + path + "'";
}

Status TypeError(const std::string& path, const char* expected, const char* found) {
    return Status::Error(StatusCode::Invalid, "record JSON: " + Where(path) + ": expected " +
                                                  expected + ", found " + found);
}

Status RangeError(const std::string& path, const char* target) {
    return Status::Error(StatusCode::Invalid,
                         "record JSON: " + Where(path) + ": number out of range for " + target);
}

}  // namespace json_record_detail

Status JsonRecord::CheckBounds(std::string_view text, std::size_t maxBytes, int maxDepth) {
    if (text.size() > maxBytes) {
        return Status::Error(StatusCode::Invalid, "JSON text of " + std::to_string(text.size()) +
                                                      " bytes is over the limit of " +
                                                      std::to_string(maxBytes) + " bytes");
    }
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) {
                return Status::Error(StatusCode::Invalid,
                                     "JSON nested deeper than " + std::to_string(maxDepth) +
                                         " levels at byte " + std::to_string(i));
            }
        } else if (c == ']' || c == '}') {
            --depth;  // unbalanced text is the parser's to report
        }
    }
    return Status::Ok();
}

Status JsonRecord::ParseError(const nlohmann::json::exception& e) {
    // Drop the library's "[json.exception.parse_error.101] " tag; keep position and reason.
    std::string_view what = e.what();
    if (const auto close = what.find("] "); what.starts_with("[json.") && close != what.npos) {
        what.remove_prefix(close + 2);
    }
    return Status::Error(StatusCode::Invalid, "malformed JSON: " + std::string(what));
}

}  // namespace engine
