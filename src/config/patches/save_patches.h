#pragma once
// The save patches by build version. Each repairs or migrates saved records once, when
// a player's save was last checked by a build older than the patch and the running
// build has it. They act only through the storages and services of other features.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "config/patches/patch.h"

namespace app {
class IDateTimeProvider;
}
namespace events {
class IBattlePassStorage;
}
namespace meta {
class IBuildingDataProvider;
class IBuildingsStateStorage;
class IDayStateStorage;
class IHardTutorialStateStorage;
class IQuestBuilder;
class IQuestChangeController;
class IQuestDatabase;
class IQuestStorage;
}  // namespace meta
namespace shop {
class ISpecialOffersDataProvider;
class ISpecialOffersSlotController;
class ISpecialOffersStateStorage;
}  // namespace shop
namespace startup {
class IContentPackCache;
}
namespace storage {
class IPlayerProgressStorage;
class IPlayerPurchaseHistoryStorage;
}  // namespace storage

namespace config {

// A patch of a fixed version.
class VersionedPatch : public IPatch {
 public:
  explicit VersionedPatch(const char* version) : _version(version) {}
  const std::string& Version() const override { return _version; }

 private:
  std::string _version;
};

// Stars refunded for the last completed story quest number (the rebalance of 2.0.26).
std::int32_t RefundStarsForQuest(std::int32_t questNumber);

class Patch209 : public VersionedPatch, public IPatchWindowShow {
 public:
  Patch209() : VersionedPatch("2.0.9") {}
  void ApplyPach(const std::optional<std::string>& prevVersion, std::function<void()> onDone) override;
  std::int32_t StarsCount() const override { return _starsCount; }

 private:
  std::int32_t _starsCount = 0;
  std::function<void()> _onDone;
};

class Patch2023 : public VersionedPatch {
 public:
  Patch2023(shop::ISpecialOffersStateStorage& offers, shop::ISpecialOffersSlotController& slots)
      : VersionedPatch("2.0.23"), _offers(offers), _slots(slots) {}
  void ApplyPach(const std::optional<std::string>& prevVersion, std::function<void()> onDone) override;

 private:
  shop::ISpecialOffersStateStorage& _offers;
  shop::ISpecialOffersSlotController& _slots;
};

class Path2024 : public VersionedPatch {
 public:
  explicit Path2024(meta::IBuildingsStateStorage& buildings) : VersionedPatch("2.0.24"), _buildings(buildings) {}
  void ApplyPach(const std::optional<std::string>& prevVersion, std::function<void()> onDone) override;

 private:
  meta::IBuildingsStateStorage& _buildings;
};

// Removes stale open quests and, for players far along, moves the story back to quest
// 123, refunding stars for the quests undone.
class Patch2026 : public VersionedPatch, public IPatchWindowShow {
 public:
  static constexpr std::int32_t TargetQuestNumber = 123;

  Patch2026(meta::IQuestStorage& questStorage, meta::IDayStateStorage& dayState,
            meta::IQuestChangeController& questChange, meta::IQuestBuilder& questBuilder,
            storage::IPlayerProgressStorage& progress, meta::IQuestDatabase& questDatabase)
      : VersionedPatch("2.0.26"),
        _questStorage(questStorage),
        _dayState(dayState),
        _questChange(questChange),
        _questBuilder(questBuilder),
        _progress(progress),
        _questDatabase(questDatabase) {}
  void ApplyPach(const std::optional<std::string>& prevVersion, std::function<void()> onDone) override;
  std::int32_t StarsCount() const override { return _starsCount; }

 private:
  void OnLastQuestFound(std::int32_t day, std::int32_t questNumber);
  void OnLastQuestFoundAgain(std::int32_t questNumber);
  void Done();

  meta::IQuestStorage& _questStorage;
  meta::IDayStateStorage& _dayState;
  meta::IQuestChangeController& _questChange;
  meta::IQuestBuilder& _questBuilder;
  storage::IPlayerProgressStorage& _progress;
  meta::IQuestDatabase& _questDatabase;
  std::int32_t _starsCount = 0;
  std::function<void()> _onDone;
};

class Patch2035 : public VersionedPatch {
 public:
  Patch2035(meta::IBuildingsStateStorage& buildings, shop::ISpecialOffersStateStorage& offers,
            shop::ISpecialOffersDataProvider& offersData, shop::ISpecialOffersSlotController& slots)
      : VersionedPatch("2.0.35"), _buildings(buildings), _offers(offers), _offersData(offersData), _slots(slots) {}
  void ApplyPach(const std::optional<std::string>& prevVersion, std::function<void()> onDone) override;

 private:
  meta::IBuildingsStateStorage& _buildings;
  shop::ISpecialOffersStateStorage& _offers;
  [[maybe_unused]] shop::ISpecialOffersDataProvider& _offersData;
  shop::ISpecialOffersSlotController& _slots;
};

class Patch20351 : public VersionedPatch {
 public:
  static constexpr const char* OfferName = "HALLOWEEN_OFFER";

