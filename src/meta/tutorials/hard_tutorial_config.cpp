/*
 * Turns tutorial settings from text into typed data, answers lookups on them and reports tutorial
 * progress. ReadConfig decodes the configuration record. The provider fetches that record in
 * Initialize and indexes its steps by tutorial type, so its getters give their defaults until
 * then. Text placements take a separate route: the JSON is parsed, each entry is checked, and the
 * finished list goes to a database that is searched in order. The analytics controller shares
 * nothing with these but the type names, and numbers its events with a running step.
 */
#include "meta/tutorials/hard_tutorial_config.h"

#include <array>
#include <utility>

#include "config/config_database.h"
#include "contracts/analytics/analytics.h"
#include "engine/core/record_codec.h"

namespace meta {

using engine::LoadError;
using engine::Result;
using nlohmann::json;

namespace {

// Serves both directions, name to type and type to name. The size has to match the rows: with more
// rows it does not compile, and with fewer the array ends in a pair with an empty name.
constexpr std::array<std::pair<EHardTutorialType, std::string_view>, 9> kTypeNames{{
    {EHardTutorialType::None, "None"},
    {EHardTutorialType::Journal, "Journal"},
    {EHardTutorialType::BuildingWindow, "BuildingWindow"},
    {EHardTutorialType::PlayLevelPreboost, "PlayLevelPreboost"},
    {EHardTutorialType::AutoOpenJournal, "AutoOpenJournal"},
    {EHardTutorialType::PlayLevelInfinitePreboost, "PlayLevelInfinitePreboost"},
    {EHardTutorialType::SoftJournal, "SoftJournal"},
    {EHardTutorialType::SoftPlayLevel, "SoftPlayLevel"},
    {EHardTutorialType::All, "All"},
}};

// StartCutsceneId returns a reference, so the case without a record needs a string that outlives
// the call.
const std::string kNoCutscene;

}  // namespace

std::optional<EHardTutorialType> HardTutorialTypeFromName(std::string_view name) {
  // The comparison is case-sensitive: "Journal" is found, "journal" is not.
  for (const auto& [type, typeName] : kTypeNames)
    if (typeName == name) return type;
  return std::nullopt;
}

std::string HardTutorialTypeName(EHardTutorialType type) {
  for (const auto& [member, typeName] : kTypeNames)
    if (member == type) return std::string(typeName);
  return std::to_string(static_cast<std::int32_t>(type));
}

engine::Result<void> ReadConfig(const std::string& text, HardTutorialData& out) {
  // Both codecs are built on the first call and never deleted, so no destructor runs on them at
  // exit. The step codec comes first because the list field of the record codec is built from it.
  static const auto& step = *new auto(codec::Record<HardTutorialStepData>(codec::Rules::Config)
                                          .NotAnObject("a step is not an object")
                                          .Field("Name", &HardTutorialStepData::Name)
                                          .Field("Enabled", &HardTutorialStepData::Enabled));
  using Data = HardTutorialData;
  // A null name (or none) reads as no cutscene.
  static const auto& codec = *new auto(
      codec::Record<Data>(codec::Rules::Config)
          .Field("_softTutorialStartDelaySec", &Data::_softTutorialStartDelaySec)
          .Field("_startHardTutorJournalAfterCompleteLevels", &Data::_startHardTutorJournalAfterCompleteLevels)
          .Field("_getStarsWindowEnabled", &Data::_getStarsWindowEnabled)
          .Field("_startCutsceneID", &Data::_startCutsceneID, codec::TextOrNull{})
          .WhenAbsentOrNull([](Data& record) { record._startCutsceneID.clear(); })
          .Field("_autoOpenJournalMaxLevel", &Data::_autoOpenJournalMaxLevel)
          .Field("_steps", &Data::_steps, codec::ListOf<HardTutorialStepData>(step)));
  return codec.ReadTextInto(text, out);
}

// ---- provider ----

void HardTutorialConfigProvider::Initialize() {
  _data = _configDatabase.GetConfig<HardTutorialData>(config::EConfigType::MetaHardTutorial);
  // Cleared before the check for a record, so running Initialize again without one leaves no
  // tutorial enabled from the earlier run.
  _enabled.clear();
  if (!_data) return;
  for (const HardTutorialStepData& step : _data->_steps) {
    if (step.Name.empty()) continue;
    // A name outside kTypeNames is skipped without an error. Assignment lets the last entry win:
    // "Journal" enabled and later "Journal" disabled ends as off.
    if (auto type = HardTutorialTypeFromName(step.Name)) _enabled[*type] = step.Enabled;
  }
}

// Looks up the exact type and does not test flags: an enabled "All" entry answers for All alone
// and does not switch on Journal.
bool HardTutorialConfigProvider::CheckTutorialEnabled(EHardTutorialType tutorialType) const {
  const auto it = _enabled.find(tutorialType);
  return it != _enabled.end() && it->second;
}

// Both branches are const strings with storage of their own, so no temporary is made. With a
// record the reference points into _data and must not be kept across another Initialize.
const std::string& HardTutorialConfigProvider::StartCutsceneId() const {
  return _data ? _data->_startCutsceneID : kNoCutscene;
}

// ---- settings ----

const board::IHardTutorialSettingsData* MetaHardTutorialSettingsDatabase::GetOffsetForLevel(
    EHardTutorialType tutorialType, int step) const {
  // Entries are tried in list order, so with duplicates the earlier one hides the later. The
  // result points into the database's own vector: the caller does not own it and must not use it
  // after the database is gone.
  for (const HardTutorialTextSettings& settings : _tutorialSettings)
    if (settings.HardTutorialType == tutorialType && settings.Step == step) return &settings;
  return nullptr;
}

namespace {

// Only a missing key gives the fallback. A key that is present with null or a wrong shape is an
// error, and `field` serves just to name the place in it.
Result<engine::Vec2> ReadVector(const json& object, const std::string& key, const std::string& field,
                                engine::Vec2 fallback) {
  const auto it = object.find(key);
  if (it == object.end()) return fallback;
  // The size is checked before the elements are read, because indexing a const JSON array past its
  // end is undefined. [0.5, 0.3] passes; [0.5] and [0.5, "0.3"] do not.
  if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
    return LoadError::At(field, "not a pair of numbers");
  return engine::Vec2{(*it)[0].get<float>(), (*it)[1].get<float>()};
}

Result<HardTutorialTextSettings> ReadTextSettings(const json& entry, const std::string& field) {
  if (!entry.is_object()) return LoadError::At(field, "not an object");
  // Starts from the struct's defaults, and the current values are passed below as fallbacks, so an
  // entry without "_anchor" keeps (0.5, 0.5).
  HardTutorialTextSettings settings;
  auto type = codec::fields::Whole(entry, "HardTutorialType");
  if (!type) return std::move(type.Error()).Under(field);
  // Read as written: a number that names no tutorial is a placement no lookup finds.
  settings.HardTutorialType = static_cast<EHardTutorialType>(*type);
  auto step = codec::fields::Whole(entry, "Step", settings.Step);
  if (!step) return std::move(step.Error()).Under(field);
  settings.Step = *step;
  // ReadVector receives the complete path for its message, so its error is returned as it is,
  // without the Under(field) used for the two numbers above.
  auto anchor = ReadVector(entry, "_anchor", field + "._anchor", settings._anchor);
  if (!anchor) return std::move(anchor.Error());
  settings._anchor = *anchor;
  auto offset = ReadVector(entry, "_offset", field + "._offset", settings._offset);
  if (!offset) return std::move(offset.Error());
  settings._offset = *offset;
  // Absent or empty, the text shows what the localization has for an unknown key.
  if (const auto id = entry.find("_localizationId"); id != entry.end()) {
    // An explicit null is refused here too; to have no id, the key must be left out or hold an
    // empty text.
    if (!id->is_string()) return LoadError::At(field + "._localizationId", "not a text");
    settings._localizationId = id->get<std::string>();
  }
  if (const auto flip = entry.find("_isFlipX"); flip != entry.end()) {
    // The numbers 0 and 1 are not taken as booleans.
    if (!flip->is_boolean()) return LoadError::At(field + "._isFlipX", "not true or false");
    settings._isFlipX = flip->get<bool>();
  }
  return settings;
}

}  // namespace

// All or nothing: the first bad entry ends the read with its error, and no partly filled database
// is returned.
Result<MetaHardTutorialSettingsDatabase> ReadMetaHardTutorialSettingsDatabase(const std::string& text) {
  // With exceptions off, malformed text comes back as a discarded value, which the next line turns
  // into a LoadError.
  const json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object()) return LoadError::At({}, "not a JSON object");
  auto list = codec::fields::List(root, "_tutorialSettings");
  if (!list) return std::move(list.Error());
  std::vector<HardTutorialTextSettings> settings;
  // The list is used in place inside `root`, so `root` has to live until the loop ends. The first
  // star unwraps the result, the second follows what it holds.
  for (std::size_t i = 0; i < (*list)->size(); ++i) {
    auto entry = ReadTextSettings((**list)[i], codec::fields::Index("_tutorialSettings", i));
    if (!entry) return std::move(entry.Error());
    // Appending keeps the order of the text, on which the first-match rule of GetOffsetForLevel
    // depends.
    settings.push_back(std::move(*entry));
  }
  return MetaHardTutorialSettingsDatabase(std::move(settings));
}

