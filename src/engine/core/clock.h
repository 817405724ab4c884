#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

namespace eng {

/// A local calendar date and time, as the player's device shows it.
struct LocalDateTime {
    int year = 2026;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    /// Whole days since 1970-01-01 of this date.
    [[nodiscard]] int64_t DaysSinceEpoch() const;
    /// Seconds since 1970-01-01 00:00 of this local date and time.
    [[nodiscard]] int64_t SecondsSinceEpoch() const;
    static LocalDateTime FromSecondsSinceEpoch(int64_t seconds);
    /// Parses "2026-03-01" or "2026-03-01T12:00[:00]"; returns false on anything else.
    static bool Parse(const std::string& text, LocalDateTime& out);
    auto operator<=>(const LocalDateTime&) const = default;
};

/// Where the engine takes real time and the date from. The frame loop asks it once a frame.
class IClock {
public:
    virtual ~IClock() = default;
    /// Seconds of real time since an arbitrary origin; never decreases.
    [[nodiscard]] virtual double RealSeconds() const = 0;
    [[nodiscard]] virtual LocalDateTime Now() const = 0;
};

/// The device's clocks.
class SystemClock final : public IClock {
public:
    [[nodiscard]] double RealSeconds() const override;
    [[nodiscard]] LocalDateTime Now() const override;
};

/// A clock that moves only when told to: with it and a fixed seed a run repeats exactly.
class VirtualClock final : public IClock {
public:
    explicit VirtualClock(LocalDateTime start = {}) : _start(start.SecondsSinceEpoch()) {}
    [[nodiscard]] double RealSeconds() const override { return _seconds; }
    [[nodiscard]] LocalDateTime Now() const override;
    void Advance(double seconds) { _seconds += seconds; }
    void SetDate(LocalDateTime date) { _start = date.SecondsSinceEpoch() - static_cast<int64_t>(_seconds); }

private:
    double _seconds = 0;
    int64_t _start;
};

}  // namespace eng
