/*
 * Draws a frame: first the cameras with a target texture, then the screen cameras into an
 * off-screen picture of the window's size, then the screen list on top, and finally that picture
 * is copied to the window. RenderCamera lets renderers and world sources fill the shared world
 * list, and Flush sorts a list, cuts it into batches and hands them to SDL. Cameras, renderers and
 * sources register themselves beforehand, and the drawing loops run over copies of those lists
 * because callbacks may change them. The world list and the scratch buffers are reused, so one
 * camera must be finished before the next begins.
 */
#include "engine/render/graphics.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <tuple>

#include "engine/core/log.h"
#include "engine/device/display_native.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_native.h"
#include "engine/scene/game_object.h"

namespace eng {
namespace {

// Beyond this many pixels from the origin the software rasteriser's fixed-point arithmetic overflows.
constexpr float kMaxPixelCoordinate = 4194304.f;
/// The software renderer's fixed-point triangle setup loses whole wedges of large triangles; it is given none
/// with a side longer than this many pixels.
constexpr float kSoftwareTriangleSide = 192.f;

// Rounds outwards so that partly covered pixels are included: x 10.4 with width 5.2 becomes 10 to
// 16.
SDL_Rect ToSdlRect(Rect rect) {
    int x0 = static_cast<int>(std::floor(rect.x));
    int y0 = static_cast<int>(std::floor(rect.y));
    int x1 = static_cast<int>(std::ceil(rect.x + rect.width));
    int y1 = static_cast<int>(std::ceil(rect.y + rect.height));
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x);
    float y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width);
    float y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not meet give a size of 0 and never a negative one: 0 to 10 against 20 to
    // 30 would otherwise be -10 wide.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

SDL_Renderer* RendererOf(const Display& display) {
    return display.Native()->renderer;
}

void FillRect(SDL_Renderer* renderer, Rect rect, Color color) {
    Color32 c = Color32::From(color);
    // Blending is off so that the colour replaces what was there, alpha included; the blend mode
    // is set back to blending afterwards.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_Rect area = ToSdlRect(rect);
    SDL_RenderFillRect(renderer, &area);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

/// Adds the triangle, cut into pieces no side of which is longer than the software renderer draws right.
void EmitSmall(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, int a, int b, int c) {
    auto length = [&](int from, int to) {
        const SDL_FPoint& p = vertices[static_cast<size_t>(from)].position;
        const SDL_FPoint& q = vertices[static_cast<size_t>(to)].position;
        return std::hypot(p.x - q.x, p.y - q.y);
    };
    float ab = length(a, b);
    float bc = length(b, c);
    float ca = length(c, a);
    // The recursion ends here, as halving the longest side keeps making the pieces smaller.
    if (std::max({ab, bc, ca}) <= kSoftwareTriangleSide) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
        return;
    }
    // Halve the longest side, keeping the winding: (a, b, c) becomes (a, m, c) and (m, b, c).
    if (bc >= ab && bc >= ca) {
        // Turning the corners round by one or two places makes a to b the longest side without
        // changing the winding.
        std::tie(a, b, c) = std::tuple{b, c, a};
    } else if (ca >= ab && ca >= bc) {
        std::tie(a, b, c) = std::tuple{c, a, b};
    }
    const SDL_Vertex& p = vertices[static_cast<size_t>(a)];
    const SDL_Vertex& q = vertices[static_cast<size_t>(b)];
    // The sum is computed as int, so it cannot overflow a byte; the added 1 rounds halves up, and
    // 254 with 255 gives 255.
    auto mean = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x + y + 1) / 2); };
    // The middle is complete before it is appended, because the append may move the array and
    // leave p and q dangling.
    SDL_Vertex middle{{(p.position.x + q.position.x) / 2, (p.position.y + q.position.y) / 2},
                      {mean(p.color.r, q.color.r), mean(p.color.g, q.color.g), mean(p.color.b, q.color.b),
                       mean(p.color.a, q.color.a)},
                      {(p.tex_coord.x + q.tex_coord.x) / 2, (p.tex_coord.y + q.tex_coord.y) / 2}};
    vertices.push_back(middle);
    int m = static_cast<int>(vertices.size()) - 1;
    // A triangle with sides 300, 400 and 500 becomes two with sides 250, 250, 300 and 250, 250,
    // 400, which are still too large and are cut again.
    EmitSmall(vertices, indices, a, m, c);
    EmitSmall(vertices, indices, m, b, c);
}

}  // namespace

