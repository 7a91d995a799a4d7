#include "board/model/board_kinds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using namespace board;

// The registry answers one kind per block kind and writes one list per file key at its own
// place; a second registration would silently win over the first.
TEST(BoardKinds, EachBlockKindAndEachFileKeyBelongsToOneKind) {
  std::set<EBlockType> types;
  std::set<std::string> keys;
  std::set<std::int32_t> places;
  for (const BoardKind* kind : BoardKinds()) {
    for (const BoardBlockKind& block : kind->blocks) {
      EXPECT_TRUE(types.insert(block.type).second) << kind->name << ": " << static_cast<int>(block.type);
      EXPECT_EQ(FindBlockKind(block.type), &block) << kind->name;
    }
    for (const LevelList& list : kind->levelLists) {
      EXPECT_TRUE(keys.insert(list.key).second) << kind->name << ": " << list.key;
      EXPECT_TRUE(places.insert(list.place).second) << kind->name << ": " << list.key;
    }
  }
}

}  // namespace
