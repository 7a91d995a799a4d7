#pragma once
// The player's collectibles: one-of-a-kind decor items (each reveals a hidden clutter
// object of the diner) and pets (pet characters that walk in it). Reward items of the
// currencies Decor and Pet name them by a text id. This holds their catalogues
// (designer data) and the two saved records of ownership.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "contracts/characters/character_id.h"
#include "contracts/fetchables/fetchables.h"
#include "engine/core/event.h"
#include "engine/core/load_result.h"
#include "meta/buildings/decor_storage.h"
#include "meta/characters/characters_manager.h"
#include "storage/data_storage.h"

namespace meta {

enum class EContentType : std::int32_t { Undefined = 0, Decor = 1, Pet = 2 };

// One content item by kind and place.
class IContentData {
 public:
  virtual ~IContentData() = default;
  virtual EContentType ContentType() const = 0;
  virtual std::int32_t Index() const = 0;
};

class DecorData : public IContentData {
 public:
  explicit DecorData(std::int32_t decorIndex) : _decorIndex(decorIndex) {}
  EContentType ContentType() const override { return EContentType::Decor; }
  std::int32_t Index() const override { return _decorIndex; }

 private:
  std::int32_t _decorIndex = 0;
};

// What every content catalogue is.
class IContentDatabase {
 public:
  virtual ~IContentDatabase() = default;
};

struct DecorBuildingData {
  std::int32_t BuildingId = 0;
  std::int32_t Variant = 0;
  std::int32_t Progress = 0;
};

// Cutscene references name graphs of the cutscene library.
struct UniqueDecorData {
  std::string DecorId;
  // The clutter object the item reveals; may be empty.
  std::string GarbageNameID;
  DecorBuildingData BuildingData;
  std::string PreviewCutsceneAsset;
  std::string BuyCutsceneAsset;
  std::string LocalisationUI;
  contracts::AssetReferenceAtlasedSprite BattlePassIcon;
  contracts::AssetReferenceAtlasedSprite BattlePassBackground;
};

struct PetData {
  std::string Id;
  contracts::ECharacterId PetId = contracts::ECharacterId::None;
  std::string PreviewCutsceneAsset;
  std::string BuyCutsceneAsset;
  std::string LocalizationUI;
  contracts::AssetReferenceAtlasedSprite BattlePassIcon;
  contracts::AssetReferenceAtlasedSprite BattlePassBackground;
};

// Every lookup answers nullptr for an unknown id.
class IDecorDatabase : public IContentDatabase {
 public:
  virtual const UniqueDecorData* GetDecorData(const std::string& id) const = 0;
  // In catalogue order.
  virtual const std::vector<UniqueDecorData>& DebugGetDecors() const = 0;

  // One field of an item, nullptr for an unknown id.
  const std::string* GetPreviewCutscene(const std::string& id) const {
    return Field(id, &UniqueDecorData::PreviewCutsceneAsset);
  }
  const std::string* GetBuyCutscene(const std::string& id) const {
    return Field(id, &UniqueDecorData::BuyCutsceneAsset);
  }
  const contracts::AssetReferenceAtlasedSprite* GetBattlePassIcon(const std::string& id) const {
    return Field(id, &UniqueDecorData::BattlePassIcon);
  }
  const contracts::AssetReferenceAtlasedSprite* GetBattlePassBackground(const std::string& id) const {
    return Field(id, &UniqueDecorData::BattlePassBackground);
  }
  const std::string* GetGarbageNameId(const std::string& id) const {
    return Field(id, &UniqueDecorData::GarbageNameID);
  }
  const UniqueDecorData* DebugGetDecor(const std::string& id) const { return GetDecorData(id); }

 private:
  template <typename T>
  const T* Field(const std::string& id, T UniqueDecorData::*field) const {
    const UniqueDecorData* decor = GetDecorData(id);
    return decor ? &(decor->*field) : nullptr;
  }
};

class IPetsDatabase {
 public:
  virtual ~IPetsDatabase() = default;
  virtual const PetData* GetPetData(const std::string& id) const = 0;
  virtual const PetData* GetPetData(contracts::ECharacterId petId) const = 0;
  virtual const std::vector<PetData>& DebugGetPets() const = 0;

