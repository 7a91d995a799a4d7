/*
 * Lets the currency tests run without real audio, sprite loading, windows or configuration: the
 * doubles answer at once and keep requests in public fields that a test reads or presets. The save
 * layer, log capture and localization are aliases of shared fakes, so the currency tests use the
 * same ones under local names.
 */
#pragma once
// Doubles of the currency tests: a save layer over an in-memory store that counts the
// writes per key, and small recorders of the services the currencies talk to.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/config_database.h"
#include "contracts/audio/common_audio.h"
#include "contracts/fetchables/fetchables.h"
#include "contracts/localization/localization.h"
#include "contracts/shop/shop_analytics.h"
#include "economy/currencies/currency.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "fakes/counting_save_layer.h"
#include "fakes/log_capture.h"
#include "fakes/texts.h"
#include "ui/windows/ui_controller.h"

namespace economy::currency_test {

using fakes::CountingSaveBehaviour;
using fakes::SaveLayer;

using fakes::LogCapture;

using FakeLocalization = fakes::Texts;

class FakeAudio : public contracts::ICommonAudioController {
 public:
  void PlaySound(contracts::ECommonAudio audio) override { played.push_back(static_cast<int>(audio)); }
  std::vector<int> played;
};

class FakeAtlased : public contracts::IFetchablesAtlasedController {
 public:
  // The callback runs before Load returns, so a caller has its sprite path by the next line. Atlas
  // "ui" with sprite "coin" gives "sprites/ui/coin".
  void Load(const contracts::AssetReferenceAtlasedSprite& reference, SpriteCallback onLoaded) override {
    loads.push_back(reference);
    onLoaded("sprites/" + reference.AtlasName + "/" + reference.SpriteName);
  }
  void Unload(const contracts::AssetReferenceAtlasedSprite&) override {}
  std::vector<contracts::AssetReferenceAtlasedSprite> loads;
};

class FakeShopAnalytics : public contracts::IShopAnalyticsHelper {
 public:
  const std::string& PreviousWindow() const override { return previous; }
  void SetPreviousWindow(std::string previousWindow) override { previous = std::move(previousWindow); }
  std::string previous;
};

// Records the window requests: "enqueue 14", "single 111".
class FakeUi : public ui::IUiController {
 public:
  // Opening a window does not change this answer; a test that needs another current window sets
  // the field itself.
  ui::EWindowType Current() const override { return current; }
  bool IsWindowSwitching() const override { return false; }
  void OpenEnqueue(ui::EWindowType type) override { requests.push_back("enqueue " + std::to_string(int(type))); }
  void OpenSingle(ui::EWindowType type) override { requests.push_back("single " + std::to_string(int(type))); }
  void BackOnce() override { requests.push_back("back"); }
  std::vector<std::string> requests;
  ui::EWindowType current = ui::EWindowType::MainWindow;
};

// Configuration texts by type.
class FakeConfigDatabase : public config::IConfigDatabase {
 public:
  // False has two causes: no text is stored for the type, in which case the reader is not called,
  // or the reader turned the text down.
  bool TryGetConfig(config::EConfigType configType, const config::ConfigTextReader& reader) override {
    const auto it = texts.find(configType);
    return it != texts.end() && reader(it->second);
  }
  std::map<config::EConfigType, std::string> texts;
};

// Time stands still at 0 and a new time scale is ignored, so nothing measured on this clock ever
// elapses.
struct FixedTime : engine::ITimeSource {
  double TimeSinceStart() const override { return 0; }
  double RealTimeSinceStart() const override { return 0; }
  std::uint64_t FrameCount() const override { return 0; }
  float TimeScale() const override { return 1; }
  void SetTimeScale(float) override {}
};

}  // namespace economy::currency_test
