// The diner's guests: seats read from the guest seat points, guests only at the seats
// their quest has opened, the draw of how many sit down, food on an eating guest's
// table, random events while the behaviour is on, and the shipped guest content.
#include "meta/guests/presentation/guests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/collision_layers.h"
#include "app/fiber_test_double.h"
#include "engine/anim/anim_templates.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/frame_clock.h"
#include "engine/core/load_result.h"
#include "engine/core/random.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"
#include "engine/world/world_space.h"
#include "engine/world/world_templates.h"
#include "fakes/log_capture.h"
#include "meta/interaction/presentation/masked_zones.h"
#include "meta/quests/quest_interval.h"
#include "ui/sorting_layers.h"

namespace {

using meta::EGuestPositionType;
using meta::EGuestState;

// Stands in for a guest and writes down what the spawner and the behaviour ask of it, without any
// scene object. The tests cast back to this type to read the fields, which works because
// GuestTestFactory creates no other kind.
class SeatedGuest : public meta::IGuest {
 public:
  SeatedGuest(std::string blueprint, EGuestPositionType type, std::string point)
      : blueprint(std::move(blueprint)), type(type), point(std::move(point)) {}
  const std::string& GetBlueprintName() const override { return blueprint; }
  const std::string& PointId() const override { return point; }
  void Teleport(engine::Vec3 p) override { position = p; }
  void SetAndPlayAnimator(EGuestState s) override {
    state = s;
    ++plays;
  }
  void RandomEvent(std::int32_t foodId) override {
    events.push_back(foodId);
    ++plays;
  }
  void PlayAnimation() override { animating = true; }
  void StopAnimation() override { animating = false; }
  void SetEnabled(bool e) override { enabled = e; }
  EGuestPositionType GetPositionType() const override { return type; }
  void Destroy() override {}
  std::int32_t GetCountAnimations() const override { return 0; }
  std::optional<EGuestState> State() const override { return state; }

  std::string blueprint;
  EGuestPositionType type;
  std::string point;
  engine::Vec3 position;
  // Empty until the first SetAndPlayAnimator, so a guest that was seated but never given a state
  // can be told apart.
  std::optional<EGuestState> state;
  std::vector<std::int32_t> events;
  // Counts new states and random events together, so one comparison shows whether anything at all
  // was asked of the guest.
  int plays = 0;
  bool animating = true;
  bool enabled = true;
};

struct GuestTestFactory : meta::IGuestFactory {
  std::unique_ptr<meta::IGuest> Create(const std::string& name, EGuestPositionType type,
                                       const std::string& pointId) override {
    // Stands for a template that cannot be made: the caller gets null and has to leave the seat
    // empty.
    if (name == "broken") return nullptr;
    return std::make_unique<SeatedGuest>(name, type, pointId);
  }
};

// Food objects made at once, each named after its template.
struct GuestTestEntities : meta::IBehaviourEntityFactory {
  // Answers inside the call, so tests can look at the food right after it was asked for. The real
  // factory, tested further down, answers a frame later.
  void Create(const std::string& entityTemplate, Callback onCreated) override {
    onCreated(&scene.CreateObject(entityTemplate));
  }
  // The scene is built on this clock, so the clock has to be declared before it.
  engine::FrameClock clock;
  engine::Scene scene{clock};
};

// Quests up to `done` are completed.
struct GuestQuests : meta::IQuestIntervalProvider {
  explicit GuestQuests(int done) : done(done) {}
  bool IsInPreciseQuestInterval(std::int32_t from, std::int32_t to) const override {
    // The start is included and the end is not, and -1 leaves a side open. With 5 quests done, a
    // start of 5 is reached and a start of 9 is not, while an end of 5 has already passed.
    return (from == -1 || from <= done) && (to == -1 || to > done);
  }
  int done;
};

meta::LocationPointsDatabaseAsset GuestSeatsOf(std::vector<meta::Point> points) {
  meta::LocationPointsDatabaseAsset asset;
  asset.SetPoints(std::move(points));
  return asset;
}

TEST(GuestPointDataProvider, EvenIdsAreFaceSeatsOddOnesBackSeatsAndFoodPointsNoSeats) {
  // The points cover four kinds of id: odd, even, a seat's number followed by food, and one that
  // is no number. The last one ends up in neither list of seats.
  meta::GuestPointDataProvider seats(
      GuestSeatsOf({{"7", {1, 0, 1}, -1}, {"8", {2, 0, 2}, -1}, {"8food", {2, 1, 3}, -1}, {"A1", {0, 0, 0}, -1}}));
  EXPECT_EQ(seats.FacePoints(), (std::map<std::string, engine::Vec3>{{"8", {2, 0, 2}}}));
  EXPECT_EQ(seats.BackPoints(), (std::map<std::string, engine::Vec3>{{"7", {1, 0, 1}}}));
  engine::SharedRandom random{3};
  std::vector<std::string> all = seats.GetShuffledAllPoints(random);
  // The order after a shuffle depends on the random source, so the ids are sorted before they are
  // compared.
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (std::vector<std::string>{"7", "8"}));
  EXPECT_EQ(seats.GetShuffledFacePoints(random), (std::vector<std::string>{"8"}));
  EXPECT_TRUE(seats.isBackPoint("7"));
  EXPECT_FALSE(seats.isFacePoint("8food"));
  // The position for a seat's food comes from the point named after the seat, here 8food, and not
  // from the seat itself.
  EXPECT_EQ(seats.GetEntityPosition("8"), (engine::Vec3{2, 1, 3}));
  // Seat 7 has no food point. The answer is the zero vector, not the seat's own position of 1, 0,
  // 1.
  EXPECT_EQ(seats.GetEntityPosition("7"), (engine::Vec3{}));
}

