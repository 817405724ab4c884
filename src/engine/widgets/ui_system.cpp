/*
 * Keeps the interface laid out, drawn and responsive to the pointer. BeginFrame runs a layout,
 * collects the raycast targets and then tests the pointer against them. Later in the frame the two
 * draw callbacks registered by the constructor lay everything out once more and walk the same
 * trees with a draw list. LayoutCanvas has to come before VisitCanvas, because the walk relies on
 * the sizes, positions and matrices that the layout stores on the elements and their canvas.
 * Targets are collected in drawing order, so the raycasts read that list from its end to meet the
 * front-most element first.
 */
#include "engine/widgets/ui_system.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/widgets/layout.h"

namespace eng {

// A snapshot taken while a canvas is walked, so raycasts need no second walk. The graphic may be
// destroyed or disabled afterwards, which is why both raycasts look at it again before using it.
struct UiSystem::Target {
    Ref<Graphic> graphic;
    Matrix2D screenToLocal;
    bool clipped = false;
    // In screen space, and meaningful only while `clipped` is true.
    Rect clip;
};

namespace {

/// The nearest object from `from` up through its parents with an active component implementing `I`.
template <class I>
GameObject* FindHandler(GameObject* from) {
    for (GameObject* object = from; object != nullptr; object = object->Parent()) {
        for (auto& component : object->Components()) {
            // A disabled or destroyed handler does not end the search: the climb goes on, and a
            // parent with a working one gets the event.
            if (!component->IsDestroyed() && component->IsActiveAndEnabled() &&
                dynamic_cast<I*>(component.get()) != nullptr) {
                return object;
            }
        }
    }
    return nullptr;
}

/// Calls every active component of `object` implementing `I`; a failure is logged and the others still hear.
template <class I, class F>
void Send(Engine& engine, GameObject* object, F&& call) {
    if (object == nullptr) {
        return;
    }
    // A handler may destroy the object it sits on; this reference keeps it alive until the loop is
    // done.
    auto keep = object->shared_from_this();
    // The loop runs over its own list, so handlers may add or remove components meanwhile.
    auto components = object->Components();
    for (auto& component : components) {
        // Tested right before each call, because an earlier handler in this same loop may have
        // disabled or destroyed this one.
        if (component->IsDestroyed() || !component->IsActiveAndEnabled()) {
            continue;
        }
        if (auto* handler = dynamic_cast<I*>(component.get())) {
            try {
                call(*handler);
            } catch (const std::exception& e) {
                LogError("Pointer event of {} on '{}' failed: {}", component->TypeName(), object->Path(), e.what());
                engine.ReportError();
            }
        }
    }
}

// Ref::To needs a real object, so null is turned into an empty Ref here.
Ref<GameObject> RefTo(GameObject* object) {
    return object != nullptr ? Ref<GameObject>::To(*object) : Ref<GameObject>{};
}

// A canvas below another one is not a root: LayoutCanvas and VisitCanvas reach it as an ordinary
// element of the outer canvas's tree, and handling it separately would lay it out and draw it
// twice.
bool IsRootCanvas(const Canvas& canvas) {
    GameObject* parent = canvas.Object().Parent();
    return parent == nullptr || !parent->GetComponentInParent<Canvas>();
}

// One element during a single layout pass, with its components looked up once for both axes.
// `parent` is an index into the node list, -1 for the root; a pointer would dangle when the list
// grows during gathering.
struct Node {
    GameObject* object = nullptr;
    RectTransform* rect = nullptr;
    int parent = -1;
    LayoutGroup* group = nullptr;
    ContentSizeFitter* fitter = nullptr;
    LayoutElement* element = nullptr;
    std::vector<ILayoutSource*> sources;
};

// Of each kind the first component found counts, except for layout sources, which are all kept
// because their wishes are combined later.
void ScanComponents(GameObject& object, Node& node) {
    for (auto& component : object.Components()) {
        Component* raw = component.get();
        if (raw->IsDestroyed()) {
            continue;
        }
        // Taken before the enabled test: a disabled RectTransform still places its element, and
        // LayoutCanvas would otherwise add a second one.
        if (auto* rect = dynamic_cast<RectTransform*>(raw); rect != nullptr && node.rect == nullptr) {
            node.rect = rect;
        }
        if (!raw->IsEnabled()) {
            continue;
        }
        if (auto* group = dynamic_cast<LayoutGroup*>(raw); group != nullptr && node.group == nullptr) {
            node.group = group;
        }
        if (auto* fitter = dynamic_cast<ContentSizeFitter*>(raw); fitter != nullptr && node.fitter == nullptr) {
            node.fitter = fitter;
        }
        if (auto* element = dynamic_cast<LayoutElement*>(raw); element != nullptr && node.element == nullptr) {
            node.element = element;
        }
        // The tests do not exclude each other, so a component that is both a layout group and a
        // source is entered as both.
        if (auto* source = dynamic_cast<ILayoutSource*>(raw)) {
            node.sources.push_back(source);
        }
    }
}

}  // namespace

UiSystem::UiSystem(Graphics& graphics, Input& input, UiOptions options)
    : _graphics(&graphics),
      _input(&input),
      _options(std::move(options)),
      _fonts(std::make_unique<FontLibrary>(graphics.GetDisplay().Native(), _options.fontFolder)),
      _engine(&Engine::Current()) {
    // Both callbacks capture `this`, so the subscriptions have to end while this object still
    // exists; Shutdown disposes of them.
    _screenSource = graphics.AddScreenSource([this](DrawList& screen) { DrawScreen(screen); });
    _worldSource = graphics.AddWorldSource([this](RenderContext& context) { DrawWorld(context); });
}

UiSystem::~UiSystem() = default;

void UiSystem::AddCanvas(const Ref<Canvas>& canvas) {
    _canvases.push_back(canvas);
}

void UiSystem::RemoveCanvas(const Canvas& canvas) {
    // Refs that have become empty are swept out on the same occasion.
    std::erase_if(_canvases, [&](const Ref<Canvas>& held) { return held.Raw() == &canvas || !held; });
}

// Back to front. Drawing and target collection share this order, so what is seen on top is also
// what is hit first.
std::vector<Ref<Canvas>> UiSystem::CanvasesInDrawOrder() const {
    std::vector<Ref<Canvas>> found;
    for (auto& canvas : _canvases) {
        if (canvas && canvas->IsActiveAndEnabled() && IsRootCanvas(*canvas)) {
            found.push_back(canvas);
        }
    }
    // Camera canvases lie behind the overlays: by their camera's depth, then layer and order.
    auto rank = [this](const Canvas& canvas) {
        bool overlay = canvas.Mode() == CanvasMode::Overlay;
        int depth = 0;
        int layer = 0;
        if (!overlay) {
            auto camera = canvas.DrawingCamera();
            // A camera canvas without a camera sorts as if its depth were 0.
            depth = camera ? camera->Depth() : 0;
            layer = _graphics->SortingLayerIndex(canvas.SortingLayer());
        }
        // Tuples compare from left to right, so the overlay flag outweighs the rest: a camera
        // canvas at depth 5 starts with {0, 5} and still sorts before an overlay's {1, 0}. The
        // sequence comes last to settle ties, as std::sort does not keep the order of equal items.
        return std::tuple{overlay ? 1 : 0, depth, layer, canvas.SortingOrder(), canvas.Sequence()};
    };
    std::sort(found.begin(), found.end(),
              [&](const Ref<Canvas>& a, const Ref<Canvas>& b) { return rank(*a) < rank(*b); });
    return found;
}

void UiSystem::ForceLayout() {
    LayoutAll();
    _targets.clear();
    for (auto& canvas : CanvasesInDrawOrder()) {
        // Without a draw list the walk collects targets instead of drawing.
        VisitCanvas(*canvas, nullptr, {}, {});
    }
}

void UiSystem::LayoutAll() {
    // Works on a copy, since layout sources and newly added components run code of their own that
    // could add or remove canvases.
    auto canvases = _canvases;
    for (auto& canvas : canvases) {
        if (canvas && canvas->IsActiveAndEnabled() && IsRootCanvas(*canvas)) {
            LayoutCanvas(*canvas);
        }
    }
}

// Works in four steps: find the canvas's scale and size, gather the active elements into a list,
// solve the horizontal and then the vertical axis, and finally write the local positions. Sizes
// are in canvas units, not pixels.
void UiSystem::LayoutCanvas(Canvas& canvas) {
    Rect pixels{};
    Ref<Camera> camera;
    if (canvas.Mode() == CanvasMode::Camera) {
        camera = canvas.DrawingCamera();
        // Without a camera there is no view to fill, so the canvas keeps whatever its last layout
        // gave it.
        if (!camera) {
            return;
        }
        pixels = camera->PixelRect();
    } else {
        Rect area = _graphics->GetDisplay().GameArea();
        pixels = {0, 0, area.width, area.height};
    }
    Vec2 reference = canvas._referenceResolution;
    // An unset or negative reference would lead to a division by zero or a mirrored scale below.
    if (reference.x <= 0 || reference.y <= 0) {
        reference = {540, 960};
    }
    float scale = 1;
    Vec2 size = reference;
    // For an empty area the scale stays 1 and the size stays the reference, which keeps the later
    // divisions by `size.y` valid.
    if (pixels.width > 0 && pixels.height > 0) {
        // The smaller ratio wins, so the whole reference area fits and the other axis gains units.
        // With a 540x960 reference on 1080x2400 pixels the ratios are 2 and 2.5; the scale becomes
        // 2 and the canvas 540x1200 units.
        scale = std::min(pixels.width / reference.x, pixels.height / reference.y);
        size = {pixels.width / scale, pixels.height / scale};
    }
    canvas._scaleFactor = scale;
    canvas._size = size;

    GameObject& root = canvas.Object();
    Transform& rootTransform = root.GetTransform();
    if (camera) {
        // The canvas fills the camera's view: it stands where the camera stands, one canvas unit being the
        // view's height over the canvas's.
        Transform& view = camera->GetTransform();
        // OrthographicSize() counts as half the view's height: 4.8 with a canvas 960 units high
        // gives 9.6 / 960 = 0.01 world units per canvas unit.
        float unit = 2 * camera->OrthographicSize() / size.y;
        // This and the two tests below leave the transform untouched while the camera stands
        // still.
        if (rootTransform.Position() != view.Position()) {
            rootTransform.SetPosition(view.Position());
        }
        if (rootTransform.Rotation() != view.Rotation()) {
            rootTransform.SetRotation(view.Rotation());
        }
        if (rootTransform.LocalScale() != Vec2{unit, unit}) {
            rootTransform.SetLocalScale({unit, unit});
        }
        // Read after the moves above; taken earlier, the matrix would belong to the camera's
        // previous place.
        canvas._worldToCanvas = rootTransform.WorldToLocalMatrix();
        canvas._worldToScreen = camera->WorldToScreenMatrix();
    } else {
        canvas._worldToCanvas = rootTransform.WorldToLocalMatrix();
        // Canvas coordinates start at the centre with y up, screen pixels at the top left with y
        // down. At scale 2 and size 540x1200, the centre (0, 0) maps to (540, 1200) and the top
        // right corner (270, 600) to (1080, 0).
        Matrix2D canvasToScreen{scale, 0, 0, -scale, size.x / 2 * scale, size.y / 2 * scale};
        canvas._worldToScreen = canvasToScreen * canvas._worldToCanvas;
    }

    // Gather the active elements, parents before children.
    Ref<Canvas> canvasRef = Ref<Canvas>::To(canvas);
    std::vector<Node> nodes;
    // A lambda cannot name itself, so it receives itself as `self` to recurse.
    auto gather = [&](auto& self, GameObject& object, int parent) -> void {
        Node node;
        node.object = &object;
        node.parent = parent;
        ScanComponents(object, node);
        // Every gathered element gets a RectTransform, which lets the steps below use `node.rect`
        // without a null test. It is added after the scan, so the component list does not change
        // under that loop.
        if (node.rect == nullptr) {
            node.rect = object.AddComponent<RectTransform>().Get();
        }
        RectTransform& rect = *node.rect;
        // If the last layout wrote x = 10 and the object now stands at 15, the anchored position
        // grows by 5. Before a first layout `_written` means nothing, and the root is exempt
        // because its place is not derived from a parent.
        if (parent >= 0 && rect._laidOut && object.GetTransform().LocalPosition() != rect._written) {
            // Moved by other code since the last layout: that is the new anchored position.
            rect._anchoredPosition += object.GetTransform().LocalPosition() - rect._written;
        }
        rect._canvas = canvasRef;
        // Taken before the push, so it is this node's own index, which the children store as their
        // parent. `rect` refers to the component and stays valid after the node is moved.
        auto index = static_cast<int>(nodes.size());
        nodes.push_back(std::move(node));
        for (auto& child : object.Children()) {
            if (child->ActiveSelf() && !child->IsDestroying()) {
                self(self, *child, index);
            }
        }
    };
    gather(gather, root, -1);

    // The root takes its size from the screen or camera, not from anchors. The centred pivot
    // matches the canvas-to-screen matrix, whose origin is the canvas's centre.
    RectTransform& rootRect = *nodes[0].rect;
    rootRect._pivot = {0.5f, 0.5f};
    rootRect._size = size;
    rootRect._parentSize = size;
    rootRect._laidOut = true;

    // The horizontal axis is finished before the vertical one starts, so a source asked for its
    // height can already rely on its final width.
    for (int axis = 0; axis < 2; ++axis) {
        // What each element asks for, children first.
        for (size_t i = nodes.size(); i-- > 0;) {
            // Going backwards through a list that holds parents first reaches children before
            // their parents.
            Node& node = nodes[i];
            LayoutSizes asked;
            // Several sources on one object are combined by taking the largest of each value:
            // preferred sizes of 80 and 120 give 120.
            for (ILayoutSource* source : node.sources) {
                LayoutSizes sizes = source->GetLayoutSizes(axis);
                asked.min = std::max(asked.min, sizes.min);
                asked.preferred = std::max(asked.preferred, sizes.preferred);
                asked.flexible = std::max(asked.flexible, sizes.flexible);
            }
            // The layout element has the last word over the combined sources.
            if (node.element != nullptr) {
                asked = node.element->Override(axis, asked);
            }
            // Comes after the override, which may have raised the minimum: a minimum of 100 with a
            // preferred size of 60 yields 100 for both.
            asked.preferred = std::max(asked.preferred, asked.min);
            // Kept on the RectTransform; the downward pass below reads the fitted flag and these
            // sizes from there.
            node.rect->_asked[axis] = asked;
            node.rect->_ignoreLayout = node.element != nullptr && node.element->IgnoreLayout();
            node.rect->_fitted[axis] = node.fitter != nullptr && node.fitter->Fit(axis) != FitMode::Unconstrained;
        }
        // Sizes and places, parents first; a layout group places its children before they are reached.
        for (size_t i = 0; i < nodes.size(); ++i) {
            Node& node = nodes[i];
            RectTransform& rect = *node.rect;
            if (node.parent >= 0) {
                const Node& parent = nodes[static_cast<size_t>(node.parent)];
                float parentSize = AxisOf(parent.rect->_size, axis);
                // The parent's lower edge measured from its own pivot: a size of 200 and a pivot
                // of 0.5 give -100.
                float parentMin = -AxisOf(parent.rect->_pivot, axis) * parentSize;
                float anchorMin = AxisOf(rect._anchorMin, axis);
                float anchorMax = AxisOf(rect._anchorMax, axis);
                // A parent group that controls this axis takes precedence over the element's own
                // size fitter, unless the element ignores layout.
                bool driven = parent.group != nullptr && !rect._ignoreLayout && parent.group->ControlsChildSize(axis);
                if (rect._fitted[axis] && !driven) {
                    const LayoutSizes& asked = rect._asked[axis];
                    float fitted = node.fitter->Fit(axis) == FitMode::MinSize ? asked.min : asked.preferred;
                    // Solved backwards from the size formula below. With anchors 0 and 1, a parent
                    // of 200 and a fitted size of 50, the delta becomes -150, and 200 - 150 gives
                    // the 50 again.
                    AxisRef(rect._sizeDelta, axis) = fitted - (anchorMax - anchorMin) * parentSize;
                }
                AxisRef(rect._parentSize, axis) = parentSize;
                AxisRef(rect._size, axis) = (anchorMax - anchorMin) * parentSize + AxisOf(rect._sizeDelta, axis);
                // The point the anchored position counts from. For anchors 0 and 1, a pivot of 0.5
                // and a centred parent of 200 it is -100 + 0.5 * 200 = 0; with both anchors at 0
                // it is -100.
                AxisRef(rect._reference, axis) =
                    parentMin + Lerp(anchorMin, anchorMax, AxisOf(rect._pivot, axis)) * parentSize;
            }
            if (node.group != nullptr) {
                // Needs this element's finished size on the axis, and has to run before the loop
                // reaches the children so that what it sets on them enters their own calculation.
                node.group->Arrange(axis);
            }
        }
    }

    // Positions are written once both axes are known. The loop starts at 1 because the root stays
    // where it is or where the camera put it.
    for (size_t i = 1; i < nodes.size(); ++i) {
        RectTransform& rect = *nodes[i].rect;
        Vec2 position = rect._reference + rect._anchoredPosition;
        Transform& transform = nodes[i].object->GetTransform();
        if (transform.LocalPosition() != position) {
            transform.SetLocalPosition(position);
        }
        // Remembered so that the next layout can tell a move made by other code from its own
        // result.
        rect._written = position;
        rect._laidOut = true;
    }
}

// Serves drawing and hit testing with one walk, so both see the same masks, groups and order.
// `toList` carries world coordinates into the space of the draw list and is of no use when targets
// are collected.
void UiSystem::VisitCanvas(Canvas& canvas, DrawList* list, const Matrix2D& toList, DrawKey key) {
    // What an element inherits from those above it. It is passed by value, so a group or mask
    // affects its own object and subtree but not its siblings.
    struct Frame {
        float alpha = 1;
        bool blocks = true;
        bool clipped = false;
        Rect clip;
    };
    const Matrix2D worldToScreen = canvas.WorldToScreen();
    // One buffer for the whole walk, used like a stack: each object appends its graphics, handles
    // them and cuts the list back before its children start.
    std::vector<Graphic*> graphics;
    auto visit = [&](auto& self, GameObject& object, Frame frame) -> void {
        RectTransform* rect = nullptr;
        bool masked = false;
        size_t firstGraphic = graphics.size();
        for (auto& component : object.Components()) {
            Component* raw = component.get();
            if (raw->IsDestroyed()) {
                continue;
            }
            if (rect == nullptr) {
                rect = dynamic_cast<RectTransform*>(raw);
            }
            if (!raw->IsEnabled()) {
                continue;
            }
            if (auto* group = dynamic_cast<CanvasGroup*>(raw)) {
                // Nested groups multiply: 0.5 inside 0.5 gives 0.25.
                frame.alpha *= group->Alpha();
                // Once a group above refuses hits, a group below it cannot allow them again.
                frame.blocks = frame.blocks && group->BlocksRaycasts();
            } else if (dynamic_cast<Mask*>(raw) != nullptr) {
                masked = true;
            } else if (auto* graphic = dynamic_cast<Graphic*>(raw)) {
                // Only noted for now, because a group or mask further down the component list
                // still changes the frame these graphics are drawn with.
                graphics.push_back(graphic);
            }
        }
        // An element that no layout has reached has no valid size or place yet, so it is left out
        // together with its children.
        if (rect == nullptr || !rect->_laidOut) {
            graphics.resize(firstGraphic);
            return;
        }
        const Matrix2D& world = object.GetTransform().LocalToWorldMatrix();
        Matrix2D toScreen = worldToScreen * world;
        if (masked) {
            // The clip is an upright rectangle on the screen, so a rotated mask clips to its
            // bounding box. It applies to the mask's own graphics too, and nested masks narrow it
            // further.
            Rect bounds = TransformBounds(toScreen, rect->LocalRect());
            frame.clip = frame.clipped ? Intersection(frame.clip, bounds) : bounds;
            frame.clipped = true;
        }
        for (size_t g = firstGraphic; g < graphics.size(); ++g) {
            Graphic* graphic = graphics[g];
            if (list != nullptr) {
                // Full transparency skips drawing only; the branch that collects targets does not
                // look at alpha.
                if (frame.alpha <= 0) {
                    continue;
                }
                // The square root of the determinant is the average scale: a factor of 2 with y
                // flipped has the determinant -4, hence fabs, and yields 2. The clip pointer
                // refers to this call's frame and must not be kept beyond Populate.
                UiDrawContext context{*list,          key,
                                      toList * world, std::sqrt(std::fabs(toScreen.Determinant())),
                                      frame.alpha,    frame.clipped ? &frame.clip : nullptr,
                                      *this};
                // One graphic that throws is logged, and the rest of the canvas is still drawn.
                try {
                    graphic->Populate(context);
                } catch (const std::exception& e) {
                    LogError("{} on '{}' cannot draw: {}", graphic->TypeName(), object.Path(), e.what());
                }
            } else if (graphic->RaycastTarget() && frame.blocks) {
                auto target = std::make_shared<Target>();
                target->graphic = Ref<Graphic>::To(*graphic);
                // Inverted once here, so a raycast only has to transform a point.
                target->screenToLocal = toScreen.Inverse();
                target->clipped = frame.clipped;
                target->clip = frame.clip;
                _targets.push_back(std::move(target));
            }
        }
        graphics.resize(firstGraphic);
        // Children follow their parent's graphics, which puts them on top both in the drawing and
        // in the target list.
        for (auto& child : object.Children()) {
            if (child->ActiveSelf() && !child->IsDestroying()) {
                self(self, *child, frame);
            }
        }
    };
    visit(visit, canvas.Object(), Frame{});
}

void UiSystem::DrawScreen(DrawList& screen) {
    // Whichever draw callback runs first in a frame does the layout for all of them. The pointer
    // targets are left as BeginFrame collected them.
    if (_drawFrame != _engine->GetTime().FrameCount()) {
        _drawFrame = _engine->GetTime().FrameCount();
        LayoutAll();
    }
    for (auto& canvas : CanvasesInDrawOrder()) {
        if (canvas->Mode() == CanvasMode::Overlay) {
            VisitCanvas(*canvas, &screen, canvas->WorldToScreen(), {0, canvas->SortingOrder(), 0, canvas->Sequence()});
        }
    }
}

void UiSystem::DrawWorld(RenderContext& context) {
    if (_drawFrame != _engine->GetTime().FrameCount()) {
        _drawFrame = _engine->GetTime().FrameCount();
        LayoutAll();
    }
    for (auto& canvas : CanvasesInDrawOrder()) {
        // This runs for one camera at a time, so a canvas is drawn only by the camera assigned to
        // it, and only if that camera sees the layer of its object.
        if (canvas->Mode() != CanvasMode::Camera || canvas->DrawingCamera().Raw() != &context.camera ||
            !context.camera.SeesLayer(canvas->Object().Layer())) {
            continue;
        }
        DrawKey key{_graphics->SortingLayerIndex(canvas->SortingLayer()), canvas->SortingOrder(), 0,
                    canvas->Sequence()};
        // The matrix is left at its default, as this list takes world coordinates, unlike the
        // overlays' screen list.
        VisitCanvas(*canvas, &context.list, {}, key);
    }
}

std::vector<Ref<Graphic>> UiSystem::RaycastAll(Vec2 screen) const {
    std::vector<Ref<Graphic>> hits;
    // Counting down this way also handles an empty list, as the test happens before the unsigned
    // index drops below zero.
    for (size_t i = _targets.size(); i-- > 0;) {
        const Target& target = *_targets[i];
        Graphic* graphic = target.graphic.Get();
        if (graphic == nullptr || !graphic->IsActiveAndEnabled()) {
            continue;
        }
        // The clip is in screen space and is therefore compared before the point is turned into
        // the graphic's local space.
        if (target.clipped && !target.clip.Contains(screen)) {
            continue;
        }
        if (graphic->HitTest(target.screenToLocal.Apply(screen))) {
            hits.push_back(target.graphic);
        }
    }
    return hits;
}

Ref<GameObject> UiSystem::Raycast(Vec2 screen) const {
    // Applies the same tests as RaycastAll but stops at the first hit.
    for (size_t i = _targets.size(); i-- > 0;) {
        const Target& target = *_targets[i];
        Graphic* graphic = target.graphic.Get();
        if (graphic == nullptr || !graphic->IsActiveAndEnabled()) {
            continue;
        }
        if (target.clipped && !target.clip.Contains(screen)) {
            continue;
        }
        if (graphic->HitTest(target.screenToLocal.Apply(screen))) {
            return Ref<GameObject>::To(graphic->Object());
        }
    }
    return {};
}

float UiSystem::DragThresholdPixels() const {
    Rect area = _graphics->GetDisplay().GameArea();
    // A threshold of 10 on an area 1920 pixels high is 10 * 1920 / 960 = 20 pixels. The floor of
    // one pixel keeps a very small area from turning a motionless press into a drag.
    return std::max(1.f, _options.dragThreshold * area.height / 960.f);
}

void UiSystem::SetFocus(const Ref<Component>& component) {
    if (_focused == component) {
        return;
    }
    // Swapped before the old holder is told, so its handler already sees the new focus, and a
    // focus it sets itself is not overwritten afterwards.
    Ref<Component> old = std::exchange(_focused, component);
    if (auto* holder = old.Get()) {
        if (auto* focusable = dynamic_cast<IFocusable*>(holder)) {
            focusable->OnFocusLost();
        }
    }
}

void UiSystem::ClearFocus() {
    SetFocus({});
}

void UiSystem::BeginFrame(Engine& engine) {
    // The raycast in DeliverPointer reads the targets collected here, so the layout has to come
    // first.
    ForceLayout();
    DeliverPointer();
}

// Compares the chain from the hit object up to its root with the previous one. When the pointer
// moves between two buttons in one panel, the panel is in both chains and hears nothing; one
// button is left and the other entered.
void UiSystem::UpdateHover(const Ref<GameObject>& hit, const PointerEventData& event) {
    std::vector<Ref<GameObject>> chain;
    for (GameObject* object = hit.Get(); object != nullptr; object = object->Parent()) {
        chain.push_back(Ref<GameObject>::To(*object));
    }
    auto contains = [](const std::vector<Ref<GameObject>>& list, const Ref<GameObject>& object) {
        return std::any_of(list.begin(), list.end(), [&](const Ref<GameObject>& held) { return held == object; });
    };
    // The new chain is in place before any handler runs.
    auto previous = std::move(_entered);
    _entered = chain;
    // Exits go from the innermost object outwards; objects destroyed since then are skipped.
    for (auto& object : previous) {
        if (object && !contains(chain, object)) {
            Send<IPointerExitHandler>(*_engine, object.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(event); });
        }
    }
    // Enters go the other way, so a parent hears of the pointer before its child.
    for (size_t i = chain.size(); i-- > 0;) {
        if (!contains(previous, chain[i])) {
            Send<IPointerEnterHandler>(*_engine, chain[i].Get(),
                                       [&](IPointerEnterHandler& h) { h.OnPointerEnter(event); });
        }
    }
}