/// Buffers reused from one batch to the next.
struct Graphics::Scratch {
    /// Whether the renderer draws in software, which needs large triangles cut up (read once).
    std::optional<bool> software;
    // Item numbers in drawing order.
    std::vector<size_t> order;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    // One flag per vertex of the item at hand, 0 where its position cannot be drawn.
    std::vector<uint8_t> usable;
    std::vector<SDL_Vertex> corners;  // each triangle's own, for the software renderer
    // Counts 0, 1, 2 and so on, as the corners it numbers are not shared.
    std::vector<int> cornerOrder;
};

// A registered callback. One of the two functions is set, according to the list the entry is in.
struct Graphics::Source {
    std::function<void(DrawList&)> screen;
    std::function<void(RenderContext&)> world;
};

// The source lists are held by shared pointers so that subscriptions can watch them weakly. The
// display is kept by address and has to outlive this object.
Graphics::Graphics(Display& display)
    : _display(&display),
      _screenSources(std::make_shared<std::vector<std::shared_ptr<Source>>>()),
      _worldSources(std::make_shared<std::vector<std::shared_ptr<Source>>>()),
      _scratch(std::make_unique<Scratch>()) {
    EnsureScreenTarget();
}

Graphics::~Graphics() = default;

void Graphics::SetSortingLayers(std::vector<std::string> names) {
    // SortingLayerIndex falls back on "Default", so the list must contain it. It goes to the front
    // if it is missing; if the caller placed it, as in "Back", "Default", "Front", it keeps its
    // place, here index 1.
    if (std::find(names.begin(), names.end(), "Default") == names.end()) {
        names.insert(names.begin(), "Default");
    }
    _sortingLayers = std::move(names);
}

int Graphics::SortingLayerIndex(std::string_view name) const {
    auto found = std::find(_sortingLayers.begin(), _sortingLayers.end(), name);
    if (found != _sortingLayers.end()) {
        return static_cast<int>(found - _sortingLayers.begin());
    }
    // Each unknown name is remembered, so a renderer that asks for it in every frame causes a
    // single warning.
    if (std::find(_unknownLayersLogged.begin(), _unknownLayersLogged.end(), name) == _unknownLayersLogged.end()) {
        _unknownLayersLogged.emplace_back(name);
        LogWarning("Unknown sorting layer \"{}\" is drawn as \"Default\"", name);
    }
    // This second lookup ends because "Default" is among the layers; without it the call would
    // repeat itself endlessly.
    return SortingLayerIndex("Default");
}

// The first tagged camera in drawing order wins. Failing that, it is the first one that draws to
// the screen, and an empty reference if there is none. Cameras with a target texture do not count,
// even when tagged.
Ref<Camera> Graphics::MainCamera() const {
    Ref<Camera> best;
    for (auto& camera : CamerasInOrder()) {
        if (camera->TargetTexture() != nullptr) {
            continue;
        }
        if (camera->Object().CompareTag("MainCamera")) {
            return camera;
        }
        if (!best) {
            best = camera;
        }
    }
    return best;
}

namespace {
Subscription AddSource(const std::shared_ptr<std::vector<std::shared_ptr<Graphics::Source>>>& sources,
                       std::shared_ptr<Graphics::Source> source) {
    sources->push_back(source);
    std::weak_ptr<std::vector<std::shared_ptr<Graphics::Source>>> list = sources;
    std::weak_ptr<Graphics::Source> entry = source;
    // Weak references let the subscription outlive the graphics module and then do nothing. The
    // entry is found by identity, so registering the same function twice gives two entries that
    // end separately.
    return Subscription([list, entry] {
        auto held = list.lock();
        auto item = entry.lock();
        if (held != nullptr && item != nullptr) {
            held->erase(std::remove(held->begin(), held->end(), item), held->end());
        }
    });
}
}  // namespace