TEST(GuestDataProvider, KeepsEachKindsTemplatesAndFindsATemplateByName) {
  meta::GuestContent content;
  content._faceGuestsReferences = {"Guest1", "Guest2"};
  meta::GuestDataProvider guests(content);
  EXPECT_FALSE(guests.HasBackGuests());
  // The lookup returns a pointer that is null for an unknown name, so it is checked before it is
  // read.
  ASSERT_NE(guests.GetGuestBlueprint("Guest2"), nullptr);
  EXPECT_EQ(*guests.GetGuestBlueprint("Guest2"), "Guest2");
  EXPECT_EQ(guests.GetGuestBlueprint("Back1"), nullptr);
  engine::SharedRandom random{3};
  std::vector<std::string> face = guests.GetShuffledFaceGuests(random);
  std::sort(face.begin(), face.end());
  EXPECT_EQ(face, content._faceGuestsReferences) << "a shuffle keeps every template once";
  EXPECT_TRUE(guests.GetShuffledBackGuests(random).empty());
}

struct GuestSpawn : ::testing::Test {
  // The last number of a point is the quest that opens it, with -1 for a seat open from the start.
  // Seat 2 waits for quest 3 and seat 6 for quest 5; seat 1 is the one back seat, and 4food is
  // where the food of seat 4 stands.
  meta::GuestPointDataProvider seats{GuestSeatsOf({{"0", {0, 0, 0}, -1},
                                                   {"2", {2, 0, 0}, 3},
                                                   {"4", {4, 0, 0}, -1},
                                                   {"4food", {4, 1, 1}, -1},
                                                   {"6", {6, 0, 0}, 5},
                                                   {"1", {1, 0, 0}, -1}})};
  GuestTestFactory factory;
  meta::GuestStorage storage;
  meta::GuestBehaviourAnimationStorage animations;
  meta::GuestContent content;
  meta::BehaviourEntityDatabaseAsset food{{"coffee"}};
  GuestTestEntities entities;
  meta::BehaviourEntityStorage entityStorage;
  engine::SharedRandom random{11};
  GuestSpawn() {
    // Both limits lie above the five seats, so the draw of how many guests come never leaves an
    // open seat free. Tests about the draw itself set lower ones.
    content._minGuests = 10;
    content._maxGuestBorder = 10;
    content._faceGuestsReferences = {"Guest1", "Guest2"};
    content._backGuestsReferences = {"Back1"};
  }
  // The templates of the content as it stands.
  meta::GuestDataProvider& Templates() { return templates.emplace(content); }
  // Each call of Templates() builds the provider anew and destroys the one before it. Content has
  // to be changed before the call, and a reference from an earlier call must not be used
  // afterwards.
  std::optional<meta::GuestDataProvider> templates;
  std::set<std::string> Seated() const {
    std::set<std::string> ids;
    for (const auto& [id, guest] : storage.AllGuests()) ids.insert(id);
    return ids;
  }
};

