/*
 * Loads building descriptions and season badges from JSON assets and answers which icon, name and
 * badge fit a building's variant at its saved progress. Damage is contained at different levels: a
 * bad variant becomes an empty slot, a bad building file is dropped, and a bad badge file leaves
 * no badges at all. Icon, name and building badge lookups go through CurrentStage, which joins the
 * progress in the state storage with the loaded data. Sprite requests go through LoadSprite, which
 * counts them so that Dispose can give each one back.
 */
#include "meta/buildings/building_data_provider.h"

#include <utility>

#include "app/resource_provider.h"
#include "contracts/fetchables/fetchables_json.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"

namespace meta {

namespace {

using BuildingDataJson = nlohmann::json;

// Used for the stages' SeasonIcon as well as the badges' SeasonId, so a new season needs its name
// here before either can refer to it.
const codec::KindNames<EBuildingSeasonIconType> kBuildingSeasonIconNames{
    "season icon",
    {{EBuildingSeasonIconType::None, "None"},
     {EBuildingSeasonIconType::ChristmasDay2021, "ChristmasDay2021"},
     {EBuildingSeasonIconType::NewYear2022, "NewYear2022"},
     {EBuildingSeasonIconType::ValentinesDay2022, "ValentinesDay2022"},
     {EBuildingSeasonIconType::SaintPatrick2022, "SaintPatrick2022"},
     {EBuildingSeasonIconType::SpringDay2022, "SpringDay2022"}}};

// Reads a sprite reference that has to be present. The inner error is placed under the field's
// name, and the caller adds the list index in front of that.
engine::Result<contracts::AssetReferenceAtlasedSprite> ReadBuildingSpriteField(const BuildingDataJson& object,
                                                                               const std::string& field) {
  const auto it = object.find(field);
  if (it == object.end()) return engine::LoadError::At(field, "missing");
  auto reference = contracts::ReadAssetReferenceAtlasedSprite(*it);
  if (!reference) return std::move(reference.Error()).Under(field);
  return reference;
}

const codec::Record<BuildingVariantDataEXP>& BuildingStageCodec() {
  using Stage = BuildingVariantDataEXP;
  const auto& sprite = contracts::AtlasedSpriteReferenceCodec();
  // Built once and never destroyed. The record keeps the address of kBuildingSeasonIconNames, so
  // that table has to stay at namespace scope or live equally long.
  static const auto& codec = *new auto(
      codec::Record<Stage>(codec::Rules::Content)
          .NotAnObject("must be an object")
          // Without an icon the design window is answered with the loader's empty default.
          .Field("AtlasedSprite", &Stage::AtlasedSprite, sprite)
          .Field("LocalizationKey", &Stage::LocalizationKey)
          .Field("BlueprintReference", &Stage::BlueprintReference)
          .Field("EffectReference", &Stage::EffectReference)
          .Field("LocalEffect", &Stage::LocalEffect)
          .Field("PreviewBlueprintReference", &Stage::PreviewBlueprintReference)
          .Field("SeasonIcon", &Stage::SeasonIcon, codec::Named<EBuildingSeasonIconType>{&kBuildingSeasonIconNames})
          .Field("IsDefaultAccess", &Stage::IsDefaultAccess));
  return codec;
}

// One bad stage fails the whole variant, because saved progress picks stages by index. If stage 1
// of three were skipped, progress 1 would show the former stage 2, and progress 2 would point past
// the end.
engine::Result<BuildingVariantsProgressData> ReadBuildingVariant(const BuildingDataJson& value) {
  if (!value.is_object()) return engine::LoadError::At({}, "must be an object with BuildingProgressVariants");
  auto stages = codec::fields::RequiredList(value, "BuildingProgressVariants");
  if (!stages) return std::move(stages.Error());
  BuildingVariantsProgressData variant;
  for (std::size_t i = 0; i < (*stages)->size(); ++i) {
    auto stage = BuildingStageCodec().ReadValue((**stages)[i]);
    if (!stage) return std::move(stage.Error()).Under(codec::fields::Index("BuildingProgressVariants", i));
    variant.BuildingProgressVariants.push_back(std::move(*stage));
  }
  return variant;
}

}  // namespace

// Reports on two channels. The returned error means the whole file is unusable; `problems`
// collects the variants that could not be read while the result is still good. Entries are
// appended, so the caller passes in an empty list to get this file's problems alone.
engine::Result<BuildingDataAsset> ReadBuildingDataAsset(const std::string& text, const std::string& file,
                                                        std::vector<engine::LoadError>& problems) {
  const BuildingDataJson root = BuildingDataJson::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) return engine::LoadError{file, {}, "not valid JSON"};
  if (!root.is_object()) return engine::LoadError{file, {}, "must be an object with BuildingId and BuildingVariants"};
  const auto idIt = root.find("BuildingId");
  if (idIt == root.end()) return engine::LoadError{file, "BuildingId", "missing"};
  // This has to come before get_ref below, which throws when the value is not a string.
  if (!idIt->is_string()) return engine::LoadError{file, "BuildingId", "must name a building slot"};
  const auto id = EBuildingIdFromName(idIt->get_ref<const std::string&>());
  if (!id) return engine::LoadError{file, "BuildingId", "unknown building slot " + idIt->dump()};
  auto variants = codec::fields::RequiredList(root, "BuildingVariants");
  if (!variants) return std::move(variants.Error()).InFile(file);

