#pragma once
// The intro's neighbours: a game clock the test moves, a view that records what the
// controller asks of it, the analytics log, the sounds asked for and the music.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/game_time.h"
#include "contracts/analytics/analytics.h"
#include "contracts/audio/audio.h"
#include "contracts/audio/common_audio.h"
#include "contracts/localization/localization.h"
#include "engine/core/date_time.h"
#include "fakes/texts.h"
#include "startup/preloader/intro.h"

namespace intro_test {

class IntroClock : public app::IDateTimeProvider {
 public:
  engine::DateTime GetCurrentTime() const override { return now + engine::TimeSpan::FromSeconds(offset); }
  void SetTimeOffset(std::int64_t seconds) override { offset = static_cast<double>(seconds); }
  void Pass(double seconds) { now = now + engine::TimeSpan::FromSeconds(seconds); }
  engine::DateTime now = engine::DateTime::FromTicks(638000000000000000);
  double offset = 0;
};

class RecordingIntroView : public startup::IIntroView {
 public:
  void Prepare() override { calls.push_back("Prepare"); }
  void Play() override { calls.push_back("Play"); }
  void ShowSkipText() override { calls.push_back("ShowSkipText"); }
  void Stop() override { calls.push_back("Stop"); }
  void Dispose() override {
    calls.push_back("Dispose");
    OnSkipClicked.Clear();
    OnFinished.Clear();
  }
  std::vector<std::string> calls;
};

class IntroAnalytics : public contracts::IAnalyticsMediator {
 public:
  void ReportEvent(const std::string& message, const contracts::AnalyticsParameters& parameters) override {
    events.emplace_back(message, parameters);
  }
  std::vector<std::pair<std::string, contracts::AnalyticsParameters>> events;
};

class IntroMusic : public contracts::IBackgroundMusicController {
 public:
  void MuteVolumeWithWaiting(float, contracts::EBackgroundMusicVolumeFadeMode) override {}
  void PlayFadingMusic(contracts::ECommonAudio clip, std::optional<contracts::AudioClipConfigData> config) override {
    calls.push_back({"PlayFadingMusic", clip, config.has_value()});
  }
  void PlayOrContinue(contracts::ECommonAudio clip) override { calls.push_back({"PlayOrContinue", clip, false}); }
  struct Call {
    std::string name;
    contracts::ECommonAudio clip;
    bool withSettings;
  };
  std::vector<Call> calls;
};

// Every key reads as "text of <key>".
struct IntroTexts : fakes::Texts {
  IntroTexts() : Texts(fakes::EchoKeys{}, "text of ") {}
};

}  // namespace intro_test