TEST_F(GuestSpawn, GuestsSitOnlyAtTheSeatsTheirQuestHasOpened) {
  struct Case {
    int questsDone;
    bool withQuests;
    bool backGuests;
    std::set<std::string> seated;
  };
  const Case cases[] = {
      {0, false, false, {"0", "4"}},      // no quest progress: the seats open from the start
      {3, true, false, {"0", "2", "4"}},  // seat 2 opens with quest 3, seat 6 not yet
      {5, true, false, {"0", "2", "4", "6"}},
      {5, true, true, {"0", "1", "2", "4", "6"}},  // the back seat with back guests
  };
  for (const auto& c : cases) {
    // New for each case, so guests seated by one case cannot fill seats in the next.
    meta::GuestStorage fresh;
    meta::GuestBehaviourController behaviour(fresh, seats, animations, content, food, entities, entityStorage, random);
    GuestQuests quests(c.questsDone);
    // Set before Templates() is called, so the provider and the spawn controller both start from
    // the content of this case.
    content._spawnBackGuests = c.backGuests;
    meta::GuestSpawnController spawn(factory, content, Templates(), seats, fresh, behaviour,
                                     c.withQuests ? &quests : nullptr, random);
    spawn.SpawnGuests();
    std::set<std::string> seated;
    for (const auto& [id, guest] : fresh.AllGuests()) {
      seated.insert(id);
      auto& g = static_cast<SeatedGuest&>(*guest);
      // Teleport is what sets this position, so the check fails for a guest that was made but
      // never moved to its seat.
      EXPECT_EQ(g.position, seats.GetPointData(id)->Position);
      // The back seat must also get the back kind of guest; the type is what decides later which
      // states and events it may play.
      EXPECT_EQ(g.type, id == "1" ? EGuestPositionType::Back : EGuestPositionType::Front);
      EXPECT_TRUE(g.state.has_value()) << "every guest is given a state as it sits down";
    }
    // The food point 4food must not turn up among the seated ids, although it is in the same list
    // of points.
    EXPECT_EQ(seated, c.seated) << c.questsDone;
  }
}

// A seat opens by its quest alone (the zones and the seats' quests agree in the shipped
// data); a seat still locked keeps no entry in the storage.
TEST_F(GuestSpawn, ASeatIsOpenByItsQuestAloneAndALockedSeatKeepsNoEntry) {
  content._spawnBackGuests = true;
  content._minGuests = 5;  // every seat is walked
  content._maxGuestBorder = 5;
  // Seats 2 and 4 share one position and seat 1 is close by, yet all three are filled: where a
  // seat stands plays no part in whether it is open.
  meta::GuestPointDataProvider caseSeats(GuestSeatsOf({{"0", {-5, 0, 0}, -1},
                                                       {"2", {2, 0, 2}, -1},
                                                       {"4", {2, 0, 2}, -1},
                                                       {"6", {1, 0, 0}, 9},
                                                       {"1", {2, 0, 3.2f}, -1}}));
  // Five quests are done and seat 6 asks for quest 9, so it is the one locked seat.
  GuestQuests quests(5);
  // Different seeds shuffle the seats differently, and the result has to be the same for each
  // order in which they are walked.
  for (std::int32_t seed = 0; seed < 8; ++seed) {
    engine::SharedRandom seeds(seed);
    meta::GuestStorage fresh;
    // A guest left from before on the locked seat. Spawning has to remove this entry, not merely
    // refrain from adding one.
    fresh.Add("6", std::make_unique<SeatedGuest>("Guest1", EGuestPositionType::Front, "6"));  // on a seat locked now
    meta::GuestBehaviourController behaviour(fresh, caseSeats, animations, content, food, entities, entityStorage,
                                             random);
    meta::GuestSpawnController(factory, content, Templates(), caseSeats, fresh, behaviour, &quests, seeds)
        .SpawnGuests();
    std::set<std::string> seated;
    for (const auto& [id, guest] : fresh.AllGuests()) seated.insert(id);
    EXPECT_EQ(seated, (std::set<std::string>{"0", "1", "2", "4"})) << "seed " << seed;
  }
}

