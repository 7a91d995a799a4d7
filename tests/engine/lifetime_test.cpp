/*
 * Checks that a handle taken with Watch turns false once its token is destroyed, ended or renewed,
 * while a copied token keeps a life of its own that outlasts End on the original.
 */
#include "engine/core/lifetime.h"

#include <gtest/gtest.h>

namespace {

TEST(LifetimeToken, HandlesReportTheOwnerGoneWhenItDiesEndsOrRenews) {
  engine::LifetimeToken::Handle outlived;
  {
    engine::LifetimeToken owner;
    outlived = owner.Watch();
    EXPECT_TRUE(outlived);
  }
  EXPECT_FALSE(outlived);

  engine::LifetimeToken token;
  auto first = token.Watch();
  token.Renew();
  EXPECT_FALSE(first) << "a new life ends the old handles";
  auto second = token.Watch();
  EXPECT_TRUE(second);
  const engine::LifetimeToken copy = token;
  token.End();
  EXPECT_FALSE(second);
  EXPECT_FALSE(token.Watch());
  EXPECT_TRUE(copy.Watch()) << "a copy lives on its own";
}

}  // namespace
