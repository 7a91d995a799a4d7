/*
 * Runs the home scene's single triggers in a real container, over real counters and streak rules,
 * with fakes for the cutscene shower, camera, characters and building window. A test sets the
 * counters, calls Start to bind, build and initialize the scope, then launches or raises a window
 * or character event. The fake shower holds each show open until FinishLast, which is what lets
 * the next due trigger play. Counter values are copied at the moment of each show, so tests can
 * tell whether a reset came before the cutscene or after it.
 */
#include "meta/flow/single_triggers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/conditions/condition_kinds.h"
#include "config/conditions/conditions_checker.h"
#include "config/conditions/conditions_storage.h"
#include "contracts/characters/characters.h"
#include "engine/core/load_result.h"
#include "engine/di/container.h"
#include "meta/buildings/building_window.h"
#include "meta/camera/meta_camera.h"
#include "meta/characters/character_database.h"
#include "meta/characters/fake_character.h"
#include "meta/flow/flow_fakes.h"
#include "meta/flow/single_triggers_installer.h"

namespace {

using meta::ESingleTriggerType;
using meta_flow_fakes::FlowConfig;

// Plays nothing: remembers each show, with the counters as they stood, until told it
// has finished.
struct Shower : contracts::IRandomCutSceneShower {
  struct Show {
    std::vector<std::string> keys;
    // Copies taken when the show begins; reading the counters after the launch could not tell a
    // reset before the cutscene from one after it.
    int wins, losses, designs;
    std::function<void()> onDone;
  };
  // Not owned, and read by Show without a check, so it has to be set before the first show; the
  // constructor of TriggersHome does that.
  config::IConditionsStorage* counters = nullptr;
  std::vector<Show> shows;
  void Show(const contracts::ICutsceneGraphDatabase&, const std::vector<std::string>& keys,
            std::function<void()> onDone) override {
    // The callback is kept and not called, which leaves the chain waiting in the middle of a
    // cutscene until the test ends it.
    shows.push_back(
        {keys, counters->GetWinCount(), counters->GetLoseCount(), counters->GetDesignChangeCount(), std::move(onDone)});
  }
  void FinishLast() { shows.back().onDone(); }
};

struct Camera : meta::IMetaCameraController {
  std::vector<engine::Vec3> moves;
  // Before the first move this is a default vector; afterwards it is the last position set.
  engine::Vec3 Position() const override { return moves.empty() ? engine::Vec3{} : moves.back(); }
  void SetPosition(engine::Vec3 position) override { moves.push_back(position); }
  engine::Vec3 TargetPosition() const override { return Position(); }
  float Zoom() const override { return 1; }
  void SetEnabled(bool) override {}
  void FocusCamera(float, engine::Vec3) override {}
  void SetDefaultPosition(engine::Vec3) override {}
  void SetZoom(float) override {}
  engine::Vec3 WorldToScreenPoint(engine::Vec3 p) const override { return p; }
  void PlayMoveAnimation(engine::Vec3, float, float, std::function<float(float)>) override {}
};

struct Host : test_characters::FakeCharacter {
  // The position given here is the one the camera test expects the camera to move to.
  Host() : FakeCharacter(contracts::ECharacterId::Redorev, {4, 5, 0}) {}
};

struct CharacterDatabase : meta::CharacterDatabase {
  Host host;
  // While false, the lookup answers null for the host too, which stands for a host that has not
  // been created yet.
  bool present = false;
  contracts::ICharacter* Get(contracts::ECharacterId id) override {
    return present && id == contracts::ECharacterId::Redorev ? &host : nullptr;
  }
};

// Requests for characters do nothing here. A test raises OnCreatedCharacter itself when it wants a
// character to appear.
struct SingleTriggerCharacters : contracts::ICharactersManager {
  void RemoveCharacter(contracts::ICharacter&) override {}
  void GetOrCreateCharacter(contracts::ECharacterId, std::function<void(contracts::ICharacter&)>, bool) override {}
};

// What the tests use is the inherited OnDesignChanged event, raised by hand; the overrides give
// fixed answers.
struct BuildingWindow : meta::IBuildingWindow {
  bool ForcedEditMode() const override { return false; }
  engine::Vec3 ConfirmButtonPosition() const override { return {}; }
  std::vector<engine::Vec3> GetSlotPositions() const override { return {}; }
};

// A file that cannot be read gives an empty text here and no failure at this point.
std::string ShippedRecord() {
  auto text = engine::ReadTextFile(std::string(DINER_CONTENT_DIR) + "/config/defaults/SingleTriggers.json");
  return text ? *text : std::string();
}

// The home scene's triggers over the real counters and streak rules.
struct TriggersHome {
  // Later members are built from earlier ones: the three conditions take the counters and the
  // comparer, the condition storage takes their addresses, and the checker takes the storage.
  // Members are constructed in the order they are declared, so a declaration must stay below
  // whatever it uses.
  FlowConfig config;
  config::ConditionsStorage counters;
  config::ConditionDataComparer comparer;
  config::WinStreakCondition win{counters, comparer};
  config::LoseStreakCondition lose{counters, comparer};
  config::DesignChangeCondition design{counters, comparer};
  config::ConditionStorage conditions{{&win, &lose, &design}};
  config::ConditionsChecker checker{conditions};
  Shower shower;
  Camera camera;
  CharacterDatabase characterDatabase;
  SingleTriggerCharacters characters;
  BuildingWindow buildingWindow;
  engine::di::Scope scope{"home"};