TEST_F(GuestSpawn, TheDrawStaysBetweenTheLeastAndTheOpenSeatsAndBothTemplatesAreUsedFirst) {
  // Without a quest provider seats 0 and 4 are open, so it is the limit of 1 and not a lack of
  // seats that leaves a single guest.
  content._minGuests = 1;
  content._maxGuestBorder = 1;
  meta::GuestBehaviourController behaviour(storage, seats, animations, content, food, entities, entityStorage, random);
  meta::GuestSpawnController(factory, content, Templates(), seats, storage, behaviour, nullptr, random).SpawnGuests();
  EXPECT_EQ(storage.AllGuests().size(), 1u);

  // Two templates over four open seats: both templates before either comes again.
  GuestQuests quests(5);
  meta::GuestStorage all;
  content._minGuests = 4;
  content._maxGuestBorder = 4;
  meta::GuestSpawnController(factory, content, Templates(), seats, all, behaviour, &quests, random).SpawnGuests();
  ASSERT_EQ(all.AllGuests().size(), 4u);
  std::map<std::string, int> uses;
  for (const auto& [id, guest] : all.AllGuests()) ++uses[guest->GetBlueprintName()];
  EXPECT_EQ(uses["Guest1"], 2);
  EXPECT_EQ(uses["Guest2"], 2);

  // Min and max left unset: nobody.
  meta::GuestStorage none;
  // With -1 for both limits nobody is seated, though four seats are open and templates are there.
  content._minGuests = -1;
  content._maxGuestBorder = -1;
  meta::GuestSpawnController(factory, content, Templates(), seats, none, behaviour, &quests, random).SpawnGuests();
  EXPECT_FALSE(none.HasGuests());
}

TEST_F(GuestSpawn, ABrokenTemplateLeavesItsSeatEmptyAndTheOthersSit) {
  content._faceGuestsReferences = {"broken"};
  content._minGuests = 2;
  content._maxGuestBorder = 2;
  meta::GuestBehaviourController behaviour(storage, seats, animations, content, food, entities, entityStorage, random);
  meta::GuestSpawnController(factory, content, Templates(), seats, storage, behaviour, nullptr, random).SpawnGuests();
  // Both open seats were given the broken template, and neither may leave an empty entry in the
  // storage.
  EXPECT_FALSE(storage.HasGuests());
  // Two seats and two templates, each used once before either repeats. One seat always draws the
  // broken template, so exactly one guest sits down, whatever the shuffle.
  content._faceGuestsReferences = {"broken", "Guest1"};
  meta::GuestSpawnController(factory, content, Templates(), seats, storage, behaviour, nullptr, random).SpawnGuests();
  EXPECT_EQ(storage.AllGuests().size(), 1u);
}

