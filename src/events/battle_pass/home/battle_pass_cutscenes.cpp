/*
 * Turns a season's content file into a list of assets and plays the cutscenes they name. The
 * provider looks an asset up by season id, and the cutscene controller loads one scene, hands it
 * to the shared player and raises OnCutsceneEnd when it is over. A state listener waits for the
 * main window, subscribes to that event and then asks for its scene, so a missing or failed scene
 * moves the season on as a played one does. The preview controller uses the player by itself and
 * calls a completion callback instead. Both controllers guard their load callbacks with a lifetime
 * token that Dispose ends.
 */
#include "events/battle_pass/home/battle_pass_cutscenes.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "contracts/fetchables/asset_reference.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"
#include "engine/core/reused_assets.h"

namespace events {

// ---- content ----

namespace {

const codec::Record<BattlePassSeasonContentAsset>& SeasonContentAssetCodec() {
  using A = BattlePassSeasonContentAsset;
  static const auto& codec = *new auto(codec::Record<A>(codec::Rules::Content)
                                           .Field("seasonId", &A::seasonId, codec::Text{}, codec::Presence::Required)
                                           .Field("openingCutsceneAsset", &A::openingCutsceneAsset)
                                           .Field("endingCutSceneAsset", &A::endingCutSceneAsset)
                                           .Field("completeCutSceneAsset", &A::completeCutSceneAsset)
                                           .Field("previewCutSceneAsset", &A::previewCutSceneAsset)
                                           .Field("beginWindowView", &A::beginWindowView)
                                           .Field("endWindowView", &A::endWindowView)
                                           .Field("reusedBy", &A::reusedBy, codec::ListOf<std::string>(codec::Text{})));
  return codec;
}

}  // namespace

std::vector<BattlePassSeasonContentAsset> ReadSeasonContentAssets(const std::string& text, const std::string& file) {
  std::vector<BattlePassSeasonContentAsset> assets;
  // With exceptions off, malformed text gives a discarded value that is no object, so it ends in
  // the same error and empty list as a wrong shape.
  const auto value = codec::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!value.is_object() || !value.contains("_seasons") || !value["_seasons"].is_array()) {
    engine::Log::Error(file + ": _seasons: must be a list of season content assets; no season has cutscenes");
    return assets;
  }
  const auto& seasons = value["_seasons"];
  for (std::size_t i = 0; i < seasons.size(); ++i) {
    BattlePassSeasonContentAsset asset;
    const std::string field = "_seasons[" + std::to_string(i) + "]";
    auto read = SeasonContentAssetCodec().Read(seasons[i], asset, codec::Context{codec::Rules::Content, {}});
    if (!read) {
      engine::Log::Error(file + ": " + field + "." + read.Error().field + ": " + read.Error().reason +
                         "; the season has no cutscenes");
      continue;
    }
    // The key can be there and still hold an empty string. GetData answers an empty id with
    // nullptr, so such an asset could never be found.
    if (asset.seasonId.empty()) {
      engine::Log::Error(file + ": " + field + ".seasonId: must not be empty; the asset is left out");
      continue;
    }
    assets.push_back(std::move(asset));
  }
  engine::AddReusedAssets(assets, &BattlePassSeasonContentAsset::seasonId, &BattlePassSeasonContentAsset::reusedBy);
  return assets;
}

std::vector<BattlePassSeasonContentAsset> LoadSeasonContentAssets(const std::string& path) {
  std::ifstream file(path);
  if (!file) {
    engine::Log::Error(path + ": cannot be read; no season has cutscenes");
    return {};
  }
  std::stringstream text;
  text << file.rdbuf();
  return ReadSeasonContentAssets(text.str(), path);
}

BattlePassContentDataProvider::BattlePassContentDataProvider(std::vector<BattlePassSeasonContentAsset> assets) {
  for (auto& asset : assets) {
    // GetData searches what is stored so far, so the order of the list decides: with ids a, b, a
    // the third asset is logged and dropped.
    if (GetData(asset.seasonId)) {
      engine::Log::Error("BattlePassContentDataProvider: a second content asset of season '" + asset.seasonId +
                         "'; the first is kept");
      continue;
    }
    _content.push_back(std::move(asset));
  }
}

