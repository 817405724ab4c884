/*
 * Simulates particles on the CPU and draws them as one list of triangles. Each Update first moves
 * and ages the live particles, then walks the emission cycle through the frame's time, adding new
 * ones through Emit and EmitOne. Render derives colour, size and corners afresh from the particles
 * at each drawing and keeps only the buffers' storage between drawings. Positions and velocities
 * are held in the simulation space, so EmitOne, Gravity and Render must agree on which space that
 * is.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"

namespace eng {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kEarthGravity = -9.81f;
// Caps the live particles, a single burst and the particles the rate releases in one round,
// whatever the fields ask for.
constexpr int kMostParticles = 100000;
constexpr int kMostRoundsPerFrame = 1000;  // cycles of a very short duration in one long frame

/// Puts keys in time order, equal times keeping their order (lists are short).
template <class Key>
void SortByTime(std::vector<Key>& keys) {
    for (size_t i = 1; i < keys.size(); ++i) {
        // The strict comparison is what keeps equal times in their order; Evaluate gives such
        // pairs a meaning.
        for (size_t j = i; j > 0 && keys[j].time < keys[j - 1].time; --j) {
            std::swap(keys[j], keys[j - 1]);
        }
    }
}

/// The keys' value at `t`, linear between neighbours and held beyond the ends.
template <class Key, class Get, class Mix>
auto Evaluate(const std::vector<Key>& keys, float t, Get get, Mix mix) {
    // Needs at least one key, in time order; callers test for an empty list first.
    if (t <= keys.front().time) {
        return get(keys.front());
    }
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t < keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            // With values 1 at 0.2 and 3 at 0.6, t = 0.3 is a quarter of the way and gives 1.5.
            // Two later keys at the same time make a jump: just before it the value nears the
            // first key's, and from it on starts at the second's.
            return mix(get(keys[i - 1]), get(keys[i]), span > 0 ? (t - keys[i - 1].time) / span : 1.f);
        }
    }
    return get(keys.back());
}

Color MixColor(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

float ScaleOf(const Matrix2D& m) {
    // The larger stretch wins under uneven scaling: a = 2, d = 3 with b and c zero gives 3.
    return std::max(Vec2{m.a, m.b}.Length(), Vec2{m.c, m.d}.Length());
}

}  // namespace

void ParticleSystem::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields.Add("duration", _duration);
    fields.Add("looping", _looping);
    fields.Add("playOnAwake", _playOnAwake);
    fields.Add("rateOverTime", _rateOverTime);
    fields.Add("bursts", _bursts);
    fields.Add("maxParticles", _maxParticles);
    fields.Add("startLifetime", _startLifetime);
    fields.Add("startSpeed", _startSpeed);
    fields.Add("startSize", _startSize);
    fields.Add("startRotation", _startRotation);
    fields.Add("rotationSpeed", _rotationSpeed);
    fields.Add("startColors", _startColors);
    fields.Add("gravityModifier", _gravityModifier);
    fields.Add("drag", _drag);
    fields.Add("shape", _shape);
    fields.Add("radius", _radius);
    fields.Add("boxSize", _boxSize);
    fields.Add("angle", _angle);
    fields.Add("colorOverLifetime", _colorOverLifetime);
    fields.Add("sizeOverLifetime", _sizeOverLifetime);
    fields.Add("simulationSpace", _simulationSpace);
    fields.Add("sprite", _sprite);
    fields.Add("color", _color);
    SortByTime(_colorOverLifetime);
    SortByTime(_sizeOverLifetime);
}

void ParticleSystem::Awake() {
    Renderer::Awake();
    // The setters store keys as given, so those set before waking are put in order here.
    SortByTime(_colorOverLifetime);
    SortByTime(_sizeOverLifetime);
    if (_playOnAwake) {
        Play();
    }
}

void ParticleSystem::Play() {
    // Playing again mid-cycle must not rewind it, or bursts already fired would fire again. Stop
    // followed by Play does restart from zero and leaves live particles alone.
    if (_emitting) {
        return;
    }
    _emitting = true;
    _cycleTime = 0;
    _emitDebt = 0;
}

void ParticleSystem::Stop() {
    _emitting = false;
}

void ParticleSystem::Clear() {
    _particles.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        // The limit is checked for each particle, so a count that doesn't fit is cut short; zero
        // or less emits nothing.
        EmitOne();
    }
}

float ParticleSystem::Draw(RandomRange range) {
    if (!std::isfinite(range.min) || !std::isfinite(range.max)) {
        return 0;
    }
    // Bounds given the wrong way round are swapped: [5, 2] draws between 2 and 5.
    return GetEngine().GetRandom().Range(std::min(range.min, range.max), std::max(range.min, range.max));
}

Vec2 ParticleSystem::Gravity() const {
    auto* physics = GetEngine().FindModule<Physics>();
    Vec2 gravity = (physics != nullptr ? physics->Gravity() : Vec2{0, kEarthGravity}) * _gravityModifier;
    if (_simulationSpace == SimulationSpace::Local) {
        // Local particles are turned with the object when drawn, so gravity is turned the other
        // way here to keep pulling down in the world. For an object rotated 90 degrees
        // counter-clockwise, (0, -9.81) becomes (-9.81, 0).
        gravity = GetTransform().WorldToLocalMatrix().ApplyVector(gravity);
    }
    return gravity.IsFinite() ? gravity : Vec2{};
}

void ParticleSystem::EmitOne() {
    // When full, the new particle is dropped and no live one is replaced. A negative maximum
    // counts as zero.
    if (static_cast<int>(_particles.size()) >= std::clamp(_maxParticles, 0, kMostParticles)) {
        return;
    }
    Random& random = GetEngine().GetRandom();
    Vec2 position;
    Vec2 direction;
    switch (_shape) {
        case EmitterShape::Point: {
            float angle = random.Range(0.f, 2 * kPi);
            direction = {std::cos(angle), std::sin(angle)};
            break;
        }
        case EmitterShape::Circle: {
            float angle = random.Range(0.f, 2 * kPi);
            direction = {std::cos(angle), std::sin(angle)};
            // The square root spreads particles evenly over the area. A quarter of the draws lie
            // below 0.25, whose root is 0.5, so the inner half of the radius, a quarter of the
            // disc, gets a quarter of them.
            position = direction * (_radius * std::sqrt(random.Value()));
            break;
        }
        case EmitterShape::Box:
            position = {(random.Value() - 0.5f) * _boxSize.x, (random.Value() - 0.5f) * _boxSize.y};
            direction = {0, 1};
            break;
        case EmitterShape::Cone: {
            position = {(random.Value() * 2 - 1) * _radius, 0};
            // 90 degrees is straight up, so an angle of 25 gives directions from 65 to 115
            // degrees, independent of the place along the base.
            float angle = (90 + random.Range(-_angle, _angle)) * kDegToRad;
            direction = {std::cos(angle), std::sin(angle)};
            break;
        }
    }
    Particle particle;
    float speed = Draw(_startSpeed);
    if (_simulationSpace == SimulationSpace::World) {
        const Matrix2D& toWorld = GetTransform().LocalToWorldMatrix();
        particle.position = toWorld.Apply(position);
        // Normalizing after the matrix keeps the object's scale out of the speed. In local space
        // the scale does count, because Render puts the whole path through the matrix.
        particle.velocity = toWorld.ApplyVector(direction).Normalized() * speed;
    } else {
        particle.position = position;
        particle.velocity = direction * speed;
    }
    // The floor keeps age / lifetime a valid fraction for the over-lifetime keys.
    particle.lifetime = std::max(Draw(_startLifetime), 1e-3f);
    particle.size = Draw(_startSize);
    particle.rotation = Draw(_startRotation);
    particle.angularVelocity = Draw(_rotationSpeed);
    if (!_startColors.empty()) {
        particle.color = _startColors[static_cast<size_t>(random.Range(0, static_cast<int>(_startColors.size())))];
    }
    if (particle.position.IsFinite() && particle.velocity.IsFinite()) {
        _particles.push_back(particle);
    }
}

void ParticleSystem::Simulate(float dt) {
    Vec2 gravity = Gravity();
    // Drag of 2 over 0.1 seconds leaves 0.8 of the velocity. The floor at zero makes strong drag
    // or a long frame stop a particle instead of throwing it backwards.
    float slowing = std::max(0.f, 1 - std::max(_drag, 0.f) * dt);
    size_t kept = 0;
    for (Particle& particle : _particles) {
        particle.age += dt;
        // The velocity is updated first and the position then uses the new one; swapping the two
        // changes every trajectory.
        particle.velocity = (particle.velocity + gravity * dt) * slowing;
        particle.position += particle.velocity * dt;
        particle.rotation += particle.angularVelocity * dt;
        if (particle.age < particle.lifetime && particle.position.IsFinite()) {
            // Survivors move down over the dead in place. The write index never passes the read
            // index, so nothing unread is overwritten, and the order stays oldest first, which
            // Render draws in.
            _particles[kept++] = particle;
        }
    }
    _particles.resize(kept);
}

void ParticleSystem::Update() {
    float dt = GetEngine().GetTime().DeltaTime();
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0)) {
        return;
    }
    // Runs before emission, so new particles are first drawn where they appeared, at age zero, and
    // runs even when stopped, so the remaining ones live out their lives.
    Simulate(dt);
    if (!_emitting) {
        return;
    }
    // The floor also makes each full cycle use up time in the loop below. At 0.001 seconds, the
    // 1000 rounds cover one second of a frame, and the rest is dropped.
    float duration = std::isfinite(_duration) && _duration > 1e-3f ? _duration : 1e-3f;
    float rate = std::isfinite(_rateOverTime) ? std::max(_rateOverTime, 0.f) : 0.f;
    float left = dt;
    // Through each cycle that this frame touches: bursts whose time lies in [from, to), and the rate.
    for (int round = 0; left > 0 && _emitting && round < kMostRoundsPerFrame; ++round) {
        float from = _cycleTime;
        // With a duration of 5, a cycle time of 4.9 and a frame of 0.3, the first round covers 4.9
        // to 5 and the second 0 to 0.2. If the duration was cut below the time already reached,
        // the room is zero and the cycle ends at once.
        float room = std::max(duration - from, 0.f);
        bool ends = left >= room;
        float to = ends ? duration : from + left;
        for (const ParticleBurst& burst : _bursts) {
            // The half-open span fires a burst on a frame boundary once, not twice. A burst at or
            // after the duration doesn't fire.
            if (burst.time >= from && burst.time < to) {
                Emit(std::clamp(burst.count, 0, kMostParticles));
            }
        }
        // Fractions carry over between frames: at a rate of 10 and frames of 0.016 seconds each
        // adds 0.16, so the seventh reaches 1.12, emits one and keeps 0.12.
        _emitDebt += rate * (to - from);
        // The cap must come before the cast, since converting a float beyond int's range is
        // undefined.
        int owed = static_cast<int>(std::min(std::floor(_emitDebt), static_cast<float>(kMostParticles)));
        _emitDebt -= static_cast<float>(owed);
        Emit(owed);
        left = ends ? left - room : 0.f;
        _cycleTime = to;
        if (ends) {
            _cycleTime = 0;
            // A one-shot system ends the loop here, leaving the rest of the frame's time unused.
            _emitting = _looping;
        }
    }
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
    Color color = particle.color;
    if (!_colorOverLifetime.empty()) {
        // Simulate removes particles once their age reaches their lifetime, so this fraction runs
        // from 0 to just under 1.
        color = color * Evaluate(
                            _colorOverLifetime, particle.age / particle.lifetime,
                            [](const ColorKey& key) { return key.color; }, MixColor);
    }
    return color;
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    float size = particle.size;
    if (!_sizeOverLifetime.empty()) {
        size *= Evaluate(
            _sizeOverLifetime, particle.age / particle.lifetime, [](const FloatKey& key) { return key.value; },
            [](float a, float b, float t) { return Lerp(a, b, t); });
    }
    return size;
}

void ParticleSystem::Render(RenderContext& context) {
    if (_particles.empty() || !(context.pixelsPerUnit > 0)) {
        return;
    }
    // World-space particles were converted when emitted, so they take the identity; a second
    // transform would move them with the object.
    Matrix2D toWorld = _simulationSpace == SimulationSpace::Local ? GetTransform().LocalToWorldMatrix() : Matrix2D{};
    float largest = 0;
    for (const Particle& particle : _particles) {
        // The whole batch shares one texture, so the largest particle decides how detailed it must
        // be.
        largest = std::max(largest, std::fabs(SizeOf(particle)));
    }
    std::shared_ptr<const Texture> texture;
    Vec2 aspect{1, 1};
    if (_sprite != nullptr) {
        Vec2 size = _sprite->Size();
        aspect = {size.y > 0 ? size.x / size.y : 1.f, 1};
        float height = std::max(_sprite->PixelSize().y, 1.f);
        // The argument is the largest particle's height on screen over the sprite's pixel height:
        // 100 pixels per unit, size 0.5 and scale 1 for a height of 64 give about 0.78.
        texture = _sprite->TextureFor(context.pixelsPerUnit * largest * ScaleOf(toWorld) / height);
        if (texture == nullptr) {
            // Leaving here means that below, a null texture can only mean that no sprite is set.
            return;
        }
    }
    // Flat squares get a soft rim a pixel wide; a sprite's own picture has its soft edges.
    float feather = texture == nullptr ? 1.f / (context.pixelsPerUnit * std::max(ScaleOf(toWorld), 1e-6f)) : 0.f;
    _vertices.clear();
    _indices.clear();
    for (const Particle& particle : _particles) {
        Color color = ColorOf(particle) * _color;
        float size = SizeOf(particle);
        if (color.a <= 0 || !(size > 0) || !std::isfinite(size)) {
            continue;
        }
        Color32 tint = Color32::From(color);
        float angle = particle.rotation * kDegToRad;
        Vec2 across{std::cos(angle), std::sin(angle)};
        Vec2 up{-across.y, across.x};
        Vec2 half{size * aspect.x / 2, size / 2};
        // The feather is in simulation units, divided by the scale that corner multiplies back in.
        // The cap stops tiny squares turning inside out: with size 0.004 and feather 0.01, the
        // inner corners move in by 0.002 and meet at the centre.
        float shrink = std::min(feather / 2, std::min(half.x, half.y));
        auto corner = [&](float x, float y, float grow) {
            return toWorld.Apply(particle.position + across * (x * (half.x + grow)) + up * (y * (half.y + grow)));
        };
        int base = static_cast<int>(_vertices.size());
        if (texture != nullptr) {
            // The texture's second coordinate runs downwards, so the lower corners take 1 and the
            // upper ones 0.
            _vertices.push_back({corner(-1, -1, 0), tint, {0, 1}});
            _vertices.push_back({corner(1, -1, 0), tint, {1, 1}});
            _vertices.push_back({corner(1, 1, 0), tint, {1, 0}});
            _vertices.push_back({corner(-1, 1, 0), tint, {0, 0}});
            _indices.insert(_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            continue;
        }
        Color32 clear{tint.r, tint.g, tint.b, 0};
        const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& sign : signs) {
            // Each corner adds an opaque inner vertex and a clear outer one, so inner ones sit at
            // base + 0, 2, 4, 6 and outer ones right after them. The indices below depend on this.
            _vertices.push_back({corner(sign[0], sign[1], -shrink), tint, {}});
            _vertices.push_back({corner(sign[0], sign[1], feather / 2), clear, {}});
        }
        _indices.insert(_indices.end(), {base, base + 2, base + 4, base, base + 4, base + 6});
        for (int side = 0; side < 4; ++side) {
            int a = base + side * 2;
            // The remainder closes the ring: side 3 joins base + 6 back to base. With the middle,
            // a square takes 8 vertices and 10 triangles.
            int b = base + ((side + 1) % 4) * 2;
            _indices.insert(_indices.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    }
    context.list.AddTriangles(Key(context.graphics), texture, _vertices, _indices);
}

}  // namespace eng
