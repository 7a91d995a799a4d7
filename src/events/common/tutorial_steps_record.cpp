/*
 * Reads a record's text into the tutorial step list with two codecs, the step codec serving as the
 * element codec of the `_stepList` field.
 */
#include "events/common/tutorial_steps_record.h"

#include "engine/core/record_codec.h"

namespace events {

engine::Result<void> ReadConfig(const std::string& text, BattlePassTutorialConfigData& out) {
  // Built on the first call and reused afterwards; being allocated and never deleted, neither
  // codec has a destructor that runs at program exit.
  static const auto& step = *new auto(codec::Record<BattlePassTutorialStepData>(codec::Rules::Config)
                                          .Field("Name", &BattlePassTutorialStepData::Name)
                                          .Field("Description", &BattlePassTutorialStepData::Description)
                                          .Field("Enabled", &BattlePassTutorialStepData::Enabled));
  static const auto& codec = *new auto(codec::Record<BattlePassTutorialConfigData>(codec::Rules::Config)
                                           .Field("_stepList", &BattlePassTutorialConfigData::_stepList,
                                                  codec::ListOf<BattlePassTutorialStepData>(step)));
  return codec.ReadTextInto(text, out);
}

}  // namespace events
