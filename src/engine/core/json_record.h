#pragma once
// The record serialiser: plain structs to compact JSON and back.
//
// Declaring a record: write the struct with default member initialisers, then, at
// namespace scope in the struct's own namespace, list its members in declaration order:
//
//     struct UserData {
//         bool vip = false;
//         int32_t coins = 0;
//         std::string playerName = "Player";
//     };
//     ANTLINE_RECORD(UserData, vip, coins, playerName)
//
// Member types: bool, any integer type, enums (as their integer), float, double,
// std::string, std::vector<T> and std::map<std::string, T> of any supported T, and other
// records. Anything else stops the build with a message.
//
// Writing (ToJson): one compact JSON object, members in the order listed, floats in their
// shortest round-tripping form (0.1f is written 0.1). Strings that are not valid UTF-8 have
// their bad bytes replaced by U+FFFD. A NaN or infinite float is written as null, and null
// is read back into a float or double as NaN, so such a record still round-trips.
//
// Reading (FromJson): the text is untrusted. Texts over MAX_TEXT_BYTES or nested deeper
// than MAX_DEPTH are refused before parsing. Reading starts from a default-constructed
// record, so members missing from the text keep their defaults (also inside nested
// records; vector elements and map values start from their type's default). Members the
// record does not have are ignored. Malformed text, a member of the wrong JSON type, an
// integer out of its member's range or a fractional number for an integer is an error
// whose message names the member's path ("items[2].coins") or the parse position; the
// partly read record is then dropped. FromJsonPartly keeps it instead, listing the members
// that did not read; records stored under a preference key are read that way through
// StoredRecord (engine/storage/stored_record.h).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/json_parse.h"
#include "engine/core/status.h"