  BuildingDataAsset asset;
  asset.BuildingId = *id;
  for (std::size_t i = 0; i < (*variants)->size(); ++i) {
    auto variant = ReadBuildingVariant((**variants)[i]);
    if (variant) {
      asset.BuildingVariants.push_back(std::move(*variant));
      continue;
    }
    problems.push_back(std::move(variant.Error()).Under(codec::fields::Index("BuildingVariants", i)).InFile(file));
    // The empty variant holds the place, since variant ids are positions in this list. With
    // variant 1 of three broken, variant 2 keeps its id, and CurrentStage finds no stage for
    // variant 1.
    asset.BuildingVariants.emplace_back();
  }
  return asset;
}

// Builds the database file by file and logs what it leaves out, so one bad file does not cost the
// other buildings.
BuildingDatabaseAsset LoadBuildingDatabase(app::IAmbitResourceProvider& resources, const std::string& folder) {
  BuildingDatabaseAsset database;
  for (const auto& asset : resources.LoadAssets<app::TextAsset>(folder)) {
    const std::string file = folder + "/" + asset->name + ".json";
    std::vector<engine::LoadError> problems;
    auto building = ReadBuildingDataAsset(asset->text, file, problems);
    // A file rejected as a whole has nothing to list here, because its variants are read only
    // after the file-level checks have passed.
    for (const auto& problem : problems)
      engine::Log::Error("BuildingDataProvider: " + problem.Text() + "; the variant shows nothing, the rest loads");
    if (!building) {
      engine::Log::Error("BuildingDataProvider: " + building.Error().Text() + "; the file is left out");
      continue;
    }
    bool listed = false;
    // FindBuilding stops at the first match, so a second description of a building could not be
    // reached. The first one wins, in the order in which LoadAssets returns the files.
    for (const auto& known : database.Buildings) listed = listed || known.BuildingId == building->BuildingId;
    if (listed) {
      engine::Log::Error("BuildingDataProvider: " + file + ": BuildingId: " + EBuildingIdName(building->BuildingId) +
                         " is described by an earlier file too; this one is left out");
      continue;
    }
    database.Buildings.push_back(std::move(*building));
  }
  return database;
}

// Stricter than the building files: the first bad entry fails the whole list, so no partial set of
// badges is returned.
engine::Result<BuildingSeasonsIconsDatabase> ReadBuildingSeasonsIcons(const std::string& text) {
  const BuildingDataJson root = BuildingDataJson::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) return engine::LoadError::At({}, "not valid JSON");
  if (!root.is_object()) return engine::LoadError::At({}, "must be an object with _seasonIcons");
  auto list = codec::fields::List(root, "_seasonIcons");
  if (!list) return std::move(list.Error());
  BuildingSeasonsIconsDatabase database;
  for (std::size_t i = 0; i < (*list)->size(); ++i) {
    const auto& entry = (**list)[i];
    const std::string where = codec::fields::Index("_seasonIcons", i);
    if (!entry.is_object()) return engine::LoadError::At(where, "must be an object with SeasonId and Icon");
    BuildingSeasonIconData data;
    auto season = codec::fields::Kind(entry, "SeasonId", kBuildingSeasonIconNames);
    if (!season) return std::move(season.Error()).Under(where);
    data.SeasonId = *season;
    // Icon must be present here, while a building stage may go without its AtlasedSprite.
    auto icon = ReadBuildingSpriteField(entry, "Icon");
    if (!icon) return std::move(icon.Error()).Under(where);
    data.Icon = std::move(*icon);
    database.SeasonIcons.push_back(std::move(data));
  }
  return database;
}

