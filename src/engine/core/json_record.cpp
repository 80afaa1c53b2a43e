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

}  // namespace engine
