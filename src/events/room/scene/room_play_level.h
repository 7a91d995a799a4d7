#pragma once
// The room's way into the next story level: the diner's play button, shown while the
// event runs for the room on screen, opening the diner's play-level window; and the
// diner's tutorials switched off inside the room.

#include <limits>
#include <string>

#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "meta/flow/presentation/play_level_entry.h"
#include "meta/tutorials/hard_tutorial_config_provider.h"

namespace app {
class IDateTimeProvider;
}
namespace engine {
class GameObject;
namespace di {
class Scope;
}
}  // namespace engine

namespace events {

class IEventRoomStorage;
class IEventRoomTimerController;

// The diner's play panel with the room's rule on top: offered only while the event runs
// for the room shown and has time left, and hidden for good once the room's clock reports
// the time up (later progress no longer touches it).
class EventRoomPlayLevelPanel : public meta::PlayLevelPanel {
 public:
  EventRoomPlayLevelPanel(meta::PlayLevelPanelView& view, storage::IPlayerProgressStorage& playerProgressStorage,
                          contracts::ILocalization& localization,
                          config::IContentLimitDataProvider& contentLimitDataProvider,
                          board::ILevelDataProvider& levelDataProvider,
                          board::IMainStoryLevelNameProvider& levelNameProvider,
                          ui::IPlayLevelWindowOpeningBehaviour& openingBehaviour,
                          ui::IPanelAttachSettingsProvider& panelAttachSettingsProvider,
                          IEventRoomTimerController& timer, IEventRoomStorage& storage,
                          app::IDateTimeProvider& dateTimeProvider);

  bool CanShow() const override;
  // Follows the progress while the event runs for the room shown; hidden otherwise.
  void Initialize() override;
  void Dispose() override;

  bool IsTimeUp() const { return _isTimeUp; }

 private:
  bool EventRunsForShownRoom() const;
  void OnTimeLeft(engine::TimeSpan timeLeft);

  IEventRoomStorage& _storage;
  app::IDateTimeProvider& _dateTimeProvider;
  bool _isTimeUp = false;
  engine::Subscription _timeLeft;
};

// The room has none of the diner's tutorials: every one reads as switched off.
class EventRoomMetaHardTutorialConfigProvider : public meta::IHardTutorialConfigProvider {
 public:
  int GetAutoJournalMaxLevel() const override { return std::numeric_limits<int>::max(); }
  bool CheckTutorialEnabled(contracts::EHardTutorialType) const override { return false; }
  const std::string& StartCutsceneId() const override { return _noCutscene; }
  bool IsStarsWindowEnabled() const override { return false; }
  int StartHardTutorJournalAfterCompleteLevels() const override { return 0; }
  int SoftTutorialStartDelaySec() const override { return 0; }

 private:
  std::string _noCutscene;
};

// Room scene ("EventRoomPlayCoreInstaller"), in this order: the diner's play panel view
// and play-level window view, the goal icons, EventRoomPlayLevelPanel, the diner's
// play-level window, its builders, the goal icon provider, the context factory (the
// story's context only), the opening behaviour and the pre-boost controller.
// Needs, besides what meta::MetaPlayLevelWindowInstaller needs, IEventRoomTimerController
// (MetaEventRoomInstaller), the lives (SceneHealthInstaller) and the run controller
// (MetaRunCoreContextInstaller, MetaStoryCoreDataContextInstaller).
void EventRoomPlayCoreInstaller(engine::di::Scope& scope, engine::GameObject& root, const std::string& goalsContent);

}  // namespace events
