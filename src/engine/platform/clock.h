#pragma once
// Clock: the wall clock and the calendar date, behind a seam so that features that
// turn on the day (daily missions) can be tested on any date. Game time and real time
// since start-up are the World's (TimeState); this is the date and time of day.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/status.h"

namespace engine {

struct CalendarDate {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    bool operator==(const CalendarDate&) const = default;
    auto operator<=>(const CalendarDate&) const = default;
    // "2024-03-09"
    std::string ToString() const;
    // Days since 1970-01-01 (negative before it).
    int64_t DaysSinceEpoch() const;
    // Reads "YYYY-MM-DD": four digits of year (1970 to 9999), two of month, two of a day
    // the month has (29 February only in leap years). Anything else is Invalid.
    static Result<CalendarDate> Parse(std::string_view text);
};

class Clock {
  public:
    using TimePoint = std::chrono::system_clock::time_point;
    virtual ~Clock() = default;
    virtual TimePoint Now() const = 0;
    // The local calendar date of Now(); the fake's date is the one it was set to.
    virtual CalendarDate Today() const = 0;
};

// The machine's clock and time zone.
class SystemClock final : public Clock {
  public:
    TimePoint Now() const override { return std::chrono::system_clock::now(); }
    CalendarDate Today() const override;
};

// A clock that stands still until told otherwise; dates count in UTC. Main thread only.
class FakeClock final : public Clock {
  public:
    FakeClock();  // 2024-01-01 12:00 UTC
    TimePoint Now() const override { return now_; }
    CalendarDate Today() const override;
    void Set(TimePoint now) { now_ = now; }
    // Noon UTC of that date.
    void SetDate(const CalendarDate& date);
    void Advance(std::chrono::seconds by) { now_ += by; }

  private:
    TimePoint now_;
};

}  // namespace engine