TEST_F(GuestSpawn, EatingGuestsGetFoodAtTheirTableAndRandomEventsRunOnlyWhileEnabled) {
  meta::GuestBehaviourController behaviour(storage, seats, animations, content, food, entities, entityStorage, random);
  // The guests are added by hand, so the test knows who sits in front and who at the back without
  // depending on a spawn.
  storage.Add("4", std::make_unique<SeatedGuest>("Guest1", EGuestPositionType::Front, "4"));
  storage.Add("1", std::make_unique<SeatedGuest>("Back1", EGuestPositionType::Back, "1"));
  auto& front = static_cast<SeatedGuest&>(*storage.Get("4"));
  auto& back = static_cast<SeatedGuest&>(*storage.Get("1"));
  // Draw until the front guest eats: its food stands on the seat's food point.
  for (int i = 0; i < 50 && !entityStorage.AllEntities().count("4"); ++i) behaviour.ActivateRandomBehaviour(front);
  ASSERT_TRUE(entityStorage.AllEntities().count("4"));
  EXPECT_EQ(front.state, EGuestState::Eating);
  // Food is named by its index in the food database, which has coffee as its one entry, so the
  // index is 0.
  EXPECT_EQ(behaviour.FoodOf("4"), 0);
  // Each seat's record of what its guest was given: the food's index with it.
  ASSERT_TRUE(animations.HasAnimatorGuests());
  EXPECT_EQ(animations.AllAnimations().at("4").State, EGuestState::Eating);
  EXPECT_EQ(animations.AllAnimations().at("4").FoodId, 0);
  // The food stands at the point 4food and not at the seat, which is at 4, 0, 0.
  EXPECT_EQ(engine::WorldPoint(*entityStorage.AllEntities().at("4").Get()), (engine::Vec3{4, 1, 1}));
  // Many draws, because a state that is wrongly allowed might not turn up in a few.
  for (int i = 0; i < 200; ++i) {
    behaviour.ActivateRandomBehaviour(back);
    EXPECT_NE(back.state, EGuestState::Talking) << "a guest seen from behind never talks";
  }

  const int before = front.plays + back.plays;
  // Sixty seconds in steps of a tenth, long enough for several events if the timer were running.
  for (int i = 0; i < 600; ++i) behaviour.Tick(0.1f);
  EXPECT_EQ(front.plays + back.plays, before) << "off until enabled";

  behaviour.SetEnable(true);
  // Enabled a second time to show that this does not start a second run of events, which would
  // break the upper bound below.
  behaviour.SetEnable(true);
  // Just short of the shortest wait of five seconds.
  behaviour.Tick(4.9f);
  EXPECT_EQ(front.events.size() + back.events.size(), 0u) << "the first event comes five to ten seconds in";
  for (int i = 0; i < 600; ++i) behaviour.Tick(0.1f);
  const auto events = front.events.size() + back.events.size();
  // About 64.9 seconds have passed since enabling. Gaps of ten seconds give at least 6 events and
  // gaps of five at most 12. The sum over both guests lies in this range, so they share one timer;
  // a timer for each guest could give twice as many.
  EXPECT_GE(events, 6u);
  EXPECT_LE(events, 12u);
  // An event passes on the food on the guest's own table, here index 0.
  for (auto food : front.events) EXPECT_EQ(food, 0);

  behaviour.SetEnable(false);
  // Switching off reaches the guests already seated and the food already served, and switching on
  // again has to bring both back.
  EXPECT_FALSE(front.enabled);
  EXPECT_FALSE(front.animating);
  EXPECT_FALSE(entities.scene.Find("coffee")->ActiveSelf());
  behaviour.SetEnable(true);
  EXPECT_TRUE(front.enabled);
  EXPECT_TRUE(entities.scene.Find("coffee")->ActiveSelf());

  // Food brought while the behaviour is off shows, as the guest given it does.
  behaviour.SetEnable(false);
  // Kept for its address alone. The loop below ends once seat 4 has another food object, which
  // means that the guest was served again while the behaviour was off.
  const engine::GameObject* first = entityStorage.AllEntities().at("4").Get();
  for (int i = 0; i < 50 && entityStorage.AllEntities().at("4").Get() == first; ++i)
    behaviour.ActivateRandomBehaviour(front);
  ASSERT_NE(entityStorage.AllEntities().at("4").Get(), first);
  EXPECT_TRUE(entityStorage.AllEntities().at("4").Get()->ActiveSelf());
}

TEST(BehaviourEntityFactory, MakesFoodAFrameLaterUnderOneRootAndAFailedTemplateGivesNothingSilently) {
  engine::TemplateLibrary templates(std::string(DINER_CONTENT_DIR) + "/templates");
  engine::RegisterAnimComponents(templates);
  engine::RegisterWorldComponents(templates, app::CollisionLayers());
  engine::FrameClock clock;
  engine::Scene scene(clock);
  // Frames advance when the test calls Frame, so the moment at which the food is made is under its
  // control.
  app::testing::FiberTestDouble fibers;
  meta::BehaviourEntityFactory factory(templates, scene, fibers);
  std::vector<engine::GameObject*> made;
  // Counted apart from the objects, because a failed template also calls back, with null. Three
  // requests give 3 answers but 2 objects.
  int answers = 0;
  auto collect = [&](engine::GameObject* entity) {
    ++answers;
    if (entity) made.push_back(entity);
  };
  factory.Create("meta/guests/food_pie", collect);
  factory.Create("meta/guests/food_coffee", collect);
  EXPECT_EQ(answers, 0) << "never inside the call";
  // Created before the failing request, so that a line logged by it, at once or a frame later,
  // would be caught.
  fakes::ErrorLog log;
  factory.Create("meta/guests/food_none", collect);
  fibers.Frame(1);
  EXPECT_EQ(answers, 3);
  ASSERT_EQ(made.size(), 2u);
  engine::GameObject* root = scene.Find("_BehaviourEntites");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(made[0]->Parent(), root);
  EXPECT_EQ(made[1]->Parent(), root) << "one root for every entity";
  EXPECT_TRUE(log.lines.empty()) << "a failed template is answered with nothing, silently: " << log.All();

  // Two entities for one seat: the storage keeps the second, the first stays in the scene.
  meta::BehaviourEntityStorage storage;
  storage.Add("4", *made[0]);
  storage.Add("4", *made[1]);
  EXPECT_EQ(storage.AllEntities().at("4").Get(), made[1]);
  // Replacing an entry in the storage does not destroy the old object; the storage merely points
  // at entities and does not own them.
  EXPECT_FALSE(made[0]->IsDestroying());

  // Asked for but not yet made when the factory is disposed. The frame that follows must not
  // deliver it, so the count stays at 3.
  factory.Create("meta/guests/food_pie", collect);
  factory.Dispose();
  fibers.Frame(1);
  EXPECT_EQ(answers, 3) << "nothing is made once the scene ends";
  // Disposing takes the shared root with it, and so the food placed under it.
  EXPECT_TRUE(root->IsDestroying());
}

