#pragma once
// Entering the home scene, the camera starts over the part of the diner where the story
// stands: the designers' default point for the highest open quest. It is placed when
// the new scene is about to show, and once more when the day's quests are first built.
// MetaDefaultPositionCameraController works the index out after every quest build and
// announces a change; no scene binds it.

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
class IDayStateStorage;
class ILocationObjectsController;
struct MetaCameraData;

class IMetaDefaultCameraController {
 public:
  virtual ~IMetaDefaultCameraController() = default;
};

// The index of the default point for open quests up to `highestQuestNumber`: the
// entries whose threshold it has reached are passed, and past the last the last applies.
int DefaultCameraPointIndex(const MetaCameraData& data, std::int32_t highestQuestNumber);

// Takes the location objects and uses nothing of them: so the container makes them first.
// Nullptr in a scene without them.
class MetaDefaultCameraController : public IMetaDefaultCameraController, public engine::IDisposable {
 public:
  MetaDefaultCameraController(const IMetaCameraDataProvider& dataProvider, IQuestBuilder& questBuilder,
                              IQuestDatabase& questDatabase, IDayStateStorage& dayStateStorage,
                              IMetaCameraController& metaCameraController,
                              app::IContextSwitcherController& contextSwitcherController,
                              ILocationObjectsController* locationObjectsController);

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
  IDayStateStorage& _dayStateStorage;
  IMetaCameraController& _metaCameraController;
  app::IContextSwitcherController& _contextSwitcherController;
  int _indexDefaultPosition = -1;
  bool _checkAfterInitialQuestsBuild = false;
  engine::Subscription _almostSwitch;
  engine::Subscription _initialBuild;
};

class IMetaDefaultPositionCameraController {
 public:
  virtual ~IMetaDefaultPositionCameraController() = default;
  // The index of the default point, when a quest build changes it.
  engine::Event<int> OnChangeDefaultPosition;
};

class MetaDefaultPositionCameraController : public IMetaDefaultPositionCameraController, public engine::IDisposable {
 public:
  MetaDefaultPositionCameraController(const IMetaCameraDataProvider& dataProvider, IDayStateStorage& dayStateStorage,
                                      IQuestDatabase& questDatabase, IQuestBuilder& questBuilder);
  // After every quest build: the index for the last open quest the database knows (not
  // the highest), announced when it differs from the last.
  void UpdateData();
  void Dispose() override { _questsBuild.Reset(); }

 private:
  const MetaCameraData& _data;
  IDayStateStorage& _dayStateStorage;
  IQuestDatabase& _questDatabase;
  IQuestBuilder& _questBuilder;
  int _indexDefaultPosition = -1;
  engine::Subscription _questsBuild;
};

}  // namespace meta
