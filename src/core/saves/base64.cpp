/*
 * Converts between bytes and padded Base64 text, packing three bytes into a 24-bit group that is
 * read as four 6-bit values. Both directions rest on one alphabet: the encoder indexes it, and the
 * decoder uses a reverse table computed from it at compile time. Empty input gives empty output
 * either way.
 */
#include "core/saves/base64.h"

#include <array>

#include "core/saves/save_error.h"

namespace lv {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeDecodeTable() {
    std::array<int8_t, 256> table{};
    // -1 marks a character outside the alphabet, which includes '='.
    table.fill(-1);
    for (size_t i = 0; i < kAlphabet.size(); ++i) {
        table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    }
    return table;
}
constexpr std::array<int8_t, 256> kDecodeTable = MakeDecodeTable();

}  // namespace

std::string EncodeBase64(std::span<const uint8_t> bytes) {
    // Filling with '=' up front means the loop writes only data characters and the padding is what
    // remains. Four bytes give (4 + 2) / 3 * 4 = 8 characters, the last two of them pads.
    std::string text((bytes.size() + 2) / 3 * 4, '=');
    char* out = text.data();
    for (size_t i = 0; i < bytes.size(); i += 3, out += 4) {
        size_t left = bytes.size() - i;
        uint32_t group = static_cast<uint32_t>(bytes[i]) << 16;
        if (left > 1) {
            group |= static_cast<uint32_t>(bytes[i + 1]) << 8;
        }
        if (left > 2) {
            group |= bytes[i + 2];
        }
        out[0] = kAlphabet[(group >> 18) & 63];
        out[1] = kAlphabet[(group >> 12) & 63];
        if (left > 1) {
            out[2] = kAlphabet[(group >> 6) & 63];
        }
        if (left > 2) {
            out[3] = kAlphabet[group & 63];
        }
    }
    return text;
}

std::vector<uint8_t> DecodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) {
        throw SaveError("Not valid Base64: the length is not a multiple of 4");
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        int pads = 0;
        uint32_t group = 0;
        for (size_t j = 0; j < 4; ++j) {
            char c = text[i + j];
            // The cast matters where `char` is signed: a byte above 127 would otherwise be a
            // negative index.
            int value = kDecodeTable[static_cast<uint8_t>(c)];
            // A pad counts only in the last two places of the final group; once one is seen, any
            // other character is refused.
            if (c == '=' && last && j >= 2) {
                ++pads;
                value = 0;
            } else if (value < 0 || pads > 0) {
                throw SaveError("Not valid Base64: unexpected character at " + std::to_string(i + j));
            }
            group = group << 6 | static_cast<uint32_t>(value);
        }
        bytes.push_back(static_cast<uint8_t>(group >> 16));
        // Each pad drops one byte: "TQ==" has values 19 and 16, the group is 0x4D0000, and only
        // 0x4D is kept.
        if (pads < 2) {
            bytes.push_back(static_cast<uint8_t>(group >> 8));
        }
        if (pads < 1) {
            bytes.push_back(static_cast<uint8_t>(group));
        }
    }
    return bytes;
}

}  // namespace lv
