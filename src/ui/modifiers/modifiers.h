#pragma once
// Player modifiers: a feature grants a change of a player setting for a while (more
// lives, faster refills) and takes it back when it ends. Each kind has one behaviour
// that applies it; the provider finds the behaviour by kind and the obtain handler
// hands a granted modifier's data to it.

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine::di {
class Scope;
}

namespace ui {

namespace Modifiers {
// Not the board's block modifiers of the same short name.
enum class EModifierType : std::int32_t {
  None = 0,
  Health = 1,
};
}  // namespace Modifiers

// The data of one granted modifier.
class IModifierInfoData {
 public:
  virtual ~IModifierInfoData() = default;
  virtual Modifiers::EModifierType ModifierType() const = 0;
};

// Applies one kind of modifier.
class IModifierModelBehaviour {
 public:
  virtual ~IModifierModelBehaviour() = default;
  virtual Modifiers::EModifierType ModifierType() const = 0;
  // `revert` asks the behaviour to top up what the modifier raised (lives up to a new
  // maximum, for instance).
  virtual void ObtainData(const IModifierInfoData& data, bool revert) = 0;
};

class IModifierModelBehaviourProvider {
 public:
  virtual ~IModifierModelBehaviourProvider() = default;
  // nullptr when no behaviour of that kind is bound.
  virtual IModifierModelBehaviour* GetBehaviour(Modifiers::EModifierType modifierType) const = 0;
};

class IModifierObtainHandler {
 public:
  virtual ~IModifierObtainHandler() = default;
  virtual void OnModifierObtained(Modifiers::EModifierType modifierType, const IModifierInfoData& data,
                                  bool needFill) = 0;
};

class ModifierModelBehaviourProvider : public IModifierModelBehaviourProvider {
 public:
  // Keyed by each behaviour's kind; a second behaviour of a kind is logged and left out.
  explicit ModifierModelBehaviourProvider(std::vector<IModifierModelBehaviour*> behaviours);
  IModifierModelBehaviour* GetBehaviour(Modifiers::EModifierType modifierType) const override;

 private:
  std::unordered_map<Modifiers::EModifierType, IModifierModelBehaviour*> _behaviours;
};

class ModifiersObtainHandler : public IModifierObtainHandler {
 public:
  explicit ModifiersObtainHandler(IModifierModelBehaviourProvider& behaviourProvider)
      : _behaviourProvider(behaviourProvider) {}
  // A kind without a behaviour is logged and changes nothing.
  void OnModifierObtained(Modifiers::EModifierType modifierType, const IModifierInfoData& data, bool needFill) override;

 private:
  IModifierModelBehaviourProvider& _behaviourProvider;
};

// Binds ModifierModelBehaviourProvider (over every IModifierModelBehaviour bound in the
// scope and its parents) and ModifiersObtainHandler, each as a single instance. List it
// in the project scope, where the lives installer binds the lives behaviour.
void ModifierInstaller(engine::di::Scope& scope);

}  // namespace ui