Subscription Graphics::AddScreenSource(std::function<void(DrawList&)> source) {
    auto entry = std::make_shared<Source>();
    entry->screen = std::move(source);
    return AddSource(_screenSources, std::move(entry));
}

Subscription Graphics::AddWorldSource(std::function<void(RenderContext&)> source) {
    auto entry = std::make_shared<Source>();
    entry->world = std::move(source);
    return AddSource(_worldSources, std::move(entry));
}

void Graphics::AddCamera(const Ref<Camera>& camera) {
    // Duplicates are not looked for, and a camera added twice would draw twice; Camera pairs the
    // calls through OnEnable and OnDisable.
    _cameras.push_back(camera);
}

void Graphics::RemoveCamera(const Camera& camera) {
    // Compares addresses, and clears out references that have become empty on the way.
    std::erase_if(_cameras, [&](const Ref<Camera>& held) { return held.Raw() == &camera || !held; });
}

void Graphics::AddRenderer(const Ref<Renderer>& renderer) {
    _renderers.push_back(renderer);
}

void Graphics::RemoveRenderer(const Renderer& renderer) {
    std::erase_if(_renderers, [&](const Ref<Renderer>& held) { return held.Raw() == &renderer || !held; });
}

std::vector<Ref<Camera>> Graphics::CamerasInOrder() const {
    std::vector<std::pair<size_t, Ref<Camera>>> found;
    for (auto& camera : _cameras) {
        if (camera && camera->IsActiveAndEnabled()) {
            found.emplace_back(found.size(), camera);
        }
    }
    // std::sort may swap equal elements, so the position breaks ties between equal depths. Cameras
    // A, B, C with depths 1, 0, 0 draw as B, C, A.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        int depthA = a.second->Depth();
        int depthB = b.second->Depth();
        return depthA != depthB ? depthA < depthB : a.first < b.first;
    });
    std::vector<Ref<Camera>> cameras;
    for (auto& [index, camera] : found) {
        cameras.push_back(camera);
    }
    return cameras;
}

void Graphics::EnsureScreenTarget() {
    PixelSize size = _display->Size();
    // A window without area keeps the former target; if there was none yet, it stays null and the
    // callers check for that.
    if (size.width <= 0 || size.height <= 0) {
        return;
    }
    if (_screenTarget == nullptr || _screenTarget->Width() != size.width || _screenTarget->Height() != size.height) {
        _screenTarget = RenderTexture::Create(*_display, size.width, size.height);
        // The finished picture is to overwrite the window when copied, whatever alpha the drawing
        // left in it.
        SDL_SetTextureBlendMode(_screenTarget->Native().texture, SDL_BLENDMODE_NONE);
    }
}

void Graphics::RenderCamera(const Camera& camera) {
    SDL_Renderer* renderer = RendererOf(*_display);
    RenderTexture* target = camera.TargetTexture() != nullptr ? camera.TargetTexture().get() : _screenTarget.get();
    // A renderer that asks for another camera's picture while the world list is being filled gets
    // nothing, since the nested call would clear the list under it.
    if (target == nullptr || target->Native().Get() == nullptr || _drawingWorld) {
        return;
    }
    Rect viewport = camera.PixelRect();
    if (viewport.width <= 0 || viewport.height <= 0) {
        return;
    }
    SDL_SetRenderTarget(renderer, target->Native().Get());
    // A clip left from earlier drawing would also cut the background fill.
    SDL_RenderSetClipRect(renderer, nullptr);
    if (camera.ClearsBackground()) {
        FillRect(renderer, viewport, camera.BackgroundColor());
    }

    _drawingWorld = true;
    _world.Clear();
    RenderContext context{_world, camera, *this, camera.PixelsPerUnit()};
    auto renderers = _renderers;  // a renderer may enable or disable others while it draws
    for (auto& held : renderers) {
        Renderer* item = held.Get();
        if (item == nullptr || !item->IsActiveAndEnabled() || !camera.SeesLayer(item->Object().Layer())) {
            continue;
        }
        try {
            item->Render(context);
        } catch (const std::exception& e) {
            // A failing renderer is reported once and the others still draw. Whatever it added
            // before it failed remains in the list.
            if (!item->_reportedFailure) {
                item->_reportedFailure = true;
                LogError("{} on {} cannot draw: {}", item->TypeName(), item->Object().Path(), e.what());
            }
        }
    }
    // A source may end its own subscription while it runs, which erases from the original list;
    // the copy also keeps the entries alive meanwhile.
    auto sources = *_worldSources;
    for (auto& source : sources) {
        source->world(context);
    }
    _drawingWorld = false;

    Matrix2D toPixels = camera.WorldToScreenMatrix();
    // The camera's matrix counts from the corner of its view, so the place of the view within the
    // target is added here.
    toPixels.tx += viewport.x;
    toPixels.ty += viewport.y;
    Flush(_world, toPixels, viewport, {viewport.x, viewport.y});
    _world.Clear();
    SDL_RenderSetClipRect(renderer, nullptr);
    // Back to the screen picture, because Draw goes on with the screen list after the last camera
    // without binding a target again.
    SDL_SetRenderTarget(renderer, _screenTarget != nullptr ? _screenTarget->Native().Get() : nullptr);
}

