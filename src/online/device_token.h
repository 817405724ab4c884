#pragma once

#include <filesystem>
#include <string>

namespace online {

/// The device's sign-in secret: 32 random bytes as 64 lowercase hexadecimal digits, kept in a file that only its
/// owner may read. Copying that file to another device carries the account with it. The token is never logged.
class DeviceToken {
public:
    /// Reads the token from `file`, or makes a new one and writes it there (mode 0600) when the file is missing.
    /// Throws `std::runtime_error` when the file cannot be read or written, or holds no valid token.
    static std::string LoadOrCreate(const std::filesystem::path& file);
    /// A new random token from the system's secure source.
    static std::string Generate();
    [[nodiscard]] static bool IsWellFormed(const std::string& token);
    /// The hash under which a backend stores the token: SHA-256, in hexadecimal.
    static std::string Hash(const std::string& token);
};

}  // namespace online
