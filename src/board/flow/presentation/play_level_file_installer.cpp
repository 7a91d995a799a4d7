#include "board/flow/presentation/play_level_file_installer.h"

#include <filesystem>

#include "board/flow/presentation/play_level_probe.h"
#include "board/loading/level_data_serializer.h"
#include "board/loading/level_data_sources.h"
#include "board/model/level_data.h"
#include "board/model/level_loading.h"
#include "engine/di/container.h"
#include "engine/files/files.h"
#include "ui/windows/window_open_settings.h"

namespace board {

namespace {

class PlayLevelDataProvider : public ILevelDataProvider {
 public:
  PlayLevelDataProvider(ILevelDataProvider& inner, std::string path, const PlayLevelRecord& level)
      : _inner(inner), _path(std::move(path)), _level(level) {}

  std::shared_ptr<LevelData> LoadData(const std::string& levelName) override {
    // A copy per load: a replay starts from the file, not from what the last run changed.
    if (levelName == _path) return std::make_shared<LevelData>(_level.Get());
    return _inner.LoadData(levelName);
  }
  ELevelDifficulty GetDifficulty(const std::string& levelName) override {
    return levelName == _path ? _level.Get().Difficulty : _inner.GetDifficulty(levelName);
  }
  std::vector<GoalData> GetGoals(const std::string& levelName) override {
    return levelName == _path ? _level.Get().Goals : _inner.GetGoals(levelName);
  }

 private:
  ILevelDataProvider& _inner;
  std::string _path;
  const PlayLevelRecord& _level;
};

// The number the story would give the file's own name ("QZ_43.json" is level 43); a
// name that is no story level's plays as level 1.
std::int32_t PlayLevelNumber(const std::string& path, const IStoryLevelNameProvider& names) {
  const std::int32_t number = names.GetLevelNumber(std::filesystem::path(path).stem().string());
  return number > 0 ? number : 1;
}

// The player's progress stays that of the scratch folder (what the soft tutorials'
// catch-up reads); only the level being played names the file.
class PlayLevelNameProvider : public IMainStoryLevelNameProvider {
 public:
  PlayLevelNameProvider(IMainStoryLevelNameProvider& inner, std::string path) : _inner(inner), _path(std::move(path)) {}

  storage::ECoreType CoreType() const override { return _inner.CoreType(); }
  std::string GetName() const override { return _inner.GetName(); }
  std::int32_t GetLevelNumber() override { return 1; }
  std::string GetLevelName() override { return _path; }
  std::string GetLevelNameByLevel(std::int32_t) override { return _path; }
  std::string PeekLevelName() override { return _path; }

 private:
  IMainStoryLevelNameProvider& _inner;
  std::string _path;
};

// The level played is the file's: its badge, its level-numbered tutorials and the number
// the next level would carry follow the file, not the progress.
class PlayLevelContextProvider : public ILevelContextProvider {
 public:
  PlayLevelContextProvider(ILevelContextProvider& inner, std::int32_t number) : _inner(inner), _number(number) {}

  ECoreType CoreType() const override { return _inner.CoreType(); }
  std::int32_t GetLevelNumber() override { return _number; }
  std::string GetLevelName() override { return _inner.GetLevelName(); }
  std::optional<std::string> GetNextCoreLevel() override { return _inner.GetNextCoreLevel(); }

 private:
  ILevelContextProvider& _inner;
  std::int32_t _number;
};

}  // namespace

void PlayLevelFileFeatureInstaller::InstallProject(engine::di::Scope& scope, const app::FeatureContext&) {
  if (!_level) return;
  const std::string path = _level->Path();
  scope.BindInstance(*_level).AsSelf();
  scope.Decorate<ILevelDataProvider>([path](ILevelDataProvider& inner, engine::di::Scope& at) {
    return std::make_unique<PlayLevelDataProvider>(inner, path, at.Resolve<PlayLevelRecord>());
  });
  scope.Decorate<IMainStoryLevelNameProvider>([path](IMainStoryLevelNameProvider& inner, engine::di::Scope&) {
    return std::make_unique<PlayLevelNameProvider>(inner, path);
  });
}

void PlayLevelFileFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                            const app::FeatureContext&) {
  if (!_level) return;
  const std::string path = _level->Path();
  registry.Register("CoreStartInstaller", [path](engine::di::Scope& s, engine::GameObject&) {
    // The level scene is started directly, with no switch to name it: its windows answer
    // as the story level's, as the editor's play sets them.
    if (auto* windows = s.TryResolve<ui::IWindowsOpenSettingsDatabase>())
      windows->SetCurrentScene(app::ESceneType::CoreStory);
    BindPlayLevelProbe(s);
    s.Decorate<ILevelContextProvider>([path](ILevelContextProvider& inner, engine::di::Scope& at) {
      return std::make_unique<PlayLevelContextProvider>(inner,
                                                        PlayLevelNumber(path, at.Resolve<IStoryLevelNameProvider>()));
    });
  });
}

}  // namespace board
