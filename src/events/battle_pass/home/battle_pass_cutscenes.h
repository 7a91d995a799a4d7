#pragma once
// A season's authored cutscenes: its content asset names the opening, the ending (and
// the ending of a completed track) and the preview of the golden designs; the cutscene
// controller plays one through the shared cutscene player and reports its end once,
// and the two cutscene states of the season wait for it.

#include <functional>
#include <string>
#include <vector>

#include "app/fibers.h"
#include "contracts/cutscenes/cutscenes.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "events/battle_pass/home/battle_pass_states.h"
#include "events/battle_pass/level/battle_pass_core.h"
#include "events/battle_pass/model/battle_pass_storage.h"
#include "ui/windows/ui_controller.h"

namespace contracts {
template <typename T>
class IAssetReferenceLoadController;
}

namespace events {

// Designer data, one per season. Every reference may be empty: that cutscene is not
// played (and an empty preview means the season offers none).
struct BattlePassSeasonContentAsset {
  std::string seasonId;
  std::string openingCutsceneAsset;
  std::string endingCutSceneAsset;
  std::string completeCutSceneAsset;
  std::string previewCutSceneAsset;
  std::string beginWindowView;
  std::string endWindowView;
  // Seasons that show the same cutscenes and windows under ids of their own.
  std::vector<std::string> reusedBy;

  const std::string& SeasonId() const { return seasonId; }
  const std::string& OpeningScene() const { return openingCutsceneAsset; }
  const std::string& EndingScene() const { return endingCutSceneAsset; }
  const std::string& CompleteEndingScene() const { return completeCutSceneAsset; }
  const std::string& PreviewScene() const { return previewCutSceneAsset; }
  const std::string& BeginWindow() const { return beginWindowView; }
  const std::string& EndWindow() const { return endWindowView; }
};

// {"_seasons": [asset, ...]}. An asset that does not read, or has no season id, is
// logged naming the file and field and left out; the others are kept.
std::vector<BattlePassSeasonContentAsset> ReadSeasonContentAssets(const std::string& text, const std::string& file);
std::vector<BattlePassSeasonContentAsset> LoadSeasonContentAssets(const std::string& path);

class IBattlePassContentDataProvider {
 public:
  virtual ~IBattlePassContentDataProvider() = default;
  // Nullptr for a season without content.
  virtual const BattlePassSeasonContentAsset* GetData(const std::string& seasonId) const = 0;
};

class BattlePassContentDataProvider : public IBattlePassContentDataProvider {
 public:
  // A second asset of one season is logged; the first is kept.
  explicit BattlePassContentDataProvider(std::vector<BattlePassSeasonContentAsset> assets);
  const BattlePassSeasonContentAsset* GetData(const std::string& seasonId) const override;

 private:
  std::vector<BattlePassSeasonContentAsset> _content;
};

class IBattlePassCutsceneController : public contracts::ICutsceneAnalyticsEventSender {
 public:
  // The cutscene asked for has ended, was skipped, or there was none to play.
  engine::Event<> OnCutsceneEnd;
  // False when a cutscene of this controller still plays (nothing is raised: its end
  // comes later) or when there is nothing to play (the end is raised first).
  virtual bool TryPlayCutscene(const std::string& assetReference) = 0;
  virtual bool CanPlayCutscene(EBattlePassEventState eventState) const = 0;
};

class BattlePassCutsceneController : public IBattlePassCutsceneController, public engine::IDisposable {
 public:
  BattlePassCutsceneController(contracts::ICutscenesController& cutscenesController, ui::IUiController& uiController,
                               contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>& loader)
      : _cutscenesController(cutscenesController), _uiController(uiController), _loader(loader) {}
  bool TryPlayCutscene(const std::string& assetReference) override;
  bool CanPlayCutscene(EBattlePassEventState eventState) const override;
  bool IsPlaying() const { return _currentCutscene != nullptr || _loading; }
  void Dispose() override;

 private:
  void PlayCutscene(contracts::CutsceneDataPtr cutsceneData);
  void OnCutsceneEnds(const contracts::CutsceneDataPtr& cutsceneData);
  void End();

