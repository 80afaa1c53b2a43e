/*
 * Converts between calendar dates and day counts from 1970-01-01, and builds the real and the fake
 * clock on that. Parse uses both conversions to reject days a month lacks, while FakeClock keeps a
 * time point and derives its date from it. SystemClock asks the C library for local time instead.
 */
#include "engine/platform/clock.h"

#include <cstdio>
#include <ctime>

namespace engine {
namespace {

// Howard Hinnant's civil-date algorithms: exact for every proleptic Gregorian date.
int64_t DaysFromCivil(int y, int m, int d) {
    // The year is counted from March, so a leap day falls at its end. For 2024-03-09, era is 5,
    // yoe 24, doy 8 and doe 8774, giving day 19791.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CalendarDate CivilFromDays(int64_t z) {
    z += 719468;
    // Subtracting 146096 first makes the division round down for negative z.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

}  // namespace

std::string CalendarDate::ToString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
    return buf;
}

int64_t CalendarDate::DaysSinceEpoch() const {
    return DaysFromCivil(year, month, day);
}

Result<CalendarDate> CalendarDate::Parse(std::string_view text) {
    const auto bad = [&] {
        return Status::Error(
            StatusCode::Invalid,
            "'" + std::string(text) + "' is not a calendar date written YYYY-MM-DD");
    };
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return bad();
    auto digits = [&](size_t from, size_t count, int& out) {
        out = 0;
        for (size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    CalendarDate d;
    if (!digits(0, 4, d.year) || !digits(5, 2, d.month) || !digits(8, 2, d.day)) return bad();
    // 2023-02-30 passes these ranges, but the round trip turns it into 2023-03-02.
    if (d.year < 1970 || d.month < 1 || d.month > 12 || d.day < 1) return bad();
    // A day past the month's end comes back from the round trip as another date.
    if (CivilFromDays(d.DaysSinceEpoch()) != d) return bad();
    return d;
}

CalendarDate SystemClock::Today() const {
    const std::time_t t = std::chrono::system_clock::to_time_t(Now());
    // localtime_r fills this local buffer, so no static result is shared between threads.
    std::tm local{};
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

FakeClock::FakeClock() {
    SetDate({2024, 1, 1});
}

CalendarDate FakeClock::Today() const {
    const auto secs = std::chrono::duration_cast<std::chrono::seconds>(now_.time_since_epoch());
    int64_t days = secs.count() / 86400;
    // Division truncates toward zero: one second before the epoch gives 0, corrected to -1, which
    // is 1969-12-31.
    if (secs.count() % 86400 < 0) days--;
    return CivilFromDays(days);
}

void FakeClock::SetDate(const CalendarDate& date) {
    now_ = TimePoint(std::chrono::seconds(date.DaysSinceEpoch() * 86400 + 12 * 3600));
}

}  // namespace engine
