#include "meta/characters/presentation/character_particles.h"

#include <algorithm>
#include <utility>

#include "engine/core/record_codec.h"
#include "engine/world/world_space.h"
#include "engine/world/world_sprites.h"

namespace meta {

namespace {

constexpr float kParticleDisposeDelay = 1.0f;

engine::Result<ECharacterParticleType> ParticleTypeField(const codec::json& row) {
  auto it = row.find("Particle");
  if (it == row.end()) return engine::LoadError::At("Particle", "missing");
  auto type = codec::KindValue(*it, CharacterParticleTypeNames());
  if (!type) return std::move(type.Error()).Under("Particle");
  return *type;
}

engine::Result<std::pair<float, float>> ParticlePair(const codec::json& row, const char* field,
                                                     std::pair<float, float> fallback) {
  auto it = row.find(field);
  if (it == row.end()) return fallback;
  if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
    return engine::LoadError::At(field, "expected [from, to], found " + it->dump());
  return std::pair{(*it)[0].get<float>(), (*it)[1].get<float>()};
}

engine::Result<CharacterParticleBlueprintData> ParticleBlueprintRow(const codec::json& row) {
  CharacterParticleBlueprintData blueprint;
  auto sprite = codec::fields::Text(row, "Sprite");
  if (!sprite) return std::move(sprite.Error());
  blueprint.Sprite = *sprite;
  auto count = codec::fields::Whole(row, "Count", 8);
  if (!count) return std::move(count.Error());
  auto lifetime = codec::fields::Seconds(row, "Lifetime", 1.0f);
  if (!lifetime) return std::move(lifetime.Error());
  auto duration = codec::fields::Seconds(row, "Duration", 1.0f);
  if (!duration) return std::move(duration.Error());
  auto gravity = codec::fields::Number(row, "Gravity", 0.0f);
  if (!gravity) return std::move(gravity.Error());
  auto speed = ParticlePair(row, "Speed", {0.3f, 1.0f});
  if (!speed) return std::move(speed.Error());
  auto size = ParticlePair(row, "Size", {0.2f, 0.0f});
  if (!size) return std::move(size.Error());
  blueprint.Settings.burstCount = *count;
  blueprint.Settings.lifetime = *lifetime;
  blueprint.Settings.gravity = *gravity;
  blueprint.Settings.speedMin = speed->first;
  blueprint.Settings.speedMax = speed->second;
  blueprint.Settings.sizeStart = size->first;
  blueprint.Settings.sizeEnd = size->second;
  blueprint.Settings.drag = 1.0f;
  blueprint.Settings.spin = 60.0f;
  blueprint.Duration = *duration;
  return blueprint;
}

// The effect's scene component: bursts again each particle lifetime for its duration,
// then lets the last particles fly out.
class CharacterParticleView : public engine::Behaviour, public ICharacterParticleView {
 public:
  CharacterParticleView(engine::ParticleSystem& system, float duration) : _system(system), _duration(duration) {}
  bool IsAlive() const override { return !_disposing && (_elapsed < _duration || _system.IsPlaying()); }
  float Duration() const override { return _duration; }
  void SetPosition(engine::Vec3 point) override { engine::SetWorldPoint(Owner(), point); }
  void Dispose() override {
    _disposing = true;
    _disposeLeft = kParticleDisposeDelay;
  }
  void Update(float deltaTime) override {
    if (_disposing) {
      _disposeLeft -= deltaTime;
      if (_disposeLeft <= 0.0f && !Owner().IsDestroying()) Owner().Destroy();
      return;
    }
    if (_elapsed < _duration && _sinceBurst <= 0.0f) {
      _system.Play();
      _sinceBurst = std::max(0.1f, _system.settings.lifetime);
    }
    _elapsed += deltaTime;
    _sinceBurst -= deltaTime;
  }

 private:
  engine::ParticleSystem& _system;
  float _duration;
  float _elapsed = 0.0f;
  float _sinceBurst = 0.0f;
  bool _disposing = false;
  float _disposeLeft = 0.0f;
};

}  // namespace

const codec::KindNames<ECharacterParticleType>& CharacterParticleTypeNames() {
  static const auto& names =
      *new codec::KindNames<ECharacterParticleType>{"character particle",
                                                    {{ECharacterParticleType::None, "None"},
                                                     {ECharacterParticleType::Love, "Love"},
                                                     {ECharacterParticleType::Joy, "Joy"},
                                                     {ECharacterParticleType::Surprise, "Surprise"},
                                                     {ECharacterParticleType::Shrug, "Shrug"},
                                                     {ECharacterParticleType::JoyMonica, "JoyMonica"},
                                                     {ECharacterParticleType::Sad, "Sad"}}};
  return names;
}

engine::Result<CharacterParticlesDatabaseAsset> ReadCharacterParticlesDatabaseAsset(const std::string& text) {
  const codec::json root = codec::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object()) return engine::LoadError::At({}, "not a JSON object");
  CharacterParticlesDatabaseAsset content;
  auto animations = codec::fields::List(root, "Animation");
  if (!animations) return std::move(animations.Error());
  for (std::size_t i = 0; i < (*animations)->size(); ++i) {
    const auto& row = (**animations)[i];
    const std::string at = codec::fields::Index("Animation", i);
    auto name = codec::fields::Text(row, "Animation");
    if (!name) return std::move(name.Error()).Under(at);
    auto animation = contracts::AnimNameFromString(*name);
    if (!animation) return engine::LoadError::At(at + ".Animation", "'" + *name + "' names no animation");
    auto type = ParticleTypeField(row);
    if (!type) return std::move(type.Error()).Under(at);
    content.Animation.push_back({*animation, *type});
  }
  auto blueprints = codec::fields::List(root, "Blueprints");
  if (!blueprints) return std::move(blueprints.Error());
  for (std::size_t i = 0; i < (*blueprints)->size(); ++i) {
    const auto& row = (**blueprints)[i];
    const std::string at = codec::fields::Index("Blueprints", i);
    auto type = ParticleTypeField(row);
    if (!type) return std::move(type.Error()).Under(at);
    auto blueprint = ParticleBlueprintRow(row);
    if (!blueprint) return std::move(blueprint.Error()).Under(at);
    content.Blueprints[*type] = std::move(*blueprint);
  }
  return content;
}