  contracts::ICutscenesController& _cutscenesController;
  ui::IUiController& _uiController;
  contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>& _loader;
  contracts::CutsceneDataPtr _currentCutscene;
  bool _loading = false;
  engine::Subscription _skip;
  engine::Subscription _finish;
  engine::LifetimeToken _alive;
};

// Waits for the home screen, then plays the season's cutscene of its state and reports
// when it has ended. A season without content, or without that cutscene, passes on at
// once; a scene torn down mid-way leaves the state unsaved, so the next start plays the
// cutscene again.
class EventStateCutsceneListener : public IEventStateListener, public engine::IDisposable {
 public:
  EventStateCutsceneListener(EBattlePassEventState state, IBattlePassCutsceneController& cutsceneController,
                             IBattlePassStorage& storage, app::IFiberManager& fiberManager,
                             ui::IUiController& uiController, IBattlePassContentDataProvider& content)
      : _state(state),
        _cutsceneController(cutsceneController),
        _storage(storage),
        _fiberManager(fiberManager),
        _uiController(uiController),
        _content(content) {}
  EBattlePassEventState ListenerType() const override { return _state; }
  void Execute() override;
  void Dispose() override;

 protected:
  virtual const std::string& CutsceneOf(const BattlePassSeasonContentAsset& content) const = 0;
  IBattlePassStorage& Storage() const { return _storage; }

 private:
  engine::Routine StartCutsceneProcess();
  void Report();

  EBattlePassEventState _state;
  IBattlePassCutsceneController& _cutsceneController;
  IBattlePassStorage& _storage;
  app::IFiberManager& _fiberManager;
  ui::IUiController& _uiController;
  IBattlePassContentDataProvider& _content;
  app::RoutineHandle _routine;
  engine::Subscription _end;
};

class EventStateShowStartCutsceneListener : public EventStateCutsceneListener {
 public:
  EventStateShowStartCutsceneListener(IBattlePassCutsceneController& cutsceneController, IBattlePassStorage& storage,
                                      app::IFiberManager& fiberManager, ui::IUiController& uiController,
                                      IBattlePassContentDataProvider& content)
      : EventStateCutsceneListener(EBattlePassEventState::StartCutsceneShow, cutsceneController, storage, fiberManager,
                                   uiController, content) {}

 protected:
  const std::string& CutsceneOf(const BattlePassSeasonContentAsset& content) const override {
    return content.OpeningScene();
  }
};

// The ending of a completed track when the player reached its end.
class EventStateShowEndCutsceneListener : public EventStateCutsceneListener {
 public:
  EventStateShowEndCutsceneListener(IBattlePassCutsceneController& cutsceneController, IBattlePassStorage& storage,
                                    app::IFiberManager& fiberManager, ui::IUiController& uiController,
                                    IBattlePassContentDataProvider& content)
      : EventStateCutsceneListener(EBattlePassEventState::EndCutsceneShow, cutsceneController, storage, fiberManager,
                                   uiController, content) {}

 protected:
  const std::string& CutsceneOf(const BattlePassSeasonContentAsset& content) const override {
    return Storage().IsComplete() ? content.CompleteEndingScene() : content.EndingScene();
  }
};

// The home scene's preview of the golden designs: the running season's preview
// cutscene, played through the shared cutscene player.
class BattlePassMetaPreviewController : public IBattlePassPreviewController, public engine::IDisposable {
 public:
  BattlePassMetaPreviewController(IBattlePassStorage& storage, IBattlePassContentDataProvider& content,
                                  contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>& loader,
                                  contracts::ICutscenesController& cutscenesController);
  bool IsPreviewAble() const override;
  // A preview that cannot play (no preview in the season, or its cutscene not loaded)
  // never completes; asked again while one plays, the new completion replaces the kept
  // one and the preview plays on.
  void ShowPreview(std::function<void()> onComplete) override;
  void Dispose() override;

 private:
  void Complete();

  IBattlePassStorage& _storage;
  IBattlePassContentDataProvider& _content;
  contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>& _loader;
  contracts::ICutscenesController& _cutscenesController;
  contracts::CutsceneDataPtr _preview;
  std::function<void()> _completePreviewAction;
  bool _playing = false;
  engine::Subscription _finish;
  engine::LifetimeToken _alive;
};

}  // namespace events