// Both a missing asset and an unreadable one end in a log line and an empty list, with which
// GetSeasonIcon answers every request with nullopt.
BuildingSeasonsIconsDatabase LoadBuildingSeasonsIcons(app::IAmbitResourceProvider& resources, const std::string& path) {
  const auto asset = resources.LoadAsset<app::TextAsset>(path);
  if (!asset) {
    engine::Log::Error("BuildingDataProvider: " + path + ".json: missing; no season badges are shown");
    return {};
  }
  auto database = ReadBuildingSeasonsIcons(asset->text);
  if (!database) {
    // The reader gets only the text, so the file's name is added to its error here.
    engine::Log::Error("BuildingDataProvider: " + database.Error().InFile(path + ".json").Text() +
                       "; no season badges are shown");
    return {};
  }
  return std::move(*database);
}

// ---- the provider ----

BuildingDataProvider::BuildingDataProvider(BuildingDatabaseAsset buildingDatabase,
                                           BuildingSeasonsIconsDatabase seasonsIconsDatabase,
                                           contracts::IFetchablesAtlasedController& atlasedController,
                                           IBuildingsStateStorage& buildingsStateStorage)
    : _buildingDatabase(std::move(buildingDatabase)),
      _seasonsIconsDatabase(std::move(seasonsIconsDatabase)),
      _atlasedController(atlasedController),
      _buildingsStateStorage(buildingsStateStorage) {}

// The pointer leads into _buildingDatabase and is good only while that list stays unchanged. Null
// means that no loaded file describes the building.
const BuildingDataAsset* BuildingDataProvider::FindBuilding(EBuildingId buildingId) const {
  for (const auto& building : _buildingDatabase.Buildings)
    if (building.BuildingId == buildingId) return &building;
  return nullptr;
}

// Finds the stage to show by using the variant id and then the saved progress as list indices. The
// result is null for an undescribed building, a negative number or an index past the end: with
// three stages, progress 2 is the last that fits and 3 gives null. Callers have to handle null.
const BuildingVariantDataEXP* BuildingDataProvider::CurrentStage(EBuildingId buildingId, std::int32_t variantId) const {
  const std::int32_t stage = _buildingsStateStorage.GetBuildingVariantProgress(buildingId, variantId);
  const auto* building = FindBuilding(buildingId);
  if (!building || variantId < 0 || stage < 0) return nullptr;
  const auto& variants = building->BuildingVariants;
  if (static_cast<std::size_t>(variantId) >= variants.size()) return nullptr;
  const auto& stages = variants[static_cast<std::size_t>(variantId)].BuildingProgressVariants;
  if (static_cast<std::size_t>(stage) >= stages.size()) return nullptr;
  return &stages[static_cast<std::size_t>(stage)];
}

// Every sprite load has to go through here, or Dispose would not know about it and the sprite
// would keep a holder.
void BuildingDataProvider::LoadSprite(const contracts::AssetReferenceAtlasedSprite& reference,
                                      SpriteCallback callback) {
  // A new key starts with a count of 0. Two requests for the same sprite share one entry with a
  // count of 2, which later means two Unload calls.
  auto& loaded = _loaded[reference.AtlasName + "/" + reference.SpriteName];
  loaded.first = reference;
  // Counted before Load is called, so the request is already recorded if the callback runs at
  // once.
  ++loaded.second;
  // Captures only the caller's callback and not the provider, so a late answer does not touch a
  // provider that is gone. Whatever the caller captured must still be valid by then.
  _atlasedController.Load(reference, [callback = std::move(callback)](const std::string& sprite) {
    if (callback) callback(sprite);
  });
}

void BuildingDataProvider::GetBuildingIcon(EBuildingId buildingId, std::int32_t variantId, SpriteCallback callback) {
  const auto* stage = CurrentStage(buildingId, variantId);
  if (!stage || stage->AtlasedSprite.IsEmpty()) {
    // With nothing to load the answer comes before this method returns, so callers cannot count on
    // the callback running later.
    if (callback) callback(std::nullopt);
    return;
  }
  LoadSprite(stage->AtlasedSprite, std::move(callback));
}

