#pragma once
// Test doubles of the services the save patches and the patch window call.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/game_time.h"
#include "app/scene_switching.h"
#include "config/patches/patch.h"

namespace config::testing {

// A moment after every date the tests put in records.
inline const engine::DateTime kLater{2027, 1, 1};

// Applies the patch; whether it called its completion callback.
inline bool Done(IPatch& patch) {
  bool done = false;
  patch.ApplyPatch(std::string("2.0.1"), [&] { done = true; });
  return done;
}

class FakeInstalledVersion : public IInstalledApplicationVersion {
 public:
  explicit FakeInstalledVersion(std::string version = "2.0.45") : version(std::move(version)) {}
  const std::string& Version() const override { return version; }
  std::string version;
};

// A patch that writes its version into a shared log when applied.
class RecordingPatch : public IPatch {
 public:
  RecordingPatch(std::string version, std::vector<std::string>& log) : _version(std::move(version)), _log(log) {}
  const std::string& Version() const override { return _version; }
  void ApplyPatch(const std::optional<std::string>& prevVersion, std::function<void()> onDone) override {
    if (fail) throw std::runtime_error("patch " + _version + " failed");
    _log.push_back(_version);
    lastPrevVersion = prevVersion;
    gotOnDone = static_cast<bool>(onDone);
  }
  bool fail = false;
  std::optional<std::string> lastPrevVersion;
  bool gotOnDone = false;

 private:
  std::string _version;
  std::vector<std::string>& _log;
};

class FakeContextSwitcher : public app::IContextSwitcherController {
 public:
  app::ESceneType PreviousScene() const override { return app::ESceneType::None; }
  app::ESceneType CurrentScene() const override { return app::ESceneType::MetaStory; }
  app::ESceneType NextScene() const override { return app::ESceneType::None; }
  void Activate(app::ESceneType sceneType) override { activated.push_back(sceneType); }
  std::vector<app::ESceneType> activated;
};

class FakeClock : public app::IDateTimeProvider {
 public:
  engine::DateTime GetCurrentTime() const override { return now; }
  void SetTimeOffset(std::int64_t) override {}
  engine::DateTime now{2026, 12, 27, 12, 0, 0};
};

class FixedStars : public IPatchWindowShow {
 public:
  explicit FixedStars(std::int32_t stars) : stars(stars) {}
  std::int32_t StarsCount() const override { return stars; }
  std::int32_t stars;
};

}  // namespace config::testing
