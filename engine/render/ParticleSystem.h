#pragma once
// Sprite particles: emitted at the object's position at a steady `rate` and in `bursts`, sent off
// at a start speed within `spread` degrees of the object's up, living `lifetime` seconds while
// their size and colour move from their start to their end values. Particles live in world space
// (moving the emitter leaves them behind). Each system draws from its own generator, seeded from
// `seed` at every Play, so the picture at a given moment after Play is always the same. Game time.
//   Play   starts emitting (from the start of `duration`)
//   Stop   emits no more; live particles finish their lives
//   Clear  removes the live particles
// In files: { "type": "ParticleSystem", "seed": 7, "rate": 40, "bursts": [ { "time": 0, "count": 30 } ],
//   "lifetime": [1, 2], "startSpeed": [0.5, 1.5], "spread": 30, "startSize": 0.2, "endSize": 0.05,
//   "startColor": "#FFE080FF", "endColor": "#FF400000", "sprite": { "texture": "Textures/Spark" } }
// Ranges are a number or [min, max]; lifetimes, sizes and rates are never negative.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

/// A value drawn between two bounds.
struct FloatRange {
    float min = 0.0f, max = 0.0f;
    float Lerp(float t) const { return min + (max - min) * t; }
};
/// The same for quantities that cannot be negative; a negative bound is a file error.
struct NonNegativeRange : FloatRange {};

struct ParticleBurst {
    float time = 0.0f;        ///< seconds into the duration
    std::uint32_t count = 0;
    static void Describe(assets::TypeBuilder<ParticleBurst>& t);
};

class ParticleSystem : public Renderer {
public:
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
        float lifetime;
        float size;
    };

    void Play();
    void Stop();
    void Clear();
    /// Emitting (false after Stop, and after the duration of a system that does not loop).
    bool isPlaying() const { return playing_; }
    /// Emitting, or particles still live.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    std::size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }

    std::uint32_t seed = 1;
    bool playOnEnable = true;
    bool loop = true;
    float duration = 5.0f;
    float rate = 10.0f;  ///< particles a second while playing
    std::vector<ParticleBurst> bursts;
    std::uint32_t maxParticles = 1000;
    NonNegativeRange lifetime{{1.0f, 1.0f}};
    FloatRange startSpeed{1.0f, 1.0f};
    float spread = 25.0f;  ///< degrees either side of the object's up
    NonNegativeRange startSize{{0.1f, 0.1f}};
    float endSize = 0.1f;  ///< as a multiple of each particle's start size
    Color startColor = Color::white();
    Color endColor = Color::white();
    SpritePtr sprite;  ///< none: white squares

    Bounds bounds() const override;
    void Render(DrawBatch& batch) const override;

    void OnEnable() override;
    void Update() override;

    static void Describe(assets::TypeBuilder<ParticleSystem>& t);

private:
    void Emit(std::uint32_t count);

    std::vector<Particle> particles_;
    RandomGenerator random_;
    bool playing_ = false;
    float elapsed_ = 0.0f;   ///< seconds into the current duration
    float pending_ = 0.0f;   ///< fractional particles owed by the rate
};

}  // namespace engine

namespace engine::assets {

template <>
struct ValueTraits<FloatRange> {
    static std::string Name() { return "range"; }
    static void Read(ReadContext& ctx, const Json& value, FloatRange& out);
};
template <>
struct ValueTraits<NonNegativeRange> {
    static std::string Name() { return "range of values not below 0"; }
    static void Read(ReadContext& ctx, const Json& value, NonNegativeRange& out);
};

}  // namespace engine::assets
