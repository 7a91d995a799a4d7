#pragma once
// The saved state of the special offers (key "SpeciaOffersStateData"): the offers now
// running, the show history (one entry per offer id, updated in place when shown
// again) and the cooldowns of the offer slots. Every change saves the record.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "storage/offer_type.h"

namespace shop {

// One special offer as configured and as stored while it runs.
struct SpecialOfferData {
  std::string OfferID;
  storage::EOfferType OfferType = storage::EOfferType::None;
  std::string PriceID;
};

class ISpecialOffersStateStorage {
 public:
  virtual ~ISpecialOffersStateStorage() = default;
  engine::Event<> OnOffersCleared;
  engine::Event<const SpecialOfferData&> OnOfferChange;

  // The id of the last entry of the show history (the offer first shown most
  // recently), or none when the history is empty.
  virtual std::optional<std::string> GetLastOfferShown() const = 0;
  // The latest show of that id; DateTime::MinValue when it has no entry.
  virtual engine::DateTime GetLastTimeOfferShown(const std::string& offerID) const = 0;
  // The offers stored as running now.
  virtual const std::vector<SpecialOfferData>& GetStoredOffers() const = 0;
  // Show-history entries of that id: 0 or 1.
  virtual std::int32_t GetShowOfferCount(const std::string& offerID) const = 0;

  // Empties the current offers, raises OnOffersCleared and saves.
  virtual void ClearCurrentOffers() = 0;
  // Empties the slot and per-offer-type cooldowns; saves when either was not empty.
  virtual void ClearOffersCooldowns() = 0;
  // An unchanged time changes nothing; a missing slot entry is added.
  virtual void SetNextOfferShowTime(std::int32_t slot, engine::DateTime dateTime) = 0;
  // The slot the offer was last shown in, or -1 when never shown.
  virtual std::int32_t GetOfferShowSlotNumber(const std::string& offerID) const = 0;
  // Replaces the current offer of the same OfferID or adds it; saves and raises
  // OnOfferChange.
  virtual void AddOrChangeOffer(const SpecialOfferData& offer) = 0;
};

}  // namespace shop