namespace engine {

// One member of a stored record that did not read: its path ("coins", "items[2].count";
// empty for the whole text) and why.
struct RecordProblem {
    std::string member;
    std::string reason;
};
using RecordProblems = std::vector<RecordProblem>;

namespace json_record_detail {

using Json = nlohmann::ordered_json;

struct NullVisitor {
    template <class V>
    void operator()(const char*, V&) const {}
};

template <class T>
concept Record = requires(T& record) {
    AntlineRecordVisit(record, NullVisitor{});
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsStringMap : std::false_type {};
template <class V, class C, class A>
struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type {};

template <class T>
inline constexpr bool UNSUPPORTED = false;

Json FloatToJson(float value);
// "top level" or "member 'items[2].coins'".
std::string Where(const std::string& path);
std::string TypeReason(const char* expected, const char* found);
std::string RangeReason(const char* target);
// A member that does not read. Strict reads (problems == nullptr) stop with an error naming
// it; partial reads list it, leave it as it was (its default) and go on.
Status Bad(const std::string& path, std::string reason, RecordProblems* problems);

template <class T>
Json Write(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return FloatToJson(value);
    } else if constexpr (std::is_same_v<T, double>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& element : value) array.push_back(Write(element));
        return array;
    } else if constexpr (IsStringMap<T>::value) {
        Json object = Json::object();
        for (const auto& [key, element] : value) object[key] = Write(element);
        return object;
    } else if constexpr (Record<T>) {
        Json object = Json::object();
        AntlineRecordVisit(value, [&object](const char* name, const auto& member) {
            object[name] = Write(member);
        });
        return object;
    } else {
        static_assert(UNSUPPORTED<T>,
                      "JsonRecord: unsupported member type; use bool, integers, enums, float, "
                      "double, std::string, std::vector, std::map<std::string, T> or a struct "
                      "declared with ANTLINE_RECORD");
        return {};
    }
}

// True when `value` is finite and rounds to a finite T. For float the cut is the midpoint
// between FLT_MAX and 2^128: the shortest text of FLT_MAX ("3.4028235e+38") reads as a
// double slightly above FLT_MAX, and must still read back as FLT_MAX.
template <class T>
bool FitsIn(double value) {
    if constexpr (std::is_same_v<T, float>) return std::fabs(value) < 0x1.ffffffp127;
    return std::isfinite(value);
}

// Reads an integer into `out` only when it fits; otherwise `out` is left as it was.
template <class T, class J>
Status ReadInteger(const J& json, T& out, const std::string& path, RecordProblems* problems) {
    if (json.is_number_unsigned()) {
        const auto v = json.template get<std::uint64_t>();
        if (!std::in_range<T>(v)) return Bad(path, RangeReason("this integer member"), problems);
        out = static_cast<T>(v);
    } else if (json.is_number_integer()) {
        const auto v = json.template get<std::int64_t>();
        if (!std::in_range<T>(v)) return Bad(path, RangeReason("this integer member"), problems);
        out = static_cast<T>(v);
    } else if (json.is_number_float()) {
        // JSON has one number type: 5.0 is an integer written another way, 5.5 is not.
        const auto v = json.template get<double>();
        if (std::trunc(v) != v) {
            return Bad(path, TypeReason("an integer", "a fractional number"), problems);
        }
        if (!(v >= -9.2e18 && v <= 9.2e18) || !std::in_range<T>(static_cast<std::int64_t>(v))) {
            return Bad(path, RangeReason("this integer member"), problems);
        }
        out = static_cast<T>(static_cast<std::int64_t>(v));
    } else {
        return Bad(path, TypeReason("an integer", json.type_name()), problems);
    }
    return Status::Ok();
}

// Reads `json` into `out`. Every failure goes through Bad, and a value is assigned only
// once it has read, so a partial read leaves each bad member exactly as it was.
template <class T, class J>
Status Read(const J& json, T& out, std::string& path, RecordProblems* problems) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean())
            return Bad(path, TypeReason("a boolean", json.type_name()), problems);
        out = json.template get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw = static_cast<std::underlying_type_t<T>>(out);
        if (Status s = ReadInteger(json, raw, path, problems); !s) return s;
        out = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(json, out, path, problems);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (json.is_null()) {
            out = std::numeric_limits<T>::quiet_NaN();
        } else if (!json.is_number()) {
            return Bad(path, TypeReason("a number", json.type_name()), problems);
        } else {
            const auto v = json.template get<double>();
            if (!FitsIn<T>(v))
                return Bad(path, RangeReason("this floating-point member"), problems);
            out = static_cast<T>(v);
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) return Bad(path, TypeReason("a string", json.type_name()), problems);
        out = json.template get_ref<const std::string&>();
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) return Bad(path, TypeReason("an array", json.type_name()), problems);
        out.clear();
        out.reserve(json.size());
        const std::size_t pathLength = path.size();
        for (std::size_t i = 0; i < json.size(); ++i) {
            typename T::value_type element{};
            path += '[';
            path += std::to_string(i);
            path += ']';
            // A bad element keeps its place as a default one: positions may carry meaning.
            if (Status s = Read(json[i], element, path, problems); !s) return s;
            path.resize(pathLength);
            out.push_back(std::move(element));
        }
    } else if constexpr (IsStringMap<T>::value) {
        if (!json.is_object())
            return Bad(path, TypeReason("an object", json.type_name()), problems);
        out.clear();
        const std::size_t pathLength = path.size();
        for (auto it = json.begin(); it != json.end(); ++it) {
            typename T::mapped_type element{};
            if (!path.empty()) path += '.';
            path += it.key();
            if (Status s = Read(it.value(), element, path, problems); !s) return s;
            path.resize(pathLength);
            out.insert_or_assign(it.key(), std::move(element));
        }
    } else if constexpr (Record<T>) {
        if (!json.is_object())
            return Bad(path, TypeReason("an object", json.type_name()), problems);
        Status status;
        AntlineRecordVisit(out, [&](const char* name, auto& member) {
            if (!status) return;
            const auto it = json.find(name);
            if (it == json.end()) return;  // absent: keep the default
            const std::size_t pathLength = path.size();
            if (!path.empty()) path += '.';
            path += name;
            status = Read(*it, member, path, problems);
            if (status) path.resize(pathLength);
        });
        return status;
    } else {
        static_assert(UNSUPPORTED<T>,
                      "JsonRecord: unsupported member type; use bool, integers, enums, float, "
                      "double, std::string, std::vector, std::map<std::string, T> or a struct "
                      "declared with ANTLINE_RECORD");
    }
    return Status::Ok();
}

}  // namespace json_record_detail