// ---- analytics ----

void HardTutorialAnalyticsController::ReportStart(EHardTutorialType tutorialType) {
  // Reset before reporting, since ReportAction sends the current count and then raises it. A start
  // goes out as step 0, two actions after it as 1 and 2, and the finish as 3.
  _step = 0;
  ReportAction(tutorialType, "TutorialStart");
}

void HardTutorialAnalyticsController::ReportFinish(EHardTutorialType tutorialType) {
  // The count is not reset here; it runs on until the next ReportStart.
  ReportAction(tutorialType, "TutorialFinish");
}

void HardTutorialAnalyticsController::ReportAction(EHardTutorialType tutorialType, const std::string& action) {
  contracts::AnalyticsParameters parameters;
  _commonAnalyticsHelper.WriteCurrentStoryLevel(parameters);
  _commonAnalyticsHelper.WriteCurrentStoryLevelName(parameters);
  parameters["Step"] = static_cast<std::int64_t>(_step);
  parameters["Name"] = HardTutorialTypeName(tutorialType);
  parameters["Action"] = action;
  _analyticsMediator.ReportEvent("MetaHardTutorial", parameters);
  // Raised once per event, whichever tutorial it belongs to, so starting one tutorial during
  // another restarts the numbering for both.
  ++_step;
}

}  // namespace meta