  explicit TriggersHome(const std::string& record = ShippedRecord()) {
    // The record is placed before Start, so the scope's initializers already find it in the
    // config.
    config.texts[config::EConfigType::SingleTriggers] = record;
    shower.counters = &counters;
  }
  // The destructor body runs before any member is destroyed, so the scope is disposed while the
  // counters, fakes and config it was given are still alive.
  ~TriggersHome() { scope.Dispose(); }

  // Counters that should matter at start, as in the camera test, have to be set before this call.
  // The returned launcher is resolved from the scope, so it is used while this home lives.
  app::IEventLauncher& Start(bool withShower = true) {
    scope.BindInstance(config).As<config::IConfigDatabase>();
    // One object stands behind all three counter interfaces, and it is the same one the conditions
    // read. A reset through an interface is therefore seen by the rules and by the shower's
    // copies.
    scope.BindInstance(counters)
        .As<config::IWinCounterStorage, config::ILoseCounterStorage, config::IDesignChangeCounterStorage>();
    scope.BindInstance(checker).As<config::IConditionsChecker>();
    // Left unbound when not wanted, so the scope must also build without a shower.
    if (withShower) scope.BindInstance(shower).As<contracts::IRandomCutSceneShower>();
    scope.BindInstance(camera).As<meta::IMetaCameraController>();
    scope.BindInstance(characterDatabase).As<contracts::ICharacterDatabase>();
    scope.BindInstance(characters).As<contracts::ICharactersManager>();
    scope.BindInstance(buildingWindow).As<meta::IBuildingWindow>();
    meta::MetaSingleTriggersInstaller(scope, {{{"Win", "w"}, {"Lose", "l"}}});
    scope.Build();
    // Two passes, data first: the data initializers have all run before the first common one
    // starts.
    for (auto* data : scope.ResolveOwn<app::IDataInitializable>()) data->Initialize();
    for (auto* common : scope.ResolveOwn<app::ICommonInitializable>()) common->Initialize();
    auto launchers = scope.ResolveOwn<app::IEventLauncher>();
    // A fatal ASSERT needs a function that returns void, so this method has to make do with
    // EXPECT.
    EXPECT_EQ(launchers.size(), 1u);
    EXPECT_EQ(launchers.front()->LauncherType(), app::ELauncherType::SingleTriggers);
    return *launchers.front();
  }
};

TEST(MetaSingleTriggersLauncher, HandsOverAtOnceThenPlaysTheDueTriggersLastConfiguredFirstOneAfterTheOther) {
  TriggersHome home;
  // Three wins and three losses make both shipped streaks due, while two designs stay below their
  // rule.
  home.counters.SetWinCount(3);
  home.counters.SetLoseCount(3);
  home.counters.SetDesignChangeCount(2);
  auto& launcher = home.Start();
  int handedOver = 0;
  auto done = launcher.OnDone.Subscribe([&] { ++handedOver; });
  launcher.Launch();

  EXPECT_EQ(handedOver, 1) << "before any cutscene has finished";
  ASSERT_EQ(home.shower.shows.size(), 1u);
  // The lose trigger comes first because the due ones are played from the end of the configured
  // list.
  EXPECT_EQ(home.shower.shows[0].keys, (std::vector<std::string>{"LoseStreak1", "LoseStreak2"}));
  EXPECT_EQ(home.shower.shows[0].losses, 0) << "the counter is reset before the cutscene";
  // The win counter still holds 3 during the first show: a counter is reset when its own trigger's
  // turn comes, not for the whole chain at once.
  EXPECT_EQ(home.shower.shows[0].wins, 3);

  // Ending the first cutscene starts the win trigger from within the callback. Ending that one
  // adds nothing, so the count of shows stays at 2.
  home.shower.FinishLast();
  ASSERT_EQ(home.shower.shows.size(), 2u);
  EXPECT_EQ(home.shower.shows[1].keys, (std::vector<std::string>{"WinStreak1", "WinStreak2"}));
  EXPECT_EQ(home.shower.shows[1].wins, 0);
  home.shower.FinishLast();
  EXPECT_EQ(home.shower.shows.size(), 2u);
  EXPECT_EQ(home.counters.GetDesignChangeCount(), 2) << "two designs are not yet due";
}

TEST(MetaSingleTriggersLauncher, TheShippedStreaksAreDueAfterThreeWinsOrThreeLosses) {
  for (const int count : {2, 3}) {
    SCOPED_TRACE(count);
    // A new home for each count, since a launch resets the counter of the trigger it plays. With 2
    // wins nothing is shown, with 3 there is one show.
    TriggersHome home;
    home.counters.SetWinCount(count);
    home.Start().Launch();
    EXPECT_EQ(home.shower.shows.size(), count == 3 ? 1u : 0u);
  }
}

TEST(MetaSingleTriggersLauncher, PassesOverATypeWithoutTriggerAndAnEntryWithoutCutscenes) {
  // Empty conditions hold at any count, so a single win is enough here, where the shipped record
  // asks for three.
  TriggersHome home(R"([
    {"Trigger": 1, "CutSceneKeys": ["Win"], "ConditionDatas": []},
    {"Trigger": 2, "CutSceneKeys": [], "ConditionDatas": []},
    {"Trigger": 9, "CutSceneKeys": ["Lose"], "ConditionDatas": []}])");
  home.counters.SetWinCount(1);
  home.counters.SetLoseCount(4);
  home.Start().Launch();
  // Type 9 has no trigger and is passed over. Type 2 comes next, resets the losses from 4 to 0 and
  // has no cutscene to wait for, so type 1 plays in the same launch and its show already sees 0
  // losses.
  ASSERT_EQ(home.shower.shows.size(), 1u);
  EXPECT_EQ(home.shower.shows[0].keys, (std::vector<std::string>{"Win"}));
  EXPECT_EQ(home.shower.shows[0].losses, 0) << "reset though it had nothing to play";
}

