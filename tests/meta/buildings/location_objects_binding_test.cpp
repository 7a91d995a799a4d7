// The home world's object lists as the location-objects installer binds them: empty
// references are dropped, the rest keep their order, and the log counts what was dropped.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/di/container.h"
#include "fakes/log_capture.h"
#include "meta/buildings/presentation/location_objects.h"

namespace {

struct PlacedThing {
  int id = 0;
};

TEST(LocationObjectsBinding, EmptyReferencesAreDroppedFromTheBoundListAndCountedInOneErrorLine) {
  PlacedThing a{1}, b{2}, c{3};
  engine::di::Scope scope("LocationObjects");
  fakes::LogCapture log(engine::LogLevel::Error);
  meta::ValidateAndBindObjects(scope, "PlacedThing", std::vector<PlacedThing*>{&a, nullptr, &b, nullptr, &c});

  const auto& bound = scope.Resolve<meta::SceneObjectList<PlacedThing>>().objects;
  EXPECT_EQ(bound, (std::vector<PlacedThing*>{&a, &b, &c}));
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines.front().find("Objects type PlacedThing null objects count: 2"), std::string::npos)
      << log.lines.front();
}

TEST(LocationObjectsBinding, AListWithoutEmptyReferencesIsBoundWholeAndLogsNothing) {
  PlacedThing a{1}, b{2};
  engine::di::Scope scope("LocationObjects");
  fakes::LogCapture log(engine::LogLevel::Error);
  meta::ValidateAndBindObjects(scope, "PlacedThing", std::vector<PlacedThing*>{&a, &b});

  EXPECT_EQ(scope.Resolve<meta::SceneObjectList<PlacedThing>>().objects, (std::vector<PlacedThing*>{&a, &b}));
  EXPECT_TRUE(log.lines.empty());
}

}  // namespace
