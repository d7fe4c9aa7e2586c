#include "platform/dos_clock.h"

#include <time.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/settings.h"

namespace zarn::dos {

namespace {

constexpr int first_dos_year = 1980;
constexpr int last_dos_year = 2099;
constexpr long nanoseconds_per_hundredth = 10'000'000;

struct Moment {
    DosDate date;
    DosTime time;
};

std::chrono::year_month_day calendar_date(int year, int month, int day) {
    return std::chrono::year_month_day{std::chrono::year{year},
                                       std::chrono::month{static_cast<unsigned>(month)},
                                       std::chrono::day{static_cast<unsigned>(day)}};
}

// A valid date, brought into the years DOS can show: earlier dates become its
// first day, later ones its last.
DosDate dos_date(int year, int month, int day) {
    if (year < first_dos_year) {
        year = first_dos_year;
        month = 1;
        day = 1;
    } else if (year > last_dos_year) {
        year = last_dos_year;
        month = 12;
        day = 31;
    }
    const std::chrono::weekday weekday{std::chrono::sys_days{calendar_date(year, month, day)}};
    return DosDate{year, month, day, static_cast<int>(weekday.c_encoding())};
}

// The decimal number in text[start, start + length), or -1 when not all digits.
int digits_at(std::string_view text, std::size_t start, std::size_t length) {
    int value = 0;
    for (std::size_t i = start; i < start + length; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// The moment the CLOCK setting fixes, "YYYY-MM-DD HH:MM:SS"; none when it is
// unset or not a real date and time.
std::optional<Moment> fixed_moment() {
    const std::optional<std::string> setting = platform::settings().find("CLOCK");
    if (!setting) return std::nullopt;
    const std::string_view text = *setting;
    constexpr std::string_view pattern = "0000-00-00 00:00:00";
    if (text.size() != pattern.size()) return std::nullopt;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '0' && text[i] != pattern[i]) return std::nullopt;
    }
    const int year = digits_at(text, 0, 4);
    const int month = digits_at(text, 5, 2);
    const int day = digits_at(text, 8, 2);
    const int hour = digits_at(text, 11, 2);
    const int minute = digits_at(text, 14, 2);
    const int second = digits_at(text, 17, 2);
    if (year < 0 || month < 0 || day < 0 || !calendar_date(year, month, day).ok()) {
        return std::nullopt;
    }
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        return std::nullopt;
    }
    return Moment{dos_date(year, month, day), DosTime{hour, minute, second, 0}};
}

Moment host_moment() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    ::localtime_r(&now.tv_sec, &local);
    // A leap second (60) has no place on the DOS clock.
    const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
    const int hundredths = static_cast<int>(now.tv_nsec / nanoseconds_per_hundredth);
    return Moment{dos_date(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
                  DosTime{local.tm_hour, local.tm_min, second, hundredths}};
}

Moment current_moment() {
    if (const std::optional<Moment> fixed = fixed_moment()) return *fixed;
    return host_moment();
}

}  // namespace

DosDate get_date() { return current_moment().date; }

DosTime get_time() { return current_moment().time; }

}  // namespace zarn::dos
