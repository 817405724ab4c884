#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace online {

/// `size` bytes as lowercase hexadecimal digits, two a byte.
[[nodiscard]] std::string HexText(const unsigned char* data, size_t size);

/// The SHA-256 digest of `data`, as 64 lowercase hexadecimal digits.
[[nodiscard]] std::string Sha256Hex(std::string_view data);

}  // namespace online
