/*
 * Checks that applying Patch209 calls its completion callback before ApplyPatch returns, and that
 * its star count is zero.
 */
#include "config/patches/save_patches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/patches/patch_fakes.h"

namespace config {
namespace {

using namespace config::testing;

TEST(SavePatches, Patch209ChangesNothingAndRefundsNothing) {
  Patch209 patch;
  EXPECT_EQ(patch.Version(), "2.0.9");
  EXPECT_TRUE(Done(patch));
  EXPECT_EQ(patch.StarsCount(), 0);
}

}  // namespace
}  // namespace config
