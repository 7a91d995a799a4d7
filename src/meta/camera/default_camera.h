#pragma once
// Entering the home scene, the camera starts over the part of the diner where the story
// stands: the designers' default point for the highest open quest. It is placed when
// the new scene is about to show, and once more when the day's quests are first built.

#include <cstdint>

#include "engine/core/event.h"

namespace app {
class IContextSwitcherController;
}

namespace meta {

class IMetaCameraController;
class IMetaCameraDataProvider;
class IQuestBuilder;
class IQuestDatabase;
class IQuestStorage;
struct MetaCameraData;

class IMetaDefaultCameraController {
 public:
  virtual ~IMetaDefaultCameraController() = default;
};

// The index of the default point for open quests up to `highestQuestNumber`: the
// entries whose threshold it has reached are passed, and past the last the last applies.
int DefaultCameraPointIndex(const MetaCameraData& data, std::int32_t highestQuestNumber);

class MetaDefaultCameraController : public IMetaDefaultCameraController, public engine::IDisposable {
 public:
  MetaDefaultCameraController(const IMetaCameraDataProvider& dataProvider, IQuestBuilder& questBuilder,
                              IQuestDatabase& questDatabase, IQuestStorage& questStorage,
                              IMetaCameraController& metaCameraController,
                              app::IContextSwitcherController& contextSwitcherController);

  // On the switcher's OnAlmostSwitch: places the camera when the scene entered is home.
  void Check();
  void OnInitialQuestsBuild();
  int CalculateOffsetIndex();
  void UpdateDefaultPosition(int index);
  void Dispose() override;

 private:
  const MetaCameraData& _data;
  IQuestBuilder& _questBuilder;
  IQuestDatabase& _questDatabase;
  IQuestStorage& _questStorage;
  IMetaCameraController& _metaCameraController;
  app::IContextSwitcherController& _contextSwitcherController;
  int _indexDefaultPosition = -1;
  bool _checkAfterInitialQuestsBuild = false;
  engine::Subscription _almostSwitch;
  engine::Subscription _initialBuild;
};

}  // namespace meta
