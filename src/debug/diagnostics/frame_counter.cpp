/*
 * Keeps run-long frame-rate and loading-time records in small lists searched by key, and feeds
 * them from two event sources. The sampler turns frame lengths into a rate that its listeners
 * receive, while the switch handler reads a record, folds in the new duration and stores it back.
 * Frame-rate records are handed out as shared pointers and loading times as copies, so only the
 * former change under their holders' eyes.
 */
#include "debug/diagnostics/frame_counter.h"

#include <algorithm>
#include <cmath>

#include "app/scene_switching.h"
#include "engine/app/application.h"

namespace debug {

std::vector<app::ESceneType> FrameCounterVirtualStorage::RecordedSceneFrameRates() const {
  std::vector<app::ESceneType> scenes;
  for (const auto& [scene, _] : _sceneFrameRates) scenes.push_back(scene);
  return scenes;
}

std::vector<SceneSwitch> FrameCounterVirtualStorage::RecordedSceneLoadingTimes() const {
  std::vector<SceneSwitch> switches;
  for (const auto& [key, _] : _sceneLoadingTimes) switches.push_back(key);
  return switches;
}

std::shared_ptr<SceneFrameRateData> FrameCounterVirtualStorage::GetSceneFrameRate(app::ESceneType sceneType) const {
  for (const auto& [scene, data] : _sceneFrameRates)
    if (scene == sceneType) return data;
  return std::make_shared<SceneFrameRateData>();
}

void FrameCounterVirtualStorage::SetSceneFrameRate(app::ESceneType sceneType,
                                                   std::shared_ptr<SceneFrameRateData> data) {
  for (auto& [scene, stored] : _sceneFrameRates)
    if (scene == sceneType) {
      // Swaps the pointer, not the contents: whoever still holds the earlier record no longer sees
      // this scene's figures.
      stored = std::move(data);
      return;
    }
  _sceneFrameRates.emplace_back(sceneType, std::move(data));
}

void FrameCounterVirtualStorage::SetSceneLoadingTime(app::ESceneType fromScene, app::ESceneType toScene,
                                                     const SceneLoadingTimeData& data) {
  const SceneSwitch key{fromScene, toScene};
  for (auto& [stored, value] : _sceneLoadingTimes)
    if (stored == key) {
      value = data;
      return;
    }
  _sceneLoadingTimes.emplace_back(key, data);
}

void FrameCounterVirtualStorage::ResetFrameRate() {
  // Writes through each pointer, so holders of a record see the zeros too; a stored pointer must
  // therefore not be null. The event comes last so that listeners read cleared figures.
  for (auto& [_, data] : _sceneFrameRates) *data = SceneFrameRateData{};
  OnResetFrameRate.Raise();
}

SceneLoadingTimeData FrameCounterVirtualStorage::GetSceneLoadingTime(app::ESceneType fromScene,
                                                                     app::ESceneType toScene) const {
  const SceneSwitch key{fromScene, toScene};
  for (const auto& [stored, value] : _sceneLoadingTimes)
    if (stored == key) return value;
  return {};
}

std::string FrameCounterMemoryVirtualStorage::Format(std::int64_t bytes) {
  // std::nearbyint rounds a half to the even neighbour in the default rounding mode.
  const float megabytes = static_cast<float>(bytes) * ByteToMegabyte;
  // 2,500,000 bytes give "2MB" and 3,500,000 give "4MB".
  return std::to_string(static_cast<std::int64_t>(std::nearbyint(megabytes))) + PostfixMegabyte;
}

void FrameRateSampleGenerator::CustomUpdate(float) {
  if (_startFrames < StartDelayFrames) {
    ++_startFrames;
    return;
  }
  if (_window < SampleLength) {
    _window += _time.UnscaledDeltaTime();
    ++_frames;
    return;
  }
  // The window holds at least SampleLength here, so the division is never by zero. Four frames of
  // 0.3 s fill 1.2 s, and the fifth raises 4 / 1.2, about 3.3, leaving 0.2 s. After a single 2.5 s
  // frame the sample is 0.4 and 1.5 s remain, so the next frame raises 0.
  OnSampleAvailable.Raise(static_cast<float>(_frames) / _window);
  _frames = 0;
  _window -= SampleLength;
}

FrameCounterSceneSwitchHandler::FrameCounterSceneSwitchHandler(IFrameCounterStorage& storage,
                                                               app::IContextSwitcherController& contextSwitcher)
    : _storage(storage), _contextSwitcher(contextSwitcher) {
  _afterSwitch = _contextSwitcher.OnAfterSwitch.Subscribe([this](float seconds) { OnAfterSwitch(seconds); });
}

void FrameCounterSceneSwitchHandler::OnAfterSwitch(float seconds) {
  const app::ESceneType from = _contextSwitcher.PreviousScene();
  const app::ESceneType to = _contextSwitcher.NextScene();
  SceneLoadingTimeData data = _storage.GetSceneLoadingTime(from, to);
  // Zero stands for no value yet, so the first duration becomes both bounds. Switches of 2 s and
  // then 4 s leave minimum 2, maximum 4, average 3 and last 4.
  if (data.MinLoadingTime == 0.0f || data.MinLoadingTime > seconds) data.MinLoadingTime = seconds;
  if (data.MaxLoadingTime == 0.0f || data.MaxLoadingTime < seconds) data.MaxLoadingTime = seconds;
  ++data.avgCount;
  data.avgSumTime += seconds;
  data.AvgLoadingTime = data.avgSumTime / static_cast<float>(data.avgCount);
  data.LastTime = seconds;
  // The record read above is a copy, so without this call the update would be lost.
  _storage.SetSceneLoadingTime(from, to, data);
}

std::string FrameRateText(float value) {
  if (value <= 0.0f) return {};
  // Rounding up keeps a slow but positive rate visible: 0.4 gives "1", and 59.2 gives "60".
  return std::to_string(static_cast<std::int64_t>(std::ceil(value)));
}

}  // namespace debug
