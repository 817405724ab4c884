/*
 * Makes SDL textures from pictures or as off-screen targets, and moves pixels to and from them. A
 * texture keeps just a weak link to its display, and the methods that touch SDL first ask whether
 * that display still lives. Once it is gone, uploads and sampling changes quietly do nothing,
 * while reading pixels back throws. Code that redirects the renderer to a texture puts the earlier
 * target back afterwards.
 */
#include "engine/render/texture.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "engine/render/texture_native.h"

namespace eng {
namespace {

SDL_Texture* MakeTexture(SDL_Renderer* renderer, int access, int width, int height) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, access, width, height);
    if (texture == nullptr) {
        throw Error(std::string("Cannot make a texture: ") + SDL_GetError());
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

}  // namespace

Texture::Texture(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {
}

// SDL frees a renderer's textures together with the renderer, so a texture that outlives its
// display must skip the destroy call; `Get` returns null then.
Texture::~Texture() {
    if (SDL_Texture* texture = _impl->Get()) {
        SDL_DestroyTexture(texture);
    }
}

std::shared_ptr<Texture> Texture::FromImage(const Display& display, const Image& image) {
    return FromImage(display.Native(), image);
}

std::shared_ptr<Texture> Texture::FromImage(const std::shared_ptr<NativeDisplay>& display, const Image& image) {
    if (display == nullptr) {
        throw Error("The display is gone");
    }
    if (image.Empty()) {
        throw Error("Cannot make a texture of an empty picture");
    }
    auto impl = std::make_unique<Impl>();
    impl->display = display;
    impl->width = image.Width();
    impl->height = image.Height();
    // If this throws, `impl` still holds a null texture, so there is nothing to release.
    impl->texture = MakeTexture(display->renderer, SDL_TEXTUREACCESS_STATIC, impl->width, impl->height);
    // The constructor is protected, which `std::make_shared` could not reach.
    std::shared_ptr<Texture> texture(new Texture(std::move(impl)));
    texture->Upload(image);
    return texture;
}

int Texture::Width() const {
    return _impl->width;
}

int Texture::Height() const {
    return _impl->height;
}

bool Texture::IsRenderTarget() const {
    return _impl->target;
}

// The size check comes first, so a mismatch throws even when the display is gone.
void Texture::Upload(const Image& image) {
    if (image.Width() != _impl->width || image.Height() != _impl->height) {
        throw Error("The picture's size differs from the texture's");
    }
    if (SDL_Texture* texture = _impl->Get()) {
        // Rows are tightly packed at four bytes a pixel: a picture 100 wide has a pitch of 400.
        SDL_UpdateTexture(texture, nullptr, image.Bytes().data(), image.Width() * 4);
    }
}

void Texture::SetSmooth(bool smooth) {
    if (SDL_Texture* texture = _impl->Get()) {
        SDL_SetTextureScaleMode(texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
}

std::shared_ptr<RenderTexture> RenderTexture::Create(const Display& display, int width, int height) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        throw Error("A render texture needs a size between 1 and 16384 pixels");
    }
    auto impl = std::make_unique<Impl>();
    impl->display = display.Native();
    impl->width = width;
    impl->height = height;
    impl->target = true;
    SDL_Renderer* renderer = display.Native()->renderer;
    impl->texture = MakeTexture(renderer, SDL_TEXTUREACCESS_TARGET, width, height);
    // Creation may happen while another target is being drawn to, so that one is remembered and
    // restored.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, impl->texture);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    // A new target's contents are undefined until cleared.
    SDL_RenderClear(renderer);
    SDL_SetRenderTarget(renderer, previous);
    return std::shared_ptr<RenderTexture>(new RenderTexture(std::move(impl)));
}

Image RenderTexture::ReadPixels() const {
    Image image(Width(), Height());
    ReadPixels(image);
    return image;
}

void RenderTexture::ReadPixels(Image& into) const {
    SDL_Texture* texture = Native().Get();
    // The lock keeps the display alive until the read is over.
    auto display = Native().display.lock();
    if (texture == nullptr || display == nullptr) {
        throw Error("The render texture's display is gone");
    }
    if (into.Width() < Width() || into.Height() < Height()) {
        throw Error("The picture is smaller than the render texture");
    }
    SDL_Renderer* renderer = display->renderer;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, texture);
    SDL_Rect rect{0, 0, Width(), Height()};
    // The pitch follows the destination's width, not the texture's. Reading a texture 64 wide into
    // a picture 100 wide writes 256 bytes a row and advances 400, leaving the rest of each row
    // untouched.
    int failed = SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_ABGR8888, into.Bytes().data(), into.Width() * 4);
    // Restored before the result is checked, so a failed read does not leave later drawing going
    // into this texture.
    SDL_SetRenderTarget(renderer, previous);
    if (failed != 0) {
        throw Error(std::string("Cannot read the render texture: ") + SDL_GetError());
    }
}

}  // namespace eng