void Graphics::Flush(DrawList& list, const Matrix2D& toPixels, Rect viewport, Vec2 clipOffset) {
    if (list.Empty()) {
        return;
    }
    SDL_Renderer* renderer = RendererOf(*_display);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // Asked once, at the first list that has something to draw. If SDL cannot tell, the renderer
    // is taken not to be a software one.
    if (!_scratch->software) {
        SDL_RendererInfo info{};
        _scratch->software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    const auto& items = list.Items();
    std::vector<size_t>& order = _scratch->order;
    // Sorts numbers instead of items, which leaves the list as it is and gives the tie rule below
    // the order of adding.
    order.resize(items.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (DrawsBefore(items[a].key, items[b].key)) {
            return true;
        }
        return !DrawsBefore(items[b].key, items[a].key) && a < b;  // equal keys keep the order of adding
    });

    std::vector<SDL_Vertex>& vertices = _scratch->vertices;
    std::vector<int>& indices = _scratch->indices;
    std::vector<uint8_t>& usable = _scratch->usable;
    vertices.clear();
    indices.clear();
    SDL_Texture* batchTexture = nullptr;
    // This clip has no size, and items with an empty clip are skipped, so the first item that is
    // drawn differs from it and sets the batch's texture and clip.
    SDL_Rect batchClip{};
    // Sends the collected triangles as one call and empties the buffers, so the vertices of the
    // next batch count from 0 again. A batch without triangles costs no call.
    auto flushBatch = [&] {
        if (!indices.empty()) {
            SDL_RenderSetClipRect(renderer, &batchClip);
            if (*_scratch->software) {
                // The software renderer takes two triangles that share a side and make an upright rectangle for
                // one rectangle, and draws that wrong: it rounds the rectangle's corner and size down apart (a
                // tile from x = 54.00002 to 162 stops a pixel short of the next), and fills one cut from less than
                // a texel of its texture with the plain vertex colour. Triangles that share no corner it draws as
                // the triangles they are.
                std::vector<SDL_Vertex>& corners = _scratch->corners;
                std::vector<int>& cornerIndices = _scratch->cornerOrder;
                corners.clear();
                cornerIndices.clear();
                // The indices 0, 1, 2, 0, 2, 3 of a quad become six separate corners numbered 0 to
                // 5.
                for (int index : indices) {
                    cornerIndices.push_back(static_cast<int>(corners.size()));
                    corners.push_back(vertices[static_cast<size_t>(index)]);
                }
                SDL_RenderGeometry(renderer, batchTexture, corners.data(), static_cast<int>(corners.size()),
                                   cornerIndices.data(), static_cast<int>(cornerIndices.size()));
            } else {
                SDL_RenderGeometry(renderer, batchTexture, vertices.data(), static_cast<int>(vertices.size()),
                                   indices.data(), static_cast<int>(indices.size()));
            }
            ++_stats.batches;
            // Counts what was sent, so pieces cut for the software renderer count singly.
            _stats.triangles += static_cast<int>(indices.size() / 3);
        }
        vertices.clear();
        indices.clear();
    };

    const auto& source = list.Vertices();
    const auto& sourceIndices = list.Indices();
    for (size_t index : order) {
        const DrawList::Item& item = items[index];
        SDL_Texture* texture = nullptr;
        if (item.texture != nullptr) {
            texture = item.texture->Native().Get();
            // An item that names a texture without a native one is left out, as a null texture
            // would draw it in flat colour.
            if (texture == nullptr) {
                continue;
            }
        }
        Rect clip =
            item.clipped
                ? Intersect({item.clip.x + clipOffset.x, item.clip.y + clipOffset.y, item.clip.width, item.clip.height},
                            viewport)
                : viewport;
        SDL_Rect sdlClip = ToSdlRect(clip);
        if (sdlClip.w <= 0 || sdlClip.h <= 0) {
            continue;
        }
        // Only neighbours in drawing order may share a batch, or overlapping items would change
        // places. Textures A, A, B, A under one clip make three batches.
        if (texture != batchTexture || sdlClip.x != batchClip.x || sdlClip.y != batchClip.y ||
            sdlClip.w != batchClip.w || sdlClip.h != batchClip.h) {
            flushBatch();
            batchTexture = texture;
            batchClip = sdlClip;
        }
        // The item's indices count from 0, so they are shifted by what the batch already holds:
        // with a base of 4, index 2 becomes 6. Corners added by EmitSmall for earlier items are
        // included in the count.
        int base = static_cast<int>(vertices.size());
        // The software renderer reads texel (int)(u * width), so u = 1 reads one past the last column (and v = 1
        // one past the last row): a strip whose corners all lie on the far edge showed a dotted line of whatever
        // lies beyond the picture. There the far edge is at the middle of the last texel.
        Vec2 uvLimit{1, 1};
        if (*_scratch->software && texture != nullptr) {
            // For a width of 64 the limit is 0.9921875, which times 64 is 63.5 and reads texel 63,
            // the last one.
            uvLimit = {1 - 0.5f / static_cast<float>(item.texture->Width()),
                       1 - 0.5f / static_cast<float>(item.texture->Height())};
        }
        usable.assign(item.vertexCount, 0);
        for (size_t i = 0; i < item.vertexCount; ++i) {
            const Vertex& vertex = source[item.firstVertex + i];
            Vec2 p = toPixels.Apply(vertex.position);
            bool fine = std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) < kMaxPixelCoordinate &&
                        std::fabs(p.y) < kMaxPixelCoordinate;
            usable[i] = fine ? 1 : 0;
            // An undrawable vertex is still added, at (0, 0), because leaving it out would shift
            // the numbers of those after it. Its triangles are dropped below.
            vertices.push_back({{fine ? p.x : 0, fine ? p.y : 0},
                                {vertex.color.r, vertex.color.g, vertex.color.b, vertex.color.a},
                                {std::min(vertex.uv.x, uvLimit.x), std::min(vertex.uv.y, uvLimit.y)}});
        }
        float left = static_cast<float>(sdlClip.x);
        float top = static_cast<float>(sdlClip.y);
        float right = left + static_cast<float>(sdlClip.w);
        float bottom = top + static_cast<float>(sdlClip.h);
        // An incomplete last triangle is ignored; meshes filled through Allocate may have one.
        for (size_t i = 0; i + 2 < item.indexCount; i += 3) {
            int corner[3];
            bool keep = true;
            for (int k = 0; k < 3; ++k) {
                corner[k] = sourceIndices[item.firstIndex + i + static_cast<size_t>(k)];
                // The range is tested before the flag is looked up, so a bad index costs its
                // triangle and does not read outside the item.
                keep = keep && corner[k] >= 0 && static_cast<size_t>(corner[k]) < item.vertexCount &&
                       usable[static_cast<size_t>(corner[k])] != 0;
            }
            if (!keep) {
                continue;
            }
            const SDL_FPoint& a = vertices[static_cast<size_t>(base + corner[0])].position;
            const SDL_FPoint& b = vertices[static_cast<size_t>(base + corner[1])].position;
            const SDL_FPoint& c = vertices[static_cast<size_t>(base + corner[2])].position;
            // Compares bounding boxes, so a triangle that passes may still miss the clip; SDL's
            // clip rectangle takes care of the rest. The references are not used after this test,
            // as EmitSmall can move the array.
            if (std::max({a.x, b.x, c.x}) < left || std::min({a.x, b.x, c.x}) > right ||
                std::max({a.y, b.y, c.y}) < top || std::min({a.y, b.y, c.y}) > bottom) {
                continue;  // wholly outside the clip
            }
            if (*_scratch->software) {
                EmitSmall(vertices, indices, base + corner[0], base + corner[1], base + corner[2]);
            } else {
                indices.push_back(base + corner[0]);
                indices.push_back(base + corner[1]);
                indices.push_back(base + corner[2]);
            }
        }
    }
    // The loop sends a batch when the next one begins, so the last is still waiting.
    flushBatch();
}

