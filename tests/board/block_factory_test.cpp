/*
 * Checks how blocks are created, covered by layers, damaged and described in the data files. Tests
 * build a BlockModelFactory from the game's content or from a small database written in place,
 * create a block, and compare its flags, health and colour with the expected ones. Layers are
 * pushed onto an existing block and peeled again with DealDamage, which reports the layer that was
 * hit. The last group passes JSON text through ParseBlockDatabases and checks either the values
 * read or the file and field named in the error.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <stdexcept>
#include <string>

#include "board/model/block_layers.h"
#include "board/model/block_model_factory.h"
#include "board/objects/roulette/roulette_layer.h"
#include "board_test_support.h"
#include "fakes/log_capture.h"

namespace {

using namespace board;
using board_test::ContentBlocks;

constexpr EBlockState SEL = EBlockState::ALLOW_SELECTION_FROM_INPUT;
constexpr EBlockState SWAP = EBlockState::CAN_BE_SWAPPED;
constexpr EBlockState GRAV = EBlockState::USES_GRAVITY;
constexpr EBlockState ACT = EBlockState::CAN_BE_ACTIVATED;
constexpr EBlockState DOUBLE = EBlockState::ALLOW_DOUBLE_TOUCH_FROM_INPUT;
constexpr EBlockState NEAR = EBlockState::FROM_MATCH_NEARBY;
constexpr EBlockState FREEZE = EBlockState::CAN_BE_FREEZE;

// Runs f and returns the text of the exception it throws. When nothing is thrown the result is
// empty, so a search for a word in it fails and the test notices the missing throw. Exceptions not
// derived from std::exception pass through.
std::string Message(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

// What a player expects of each kind the game's data lists.
struct KindCase {
  EBlockType type;
  // The table below fills these six flags by position. Two values swapped there still compile, so
  // keep this order and the column comment above the table in step.
  bool falls, swaps, selectable, activates, doubleTap, nearbyDamage;
};

// Carries no state of its own; it only ties the test body to the KindCase parameter.
class FactoryKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(FactoryKinds, CreatesTheKindWithItsDesignerFlags) {
  const KindCase c = GetParam();
  BlockModelFactory factory(ContentBlocks().factory);
  // Every kind gets the same health, colour and special, even kinds that have no use for them. The
  // factory is expected to store them unchanged, so a BOX made here reports CYAN and SMALL.
  auto block = factory.CreateBlock(c.type, {1, 2}, 3, EChipType::CYAN, EBombType::SMALL);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->CurrentType(), c.type);
  EXPECT_EQ(block->Position(), (Vector2Int{1, 2}));
  EXPECT_EQ(block->ModuleHealth(), 3);
  EXPECT_EQ(block->Chip(), EChipType::CYAN);
  EXPECT_EQ(block->Bomb(), EBombType::SMALL);
  // CreateBlock makes one bottom layer and nothing above it. That also holds for PLAID and
  // ROULETTE, which can be pushed as overlays too and then get their health by other rules.
  ASSERT_EQ(block->Behaviours().size(), 1u);
  const EBlockState s = block->State();
  EXPECT_EQ(HasFlags(s, GRAV), c.falls) << BlockTypeName(c.type);
  EXPECT_EQ(HasFlags(s, SWAP), c.swaps) << BlockTypeName(c.type);
  EXPECT_EQ(HasFlags(s, SEL), c.selectable) << BlockTypeName(c.type);
  EXPECT_EQ(HasFlags(s, ACT), c.activates) << BlockTypeName(c.type);
  EXPECT_EQ(HasFlags(s, DOUBLE), c.doubleTap) << BlockTypeName(c.type);
  EXPECT_EQ(HasFlags(s, NEAR), c.nearbyDamage) << BlockTypeName(c.type);
  // No kind may start with this flag set, whatever its data entry says.
  EXPECT_FALSE(HasFlags(s, EBlockState::MATCH_MERGING_NOW));
}

// type, falls, swaps, selectable, activates, double tap, damaged by a match next to it
INSTANTIATE_TEST_SUITE_P(Content, FactoryKinds,
                         ::testing::Values(KindCase{EBlockType::CHIP, true, true, true, false, false, false},
                                           KindCase{EBlockType::BOMB, true, true, true, true, true, false},
                                           KindCase{EBlockType::RAINBOW, true, true, true, true, true, false},
                                           KindCase{EBlockType::BOX, false, false, false, false, false, true},
                                           KindCase{EBlockType::DONUT, true, true, true, false, false, false},
                                           KindCase{EBlockType::CUP, false, false, false, false, false, true},
                                           KindCase{EBlockType::ITEM_IN_BOX, true, true, true, false, false, false},
                                           KindCase{EBlockType::SALVER, false, false, false, false, false, true},
                                           KindCase{EBlockType::JAM, false, false, false, false, false, true},
                                           KindCase{EBlockType::PLAID, false, false, false, false, false, false},
                                           KindCase{EBlockType::RIBBON, false, false, false, false, false, true},
                                           KindCase{EBlockType::MARK_GENERATOR, false, false, false, false, false,
                                                    true},
                                           KindCase{EBlockType::COLLECTOR, false, false, false, false, false, false},
                                           KindCase{EBlockType::CHOCOLATEDUCK, false, false, false, false, false, true},
                                           KindCase{EBlockType::DONUT_OLD, true, true, true, false, false, false},
                                           KindCase{EBlockType::COFFEEMACHINE, false, false, false, false, false, true},
                                           KindCase{EBlockType::MARSHMALLOW, true, true, true, false, false, false},
                                           KindCase{EBlockType::ICETIMEBOMB, true, true, true, false, false, false},
                                           KindCase{EBlockType::PANCAKES, true, true, true, false, false, false},
                                           KindCase{EBlockType::COCOS, false, false, false, false, false, true},
                                           KindCase{EBlockType::ICE_CREAM, false, false, false, false, false, true},
                                           KindCase{EBlockType::ROULETTE, false, false, false, false, false, false}),
                         [](const auto& info) { return std::string(BlockTypeName(info.param.type)); });

TEST(BlockModelFactory, ChipsAndSpecialsCanBeFrozenButNotObstacles) {
  BlockModelFactory factory(ContentBlocks().factory);
  for (EBlockType t : {EBlockType::CHIP, EBlockType::BOMB, EBlockType::RAINBOW})
    EXPECT_TRUE(HasFlags(factory.CreateBlock(t, {}, 1, EChipType::RED, EBombType::NONE)->State(), FREEZE));
  // ICETIMEBOMB can fall and be swapped like a chip, yet has no freeze flag, so the flag cannot be
  // derived from the other two.
  for (EBlockType t : {EBlockType::BOX, EBlockType::CUP, EBlockType::ICETIMEBOMB})
    EXPECT_FALSE(HasFlags(factory.CreateBlock(t, {}, 1, EChipType::RED, EBombType::NONE)->State(), FREEZE));
}

TEST(BlockModelFactory, CreateBlockFromRecordUsesItsFields) {
  BlockModelFactory factory(ContentBlocks().factory);
  // The record takes its values in the same order as the longer CreateBlock call: type, position,
  // health, colour, special.
  const BlockModelFactoryData data(EBlockType::BOMB, {3, 4}, 1, EChipType::NONE, EBombType::AIRPLANE);
  auto block = factory.CreateBlock(data);
  EXPECT_EQ(block->CurrentType(), EBlockType::BOMB);
  EXPECT_EQ(block->Bomb(), EBombType::AIRPLANE);
  EXPECT_EQ(block->Position(), (Vector2Int{3, 4}));
}

TEST(BlockModelFactory, KindWithoutEntryThrowsNamingBlockTypeTheKindAndTheFile) {
  BlockModelFactory factory(ContentBlocks().factory);
  // ICE exists as an overlay but has no entry of its own in the content, so it cannot be created
  // as a block by itself. The message has to lead a designer to the kind and to the file to edit.
  const std::string m = Message([&] { factory.CreateBlock(EBlockType::ICE, {}, 1, EChipType::NONE, EBombType::NONE); });
  EXPECT_NE(m.find("blockType"), std::string::npos) << m;
  EXPECT_NE(m.find("ICE"), std::string::npos) << m;
  EXPECT_NE(m.find("blocks.json"), std::string::npos) << m;
  // MARK is in the same position as ICE: it can cover a block but not stand alone.
  EXPECT_THROW(factory.CreateBlock(EBlockType::MARK, {}, 1, EChipType::NONE, EBombType::NONE), std::out_of_range);
}

TEST(BlockModelFactory, DuplicateKindIsLoggedAndItsFirstEntryKept) {
  BlockModelFactoryDatabaseAsset db;
  // The two entries carry different flags, so the state of the created chip shows which one was
  // kept: SEL means the first.
  db._itemBlockModelFactory = {{EBlockType::CHIP, SEL}, {EBlockType::CHIP, SWAP}};
  // The log has to be capturing before the factory is built, because the constructor is what
  // reports the repeated kind.
  fakes::ErrorLog log;
  BlockModelFactory factory(db);
  EXPECT_TRUE(log.OneLineWith({"BlockModelFactory", "CHIP", "listed twice"})) << log.All();
  EXPECT_EQ(factory.CreateBlock(EBlockType::CHIP, {}, 1, EChipType::RED, EBombType::NONE)->State(), SEL);
}

TEST(BlockModelFactory, CoveringNoBlockIsRefused) {
  BlockModelFactory factory(ContentBlocks().factory);
  fakes::ErrorLog log;
  // A null block is answered with null and a log line, not with an exception, unlike a kind that
  // has no entry or is no overlay.
  EXPECT_EQ(factory.CreateBlockWithModel(nullptr, EBlockType::ICE, 1), nullptr);
  EXPECT_TRUE(log.OneLineWith({"BlockModelFactory", "ICE"})) << log.All();
}

// Overlays pushed by the factory: what the covered chip shows while the layer lasts.
struct OverlayCase {
  EBlockType layer;
  // The health asked for. It may differ from layerHealth, the health the pushed layer really
  // shows: PLAID asked for 7 and MARK asked for 9 both show 1.
  std::int32_t health;
  EConvertBuilderOrder order;
  std::int32_t layerHealth;
  // When set, Chip reads NONE while the layer is on top, although the chip underneath keeps its
  // colour.
  bool hidesColour;
  EBlockState stateShown;  // over a chip with the game's chip flags
};

// Like FactoryKinds, it only binds the parameter type.
class FactoryOverlays : public ::testing::TestWithParam<OverlayCase> {};

TEST_P(FactoryOverlays, PushesTheLayerOnTop) {
  const OverlayCase c = GetParam();
  BlockModelFactory factory(ContentBlocks().factory);
  auto chip = factory.CreateBlock(EBlockType::CHIP, {0, 0}, 1, EChipType::ORANGE, EBombType::NONE);
  auto same = factory.CreateBlockWithModel(chip, c.layer, c.health);
  // The layer goes onto the block that was passed in, and the same pointer comes back; pointers
  // held elsewhere therefore see the covered state at once.
  EXPECT_EQ(same, chip);
  ASSERT_EQ(chip->Behaviours().size(), 2u);
  EXPECT_EQ(chip->Current().Order(), c.order);
  // Behaviours run from bottom to top: front is the chip itself, and the current layer points down
  // to it as its child.
  EXPECT_EQ(chip->Current().Child(), chip->Behaviours().front().get());
  EXPECT_EQ(chip->CurrentType(), c.layer);
  EXPECT_EQ(chip->ModuleHealth(), c.layerHealth);
  EXPECT_EQ(chip->Chip(), c.hidesColour ? EChipType::NONE : EChipType::ORANGE);
  EXPECT_EQ(chip->State(), c.stateShown);
}

// Takes the first factory entry as the chip's, so CHIP has to stay first in the content list or
// the expected states below refer to another kind.
const EBlockState kChip = ContentBlocks().factory._itemBlockModelFactory.front()._state;
// Ice is the one cover that removes selection, swapping and freezing but leaves gravity, so an
// iced chip still falls. Chain, box and plaid also hold it in place. A mark changes no flag. The
// roulette does not filter the chip's flags but shows those of its own entry, and in the content
// that entry has none.
INSTANTIATE_TEST_SUITE_P(
    Content, FactoryOverlays,
    ::testing::Values(
        OverlayCase{EBlockType::ICE, 5, EConvertBuilderOrder::Ice, 5, false, kChip & ~(SEL | SWAP | FREEZE)},
        OverlayCase{EBlockType::CHAIN, 2, EConvertBuilderOrder::Chain, 2, false, kChip & ~(SEL | SWAP | GRAV | FREEZE)},
        OverlayCase{EBlockType::BOX_WITH_ITEM, 3, EConvertBuilderOrder::BoxWithItem, 3, true,
                    kChip & ~(SEL | SWAP | GRAV | FREEZE)},
        OverlayCase{EBlockType::PLAID, 7, EConvertBuilderOrder::Plaid, 1, true, kChip & ~(SEL | SWAP | GRAV | FREEZE)},
        OverlayCase{EBlockType::MARK, 9, EConvertBuilderOrder::Mark, 1, false, kChip},
        OverlayCase{EBlockType::ROULETTE, 1, EConvertBuilderOrder::Roulette, std::numeric_limits<std::int32_t>::max(), true,
                    EBlockState::NONE}),
    [](const auto& info) { return std::string(BlockTypeName(info.param.layer)); });

TEST(BlockModelFactory, NonOverlayKindPushesNothing) {
  BlockModelFactory factory(ContentBlocks().factory);
  auto chip = factory.CreateBlock(EBlockType::CHIP, {0, 0}, 1, EChipType::RED, EBombType::NONE);
  // BOX has an entry as a block but is no overlay, so the call throws. The check after it makes
  // sure the chip is not left with a half-added layer.
  EXPECT_THROW(factory.CreateBlockWithModel(chip, EBlockType::BOX, 1), std::out_of_range);
  EXPECT_EQ(chip->Behaviours().size(), 1u);
}

TEST(BlockModelFactory, RouletteTakesItsFlagsFromTheRouletteEntry) {
  BlockModelFactoryDatabaseAsset db;
  // The flags of the two entries do not overlap, so reading GRAV alone proves that the roulette
  // shows its own entry and nothing of the chip's.
  db._itemBlockModelFactory = {{EBlockType::CHIP, SEL | SWAP}, {EBlockType::ROULETTE, GRAV}};
  BlockModelFactory factory(db);
  auto chip = factory.CreateBlock(EBlockType::CHIP, {0, 0}, 1, EChipType::RED, EBombType::NONE);
  factory.CreateBlockWithModel(chip, EBlockType::ROULETTE, 1);
  EXPECT_EQ(chip->State(), GRAV);
  chip->SetState(ACT);  // kept by the intact roulette itself
  EXPECT_EQ(chip->State(), ACT);
  // SetState reached only the layer on top; the chip underneath still has the flags it was created
  // with.
  EXPECT_EQ(chip->Behaviours().front()->State(), SEL | SWAP);
}

// ---- layer damage ----

std::shared_ptr<IBlockModel> CoveredChip(EBlockType layer, std::int32_t health) {
  // One factory is built on the first call and shared by later ones. The purple chip under the
  // layer has health 1, which the damage tests below rely on.
  static BlockModelFactory factory(ContentBlocks().factory);
  auto chip = factory.CreateBlock(EBlockType::CHIP, {0, 0}, 1, EChipType::PURPLE, EBombType::NONE);
  return factory.CreateBlockWithModel(chip, layer, health);
}

TEST(BlockLayers, IceCreatedThickFallsToMaxHealthOnFirstHit) {
  auto block = CoveredChip(EBlockType::ICE, 5);
  // A hit of 1 on health 5 would leave 4, but ice is cut down to its maximum of 3 once damaged.
  // The next hit counts normally, 3 - 1 = 2.
  EXPECT_EQ(block->DealDamage(1).ModuleHealth, 3);
  EXPECT_EQ(block->DealDamage(1).ModuleHealth, 2);
}

TEST(BlockLayers, ChainPeelsWithoutHurtingTheChip) {
  auto block = CoveredChip(EBlockType::CHAIN, 1);
  // Damage of 3 meets a chain of health 1. The other 2 are lost and do not reach the chip, which
  // is uncovered with its health of 1 intact.
  const BlockDamageInfo info = block->DealDamage(3);
  EXPECT_EQ(info.DamagedModule, EBlockType::CHAIN);
  EXPECT_EQ(info.ModuleHealth, 0);
  // HasSubmodule tells that something remains under the broken layer, so this blow did not finish
  // the block.
  EXPECT_TRUE(info.HasSubmodule);
  EXPECT_EQ(block->CurrentType(), EBlockType::CHIP);
  EXPECT_EQ(block->ModuleHealth(), 1);
}

TEST(BlockLayers, BoxWithItemHidesColourAndSpecialUntilEmptied) {
  BlockModelFactory factory(ContentBlocks().factory);
  auto bomb = factory.CreateBlock(EBlockType::BOMB, {0, 0}, 1, EChipType::RED, EBombType::VERTICAL);
  factory.CreateBlockWithModel(bomb, EBlockType::BOX_WITH_ITEM, 2);
  EXPECT_EQ(bomb->Chip(), EChipType::NONE);
  EXPECT_EQ(bomb->Bomb(), EBombType::NONE);
  // The total adds the layers up: 2 for the box and 1 for the bomb inside.
  EXPECT_EQ(bomb->TotalHealth(), 3);
  bomb->DealDamage(1);
  // One hit leaves the box at 1, and it keeps hiding the special until the second hit brings it to
  // 0.
  EXPECT_EQ(bomb->Bomb(), EBombType::NONE);
  bomb->DealDamage(1);
  EXPECT_EQ(bomb->Chip(), EChipType::RED);
  EXPECT_EQ(bomb->Bomb(), EBombType::VERTICAL);
  EXPECT_EQ(bomb->CurrentType(), EBlockType::BOMB);
}

TEST(BlockLayers, MarkedChipLosesMarkWithTheChip) {
  auto block = CoveredChip(EBlockType::MARK, 0);
  int markEvents = 0;
  // Subscribes to the layer on top at this moment, the mark, and not to the block as a whole;
  // damage to the chip does not count here.
  auto s = block->Current().OnModuleDamaged.Subscribe([&](IBlockModelBehaviour&) { ++markEvents; });
  EXPECT_EQ(block->CurrentType(), EBlockType::MARK);
  EXPECT_EQ(block->Chip(), EChipType::PURPLE);
  const BlockDamageInfo info = block->DealDamage(1);
  // The mark lets the blow through, so the chip is the module reported, at health 0 and with
  // nothing beneath it.
  EXPECT_EQ(info.DamagedModule, EBlockType::CHIP);
  EXPECT_EQ(info.ModuleHealth, 0);
  EXPECT_FALSE(info.HasSubmodule);
  EXPECT_EQ(markEvents, 0);
  // The mark has left the stack together with the blow, without raising its own event, and the
  // chip's layer is the current one again.
  EXPECT_EQ(&block->Current(), block->Behaviours().front().get());
}

TEST(BlockLayers, RouletteOnlyFallsToItsOwnBlow) {
  auto block = CoveredChip(EBlockType::ROULETTE, 1);
  int events = 0;
  auto s = block->Current().OnModuleDamaged.Subscribe([&](IBlockModelBehaviour&) { ++events; });
  // For a chip of health 1 the sum is 2147483647 + 1, which reads as -2147483648. Code that
  // compares TotalHealth must not take a negative value for a dead block.
  EXPECT_LT(block->TotalHealth(), 0);  // the largest int32 plus the chip wraps
  // Even one less than the full amount changes nothing: health stays at the maximum and damage
  // does not add up over several hits.
  for (std::int32_t amount : {1, 100, std::numeric_limits<std::int32_t>::max() - 1}) {
    const BlockDamageInfo info = block->DealDamage(amount);
    EXPECT_EQ(info.DamagedModule, EBlockType::ROULETTE);
    EXPECT_EQ(info.ModuleHealth, std::numeric_limits<std::int32_t>::max());
    EXPECT_TRUE(info.HasSubmodule);
  }
  EXPECT_EQ(events, 0);
  // Only a single blow of the full maximum removes the layer. It raises the event once and leaves
  // the chip below unhurt.
  EXPECT_EQ(block->DealDamage(std::numeric_limits<std::int32_t>::max()).ModuleHealth, 0);
  EXPECT_EQ(events, 1);
  EXPECT_EQ(block->CurrentType(), EBlockType::CHIP);
  EXPECT_EQ(block->TotalHealth(), 1);
}

TEST(BlockLayers, PlaidHasOneHealthAndReportsATotalOfOne) {
  auto block = CoveredChip(EBlockType::PLAID, 7);
  // Adding the layers would give 1 + 1 = 2, but a plaid block reports 1, so its total does not
  // count the chip underneath.
  EXPECT_EQ(block->TotalHealth(), 1);
  EXPECT_EQ(block->CurrentType(), EBlockType::PLAID);
  // The plaid takes the whole blow of 4 although it has health 1; the surplus does not pass to the
  // chip.
  const BlockDamageInfo info = block->DealDamage(4);
  EXPECT_EQ(info.DamagedModule, EBlockType::PLAID);
  EXPECT_EQ(info.ModuleHealth, 0);
  EXPECT_TRUE(info.HasSubmodule);
  EXPECT_EQ(block->CurrentType(), EBlockType::CHIP);
  EXPECT_EQ(block->Chip(), EChipType::PURPLE);
}

TEST(BlockLayers, ChipUnderIceAndChainShowsBothInStackOrder) {
  BlockModelFactory factory(ContentBlocks().factory);
  auto chip = factory.CreateBlock(EBlockType::CHIP, {0, 0}, 1, EChipType::BLUE, EBombType::NONE);
  factory.CreateBlockWithModel(chip, EBlockType::ICE, 1);
  factory.CreateBlockWithModel(chip, EBlockType::CHAIN, 2);
  // Chain 2, ice 1 and chip 1 make 4, so four hits of 1 are needed to go through the stack.
  EXPECT_EQ(chip->TotalHealth(), 4);
  // The chain was pushed last and lies on top, so it takes the first two hits before the ice is
  // touched.
  EXPECT_EQ(chip->DealDamage(1).DamagedModule, EBlockType::CHAIN);
  EXPECT_EQ(chip->DealDamage(1).DamagedModule, EBlockType::CHAIN);
  EXPECT_EQ(chip->CurrentType(), EBlockType::ICE);
  EXPECT_FALSE(HasFlags(chip->State(), SWAP));
  EXPECT_TRUE(HasFlags(chip->State(), GRAV));  // ice lets the chip fall
  EXPECT_EQ(chip->DealDamage(1).DamagedModule, EBlockType::ICE);
  EXPECT_EQ(chip->CurrentType(), EBlockType::CHIP);
  EXPECT_EQ(chip->DealDamage(1).DamagedModule, EBlockType::CHIP);
}

// ---- designer data ----

TEST(BlockData, ContentListsEveryKindTheLevelBuildersCreate) {
  BlockModelFactory factory(ContentBlocks().factory);
  // These kinds need an entry in the content, because CreateBlock throws for a kind without one
  // and a level that uses it could not be built.
  for (EBlockType t : {EBlockType::CHIP, EBlockType::BOMB, EBlockType::RAINBOW, EBlockType::BOX, EBlockType::DONUT,
                       EBlockType::CUP, EBlockType::ITEM_IN_BOX, EBlockType::ICE_CREAM, EBlockType::ROULETTE,
                       EBlockType::PLAID, EBlockType::SALVER, EBlockType::MARK_GENERATOR, EBlockType::COLLECTOR}) {
    EXPECT_NO_THROW(factory.CreateBlock(t, {}, 1, EChipType::NONE, EBombType::NONE)) << BlockTypeName(t);
  }
}

TEST(BlockData, ContentTimingsAreReadAndNotNegative) {
  const auto& s = ContentBlocks().settings;
  // The destroy time has to be above zero, while the lock times may be exactly zero.
  EXPECT_GT(s._destroyTime, 0.0f);
  EXPECT_GE(s._lockDamageTimeDefault, 0.0f);
  EXPECT_FALSE(s._lockPositionBlockModelTime.empty());
  for (const auto& t : s._lockDamageBlockModelTime) EXPECT_GE(t.Time(), 0.0f);
}

// A piece of a document without outer braces; BlockText adds them. The times are all valid zeros,
// so an error in a test built on it comes from the entries or from a value the test replaces.
const char* kTimings = R"("BlockModelSettingsDatabaseAsset":{"_destroyTime":0,"_plaidTime":0,)"
                       R"("_bonusMatchTime":0,"_activeIceBombTime":0,"_activeRainbowTime":0,"_rouletteTime":0,)"
                       R"("_goalTryMatchBlockTime":0,"_lockDamageTimeDefault":0,"_lockDamageRoulette":0,)"
                       R"("_afterDestoyTurtleTime":0,"_targetAfterMarmaladeTime":0})";

// Wraps the given entries in a complete document. Several entries go into one string, separated by
// commas, as the duplicate case does.
std::string BlockText(const std::string& entries) {
  return std::string(R"({"BlockModelFactoryDatabaseAsset":{"_itemBlockModelFactory":[)") + entries + "]}," + kTimings +
         "}";
}

// The roulette reads its own two times from the block settings: they arrive, and a bad one
// is refused by its name.
TEST(BlockData, AKindsOwnTimesAreReadAndRefusedByName) {
  EXPECT_FLOAT_EQ(ContentBlocks().settings._rouletteTime, 0.15f);
  EXPECT_FLOAT_EQ(ContentBlocks().settings._lockDamageRoulette, 0.5f);
  std::string text = BlockText(R"({"_module":0,"_state":0})");
  // 23 is the length of the replaced text, from the opening quote to the 0. If the key or its
  // value in kTimings changes, this number has to change with it, or the result is no longer the
  // intended JSON.
  text.replace(text.find(R"("_lockDamageRoulette":0)"), 23, R"("_lockDamageRoulette":-1)");
  const auto read = ParseBlockDatabases(text, "inline");
  ASSERT_FALSE(read);
  // The field is the full path, section and key joined by a dot, so the same key name in another
  // section could not be confused with it.
  EXPECT_EQ(read.Error().field, "BlockModelSettingsDatabaseAsset._lockDamageRoulette");
}

TEST(BlockData, FlagsReadAsNamesOrAsTheirNumber) {
  // The number 2204 is 2048 + 128 + 16 + 8 + 4, five set bits for the five flags expected of the
  // first entry. The kind can be written either way too: 0 reads as CHIP.
  const auto read = ParseBlockDatabases(
      BlockText(R"({"_module":0,"_state":2204},{"_module":"BOX","_state":["FROM_MATCH_NEARBY","USES_GRAVITY"]})"),
      "inline");
  ASSERT_TRUE(read) << read.Error().Text();
  const BlockDatabases& db = *read;
  ASSERT_EQ(db.factory._itemBlockModelFactory.size(), 2u);
  EXPECT_EQ(db.factory._itemBlockModelFactory[0]._module, EBlockType::CHIP);
  EXPECT_EQ(db.factory._itemBlockModelFactory[0]._state, SEL | SWAP | GRAV | EBlockState::SWAP_WITH_COLLECTOR | FREEZE);
  EXPECT_EQ(db.factory._itemBlockModelFactory[1]._module, EBlockType::BOX);
  // The names in the list are combined into one value, so the order in which they are written does
  // not matter.
  EXPECT_EQ(db.factory._itemBlockModelFactory[1]._state, NEAR | GRAV);
}

struct BadData {
  const char* name;
  // JSON for the entries alone; BlockText puts the rest of the document around it.
  const char* entries;
  const char* mustName;  // besides the file
};

// Binds BadData to the test below and holds nothing itself.
class BlockDataErrors : public ::testing::TestWithParam<BadData> {};

TEST_P(BlockDataErrors, NameTheFileAndTheKind) {
  const BadData c = GetParam();
  const std::string text = BlockText(c.entries);
  const auto read = ParseBlockDatabases(text, "levels/blocks-under-test.json");
  ASSERT_FALSE(read);
  // The text comes from memory, so the name passed as the second argument is the only source of
  // the file name in the error.
  EXPECT_EQ(read.Error().file, "levels/blocks-under-test.json");
  EXPECT_NE(read.Error().Text().find(c.mustName), std::string::npos) << read.Error().Text();
}

// When the kind itself is readable the error names it; a fractional kind has no name, so the path
// of the entry is expected instead. The duplicate is written once as CHIP and once as 0, which
// shows that kinds are compared after reading. The parser refuses such data, whereas the factory,
// given a database directly, logs it and keeps the first entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlockDataErrors,
    ::testing::Values(BadData{"UnknownFlag", R"({"_module":"BOX","_state":["FALLS"]})", "BOX"},
                      BadData{"UnknownFlagNumber", R"({"_module":"CUP","_state":2})", "CUP"},
                      BadData{"MissingState", R"({"_module":"DONUT"})", "DONUT"},
                      BadData{"UnknownKind", R"({"_module":"TOASTER","_state":[]})", "TOASTER"},
                      BadData{"UnknownKindNumber", R"({"_module":99,"_state":[]})", "99"},
                      BadData{"FractionalKind", R"({"_module":3.5,"_state":[]})", "_itemBlockModelFactory[0]._module"},
                      BadData{"Duplicate", R"({"_module":"CHIP","_state":[]},{"_module":0,"_state":[]})", "CHIP"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BlockData, MissingFileAndMissingTimingAreClearErrors) {
  // A file that cannot be opened comes back as an error value with the path in it, not as an
  // exception.
  const auto missing = LoadBlockDatabases("/nonexistent/blocks.json");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.Error().file, "/nonexistent/blocks.json");
  // The remaining times are absent as well, but the error has to name the negative _destroyTime.
  // The empty list of kinds before it is not what gets reported.
  const auto negative = ParseBlockDatabases(R"({"BlockModelFactoryDatabaseAsset":{"_itemBlockModelFactory":[]},
                            "BlockModelSettingsDatabaseAsset":{"_destroyTime":-1}})",
                                            "x.json");
  ASSERT_FALSE(negative);
  EXPECT_EQ(negative.Error().file, "x.json");
  EXPECT_EQ(negative.Error().field, "BlockModelSettingsDatabaseAsset._destroyTime");
  // Text that is not JSON has no field to name, so only the file is checked.
  const auto broken = ParseBlockDatabases("{not json", "x.json");
  ASSERT_FALSE(broken);
  EXPECT_EQ(broken.Error().file, "x.json");
}

}  // namespace
