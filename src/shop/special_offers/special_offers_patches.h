/*
 * Declares the save patches, which pass a version string to their base and put the change for that
 * version in ApplyPatch. The stores and services arrive as references that a patch neither owns
 * nor copies, so they must outlive it. Patch2041 and Patch2044 share one implementation through
 * ClearOffersAndContentPatch; the others derive from config::VersionedPatch directly.
 */
#pragma once
// The save patches that repair the special offers (some of them other records too).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "config/patches/save_patches.h"
#include "shop/special_offers/offer_selection.h"

namespace meta {
// Forward declarations are enough for these types because the patches hold them by reference; code
// that calls their methods needs the full headers.
class IBuildingsStateStorage;
class IDayStateStorage;
class IHardTutorialStateStorage;
}  // namespace meta
namespace startup {
class IContentPackCache;
}
namespace storage {
class IPlayerPurchaseHistoryStorage;
}

namespace shop {

// Drops the running offers and frees the slots. The slot controller supplies just the number of
// slots; the times are written to the offers' state.
class Patch2023 : public config::VersionedPatch {
 public:
  Patch2023(ISpecialOffersStateStorage& offers, ISpecialOffersSlotController& slots)
      : VersionedPatch("2.0.23"), _offers(offers), _slots(slots) {}
  void ApplyPatch(const std::optional<std::string>& prevVersion, std::function<void()> onDone) override;

 private:
  ISpecialOffersStateStorage& _offers;
  ISpecialOffersSlotController& _slots;
};

// Does the work of Patch2023 and also hides the offerGhost object in the saved building state.
class Patch2035 : public config::VersionedPatch {
 public:
  Patch2035(meta::IBuildingsStateStorage& buildings, ISpecialOffersStateStorage& offers,
            ISpecialOffersDataProvider& offersData, ISpecialOffersSlotController& slots)
      : VersionedPatch("2.0.35"), _buildings(buildings), _offers(offers), _offersData(offersData), _slots(slots) {}
  void ApplyPatch(const std::optional<std::string>& prevVersion, std::function<void()> onDone) override;

 private:
  meta::IBuildingsStateStorage& _buildings;
  ISpecialOffersStateStorage& _offers;
  [[maybe_unused]] ISpecialOffersDataProvider& _offersData;
  ISpecialOffersSlotController& _slots;
};

// Frees the slot of one named offer and writes the other offers back to the state. The version has
// a fourth part, which puts it between 2.0.35 and 2.0.36 in numeric order.
class Patch20351 : public config::VersionedPatch {
 public:
  // Must equal both the OfferID in the offer records and the key in the purchase history, since
  // the patch uses it for both lookups.
  static constexpr const char* OfferName = "HALLOWEEN_OFFER";

  Patch20351(ISpecialOffersStateStorage& offers, storage::IPlayerPurchaseHistoryStorage& purchases,
             ISpecialOffersDataProvider& offersData)
      : VersionedPatch("2.0.35.1"), _offers(offers), _purchases(purchases), _offersData(offersData) {}
  void ApplyPatch(const std::optional<std::string>& prevVersion, std::function<void()> onDone) override;

 private:
  ISpecialOffersStateStorage& _offers;
  storage::IPlayerPurchaseHistoryStorage& _purchases;
  ISpecialOffersDataProvider& _offersData;
};

// Clears the running offers and the cooldowns and touches no other record, so the offers' state is
// all it needs.
class Patch2036 : public config::VersionedPatch {
 public:
  explicit Patch2036(ISpecialOffersStateStorage& offers) : VersionedPatch("2.0.36"), _offers(offers) {}
  void ApplyPatch(const std::optional<std::string>& prevVersion, std::function<void()> onDone) override;

 private:
  ISpecialOffersStateStorage& _offers;
};

// Besides clearing the offers, marks the journal and play-level soft tutorials as completed when
// the day or the tutorial flags show that the player is past them. The day state is just read; the
// tutorial state is read and written.
class Patch2037 : public config::VersionedPatch {
 public:
  Patch2037(ISpecialOffersStateStorage& offers, meta::IHardTutorialStateStorage& tutorials,
            meta::IDayStateStorage& dayState)
      : VersionedPatch("2.0.37"), _offers(offers), _tutorials(tutorials), _dayState(dayState) {}
  void ApplyPatch(const std::optional<std::string>& prevVersion, std::function<void()> onDone) override;

 private:
  ISpecialOffersStateStorage& _offers;
  meta::IHardTutorialStateStorage& _tutorials;
  meta::IDayStateStorage& _dayState;
};

// Clears the offers, then the content-pack cache (2.0.41 and 2.0.44 do the same).
class ClearOffersAndContentPatch : public config::VersionedPatch {
 public:
  ClearOffersAndContentPatch(const char* version, ISpecialOffersStateStorage& offers,
                             startup::IContentPackCache& contentCache)
      : VersionedPatch(version), _offers(offers), _contentCache(contentCache) {}
  void ApplyPatch(const std::optional<std::string>& prevVersion, std::function<void()> onDone) override;

 private:
  ISpecialOffersStateStorage& _offers;
  startup::IContentPackCache& _contentCache;
};

// Adds nothing but its version, so a change to the base's ApplyPatch changes Patch2044 as well.
class Patch2041 : public ClearOffersAndContentPatch {
 public:
  Patch2041(ISpecialOffersStateStorage& offers, startup::IContentPackCache& contentCache)
      : ClearOffersAndContentPatch("2.0.41", offers, contentCache) {}
};

class Patch2044 : public ClearOffersAndContentPatch {
 public:
  Patch2044(ISpecialOffersStateStorage& offers, startup::IContentPackCache& contentCache)
      : ClearOffersAndContentPatch("2.0.44", offers, contentCache) {}
};

// Corrects building records first and clears the offers last. It takes no slot controller, which
// lets it run in the preloader scene.
class Patch2043 : public config::VersionedPatch {
 public:
  Patch2043(meta::IBuildingsStateStorage& buildings, ISpecialOffersStateStorage& offers)
      : VersionedPatch("2.0.43"), _buildings(buildings), _offers(offers) {}
  void ApplyPatch(const std::optional<std::string>& prevVersion, std::function<void()> onDone) override;

 private:
  meta::IBuildingsStateStorage& _buildings;
  ISpecialOffersStateStorage& _offers;
};

}  // namespace shop
