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

std::string TypeReason(const char* expected, const char* found) {
    return std::string("expected ") + expected + ", found " + found;
}

std::string RangeReason(const char* target) {
    return std::string("number out of range for ") + target;
}

Status Bad(const std::string& path, std::string reason, RecordProblems* problems) {
    if (problems) {
        problems->push_back({path, std::move(reason)});
        return Status::Ok();
    }
    return Status::Error(StatusCode::Invalid, "record JSON: " + Where(path) + ": " + reason);
}

}  // namespace json_record_detail

}  // namespace engine
