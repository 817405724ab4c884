#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "engine/render/draw_list.h"

namespace eng {

/// Pixels in memory: 8-bit RGBA with straight alpha, rows from the top. Reading and writing PNG and JPEG.
class Image {
public:
    Image() = default;
    Image(int width, int height, Color32 fill = {0, 0, 0, 0});

    [[nodiscard]] int Width() const { return _width; }
    [[nodiscard]] int Height() const { return _height; }
    [[nodiscard]] bool Empty() const { return _width == 0 || _height == 0; }
    [[nodiscard]] Color32 At(int x, int y) const;
    void Set(int x, int y, Color32 color);
    /// Width * height * 4 bytes.
    [[nodiscard]] std::span<uint8_t> Bytes() { return _pixels; }
    [[nodiscard]] std::span<const uint8_t> Bytes() const { return _pixels; }

    /// From the bytes of a PNG or JPEG file; raises `Error` when they are not a picture.
    static Image Decode(std::span<const uint8_t> bytes);
    static Image Load(const std::filesystem::path& path);
    /// From the bytes of a JPEG file that come from outside (a stored or downloaded level picture): raises
    /// `Error`, before any large allocation, for anything but a whole JPEG of at most `maxWidth` x `maxHeight`.
    static Image DecodeJpeg(std::span<const uint8_t> bytes, int maxWidth = 1024, int maxHeight = 1024);
    [[nodiscard]] std::vector<uint8_t> EncodePng() const;
    /// `quality` from 1 (smallest) to 100 (best); alpha is dropped.
    [[nodiscard]] std::vector<uint8_t> EncodeJpeg(int quality) const;
    /// Writes a PNG file; raises `Error` when it cannot.
    void SavePng(const std::filesystem::path& path) const;

private:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
};

}  // namespace eng
