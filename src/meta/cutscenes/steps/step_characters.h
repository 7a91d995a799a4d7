#pragma once
// How steps acting on one character get hold of it: the re-cast character of the record
// when it has one, else the characters manager's (created when it is not in the scene).

#include <functional>
#include <memory>
#include <utility>

#include "contracts/characters/characters.h"
#include "contracts/cutscenes/cutscenes.h"

namespace meta::step_characters {

template <typename TData>
void Obtain(const TData& data, contracts::ICharactersManager& characters,
            std::function<void(contracts::ICharacter&)> delivered) {
  if (contracts::ICharacter* recast = data.DynamicCharacter()) {
    delivered(*recast);
    return;
  }
  characters.GetOrCreateCharacter(data.CharacterId, std::move(delivered), /*isCheckPet=*/false);
}

// The slot a manager's callback fills; shared, so a callback that comes after its step
// was broken off writes into a live slot.
struct Delivered {
  contracts::ICharacter* character = nullptr;
};

template <typename TData>
std::shared_ptr<Delivered> Request(const TData& data, contracts::ICharactersManager& characters) {
  auto slot = std::make_shared<Delivered>();
  Obtain(data, characters, [slot](contracts::ICharacter& character) { slot->character = &character; });
  return slot;
}

// What a callback that may come late reads of its step's run: the run while the step
// lasts, nothing after (the run may be gone); then the skip flag as the step last saw it.
struct StepRun {
  contracts::CutsceneInfo* info = nullptr;
  bool skipAtEnd = false;
  bool Skip() const { return info ? info->Skip : skipAtEnd; }
};

// Held by a step's routine: lets go of the run when the routine ends or is stopped. It
// never reads the run on the way out: a broken-off run may be gone before its step.
class StepRunGuard {
 public:
  explicit StepRunGuard(contracts::CutsceneInfo& info) : _run(std::make_shared<StepRun>()) {
    _run->info = &info;
    _run->skipAtEnd = info.Skip;
  }
  StepRunGuard(const StepRunGuard&) = delete;
  StepRunGuard& operator=(const StepRunGuard&) = delete;
  ~StepRunGuard() { _run->info = nullptr; }
  const std::shared_ptr<StepRun>& Run() const { return _run; }
  // Keeps the run's skip flag for callbacks that come after the step; call while the
  // run is known to be there.
  void Remember() const {
    if (_run->info) _run->skipAtEnd = _run->info->Skip;
  }

 private:
  std::shared_ptr<StepRun> _run;
};

}  // namespace meta::step_characters
