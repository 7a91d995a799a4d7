/*
 * Simulates a burst of particles and draws it as one batch of rotated quads. Play seeds the
 * generator and creates the particles, Update moves them and removes the expired ones, and the
 * renderer finds the system on its own object and asks it for each particle's size and colour.
 * Those two are worked out from the age at draw time and not stored. A burst is over once the
 * particle list is empty, and both Update and Draw then return early.
 */
#include "engine/render/particles.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
}

void ParticleSystem::OnEnable() {
  if (settings.playOnEnable) Play();
}

void ParticleSystem::Play() {
  // Reseeding first makes a replay repeat the same numbers. Each particle draws angle, speed,
  // rotation and spin side in that order, so reordering or adding a draw changes how existing
  // seeds look.
  random_.InitState(settings.seed);
  particles_.clear();
  for (std::int32_t i = 0; i < settings.burstCount; ++i) {
    const float angle = static_cast<float>(random_.Value()) * 2.0f * kPi;
    const float speed =
        settings.speedMin + static_cast<float>(random_.Value()) * (settings.speedMax - settings.speedMin);
    Particle p;
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.rotation = static_cast<float>(random_.Value()) * 360.0f;
    p.spin = (random_.Value() < 0.5 ? -1.0f : 1.0f) * settings.spin;
    particles_.push_back(p);
  }
  // Drawn after the flights, so a colour range leaves the burst's paths as they were.
  if (startColor_ != startColorMax_)
    for (Particle& p : particles_) p.colorPick = static_cast<float>(random_.Value());
}

void ParticleSystem::Update(float deltaTime) {
  if (particles_.empty()) return;
  // Without the clamp a long frame would turn the factor negative and reverse the flight: drag 3
  // over 0.5 s gives -0.5, held at 0, while 0.1 s gives 0.7.
  const float keep = std::max(0.0f, 1.0f - settings.drag * deltaTime);
  for (Particle& p : particles_) {
    p.age += deltaTime;
    p.velocity = p.velocity * keep;
    p.velocity.y -= settings.gravity * deltaTime;
    p.position = p.position + p.velocity * deltaTime;
    p.rotation += p.spin * deltaTime;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [this](const Particle& p) { return p.age >= settings.lifetime; }),
                   particles_.end());
}

float ParticleSystem::SizeOf(const Particle& p) const {
  const float t = settings.lifetime > 0.0f ? std::clamp(p.age / settings.lifetime, 0.0f, 1.0f) : 1.0f;
  return settings.sizeStart + (settings.sizeEnd - settings.sizeStart) * t;
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  const float t = settings.lifetime > 0.0f ? std::clamp(p.age / settings.lifetime, 0.0f, 1.0f) : 1.0f;
  Color c = startColor_;
  if (startColor_ != startColorMax_) {
    const auto mix = [&p](std::uint8_t a, std::uint8_t b) {
      return static_cast<std::uint8_t>(
          std::lround(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * p.colorPick));
    };
    c = {mix(startColor_.r, startColorMax_.r), mix(startColor_.g, startColorMax_.g),
         mix(startColor_.b, startColorMax_.b), mix(startColor_.a, startColorMax_.a)};
  }
  // The fade is quadratic, slow at first and faster towards the end: at half the lifetime t * t is
  // 0.25, so alpha 200 becomes 150.
  c.a = static_cast<std::uint8_t>(std::lround(static_cast<float>(c.a) * (1.0f - t * t)));
  return c;
}

void ParticleRenderer::Draw(DrawContext& ctx) {
  const auto* system = Owner().GetComponent<ParticleSystem>();
  if (!system || !system->IsPlaying()) return;
  const RenderTexture* tex = sprite_.empty() ? nullptr : ctx.renderer.GetTexture(sprite_);
  if (!sprite_.empty() && !tex) return;  // reported once by the renderer
  // Particles are kept in object space, so an object that moves carries its live burst along.
  const Affine2 m = ctx.worldToScreen * Owner().WorldMatrix();
  std::vector<RenderVertex> verts;
  std::vector<int> idx;
  for (const auto& p : system->Particles()) {
    const float half = system->SizeOf(p) * 0.5f;
    if (half <= 0.0f) continue;
    const Color c = system->ColorOf(p);
    const float rad = p.rotation * kPi / 180.0f;
    const float cs = std::cos(rad) * half, sn = std::sin(rad) * half;
    // The half size is already in cs and sn. At rotation 0 the corners are (-half, half), (half,
    // half), (half, -half), (-half, -half), and the uvs follow the same order.
    const Vec2 corners[4] = {{-cs - sn, -sn + cs}, {cs - sn, sn + cs}, {cs + sn, sn - cs}, {-cs + sn, -sn - cs}};
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const int base = static_cast<int>(verts.size());
    for (int i = 0; i < 4; ++i) verts.push_back({m.Apply(p.position + corners[i]), uvs[i], c});
    for (int i : {0, 1, 2, 0, 2, 3}) idx.push_back(base + i);
  }
  if (!idx.empty())
    ctx.renderer.DrawGeometry(tex, verts.data(), static_cast<int>(verts.size()), idx.data(),
                              static_cast<int>(idx.size()));
}

}  // namespace engine