template <class T>
concept JsonRecordType = json_record_detail::Record<T>;

class JsonRecord {
  public:
    static constexpr std::size_t MAX_TEXT_BYTES = JsonLimits::DEFAULT_MAX_BYTES;
    static constexpr int MAX_DEPTH = JsonLimits::DEFAULT_MAX_DEPTH;

    // Compact JSON of the record.
    template <JsonRecordType T>
    static std::string ToJson(const T& record) {
        return ToValue(record).dump(-1, ' ', false,
                                    nlohmann::ordered_json::error_handler_t::replace);
    }

    // The record as a JSON value (members in declaration order).
    template <JsonRecordType T>
    static nlohmann::ordered_json ToValue(const T& record) {
        return json_record_detail::Write(record);
    }

    // Parses untrusted text into a record; see the contract at the top of this file.
    template <JsonRecordType T>
    static Result<T> FromJson(std::string_view text) {
        Result<nlohmann::ordered_json> parsed = Parse(text);
        if (!parsed) return parsed.status();
        T record{};
        if (Status s = ReadInto(*parsed, record); !s) return s;
        return record;
    }

    // Reads what it can of untrusted text: every member that reads correctly is kept, each
    // one that does not (wrong type, out of range) keeps its default and is listed in
    // `problems` (inside arrays and maps too: a bad element becomes a default element in its
    // place). A text that does not parse at all, or is not an object, gives the default
    // record and one problem with an empty member. `problems` is cleared first; empty
    // afterwards means the whole text read. Stored records use this through StoredRecord.
    template <JsonRecordType T>
    static T FromJsonPartly(std::string_view text, RecordProblems& problems) {
        problems.clear();
        T record{};
        Result<nlohmann::ordered_json> parsed = Parse(text);
        if (!parsed) {
            problems.push_back({{}, parsed.status().message()});
            return record;
        }
        ReadPartly(*parsed, record, problems);
        return record;
    }

    // FromJsonPartly's reading over a parsed value (ordered or not), for records that read
    // some members by rules of their own and the rest through here: members present in
    // `json` that read are overwritten, the bad ones are left as they are and appended to
    // `problems` (not cleared first).
    template <JsonRecordType T, class J>
    static void ReadPartly(const J& json, T& record, RecordProblems& problems) {
        std::string path;
        (void)json_record_detail::Read(json, record, path, &problems);
    }

    // Reads a parsed JSON value (ordered or not) over `record`: members present in `json`
    // are overwritten, the others are left as they are. On error `record` may be partly
    // overwritten; callers that need all-or-nothing read into a copy.
    template <JsonRecordType T, class J>
    static Status ReadInto(const J& json, T& record) {
        std::string path;
        return json_record_detail::Read(json, record, path, nullptr);
    }

    // Bounded parse of untrusted JSON text (any JSON value, not only objects): ParseJson
    // with this serialiser's limits and no source prefix.
    template <class J = nlohmann::ordered_json>
    static Result<J> Parse(std::string_view text, std::size_t maxBytes = MAX_TEXT_BYTES,
                           int maxDepth = MAX_DEPTH) {
        return ParseJson<J>(text, {}, JsonLimits{maxBytes, maxDepth});
    }

    // Refuses texts longer than maxBytes or with arrays/objects nested deeper than maxDepth,
    // without building anything.
    static Status CheckBounds(std::string_view text, std::size_t maxBytes, int maxDepth) {
        return CheckJsonBounds(text, {}, JsonLimits{maxBytes, maxDepth});
    }
};

}  // namespace engine

