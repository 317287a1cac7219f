// SPDX-License-Identifier: MIT
// Dates as the high score tables keep them: a double counting days since
// 30 December 1899, the fraction being the time of day.
#pragma once

#include <string>

namespace vaskel {

// The date and time given, as days since 30 December 1899 (year 1 to 9999).
double MakeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// The local date and time now.
double CurrentDateTime();

// The date as "d-mmm-yyyy", for example "5-Mar-2026". A value that is no
// date between the years 1 and 9999 (as a damaged file may hold) gives the
// empty text.
std::string FormatDate(double dateTime);

}  // namespace vaskel