// The pointer goes into _content, which no method changes after the constructor, so it stays valid
// as long as the provider does.
const BattlePassSeasonContentAsset* BattlePassContentDataProvider::GetData(const std::string& seasonId) const {
  if (seasonId.empty()) return nullptr;
  for (const auto& asset : _content)
    if (asset.seasonId == seasonId) return &asset;
  return nullptr;
}

// ---- cutscene controller ----

bool BattlePassCutsceneController::TryPlayCutscene(const std::string& assetReference) {
  if (IsPlaying()) return false;
  if (assetReference.empty()) {
    // Raised inside the call, before it returns: a caller has to subscribe to OnCutsceneEnd first
    // or it misses this end.
    OnCutsceneEnd.Raise();
    return false;
  }
  // Set before Load, because the callback ignores a graph when no load is pending; the answer of a
  // loader that calls back at once would otherwise be dropped.
  _loading = true;
  _loader.Load(assetReference, [this, alive = _alive.Watch()](const std::shared_ptr<contracts::CutsceneGraph>& graph) {
    if (!alive.Alive() || !_loading) return;
    _loading = false;
    // A graph that did not load ends the request as a missing one would: the season's
    // state would otherwise wait for the rest of the scene.
    if (!graph || !graph->Data) {
      // OnCutSceneFinish is left out here, since OnCutSceneStart was not raised for this scene
      // either.
      OnCutsceneEnd.Raise();
      return;
    }
    PlayCutscene(graph->Data);
  });
  return true;
}

bool BattlePassCutsceneController::CanPlayCutscene(EBattlePassEventState eventState) const {
  return eventState == EBattlePassEventState::StartCutsceneShow || eventState == EBattlePassEventState::EndCutsceneShow;
}

// Subscriptions and _currentCutscene are in place before StartCutscene, so an end raised during
// that call is still recognised.
void BattlePassCutsceneController::PlayCutscene(contracts::CutsceneDataPtr cutsceneData) {
  _skip = _cutscenesController.OnSkip.Subscribe(
      [this](const contracts::CutsceneDataPtr& cutscene, int) { OnCutsceneEnds(cutscene); });
  _finish = _cutscenesController.OnFinish.Subscribe(
      [this](const contracts::CutsceneDataPtr& cutscene) { OnCutsceneEnds(cutscene); });
  _currentCutscene = cutsceneData;
  // Before the player starts, so the cutscene analytics hears this cutscene's start.
  OnCutSceneStart.Raise();
  _cutscenesController.StartCutscene(std::move(cutsceneData), /*isCloseCutSceneWindow=*/true);
}

// The player is shared, so ends of other cutscenes can arrive here too and are told apart by their
// data pointer. Once _currentCutscene is cleared, a finish that follows a skip is ignored as well,
// which keeps the end to one per scene.
void BattlePassCutsceneController::OnCutsceneEnds(const contracts::CutsceneDataPtr& cutsceneData) {
  if (!_currentCutscene || cutsceneData != _currentCutscene) return;
  _skip.Reset();
  _finish.Reset();
  if (_uiController.Current() == ui::EWindowType::Cutscene) _uiController.BackOnce();
  // Cleared before End, so a handler of OnCutsceneEnd finds IsPlaying false and can ask for the
  // next scene.
  _currentCutscene.reset();
  End();
}

void BattlePassCutsceneController::End() {
  OnCutSceneFinish.Raise();
  OnCutsceneEnd.Raise();
}

void BattlePassCutsceneController::Dispose() {
  _skip.Reset();
  _finish.Reset();
  // A load still pending finds the token ended and returns without touching the controller.
  _alive.End();
  OnCutsceneEnd.Clear();
  OnCutSceneStart.Clear();
  OnCutSceneFinish.Clear();
}

