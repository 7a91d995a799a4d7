#pragma once
// The home-scene tutorials' configuration record ("MetaHardTutorial"): which tutorials
// are switched on, the first-play cutscene, and their level bounds and delays.

#include <string>

#include "contracts/tutorials/hard_tutorial_type.h"

namespace meta {

class IHardTutorialConfigProvider {
 public:
  virtual ~IHardTutorialConfigProvider() = default;
  virtual int GetAutoJournalMaxLevel() const = 0;
  // Off where the record has no entry for the tutorial or its entry is disabled.
  virtual bool CheckTutorialEnabled(contracts::EHardTutorialType tutorialType) const = 0;
  virtual const std::string& StartCutsceneId() const = 0;
  virtual bool IsStarsWindowEnabled() const = 0;
  virtual int StartHardTutorJournalAfterCompleteLevels() const = 0;
  virtual int SoftTutorialStartDelaySec() const = 0;
};

}  // namespace meta