TEST(BehaviourAnimationDataProvider, GivesTheSetsOfTheFirstEntryOfTheTypeAndNothingForAnUnlistedOne) {
  meta::BehaviourAnimationDatabaseAsset database{{
      {EGuestPositionType::Front, {{{{EGuestState::Talking, "Talk"}}, 3}}},
      {EGuestPositionType::Front, {{{}, 1}, {{}, 2}}},
  }};
  meta::BehaviourAnimationDataProvider provider(database);
  const auto* front = provider.GetAnimatorController(EGuestPositionType::Front);
  ASSERT_NE(front, nullptr);
  ASSERT_EQ(front->size(), 1u);
  EXPECT_EQ((*front)[0]._countRandomEvent, 3);
  // An unlisted type is answered with null and not with an empty list.
  EXPECT_EQ(provider.GetAnimatorController(EGuestPositionType::Back), nullptr);
}

// Real guest rigs: the drawn set decides what a state plays and which random events come.
TEST(GuestFactory, AGuestPlaysTheAnimationSetOfItsPositionType) {
  engine::TemplateLibrary templates(std::string(DINER_CONTENT_DIR) + "/templates");
  templates.SetSortingLayers(ui::SortingLayers::Table());
  engine::RegisterAnimComponents(templates);
  engine::RegisterWorldComponents(templates, app::CollisionLayers());
  engine::FrameClock clock;
  engine::Scene scene(clock);
  engine::SharedRandom random{5};
  meta::GuestContent content;
  // These are the guests' own animations, used for a state that the drawn set leaves out.
  content.StateAnimations = {{EGuestState::Waiting, "Sit"}, {EGuestState::Menu, "Sit"}, {EGuestState::Talking, "Talk"}};
  meta::BehaviourAnimationDatabaseAsset database{{
      {EGuestPositionType::Front, {{{{EGuestState::Talking, "Sit"}, {EGuestState::Menu, "Eat"}}, 1}}},
      {EGuestPositionType::Back, {{{}, 0}}},
  }};
  meta::BehaviourAnimationDataProvider provider(database);
  meta::GuestFactory factory(templates, scene, content, random, &provider);
  // Looks up the animation on track 0 of the guest at a seat. A missing object, skeleton or track
  // entry all give the word nothing, so a failure shows up as a readable mismatch and not as a
  // crash.
  auto playing = [&scene](const std::string& seat) {
    auto* object = scene.Find("_Guests/Guest_" + seat);
    auto* skeleton = object ? object->GetComponentInChildren<engine::SkeletonAnimation>() : nullptr;
    auto entry = skeleton ? skeleton->State().GetCurrent(0) : nullptr;
    return entry ? entry->AnimationName() : std::string("nothing");
  };
  auto front = factory.Create("meta/characters/Guest1", EGuestPositionType::Front, "4");
  auto back = factory.Create("meta/characters/Guest1Back", EGuestPositionType::Back, "5");
  ASSERT_TRUE(front && back);
  struct Case {
    EGuestState state;
    const char* front;
    const char* back;
  };
  const Case cases[] = {
      {EGuestState::Talking, "Sit", "Talk"},  // the front set's own animation
      {EGuestState::Menu, "Eat", "Sit"},
      {EGuestState::Waiting, "Sit", "Sit"},  // left out of the set: the guests' own
  };
  for (const auto& c : cases) {
    // Both guests go back to Waiting first, so no case depends on what the one before it left
    // playing.
    front->SetAndPlayAnimator(EGuestState::Waiting);
    back->SetAndPlayAnimator(EGuestState::Waiting);
    front->SetAndPlayAnimator(c.state);
    back->SetAndPlayAnimator(c.state);
    EXPECT_EQ(playing("4"), c.front) << meta::GuestStateName(c.state);
    EXPECT_EQ(playing("5"), c.back) << meta::GuestStateName(c.state);
  }
  // One random event in the front set: always the first open to it, the menu (with food,
  // eating); none in the back set.
  for (int i = 0; i < 20; ++i) {
    // Food -1 means an empty table, and 0 is the first kind of food. With the set's count of 1
    // just the first fitting event remains: the menu without food, eating with it. Repeating it
    // shows that chance has no part in this.
    front->RandomEvent(-1);
    EXPECT_EQ(front->State(), EGuestState::Menu);
    front->RandomEvent(0);
    EXPECT_EQ(front->State(), EGuestState::Eating);
  }
  back->SetAndPlayAnimator(EGuestState::Waiting);
  // The back set has a count of 0, so twenty events leave the guest in the state it was given
  // above.
  for (int i = 0; i < 20; ++i) back->RandomEvent(-1);
  EXPECT_EQ(back->State(), EGuestState::Waiting);

  // The rig plays on one track; a destroyed guest leaves the scene and counts none.
  EXPECT_EQ(front->GetCountAnimations(), 1);
  front->Destroy();
  // Destroying only marks the object; it leaves the scene when the destroyed ones are flushed.
  scene.FlushDestroyed();
  EXPECT_EQ(scene.Find("_Guests/Guest_4"), nullptr);
  EXPECT_EQ(front->GetCountAnimations(), 0);
  // The guest itself is still owned by this test and outlives its scene object, so a late call
  // must be harmless.
  front->SetAndPlayAnimator(EGuestState::Talking);  // nothing left to play on
}

