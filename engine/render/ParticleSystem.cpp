#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/DrawBatch.h"

namespace engine {
namespace {

/// A range drawn with the system's own generator.
float Draw(RandomGenerator& random, const FloatRange& r) { return r.Lerp(random.Value()); }

Color Mix(const Color& a, const Color& b, float t) { return Color::Lerp(a, b, t); }

const TexturePtr& WhiteTexture() {
    static const TexturePtr white = Texture::Solid(Color::white());
    return white;
}

}  // namespace

void ParticleBurst::Describe(assets::TypeBuilder<ParticleBurst>& t) {
    t.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
}

void ParticleSystem::Play() {
    random_.Seed(seed);
    playing_ = true;
    elapsed_ = 0.0f;
    pending_ = 0.0f;
    for (const ParticleBurst& b : bursts)
        if (b.time <= 0.0f) Emit(b.count);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playOnEnable && !playing_) Play();
}

void ParticleSystem::Emit(std::uint32_t count) {
    const Transform* t = transform();
    const glm::vec3 origin = t->position();
    const glm::quat rotation = t->rotation();
    for (std::uint32_t i = 0; i < count && particles_.size() < maxParticles; ++i) {
        const float angle = glm::radians(random_.Range(-spread, spread));
        const float speed = Draw(random_, startSpeed);
        const glm::vec3 dir = rotation * glm::vec3(-std::sin(angle), std::cos(angle), 0.0f);
        particles_.push_back({origin, dir * speed, 0.0f, Draw(random_, lifetime), Draw(random_, startSize)});
    }
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    // Age and move the live ones first, so particles emitted this frame start at their origin.
    for (Particle& p : particles_) {
        p.age += dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    const float before = elapsed_;
    elapsed_ += dt;
    for (const ParticleBurst& b : bursts)
        if (b.time > before && b.time <= elapsed_) Emit(b.count);
    pending_ += std::max(0.0f, rate) * dt;
    const auto whole = static_cast<std::uint32_t>(pending_);
    pending_ -= static_cast<float>(whole);
    Emit(whole);
    if (elapsed_ >= duration) {
        if (loop && duration > 0.0f) {
            elapsed_ = std::fmod(elapsed_, duration);
            for (const ParticleBurst& b : bursts)
                if (b.time <= elapsed_) Emit(b.count);
        } else {
            playing_ = false;
        }
    }
}

Bounds ParticleSystem::bounds() const {
    if (particles_.empty()) return {transform()->position(), glm::vec3(0.0f)};
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const Particle& p : particles_) {
        lo = glm::min(lo, p.position - glm::vec3(p.size));
        hi = glm::max(hi, p.position + glm::vec3(p.size));
    }
    return Bounds::FromMinMax(lo, hi);
}

void ParticleSystem::Render(DrawBatch& batch) const {
    const Texture* tex = sprite && sprite->texture() ? sprite->texture().get() : WhiteTexture().get();
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // left, top, right, bottom
    if (sprite && sprite->texture()) uv = sprite->uvRect();
    const glm::vec2 uvs[4] = {{uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}, {uv.x, uv.y}};
    for (const Particle& p : particles_) {
        const float t = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
        const float half = p.size * (1.0f + (endSize - 1.0f) * t) * 0.5f;
        if (half <= 0.0f) continue;
        const glm::vec3 c = p.position;
        const glm::vec3 corners[4] = {c + glm::vec3(-half, -half, 0), c + glm::vec3(half, -half, 0),
                                      c + glm::vec3(half, half, 0), c + glm::vec3(-half, half, 0)};
        batch.AddQuad(tex, corners, uvs, ToColor32(Mix(startColor, endColor, t)));
    }
}

}  // namespace engine

namespace engine::assets {

void ValueTraits<FloatRange>::Read(ReadContext& ctx, const Json& value, FloatRange& out) {
    if (value.is_number()) {
        out.min = out.max = value.get<float>();
        return;
    }
    if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number()) {
        out.min = value[0].get<float>();
        out.max = value[1].get<float>();
        if (out.max < out.min) std::swap(out.min, out.max);
        return;
    }
    ctx.WrongType("a number or [min, max]", value);
}

void ValueTraits<NonNegativeRange>::Read(ReadContext& ctx, const Json& value, NonNegativeRange& out) {
    FloatRange r = out;
    const std::size_t before = ctx.errors().size();
    ValueTraits<FloatRange>::Read(ctx, value, r);
    if (ctx.errors().size() != before) return;
    if (r.min < 0.0f) return ctx.Error("must not be negative");
    static_cast<FloatRange&>(out) = r;
}

}  // namespace engine::assets
