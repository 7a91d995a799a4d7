// Marks of the room event in levels: which new chip blocks get one (chance, cap, start
// count, replacement), how a hit collects one, and the counter the marks panel shows.
#include "events/room/level/event_room_marks.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "board/fakes/board_view_fakes.h"
#include "board/fakes/damage_fakes.h"
#include "board/fakes/host_fakes.h"
#include "board/fakes/outcome_fakes.h"
#include "board/model/block_layers.h"
#include "board/model/block_model.h"
#include "events/event_room_level_support.h"
#include "events/room/level/presentation/event_room_mark_views.h"

namespace event_room_marks_test {

using board::EBlockState;
using board::EBlockType;
using board::EBombType;
using board::EChipType;
using board::ECoreType;
using board::Vector2Int;
using namespace events;

// Runs the room event's mark code against a fake board. Most tests build a MarksLevel, set the
// mark settings and the started flag, then call Load, which places the first blocks as a level
// being built; blocks placed after that count as play. Put, Hit and Kill raise the board's events,
// and the assertions read the mark set, the views the generator shows and the number of random
// draws taken. The later tests add listeners on top of the same scene, for hint copies and for the
// counter, and the last one checks draw order in a real engine scene.
std::shared_ptr<board::BlockModel> Block(EChipType chip = EChipType::RED, EBlockType type = EBlockType::CHIP,
                                         std::int32_t health = 1) {
  return std::make_shared<board::BlockModel>(type, EBlockState::USES_GRAVITY, chip, Vector2Int{1, 1}, EBombType::NONE,
                                             health);
}

// Fixes the level's core type for the controller; number, name and next level are constants. The
// type decides whether marks are made at all: in the cases below Story and Sandbox levels get
// them, Chain and Train levels get none.
struct CoreOf : board::ILevelContextProvider {
  explicit CoreOf(ECoreType type) : core(type) {}
  ECoreType CoreType() const override { return core; }
  std::int32_t GetLevelNumber() override { return 2; }
  std::string GetLevelName() override { return "QZ_2"; }
  std::optional<std::string> GetNextCoreLevel() override { return std::nullopt; }
  ECoreType core;
};

// The level scene's marks over a board that only announces its blocks.
struct MarksLevel {
  explicit MarksLevel(ECoreType core = ECoreType::Story) : context(core) {}

  // Blocks are put between the loading start and the loading end, so the start count limits them;
  // blocks put after the end are not held to it. Both the controller and the mark set are cleared
  // before the first new block arrives. `blocks` is not cleared, so after a second Load the
  // indices and view positions carry on from the earlier ones.
  void Load(int blocks) {
    controller.OnLevelLoadingStart();
    generator.OnLevelLoadingStart();
    controller.Clear();
    marks.Clear();
    for (int i = 0; i < blocks; ++i) Put();
    controller.OnLevelLoadingEnd();
  }
  // A new chip with its view, as the board view makes it before the marks see it.
  board::BlockModel& Put(std::shared_ptr<board::BlockModel> block = Block()) {
    // Stored before the view is added, so the size already includes this block: the first one
    // stands at x = 1, the second at x = 2. The stored pointer also keeps the returned reference
    // valid after Kill.
    blocks.push_back(block);
    view.AddView(*block, {static_cast<int>(blocks.size()), 0});
    level.PutBlock(block);
    return *block;
  }
  // Compares addresses, because blocks made by Block() all share the cell {1, 1} and could not be
  // told apart by position.
  bool Marked(const board::IBlockModel& block) const {
    for (const auto& mark : marks.AllData())
      if (&mark->BlockModel() == &block) return true;
    return false;
  }
  // A hit: the damage is dealt, reported, and a block without health dies.
  void Hit(board::BlockModel& block) {
    // Health drops before the event is raised, so a listener sees what the hit left. The event
    // must also come before Kill: a mark whose block is destroyed first goes uncounted.
    const auto info = block.DealDamage(1);
    damage.OnBlockDamage.Raise(block, info);
    if (block.TotalHealth() == 0) Kill(block);
  }
  // The destroy event goes out while the view still exists, and the view is removed after it. The
  // model itself lives on in `blocks`.
  void Kill(board::BlockModel& block) {
    level.OnBlockDestroy.Raise(block);
    view.RemoveView(block);
  }

