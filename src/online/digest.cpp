/*
 * Turns bytes into lowercase hexadecimal text and hashes data with OpenSSL's one-shot digest call,
 * whose raw result goes through the same conversion.
 */
#include "online/digest.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace online {

std::string HexText(const unsigned char* data, size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        // The high half of the byte comes first, so 0x3A gives '3' and then 'a'.
        text.push_back(kDigits[data[i] >> 4]);
        text.push_back(kDigits[data[i] & 0xF]);
    }
    return text;
}

std::string Sha256Hex(std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 is not available");
    }
    return HexText(digest, length);
}

}  // namespace online
