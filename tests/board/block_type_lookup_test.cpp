/*
 * Checks the lookup from block type to implementation, which is built from a list of pointers and
 * asks each entry for its target type.
 */
#include "board/model/block_type_lookup.h"

#include <gtest/gtest.h>

namespace {

using board::EBlockType;

struct Activation : board::ITargetBlockType {
  Activation(EBlockType t, int i) : type(t), id(i) {}
  EBlockType TargetBlock() const override { return type; }
  EBlockType type;
  int id;
};

// List order decides between duplicates: entry 3 replaces entry 1, the box between them is
// unaffected, and an unlisted type gives null.
TEST(InterfaceStorageByBlockTemplate, LaterImplementationForABlockTypeWins) {
  Activation first(EBlockType::COFFEEMACHINE, 1), box(EBlockType::BOX, 2), second(EBlockType::COFFEEMACHINE, 3);
  board::InterfaceStorageByBlockTemplate<Activation> storage({&first, &box, &second});
  EXPECT_EQ(storage.TryGet(EBlockType::COFFEEMACHINE), &second);
  EXPECT_EQ(storage.TryGet(EBlockType::BOX), &box);
  EXPECT_EQ(storage.TryGet(EBlockType::CHIP), nullptr);
}

}  // namespace