// With nobody to report the end of a cutscene, the chain must not wait: one launch goes through
// both streaks, and the hand-over still happens once.
TEST(MetaSingleTriggersLauncher, WithoutAShowerEveryDueCounterIsResetAtOnce) {
  TriggersHome home;
  home.counters.SetWinCount(5);
  home.counters.SetLoseCount(5);
  int handedOver = 0;
  auto& launcher = home.Start(/*withShower=*/false);
  auto done = launcher.OnDone.Subscribe([&] { ++handedOver; });
  launcher.Launch();
  EXPECT_EQ(home.counters.GetWinCount(), 0);
  EXPECT_EQ(home.counters.GetLoseCount(), 0);
  EXPECT_EQ(handedOver, 1);
}

TEST(MetaSingleTriggersLauncher, ALaterLaunchOfTheSceneStartsNoSecondChainAndPlaysOnlyWhatIsLeft) {
  TriggersHome home;
  home.counters.SetWinCount(3);
  home.counters.SetLoseCount(3);
  auto& launcher = home.Start();
  launcher.Launch();
  // The lose cutscene is still open at this point, so a second chain would show up as a second
  // entry.
  launcher.Launch();
  EXPECT_EQ(home.shower.shows.size(), 1u) << "one cutscene at a time";
  // The first call ends the lose cutscene and starts the win one, the second ends the win one.
  // After that nothing is left of the due list.
  home.shower.FinishLast();
  home.shower.FinishLast();
  // The losses are due again by their rule, yet the third launch plays nothing.
  home.counters.SetLoseCount(3);
  launcher.Launch();
  EXPECT_EQ(home.shower.shows.size(), 2u) << "the due list was taken on the first launch";
}