TEST(GuestContentRead, TheShippedGuestsReadAndBadFieldsAreNamed) {
  auto shipped = engine::LoadFile(std::string(DINER_CONTENT_DIR) + "/meta/guests/guests.json", meta::ReadGuestContent);
  ASSERT_TRUE(shipped) << shipped.Error().Text();
  EXPECT_EQ(shipped->FaceGuestsReferences().size(), 3u);
  EXPECT_EQ(shipped->MinGuests(), 3);
  EXPECT_TRUE(shipped->SpawnBackGuests());
  EXPECT_EQ(shipped->StateAnimations.at(EGuestState::Eating), "Eat");
  meta::BehaviourAnimationDatabaseAsset sets{shipped->Animations};
  meta::BehaviourAnimationDataProvider provider(sets);
  ASSERT_NE(provider.GetAnimatorController(EGuestPositionType::Front), nullptr);
  ASSERT_NE(provider.GetAnimatorController(EGuestPositionType::Back), nullptr);
  // At least two front sets, so there is a choice to draw from for guests at the front.
  EXPECT_GE(provider.GetAnimatorController(EGuestPositionType::Front)->size(), 2u);
  // Each text breaks one rule, and the error has to name the place: a dot leads to a member, and
  // an index in brackets to an entry of a list.
  struct Case {
    const char* text;
    const char* field;
  };
  const Case cases[] = {
      {R"({"MinGuests": "two"})", "MinGuests"},
      {R"({"FaceGuests": ["Guest1", 3]})", "FaceGuests[1]"},
      {R"({"FaceGuests": ["Guest1"], "BackGuests": ["Guest1"]})", "FaceGuests"},
      {R"({"StateAnimations": {"Dancing": "Sit"}})", "StateAnimations.Dancing"},
      {R"({"Animations": [{"BehaviourType": "Side", "AnimatorControllers": []}]})", "Animations[0].BehaviourType"},
      {R"({"Animations": [{"BehaviourType": "Back", "AnimatorControllers": [{"AnimatorController": {"Napping": "Sit"}, "CountRandomEvent": 1}]}]})",
       "Animations[0].AnimatorControllers[0].AnimatorController.Napping"},
  };
  for (const auto& c : cases) {
    auto read = meta::ReadGuestContent(c.text);
    // Checked first, because the error is read only from a result that has failed.
    ASSERT_FALSE(read) << c.text;
    EXPECT_EQ(read.Error().field, c.field) << read.Error().Text();
  }
  // A count of random events is taken as written; the draw keeps none for one below 0.
  for (const auto& [text, count] : {std::pair{R"({"CountRandomEvent": -1})", -1}, std::pair{R"({})", 0}}) {
    // Each text is put in as the one entry of the list of sets. Neither has an AnimatorController,
    // so that field may be missing, and a missing count reads as 0.
    auto read = meta::ReadGuestContent(
        std::string(R"({"Animations": [{"BehaviourType": "Back", "AnimatorControllers": [)") + text + "]}]}");
    ASSERT_TRUE(read) << text << " " << read.Error().Text();
    EXPECT_EQ(read->Animations.at(0).AnimatorControllers().at(0)._countRandomEvent, count) << text;
  }
  auto unplaced = meta::ReadGuestContent(R"({"Animations": [{"AnimatorControllers": []}]})");
  ASSERT_TRUE(unplaced) << unplaced.Error().Text();
  EXPECT_EQ(unplaced->Animations.at(0).BehaviourType(), EGuestPositionType::Front)
      << "a set without a place is the front's";
}

}  // namespace

