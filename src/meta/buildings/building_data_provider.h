#pragma once
// The designers' description of the building slots (content/meta/buildings/): per slot
// its design variants, per variant its build stages, and per stage its icon, name key
// and templates. BuildingDataProvider answers the design window from it,
// joined with the saved building state.
//
// One file per slot under slots/, named after the slot ("SmallHallFloor.json"), so a
// designer's slip in one slot leaves the others loading:
//   {"BuildingId": "SmallHallFloor",
//    "BuildingVariants": [{"BuildingProgressVariants": [{
//        "AtlasedSprite": {"AtlasName": "meta", "SpriteName": "buildings/SmallHallFloor/icon_v0"},
//        "BlueprintReference": "meta/buildings/SmallHallFloor/v0_s0",
//        "PreviewBlueprintReference": "meta/buildings/SmallHallFloor/v0_s0",
//        "LocalizationKey": "SmallHallFloor_v0", "IsDefaultAccess": true}, ...]}, ...]}
// A variant's index is its position in the list and a stage's index its position in
// the variant, as the saved state counts them; so a variant that does not read keeps
// its place, with no stages, rather than moving the later ones down.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "contracts/fetchables/fetchables.h"
#include "engine/core/load_result.h"
#include "meta/buildings/buildings_state_storage.h"

namespace app {
class IAmbitResourceProvider;
}

namespace meta {

enum class EBuildingSeasonIconType : std::int32_t {
  None = 0,
  ChristmasDay2021 = 1,
  NewYear2022 = 2,
  ValentinesDay2022 = 3,
  SaintPatrick2022 = 4,
  SpringDay2022 = 5,
};

// One build stage of a variant.
struct BuildingVariantDataEXP {
  // The stage's icon in the design window.
  contracts::AssetReferenceAtlasedSprite AtlasedSprite;
  // The name is the text of "Quest_items/" + this key.
  std::string LocalizationKey;
  // Templates of the stage's scene object, build effect, local effect and preview
  // object; empty where the stage has none.
  std::string BlueprintReference;
  std::string EffectReference;
  std::string LocalEffect;
  std::string PreviewBlueprintReference;
  EBuildingSeasonIconType SeasonIcon = EBuildingSeasonIconType::None;
  // Available without being unlocked.
  bool IsDefaultAccess = false;
};

struct BuildingVariantsProgressData {
  // Empty for a variant whose data did not read (logged at load).
  std::vector<BuildingVariantDataEXP> BuildingProgressVariants;
};

struct BuildingDataAsset {
  EBuildingId BuildingId = EBuildingId::None;
  std::vector<BuildingVariantsProgressData> BuildingVariants;
};

// Each slot listed once, in file-name order.
struct BuildingDatabaseAsset {
  std::vector<BuildingDataAsset> Buildings;
};

struct BuildingSeasonIconData {
  EBuildingSeasonIconType SeasonId = EBuildingSeasonIconType::None;
  contracts::AssetReferenceAtlasedSprite Icon;
};

struct BuildingSeasonsIconsDatabase {
  std::vector<BuildingSeasonIconData> SeasonIcons;
};

// One slot's file. A file that names no slot fails; a variant that does not read is
// kept as an empty variant and its error added to `problems` (file, field, reason).
engine::Result<BuildingDataAsset> ReadBuildingDataAsset(const std::string& text, const std::string& file,
                                                        std::vector<engine::LoadError>& problems);
// Every slot file of the folder (relative to the content root), in file-name order.
// Whatever does not read is logged with file, field and reason; the rest loads. A
// second file for a slot is logged and left out.
BuildingDatabaseAsset LoadBuildingDatabase(app::IAmbitResourceProvider& resources,
                                           const std::string& folder = "meta/buildings/slots");
engine::Result<BuildingSeasonsIconsDatabase> ReadBuildingSeasonsIcons(const std::string& text);
// "meta/buildings/season_icons" of the content; logged and empty when it does not read.
BuildingSeasonsIconsDatabase LoadBuildingSeasonsIcons(app::IAmbitResourceProvider& resources,
                                                      const std::string& path = "meta/buildings/season_icons");

class IBuildingDataProvider {
 public:
  // The sprite to draw, as the renderer names it; nullopt when there is none. Possibly
  // called twice: at once with the shared default picture while the sprite loads.
  using SpriteCallback = std::function<void(const std::optional<std::string>& sprite)>;

