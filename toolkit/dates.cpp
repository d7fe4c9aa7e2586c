#include "toolkit/dates.h"

#include <array>
#include <string_view>

#include "platform/dos_clock.h"

namespace zarn::toolkit {

namespace {

constexpr std::array<std::string_view, 7> weekday_names = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 12> month_names = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// The Gregorian calendar repeats every 400 years, which hold this many days.
constexpr std::int64_t days_per_400_years = 146'097;

struct CalendarDate {
    std::int64_t year = 1900;
    int month = 1;
    int day = 1;
};

// Days from 1 March of year 0 to the date, for years from 0 on. Counting the
// year from March puts the leap day at its end, so the month lengths before
// any day follow one pattern (153 days every 5 months).
constexpr std::int64_t days_from_origin(const CalendarDate& date) {
    const std::int64_t year = date.month <= 2 ? date.year - 1 : date.year;
    const std::int64_t era = year / 400;
    const std::int64_t year_of_era = year - era * 400;
    const int month_from_march = date.month > 2 ? date.month - 3 : date.month + 9;
    const std::int64_t day_of_year = (153 * month_from_march + 2) / 5 + date.day - 1;
    const std::int64_t day_of_era =
        year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * days_per_400_years + day_of_era;
}

// The inverse of days_from_origin, for day counts from 0 on.
CalendarDate date_from_origin(std::int64_t days) {
    const std::int64_t era = days / days_per_400_years;
    const std::int64_t day_of_era = days - era * days_per_400_years;
    const std::int64_t year_of_era =
        (day_of_era - day_of_era / 1460 + day_of_era / 36'524 - day_of_era / 146'096) / 365;
    const std::int64_t day_of_year =
        day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    const std::int64_t month_from_march = (5 * day_of_year + 2) / 153;
    const int day = static_cast<int>(day_of_year - (153 * month_from_march + 2) / 5 + 1);
    const int month =
        static_cast<int>(month_from_march < 10 ? month_from_march + 3 : month_from_march - 9);
    const std::int64_t year = era * 400 + year_of_era + (month <= 2 ? 1 : 0);
    return CalendarDate{year, month, day};
}

constexpr std::int64_t day_zero = days_from_origin(CalendarDate{1900, 1, 1});

// Two digits, zero-filled: the last two of a longer number.
std::string two_digits(std::int64_t number) {
    const auto last_two = static_cast<int>(number % 100);
    return std::string{static_cast<char>('0' + last_two / 10),
                       static_cast<char>('0' + last_two % 10)};
}

}  // namespace

std::string TIME() {
    const dos::DosTime now = dos::get_time();
    const int hour = now.hour % 12 == 0 ? 12 : now.hour % 12;
    return std::to_string(hour) + ":" + two_digits(now.minute) + ":" + two_digits(now.second) +
           (now.hour < 12 ? " a.m." : " p.m.");
}

std::string DATE() {
    const dos::DosDate today = dos::get_date();
    return std::string(weekday_names[static_cast<std::size_t>(today.day_of_week)]) + " " +
           std::string(month_names[static_cast<std::size_t>(today.month - 1)]) + " " +
           std::to_string(today.day) + ", " + std::to_string(today.year);
}

std::int32_t TODAY_IN_JULIAN() {
    const dos::DosDate today = dos::get_date();
    return static_cast<std::int32_t>(
        days_from_origin(CalendarDate{today.year, today.month, today.day}) - day_zero);
}

// A negative day number, which no date of the calendar here gives, stands for
// day 0 (1 January 1900).
std::string JULIAN_TO_DATE(std::int32_t day_number, DateForm form) {
    const CalendarDate date = date_from_origin(day_zero + (day_number < 0 ? 0 : day_number));
    const std::string month = two_digits(date.month);
    const std::string day = two_digits(date.day);
    const std::string short_year = two_digits(date.year);
    const std::string full_year = std::to_string(date.year);
    switch (form) {
        case DateForm::MMDDYY:
            return month + "/" + day + "/" + short_year;
        case DateForm::MMDDYYYY:
            return month + "/" + day + "/" + full_year;
        case DateForm::DDMMYY:
            return day + "/" + month + "/" + short_year;
        case DateForm::DDMMYYYY:
            return day + "/" + month + "/" + full_year;
        case DateForm::MMYY:
            return month + "/" + short_year;
        case DateForm::MMYYYY:
            return month + "/" + full_year;
    }
    return month + "/" + day + "/" + short_year;
}

}  // namespace zarn::toolkit
