#pragma once
// The engine's runtime-failure channel. A programmer's mistake is an assert (see
// ANTLINE_ASSERT); a failure that depends on the outside world (a file, SQLite, JSON,
// the network, navigation) is a Status or a Result<T> returned to the caller.

#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace engine {

enum class StatusCode { Ok, NotFound, Invalid, IoError, Corrupt, Partial, Unavailable };

class Status {
  public:
    Status() = default;
    static Status Ok() { return {}; }
    static Status Error(StatusCode code, std::string message) {
        Status s;
        s.code_ = code;
        s.message_ = std::move(message);
        return s;
    }
    bool ok() const { return code_ == StatusCode::Ok; }
    explicit operator bool() const { return ok(); }
    StatusCode code() const { return code_; }
    // Empty when ok(); otherwise one line that names what failed and where.
    const std::string& message() const { return message_; }

  private:
    StatusCode code_ = StatusCode::Ok;
    std::string message_;
};

// A value or the Status that explains why there is none.
template <class T>
class Result {
  public:
    Result(T value) : value_(std::move(value)) {}         // NOLINT: implicit by design
    Result(Status status) : status_(std::move(status)) {  // NOLINT
        assert(!status_.ok() && "Result: construct from a value, not from Status::Ok()");
    }
    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const Status& status() const { return status_; }
    T& value() {
        assert(ok() && "Result::value on an error: check ok() first");
        return *value_;
    }
    const T& value() const {
        assert(ok() && "Result::value on an error: check ok() first");
        return *value_;
    }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() { return value(); }
    T value_or(T fallback) const { return ok() ? *value_ : std::move(fallback); }

  private:
    std::optional<T> value_;
    Status status_;
};

}  // namespace engine

// Programmer mistakes: the message says what the caller should do instead. Active in
// every build type, because a silently broken contract is worse than a stop.
#define ANTLINE_ASSERT(cond, message)                                                              \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            std::fprintf(stderr, "%s:%d: assertion failed: %s\n  %s\n", __FILE__, __LINE__, #cond, \
                         message);                                                                 \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)