namespace {

// Draws the given indices in turn.
struct ScriptedDraws : engine::IRandomSource {
  void InitState(std::int32_t) override {}
  std::int32_t Range(std::int32_t min, std::int32_t max) override {
    // Takes the next scripted number, or the lowest allowed one when none are left, and keeps it
    // within the range, whose upper end is not included. A scripted 3 for a range from 0 to 2
    // becomes 1, the last index. The clamp needs max to be above min.
    const std::int32_t n = draws.empty() ? min : draws.front();
    if (!draws.empty()) draws.erase(draws.begin());
    return std::clamp(n, min, max - 1);
  }
  double Value() override { return 0.0; }
  std::vector<std::int32_t> draws;
};

TEST(GuestAnimatorView, PlayRandomAnimationDrawsAmongTheEventsOfTheGuestsPlaceAndTable) {
  using meta::EGuestPositionType;
  using meta::EGuestState;
  engine::FrameClock clock;
  engine::Scene scene(clock);
  struct Case {
    std::int32_t foodId;
    EGuestPositionType place;
    // The number of random events in the guest's set; without a value the list of events is not
    // cut short.
    std::optional<std::int32_t> count;
    std::vector<EGuestState> drawable;
  };
  // Food on the table selects eating and photo, an empty table the menu, waiting and, at the
  // front, talking. A count then keeps that many from the start of the list: 1 leaves the menu
  // alone, and 0 leaves nothing even with food there.
  for (const Case& c : {
           Case{0, EGuestPositionType::Back, std::nullopt, {EGuestState::Eating, EGuestState::Photo}},
           Case{-1,
                EGuestPositionType::Front,
                std::nullopt,
                {EGuestState::Menu, EGuestState::Waiting, EGuestState::Talking}},
           Case{-1, EGuestPositionType::Back, std::nullopt, {EGuestState::Menu, EGuestState::Waiting}},
           Case{-1, EGuestPositionType::Front, 1, {EGuestState::Menu}},
           Case{3, EGuestPositionType::Front, 0, {}},
       }) {
    ScriptedDraws random;
    std::vector<std::string> named;
    meta::GuestAnimatorView view(
        scene.CreateObject("Guest"), random,
        [&named](EGuestState state) {
          named.push_back(std::string(meta::GuestStateName(state)));
          return named.back();
        },
        c.count);
    std::vector<EGuestState> played;
    for (std::int32_t draw = 0; draw < 4; ++draw) {
      // Replaces whatever an earlier draw left over, so each round tests exactly one index.
      random.draws = {draw};
      if (const auto state = view.PlayRandomAnimation(c.foodId, c.place)) played.push_back(*state);
    }
    std::vector<EGuestState> expected;
    // Follows the clamp of the scripted draws: an index past the end takes the last event. For
    // eating and photo the draws 0 to 3 give eating once and then photo three times; an empty list
    // gives no event at all.
    for (std::size_t i = 0; i < 4 && !c.drawable.empty(); ++i)
      expected.push_back(c.drawable[std::min(i, c.drawable.size() - 1)]);
    EXPECT_EQ(played, expected) << "food " << c.foodId;
    EXPECT_EQ(named.size(), expected.size()) << "each event plays its state's animation";
  }
}

}  // namespace