// Gives the stage's LocalizationKey, not a text ready for display. An empty key is returned as it
// is; only a missing stage gives nullopt.
std::optional<std::string> BuildingDataProvider::GetBuildingName(EBuildingId buildingId, std::int32_t variantId) const {
  const auto* stage = CurrentStage(buildingId, variantId);
  if (!stage) return std::nullopt;
  return stage->LocalizationKey;
}

// Also fills the state storage, so it is more than a query. While the storage counts no variants
// for the building, each variant with at least one default-access stage is added there. If
// variants 0 and 2 of three have one, both are added and the result is 2. The result is therefore
// no upper bound for variant ids.
std::int32_t BuildingDataProvider::GetBuildingVariantCount(EBuildingId buildingId) {
  std::int32_t count = _buildingsStateStorage.GetBuildingVariantCount(buildingId);
  // Once the storage has variants its count stands, and the defaults in the data are not looked at
  // again.
  if (count != 0) return count;
  const auto* building = FindBuilding(buildingId);
  if (!building) return 0;
  for (std::size_t i = 0; i < building->BuildingVariants.size(); ++i) {
    bool open = false;
    for (const auto& stage : building->BuildingVariants[i].BuildingProgressVariants)
      open = open || stage.IsDefaultAccess;
    if (!open) continue;
    // Unlocked at its first stage, wherever its open stage is.
    _buildingsStateStorage.AddBuildingVariant(buildingId, static_cast<std::int32_t>(i), 0);
    ++count;
  }
  return count;
}

// Passes on what the storage holds and adds no defaults, unlike GetBuildingVariantCount. Defaults
// appear here only after that method has put them into the storage.
const std::vector<BuildingStateVariantProgressData>* BuildingDataProvider::GetBuildingVariants(
    EBuildingId buildingId) const {
  return _buildingsStateStorage.GetBuildingVariants(buildingId);
}

void BuildingDataProvider::GetSeasonIcon(EBuildingSeasonIconType seasonIconType, SpriteCallback callback) {
  for (const auto& season : _seasonsIconsDatabase.SeasonIcons) {
    if (season.SeasonId != seasonIconType) continue;
    // Only the first entry of a season counts. If its icon is empty, the search ends and the
    // callback gets nullopt below; the callback has not been moved from on that path.
    if (season.Icon.IsEmpty()) break;
    LoadSprite(season.Icon, std::move(callback));
    return;
  }
  if (callback) callback(std::nullopt);
}

void BuildingDataProvider::GetBuildingSeasonIcon(EBuildingId buildingId, std::int32_t variantId,
                                                 SpriteCallback callback) {
  const auto* stage = CurrentStage(buildingId, variantId);
  if (!stage) {
    if (callback) callback(std::nullopt);
    return;
  }
  // The stage's season goes through the same lookup even when it is None, which gives no badge
  // unless the badge list has an entry for None.
  GetSeasonIcon(stage->SeasonIcon, std::move(callback));
}

// Lists each default-access stage and changes nothing in the storage. A variant can appear more
// than once: variant 1 with default stages 0 and 2 gives the pairs 1, 0 and 1, 2, whereas
// GetBuildingVariantCount would count it once and add it at stage 0.
std::vector<BuildingStateVariantProgressData> BuildingDataProvider::GetDefaultBuildingVariants(
    EBuildingId buildingId) const {
  std::vector<BuildingStateVariantProgressData> result;
  const auto* building = FindBuilding(buildingId);
  if (!building) return result;
  for (std::size_t v = 0; v < building->BuildingVariants.size(); ++v) {
    const auto& stages = building->BuildingVariants[v].BuildingProgressVariants;
    for (std::size_t s = 0; s < stages.size(); ++s)
      if (stages[s].IsDefaultAccess)
        result.push_back(BuildingStateVariantProgressData{static_cast<std::int32_t>(v), static_cast<std::int32_t>(s)});
  }
  return result;
}

void BuildingDataProvider::Dispose() {
  // The sprite loader counts its holders: every request is let go, season badges too,
  // or the sprites would stay loaded after the scene.
  for (auto& [key, loaded] : _loaded)
    for (int i = 0; i < loaded.second; ++i) _atlasedController.Unload(loaded.first);
  // With the counts gone, a second Dispose releases nothing twice.
  _loaded.clear();
}

}  // namespace meta
