#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lv {

/// Standard Base64 (RFC 4648 alphabet) with padding and no line breaks.
std::string EncodeBase64(std::span<const uint8_t> bytes);
/// The bytes of standard padded Base64; raises SaveError on any other character, a missing pad or a stray one.
std::vector<uint8_t> DecodeBase64(std::string_view text);

}  // namespace lv
