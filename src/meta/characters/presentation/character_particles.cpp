/*
 * Loads the table that ties animations to particle effects and effects to templates, builds the
 * effects on request, and keeps the shown ones placed over their characters until they end. A
 * request goes from the controller to the factory, which looks up the template and answers through
 * a callback, possibly later. The controller then records the view and, on each CustomUpdate,
 * moves it, counts down its time and disposes of it when it is over. The view runs its own burst
 * timing in Update, and the controller sees that only through IsAlive and Duration.
 */
#include "meta/characters/presentation/character_particles.h"

#include <algorithm>
#include <utility>

#include "engine/core/record_codec.h"
#include "engine/render/particles.h"
#include "engine/scene/template_library.h"
#include "engine/world/world_space.h"
#include "engine/world/world_sprites.h"

namespace meta {

namespace {

// A missing key and an unknown name give different errors, but both carry the field name, so the
// caller only has to add the row.
engine::Result<ECharacterParticleType> ParticleTypeField(const codec::json& row) {
  auto it = row.find("Particle");
  if (it == row.end()) return engine::LoadError::At("Particle", "missing");
  auto type = codec::KindValue(*it, CharacterParticleTypeNames());
  if (!type) return std::move(type.Error()).Under("Particle");
  return *type;
}

// The effect's scene component: bursts the particle systems below it again each particle
// lifetime for its duration, then lets the last particles fly out.
class CharacterParticleView : public engine::Behaviour, public ICharacterParticleView {
 public:
  explicit CharacterParticleView(float duration) : _duration(duration) {}
  // Through the whole duration the answer is true even if nothing is playing, so a view that has
  // not had its first Update is not taken for a finished one. After that the effect lives while at
  // least one system still plays.
  bool IsAlive() const override {
    if (_elapsed < _duration) return true;
    for (const engine::ParticleSystem* system : Systems())
      if (system->IsPlaying()) return true;
    return false;
  }
  float Duration() const override { return _duration; }
  void SetPosition(engine::Vec3 point) override { engine::SetWorldPoint(Owner(), point); }
  // Goes through the object, not the component, so the particle systems below it go too. The check
  // keeps a destruction already under way from being started again.
  void Dispose() override {
    if (!Owner().IsDestroying()) Owner().Destroy();
  }
  void Update(float deltaTime) override {
    // With a duration of 1, a lifetime of 0.5 and steps of 0.25, bursts come at 0 and 0.5; at 1.0
    // the first condition fails and no third one starts.
    if (_elapsed < _duration && _sinceBurst <= 0.0f) {
      // The longest lifetime sets the pace for all systems together. The 0.1 floor keeps very
      // short lifetimes, or an object without systems, from triggering a burst on every frame.
      float lifetime = 0.1f;
      for (engine::ParticleSystem* system : Systems()) {
        system->Play();
        lifetime = std::max(lifetime, system->settings.lifetime);
      }
      _sinceBurst = lifetime;
    }
    _elapsed += deltaTime;
    _sinceBurst -= deltaTime;
  }

 private:
  std::vector<engine::ParticleSystem*> Systems() const {
    std::vector<engine::ParticleSystem*> systems;
    Owner().GetComponentsInChildren(systems);
    return systems;
  }

  float _duration;
  float _elapsed = 0.0f;
  float _sinceBurst = 0.0f;
};

}  // namespace

const codec::KindNames<ECharacterParticleType>& CharacterParticleTypeNames() {
  // Allocated once and never freed, so the reference stays valid even during static destruction at
  // exit.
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
  // With exceptions off, malformed text comes back as a discarded value, which the next check
  // turns into a load error like any other.
  const codec::json root = codec::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object()) return engine::LoadError::At({}, "not a JSON object");
  CharacterParticlesDatabaseAsset content;
  auto animations = codec::fields::List(root, "Animation");
  if (!animations) return std::move(animations.Error());
  for (std::size_t i = 0; i < (*animations)->size(); ++i) {
    const auto& row = (**animations)[i];
    const std::string at = codec::fields::Index("Animation", i);
    auto name = codec::fields::Text(row, "Animation");
    // The first bad row ends the read: its error goes up with the row's index added and no partly
    // filled table is returned.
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
    auto reference = codec::fields::Text(row, "BlueprintReference");
    if (!reference) return std::move(reference.Error()).Under(at);
    content.Blueprints.push_back({*type, *reference});
  }
  return content;
}

ECharacterParticleType ConvertAnimationToParticle(const CharacterParticlesDatabaseAsset& content,
                                                  contracts::EAnimName animation) {
  // Searches from the back so that the last matching row wins: with CLAPHANDS listed first as Joy
  // and later as Love, the answer is Love.
  for (auto it = content.Animation.rbegin(); it != content.Animation.rend(); ++it)
    if (it->Animation == animation) return it->Particle;
  return ECharacterParticleType::None;
}

CharacterParticleFactory::CharacterParticleFactory(contracts::IFetchableBlueprintFactory& blueprints,
                                                   const CharacterParticlesDatabaseAsset& content)
    : _blueprints(blueprints) {
  // The references are copied into the map, so the factory does not need the content after
  // construction.
  for (const auto& row : content.Blueprints) _references[row.Particle()] = row.BlueprintReference();
}

