#pragma once
// The one sound of every window switch in every scene: heard unless the last one was
// too recent or the designer silenced that window for that switch. A coin spend marks
// the next switch, so a window that closes after a purchase can stay quiet while the
// coins make their own sound.

#include <cstdint>
#include <string>
#include <vector>

#include "contracts/audio/common_audio.h"
#include "engine/core/event.h"
#include "engine/core/load_result.h"
#include "ui/windows/ui_controller.h"

namespace engine {
class ITimeSource;
}
namespace economy {
class ICurrencyStorage;
struct AnalyticsSpendCoinsData;
}  // namespace economy

namespace meta {

enum class EWindowState : std::int32_t {
  Opening = 0,
  Closing = 1,
};

enum class EWindowSwitchStateReason : std::int32_t {
  None = 0,
  CoinsSpent = 1,
};

struct WindowAudioHandlerConfig {
  float SoundCooldown = 0;  // seconds of game time between two switch sounds
  contracts::ECommonAudio SoundType = contracts::ECommonAudio::OPEN_WINDOW;
};

struct WindowSwitchAudioSettings {
  EWindowState WindowState = EWindowState::Opening;
  EWindowSwitchStateReason WindowSwitchStateReason = EWindowSwitchStateReason::None;
};

// The switches of one window that make no sound.
struct WindowAudioSettings {
  ui::EWindowType WindowType = ui::EWindowType::None;
  std::vector<meta::WindowSwitchAudioSettings> WindowSwitchAudioSettings;
};

struct CommonWindowAudioSettingsDatabase {
  std::vector<meta::WindowAudioSettings> WindowAudioSettings;
};

// Inside content/audio/audio.json: "_windowAudioHandlerConfig" ("_soundCooldown",
// "_soundType") and "_windowAudioSettingses" (entries of "WindowType" and
// "WindowSwitchAudioSettings", each of "WindowState" and "WindowSwitchStateReason").
struct WindowAudioData {
  WindowAudioHandlerConfig HandlerConfig;
  CommonWindowAudioSettingsDatabase SettingsDatabase;
};
engine::Result<WindowAudioData> ReadWindowAudioData(const std::string& text);

class IWindowAudioSettingsProvider {
 public:
  virtual ~IWindowAudioSettingsProvider() = default;
  // Whether the settings silence this window in this state for this reason; only the
  // first entry of a window counts.
  virtual bool CheckOverrideAudioSettings(ui::EWindowType windowType, EWindowState windowState,
                                          EWindowSwitchStateReason reason) const = 0;
};

class WindowAudioSettingsProvider : public IWindowAudioSettingsProvider {
 public:
  explicit WindowAudioSettingsProvider(CommonWindowAudioSettingsDatabase database) : _database(std::move(database)) {}
  bool CheckOverrideAudioSettings(ui::EWindowType windowType, EWindowState windowState,
                                  EWindowSwitchStateReason reason) const override;

 private:
  CommonWindowAudioSettingsDatabase _database;
};

class WindowAudioHandler : public ui::IBeforeWindowSwitchListener, public engine::IDisposable {
 public:
  WindowAudioHandler(contracts::ICommonAudioController& audioController, const WindowAudioHandlerConfig& config,
                     IWindowAudioSettingsProvider& settingsProvider, economy::ICurrencyStorage& currencyStorage,
                     engine::ITimeSource& time);
  void OnBeforeWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override { _coinsSpend.Reset(); }

 private:
  void OnCoinsSpend(const economy::AnalyticsSpendCoinsData& data);

  contracts::ICommonAudioController& _audioController;
  WindowAudioHandlerConfig _config;
  IWindowAudioSettingsProvider& _settingsProvider;
  engine::ITimeSource& _time;
  double _lastPlayTime = 0;
  bool _coinsSpent = false;
  EWindowSwitchStateReason _windowSwitchReason = EWindowSwitchStateReason::None;
  engine::Subscription _coinsSpend;
};

}  // namespace meta
