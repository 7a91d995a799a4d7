#pragma once
// Feelings over the characters' heads: small particle effects (love, joy, surprise, a
// shrug, sadness) that hang at a character's bubble anchor, at most one per character,
// and end when their time is over, when their particles have died out, or on request.
// Animations that bring an effect along name it in the designer data, so a cutscene step
// that plays the animation can show it.
//
// content/meta/characters/character_particles.json:
//   {"Animation": [{"Animation": "CLAPHANDS", "Particle": "Joy"}],
//    "Blueprints": [{"Particle": "Joy", "BlueprintReference": "meta/characters/particles/Joy"}]}
// A later row of the same animation or effect replaces an earlier one. An effect's look
// is its template: a "CharacterParticleView" (its "duration" in seconds) over the particle
// systems below it.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "contracts/characters/characters.h"
#include "contracts/fetchables/blueprint_factory.h"
#include "engine/core/load_result.h"
#include "engine/core/record_codec_fwd.h"
#include "engine/scene/scene.h"

namespace engine {
class TemplateLibrary;
}

namespace meta {

enum class ECharacterParticleType : std::int32_t {
  None = 0,
  Love = 1,
  Joy = 2,
  Surprise = 3,
  Shrug = 4,
  JoyMonica = 5,
  Sad = 6
};

// The template of an effect.
struct CharacterParticleBlueprintData {
  ECharacterParticleType _particle = ECharacterParticleType::None;
  std::string _blueprintReference;
  ECharacterParticleType Particle() const { return _particle; }
  const std::string& BlueprintReference() const { return _blueprintReference; }
};

// The effect that goes with an animation.
struct CharacterParticleAnimationData {
  contracts::EAnimName Animation = contracts::EAnimName::IDLE;
  ECharacterParticleType Particle = ECharacterParticleType::None;
};

struct CharacterParticlesDatabaseAsset {
  // In the file's order; a later row for the same animation wins.
  std::vector<CharacterParticleAnimationData> Animation;
  std::vector<CharacterParticleBlueprintData> Blueprints;
};

// The effects by name ("Joy"), as designer data and cutscene steps write them.
const codec::KindNames<ECharacterParticleType>& CharacterParticleTypeNames();

// An unknown animation or effect name, or a number of the wrong kind, fails the read,
// naming the row and the field.
engine::Result<CharacterParticlesDatabaseAsset> ReadCharacterParticlesDatabaseAsset(const std::string& text);

class ICharacterParticleView {
 public:
  virtual ~ICharacterParticleView() = default;
  virtual bool IsAlive() const = 0;
  virtual float Duration() const = 0;
  virtual void SetPosition(engine::Vec3 point) = 0;
  // Removes the effect's object.
  virtual void Dispose() = 0;
};

class ICharacterParticleFactory {
 public:
  virtual ~ICharacterParticleFactory() = default;
  // Hands over the new effect, or nullptr: at once for an effect the designer data gives
  // no template, otherwise once its template is made.
  virtual void Create(ECharacterParticleType type, std::function<void(ICharacterParticleView*)> callback) = 0;
};

// Effects made from their templates.
class CharacterParticleFactory : public ICharacterParticleFactory {
 public:
  CharacterParticleFactory(contracts::IFetchableBlueprintFactory& blueprints,
                           const CharacterParticlesDatabaseAsset& content);
  void Create(ECharacterParticleType type, std::function<void(ICharacterParticleView*)> callback) override;

 private:
  contracts::IFetchableBlueprintFactory& _blueprints;
  std::map<ECharacterParticleType, std::string> _references;
};

// Template component "CharacterParticleView" {"duration": seconds}: bursts the particle
// systems below it again each particle lifetime for its duration, then lets the last
// particles fly out.
void RegisterCharacterParticleComponents(engine::TemplateLibrary& templates);

// The effect that goes with an animation; None for one without.
ECharacterParticleType ConvertAnimationToParticle(const CharacterParticlesDatabaseAsset& content,
                                                  contracts::EAnimName animation);

// The effect that the designer table gives an animation, for the steps that play it.
class ICharacterParticleAnimationConverter {
 public:
  virtual ~ICharacterParticleAnimationConverter() = default;
  // None for an animation the table does not list.
  virtual ECharacterParticleType Convert(contracts::EAnimName animation) const = 0;
};

class CharacterParticleAnimationConverter : public ICharacterParticleAnimationConverter {
 public:
  explicit CharacterParticleAnimationConverter(const CharacterParticlesDatabaseAsset& content) : _content(content) {}
  ECharacterParticleType Convert(contracts::EAnimName animation) const override {
    return ConvertAnimationToParticle(_content, animation);
  }

 private:
  const CharacterParticlesDatabaseAsset& _content;
};

class ICharacterParticleController {
 public:
  virtual ~ICharacterParticleController() = default;
  // Until its particles die out or it is hidden.
  virtual void ShowParticles(contracts::ECharacterId id, ECharacterParticleType type) = 0;
  // For the effect's own time; `onShown` hears that time, or 0 when nothing could be shown.
  virtual void ShowTimedParticles(contracts::ECharacterId id, ECharacterParticleType type,
                                  std::function<void(float)> onShown) = 0;
  virtual void ShowParticles(contracts::ECharacterId id, ECharacterParticleType type, float duration) = 0;
  virtual void HideParticles(contracts::ECharacterId id) = 0;
};

class ICharacterParticlePositionProvider {
 public:
  virtual ~ICharacterParticlePositionProvider() = default;
  virtual engine::Vec3 GetPositionForParticle(contracts::ECharacterId characterId) = 0;
};

// The registered character's bubble anchor, else the zero point.
class CharacterParticlePositionProvider : public ICharacterParticlePositionProvider {
 public:
  explicit CharacterParticlePositionProvider(contracts::ICharacterDatabase& characters) : _characters(characters) {}
  engine::Vec3 GetPositionForParticle(contracts::ECharacterId characterId) override;

 private:
  contracts::ICharacterDatabase& _characters;
};

class CharacterParticleController : public ICharacterParticleController, public app::IUpdatable {
 public:
  CharacterParticleController(ICharacterParticleFactory& factory, ICharacterParticlePositionProvider& positions);
  ~CharacterParticleController() override;
  void ShowParticles(contracts::ECharacterId id, ECharacterParticleType type) override;
  void ShowTimedParticles(contracts::ECharacterId id, ECharacterParticleType type,
                          std::function<void(float)> onShown) override;
  void ShowParticles(contracts::ECharacterId id, ECharacterParticleType type, float duration) override;
  void HideParticles(contracts::ECharacterId id) override;
  void CustomUpdate(float deltaTime) override;
  std::size_t ShownCount() const { return _particles.size(); }

 private:
  struct ParticleData {
    bool TimeLimit = false;
    float TimeLeft = 0.0f;
    contracts::ECharacterId characterId = contracts::ECharacterId::None;
    ICharacterParticleView* ParticleView = nullptr;
  };
  void Add(contracts::ECharacterId id, ECharacterParticleType type, bool timeLimit, float time,
           std::function<void(float)> onShown);

  ICharacterParticleFactory& _factory;
  ICharacterParticlePositionProvider& _positionProvider;
  std::vector<ParticleData> _particles;
  // An effect made after the scene's controller has gone is disposed at once.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace meta
