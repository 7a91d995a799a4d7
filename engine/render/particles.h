#pragma once
// A small particle burst: Play throws `burstCount` particles out of the object's position
// in random directions (from the system's own seed, so every burst of a system is the same
// and headless runs repeat), each flying, slowing, falling, spinning and shrinking over its
// lifetime. The renderer on the same object draws them as quads of the sprite, tinted by
// the start colour and faded out with their age. A start colour given as a range gives each
// particle its own colour between the two ends, drawn from the same seed.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/render/renderable.h"
#include "engine/render/texture_holder.h"

namespace engine {

struct ParticleSettings {
  std::int32_t burstCount = 10;
  float lifetime = 0.4f;
  float speedMin = 1.0f;  // world units per second
  float speedMax = 3.0f;
  float drag = 3.0f;     // share of the speed lost per second
  float gravity = 0.0f;  // world units per second squared, downward
  float sizeStart = 0.25f;
  float sizeEnd = 0.0f;
  float spin = 180.0f;  // degrees per second, either way
  std::int32_t seed = 1;
  bool playOnEnable = false;
};

class ParticleSystem : public Behaviour {
 public:
  struct Particle {
    Vec2 position;  // in the object's space
    Vec2 velocity;
    float age = 0.0f;
    float rotation = 0.0f;
    float spin = 0.0f;
    float colorPick = 0.0f;  // where its start colour lies between the range's two ends
  };

  ParticleSettings settings;

  void Play();
  void Stop() { particles_.clear(); }
  bool IsPlaying() const { return !particles_.empty(); }
  // The start colour, or the first end of a range.
  Color StartColor() const { return startColor_; }
  Color StartColorMax() const { return startColorMax_; }
  void SetStartColor(Color c) { startColor_ = startColorMax_ = c; }
  void SetStartColor(Color min, Color max) {
    startColor_ = min;
    startColorMax_ = max;
  }
  const std::vector<Particle>& Particles() const { return particles_; }
  // The size and colour of a particle now.
  float SizeOf(const Particle& p) const;
  Color ColorOf(const Particle& p) const;

  void Update(float deltaTime) override;

 protected:
  void OnEnable() override;

 private:
  std::vector<Particle> particles_;
  Color startColor_;
  Color startColorMax_;
  SharedRandom random_;
};

// Draws the ParticleSystem of its own object.
class ParticleRenderer : public Renderable, public ITextureHolder {
 public:
  explicit ParticleRenderer(std::string sprite = {}) : sprite_(std::move(sprite)) {}
  const std::string& Sprite() const { return sprite_; }
  void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
  void Draw(DrawContext& context) override;
  void CollectTextures(std::vector<std::string>& spriteNames) const override { spriteNames.push_back(sprite_); }

 private:
  std::string sprite_;
};

}  // namespace engine
