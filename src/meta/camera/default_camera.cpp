/*
 * Picks a default camera point from the numbers of the open quests, then either places the camera
 * there or announces the point's index. Both controllers share DefaultCameraPointIndex but feed it
 * different numbers, the highest or the last one found. Both also keep a reference to the
 * provider's record, which has to outlive them.
 */
#include "meta/camera/default_camera.h"

#include <algorithm>

#include "app/scene_switching.h"
#include "meta/camera/camera_data.h"
#include "meta/camera/meta_camera.h"
#include "meta/quests/quest_services.h"
#include "meta/quests/quest_storages.h"

namespace meta {

// With thresholds 3, 7 and 12, quest 2 gives index 0, quests 3 to 6 give 1, and quest 20 passes
// all three and is held at 2.
int DefaultCameraPointIndex(const MetaCameraData& data, std::int32_t highestQuestNumber) {
  const auto& points = data.PositionOffsetIndexQuest();
  std::size_t passed = 0;
  while (passed < points.size() && points[passed].BeforeIndexQuest() <= highestQuestNumber) ++passed;
  // Has to come before the subtraction below, which would wrap round for an empty list.
  if (points.empty()) return -1;
  return static_cast<int>(std::min(passed, points.size() - 1));
}

MetaDefaultCameraController::MetaDefaultCameraController(const IMetaCameraDataProvider& dataProvider,
                                                         IQuestBuilder& questBuilder, IQuestDatabase& questDatabase,
                                                         IDayStateStorage& dayStateStorage,
                                                         IMetaCameraController& metaCameraController,
                                                         app::IContextSwitcherController& contextSwitcherController,
                                                         ILocationObjectsController* /*locationObjectsController*/)
    : _data(dataProvider.CameraData()),
      _questBuilder(questBuilder),
      _questDatabase(questDatabase),
      _dayStateStorage(dayStateStorage),
      _metaCameraController(metaCameraController),
      _contextSwitcherController(contextSwitcherController) {
  // Both callbacks capture `this`, so Dispose drops the subscriptions before the object goes.
  _almostSwitch = _contextSwitcherController.OnAlmostSwitch.Subscribe([this] { Check(); });
  _initialBuild = _questBuilder.OnInitialQuestsBuild.Subscribe([this] { OnInitialQuestsBuild(); });
}

void MetaDefaultCameraController::Check() {
  if (_contextSwitcherController.NextScene() != app::ESceneType::MetaStory) {
    // A first quest build that follows a switch to another scene must not move the camera.
    _checkAfterInitialQuestsBuild = false;
    return;
  }
  // Set before the placement and left set, so the initial quest build repeats the check with
  // whatever quests the database knows by then.
  _checkAfterInitialQuestsBuild = true;
  UpdateDefaultPosition(CalculateOffsetIndex());
}

void MetaDefaultCameraController::OnInitialQuestsBuild() {
  if (_checkAfterInitialQuestsBuild) Check();
}

int MetaDefaultCameraController::CalculateOffsetIndex() {
  std::int32_t highest = 0;
  // Quests the database does not know are skipped. With none left the number stays 0, which
  // selects the first point if its threshold is above 0.
  for (const QuestInfo& open : _dayStateStorage.OpenQuests())
    if (const IQuest* quest = _questDatabase.Get(open.Id)) highest = std::max(highest, quest->Number());
  _indexDefaultPosition = DefaultCameraPointIndex(_data, highest);
  return _indexDefaultPosition;
}

void MetaDefaultCameraController::UpdateDefaultPosition(int index) {
  // The data's reader refuses an empty list; a hand-made record without points moves nothing.
  if (index < 0 || index >= static_cast<int>(_data.PositionOffsetIndexQuest().size())) return;
  // The camera controller ignores this while a focus is running.
  _metaCameraController.SetDefaultPosition(
      _data.PositionOffsetIndexQuest()[static_cast<std::size_t>(index)].PositionOffset());
}

MetaDefaultPositionCameraController::MetaDefaultPositionCameraController(const IMetaCameraDataProvider& dataProvider,
                                                                         IDayStateStorage& dayStateStorage,
                                                                         IQuestDatabase& questDatabase,
                                                                         IQuestBuilder& questBuilder)
    : _data(dataProvider.CameraData()),
      _dayStateStorage(dayStateStorage),
      _questDatabase(questDatabase),
      _questBuilder(questBuilder) {
  _questsBuild = _questBuilder.OnQuestsBuild.Subscribe([this] { UpdateData(); });
}

void MetaDefaultPositionCameraController::UpdateData() {
  std::int32_t last = 0;
  for (const QuestInfo& open : _dayStateStorage.OpenQuests())
    if (const IQuest* quest = _questDatabase.Get(open.Id)) last = quest->Number();
  const int index = DefaultCameraPointIndex(_data, last);
  // The stored index starts at -1, so the first build is announced even when it yields point 0.
  if (index == _indexDefaultPosition) return;
  // Stored before the event, so a handler that sets off another quest build is compared with the
  // new index.
  _indexDefaultPosition = index;
  OnChangeDefaultPosition.Raise(index);
}

void MetaDefaultCameraController::Dispose() {
  _almostSwitch.Reset();
  _initialBuild.Reset();
}

}  // namespace meta