  // Members are built in this order and destroyed in reverse, so whatever the controller, the
  // factories and the generator are handed must stay declared above them.
  testing_room::RoomEventStandIn room;
  CoreOf context;
  board::testing::RecordLevelModel level;
  board::testing::ScriptedSeedRandom random;
  board::testing::FakeLevelView view;
  board_fakes::SilentDamageController damage;
  engine::TemplateLibrary& templates = testing_room::MarkTemplates();
  board::LevelDataModel<IEventRoomMarkModel> marks;
  // The controller is the part given the settings, the random source and the event's record. The
  // generator below shares its mark set and adds the view side, which is why tests check both
  // AllData() and ShownMarks().
  EventRoomMarksController controller{context, level, marks, room.Config(), random, room.Storage()};
  EventRoomCoreMarkViewFactory markViews{templates, testing_room::kMarkTemplate};
  EventRoomCoreMarkFactory markFactory{markViews, view};
  EventRoomMarkGenerator generator{marks, markFactory, view, level, damage};
  std::vector<std::shared_ptr<board::BlockModel>> blocks;
};

TEST(EventRoomMarks, DropByChanceCapAndStartCountFromTheSeededSource) {
  struct Case {
    const char* name;
    bool started;
    ECoreType core;
    float chance;
    int cap;
    int startCount;
    std::vector<double> draws;  // the board's seeded draws, in order (0 once spent)
    int built;                  // blocks placed while the level is built
    int later;                  // blocks placed in play
    int marksBuilt;
    int marksTotal;
    // Shows whether a block was refused before or after its draw. Past the start count blocks
    // still draw: the chest level marks 2 of 6 blocks and takes 6 draws. Past the cap they do not:
    // with cap 3, 12 blocks take 4 draws.
    int drawsTaken;
  };
  const std::vector<Case> cases = {
      {"not started", false, ECoreType::Story, 100, 0, 10, {}, 6, 4, 0, 0, 0},
      {"chain level", true, ECoreType::Chain, 100, 0, 10, {}, 6, 4, 0, 0, 0},
      {"train level", true, ECoreType::Train, 100, 0, 10, {}, 6, 4, 0, 0, 0},
      {"chest level", true, ECoreType::Sandbox, 100, 0, 2, {}, 6, 0, 2, 2, 6},
      // The cap is compared before the count grows: cap 3 gives four marks.
      {"cap 3", true, ECoreType::Story, 100, 3, 10, {}, 8, 4, 4, 4, 4},
      // No cap: the start count while building, then every eligible new block.
      {"no cap", true, ECoreType::Story, 100, 0, 2, {}, 5, 3, 2, 5, 8},
      // A draw of 0.5 is 50 percent, over a chance of 40; 0.4 is not over it.
      {"chance 40", true, ECoreType::Story, 40, 0, 10, {0.5, 0.4, 0.39, 0.9}, 4, 0, 2, 2, 4},
      // A chance of 0 passes only on a draw of exactly 0.
      {"chance 0", true, ECoreType::Story, 0, 0, 10, {0.01, 0.0, 0.2}, 3, 0, 1, 1, 3},
  };
  for (const auto& c : cases) {
    // A fresh scene per case, so marks and draws count from zero.
    MarksLevel scene(c.core);
    scene.room.SetMarks(c.chance, c.cap, c.startCount);
    scene.room.SetStarted(c.started);
    scene.random.values = c.draws;
    scene.Load(c.built);
    // Read before the later blocks are put, to separate the start count's effect from play: the
    // "no cap" row has 2 marks here and 5 after three more blocks.
    EXPECT_EQ(static_cast<int>(scene.marks.AllData().size()), c.marksBuilt) << c.name;
    for (int i = 0; i < c.later; ++i) scene.Put();
    EXPECT_EQ(static_cast<int>(scene.marks.AllData().size()), c.marksTotal) << c.name;
    EXPECT_EQ(scene.random.draws, c.drawsTaken) << c.name;
    EXPECT_EQ(scene.generator.ShownMarks(), static_cast<std::size_t>(c.marksTotal)) << c.name;
  }
}

TEST(EventRoomMarks, OnlyChipsThatShowAColourAllTheWayDownAreMarked) {
  MarksLevel scene;
  // A start count of 0 does not hold these blocks back, since Load(0) has already ended the
  // building phase. With no scripted values the draws are 0 and pass, so eligibility alone
  // decides.
  scene.room.SetMarks(100, 0, 0);
  scene.room.SetStarted(true);
  scene.Load(0);
  auto bomb = Block(EChipType::NONE, EBlockType::BOMB);
  auto box = Block(EChipType::NONE, EBlockType::BOX);
  // Has a colour, unlike the bomb and the box, so it is refused for its type and not for a missing
  // chip.
  auto timeBomb = Block(EChipType::BLUE, EBlockType::ICETIMEBOMB);
  auto iced = Block(EChipType::GREEN);
  iced->AddBehaviour(std::make_unique<board::BlockModelIceBehaviour>(1));
  auto chip = Block(EChipType::YELLOW);
  for (const auto& block : {bomb, box, timeBomb, iced, chip}) scene.Put(block);
  EXPECT_FALSE(scene.Marked(*bomb));
  EXPECT_FALSE(scene.Marked(*box));
  EXPECT_FALSE(scene.Marked(*timeBomb));
  EXPECT_TRUE(scene.Marked(*iced)) << "ice shows the chip's colour below";
  EXPECT_TRUE(scene.Marked(*chip));
}

TEST(EventRoomMarks, AHitCollectsAMarkOnlyWhenItLeavesTheBlockWithoutHealth) {
  MarksLevel scene;
  scene.room.SetMarks(100, 0, 10);
  scene.room.SetStarted(true);
  scene.Load(0);
  std::vector<engine::Vec3> collected;
  // The handler copies the position at once, because the mark is gone by the time Hit returns.
  auto sub =
      scene.generator.OnMarkDamaged.Subscribe([&](IEventRoomCoreMark& mark) { collected.push_back(mark.Position()); });
  auto iced = Block(EChipType::GREEN);
  iced->AddBehaviour(std::make_unique<board::BlockModelIceBehaviour>(1));
  scene.Put(iced);
  // The first hit takes the ice layer and leaves the chip's own health of 1, so Hit does not go on
  // to Kill. The second hit brings the total to 0.
  scene.Hit(*iced);
  EXPECT_TRUE(collected.empty()) << "the ice peeled, the chip stands";
  EXPECT_EQ(scene.generator.ShownMarks(), 1u);
  scene.Hit(*iced);
  ASSERT_EQ(collected.size(), 1u);
  EXPECT_FLOAT_EQ(collected[0].x, 1.0f) << "read where the mark stood, before it went";
  EXPECT_EQ(scene.generator.ShownMarks(), 0u);

  // Two marked chips of one match: both count.
  auto& a = scene.Put();
  auto& b = scene.Put();
  scene.Hit(a);
  scene.Hit(b);
  EXPECT_EQ(collected.size(), 3u);

  // Taken away without a hit: gone uncounted.
  auto& c = scene.Put();
  // Destroyed with no damage event before it, so neither this event nor the level's own destroy
  // event in Kill may report the mark as collected.
  scene.damage.OnBlockDestroy.Raise(c);
  scene.Kill(c);
  EXPECT_EQ(collected.size(), 3u);
  EXPECT_EQ(scene.generator.ShownMarks(), 0u);
}

TEST(EventRoomMarks, ADeadMarkedBlockIsReplacedOnceWithoutADraw) {
  MarksLevel scene;
  scene.room.SetMarks(0, 0, 10);  // no draw passes (the draws are 0.5)
  scene.room.SetStarted(true);
  // Twenty values are more than the test uses. A spent source returns 0, which passes even a
  // chance of 0 and would mark blocks that must stay plain.
  scene.random.values = std::vector<double>(20, 0.5);
  scene.random.values[0] = 0.0;
  scene.Load(1);
  ASSERT_EQ(scene.marks.AllData().size(), 1u);
  auto& first = *scene.blocks[0];
  auto& other = scene.Put();
  EXPECT_FALSE(scene.Marked(other));
  // Two draws so far: 0.0 marked the first block, and 0.5, which is 50 over a chance of 0, refused
  // the other.
  const int draws = scene.random.draws;

  scene.Hit(first);
  auto bomb = Block(EChipType::NONE, EBlockType::BOMB);
  scene.Put(bomb);
  EXPECT_FALSE(scene.Marked(*bomb)) << "a block that may not carry a mark takes no replacement";
  auto& replacement = scene.Put();
  EXPECT_TRUE(scene.Marked(replacement));
  // Covers the bomb as well: it was refused without using up a draw or the pending replacement.
  EXPECT_EQ(scene.random.draws, draws) << "a replacement takes no draw";
  auto& next = scene.Put();
  EXPECT_FALSE(scene.Marked(next)) << "one replacement per death";

  // Two marked blocks die before the next block comes: one replacement.
  scene.room.SetMarks(100, 0, 10);
  auto& m1 = scene.Put();
  auto& m2 = scene.Put();
  // Back to a chance of 0, so a mark on the next block can come only from a replacement. m1 and m2
  // got theirs because 50 is not over 100.
  scene.room.SetMarks(0, 0, 10);
  scene.Hit(m1);
  scene.Hit(m2);
  EXPECT_TRUE(scene.Marked(scene.Put()));
  EXPECT_FALSE(scene.Marked(scene.Put()));
}

TEST(EventRoomMarks, TheCompletionWindowEndsMarksAndALoadStartsAfresh) {
  MarksLevel scene;
  scene.room.SetMarks(100, 0, 3);
  scene.room.SetStarted(true);
  scene.Load(3);
  ASSERT_EQ(scene.generator.ShownMarks(), 3u);
  int collected = 0;
  auto sub = scene.generator.OnMarkDamaged.Subscribe([&](IEventRoomCoreMark&) { ++collected; });
  // The controller and the generator are told separately: one has to stop making marks, the other
  // has to drop those on show.
  scene.controller.OnAfterWindowSwitch(ui::EWindowType::LevelCompletion, ui::EWindowType::MainWindow);
  scene.generator.OnAfterWindowSwitch(ui::EWindowType::LevelCompletion, ui::EWindowType::MainWindow);
  EXPECT_EQ(scene.generator.ShownMarks(), 0u) << "the marks left on the board go uncounted";
  EXPECT_FALSE(scene.Marked(scene.Put())) << "the completion's rockets make no marks";
  scene.Hit(*scene.blocks[0]);
  EXPECT_EQ(collected, 0);

  // The replay: the old board's marked blocks die in its clear step before the mark set
  // is cleared; the new board still starts with its start count and no replacement.
  scene.random.values = {0.9, 0.9, 0.9, 0.9, 0.9};
  // Draws of 90 fail a chance of 50, so a mark on the new block could come only from a replacement
  // left over from the old board.
  scene.room.SetMarks(50, 0, 3);
  // Load's steps are written out here because the old blocks have to die between the loading start
  // and the clearing.
  scene.controller.OnLevelLoadingStart();
  scene.generator.OnLevelLoadingStart();
  // Starts at 1 because the hit above already killed block 0.
  for (std::size_t i = 1; i < 3; ++i) scene.Kill(*scene.blocks[i]);
  scene.controller.Clear();
  scene.marks.Clear();
  EXPECT_TRUE(scene.marks.AllData().empty());
  scene.Put();
  scene.controller.OnLevelLoadingEnd();
  EXPECT_TRUE(scene.marks.AllData().empty()) << "a draw of 90 over a chance of 50: no mark";
  EXPECT_EQ(scene.controller.GeneratedMarks(), 0);
}

TEST(EventRoomMarks, HintCopiesOfAMarkedBlockCarryAMark) {
  MarksLevel scene;
  scene.room.SetMarks(100, 0, 1);
  scene.room.SetStarted(true);
  scene.Load(2);  // the first block is marked, the second not
  testing_room::FakeTips tips;
  EventRoomMarkTipVisualController marksOnCopies(tips, scene.markViews, scene.generator);
  // The copy stands exactly where the marked block's view stands; the second matches the plain
  // block, and the third is at a point with no block. Only the first may get a mark.
  testing_room::FakeTipCopy onMarked(scene.view.ViewRoot(), scene.view.View(*scene.blocks[0])->Position());
  testing_room::FakeTipCopy onPlain(scene.view.ViewRoot(), scene.view.View(*scene.blocks[1])->Position());
  testing_room::FakeTipCopy third(scene.view.ViewRoot(), {7, 7, 0});
  for (auto* copy : {&onMarked, &onPlain, &third}) tips.OnAddTipVisual.Raise(*copy);
  EXPECT_EQ(marksOnCopies.MarksOnCopies(), 1u);
  EXPECT_EQ(onMarked.Object().ChildCount(), 1u);
  // The removed copy carries no mark itself, yet its removal clears the mark on the other copy.
  tips.OnRemoveTipVisual.Raise(onPlain);
  EXPECT_EQ(marksOnCopies.MarksOnCopies(), 0u) << "the copies go together, their marks with them";
}

TEST(EventRoomMarkCounter, TheFirstLandingShowsEveryMarkCollectedSoFar) {
  MarksLevel scene;
  scene.room.SetMarks(100, 0, 10);
  scene.room.SetStarted(true);
  testing_room::MarkFlights flights(scene.templates);
  EventRoomMarkCounter counter;
  testing_room::FixedMarkPanel panel;
  board::BuiltinGoalIconProvider icons;
  EventRoomMarkGoalController goals(scene.generator, counter, icons, panel, &flights.factory, nullptr, {});
  int changes = 0;
  auto sub = counter.OnValueChanged.Subscribe([&] { ++changes; });
  scene.Load(2);
  // Load drives the controller and the generator but not the goal controller, so its loading start
  // is called by hand. This reset raises the first of the changes counted below.
  goals.OnLevelLoadingStart();
  EXPECT_EQ(counter.Value(), 0);
  scene.Hit(*scene.blocks[0]);
  scene.Hit(*scene.blocks[1]);
  EXPECT_EQ(goals.GoalMarks(), 2) << "counted when collected";
  EXPECT_EQ(counter.Value(), 0) << "shown when landed";
  ASSERT_EQ(flights.InAir(), 2u);
  EXPECT_EQ(flights.EndOf(0).x, panel.position.x);
  flights.Land(0);
  EXPECT_EQ(counter.Value(), 2);
  flights.Land(1);
  EXPECT_EQ(counter.Value(), 2);
  // The second landing leaves the value at 2 but still raises a change, so listeners cannot take a
  // change to mean a new value.
  EXPECT_EQ(changes, 3) << "the reset and both landings";
  EXPECT_EQ(counter.ValueWithMultiplier(), counter.Value());

  scene.Load(0);
  goals.OnLevelLoadingStart();
  EXPECT_EQ(counter.Value(), 0) << "a replay starts at 0";
}

}  // namespace event_room_marks_test

