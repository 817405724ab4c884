/*
 * Moves pictures between encoded bytes, files and a plain RGBA byte array, with SDL and SDL_image
 * doing the codec work. Decoding goes through an SDL surface, which is converted to one fixed
 * pixel format and copied into the image; the JPEG-only path first reads the size from the header
 * and checks it against the caller's limits. Encoding wraps the image's own pixels in a surface
 * and lets SDL_image write into a growing byte array, which is then returned or saved. Failures
 * are raised as `Error`.
 */
#include "engine/render/image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>

#include "engine/core/errors.h"
#include "engine/render/surface.h"

namespace eng {

// Negative sizes become 0, giving an empty image. `_pixels` is sized from the clamped members, so
// they must stay declared before it; the cast makes the product `size_t` rather than `int`.
Image::Image(int width, int height, Color32 fill)
    : _width(std::max(width, 0)), _height(std::max(height, 0)), _pixels(static_cast<size_t>(_width) * _height * 4) {
    for (size_t i = 0; i < _pixels.size(); i += 4) {
        _pixels[i] = fill.r;
        _pixels[i + 1] = fill.g;
        _pixels[i + 2] = fill.b;
        _pixels[i + 3] = fill.a;
    }
}

Color32 Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return {0, 0, 0, 0};
    }
    // Four bytes per pixel, row after row: in an image 4 wide, pixel (1, 2) starts at byte (2 * 4
    // + 1) * 4 = 36.
    const uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, Color32 color) {
    // Drawing past the edge is ignored, so callers need not clip.
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return;
    }
    uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

Image ImageFromSurface(SDL_Surface& surface) {
    // On a little-endian machine ABGR8888 lies in memory as R, G, B, A, the byte order `Image`
    // keeps.
    SurfacePtr converted(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_ABGR8888, 0));
    if (converted == nullptr) {
        throw Error(std::string("Cannot convert the picture: ") + SDL_GetError());
    }
    Image image(converted->w, converted->h);
    SDL_LockSurface(converted.get());
    const auto* rows = static_cast<const uint8_t*>(converted->pixels);
    for (int y = 0; y < converted->h; ++y) {
        // Copied row by row because a surface's pitch may exceed width * 4, while the image has no
        // padding between rows.
        std::memcpy(image.Bytes().data() + static_cast<size_t>(y) * converted->w * 4, rows + y * converted->pitch,
                    static_cast<size_t>(converted->w) * 4);
    }
    SDL_UnlockSurface(converted.get());
    return image;
}

Image Image::Decode(std::span<const uint8_t> bytes) {
    if (bytes.empty()) {
        throw Error("Cannot read a picture from no bytes");
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close `source`, whether or not decoding succeeds.
    SurfacePtr surface(IMG_Load_RW(source, 1));
    if (surface == nullptr) {
        throw Error(std::string("Cannot read the picture: ") + IMG_GetError());
    }
    return ImageFromSurface(*surface);
}

namespace {

/// The picture size in a JPEG's frame header, found by walking the marker segments before the first scan.
/// Refuses what does not begin as a JPEG or does not end with the end-of-picture marker (a cut-off file).
std::pair<int, int> JpegSize(std::span<const uint8_t> bytes) {
    constexpr size_t kMaxBytes = 16u << 20;  // far above any picture within the size caps
    // This limit also keeps the size within `int` for the cast in `DecodeJpeg`.
    if (bytes.size() > kMaxBytes) {
        throw Error("The JPEG is too large");
    }
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) {
        throw Error("The picture is not a JPEG");
    }
    if (bytes[bytes.size() - 2] != 0xFF || bytes[bytes.size() - 1] != 0xD9) {
        throw Error("The JPEG is cut off");
    }
    size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xFF) {
            throw Error("The JPEG is damaged");
        }
        uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {  // fill byte before a marker
            ++at;
            continue;
        }
        // The big-endian length counts its own two bytes but not the marker. Bytes FF E0 00 10 at
        // position 2 give 16, so the next marker is at 2 + 2 + 16 = 20.
        size_t length = (static_cast<size_t>(bytes[at + 2]) << 8) | bytes[at + 3];
        if (length < 2 || at + 2 + length > bytes.size()) {
            throw Error("The JPEG is damaged");
        }
        // C0 to CF are frame headers except C4 (Huffman tables), C8 (reserved) and CC (arithmetic
        // coding conditions).
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Seven bytes reach through the width, so with the length check above, the reads up to
            // `at + 8` stay inside the span.
            if (length < 7) {
                throw Error("The JPEG is damaged");
            }
            // Height comes before width, after one precision byte: 01 E0 02 80 means 480 high and
            // 640 wide.
            int height = (bytes[at + 5] << 8) | bytes[at + 6];
            int width = (bytes[at + 7] << 8) | bytes[at + 8];
            return {width, height};
        }
        if (marker == 0xDA || marker == 0xD9) {
            break;  // a scan or the end before any frame header
        }
        at += 2 + length;
    }
    throw Error("The JPEG has no picture size");
}

}  // namespace

