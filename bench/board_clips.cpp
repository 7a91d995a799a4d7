// The level's sounds are read the first time they are asked for, in the frame that asks.
// This times that first request on the game's path: the board's clip catalogue
// (content/board/audio.json), the run's clip loader and the SDL_mixer device (behind the
// dummy driver), which reads a clip's file when it is loaded and decodes it on its first play.
// A frame is 16.7 ms: "every clip" is more than any first cascade asks for at once, and
// slowest_clip_ms is the worst single first request.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "board/presentation/audio/core_audio_controller.h"
#include "engine/audio/audio.h"
#include "engine/core/load_result.h"
#include "engine/render/asset_paths.h"
#include "meta/audio/audio_controller.h"

namespace {

std::vector<std::string> BoardClips() {
  const auto content =
      engine::LoadFile(std::string(DINER_CONTENT_DIR) + "/board/audio.json", board::ReadCoreAudioContent);
  std::vector<std::string> clips;
  if (content)
    for (const auto& clip : content->Database.AudioClips) clips.push_back(clip.ClipReference);
  return clips;
}

std::unique_ptr<engine::SdlAudioDevice> Device() {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return engine::SdlAudioDevice::Create(engine::AssetPaths({DINER_GENERATED_CONTENT_DIR, DINER_CONTENT_DIR}));
}

void BM_FirstRequestOfEveryBoardClip(benchmark::State& state) {
  const auto clips = BoardClips();
  auto device = Device();
  if (clips.empty() || !device) {
    state.SkipWithError("no board clips or no audio device");
    return;
  }
  double slowest = 0;
  for (auto _ : state) {
    // A new scene's first requests: nothing read yet.
    meta::AudioClipLoadController loader(*device);
    for (const auto& reference : clips) {
      const auto start = std::chrono::steady_clock::now();
      loader.Load(reference, [&](const engine::AudioClipPtr& clip) { device->PlayOneShot(*clip, 0.0f); });
      slowest = std::max(slowest,
                         std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    loader.Dispose();
  }
  state.counters["clips"] = static_cast<double>(clips.size());
  state.counters["slowest_clip_ms"] = slowest;
}
BENCHMARK(BM_FirstRequestOfEveryBoardClip)->Unit(benchmark::kMillisecond);

// The same clips asked again: what every later request costs.
void BM_LaterRequestOfEveryBoardClip(benchmark::State& state) {
  const auto clips = BoardClips();
  auto device = Device();
  if (clips.empty() || !device) {
    state.SkipWithError("no board clips or no audio device");
    return;
  }
  meta::AudioClipLoadController loader(*device);
  for (const auto& reference : clips)
    loader.Load(reference, [&](const auto& clip) { device->PlayOneShot(*clip, 0.0f); });
  for (auto _ : state)
    for (const auto& reference : clips)
      loader.Load(reference, [&](const engine::AudioClipPtr& clip) { device->PlayOneShot(*clip, 0.0f); });
  state.counters["clips"] = static_cast<double>(clips.size());
}
BENCHMARK(BM_LaterRequestOfEveryBoardClip)->Unit(benchmark::kMillisecond);

}  // namespace
