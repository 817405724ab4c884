#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace eng {

/// A range that a value is drawn from uniformly, both ends included; authored as [min, max].
struct RandomRange {
    float min = 0;
    float max = 0;
};
template <>
struct FieldTraits<RandomRange> {
    static void Visit(Fields& fields, std::string_view name, RandomRange& range) {
        Vec2 pair{range.min, range.max};
        fields.Value(name, pair);
        range = {pair.x, pair.y};
    }
};

/// Where new particles appear and which way they fly, in the object's space.
enum class EmitterShape {
    /// At the origin, in any direction.
    Point,
    /// Anywhere within `radius` of the origin, flying outwards.
    Circle,
    /// Anywhere within a `boxSize` rectangle about the origin, flying up (+y).
    Box,
    /// Along a base `radius` to each side of the origin, flying up within `angle` degrees to either side.
    Cone,
};
template <>
struct EnumNames<EmitterShape> {
    static constexpr std::array values{std::pair{EmitterShape::Point, "Point"},
                                       std::pair{EmitterShape::Circle, "Circle"}, std::pair{EmitterShape::Box, "Box"},
                                       std::pair{EmitterShape::Cone, "Cone"}};
};

/// Whether live particles move with the object (Local) or stay where they were emitted (World).
enum class SimulationSpace { Local, World };
template <>
struct EnumNames<SimulationSpace> {
    static constexpr std::array values{std::pair{SimulationSpace::Local, "Local"},
                                       std::pair{SimulationSpace::World, "World"}};
};

/// So many particles at a time into the cycle.
struct ParticleBurst {
    float time = 0;
    int count = 10;
    void Describe(Fields& fields) {
        fields.Add("time", time);
        fields.Add("count", count);
    }
};

/// A colour at a fraction of a particle's life.
struct ColorKey {
    float time = 0;
    Color color;
    void Describe(Fields& fields) {
        fields.Add("time", time);
        fields.Add("color", color);
    }
};

/// A number at a fraction of a particle's life.
struct FloatKey {
    float time = 0;
    float value = 1;
    void Describe(Fields& fields) {
        fields.Add("time", time);
        fields.Add("value", value);
    }
};

struct Particle {
    Vec2 position;              // in the simulation space
    Vec2 velocity;              // units per second
    float rotation = 0;         // degrees
    float angularVelocity = 0;  // degrees per second
    float size = 1;             // height in units; the width follows the sprite's shape
    Color color;
    float age = 0;
    float lifetime = 1;
};

/// Many small sprites flying from the object: confetti, sparkles, dust. A cycle lasts `duration` seconds of
/// scaled time; while it plays, particles are emitted at `rateOverTime` a second and in `bursts` at their times
/// within the cycle, at most `maxParticles` alive at once. A looping system starts the next cycle at the end of
/// one; a one-shot system stops emitting and its particles live out their lives. Each particle takes a random
/// lifetime, speed, size, rotation, spin and one of `startColors`, falls by `gravityModifier` times the world's
/// gravity, slows by `drag` a second, and takes `colorOverLifetime` and `sizeOverLifetime` (multipliers, keyed by
/// the fraction of its life). All particles are drawn as one batch, oldest first, as the sprite or as flat
/// squares without one.
class ParticleSystem final : public Renderer {
public:
    void Describe(Fields& fields) override;
    void Awake() override;
    void Update() override;
    void Render(RenderContext& context) override;

    /// Starts a new cycle, or goes on emitting when it plays already.
    void Play();
    /// Stops emitting; live particles live out their lives.
    void Stop();
    /// Removes every live particle.
    void Clear();
    /// Emits this many particles now, whether it plays or not.
    void Emit(int count);

    [[nodiscard]] bool IsEmitting() const { return _emitting; }
    /// Emitting, or with particles alive.
    [[nodiscard]] bool IsAlive() const { return _emitting || !_particles.empty(); }
    [[nodiscard]] int ParticleCount() const { return static_cast<int>(_particles.size()); }
    [[nodiscard]] std::span<const Particle> Particles() const { return _particles; }
    /// Seconds into the current cycle.
    [[nodiscard]] float CycleTime() const { return _cycleTime; }

    [[nodiscard]] float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }
    [[nodiscard]] bool Looping() const { return _looping; }
    void SetLooping(bool looping) { _looping = looping; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    void SetRateOverTime(float rate) { _rateOverTime = rate; }
    void SetBursts(std::vector<ParticleBurst> bursts) { _bursts = std::move(bursts); }
    void SetMaxParticles(int count) { _maxParticles = count; }
    void SetStartLifetime(RandomRange seconds) { _startLifetime = seconds; }
    void SetStartSpeed(RandomRange speed) { _startSpeed = speed; }
    void SetStartSize(RandomRange size) { _startSize = size; }
    void SetStartRotation(RandomRange degrees) { _startRotation = degrees; }
    void SetRotationSpeed(RandomRange degreesPerSecond) { _rotationSpeed = degreesPerSecond; }
    void SetStartColors(std::vector<Color> colors) { _startColors = std::move(colors); }
    void SetGravityModifier(float modifier) { _gravityModifier = modifier; }
    void SetDrag(float drag) { _drag = drag; }
    void SetShape(EmitterShape shape) { _shape = shape; }
    void SetRadius(float radius) { _radius = radius; }
    void SetBoxSize(Vec2 size) { _boxSize = size; }
    void SetAngle(float degrees) { _angle = degrees; }
    void SetColorOverLifetime(std::vector<ColorKey> keys) { _colorOverLifetime = std::move(keys); }
    void SetSizeOverLifetime(std::vector<FloatKey> keys) { _sizeOverLifetime = std::move(keys); }
    void SetSimulationSpace(SimulationSpace space) { _simulationSpace = space; }
    [[nodiscard]] SimulationSpace GetSimulationSpace() const { return _simulationSpace; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }

    /// A tint over every particle.
    [[nodiscard]] Color GetColor() const override { return _color; }
    void SetColor(Color color) override { _color = color; }

    /// A particle's colour and size now, over-lifetime keys applied.
    [[nodiscard]] Color ColorOf(const Particle& particle) const;
    [[nodiscard]] float SizeOf(const Particle& particle) const;

private:
    void EmitOne();
    void Simulate(float dt);
    [[nodiscard]] float Draw(RandomRange range);
    [[nodiscard]] Vec2 Gravity() const;

    float _duration = 5;
    bool _looping = true;
    bool _playOnAwake = true;
    float _rateOverTime = 10;
    std::vector<ParticleBurst> _bursts;
    int _maxParticles = 1000;
    RandomRange _startLifetime{5, 5};
    RandomRange _startSpeed{5, 5};
    RandomRange _startSize{0.1f, 0.1f};
    RandomRange _startRotation{0, 0};
    RandomRange _rotationSpeed{0, 0};
    std::vector<Color> _startColors;
    float _gravityModifier = 0;
    float _drag = 0;
    EmitterShape _shape = EmitterShape::Cone;
    float _radius = 0.5f;
    Vec2 _boxSize{1, 1};
    float _angle = 25;
    std::vector<ColorKey> _colorOverLifetime;
    std::vector<FloatKey> _sizeOverLifetime;
    SimulationSpace _simulationSpace = SimulationSpace::Local;
    std::shared_ptr<Sprite> _sprite;
    Color _color;

    std::vector<Particle> _particles;
    bool _emitting = false;
    float _cycleTime = 0;
    float _emitDebt = 0;  // particles owed by the rate, below one
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
};

}  // namespace eng