// Works through hover, press or drag, release and wheel in that order, with one hit test for all
// of them. Release is a separate test, so a press and release within the same frame both arrive.
void UiSystem::DeliverPointer() {
    Input& input = *_input;
    Engine& engine = *_engine;
    Vec2 position = input.PointerPosition();
    PointerEventData event;
    event.position = position;
    event.pressPosition = _pressPosition;
    event.delta = position - _lastPosition;
    Ref<GameObject> hit = Raycast(position);
    event.hit = hit;
    _hover = hit;
    UpdateHover(hit, event);

    if (input.PointerPressed()) {
        _pressing = true;
        _pressPosition = position;
        event.pressPosition = position;
        event.delta = {};
        _pressOverUi = static_cast<bool>(hit);
        if (auto* focused = _focused.Get()) {
            bool inside = false;
            // Pressing the focused element or anything inside it keeps the focus; a press
            // elsewhere, or on nothing, takes it away.
            for (GameObject* object = hit.Get(); object != nullptr && !inside; object = object->Parent()) {
                inside = object == &focused->Object();
            }
            if (!inside) {
                ClearFocus();
            }
        }
        GameObject* down = FindHandler<IPointerDownHandler>(hit.Get());
        Send<IPointerDownHandler>(engine, down, [&](IPointerDownHandler& h) { h.OnPointerDown(event); });
        // An element that handles clicks but not pointer-down still counts as pressed.
        GameObject* press = down != nullptr ? down : FindHandler<IPointerClickHandler>(hit.Get());
        _pressObject = RefTo(press);
        _eligibleForClick = true;
        _dragging = false;
        // Looked up separately from the pressed element, so a button inside a draggable area can
        // be pressed while the area is ready to drag.
        GameObject* drag = FindHandler<IDragHandler>(hit.Get());
        _dragObject = RefTo(drag);
        Send<IDragHandler>(engine, drag, [&](IDragHandler& h) { h.OnPotentialDrag(event); });
    } else if (_pressing && input.PointerHeld()) {
        // Measured from where the press began, not from the last frame, so a slow movement adds up
        // to a drag as well.
        if (_dragObject && !_dragging && Distance(position, _pressPosition) >= DragThresholdPixels()) {
            _dragging = true;
            Send<IDragHandler>(engine, _dragObject.Get(), [&](IDragHandler& h) { h.OnBeginDrag(event); });
            // An element that handles both keeps its press during the drag and can still be
            // clicked on release.
            if (_pressObject.Get() != _dragObject.Get()) {
                // The drag takes the press over: the pressed element lets go and will not be clicked.
                Send<IPointerUpHandler>(engine, _pressObject.Get(),
                                        [&](IPointerUpHandler& h) { h.OnPointerUp(event); });
                _pressObject = {};
                _eligibleForClick = false;
            }
        }
        // Can follow OnBeginDrag within the same frame, but is not sent while the pointer rests.
        if (_dragging && (event.delta.x != 0 || event.delta.y != 0)) {
            Send<IDragHandler>(engine, _dragObject.Get(), [&](IDragHandler& h) { h.OnDrag(event); });
        }
    }

    if (input.PointerReleased() && _pressing) {
        _pressing = false;
        GameObject* press = _pressObject.Get();
        if (press != nullptr) {
            Send<IPointerUpHandler>(engine, press, [&](IPointerUpHandler& h) { h.OnPointerUp(event); });
            // The nearest click handlers are compared, not the hit objects, so releasing over a
            // button's label still clicks the button, while releasing elsewhere does not.
            if (_eligibleForClick && FindHandler<IPointerClickHandler>(hit.Get()) == press) {
                Send<IPointerClickHandler>(engine, press, [&](IPointerClickHandler& h) { h.OnPointerClick(event); });
            }
        }
        if (_dragging) {
            Send<IDragHandler>(engine, _dragObject.Get(), [&](IDragHandler& h) { h.OnEndDrag(event); });
        }
        _pressObject = {};
        _dragObject = {};
        _dragging = false;
    }

    Vec2 wheel = input.WheelDelta();
    if (wheel.x != 0 || wheel.y != 0) {
        event.scrollDelta = wheel;
        Send<IScrollHandler>(engine, FindHandler<IScrollHandler>(hit.Get()),
                             [&](IScrollHandler& h) { h.OnScroll(event); });
    }
    // Stored last, since the movement of the next frame is measured from it.
    _lastPosition = position;
}

// Lets go of the scene objects and ends the draw callbacks that point back here. The focus is
// dropped directly, without OnFocusLost.
void UiSystem::Shutdown(Engine& engine) {
    _targets.clear();
    _entered.clear();
    _hover = {};
    _pressObject = {};
    _dragObject = {};
    _focused = {};
    _screenSource.Dispose();
    _worldSource.Dispose();
}

}  // namespace eng
