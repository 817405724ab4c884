/*
 * Gives the byte width of each fixed-size primitive and converts dates to and from 64-bit tick
 * counts, checking the year range in both directions.
 */
#include "core/saves/save_stream.h"

#include <fmt/format.h>

#include "core/saves/save_error.h"

namespace lv::save_detail {
namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;
// Seconds from 0001-01-01 to 1970-01-01.
constexpr int64_t kEpochSeconds = 62'135'596'800;
// The last tick of 9999-12-31.
constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;
// The mask can let through up to 2^62 - 1, which is above kMaxTicks, so DateFromBits still needs
// its range check.
constexpr uint64_t kTicksMask = (uint64_t{1} << 62) - 1;

}  // namespace

int PrimitiveSize(Primitive type) {
    switch (type) {
        case Primitive::Boolean:
        case Primitive::Byte:
        case Primitive::SByte:
            return 1;
        case Primitive::Int16:
        case Primitive::UInt16:
            return 2;
        case Primitive::Int32:
        case Primitive::UInt32:
        case Primitive::Single:
            return 4;
        case Primitive::Int64:
        case Primitive::UInt64:
        case Primitive::Double:
        case Primitive::TimeSpan:
        case Primitive::DateTime:
            return 8;
        case Primitive::Char:
        case Primitive::Decimal:
        case Primitive::Null:
        case Primitive::String:
            return 0;
    }
    // Reached for numbers outside the enumeration, such as 4, which a cast from a raw byte can
    // produce.
    return 0;
}

uint64_t DateToBits(const eng::LocalDateTime& date) {
    // 1970-01-01 00:00 gives 621'355'968'000'000'000 ticks. The accepted range fits in 62 bits, so
    // the two kind bits stay 0.
    int64_t ticks = (date.SecondsSinceEpoch() + kEpochSeconds) * kTicksPerSecond;
    if (ticks < 0 || ticks > kMaxTicks) {
        throw SaveFormatError(
            fmt::format("The date {:04}-{:02}-{:02} is outside the years 1 to 9999", date.year, date.month, date.day));
    }
    return static_cast<uint64_t>(ticks);
}

eng::LocalDateTime DateFromBits(uint64_t bits) {
    auto ticks = static_cast<int64_t>(bits & kTicksMask);
    if (ticks > kMaxTicks) {
        throw SaveFormatError("A date is outside the years 1 to 9999");
    }
    // The integer division drops any fraction of a second.
    return eng::LocalDateTime::FromSecondsSinceEpoch(ticks / kTicksPerSecond - kEpochSeconds);
}

}  // namespace lv::save_detail