// ---- cutscene states ----

void EventStateCutsceneListener::Execute() {
  if (!_cutsceneController.CanPlayCutscene(_state)) return;
  _fiberManager.StopFiber(_routine);
  _routine = _fiberManager.StartFiber(StartCutsceneProcess());
}

engine::Routine EventStateCutsceneListener::StartCutsceneProcess() {
  co_await engine::WaitWhile{[this] { return _uiController.Current() != ui::EWindowType::MainWindow; }};
  // Past the only wait: Report can lead back into Execute or Dispose, which must not stop the
  // routine that is running them.
  _routine = {};
  const BattlePassSeasonContentAsset* content = _content.GetData(_storage.SeasonId());
  // Without content the season would wait here for good: it goes on without a cutscene.
  if (!content) {
    Report();
    co_return;
  }
  // Subscribed first, because an empty reference raises the end inside TryPlayCutscene. The result
  // can be ignored: if another scene of the controller is still playing, that scene's end reports
  // this state.
  _end = _cutsceneController.OnCutsceneEnd.Subscribe([this] { Report(); });
  _cutsceneController.TryPlayCutscene(CutsceneOf(*content));
}

void EventStateCutsceneListener::Report() {
  // Dropped before the raise: the controller may play later scenes, and their ends must not report
  // this state again.
  _end.Reset();
  OnExecuted.Raise(*this);
}

void EventStateCutsceneListener::Dispose() {
  _fiberManager.StopFiber(_routine);
  _end.Reset();
  OnExecuted.Clear();
}

// ---- preview ----

BattlePassMetaPreviewController::BattlePassMetaPreviewController(
    IBattlePassStorage& storage, IBattlePassContentDataProvider& content,
    contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>& loader,
    contracts::ICutscenesController& cutscenesController)
    : _storage(storage), _content(content), _loader(loader), _cutscenesController(cutscenesController) {}

bool BattlePassMetaPreviewController::IsPreviewAble() const {
  const BattlePassSeasonContentAsset* content = _content.GetData(_storage.SeasonId());
  return content && !content->PreviewScene().empty();
}

void BattlePassMetaPreviewController::ShowPreview(std::function<void()> onComplete) {
  // The one playing is the latest request's: its end completes that one alone.
  if (_playing) {
    _completePreviewAction = std::move(onComplete);
    return;
  }
  if (!IsPreviewAble()) return;
  // Set before Load, so a second request made while the graph loads takes the branch above and
  // does not load again.
  _playing = true;
  _completePreviewAction = std::move(onComplete);
  _loader.Load(_content.GetData(_storage.SeasonId())->PreviewScene(),
               [this, alive = _alive.Watch()](const std::shared_ptr<contracts::CutsceneGraph>& graph) {
                 if (!alive.Alive() || !_playing || _preview) return;
                 if (!graph || !graph->Data) {
                   // Nothing was shown: nothing ends.
                   _playing = false;
                   _completePreviewAction = {};
                   return;
                 }
                 _preview = graph->Data;
                 // Its end is heard in the frame its last step ends (a skip runs out too),
                 // so the offer's names are back before the cutscene window closes onto it.
                 _finish.Reset();
                 _finish = _cutscenesController.OnBeforeFinish.Subscribe([this](const contracts::CutsceneDataPtr&) {
                   _finish.Reset();
                   Complete();
                 });
                 _cutscenesController.StartCutscene(_preview, /*isCloseCutSceneWindow=*/true);
               });
}

// State is cleared and the callback moved out before it is called, so the callback may call
// ShowPreview again: the new request starts fresh and its completion is not wiped. An empty
// callback is skipped.
void BattlePassMetaPreviewController::Complete() {
  _preview.reset();
  _playing = false;
  if (auto action = std::exchange(_completePreviewAction, {})) action();
}

void BattlePassMetaPreviewController::Dispose() {
  _finish.Reset();
  _alive.End();
  _completePreviewAction = {};
}

}  // namespace events