void CharacterParticleFactory::Create(ECharacterParticleType type,
                                      std::function<void(ICharacterParticleView*)> callback) {
  const auto it = _references.find(type);
  // An empty reference counts as no template. The callback then runs before Create returns, so
  // callers must be ready for an answer during the call.
  if (it == _references.end() || it->second.empty()) {
    if (callback) callback(nullptr);
    return;
  }
  _blueprints.Create(it->second, [callback = std::move(callback)](engine::GameObject* made) {
    ICharacterParticleView* view = made ? made->GetComponent<CharacterParticleView>() : nullptr;
    // A template without the view component is useless to the caller, who gets nullptr and so
    // could not remove the object; it is destroyed here instead.
    if (made && !view) made->Destroy();
    if (callback) callback(view);
  });
}

void RegisterCharacterParticleComponents(engine::TemplateLibrary& templates) {
  templates.RegisterComponent(
      "CharacterParticleView",
      [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
        // A template that gives no duration gets one second.
        return object.AddComponent<CharacterParticleView>(p.GetFloat("duration", 1.0f));
      });
}

engine::Vec3 CharacterParticlePositionProvider::GetPositionForParticle(contracts::ECharacterId characterId) {
  auto* character = _characters.Get(characterId);
  return character ? character->BubblePosition() : engine::Vec3{};
}

CharacterParticleController::CharacterParticleController(ICharacterParticleFactory& factory,
                                                         ICharacterParticlePositionProvider& positions)
    : _factory(factory), _positionProvider(positions) {}

// Creations still in progress hold a weak reference to this flag and, finding it false or gone,
// dispose of their effect without touching the controller.
CharacterParticleController::~CharacterParticleController() { *_alive = false; }

// The presence of onShown decides the time: with it the view's own Duration is used, without it
// the time argument. The time ends the effect only when timeLimit is set.
void CharacterParticleController::Add(contracts::ECharacterId id, ECharacterParticleType type, bool timeLimit,
                                      float time, std::function<void(float)> onShown) {
  // Runs before the request, so the character's old effect disappears even when the new one cannot
  // be made.
  HideParticles(id);
  std::weak_ptr<bool> alive = _alive;
  _factory.Create(type, [this, alive, id, timeLimit, time, onShown = std::move(onShown)](ICharacterParticleView* view) {
    // This check must come before any use of a member, since the captured controller may no longer
    // exist when the template is ready.
    const auto here = alive.lock();
    if (!here || !*here) {
      if (view) view->Dispose();
      return;
    }
    if (!view) {
      if (onShown) onShown(0.0f);
      return;
    }
    // Recorded before onShown is called, so a listener that hides the effect from inside its
    // callback finds it.
    _particles.push_back({timeLimit, onShown ? view->Duration() : time, id, view});
    view->SetPosition(_positionProvider.GetPositionForParticle(id));
    if (onShown) onShown(view->Duration());
  });
}

void CharacterParticleController::ShowParticles(contracts::ECharacterId id, ECharacterParticleType type) {
  // The zero time has no effect here, because without a limit only IsAlive or a hide ends the
  // effect.
  Add(id, type, false, 0.0f, nullptr);
}

void CharacterParticleController::ShowParticles(contracts::ECharacterId id, ECharacterParticleType type,
                                                float duration) {
  Add(id, type, true, duration, nullptr);
}

void CharacterParticleController::ShowTimedParticles(contracts::ECharacterId id, ECharacterParticleType type,
                                                     std::function<void(float)> onShown) {
  // Without a listener the effect still lasts its own time.
  if (!onShown) onShown = [](float) {};
  // The zero is never used, because the callback is always set by now and Add takes the view's
  // Duration instead.
  Add(id, type, true, 0.0f, std::move(onShown));
}

void CharacterParticleController::HideParticles(contracts::ECharacterId id) {
  auto it =
      std::find_if(_particles.begin(), _particles.end(), [id](const ParticleData& s) { return s.characterId == id; });
  if (it == _particles.end()) return;
  // The pointer is taken out first because erasing the entry invalidates the iterator. A character
  // with no shown effect is left alone.
  ICharacterParticleView* view = it->ParticleView;
  _particles.erase(it);
  view->Dispose();
}

void CharacterParticleController::CustomUpdate(float deltaTime) {
  // Walks backwards so that erasing an entry shifts only those already handled.
  for (std::size_t i = _particles.size(); i-- > 0;) {
    ParticleData& shown = _particles[i];
    shown.TimeLeft -= deltaTime;
    // The anchor is asked for again on every update, which makes the effect follow a walking
    // character.
    shown.ParticleView->SetPosition(_positionProvider.GetPositionForParticle(shown.characterId));
    // The limit must be passed, not just reached: a time of 1 with steps of 0.5 is at 0 after two
    // updates and ends on the third. A limited effect also ends early if its particles die out
    // first.
    if ((shown.TimeLimit && shown.TimeLeft < 0.0f) || !shown.ParticleView->IsAlive()) {
      // Copied before the erase, after which the reference to the entry is no longer valid.
      ICharacterParticleView* view = shown.ParticleView;
      _particles.erase(_particles.begin() + static_cast<std::ptrdiff_t>(i));
      view->Dispose();
    }
  }
}

}  // namespace meta