// clang-format off
// ---------------------------------------------------------------------------------------
// ANTLINE_RECORD(Type, members...): makes Type a record (see the top of this file). Up to
// 48 members. Defines AntlineRecordVisit(record, visitor) in the current namespace, which
// calls visitor("member", record.member) for each member in order.
#define ANTLINE_RECORD(Type, ...)                                                   \
    template <class AntlineRecordT, class AntlineVisitor>                           \
        requires std::is_same_v<std::remove_const_t<AntlineRecordT>, Type>          \
    inline void AntlineRecordVisit(AntlineRecordT& record, AntlineVisitor&& visit) { \
        ANTLINE_PP_FOR_EACH(ANTLINE_RECORD_VISIT_MEMBER, __VA_ARGS__)               \
    }

#define ANTLINE_RECORD_VISIT_MEMBER(member) visit(#member, record.member);

#define ANTLINE_PP_EXPAND(x) x
#define ANTLINE_PP_PICK(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, \
    _17, _18, _19, _20, _21, _22, _23, _24, _25, _26, _27, _28, _29, _30, _31, _32, _33, _34, \
    _35, _36, _37, _38, _39, _40, _41, _42, _43, _44, _45, _46, _47, _48, NAME, ...) NAME
#define ANTLINE_PP_FOR_EACH(what, ...)                                   \
    ANTLINE_PP_EXPAND(ANTLINE_PP_PICK(__VA_ARGS__, ANTLINE_PP_FE48, ANTLINE_PP_FE47, \
        ANTLINE_PP_FE46, ANTLINE_PP_FE45, ANTLINE_PP_FE44, ANTLINE_PP_FE43, ANTLINE_PP_FE42, \
        ANTLINE_PP_FE41, ANTLINE_PP_FE40, ANTLINE_PP_FE39, ANTLINE_PP_FE38, ANTLINE_PP_FE37, \
        ANTLINE_PP_FE36, ANTLINE_PP_FE35, ANTLINE_PP_FE34, ANTLINE_PP_FE33, ANTLINE_PP_FE32, \
        ANTLINE_PP_FE31, ANTLINE_PP_FE30, ANTLINE_PP_FE29, ANTLINE_PP_FE28, ANTLINE_PP_FE27, \
        ANTLINE_PP_FE26, ANTLINE_PP_FE25, ANTLINE_PP_FE24, ANTLINE_PP_FE23, ANTLINE_PP_FE22, \
        ANTLINE_PP_FE21, ANTLINE_PP_FE20, ANTLINE_PP_FE19, ANTLINE_PP_FE18, ANTLINE_PP_FE17, \
        ANTLINE_PP_FE16, ANTLINE_PP_FE15, ANTLINE_PP_FE14, ANTLINE_PP_FE13, ANTLINE_PP_FE12, \
        ANTLINE_PP_FE11, ANTLINE_PP_FE10, ANTLINE_PP_FE9, ANTLINE_PP_FE8, ANTLINE_PP_FE7, \
        ANTLINE_PP_FE6, ANTLINE_PP_FE5, ANTLINE_PP_FE4, ANTLINE_PP_FE3, ANTLINE_PP_FE2, \
        ANTLINE_PP_FE1)(what, __VA_ARGS__))