#include "engine/core/frame_clock.h"
#include "engine/render/renderable.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "ui/sorting_layers.h"

namespace event_room_mark_badge {

// Blocks as the board makes them: each in its own group on the chips layer, its chip's
// sprite under "ViewRoot"; the one to the right sorts later.
engine::GameObject& BlockAt(engine::Scene& scene, const char* name, int order) {
  // The sorting group keeps a block's renderers together, so the order given here places the whole
  // block against its neighbours, including anything added under it later.
  engine::GameObject& block = scene.CreateObject(name);
  auto& group = block.AddComponent<engine::SortingGroup>();
  group.SetSortingLayer(ui::SortingLayers::Chips);
  group.SetSortingOrder(order);
  block.CreateChild("ViewRoot").AddComponent<engine::SpriteRenderer>("sprites/board/chip_green");
  return block;
}

TEST(EventRoomMarkBadge, DrawsOverItsOwnChipAndUnderTheBlockThatSortsAfterIt) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  engine::GameObject& marked = BlockAt(scene, "Marked", 300);
  BlockAt(scene, "Right", 301);
  // The factory is a temporary; the mark it creates stays in the scene under the marked block.
  events::EventRoomCoreMarkViewFactory(testing_room::MarkTemplates(), testing_room::kMarkTemplate).Create(marked);

  std::vector<std::string> drawn;
  // Names each renderer as parent/own name in the order collected, so the list shows where the
  // badge falls between the two chips.
  for (engine::Renderable* r : engine::CollectRenderables(scene))
    drawn.push_back((r->Owner().Parent() ? r->Owner().Parent()->Name() + "/" : "") + r->Owner().Name());
  // The badge must come after the chip of block 300 and before that of block 301. A badge sorted
  // outside its block's group could land last and cover the neighbour.
  EXPECT_EQ(drawn, (std::vector<std::string>{"Marked/ViewRoot", "EventRoomCoreMark/Badge", "Right/ViewRoot"}));
}

}  // namespace event_room_mark_badge
