/*
 * Routes a granted modifier to the behaviour registered for its kind. The provider builds its
 * lookup table once, at construction, and the obtain handler queries it on each grant. Behaviours
 * are held as plain pointers, so they must outlive the provider.
 */
#include "ui/modifiers/modifiers.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/di/container.h"

namespace ui {

namespace {
std::string KindText(Modifiers::EModifierType type) { return std::to_string(static_cast<std::int32_t>(type)); }
}  // namespace

ModifierModelBehaviourProvider::ModifierModelBehaviourProvider(std::vector<IModifierModelBehaviour*> behaviours) {
  for (IModifierModelBehaviour* behaviour : behaviours) {
    if (!behaviour) continue;
    // emplace keeps the existing entry, so list order decides: of two Health behaviours the first
    // stays and the second is logged as kind 1.
    const auto [it, added] = _behaviours.emplace(behaviour->ModifierType(), behaviour);
    if (!added)
      engine::Log::Error("ModifierModelBehaviourProvider: a second behaviour of modifier kind " +
                         KindText(behaviour->ModifierType()) + " is ignored");
  }
}

IModifierModelBehaviour* ModifierModelBehaviourProvider::GetBehaviour(Modifiers::EModifierType modifierType) const {
  const auto it = _behaviours.find(modifierType);
  return it == _behaviours.end() ? nullptr : it->second;
}

void ModifiersObtainHandler::OnModifierObtained(Modifiers::EModifierType modifierType, const IModifierInfoData& data,
                                                bool needFill) {
  // None gets no special treatment; without a behaviour it ends in the warning, as kind 0.
  IModifierModelBehaviour* behaviour = _behaviourProvider.GetBehaviour(modifierType);
  if (!behaviour) {
    engine::Log::Warning("ModifiersObtainHandler: no behaviour applies modifier kind " + KindText(modifierType));
    return;
  }
  // `needFill` arrives as the behaviour's `revert` argument.
  behaviour->ObtainData(data, needFill);
}

void ModifierInstaller(engine::di::Scope& scope) {
  using engine::di::All;
  scope.Bind<ModifierModelBehaviourProvider>().As<IModifierModelBehaviourProvider>();
  // The handler's constructor takes the provider interface bound just above.
  scope.Bind<ModifiersObtainHandler>().As<IModifierObtainHandler>();
}

}  // namespace ui