  Patch20351(shop::ISpecialOffersStateStorage& offers, storage::IPlayerPurchaseHistoryStorage& purchases,
             shop::ISpecialOffersDataProvider& offersData)
      : VersionedPatch("2.0.35.1"), _offers(offers), _purchases(purchases), _offersData(offersData) {}
  void ApplyPach(const std::optional<std::string>& prevVersion, std::function<void()> onDone) override;

 private:
  shop::ISpecialOffersStateStorage& _offers;
  storage::IPlayerPurchaseHistoryStorage& _purchases;
  shop::ISpecialOffersDataProvider& _offersData;
};

class Patch2036 : public VersionedPatch {
 public:
  explicit Patch2036(shop::ISpecialOffersStateStorage& offers) : VersionedPatch("2.0.36"), _offers(offers) {}
  void ApplyPach(const std::optional<std::string>& prevVersion, std::function<void()> onDone) override;

 private:
  shop::ISpecialOffersStateStorage& _offers;
};

class Patch20361 : public VersionedPatch {
 public:
  Patch20361(events::IBattlePassStorage& battlePass, app::IDateTimeProvider& clock)
      : VersionedPatch("2.0.36.1"), _battlePass(battlePass), _clock(clock) {}
  void ApplyPach(const std::optional<std::string>& prevVersion, std::function<void()> onDone) override;

 private:
  events::IBattlePassStorage& _battlePass;
  app::IDateTimeProvider& _clock;
};

class Patch2037 : public VersionedPatch {
 public:
  Patch2037(shop::ISpecialOffersStateStorage& offers, meta::IHardTutorialStateStorage& tutorials,
            meta::IDayStateStorage& dayState)
      : VersionedPatch("2.0.37"), _offers(offers), _tutorials(tutorials), _dayState(dayState) {}
  void ApplyPach(const std::optional<std::string>& prevVersion, std::function<void()> onDone) override;

 private:
  shop::ISpecialOffersStateStorage& _offers;
  meta::IHardTutorialStateStorage& _tutorials;
  meta::IDayStateStorage& _dayState;
};

class Patch2038 : public VersionedPatch, public IForceBuildingPatch {
 public:
  Patch2038(meta::IBuildingsStateStorage& buildings, meta::IBuildingDataProvider& buildingData)
      : VersionedPatch("2.0.38"), _buildings(buildings), _buildingData(buildingData) {}
  void ApplyPach(const std::optional<std::string>& prevVersion, std::function<void()> onDone) override;
  void ForcePatch() override;

 private:
  meta::IBuildingsStateStorage& _buildings;
  meta::IBuildingDataProvider& _buildingData;
};

// The content-pack cache is a platform facility; it is injected so the patch can be
// tested and run headless.
class Patch2040 : public VersionedPatch {
 public:
  explicit Patch2040(startup::IContentPackCache& contentCache)
      : VersionedPatch("2.0.40"), _contentCache(contentCache) {}
  void ApplyPach(const std::optional<std::string>& prevVersion, std::function<void()> onDone) override;

 private:
  startup::IContentPackCache& _contentCache;
};

// Clears the offers, then the content-pack cache (2.0.41 and 2.0.44 do the same).
class ClearOffersAndContentPatch : public VersionedPatch {
 public:
  ClearOffersAndContentPatch(const char* version, shop::ISpecialOffersStateStorage& offers,
                             startup::IContentPackCache& contentCache)
      : VersionedPatch(version), _offers(offers), _contentCache(contentCache) {}
  void ApplyPach(const std::optional<std::string>& prevVersion, std::function<void()> onDone) override;

 private:
  shop::ISpecialOffersStateStorage& _offers;
  startup::IContentPackCache& _contentCache;
};

class Patch2041 : public ClearOffersAndContentPatch {
 public:
  Patch2041(shop::ISpecialOffersStateStorage& offers, startup::IContentPackCache& contentCache)
      : ClearOffersAndContentPatch("2.0.41", offers, contentCache) {}
};

class Patch2044 : public ClearOffersAndContentPatch {
 public:
  Patch2044(shop::ISpecialOffersStateStorage& offers, startup::IContentPackCache& contentCache)
      : ClearOffersAndContentPatch("2.0.44", offers, contentCache) {}
};

class Patch2043 : public VersionedPatch {
 public:
  Patch2043(meta::IBuildingsStateStorage& buildings, shop::ISpecialOffersStateStorage& offers)
      : VersionedPatch("2.0.43"), _buildings(buildings), _offers(offers) {}
  void ApplyPach(const std::optional<std::string>& prevVersion, std::function<void()> onDone) override;

 private:
  meta::IBuildingsStateStorage& _buildings;
  shop::ISpecialOffersStateStorage& _offers;
};

class Patch2045 : public VersionedPatch {
 public:
  explicit Patch2045(meta::IBuildingsStateStorage& buildings) : VersionedPatch("2.0.45"), _buildings(buildings) {}
  void ApplyPach(const std::optional<std::string>& prevVersion, std::function<void()> onDone) override;

 private:
  meta::IBuildingsStateStorage& _buildings;
};

}  // namespace config
