#pragma once

#include <string>
#include <string_view>

namespace online {

/// The SHA-256 digest of `data`, as 64 lowercase hexadecimal digits.
[[nodiscard]] std::string Sha256Hex(std::string_view data);

}  // namespace online