  // One field of a pet by its character or its content id, nullptr when unknown.
  const std::string* GetPreviewCutscene(contracts::ECharacterId petId) const {
    return Field(GetPetData(petId), &PetData::PreviewCutsceneAsset);
  }
  const std::string* GetBuyCutscene(contracts::ECharacterId petId) const {
    return Field(GetPetData(petId), &PetData::BuyCutsceneAsset);
  }
  const std::string* GetLocalizationUiKey(contracts::ECharacterId petId) const {
    return Field(GetPetData(petId), &PetData::LocalizationUI);
  }
  const std::string* GetPreviewCutscene(const std::string& id) const {
    return Field(GetPetData(id), &PetData::PreviewCutsceneAsset);
  }
  const std::string* GetBuyCutscene(const std::string& id) const {
    return Field(GetPetData(id), &PetData::BuyCutsceneAsset);
  }
  const std::string* GetLocalizationUiKey(const std::string& id) const {
    return Field(GetPetData(id), &PetData::LocalizationUI);
  }
  const contracts::AssetReferenceAtlasedSprite* GetBattlePassIcon(const std::string& id) const {
    return Field(GetPetData(id), &PetData::BattlePassIcon);
  }
  const contracts::AssetReferenceAtlasedSprite* GetBattlePassBackground(const std::string& id) const {
    return Field(GetPetData(id), &PetData::BattlePassBackground);
  }

 private:
  template <typename T>
  static const T* Field(const PetData* pet, T PetData::*field) {
    return pet ? &(pet->*field) : nullptr;
  }
};

// A repeated id keeps its first entry (logged), so a lookup never depends on which
// copy a designer edited last.
class UniqueDecorDatabase : public IDecorDatabase {
 public:
  explicit UniqueDecorDatabase(std::vector<UniqueDecorData> decors);
  const UniqueDecorData* GetDecorData(const std::string& id) const override;
  const std::vector<UniqueDecorData>& DebugGetDecors() const override { return _decors; }

 private:
  std::vector<UniqueDecorData> _decors;
  std::unordered_map<std::string, std::size_t> _byId;
};

class PetsDatabase : public IPetsDatabase {
 public:
  explicit PetsDatabase(std::vector<PetData> pets);
  const PetData* GetPetData(const std::string& id) const override;
  const PetData* GetPetData(contracts::ECharacterId petId) const override;
  const std::vector<PetData>& DebugGetPets() const override { return _pets; }

 private:
  std::vector<PetData> _pets;
  std::unordered_map<std::string, std::size_t> _byId;
  std::unordered_map<contracts::ECharacterId, std::size_t> _byPetId;
};

// The battle-pass pictures of a catalogue's items through the shared sprite loader: an
// unknown id or an item without the picture answers at once with none (""). Loads are
// released when the scene disposes the provider.
class ICollectibleIconProvider {
 public:
  using SpriteCallback = contracts::IFetchablesAtlasedController::SpriteCallback;
  virtual ~ICollectibleIconProvider() = default;
  virtual void GetBattlePassIcon(const std::string& id, SpriteCallback callback) = 0;
  virtual void GetBattlePassBackground(const std::string& id, SpriteCallback callback) = 0;
};
class IDecorIconProvider : public ICollectibleIconProvider {};
class IPetsIconProvider : public ICollectibleIconProvider {};

class DecorIconProvider : public IDecorIconProvider, public engine::IDisposable {
 public:
  DecorIconProvider(IDecorDatabase& decors, contracts::IFetchablesAtlasedController& sprites)
      : _decors(decors), _loads(sprites) {}
  void GetBattlePassIcon(const std::string& id, SpriteCallback callback) override;
  void GetBattlePassBackground(const std::string& id, SpriteCallback callback) override;
  void Dispose() override { _loads.Release(); }

