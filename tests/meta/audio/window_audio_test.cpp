#include "meta/audio/window_audio.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "economy/currencies/currency.h"
#include "fakes/audio_fakes.h"

namespace {

using contracts::ECommonAudio;
using meta::EWindowState;
using meta::EWindowSwitchStateReason;
using ui::EWindowType;

class WindowSoundRecorder : public contracts::ICommonAudioController {
 public:
  void PlaySound(ECommonAudio audio) override { played.push_back(audio); }
  std::vector<ECommonAudio> played;
};

class WindowSoundCoins : public economy::ICurrencyStorage {
 public:
  std::int32_t GetCurrency(economy::ECurrencyType type) override { return balances[type]; }
  void AddCurrency(economy::ECurrencyType type, std::int32_t value) override { balances[type] += value; }
  void Spend() {
    const economy::AnalyticsSpendCoinsData report{"Shop", 10};
    balances[economy::ECurrencyType::Coin] = 100;
    SpendCurrency(economy::ECurrencyType::Coin, 10, &report);
  }
  std::map<economy::ECurrencyType, std::int32_t> balances;
};

// The shop is silent when it closes after a spend; the lives window when it opens for
// any reason; the journal only when it closes for no reason.
meta::CommonWindowAudioSettingsDatabase Silencing() {
  return {{{EWindowType::Shop, {{EWindowState::Closing, EWindowSwitchStateReason::CoinsSpent}}},
           {EWindowType::Health,
            {{EWindowState::Opening, EWindowSwitchStateReason::None},
             {EWindowState::Opening, EWindowSwitchStateReason::CoinsSpent}}},
           {EWindowType::Journal, {{EWindowState::Closing, EWindowSwitchStateReason::None}}},
           // Only the first entry of a window counts.
           {EWindowType::Shop, {{EWindowState::Opening, EWindowSwitchStateReason::None}}}}};
}

struct WindowSoundRig {
  WindowSoundRig() : provider(Silencing()), handler(audio, {0.5f, ECommonAudio::OPEN_WINDOW}, provider, coins, time) {
    time.now = 10;
  }
  // Whether the switch made the sound, `dt` seconds after the previous one.
  bool Switch(EWindowType newWindow, EWindowType oldWindow, double dt = 1.0) {
    time.now += dt;
    const auto before = audio.played.size();
    handler.OnBeforeWindowSwitch(newWindow, oldWindow);
    return audio.played.size() > before;
  }
  WindowSoundRecorder audio;
  WindowSoundCoins coins;
  audio_test::FakeTime time;
  meta::WindowAudioSettingsProvider provider;
  meta::WindowAudioHandler handler;
};

TEST(WindowAudioSettingsProvider, AnswersByTheFirstEntryOfTheWindowForTheStateAndReason) {
  const meta::WindowAudioSettingsProvider provider(Silencing());
  const struct {
    EWindowType window;
    EWindowState state;
    EWindowSwitchStateReason reason;
    bool silenced;
  } cases[] = {
      {EWindowType::Shop, EWindowState::Closing, EWindowSwitchStateReason::CoinsSpent, true},
      {EWindowType::Shop, EWindowState::Closing, EWindowSwitchStateReason::None, false},
      {EWindowType::Shop, EWindowState::Opening, EWindowSwitchStateReason::None, false},  // the second entry
      {EWindowType::Journal, EWindowState::Closing, EWindowSwitchStateReason::CoinsSpent, false},
      {EWindowType::Settings, EWindowState::Opening, EWindowSwitchStateReason::None, false},
      {EWindowType::None, EWindowState::Closing, EWindowSwitchStateReason::None, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(provider.CheckOverrideAudioSettings(c.window, c.state, c.reason), c.silenced)
        << static_cast<int>(c.window) << " " << static_cast<int>(c.state) << " " << static_cast<int>(c.reason);
}

TEST(WindowAudioHandler, TheSceneBaseOpensSilentlyAndReturningToItSounds) {
  WindowSoundRig rig;
  EXPECT_FALSE(rig.Switch(EWindowType::MainWindow, EWindowType::None));
  EXPECT_TRUE(rig.Switch(EWindowType::Settings, EWindowType::MainWindow));
  EXPECT_TRUE(rig.Switch(EWindowType::MainWindow, EWindowType::Settings));
  EXPECT_EQ(rig.audio.played, std::vector<ECommonAudio>(2, ECommonAudio::OPEN_WINDOW));
}

TEST(WindowAudioHandler, OnlyTheFirstSwitchInsideTheCooldownSoundsAndASilencedSwitchDoesNotRestartIt) {
  WindowSoundRig rig;
  EXPECT_TRUE(rig.Switch(EWindowType::Settings, EWindowType::MainWindow));
  EXPECT_FALSE(rig.Switch(EWindowType::MainWindow, EWindowType::Settings, 0.3));
  EXPECT_TRUE(rig.Switch(EWindowType::Settings, EWindowType::MainWindow, 0.2));  // 0.5 s after the sound
  // The journal closing is silenced; it leaves the cooldown where it was.
  EXPECT_FALSE(rig.Switch(EWindowType::MainWindow, EWindowType::Journal, 0.6));
  EXPECT_TRUE(rig.Switch(EWindowType::Settings, EWindowType::MainWindow, 0.01));
}

TEST(WindowAudioHandler, ACoinSpendMarksTheNextSwitchThatGetsPastTheCooldown) {
  WindowSoundRig rig;
  // Spend in the shop, then close it: silenced for that reason; the next switch has
  // no reason again.
  EXPECT_TRUE(rig.Switch(EWindowType::Shop, EWindowType::MainWindow));
  rig.coins.Spend();
  EXPECT_FALSE(rig.Switch(EWindowType::MainWindow, EWindowType::Shop));
  EXPECT_TRUE(rig.Switch(EWindowType::Shop, EWindowType::MainWindow));
  EXPECT_TRUE(rig.Switch(EWindowType::MainWindow, EWindowType::Shop));

  // A spend followed by a switch inside the cooldown keeps its mark for the first one
  // after it, whatever windows that concerns.
  rig.coins.Spend();
  EXPECT_FALSE(rig.Switch(EWindowType::Settings, EWindowType::MainWindow, 0.1));
  EXPECT_FALSE(rig.Switch(EWindowType::MainWindow, EWindowType::Shop, 1.0));

  // A window listed only for no reason is still heard after a spend.
  EXPECT_TRUE(rig.Switch(EWindowType::Shop, EWindowType::MainWindow));
  rig.coins.Spend();
  EXPECT_TRUE(rig.Switch(EWindowType::MainWindow, EWindowType::Journal));
}

TEST(WindowAudioHandler, AFrontWindowReportsNoOldWindowSoOnlyItsOwnOpeningCanSilenceIt) {
  WindowSoundRig rig;
  EXPECT_FALSE(rig.Switch(EWindowType::Health, EWindowType::None));
  EXPECT_TRUE(rig.Switch(EWindowType::Settings, EWindowType::None));
  rig.handler.Dispose();
  rig.coins.Spend();  // no longer heard: the shop's closing is not silenced
  EXPECT_TRUE(rig.Switch(EWindowType::MainWindow, EWindowType::Shop));
}

TEST(WindowAudioContent, TheShippedSettingsReadAndBadEntriesNameTheirField) {
  const auto shipped =
      engine::LoadFile(std::string(DINER_CONTENT_DIR) + "/audio/audio.json", meta::ReadWindowAudioData);
  ASSERT_TRUE(shipped) << shipped.Error().Text();
  EXPECT_GT(shipped->HandlerConfig.SoundCooldown, 0.0f);
  EXPECT_FALSE(shipped->SettingsDatabase.WindowAudioSettings.empty());
  const struct {
    const char* text;
    const char* field;
  } cases[] = {
      {R"({"_windowAudioHandlerConfig": {"_soundCooldown": -1, "_soundType": 3}})",
       "_windowAudioHandlerConfig._soundCooldown"},
      {R"({"_windowAudioHandlerConfig": {"_soundCooldown": 1}})", "_windowAudioHandlerConfig._soundType"},
      {R"({"_windowAudioSettingses": [{"WindowType": 2}]})", "_windowAudioSettingses[0].WindowSwitchAudioSettings"},
      {R"({"_windowAudioSettingses": [{"WindowType": 2, "WindowSwitchAudioSettings": [{"WindowState": 1}]}]})",
       "_windowAudioSettingses[0].WindowSwitchAudioSettings[0].WindowSwitchStateReason"},
  };
  for (const auto& c : cases) {
    const auto read = meta::ReadWindowAudioData(c.text);
    ASSERT_FALSE(read) << c.text;
    EXPECT_EQ(read.Error().field, c.field) << read.Error().Text();
  }
}

}  // namespace
