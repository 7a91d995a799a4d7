#pragma once
// How fast the game draws and how long scene switches take, kept for the whole run: the
// per-scene frame-rate figures and per-switch loading times (FrameCounterVirtualStorage),
// the latest memory figures (FrameCounterMemoryVirtualStorage), the sampler that turns
// frames into about one frame rate a second, and the recorder of switch durations. The
// two storages live in the project scope in every build and are never saved; the
// sampler and the recorder exist in debug runs, one per scene.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/main_loop.h"
#include "app/scene_type.h"
#include "engine/core/event.h"

namespace app {
class IContextSwitcherController;
}
namespace engine {
class ITimeSource;
}

namespace debug {

// Shared by reference: the FPS tab and the storage hold the same record.
class SceneFrameRateData {
 public:
  float MaxFrameRate = 0.0f;  // 0: no sample yet
  float MinFrameRate = 0.0f;  // 0: no sample yet
  float AverageFrameRateSumm = 0.0f;
  std::int32_t AverageFrameRateSampleCount = 0;
};

struct SceneLoadingTimeData {
  float MinLoadingTime = 0.0f;  // 0: none yet
  float MaxLoadingTime = 0.0f;  // 0: none yet
  float AvgLoadingTime = 0.0f;
  float LastTime = 0.0f;
  std::int32_t avgCount = 0;
  float avgSumTime = 0.0f;
};

using SceneSwitch = std::pair<app::ESceneType, app::ESceneType>;  // (left, entered)

class IFrameCounterStorage {
 public:
  virtual ~IFrameCounterStorage() = default;
  engine::Event<> OnResetFrameRate;
  // In the order first stored.
  virtual std::vector<app::ESceneType> RecordedSceneFrameRates() const = 0;
  virtual std::vector<SceneSwitch> RecordedSceneLoadingTimes() const = 0;
  // The stored record; for a scene without one, a new zeroed record not stored until
  // SetSceneFrameRate is given it.
  virtual std::shared_ptr<SceneFrameRateData> GetSceneFrameRate(app::ESceneType sceneType) const = 0;
  virtual void SetSceneFrameRate(app::ESceneType sceneType, std::shared_ptr<SceneFrameRateData> data) = 0;
  virtual void SetSceneLoadingTime(app::ESceneType fromScene, app::ESceneType toScene,
                                   const SceneLoadingTimeData& data) = 0;
  // Zeroes every scene's frame-rate record (the scenes stay listed), then raises
  // OnResetFrameRate. Loading times stay.
  virtual void ResetFrameRate() = 0;
  // A copy; all zero for a switch never recorded.
  virtual SceneLoadingTimeData GetSceneLoadingTime(app::ESceneType fromScene, app::ESceneType toScene) const = 0;
};

class FrameCounterVirtualStorage : public IFrameCounterStorage {
 public:
  std::vector<app::ESceneType> RecordedSceneFrameRates() const override;
  std::vector<SceneSwitch> RecordedSceneLoadingTimes() const override;
  std::shared_ptr<SceneFrameRateData> GetSceneFrameRate(app::ESceneType sceneType) const override;
  void SetSceneFrameRate(app::ESceneType sceneType, std::shared_ptr<SceneFrameRateData> data) override;
  void SetSceneLoadingTime(app::ESceneType fromScene, app::ESceneType toScene,
                           const SceneLoadingTimeData& data) override;
  void ResetFrameRate() override;
  SceneLoadingTimeData GetSceneLoadingTime(app::ESceneType fromScene, app::ESceneType toScene) const override;

 private:
  // Few keys, kept in the order first stored.
  std::vector<std::pair<app::ESceneType, std::shared_ptr<SceneFrameRateData>>> _sceneFrameRates;
  std::vector<std::pair<SceneSwitch, SceneLoadingTimeData>> _sceneLoadingTimes;
};

class IFrameCounterMemoryStorage {
 public:
  virtual ~IFrameCounterMemoryStorage() = default;
  virtual void SetAllocatedMemory(std::int64_t bytes) = 0;
  virtual void SetReservedMemory(std::int64_t bytes) = 0;
  // Whole megabytes of 1,000,000 bytes, a half to the even neighbour: "123MB".
  virtual std::string GetFormattedAllocatedMemory() const = 0;
  virtual std::string GetFormattedReservedMemory() const = 0;
};

class FrameCounterMemoryVirtualStorage : public IFrameCounterMemoryStorage {
 public:
  static constexpr float ByteToMegabyte = 0.000001f;
  static constexpr const char* PostfixMegabyte = "MB";

  void SetAllocatedMemory(std::int64_t bytes) override { _allocatedMemory = bytes; }
  void SetReservedMemory(std::int64_t bytes) override { _reservedMemory = bytes; }
  std::string GetFormattedAllocatedMemory() const override { return Format(_allocatedMemory); }
  std::string GetFormattedReservedMemory() const override { return Format(_reservedMemory); }
  static std::string Format(std::int64_t bytes);

 private:
  std::int64_t _allocatedMemory = 0;
  std::int64_t _reservedMemory = 0;
};

class IFrameRateSampleGenerator {
 public:
  virtual ~IFrameRateSampleGenerator() = default;
  // Frames per second over about the last second.
  engine::Event<float> OnSampleAvailable;
};

// Skips its first five frames, then counts frames and their real (unscaled) lengths;
// once a second has gathered it raises a sample on the next frame and keeps the excess
// for the next window. That frame itself is neither counted nor timed.
class FrameRateSampleGenerator : public IFrameRateSampleGenerator, public app::IUpdatable {
 public:
  static constexpr float SampleLength = 1.0f;
  static constexpr int StartDelayFrames = 5;

  explicit FrameRateSampleGenerator(const engine::ITimeSource& time) : _time(time) {}
  void CustomUpdate(float deltaTime) override;

 private:
  const engine::ITimeSource& _time;
  int _startFrames = 0;
  int _frames = 0;
  float _window = 0.0f;
};

// Records every switch into its scene: the handler of the scene entered hears it.
class FrameCounterSceneSwitchHandler : public engine::IDisposable {
 public:
  FrameCounterSceneSwitchHandler(IFrameCounterStorage& storage, app::IContextSwitcherController& contextSwitcher);
  void Dispose() override { _afterSwitch.Reset(); }

 private:
  void OnAfterSwitch(float seconds);

  IFrameCounterStorage& _storage;
  app::IContextSwitcherController& _contextSwitcher;
  engine::Subscription _afterSwitch;
};

// A rate as the panel and the tab show it: the empty text at 0 or below, otherwise
// raised to the next whole number.
std::string FrameRateText(float value);

}  // namespace debug
