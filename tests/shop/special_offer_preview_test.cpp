// The special offer window's preview button: it asks for the preview of the offer's first
// decor piece or pet, with the offer's id, and asks nothing of an offer without one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "shop/special_offers/special_offer_window.h"

namespace special_offer_preview_test {

using economy::CurrencyItemData;
using economy::ECurrencyType;

// Copies of the arguments of one preview request, kept so they can be checked after the call has
// returned.
struct Asked {
  std::string contentId, reason, offerId;
};

shop::SpecialOfferData Offer(std::vector<CurrencyItemData> items) {
  shop::SpecialOfferData offer;
  offer.OfferID = "PET_OFFER";
  offer.Items = std::move(items);
  return offer;
}

TEST(SpecialOfferPreview, AsksForTheFirstDecorOrPetOfTheOfferAndNothingForAnOfferWithout) {
  shop::SpecialOfferContentPreviewNotifier notifier;
  int backs = 0;
  // Notifying with no subscriber must be harmless. The request is not kept for later either: the
  // list of requests still has one entry in the end.
  notifier.TryNotify(Offer({CurrencyItemData(ECurrencyType::Pet, 1, "pet_cat")}), [&] { ++backs; });  // nobody listens
  std::vector<Asked> asked;
  auto listening =
      notifier.OnContentPreview.Subscribe([&](const std::string& id, const std::string& reason,
                                              const std::string& offerId, const std::function<void()>& back) {
        asked.push_back({id, reason, offerId});
        // The listener itself calls the way back, so the count of 1 comes from this call; the
        // notifier only passes the function on.
        back();
      });

  // The coins are passed over and the pet wins because it stands before the decor piece; neither
  // of the two kinds has priority.
  notifier.TryNotify(
      Offer({CurrencyItemData(ECurrencyType::Coin, 1500), CurrencyItemData(ECurrencyType::Pet, 1, "pet_dachshund"),
             CurrencyItemData(ECurrencyType::Decor, 1, "decor_palm")}),
      [&] { ++backs; });
  notifier.TryNotify(Offer({CurrencyItemData(ECurrencyType::Coin, 3000)}), [&] { ++backs; });

  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].contentId, "pet_dachshund");
  EXPECT_EQ(asked[0].reason, "Offer");
  EXPECT_EQ(asked[0].offerId, "PET_OFFER");
  EXPECT_EQ(backs, 1) << "the window comes back once, after the preview";

  // Disposing drops the listener, so even an offer with a decor piece adds no request.
  notifier.Dispose();
  notifier.TryNotify(Offer({CurrencyItemData(ECurrencyType::Decor, 1, "decor_palm")}), [&] { ++backs; });
  EXPECT_EQ(asked.size(), 1u);
}

}  // namespace special_offer_preview_test
