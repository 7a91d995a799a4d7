#include "meta/audio/window_audio.h"

#include <nlohmann/json.hpp>

#include "economy/currencies/currency.h"
#include "engine/app/application.h"

namespace meta {

using engine::LoadError;
using ui::EWindowType;

namespace {

engine::Result<std::int32_t> ReadInt(const nlohmann::json& entry, const char* key, const std::string& field) {
  const auto it = entry.is_object() ? entry.find(key) : entry.end();
  if (it == entry.end() || !it->is_number_integer())
    return LoadError::At(field + "." + key, "missing or not a whole number");
  return it->get<std::int32_t>();
}

}  // namespace

engine::Result<WindowAudioData> ReadWindowAudioData(const std::string& text) {
  const auto j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object()) return LoadError::At({}, "not a JSON object");
  WindowAudioData out;
  if (const auto config = j.find("_windowAudioHandlerConfig"); config != j.end()) {
    const std::string field = "_windowAudioHandlerConfig";
    const auto cooldown = config->is_object() ? config->find("_soundCooldown") : config->end();
    if (cooldown == config->end() || !cooldown->is_number() || cooldown->get<float>() < 0)
      return LoadError::At(field + "._soundCooldown", "missing or not a number of seconds (0 or more)");
    auto sound = ReadInt(*config, "_soundType", field);
    if (!sound) return std::move(sound.Error());
    out.HandlerConfig = {cooldown->get<float>(), static_cast<contracts::ECommonAudio>(*sound)};
  }
  const auto windows = j.find("_windowAudioSettingses");
  if (windows == j.end()) return out;
  if (!windows->is_array()) return LoadError::At("_windowAudioSettingses", "not a list");
  for (std::size_t i = 0; i < windows->size(); ++i) {
    const auto& entry = (*windows)[i];
    const std::string field = "_windowAudioSettingses[" + std::to_string(i) + "]";
    auto type = ReadInt(entry, "WindowType", field);
    if (!type) return std::move(type.Error());
    WindowAudioSettings window{static_cast<EWindowType>(*type), {}};
    const auto switches = entry.find("WindowSwitchAudioSettings");
    if (switches == entry.end() || !switches->is_array())
      return LoadError::At(field + ".WindowSwitchAudioSettings", "missing or not a list");
    for (std::size_t k = 0; k < switches->size(); ++k) {
      const std::string at = field + ".WindowSwitchAudioSettings[" + std::to_string(k) + "]";
      auto state = ReadInt((*switches)[k], "WindowState", at);
      if (!state) return std::move(state.Error());
      auto reason = ReadInt((*switches)[k], "WindowSwitchStateReason", at);
      if (!reason) return std::move(reason.Error());
      window.WindowSwitchAudioSettings.push_back(
          {static_cast<EWindowState>(*state), static_cast<EWindowSwitchStateReason>(*reason)});
    }
    out.SettingsDatabase.WindowAudioSettings.push_back(std::move(window));
  }
  return out;
}

bool WindowAudioSettingsProvider::CheckOverrideAudioSettings(EWindowType windowType, EWindowState windowState,
                                                             EWindowSwitchStateReason reason) const {
  for (const auto& window : _database.WindowAudioSettings) {
    if (window.WindowType != windowType) continue;
    for (const auto& silenced : window.WindowSwitchAudioSettings)
      if (silenced.WindowState == windowState && silenced.WindowSwitchStateReason == reason) return true;
    return false;
  }
  return false;
}

WindowAudioHandler::WindowAudioHandler(contracts::ICommonAudioController& audioController,
                                       const WindowAudioHandlerConfig& config,
                                       IWindowAudioSettingsProvider& settingsProvider,
                                       economy::ICurrencyStorage& currencyStorage, engine::ITimeSource& time)
    : _audioController(audioController), _config(config), _settingsProvider(settingsProvider), _time(time) {
  _coinsSpend = currencyStorage.OnCoinsSpend.Subscribe(
      [this](const economy::AnalyticsSpendCoinsData& data) { OnCoinsSpend(data); });
}

void WindowAudioHandler::OnBeforeWindowSwitch(EWindowType newWindow, EWindowType oldWindow) {
  // The base window of a scene opens silently.
  if (newWindow == EWindowType::MainWindow && oldWindow == EWindowType::None) return;
  const double now = _time.TimeSinceStart();
  // Inside the cooldown the coin mark waits for a later switch.
  if (now < _lastPlayTime + _config.SoundCooldown) return;
  _windowSwitchReason = _coinsSpent ? EWindowSwitchStateReason::CoinsSpent : EWindowSwitchStateReason::None;
  _coinsSpent = false;
  if (_settingsProvider.CheckOverrideAudioSettings(oldWindow, EWindowState::Closing, _windowSwitchReason) ||
      _settingsProvider.CheckOverrideAudioSettings(newWindow, EWindowState::Opening, _windowSwitchReason))
    return;
  _lastPlayTime = now;
  _audioController.PlaySound(_config.SoundType);
}

void WindowAudioHandler::OnCoinsSpend(const economy::AnalyticsSpendCoinsData&) { _coinsSpent = true; }

}  // namespace meta