void Graphics::Draw(Engine& engine) {
    bool skip = _drawOnDemand && !_drawRequested;
    // The request is used up even when the window is minimised and nothing is drawn.
    _drawRequested = false;
    if (_display->IsMinimized() || skip) {
        // The screen list is filled during the frame, so a skipped frame must empty it too, or its
        // items would pile up until the next drawn one.
        _screen.Clear();
        return;
    }
    EnsureScreenTarget();
    if (_screenTarget == nullptr) {
        return;
    }
    _stats = {};
    SDL_Renderer* renderer = RendererOf(*_display);
    auto cameras = CamerasInOrder();
    // Target textures are drawn first so that screen cameras and the screen list show this frame's
    // pictures. The references are tested again because drawing one camera may destroy another.
    for (auto& camera : cameras) {
        if (camera && camera->TargetTexture() != nullptr) {
            RenderCamera(*camera);
        }
    }

    SDL_SetRenderTarget(renderer, _screenTarget->Native().Get());
    SDL_RenderSetClipRect(renderer, nullptr);
    Rect area = _display->GameArea();
    PixelSize size = _display->Size();
    // Covers the whole window, as the cameras fill no more than the game area and the bars beside
    // it would keep old pixels.
    FillRect(renderer, {0, 0, static_cast<float>(size.width), static_cast<float>(size.height)}, _letterbox);
    for (auto& camera : cameras) {
        if (camera && camera->TargetTexture() == nullptr) {
            RenderCamera(*camera);
        }
    }

    auto sources = *_screenSources;
    for (auto& source : sources) {
        source->screen(_screen);
    }
    // The screen list is already in pixels with y down, so it is only moved to the corner of the
    // game area.
    Matrix2D toPixels{1, 0, 0, 1, area.x, area.y};
    Flush(_screen, toPixels, area, {area.x, area.y});
    _screen.Clear();
    SDL_RenderSetClipRect(renderer, nullptr);

    // Without a window the frame ends in the off-screen picture, where ReadScreen finds it.
    if (!_display->IsHeadless()) {
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, _screenTarget->Native().Get(), nullptr, nullptr);
        SDL_RenderPresent(renderer);
        // Drawing between frames should go into the picture again and not straight to the window.
        SDL_SetRenderTarget(renderer, _screenTarget->Native().Get());
    }
    _lastStats = _stats;
}

Image Graphics::ReadScreen() const {
    if (_screenTarget == nullptr) {
        throw Error("Nothing has been drawn");
    }
    Image image = _screenTarget->ReadPixels();
    auto bytes = image.Bytes();
    // Alpha is every fourth byte, from the fourth on. It is made opaque because blending may have
    // left other values there.
    for (size_t i = 3; i < bytes.size(); i += 4) {
        bytes[i] = 255;
    }
    return image;
}

void Graphics::SaveScreenshot(const std::filesystem::path& path) const {
    ReadScreen().SavePng(path);
}

void Graphics::Shutdown(Engine& engine) {
    // The lists hold their textures until emptied, so both let go of them here.
    _screen.Clear();
    _world.Clear();
}

}  // namespace eng
