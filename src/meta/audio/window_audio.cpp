/*
 * Decides whether a window switch is heard, and plays the sound if so. The codec reads the
 * handler's settings and the list of silenced switches; the provider answers whether a window,
 * state and reason match that list. The handler keeps the time of the last sound and a flag raised
 * by coin spending. The flag becomes the reason of the first later switch that gets past the
 * cooldown, and is cleared there.
 */
#include "meta/audio/window_audio.h"

#include "economy/currencies/currency.h"
#include "engine/app/application.h"
#include "engine/core/record_codec.h"

namespace meta {

using ui::EWindowType;

namespace {

const codec::Record<WindowAudioData>& WindowAudioDataCodec() {
  // Built on first use and never destroyed, so the returned reference stays valid even while other
  // static objects are being torn down at exit.
  static const auto& data = *[] {
    constexpr auto required = codec::Presence::Required;
    const auto handler =
        codec::Record<WindowAudioHandlerConfig>(codec::Rules::Content)
            .Field("_soundCooldown", &WindowAudioHandlerConfig::SoundCooldown, codec::Seconds, required)
            .Field("_soundType", &WindowAudioHandlerConfig::SoundType, codec::Number<contracts::ECommonAudio>{},
                   required);
    const auto switches =
        codec::Record<WindowSwitchAudioSettings>(codec::Rules::Content)
            .Field("WindowState", &WindowSwitchAudioSettings::WindowState, codec::Number<EWindowState>{}, required)
            .Field("WindowSwitchStateReason", &WindowSwitchAudioSettings::WindowSwitchStateReason,
                   codec::Number<EWindowSwitchStateReason>{}, required);
    const auto window =
        codec::Record<WindowAudioSettings>(codec::Rules::Content)
            .Field("WindowType", &WindowAudioSettings::WindowType, codec::Number<EWindowType>{}, required)
            .Field("WindowSwitchAudioSettings", &WindowAudioSettings::WindowSwitchAudioSettings,
                   codec::ListOf<WindowSwitchAudioSettings>(switches), required);
    // The windows' list sits beside the handler's settings in the file, not inside a
    // record of its own.
    const codec::Custom<CommonWindowAudioSettingsDatabase> windows{
        [window](const codec::json& value, CommonWindowAudioSettingsDatabase& out, const codec::Context& context) {
          // The lambdas live on in the static record after this builder's locals are gone, so
          // `window` is captured by value.
          return codec::ListOf<WindowAudioSettings>(window).Read(value, out.WindowAudioSettings, context);
        },
        [window](const CommonWindowAudioSettingsDatabase& database) {
          return codec::ListOf<WindowAudioSettings>(window).Write(database.WindowAudioSettings);
        }};
    return new auto(codec::Record<WindowAudioData>(codec::Rules::Content)
                        .Field("_windowAudioHandlerConfig", &WindowAudioData::HandlerConfig, handler)
                        .Field("_windowAudioSettingses", &WindowAudioData::SettingsDatabase, windows));
  }();
  return data;
}

}  // namespace

engine::Result<WindowAudioData> ReadWindowAudioData(const std::string& text) {
  return WindowAudioDataCodec().ReadText(text);
}

bool WindowAudioSettingsProvider::CheckOverrideAudioSettings(EWindowType windowType, EWindowState windowState,
                                                             EWindowSwitchStateReason reason) const {
  for (const auto& window : _database.WindowAudioSettings) {
    if (window.WindowType != windowType) continue;
    // State and reason must both match exactly, and None is no wildcard: an entry of Closing with
    // CoinsSpent silences closing after a spend, but not an ordinary closing.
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
  // The callback holds `this`, so the subscription is kept as a member and must be released, as
  // Dispose does, no later than the handler itself goes away.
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
  // Cleared even if the switch turns out to be silenced below, so one purchase affects one switch.
  _coinsSpent = false;
  // Either side can silence the switch: the old window as it closes or the new one as it opens.
  if (_settingsProvider.CheckOverrideAudioSettings(oldWindow, EWindowState::Closing, _windowSwitchReason) ||
      _settingsProvider.CheckOverrideAudioSettings(newWindow, EWindowState::Opening, _windowSwitchReason))
    return;
  // Set only when the sound plays, so a silenced switch does not start a new cooldown.
  _lastPlayTime = now;
  _audioController.PlaySound(_config.SoundType);
}

// Several spends before a switch leave the same single mark; the amount is not looked at.
void WindowAudioHandler::OnCoinsSpend(const economy::AnalyticsSpendCoinsData&) { _coinsSpent = true; }

}  // namespace meta
