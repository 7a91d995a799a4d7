// The events as kinds: each registered once with ids and keys of its own, and the lists
// that span the game answering as they did when they named each event themselves.
#include "events/event_kinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/event_kinds.h"
#include "app/event_launcher_type.h"
#include "config/config_database.h"
#include "config/patches/game_data_monitor.h"
#include "contracts/notifications/notifications.h"
#include "services/notifications/notifications.h"
#include "storage/storage_installer.h"
#include "ui/windows/window_type.h"

namespace {

// Every test of this program sees the game's kinds, as the game does.
const bool kRegistered = (events::RegisterEventKinds(), true);

// Three sets gather names across all kinds; emplace returns false in .second when an entry is
// already there, so the kind that comes later in the registry is the one named in the failure.
TEST(EventKinds, EachEventIsRegisteredOnceWithIdsAndKeysOfItsOwn) {
  // The constant is set by a comma expression that runs the registration while the program starts,
  // so the registry is filled before this body walks it.
  ASSERT_TRUE(kRegistered);
  std::set<std::string> names;
  // The list label is part of the entry because numbers are unique only within a list: 33 is a
  // config of one event and a window of another, and both must pass.
  std::set<std::pair<std::string, std::int32_t>> values;
  // Names are kept apart by list in the same way, since one event may use one name in several
  // lists: "BattlePass" is both a config and a launcher.
  std::set<std::pair<std::string, std::string>> keys;
  // Checks one member list of one kind against all the kinds walked so far. It also catches a
  // number or name repeated inside the same kind, as the sets are not cleared between calls.
  auto own = [&](const char* list, const std::vector<app::EventMember>& members, const app::EventKind& kind) {
    for (const auto& member : members) {
      EXPECT_TRUE(values.emplace(list, member.value).second) << kind.name << ": " << list << " " << member.value;
      EXPECT_TRUE(keys.emplace(list, std::string(member.name)).second)
          << kind.name << ": " << list << " " << member.name;
    }
  };
  for (const app::EventKind* kind : app::EventKinds()) {
    EXPECT_TRUE(names.emplace(kind->name).second) << kind->name;
    // Launchers and features are the two lists a kind must fill. The others may be empty, and then
    // their loops below check nothing.
    EXPECT_FALSE(kind->launchers.empty()) << kind->name << " has no id";
    EXPECT_FALSE(kind->features.empty()) << kind->name << " installs nothing";
    own("launcher", kind->launchers, *kind);
    own("config", kind->configs, *kind);
    own("window", kind->windows, *kind);
    own("first start", kind->firstStart, *kind);
    own("start count", kind->startCount, *kind);
    own("notification", kind->notifications, *kind);
    // Storages are checked by name alone, so they skip the lambda and go straight into the set of
    // names under a label of their own.
    for (const auto& entry : kind->storages)
      EXPECT_TRUE(keys.emplace("storage", std::string(entry.name)).second) << kind->name << ": " << entry.name;
    // The label differs from "storage" because a saved field may carry the name of its storage, as
    // "BattlePassStorageData" does in both lists of the order test below.
    for (const auto& entry : kind->savedFields)
      EXPECT_TRUE(keys.emplace("field", std::string(entry.name)).second) << kind->name << ": " << entry.name;
  }
  // The whole set is compared, so a kind added or dropped fails here until this list is changed
  // with it. The order of registration does not matter, as a set sorts its names.
  EXPECT_EQ(names, (std::set<std::string>{"battle_pass", "chain", "chest", "competition", "double_coins", "duck",
                                          "money_box", "room", "story_progress", "train"}));
}

TEST(EventKinds, NameTablesAnswerForTheEventsMembersAsBefore) {
  struct Named {
    std::int32_t value;
    const char* name;
  };
  // Expected names are written out by hand rather than taken from the registry, so a changed
  // number or spelling in a kind's registration shows up as a difference.
  const std::vector<Named> configs = {
      {13, "MoneyBox"},
      {24, "EventDuck"},
      {32, "EventChest"},
      {33, "EventChain"},
      {34, "EventStoryProgress"},
      {37, "EventCompetition"},
      {38, "EventCompetitionBots"},
      {42, "BattlePass"},
      {43, "BattlePassPremium"},
      {44, "EventDoubleCoins"},
      {47, "BattlePassTutorial"},
      {48, "EventTrain"},
      {50, "Event2DLocation"},
      {51, "Event2DLocationTutorial"},
  };
  // Configs are checked in both directions: 32 must give "EventChest", and "EventChest" must give
  // 32 back.
  for (const auto& [value, name] : configs) {
    EXPECT_EQ(config::ConfigTypeName(static_cast<config::EConfigType>(value)), name);
    EXPECT_EQ(config::ConfigTypeFromName(name), static_cast<config::EConfigType>(value)) << name;
  }
  // Launchers are checked from number to name only. The last row covers a number without a name of
  // its own: 6 answers with its digits, "6". Spelling counts to the letter, so launcher 14 and
  // window 109 keep different texts.
  const std::vector<Named> launchers = {
      {1, "MoneyBox"},
      {8, "DuckEvent"},
      {14, "SanboxEvent"},
      {15, "EventChain"},
      {17, "EventChainWindowTutorial"},
      {20, "EventStoryProgress"},
      {21, "EventCompetition"},
      {25, "BattlePass"},
      {26, "EventDoubleCoins"},
      {29, "EventTrain"},
      {31, "EventRoom"},
      {22, "EventNewYear"},
      {2, "SpecialOffers"},
      {6, "6"},
  };
  for (const auto& [value, name] : launchers)
    EXPECT_EQ(app::LauncherTypeName(static_cast<app::ELauncherType>(value)), name);
  const std::vector<Named> windows = {
      {33, "MoneyBox"},
      {34, "TutorialMoneyBox"},
      {36, "CoreMoneyBox"},
      {106, "DuckEvent"},
      {109, "SandboxEvent"},
      {110, "ChainEvent"},
      {113, "EventStoryProgress"},
      {115, "EventCompetition"},
      {116, "EventCompetitionLeaderboards"},
      {117, "EventCompetitionNoInternet"},
      {118, "EventCompetitionCalculatingScores"},
      {121, "EventCompetitionTutorial"},
      {133, "EventDuckBonusSpawn"},
      {134, "BattlePassBegin"},
      {135, "BattlePassEnd"},
      {136, "BattlePassMainScreen"},
      {137, "BattlePassInfoGeneralScreen"},
      {138, "BattlePassInfoProgressScreen"},
      {140, "BattlePassCoreReward"},
      {141, "BattlePassBuyPremium"},
      {142, "BattlePassShowRewards"},
      {145, "EventDoubleCoins"},
      {148, "EventTrainStart"},
      {149, "EventTrainTutor"},
      {150, "EventTrainProgressBar"},
      {151, "EventRoomTutor"},
      {152, "EventRoomPreview"},
      {153, "EventRoomStart"},
      {154, "EventRoomQuestConfirm"},
      {155, "EventRoomAlert"},
      {156, "EventRoomTokenConverter"},
  };
  // The window name is a C string, so it is compared by its characters; a plain equality check
  // would compare two pointers.
  for (const auto& [value, name] : windows) EXPECT_STREQ(ui::WindowTypeName(static_cast<ui::EWindowType>(value)), name);
  // Every number that is a member has a name, and none that is not.
  for (std::int32_t value = -1; value < 256; ++value) {
    const bool window = ui::IsWindowType(value);
    // Reading the first character tells an empty name from a filled one. This needs a non-null
    // pointer for each number from -1 to 255, so a number that is no window must answer with an
    // empty string.
    EXPECT_EQ(*ui::WindowTypeName(static_cast<ui::EWindowType>(value)) != '\0', window) << value;
    const auto name = config::ConfigTypeName(static_cast<config::EConfigType>(value));
    // Configs have no membership check here, so an empty name marks a number to skip. A name that
    // is present must lead back to its own number, which fails if two numbers share one name.
    if (!name.empty()) {
      EXPECT_EQ(config::ConfigTypeFromName(name), static_cast<config::EConfigType>(value));
    }
  }
  // Kept in rising order of number, because the sorted registrations are compared with it entry by
  // entry further down.
  const std::vector<Named> firstStart = {{0, "EventDuck"},          {1, "EventChain"},      {2, "EventCompetition"},
                                         {3, "EventStoryProgress"}, {4, "EventBattlePass"}, {5, "EventDoubleCoins"},
                                         {6, "EventTrain"}};
  // Every notification by its number, the events' among the rest.
  const std::vector<std::string> notifications = {"None",
                                                  "LivesFull",
                                                  "DailyReward",
                                                  "Retention1",
                                                  "Retention3",
                                                  "Retention7",
                                                  "Retention14",
                                                  "EventTrainHalloweenStart",
                                                  "EventTrainHalloweenHalf",
                                                  "EventTrainHalloweenEnd",
                                                  "DebugTest",
                                                  "MissDayReward",
                                                  "EventStoryProgressStart",
                                                  "EventStoryProgressHalfEvent",
                                                  "EventStoryProgressFinish",
                                                  "EventCompetitionStart",
                                                  "EventCompetitionPlayerPlaceChange",
                                                  "EventCompetition2DaysLeft",
                                                  "EventCompetition1DayLeft",
                                                  "EventCompetitionCalcScoreFinish",
                                                  "EventDuckStart",
                                                  "EventDuck2D",
                                                  "EventDuck1D",
                                                  "EventBattlePassStart",
                                                  "EventBattlePassHalfDaysLeft",
                                                  "EventBattlePassNDayLeft",
                                                  "EventBattlePassFinish",
                                                  "EventTrainStart",
                                                  "EventTrainHalfDaysLeft",
                                                  "EventTrainNDaysLeft",
                                                  "EventRoomStart",
                                                  "EventRoomHalfDaysLeft",
                                                  "EventRoomNDaysLeft"};
  // The position in the list is the notification's number, so "None" is 0 and "EventRoomNDaysLeft"
  // is 32. An entry put in the middle would shift all those after it.
  for (std::size_t value = 0; value < notifications.size(); ++value)
    EXPECT_EQ(services::NotificationTypeName(static_cast<contracts::ENotificationType>(value)), notifications[value]);
  // The first number past the list must answer with its own digits: with 33 names listed, 33 gives
  // "33". A notification named at that number fails here until it is added to the list.
  EXPECT_EQ(services::NotificationTypeName(static_cast<contracts::ENotificationType>(notifications.size())),
            std::to_string(notifications.size()));
  std::vector<std::pair<std::int32_t, std::string>> expected, registered;
  for (const auto& [value, name] : firstStart) expected.emplace_back(value, name);
  // The pointer to member chooses which list is gathered from the kinds, so the same call serves
  // for first starts here and for start counts below.
  for (const auto& member : app::AllEventMembers(&app::EventKind::firstStart))
    registered.emplace_back(member.value, member.name);
  // Members come in the order of the registry, which need not be that of their numbers; sorting
  // the pairs makes the comparison independent of it.
  std::sort(registered.begin(), registered.end());
  EXPECT_EQ(registered, expected);
  // The size is asserted first, so together with the name of number 0 this shows that "EventRoom"
  // is the sole start count.
  ASSERT_EQ(app::AllEventMembers(&app::EventKind::startCount).size(), 1u);
  EXPECT_EQ(app::EventMemberName(&app::EventKind::startCount, 0), "EventRoom");
}

// Each run of a list with its neighbours: the events' entries stand between the same
// entries as before, each once.
TEST(EventKinds, TheSaveLayersOrderAndTheSavedStateViewKeepTheEventsInTheirPlaces) {
  std::vector<std::string> fields;
  // The saved-state view is reduced to its field names so that it can be searched in the same way
  // as the storage order.
  for (const auto& field : config::GameDataShowerAsset::DefaultFields()) fields.push_back(field.Name);
  // Each case holds a full list and a short run expected inside it. Most runs begin and end with
  // entries that frame the events' own, which pins the place of the events and not just their
  // order.
  const struct {
    const char* list;
    std::vector<std::string> names;
    std::vector<std::string> run;
  } cases[] = {
      {"storage order",
       storage::StorageListOrder(),
       {"CharacterJobData", "MoneyBoxStorageData", "NotificationsStorageData"}},
      {"storage order", storage::StorageListOrder(), {"RewardMemoryStorageData", "BotsStorageData", "PetsStorage"}},
      {"storage order",
       storage::StorageListOrder(),
       {"InfinitePreBoostStorageData", "EventCompetitionStorageData", "EventStoryProgressStorageData",
        "EventChainStorageData", "SandboxEventStorageData", "DuckEventStateStorageData", "HealthStateStorageData"}},
      {"storage order",
       storage::StorageListOrder(),
       {"DebugConsoleStorageData", "BattlePassStorageData", "DataStorageProvider", "EventDoubleCoinsStorageData",
        "ExtraMovesTokenStorageData", "ExtendOffersStateData", "EventRoomStorageData", "EventTrainStorageData",
        "CombineOffersStorage"}},
      {"saved-state view",
       fields,
       {"PlayerPurchaseHistoryData", "DuckEventStateStorageData", "EventDoubleCoinsStorageData",
        "HealthStateStorageData", "MoneyBoxStorageData", "NotificationsStorageData"}},
      {"saved-state view",
       fields,
       {"RewardMemoryStorageData", "EventChestStorageData", "EventChaintStorageData", "CohortStorageData",
        "EventStoryProgressStorageData", "PatchStorageData", "EventCompetitionStorageData", "DataSyncStorageData",
        "BotsStorageData", "AvatarStorageData"}},
      {"saved-state view",
       fields,
       {"ExtendOffersStateData", "BattlePassStorageData", "EventTrainStorageData", "CombineOffersStorageData"}},
  };
  for (const auto& c : cases) {
    // std::search finds the run only as an unbroken stretch: "MoneyBoxStorageData" must stand
    // directly between its two neighbours, and a new entry put between them fails the case.
    EXPECT_NE(std::search(c.names.begin(), c.names.end(), c.run.begin(), c.run.end()), c.names.end())
        << c.list << " lacks the run from " << c.run.front();
    // The search is satisfied by the first match, so the count is needed to catch a second copy of
    // an entry elsewhere in the list.
    for (const auto& name : c.run)
      EXPECT_EQ(std::count(c.names.begin(), c.names.end(), name), 1) << c.list << ": " << name;
  }
  // Every slot names an entry its list has: a kind's entry stands after its anchor.
  auto at = [](const std::vector<std::string>& names, std::string_view name) {
    // A name that is not found gives the size of the list. No position can be greater than that,
    // so a slot whose anchor is missing fails the comparisons below.
    return std::find(names.begin(), names.end(), name) - names.begin();
  };
  std::size_t features = 0;
  for (const app::EventKind* kind : app::EventKinds()) {
    // The entry must come later than its anchor but not directly after it, which leaves room for
    // several entries behind the same anchor.
    for (const auto& entry : kind->storages)
      EXPECT_GT(at(storage::StorageListOrder(), entry.name), at(storage::StorageListOrder(), entry.slot.after))
          << kind->name << ": " << entry.name;
    for (const auto& entry : kind->savedFields)
      EXPECT_GT(at(fields, entry.name), at(fields, entry.slot.after)) << kind->name << ": " << entry.name;
    // Adds up the features of all kinds, for comparison with the number that the two places below
    // hand out.
    features += kind->features.size();
  }
  // The composition places the events' features after these two.
  EXPECT_EQ(app::EventFeaturesAfter("CloudSync").size() + app::EventFeaturesAfter("EventAnalytics").size(), features);
}

}  // namespace