TEST(BuildingChangeDesignListener, CountsEachConfirmedDesignAndPlaysTheDesignTriggerAtOnceWhenItsRulesHold) {
  TriggersHome home;
  // The launcher is not launched: the design trigger plays from the window's event alone.
  home.Start();
  for (int design = 1; design <= 4; ++design) home.buildingWindow.OnDesignChanged.Raise();
  EXPECT_EQ(home.counters.GetDesignChangeCount(), 4) << "four designs only count";
  EXPECT_TRUE(home.shower.shows.empty());
  // The fifth design meets the rule: the count goes from 5 back to 0 and the cutscene starts. The
  // sixth then counts as 1 and plays nothing.
  home.buildingWindow.OnDesignChanged.Raise();
  ASSERT_EQ(home.shower.shows.size(), 1u);
  EXPECT_EQ(home.shower.shows[0].keys, (std::vector<std::string>{"DesignChange1"}));
  EXPECT_EQ(home.shower.shows[0].designs, 0) << "the count restarts before the cutscene";
  home.buildingWindow.OnDesignChanged.Raise();
  EXPECT_EQ(home.counters.GetDesignChangeCount(), 1);
  EXPECT_EQ(home.shower.shows.size(), 1u);
}

TEST(SingleTriggersDataProvider, KeepsTheFirstEntryOfATypeListedTwice) {
  // Neither entry has a ConditionDatas field, and the counters are never raised. The trigger plays
  // all the same, so missing conditions hold just as empty ones do.
  TriggersHome home(R"([
    {"Trigger": 1, "CutSceneKeys": ["First"]},
    {"Trigger": 1, "CutSceneKeys": ["Second"]}])");
  home.Start().Launch();
  auto& data = home.scope.Resolve<meta::ISingleTriggersDataProvider>();
  ASSERT_EQ(data.GetData().size(), 1u);
  ASSERT_NE(data.GetData(ESingleTriggerType::WinStreak), nullptr);
  EXPECT_EQ(data.GetData(ESingleTriggerType::WinStreak)->CutSceneKeys, (std::vector<std::string>{"First"}));
  // A type the record does not list is answered with null, so callers have to check the pointer.
  EXPECT_EQ(data.GetData(ESingleTriggerType::DesignChange), nullptr);
  EXPECT_EQ(home.shower.shows.size(), 1u);
}

TEST(SingleTriggersCameraController, LooksAtTheHostWhileAStreakIsDueAtOnceOrWhenTheHostIsCreated) {
  const struct {
    const char* name;
    int wins;
    bool hostAtStart;
    // A due streak with the host present moves the camera during Start. With the host missing the
    // move waits for the creation event, and without a due streak it never comes.
    std::size_t movesAtStart;
    std::size_t movesAfterCreation;
  } cases[] = {
      {"due, host there", 3, true, 1, 1},
      {"due, host created later", 3, false, 0, 1},
      {"not due", 1, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TriggersHome home;
    home.counters.SetWinCount(c.wins);
    home.characterDatabase.present = c.hostAtStart;
    home.Start();
    EXPECT_EQ(home.camera.moves.size(), c.movesAtStart);
    home.characterDatabase.present = true;
    // Raised twice on purpose: a repeated creation must not move the camera again, nor may the
    // first one do so when Start has already moved it.
    home.characters.OnCreatedCharacter.Raise(contracts::ECharacterId::Redorev);
    home.characters.OnCreatedCharacter.Raise(contracts::ECharacterId::Redorev);
    EXPECT_EQ(home.camera.moves.size(), c.movesAfterCreation) << "once";
    // The case that is not due has no moves, and back() on an empty vector is undefined.
    if (!home.camera.moves.empty()) {
      EXPECT_EQ(home.camera.moves.back(), (engine::Vec3{4, 5, 0}));
    }
  }
}

TEST(SingleTriggerCutsceneDatabase, NamesEveryCutsceneTheShippedRecordLists) {
  std::vector<meta::SingleTriggersData> record;
  ASSERT_TRUE(meta::ReadConfig(ShippedRecord(), record));
  // Fixes the number of entries, so the loop below cannot pass by going over an empty record.
  ASSERT_EQ(record.size(), 3u);
  const auto asset = engine::LoadFile(std::string(DINER_CONTENT_DIR) + "/meta/single_trigger_cutscenes.json",
                                      contracts::ReadCutsceneGraphDatabaseAsset);
  ASSERT_TRUE(asset);
  const meta::SingleTriggerCutsceneDatabase database(*asset);
  for (const auto& entry : record) {
    EXPECT_FALSE(entry.CutSceneKeys.empty());
    for (const auto& key : entry.CutSceneKeys) EXPECT_EQ(database.AllReferences().count(key), 1u) << key;
  }
}

}  // namespace
