/*
 * Turns the catalogue JSON into indexed lists, keeps the two saved ownership lists, and checks one
 * against the other. Text passes through a codec into plain structs; the database constructors
 * then drop repeated entries and map ids to positions, which the icon providers use for their
 * lookups. Saved records go through their own codecs, and ReadRecord removes repeats so that the
 * Add and Remove methods can count on each entry being there once. Decor is owned by clutter name
 * while the catalogue is keyed by DecorId, so the final check has to match on GarbageNameID.
 */
#include "meta/collectibles/unique_content.h"

#include <algorithm>
#include <unordered_set>

#include "contracts/fetchables/fetchables_json.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"
#include "meta/characters/character_json.h"
#include "meta/characters/saved_character_ids.h"

namespace meta {

namespace {

using contracts::ECharacterId;

// Built on the first call and deliberately never deleted, so the reference stays good even while
// other statics are destroyed at exit. The nested building codec has to come first because the
// outer one takes it as an argument.
const codec::Record<UniqueDecorData>& UniqueDecorCodec() {
  static const auto& building = *new auto(codec::Record<DecorBuildingData>(codec::Rules::Content)
                                              .Field("BuildingId", &DecorBuildingData::BuildingId)
                                              .Field("Variant", &DecorBuildingData::Variant)
                                              .Field("Progress", &DecorBuildingData::Progress));
  static const auto& codec =
      *new auto(codec::Record<UniqueDecorData>(codec::Rules::Content)
                    .Field("DecorId", &UniqueDecorData::DecorId)
                    .Field("GarbageNameID", &UniqueDecorData::GarbageNameID)
                    .Field("BuildingData", &UniqueDecorData::BuildingData, building)
                    .Field("PreviewCutsceneAsset", &UniqueDecorData::PreviewCutsceneAsset)
                    .Field("BuyCutsceneAsset", &UniqueDecorData::BuyCutsceneAsset)
                    .Field("LocalisationUI", &UniqueDecorData::LocalisationUI)
                    .Field("BattlePassIcon", &UniqueDecorData::BattlePassIcon, contracts::AtlasedSpriteReferenceCodec())
                    .Field("BattlePassBackground", &UniqueDecorData::BattlePassBackground,
                           contracts::AtlasedSpriteReferenceCodec()));
  return codec;
}

// The quoted names are the keys of the content file, so they change only together with it: this
// record spells "LocalizationUI" with a z, the decor one "LocalisationUI" with an s. PetId is
// written as a character name and turned into the enum through the name table.
const codec::Record<PetData>& PetCodec() {
  static const auto& codec = *new auto(
      codec::Record<PetData>(codec::Rules::Content)
          .Field("Id", &PetData::Id)
          .Field("PetId", &PetData::PetId, codec::Named<ECharacterId>{&character_json::CharacterIdNames()})
          .Field("PreviewCutsceneAsset", &PetData::PreviewCutsceneAsset)
          .Field("BuyCutsceneAsset", &PetData::BuyCutsceneAsset)
          .Field("LocalizationUI", &PetData::LocalizationUI)
          .Field("BattlePassIcon", &PetData::BattlePassIcon, contracts::AtlasedSpriteReferenceCodec())
          .Field("BattlePassBackground", &PetData::BattlePassBackground, contracts::AtlasedSpriteReferenceCodec()));
  return codec;
}

// Exists only for parsing: it mirrors the outer object of the file, and ReadUniqueDecors moves the
// list out of it.
struct DecorCatalogue {
  std::vector<UniqueDecorData> _decors;
};
struct PetCatalogue {
  std::vector<PetData> _petDatas;
};

// MaybeOf keeps a missing list apart from an empty one, matching the optional in the struct.
const codec::Record<DecorStorageData>& DecorStorageCodec() {
  static const auto& codec =
      *new auto(codec::Record<DecorStorageData>(codec::Rules::Saved)
                    .Field("Decors", &DecorStorageData::Decors,
                           codec::MaybeOf<std::vector<std::string>>(codec::ListOf<std::string>())));
  return codec;
}

// Ids go through the plain list codec, without the name table PetCodec uses, so a number that has
// no name can still be held and written back.
const codec::Record<PetsStorageData>& PetsStorageCodec() {
  static const auto& codec =
      *new auto(codec::Record<PetsStorageData>(codec::Rules::Saved)
                    .Field("Pets", &PetsStorageData::Pets,
                           codec::MaybeOf<std::vector<ECharacterId>>(codec::ListOf<ECharacterId>())));
  return codec;
}

// Keeps the first place of each value; says which repeats went.
template <typename T, typename Show>
void DropRepeats(std::vector<T>& list, const char* record, Show show) {
  // A linear search per value needs only == and keeps the order: "a", "b", "a" becomes "a", "b"
  // with one warning. The cost grows with the square of the length, which suits short ownership
  // lists.
  std::vector<T> kept;
  for (const auto& value : list) {
    if (std::find(kept.begin(), kept.end(), value) != kept.end()) {
      engine::Log::Warning(std::string(record) + ": '" + show(value) +
                           "' is saved twice; it is owned once, the repeat is dropped");
      continue;
    }
    kept.push_back(value);
  }
  list = std::move(kept);
}

// An id without a name is shown as its number, so a log line still tells which pet is meant.
std::string PetShown(ECharacterId id) {
  const std::string_view name = contracts::CharacterIdName(id);
  return name.empty() ? std::to_string(static_cast<int>(id)) : std::string(name);
}

}  // namespace

// ---- catalogues ----

UniqueDecorDatabase::UniqueDecorDatabase(std::vector<UniqueDecorData> decors) {
  for (auto& decor : decors) {
    // Positions are taken from _decors, not from the input, so skipped repeats leave no gaps: ids
    // a, b, a, c end up at 0, 1, 2.
    if (_byId.count(decor.DecorId)) {
      engine::Log::Error("UniqueDecorDatabase: the decor id '" + decor.DecorId + "' is listed twice; the first stays");
      continue;
    }
    // The id must be indexed before the move below empties the entry, and size() must be read
    // before the push to give the new item's place.
    _byId.emplace(decor.DecorId, _decors.size());
    _decors.push_back(std::move(decor));
  }
}

const UniqueDecorData* UniqueDecorDatabase::GetDecorData(const std::string& id) const {
  const auto it = _byId.find(id);
  // The pointer leads into _decors, which does not change after construction, so it holds for as
  // long as the database lives.
  return it == _byId.end() ? nullptr : &_decors[it->second];
}

PetsDatabase::PetsDatabase(std::vector<PetData> pets) {
  for (auto& pet : pets) {
    // Either repeat drops the whole entry, so both maps always lead to the same set of pets. With
    // ("a", X) then ("b", X), the second goes and "b" is unknown by text id too. Two entries left
    // at None collide in the same way.
    if (_byId.count(pet.Id) || _byPetId.count(pet.PetId)) {
      engine::Log::Error("PetsDatabase: the pet '" + pet.Id + "' (" + PetShown(pet.PetId) +
                         ") repeats an id or a character of the list; the first stays");
      continue;
    }
    _byId.emplace(pet.Id, _pets.size());
    _byPetId.emplace(pet.PetId, _pets.size());
    _pets.push_back(std::move(pet));
  }
}

const PetData* PetsDatabase::GetPetData(const std::string& id) const {
  const auto it = _byId.find(id);
  return it == _byId.end() ? nullptr : &_pets[it->second];
}

const PetData* PetsDatabase::GetPetData(ECharacterId petId) const {
  const auto it = _byPetId.find(petId);
  return it == _byPetId.end() ? nullptr : &_pets[it->second];
}

// ---- battle-pass pictures ----

void DecorIconProvider::GetBattlePassIcon(const std::string& id, SpriteCallback callback) {
  // The lookup gives a pointer into the catalogue or nullptr for an unknown id, and both go on to
  // the loader, which answers the callback.
  _loads.Load(_decors.GetBattlePassIcon(id), std::move(callback));
}

void DecorIconProvider::GetBattlePassBackground(const std::string& id, SpriteCallback callback) {
  _loads.Load(_decors.GetBattlePassBackground(id), std::move(callback));
}

void PetsIconProvider::GetBattlePassIcon(const std::string& id, SpriteCallback callback) {
  _loads.Load(_pets.GetBattlePassIcon(id), std::move(callback));
}

void PetsIconProvider::GetBattlePassBackground(const std::string& id, SpriteCallback callback) {
  _loads.Load(_pets.GetBattlePassBackground(id), std::move(callback));
}

engine::Result<std::vector<UniqueDecorData>> ReadUniqueDecors(const std::string& text) {
  static const auto& codec =
      *new auto(codec::Record<DecorCatalogue>(codec::Rules::Content)
                    .Field("_decors", &DecorCatalogue::_decors, codec::ListOf<UniqueDecorData>(UniqueDecorCodec())));
  // Only the shape of the text is judged here; repeated ids pass and are dropped later by the
  // database constructor.
  auto read = codec.ReadText(text);
  if (!read) return std::move(read.Error());
  return std::move(read->_decors);
}

engine::Result<std::vector<PetData>> ReadPets(const std::string& text) {
  static const auto& codec =
      *new auto(codec::Record<PetCatalogue>(codec::Rules::Content)
                    .Field("_petDatas", &PetCatalogue::_petDatas, codec::ListOf<PetData>(PetCodec())));
  auto read = codec.ReadText(text);
  if (!read) return std::move(read.Error());
  return std::move(read->_petDatas);
}

// ---- saved ownership ----

bool ReadRecord(const std::string& text, DecorStorageData& out) {
  auto read = DecorStorageCodec().ReadText(text);
  // A failed read leaves out untouched, since it is assigned only after parsing and cleaning have
  // succeeded.
  if (!read) return false;
  if (read->Decors) DropRepeats(*read->Decors, DecorsStorage::StorageKey, [](const std::string& id) { return id; });
  out = std::move(*read);
  return true;
}

std::string WriteRecord(const DecorStorageData& record) { return DecorStorageCodec().WriteText(record); }

bool ReadRecord(const std::string& text, PetsStorageData& out) {
  auto read = PetsStorageCodec().ReadText(text);
  if (!read) return false;
  if (read->Pets) {
    // Repeats go first, so an unknown id is noted once and the index is its place in the cleaned
    // list: 5, 5, 9 reports 9 at index 1.
    DropRepeats(*read->Pets, PetsStorage::StorageKey, PetShown);
    for (std::size_t i = 0; i < read->Pets->size(); ++i)
      NoteUnknownSavedCharacterId(PetsStorage::StorageKey, "Pets", i, (*read->Pets)[i]);
  }
  out = std::move(*read);
  return true;
}

std::string WriteRecord(const PetsStorageData& record) { return PetsStorageCodec().WriteText(record); }

// Despite the parameter's name, this is a clutter id: NoteUnknownOwnedContent compares the list
// with GarbageNameID, not with DecorId.
void DecorsStorage::AddDecor(const std::string& decorId) {
  if (!_data.Decors) _data.Decors.emplace();
  auto& list = *_data.Decors;
  // Keeps the list free of repeats, which DebugRemoveDecor relies on, and leaves before Changed()
  // when nothing is new.
  if (std::find(list.begin(), list.end(), decorId) != list.end()) return;
  list.push_back(decorId);
  Changed();
}

const std::vector<std::string>& DecorsStorage::AllDecors() const {
  // One shared empty list lets the method return a reference even when none is stored. Otherwise
  // the caller sees the live list, so it must not add or remove decor while looping over it.
  static const std::vector<std::string> kNone;
  return _data.Decors ? *_data.Decors : kNone;
}

void DecorsStorage::DebugRemoveDecor(const std::string& decorId) {
  if (!_data.Decors) _data.Decors.emplace();
  auto& list = *_data.Decors;
  const auto it = std::find(list.begin(), list.end(), decorId);
  if (it == list.end()) return;
  // Erasing one match is enough because an id is stored at most once.
  list.erase(it);
  Changed();
}

// Answers whether the item is owned already, not whether a purchase is under way; an absent list
// means nothing is owned.
bool DecorsStorage::IsBuyingDecor(const std::string& decorId) const {
  if (!_data.Decors) return false;
  return std::find(_data.Decors->begin(), _data.Decors->end(), decorId) != _data.Decors->end();
}

void PetsStorage::AddPet(ECharacterId petId) {
  if (!_data.Pets) _data.Pets.emplace();
  auto& list = *_data.Pets;
  // The same rule as for decor: an owned pet returns before Changed(), so a repeated grant raises
  // nothing.
  if (std::find(list.begin(), list.end(), petId) != list.end()) return;
  list.push_back(petId);
  Changed();
}

void PetsStorage::DebugRemovePet(ECharacterId petId) {
  if (!_data.Pets) _data.Pets.emplace();
  auto& list = *_data.Pets;
  const auto it = std::find(list.begin(), list.end(), petId);
  if (it == list.end()) return;
  list.erase(it);
  Changed();
}

// IsPetOwned in the header forwards here, so a change to this test also alters what users of
// IOwnedPets see.
bool PetsStorage::IsBuyingPet(ECharacterId petId) const {
  if (!_data.Pets) return false;
  return std::find(_data.Pets->begin(), _data.Pets->end(), petId) != _data.Pets->end();
}

std::vector<std::string> PetsStorage::GetDebugAll() const {
  std::vector<std::string> names;
  if (_data.Pets)
    for (const auto id : *_data.Pets) names.push_back(PetShown(id));
  return names;
}

void NoteUnknownOwnedContent(const IDecorStorage& decors, const IDecorDatabase& decorDatabase,
                             const PetsStorageData& pets, const IPetsDatabase& petsDatabase) {
  // The decor catalogue has no lookup by clutter name, so the names are gathered into a set first.
  // For an item with DecorId "d1" and GarbageNameID "g1", an owned "g1" passes and an owned "d1"
  // is logged.
  std::unordered_set<std::string> clutter;
  for (const auto& decor : decorDatabase.DebugGetDecors()) clutter.insert(decor.GarbageNameID);
  for (const auto& id : decors.AllDecors())
    if (!clutter.count(id))
      engine::Log::Warning(std::string(DecorsStorage::StorageKey) + ": the owned clutter '" + id +
                           "' belongs to no decor of the catalogue; it is kept");
  // Leaves only after the decor loop, so a save without a pet list still has its decor checked.
  if (!pets.Pets) return;
  for (const auto id : *pets.Pets)
    if (!petsDatabase.GetPetData(id))
      engine::Log::Warning(std::string(PetsStorage::StorageKey) + ": the owned pet " + PetShown(id) +
                           " is not in the catalogue; it is kept");
}

}  // namespace meta
