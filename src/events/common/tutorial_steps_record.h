#pragma once
// The record of an event's one-step tutorials: which are on, and their texts. The battle
// pass's record (EConfigType::BattlePassTutorial) has this shape, and the room's tutorial
// record is read with the same reader.

#include <string>
#include <vector>

#include "engine/core/load_result.h"

namespace events {

struct BattlePassTutorialStepData {
  std::string Name;  // a member name of EBattlePassTutorialType, or its number as text
  std::string Description;
  bool Enabled = false;
};

struct BattlePassTutorialConfigData {
  std::vector<BattlePassTutorialStepData> _stepList;
  const std::vector<BattlePassTutorialStepData>& StepsList() const { return _stepList; }
};

engine::Result<void> ReadConfig(const std::string& text, BattlePassTutorialConfigData& out);

}  // namespace events
