// The old price a special offer's discount implies, and its text.
#include <gtest/gtest.h>

#include <string>

#include "shop/special_offers/special_offer_window.h"

namespace {

TEST(SpecialOfferOldPrice, GrossedUpRoundedUpAndLessATenthExceptInRoubles) {
  struct Case {
    double price;
    const char* iso;
    int discount;
    float old;
  };
  // The price is divided by the share left after the discount, rounded up, then lowered by 0.1:
  // 4.99 / 0.5 = 9.98, up to 10, gives 9.9, and 0.99 / 0.7 = 1.41, up to 2, gives 1.9. "RUB" keeps
  // the whole 758, but the code is matched by case, so "rub" gives 757.9.
  const Case cases[] = {
      {4.99, "USD", 50, 9.9f}, {379.0, "RUB", 50, 758.0f}, {379.0, "rub", 50, 757.9f},
      {0.99, "EUR", 30, 1.9f}, {4.99, "USD", 0, 4.9f},
  };
  for (const auto& c : cases) {
    const auto old = shop::OfferOldPrice(shop::PriceModel(true, "x", c.price, c.iso), c.discount);
    ASSERT_TRUE(old.has_value()) << c.price << " " << c.iso;
    EXPECT_FLOAT_EQ(*old, c.old) << c.price << " " << c.iso << " " << c.discount;
  }
}

// A discount of 100 would divide by zero and one of 150 would give a negative price, so neither
// has an old price.
TEST(SpecialOfferOldPrice, NoneWithoutAStorePriceACodeOrForAWholeDiscount) {
  EXPECT_FALSE(shop::OfferOldPrice(shop::PriceModel(false, "Offline", 4.99, "USD"), 50));
  EXPECT_FALSE(shop::OfferOldPrice(shop::PriceModel(true, "4.99", 4.99, ""), 50));
  EXPECT_FALSE(shop::OfferOldPrice(shop::PriceModel(true, "$4.99", 4.99, "USD"), 100));
  EXPECT_FALSE(shop::OfferOldPrice(shop::PriceModel(true, "$4.99", 4.99, "USD"), 150));
}

TEST(SpecialOfferOldPrice, WrittenInACurrencyFormatOfItsCode) {
  EXPECT_EQ(shop::FormatOfferOldPrice(9.9f, "USD", "en_US"), "$9.90");
  const std::string euros = shop::FormatOfferOldPrice(1.9f, "EUR", "en_US");
  // The decimal comma appears although the locale is en_US, so the format follows the currency
  // code; without a code it is a plain number with two decimals.
  EXPECT_NE(euros.find("1,90"), std::string::npos) << euros;
  EXPECT_NE(euros.find("\u20ac"), std::string::npos) << euros;
  EXPECT_EQ(shop::FormatOfferOldPrice(12.5f, "", "en_US"), "12.50");
}

}  // namespace