#define ANTLINE_PP_FE1(w, x) w(x)
#define ANTLINE_PP_FE2(w, x, ...) w(x) ANTLINE_PP_EXPAND(ANTLINE_PP_FE1(w, __VA_ARGS__))
#define ANTLINE_PP_FE3(w, x, ...) w(x) ANTLINE_PP_EXPAND(ANTLINE_PP_FE2(w, __VA_ARGS__))
#define ANTLINE_PP_FE4(w, x, ...) w(x) ANTLINE_PP_EXPAND(ANTLINE_PP_FE3(w, __VA_ARGS__))
#define ANTLINE_PP_FE5(w, x, ...) w(x) ANTLINE_PP_EXPAND(ANTLINE_PP_FE4(w, __VA_ARGS__))
#define ANTLINE_PP_FE6(w, x, ...) w(x) ANTLINE_PP_EXPAND(ANTLINE_PP_FE5(w, __VA_ARGS__))
#define ANTLINE_PP_FE7(w, x, ...) w(x) ANTLINE_PP_EXPAND(ANTLINE_PP_FE6(w, __VA_ARGS__))
#define ANTLINE_PP_FE8(w, x, ...) w(x) ANTLINE_PP_EXPAND(ANTLINE_PP_FE7(w, __VA_ARGS__))
#define ANTLINE_PP_FE9(w, x, ...) w(x) ANTLINE_PP_EXPAND(ANTLINE_PP_FE8(w, __VA_ARGS__))
#define ANTLINE_PP_FE10(w, x, ...) w(x) ANTLINE_PP_EXPAND(ANTLINE_PP_FE9(w, __VA_ARGS__))
#define ANTLINE_PP_FE11(w, x, ...) w(x) ANTLINE_PP_EXPAND(ANTLINE_PP_FE10(w, __VA_ARGS__))
#define ANTLINE_PP_FE12(w, x, ...) w(x) ANTLINE_PP_EXPAND(ANTLINE_PP_FE11(w, __VA_ARGS__))
#define ANTLINE_PP_FE13(w, x, ...) w(x) ANTLINE_PP_EXPAND(ANTLINE_PP_FE12(w, __VA_ARGS__))
#define ANTLINE_PP_FE14(w, x, ...) w(x) ANTLINE_PP_EXPAND(ANTLINE_PP_FE13(w, __VA_ARGS__))
#define ANTLINE_PP_FE15(w, x, ...) w(x) ANTLINE_PP_EXPAND(ANTLINE_PP_FE14(w, __VA_ARGS__))
#define ANTLINE_PP_FE16(w, x, ...) w(x) ANTLINE_PP_EXPAND(ANTLINE_PP_FE15(w, __VA_ARGS__))
#define ANTLINE_PP_FE17(w, x, ...) w(x) ANTLINE_PP_EXPAND(ANTLINE_PP_FE16(w, __VA_ARGS__))
#define ANTLINE_PP_FE18(w, x, ...) w(x) ANTLINE_PP_EXPAND(ANTLINE_PP_FE17(w, __VA_ARGS__))
#define ANTLINE_PP_FE19(w, x, ...) w(x) ANTLINE_PP_EXPAND(ANTLINE_PP_FE18(w, __VA_ARGS__))
#define ANTLINE_PP_FE20(w, x, ...) w(x) ANTLINE_PP_EXPAND(ANTLINE_PP_FE19(w, __VA_ARGS__))
#define ANTLINE_PP_FE21(w, x, ...) w(x) ANTLINE_PP_EXPAND(ANTLINE_PP_FE20(w, __VA_ARGS__))
#define ANTLINE_PP_FE22(w, x, ...) w(x) ANTLINE_PP_EXPAND(ANTLINE_PP_FE21(w, __VA_ARGS__))
#define ANTLINE_PP_FE23(w, x, ...) w(x) ANTLINE_PP_EXPAND(ANTLINE_PP_FE22(w, __VA_ARGS__))
#define ANTLINE_PP_FE24(w, x, ...) w(x) ANTLINE_PP_EXPAND(ANTLINE_PP_FE23(w, __VA_ARGS__))
#define ANTLINE_PP_FE25(w, x, ...) w(x) ANTLINE_PP_EXPAND(ANTLINE_PP_FE24(w, __VA_ARGS__))
#define ANTLINE_PP_FE26(w, x, ...) w(x) ANTLINE_PP_EXPAND(ANTLINE_PP_FE25(w, __VA_ARGS__))
#define ANTLINE_PP_FE27(w, x, ...) w(x) ANTLINE_PP_EXPAND(ANTLINE_PP_FE26(w, __VA_ARGS__))
#define ANTLINE_PP_FE28(w, x, ...) w(x) ANTLINE_PP_EXPAND(ANTLINE_PP_FE27(w, __VA_ARGS__))
#define ANTLINE_PP_FE29(w, x, ...) w(x) ANTLINE_PP_EXPAND(ANTLINE_PP_FE28(w, __VA_ARGS__))
#define ANTLINE_PP_FE30(w, x, ...) w(x) ANTLINE_PP_EXPAND(ANTLINE_PP_FE29(w, __VA_ARGS__))
#define ANTLINE_PP_FE31(w, x, ...) w(x) ANTLINE_PP_EXPAND(ANTLINE_PP_FE30(w, __VA_ARGS__))
#define ANTLINE_PP_FE32(w, x, ...) w(x) ANTLINE_PP_EXPAND(ANTLINE_PP_FE31(w, __VA_ARGS__))
#define ANTLINE_PP_FE33(w, x, ...) w(x) ANTLINE_PP_EXPAND(ANTLINE_PP_FE32(w, __VA_ARGS__))
#define ANTLINE_PP_FE34(w, x, ...) w(x) ANTLINE_PP_EXPAND(ANTLINE_PP_FE33(w, __VA_ARGS__))
#define ANTLINE_PP_FE35(w, x, ...) w(x) ANTLINE_PP_EXPAND(ANTLINE_PP_FE34(w, __VA_ARGS__))
#define ANTLINE_PP_FE36(w, x, ...) w(x) ANTLINE_PP_EXPAND(ANTLINE_PP_FE35(w, __VA_ARGS__))
#define ANTLINE_PP_FE37(w, x, ...) w(x) ANTLINE_PP_EXPAND(ANTLINE_PP_FE36(w, __VA_ARGS__))
#define ANTLINE_PP_FE38(w, x, ...) w(x) ANTLINE_PP_EXPAND(ANTLINE_PP_FE37(w, __VA_ARGS__))
#define ANTLINE_PP_FE39(w, x, ...) w(x) ANTLINE_PP_EXPAND(ANTLINE_PP_FE38(w, __VA_ARGS__))
#define ANTLINE_PP_FE40(w, x, ...) w(x) ANTLINE_PP_EXPAND(ANTLINE_PP_FE39(w, __VA_ARGS__))
#define ANTLINE_PP_FE41(w, x, ...) w(x) ANTLINE_PP_EXPAND(ANTLINE_PP_FE40(w, __VA_ARGS__))
#define ANTLINE_PP_FE42(w, x, ...) w(x) ANTLINE_PP_EXPAND(ANTLINE_PP_FE41(w, __VA_ARGS__))
#define ANTLINE_PP_FE43(w, x, ...) w(x) ANTLINE_PP_EXPAND(ANTLINE_PP_FE42(w, __VA_ARGS__))
#define ANTLINE_PP_FE44(w, x, ...) w(x) ANTLINE_PP_EXPAND(ANTLINE_PP_FE43(w, __VA_ARGS__))
#define ANTLINE_PP_FE45(w, x, ...) w(x) ANTLINE_PP_EXPAND(ANTLINE_PP_FE44(w, __VA_ARGS__))
#define ANTLINE_PP_FE46(w, x, ...) w(x) ANTLINE_PP_EXPAND(ANTLINE_PP_FE45(w, __VA_ARGS__))
#define ANTLINE_PP_FE47(w, x, ...) w(x) ANTLINE_PP_EXPAND(ANTLINE_PP_FE46(w, __VA_ARGS__))
#define ANTLINE_PP_FE48(w, x, ...) w(x) ANTLINE_PP_EXPAND(ANTLINE_PP_FE47(w, __VA_ARGS__))
// clang-format on
