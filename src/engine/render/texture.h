#pragma once

#include <memory>

#include "engine/device/display.h"
#include "engine/render/image.h"

namespace eng {

/// Pixels that the renderer draws from. Opaque: made from an `Image` or as a `RenderTexture`, drawn through a
/// `DrawList` (with a uv rectangle for a part of it). A texture that outlives its display stays safe to hold
/// and to release, and draws nothing.
class Texture {
public:
    /// A texture holding a copy of the image; smooth (blended) sampling.
    static std::shared_ptr<Texture> FromImage(const Display& display, const Image& image);
    static std::shared_ptr<Texture> FromImage(const std::shared_ptr<NativeDisplay>& display, const Image& image);

    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    [[nodiscard]] int Width() const;
    [[nodiscard]] int Height() const;
    [[nodiscard]] bool IsRenderTarget() const;
    /// Replaces the pixels with an image of the same size (video frames, pictures made in code).
    void Upload(const Image& image);
    /// Smooth (blended) or nearest-pixel sampling when drawn at another size.
    void SetSmooth(bool smooth);

    struct Impl;
    [[nodiscard]] Impl& Native() const { return *_impl; }

protected:
    explicit Texture(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> _impl;
};

/// A texture that a camera draws into (`Camera::SetTargetTexture`) and whose pixels can be read back.
class RenderTexture final : public Texture {
public:
    /// Transparent black at first.
    static std::shared_ptr<RenderTexture> Create(const Display& display, int width, int height);
    /// The current pixels; raises `Error` once the display is gone.
    [[nodiscard]] Image ReadPixels() const;
    /// Reads the whole texture into `into` from its top-left corner, reusing its memory; `into` must be at least
    /// as large. Raises `Error` when it is smaller or the display is gone.
    void ReadPixels(Image& into) const;

private:
    using Texture::Texture;
};

}  // namespace eng
