#pragma once
// The home-scene tutorials' configuration record ("MetaHardTutorial"), its provider,
// the placements of their helping texts and their analytics ("MetaHardTutorial").

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/initialization.h"
#include "board/tutorial/hard_tutorial_text.h"
#include "contracts/tutorials/hard_tutorial_type.h"
#include "engine/core/load_result.h"
#include "meta/tutorials/hard_tutorial_config_provider.h"

namespace config {
class IConfigDatabase;
}
namespace contracts {
class IAnalyticsMediator;
class ICommonAnalyticsHelper;
}  // namespace contracts

namespace meta {

using contracts::EHardTutorialType;

// The exact member name ("Journal"); nothing for any other text.
std::optional<EHardTutorialType> HardTutorialTypeFromName(std::string_view name);
// The member name; the number as text for a value that is no member.
std::string HardTutorialTypeName(EHardTutorialType type);

struct HardTutorialStepData {
  std::string Name;
  bool Enabled = false;
};

struct HardTutorialData {
  int _softTutorialStartDelaySec = 0;
  int _startHardTutorJournalAfterCompleteLevels = 0;
  bool _getStarsWindowEnabled = false;
  std::string _startCutsceneID;
  int _autoOpenJournalMaxLevel = 0;
  std::vector<HardTutorialStepData> _steps;
};

engine::Result<void> ReadConfig(const std::string& text, HardTutorialData& out);

// Reads the record once, on the scene's first initialisation phase. Without a record
// every tutorial is off and the numbers are 0.
class HardTutorialConfigProvider : public IHardTutorialConfigProvider, public app::IDataInitializable {
 public:
  explicit HardTutorialConfigProvider(config::IConfigDatabase& configDatabase) : _configDatabase(configDatabase) {}

  void Initialize() override;

  int GetAutoJournalMaxLevel() const override { return _data ? _data->_autoOpenJournalMaxLevel : 0; }
  bool CheckTutorialEnabled(EHardTutorialType tutorialType) const override;
  const std::string& StartCutsceneId() const override;
  bool IsStarsWindowEnabled() const override { return _data && _data->_getStarsWindowEnabled; }
  int StartHardTutorJournalAfterCompleteLevels() const override {
    return _data ? _data->_startHardTutorJournalAfterCompleteLevels : 0;
  }
  int SoftTutorialStartDelaySec() const override { return _data ? _data->_softTutorialStartDelaySec : 0; }

 private:
  config::IConfigDatabase& _configDatabase;
  std::optional<HardTutorialData> _data;
  // A later entry of one name replaces an earlier one.
  std::map<EHardTutorialType, bool> _enabled;
};

// ---- the placements of the helping texts ----

struct HardTutorialTextSettings : board::IHardTutorialSettingsData {
  EHardTutorialType HardTutorialType = EHardTutorialType::None;
  int Step = 0;
  engine::Vec2 _anchor{0.5f, 0.5f};
  engine::Vec2 _offset;
  std::string _localizationId;
  bool _isFlipX = false;

  engine::Vec2 Anchor() const override { return _anchor; }
  engine::Vec2 Offset() const override { return _offset; }
  const std::string& LocalizationId() const override { return _localizationId; }
  bool IsFlipX() const override { return _isFlipX; }
};

// Designer data: content/meta/tutorials/hard_tutorial_settings.json,
//   {"_tutorialSettings": [{"HardTutorialType": 1, "Step": 0, "_anchor": [0.5, 0.3],
//     "_offset": [0, 0], "_localizationId": "TUTORIAL/...", "_isFlipX": false}]}
class MetaHardTutorialSettingsDatabase : public board::IHardTutorialSettings {
 public:
  MetaHardTutorialSettingsDatabase() = default;
  explicit MetaHardTutorialSettingsDatabase(std::vector<HardTutorialTextSettings> tutorialSettings)
      : _tutorialSettings(std::move(tutorialSettings)) {}

  // The first entry of that tutorial and step.
  const board::IHardTutorialSettingsData* GetOffsetForLevel(EHardTutorialType tutorialType, int step) const override;
  // The home scene places no level texts.
  const board::IHardTutorialSettingsData* GetOffsetForLevel(const std::string&, int) const override { return nullptr; }
  const std::vector<HardTutorialTextSettings>& TutorialSettings() const { return _tutorialSettings; }

 private:
  std::vector<HardTutorialTextSettings> _tutorialSettings;
};

engine::Result<MetaHardTutorialSettingsDatabase> ReadMetaHardTutorialSettingsDatabase(const std::string& text);

// ---- analytics ----

class IHardTutorialAnalyticsController {
 public:
  virtual ~IHardTutorialAnalyticsController() = default;
  // Starts the step count again at 0 and reports "TutorialStart".
  virtual void ReportStart(EHardTutorialType tutorialType) = 0;
  virtual void ReportFinish(EHardTutorialType tutorialType) = 0;
  virtual void ReportAction(EHardTutorialType tutorialType, const std::string& action) = 0;
};

// "MetaHardTutorial" with "Level_id", "LevelName", "Step", "Name" and "Action". One step
// count for every tutorial of the scene.
class HardTutorialAnalyticsController : public IHardTutorialAnalyticsController {
 public:
  HardTutorialAnalyticsController(contracts::IAnalyticsMediator& analyticsMediator,
                                  contracts::ICommonAnalyticsHelper& commonAnalyticsHelper)
      : _analyticsMediator(analyticsMediator), _commonAnalyticsHelper(commonAnalyticsHelper) {}

  void ReportStart(EHardTutorialType tutorialType) override;
  void ReportFinish(EHardTutorialType tutorialType) override;
  void ReportAction(EHardTutorialType tutorialType, const std::string& action) override;

 private:
  contracts::IAnalyticsMediator& _analyticsMediator;
  contracts::ICommonAnalyticsHelper& _commonAnalyticsHelper;
  int _step = 0;
};

}  // namespace meta
