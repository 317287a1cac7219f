// SPDX-License-Identifier: MIT
#include "data/VaskelDate.h"

#include <cmath>
#include <cstdint>
#include <ctime>

namespace vaskel {

namespace {

// Indexed by month minus one; fixed here, so the text does not depend on the locale.
constexpr const char* ShortMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Days from 1 January 1970 to the given day of the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // The year is counted from March, which puts the leap day at its end.
    y -= m <= 2 ? 1 : 0;
    // Division truncates toward zero, so negative years are shifted to round down: -1 falls in era
    // -1 as year 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Day of the March-based year, from 0: 1 March gives 0, 1 January gives 306.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil, using the same 400-year eras of 146097 days.
void CivilFromDays(int64_t z, int64_t& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing, so the era's last day, 146096, stays in year 399.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2 ? 1 : 0);
}

// 30 December 1899 counted from 1 January 1970.
const int64_t DayZero = DaysFromCivil(1899, 12, 30);

}  // namespace

double MakeDateTime(int year, int month, int day, int hour, int minute, int second) {
    const double days = static_cast<double>(DaysFromCivil(year, month, day) - DayZero);
    const double time = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
    // Before day zero the fraction still counts forward from midnight.
    return days >= 0 ? days + time : days - time;
}

double CurrentDateTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // The tm structure counts years from 1900 and months from 0.
    return MakeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                        local.tm_sec);
}

std::string FormatDate(double dateTime) {
    // Years 1 to 9999: from -693593 to 2958465 days.
    if (!std::isfinite(dateTime) || dateTime <= -693594.0 || dateTime >= 2958466.0) {
        return std::string();
    }
    // Truncation undoes the backward fraction of MakeDateTime: 06:00 on the day before day zero is
    // -1.25 and must give day -1, where rounding down would give -2. The range check above keeps
    // the cast defined.
    const int64_t days = static_cast<int64_t>(std::trunc(dateTime));
    int64_t year = 0;
    int month = 0;
    int day = 0;
    CivilFromDays(days + DayZero, year, month, day);
    return std::to_string(day) + "-" + ShortMonthNames[month - 1] + "-" + std::to_string(year);
}

}  // namespace vaskel
