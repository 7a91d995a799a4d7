/*
 * Lets a test set the clock by assigning `now` and change volumes through setters. Both clocks
 * return that one `now`, which moves only when assigned. The volume setters store the value before
 * raising OnChange, so a listener that reads it back gets the new one.
 */
#pragma once
// Stand-ins for the sound layer's neighbours: a settable game clock and the player's
// sound and music settings in memory.

#include <string>

#include "engine/app/application.h"
#include "storage/player_records.h"

namespace audio_test {

class FakeTime : public engine::ITimeSource {
 public:
  double now = 0;
  double TimeSinceStart() const override { return now; }
  double RealTimeSinceStart() const override { return now; }
  std::uint64_t FrameCount() const override { return 0; }
  float TimeScale() const override { return 1; }
  void SetTimeScale(float) override {}
};

class FakeGameSettings : public storage::IGameSettingsStorage {
 public:
  float MusicValue() const override { return music; }
  void SetMusicValue(float value) override {
    music = value;
    OnChange.Raise();
  }
  float SoundValue() const override { return sound; }
  void SetSoundValue(float value) override {
    sound = value;
    OnChange.Raise();
  }
  bool NotificationsEnabled() const override { return true; }
  void SetNotificationsEnabled(bool) override {}
  const std::string& Language() const override { return language; }
  void SetLanguage(const std::string& value) override { language = value; }

  // Assigning these directly raises no OnChange, which suits values set up before the code under
  // test listens.
  float music = 1, sound = 1;
  std::string language = "en";
};

}  // namespace audio_test