ECharacterParticleType ConvertAnimationToParticle(const CharacterParticlesDatabaseAsset& content,
                                                  contracts::EAnimName animation) {
  for (auto it = content.Animation.rbegin(); it != content.Animation.rend(); ++it)
    if (it->Animation == animation) return it->Particle;
  return ECharacterParticleType::None;
}

CharacterParticleFactory::CharacterParticleFactory(engine::Scene& scene, const CharacterParticlesDatabaseAsset& content)
    : _scene(scene), _content(content) {}

ICharacterParticleView* CharacterParticleFactory::Create(ECharacterParticleType type) {
  auto it = _content.Blueprints.find(type);
  if (it == _content.Blueprints.end()) return nullptr;
  if (!_root) _root = _scene.CreateObject("_CharacterParticles").Weak();
  auto& object = _scene.CreateObject("Particles", _root.Get());
  object.AddComponent<engine::WorldBillboard>();
  auto& burst = object.CreateChild("Burst");
  auto& system = burst.AddComponent<engine::ParticleSystem>();
  system.settings = it->second.Settings;
  burst.AddComponent<engine::ParticleRenderer>(it->second.Sprite);
  return &object.AddComponent<CharacterParticleView>(system, it->second.Duration);
}

void CharacterParticleFactory::Dispose() {
  if (auto* root = _root.Get()) root->Destroy();
  _root = {};
}

engine::Vec3 CharacterParticlePositionProvider::GetPositionForParticle(contracts::ECharacterId characterId) {
  auto* character = _characters.Get(characterId);
  return character ? character->BubblePosition() : engine::Vec3{};
}

CharacterParticleController::CharacterParticleController(ICharacterParticleFactory& factory,
                                                         ICharacterParticlePositionProvider& positions)
    : _factory(factory), _positionProvider(positions) {}

ICharacterParticleView* CharacterParticleController::Add(contracts::ECharacterId id, ECharacterParticleType type,
                                                         bool timeLimit, float time) {
  HideParticles(id);
  ICharacterParticleView* view = _factory.Create(type);
  if (!view) return nullptr;
  view->SetPosition(_positionProvider.GetPositionForParticle(id));
  _particles.push_back({timeLimit, time, id, view});
  return view;
}

void CharacterParticleController::ShowParticles(contracts::ECharacterId id, ECharacterParticleType type) {
  Add(id, type, false, 0.0f);
}

void CharacterParticleController::ShowParticles(contracts::ECharacterId id, ECharacterParticleType type,
                                                float duration) {
  Add(id, type, true, duration);
}

void CharacterParticleController::ShowTimedParticles(contracts::ECharacterId id, ECharacterParticleType type,
                                                     std::function<void(float)> onShown) {
  ICharacterParticleView* view = Add(id, type, true, 0.0f);
  if (view) _particles.back().TimeLeft = view->Duration();
  if (onShown) onShown(view ? view->Duration() : 0.0f);
}

void CharacterParticleController::HideParticles(contracts::ECharacterId id) {
  auto it =
      std::find_if(_particles.begin(), _particles.end(), [id](const ParticleData& s) { return s.characterId == id; });
  if (it == _particles.end()) return;
  ICharacterParticleView* view = it->ParticleView;
  _particles.erase(it);
  view->Dispose();
}

void CharacterParticleController::CustomUpdate(float deltaTime) {
  for (std::size_t i = _particles.size(); i-- > 0;) {
    ParticleData& shown = _particles[i];
    shown.TimeLeft -= deltaTime;
    shown.ParticleView->SetPosition(_positionProvider.GetPositionForParticle(shown.characterId));
    if ((shown.TimeLimit && shown.TimeLeft < 0.0f) || !shown.ParticleView->IsAlive()) {
      ICharacterParticleView* view = shown.ParticleView;
      _particles.erase(_particles.begin() + static_cast<std::ptrdiff_t>(i));
      view->Dispose();
    }
  }
}

}  // namespace meta