Image Image::DecodeJpeg(std::span<const uint8_t> bytes, int maxWidth, int maxHeight) {
    // The header is read before SDL sees the data, so an oversized picture is refused before its
    // pixels are decoded.
    auto [width, height] = JpegSize(bytes);
    if (width <= 0 || height <= 0) {
        throw Error("The JPEG has no picture size");
    }
    if (width > maxWidth || height > maxHeight) {
        throw Error("The JPEG is too large: " + std::to_string(width) + "x" + std::to_string(height));
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SurfacePtr surface(IMG_LoadJPG_RW(source));
    // Unlike `IMG_Load_RW` above, this loader leaves the source open, so it is closed here before
    // any throw.
    SDL_RWclose(source);
    if (surface == nullptr) {
        throw Error(std::string("Cannot read the JPEG: ") + IMG_GetError());
    }
    // The limits were checked against the header's size, so the decoded surface must have that
    // same size.
    if (surface->w != width || surface->h != height) {
        throw Error("The JPEG is damaged");
    }
    return ImageFromSurface(*surface);
}

Image Image::Load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw Error("Cannot open " + path.string());
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An empty file gives an empty array, which `Decode` refuses.
    return Decode(bytes);
}

namespace {

/// Collects what SDL writes into a growing byte array.
struct ByteSink {
    std::vector<uint8_t> bytes;
    static size_t Write(SDL_RWops* context, const void* data, size_t size, size_t count) {
        auto* sink = static_cast<ByteSink*>(context->hidden.unknown.data1);
        const auto* from = static_cast<const uint8_t*>(data);
        sink->bytes.insert(sink->bytes.end(), from, from + size * count);
        return count;
    }
    static Sint64 Size(SDL_RWops* context) { return -1; }
    // Supports only the "where am I" query, a seek by 0 from the current position, answered with
    // the byte count so far. Other seeks fail, as the sink only appends.
    static Sint64 Seek(SDL_RWops* context, Sint64 offset, int whence) {
        auto* sink = static_cast<ByteSink*>(context->hidden.unknown.data1);
        return offset == 0 && whence == RW_SEEK_CUR ? static_cast<Sint64>(sink->bytes.size()) : -1;
    }
    static size_t Read(SDL_RWops* context, void* data, size_t size, size_t count) { return 0; }
    // Frees only the SDL handle; the collected bytes stay in the sink for the encoder to return.
    static int Close(SDL_RWops* context) {
        SDL_FreeRW(context);
        return 0;
    }
    // The handle keeps a plain pointer to this sink, so the sink must stay in place until the
    // handle is closed.
    SDL_RWops* Open() {
        SDL_RWops* ops = SDL_AllocRW();
        ops->size = &Size;
        ops->seek = &Seek;
        ops->read = &Read;
        ops->write = &Write;
        ops->close = &Close;
        ops->hidden.unknown.data1 = this;
        return ops;
    }
};

// The surface borrows the pixels without copying, so `image` must outlive it and keep its buffer
// unchanged.
SurfacePtr WrapPixels(const Image& image) {
    // SDL only reads through the surface here, so it may point at the image's own bytes.
    void* pixels = const_cast<uint8_t*>(image.Bytes().data());  // NOLINT
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(pixels, image.Width(), image.Height(), 32, image.Width() * 4,
                                                         SDL_PIXELFORMAT_ABGR8888));
}

}  // namespace

std::vector<uint8_t> Image::EncodePng() const {
    if (Empty()) {
        throw Error("Cannot write an empty picture");
    }
    SurfacePtr surface = WrapPixels(*this);
    ByteSink sink;
    // If wrapping failed, `Open` is never called and no handle is left over; otherwise the final 1
    // has SDL_image close it.
    if (surface == nullptr || IMG_SavePNG_RW(surface.get(), sink.Open(), 1) != 0) {
        throw Error(std::string("Cannot write the PNG: ") + IMG_GetError());
    }
    // A member is not moved implicitly on return, so `std::move` avoids copying the whole file.
    return std::move(sink.bytes);
}

std::vector<uint8_t> Image::EncodeJpeg(int quality) const {
    if (Empty()) {
        throw Error("Cannot write an empty picture");
    }
    SurfacePtr surface = WrapPixels(*this);
    ByteSink sink;
    // Out-of-range quality is pulled in: 0 becomes 1 and 250 becomes 100.
    if (surface == nullptr || IMG_SaveJPG_RW(surface.get(), sink.Open(), 1, std::clamp(quality, 1, 100)) != 0) {
        throw Error(std::string("Cannot write the JPEG: ") + IMG_GetError());
    }
    return std::move(sink.bytes);
}

void Image::SavePng(const std::filesystem::path& path) const {
    // Encoding comes before opening, since opening truncates: a picture that cannot be encoded
    // leaves an existing file as it was.
    std::vector<uint8_t> bytes = EncodePng();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream in a failed state, so it is reported here too.
    if (!out) {
        throw Error("Cannot write " + path.string());
    }
}

}  // namespace eng
