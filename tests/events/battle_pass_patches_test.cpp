/*
 * Applies a save patch to a battle pass storage and checks that a running season is stopped only
 * when the clock is strictly past its saved finish.
 */
#include "events/battle_pass/model/battle_pass_patches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/patches/patch_fakes.h"
#include "events/battle_pass/model/battle_pass_storage.h"

namespace battle_pass_patches_test {

using namespace config::testing;
using namespace events;

class SavePatchesTest : public ::testing::Test {
 protected:
  events::BattlePassStorage battlePass;
  FakeClock clock;
};

TEST_F(SavePatchesTest, Patch20361StopsASeasonWhoseFinishHasPassed) {
  Patch20361 patch(battlePass, clock);
  battlePass.SetIsRunning(true);
  battlePass.SetFinishDate(clock.now.AddDays(1));
  // One patch object is applied three times, so the outcome must follow the current dates and not
  // an earlier run.
  patch.ApplyPatch(std::string("2.0.36"), {});
  EXPECT_TRUE(battlePass.IsRunning());

  battlePass.SetFinishDate(clock.now);  // now minus finish is 0: not after
  patch.ApplyPatch(std::string("2.0.36"), {});
  EXPECT_TRUE(battlePass.IsRunning());

  // One second past is enough.
  battlePass.SetFinishDate(clock.now.AddSeconds(-1));
  patch.ApplyPatch(std::string("2.0.36"), {});
  EXPECT_FALSE(battlePass.IsRunning());
}

}  // namespace battle_pass_patches_test
