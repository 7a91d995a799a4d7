#include "startup/content_patches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "startup/content_patch_fakes.h"

namespace {

using namespace config::testing;
using namespace startup;

class SavePatchesTest : public ::testing::Test {
 protected:
  FakeContentPackCache contentCache;
};

TEST_F(SavePatchesTest, Patch2040ClearsTheContentCachesOnly) {
  Patch2040 patch(contentCache);
  patch.ApplyPatch(std::string("2.0.39"), {});
  EXPECT_EQ(contentCache.calls, (std::vector<std::string>{"current", "all"}));
}

}  // namespace