 private:
  IDecorDatabase& _decors;
  contracts::AtlasedSpriteLoads _loads;
};

class PetsIconProvider : public IPetsIconProvider, public engine::IDisposable {
 public:
  PetsIconProvider(IPetsDatabase& pets, contracts::IFetchablesAtlasedController& sprites)
      : _pets(pets), _loads(sprites) {}
  void GetBattlePassIcon(const std::string& id, SpriteCallback callback) override;
  void GetBattlePassBackground(const std::string& id, SpriteCallback callback) override;
  void Dispose() override { _loads.Release(); }

 private:
  IPetsDatabase& _pets;
  contracts::AtlasedSpriteLoads _loads;
};

// content/meta/collectibles/decors.json {"_decors": [...]} and pets.json {"_petDatas": [...]},
// the fields named as the structs name them; PetId is a character's name; the pictures are
// atlased sprites ({"AtlasName": "collectibles", "SpriteName": "decor_back"}).
engine::Result<std::vector<UniqueDecorData>> ReadUniqueDecors(const std::string& text);
engine::Result<std::vector<PetData>> ReadPets(const std::string& text);

// ---- ownership ----

// Key "DecorsStorage": the clutter ids of the owned decor items, each once, in the
// order they were owned; absent until the first one.
struct DecorStorageData {
  std::optional<std::vector<std::string>> Decors;
};

// Key "PetsStorage": the owned pets as their numbers, each once, in order.
struct PetsStorageData {
  std::optional<std::vector<contracts::ECharacterId>> Pets;
};

// A saved list that holds an entry twice (an edited or merged save) keeps its first
// place, logged; unknown pets are logged and kept, so a newer build's pet survives.
bool ReadRecord(const std::string& text, DecorStorageData& out);
std::string WriteRecord(const DecorStorageData& record);
bool ReadRecord(const std::string& text, PetsStorageData& out);
std::string WriteRecord(const PetsStorageData& record);

class DecorsStorage : public storage::DataStorage<DecorStorageData>, public IDecorStorage {
 public:
  static constexpr const char* StorageKey = "DecorsStorage";
  DecorsStorage() : DataStorage(StorageKey) {}

  // An owned id changes nothing and raises nothing.
  void AddDecor(const std::string& decorId) override;
  const std::vector<std::string>& AllDecors() const override;
  void DebugRemoveDecor(const std::string& decorId) override;
  bool IsBuyingDecor(const std::string& decorId) const override;
};

class IPetsStorage {
 public:
  virtual ~IPetsStorage() = default;
  // An owned pet changes nothing and raises nothing.
  virtual void AddPet(contracts::ECharacterId petId) = 0;
  virtual void DebugRemovePet(contracts::ECharacterId petId) = 0;
  virtual bool IsBuyingPet(contracts::ECharacterId petId) const = 0;
  // The owned pets' member names ("Dachshund"), in stored order.
  virtual std::vector<std::string> GetDebugAll() const = 0;
};

class PetsStorage : public storage::DataStorage<PetsStorageData>, public IPetsStorage, public IOwnedPets {
 public:
  static constexpr const char* StorageKey = "PetsStorage";
  PetsStorage() : DataStorage(StorageKey) {}

  void AddPet(contracts::ECharacterId petId) override;
  void DebugRemovePet(contracts::ECharacterId petId) override;
  bool IsBuyingPet(contracts::ECharacterId petId) const override;
  std::vector<std::string> GetDebugAll() const override;
  bool IsPetOwned(contracts::ECharacterId pet) const override { return IsBuyingPet(pet); }
};

// Logs each owned id that the catalogues do not know ("...: the saved decor 'x' is not in
// the catalogue"); the entries stay, a later content version may know them.
void NoteUnknownOwnedContent(const IDecorStorage& decors, const IDecorDatabase& decorDatabase,
                             const PetsStorageData& pets, const IPetsDatabase& petsDatabase);

}  // namespace meta