  virtual ~IBuildingDataProvider() = default;
  // The icon of the variant at its saved stage.
  virtual void GetBuildingIcon(EBuildingId buildingId, std::int32_t variantId, SpriteCallback callback) = 0;
  // The name key of the variant at its saved stage.
  virtual std::optional<std::string> GetBuildingName(EBuildingId buildingId, std::int32_t variantId) const = 0;
  // The unlocked variants; a slot with none first gets its default variants unlocked
  // (at stage 0).
  virtual std::int32_t GetBuildingVariantCount(EBuildingId buildingId) = 0;
  virtual const std::vector<BuildingStateVariantProgressData>* GetBuildingVariants(EBuildingId buildingId) const = 0;
  virtual void GetSeasonIcon(EBuildingSeasonIconType seasonIconType, SpriteCallback callback) = 0;
  virtual void GetBuildingSeasonIcon(EBuildingId buildingId, std::int32_t variantId, SpriteCallback callback) = 0;
  // A new list with one entry {variant position, stage position} for every stage
  // marked open by default in every variant of the slot; empty when the slot has no
  // designer data or no variants.
  virtual std::vector<BuildingStateVariantProgressData> GetDefaultBuildingVariants(EBuildingId buildingId) const = 0;
};

class BuildingDataProvider : public IBuildingDataProvider, public engine::IDisposable {
 public:
  // Reads and seeds the saved store, also while a cutscene shows the overlay.
  BuildingDataProvider(BuildingDatabaseAsset buildingDatabase, BuildingSeasonsIconsDatabase seasonsIconsDatabase,
                       contracts::IFetchablesAtlasedController& atlasedController,
                       IBuildingsStateStorage& buildingsStateStorage);

  void GetBuildingIcon(EBuildingId buildingId, std::int32_t variantId, SpriteCallback callback) override;
  std::optional<std::string> GetBuildingName(EBuildingId buildingId, std::int32_t variantId) const override;
  std::int32_t GetBuildingVariantCount(EBuildingId buildingId) override;
  const std::vector<BuildingStateVariantProgressData>* GetBuildingVariants(EBuildingId buildingId) const override;
  void GetSeasonIcon(EBuildingSeasonIconType seasonIconType, SpriteCallback callback) override;
  void GetBuildingSeasonIcon(EBuildingId buildingId, std::int32_t variantId, SpriteCallback callback) override;
  std::vector<BuildingStateVariantProgressData> GetDefaultBuildingVariants(EBuildingId buildingId) const override;

  const BuildingDatabaseAsset& Database() const { return _buildingDatabase; }

  // Lets go of every sprite it asked for, once per request.
  void Dispose() override;

 private:
  const BuildingDataAsset* FindBuilding(EBuildingId buildingId) const;
  // The stage the saved state records for the variant, when the designer data has it.
  const BuildingVariantDataEXP* CurrentStage(EBuildingId buildingId, std::int32_t variantId) const;
  void LoadSprite(const contracts::AssetReferenceAtlasedSprite& reference, SpriteCallback callback);

  BuildingDatabaseAsset _buildingDatabase;
  BuildingSeasonsIconsDatabase _seasonsIconsDatabase;
  contracts::IFetchablesAtlasedController& _atlasedController;
  IBuildingsStateStorage& _buildingsStateStorage;
  // Loads not yet let go, per sprite ("atlas/sprite"): the loader counts its holders.
  std::map<std::string, std::pair<contracts::AssetReferenceAtlasedSprite, int>> _loaded;
};

}  // namespace meta
