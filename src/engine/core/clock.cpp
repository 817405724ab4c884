/*
 * Converts calendar dates to and from a count of seconds since 1970, reads dates from text, and
 * supplies the time for the system and virtual clocks. Both directions use a year that starts in
 * March, so a leap day falls at its end, and eras of 400 years, which have 146097 days each. The
 * virtual clock stores its start as seconds and converts back on every query.
 */
#include "engine/core/clock.h"

#include <cstdio>
#include <ctime>
#include <string>

namespace eng {
namespace {

// Days from 1970-01-01 to the given civil date (proleptic Gregorian calendar).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2 ? 1 : 0;
    // Rounds down for negative years too, which keeps `yoe` within 0..399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year: 1 January gives (153 * 10 + 2) / 5 + 0 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

}  // namespace

int64_t LocalDateTime::DaysSinceEpoch() const {
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
}

int64_t LocalDateTime::SecondsSinceEpoch() const {
    return DaysSinceEpoch() * 86400 + hour * 3600 + minute * 60 + second;
}

LocalDateTime LocalDateTime::FromSecondsSinceEpoch(int64_t seconds) {
    // Floor division, so `rest` is never negative: -1 gives day -1 and rest 86399, which is
    // 1969-12-31 23:59:59.
    int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    int64_t rest = seconds - days * 86400;
    int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days counted so far, so that dividing by 365 cannot run into the next
    // year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    LocalDateTime result;
    // January and February close the March-based year, so they belong to the next calendar year.
    result.year = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (m <= 2 ? 1 : 0));
    result.month = static_cast<int>(m);
    result.day = static_cast<int>(d);
    result.hour = static_cast<int>(rest / 3600);
    result.minute = static_cast<int>(rest % 3600 / 60);
    result.second = static_cast<int>(rest % 60);
    return result;
}

// `out` is written only on success; a failed parse leaves it as it was.
bool LocalDateTime::Parse(const std::string& text, LocalDateTime& out) {
    LocalDateTime parsed;
    int consumed = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &parsed.year, &parsed.month, &parsed.day, &consumed) != 3) {
        return false;
    }
    if (static_cast<size_t>(consumed) < text.size()) {
        int more = 0;
        if (std::sscanf(text.c_str() + consumed, "T%2d:%2d%n", &parsed.hour, &parsed.minute, &more) != 2) {
            return false;
        }
        consumed += more;
        if (static_cast<size_t>(consumed) < text.size()) {
            if (std::sscanf(text.c_str() + consumed, ":%2d%n", &parsed.second, &more) != 1) {
                return false;
            }
            consumed += more;
        }
    }
    // The length check rejects trailing text that the scans left unread.
    bool valid = static_cast<size_t>(consumed) == text.size() && parsed.month >= 1 && parsed.month <= 12 &&
                 parsed.day >= 1 && parsed.day <= 31 && parsed.hour >= 0 && parsed.hour < 24 && parsed.minute >= 0 &&
                 parsed.minute < 60 && parsed.second >= 0 && parsed.second < 60;
    if (valid) {
        out = parsed;
    }
    return valid;
}

double SystemClock::RealSeconds() const {
    using namespace std::chrono;
    // The steady clock ignores changes to the device's date.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

LocalDateTime SystemClock::Now() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

LocalDateTime VirtualClock::Now() const {
    // Drops the fraction of a second.
    return LocalDateTime::FromSecondsSinceEpoch(_start + static_cast<int64_t>(_seconds));
}

}  // namespace eng
