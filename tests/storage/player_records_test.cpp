/*
 * Checks the progress, info, settings and game info records and the storages around them. One
 * table of setters runs against a storage loaded through the fixture's save layer, which counts
 * the writes of each key and keeps the text in a store; this covers event order, saved text and
 * equal values together. Other tests read and write the records as JSON directly, or feed damaged
 * and partial texts. A restart is played by loading new storages from the same layer. A storage
 * must go through Load before its writes can be counted.
 */
#include "storage/player_records.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "records_fixture.h"

namespace {

using namespace storage;
using engine::DateTime;
using engine::TimeSpan;
using nlohmann::json;

// Records the order of OnChange and OnDataChanged.
struct EventLog {
  std::vector<std::string> events;
  // The handlers capture this, so a log must not be copied or moved once Watch has been called.
  engine::SubscriptionBag subs;
  void Watch(engine::Event<>& onChange, IDataStorage& storage) {
    subs += onChange.Subscribe([this] { events.push_back("OnChange"); });
    Watch(storage);
  }
  void Watch(IDataStorage& storage) {
    subs += storage.OnDataChanged.Subscribe([this] { events.push_back("OnDataChanged"); });
  }
};

// The name does more than label the case. MakeStorage picks the storage by its prefix, and set
// casts to that same type, so prefix and setter must agree. It also becomes the test's name, which
// gtest requires to be unique and free of spaces and punctuation.
struct SetterCase {
  std::string name;
  // Sets a value different from the fresh record's, then the same value again.
  std::function<void(IDataStorage&)> set;
  // False for the GameInfo cases, whose storage is expected to raise OnDataChanged alone.
  bool hasOnChange = true;
};

// These casts are unchecked: a storage of another type is undefined behaviour, not a failed test.
// They rely on MakeStorage having chosen the type from the case's name.
IPlayerProgressStorage& Progress(IDataStorage& s) { return static_cast<PlayerProgressStorage&>(s); }
IPlayerInfoStorage& Info(IDataStorage& s) { return static_cast<PlayerInfoStorage&>(s); }
IGameSettingsStorage& Settings(IDataStorage& s) { return static_cast<GameSettingsStorage&>(s); }
IGameInfoStorage& GameInfo(IDataStorage& s) { return static_cast<GameInfoStorage&>(s); }

// rfind with position 0 can match only at the start of the name, so it works as a prefix test.
// "GameInfoDayStreak" contains "Info" at index 4, yet it is not taken for a player info case and
// falls through to the last line. A misspelt prefix ends there too.
std::unique_ptr<IDataStorage> MakeStorage(const std::string& name) {
  if (name.rfind("Progress", 0) == 0) return std::make_unique<PlayerProgressStorage>();
  if (name.rfind("Info", 0) == 0) return std::make_unique<PlayerInfoStorage>();
  if (name.rfind("Settings", 0) == 0) return std::make_unique<GameSettingsStorage>();
  return std::make_unique<GameInfoStorage>();
}

// OnChange is looked up on the concrete types, as the tests reach it only there. Null tells the
// caller to watch OnDataChanged alone.
engine::Event<>* OnChangeOf(IDataStorage& s) {
  if (auto* p = dynamic_cast<PlayerProgressStorage*>(&s)) return &p->OnChange;
  if (auto* p = dynamic_cast<PlayerInfoStorage*>(&s)) return &p->OnChange;
  if (auto* p = dynamic_cast<GameSettingsStorage*>(&s)) return &p->OnChange;
  return nullptr;
}

const DateTime kTime(2024, 3, 5, 10, 30);
// One shared record for both calls of the setter. The storage compares attempts by pointer, so a
// record made inside the lambda would be a new value each time and the equal-value check would
// fail.
const auto kAttempt = std::make_shared<LevelAttemptData>();

// A new setter needs one more row. The lambdas use fixed values, so calling one twice passes the
// same value twice.
const std::vector<SetterCase> kSetterCases = {
    {"ProgressLevel", [](IDataStorage& s) { Progress(s).SetLevel(7); }},
    {"ProgressLastRunLevel", [](IDataStorage& s) { Progress(s).SetLastRunLevel(3); }},
    {"ProgressIsPlayedCore", [](IDataStorage& s) { Progress(s).SetIsPlayedCore(true); }},
    {"ProgressInfiniteLifesEnd", [](IDataStorage& s) { Progress(s).SetInfiniteLifesEndTime(kTime); }},
    {"ProgressLastPlayedAttempt", [](IDataStorage& s) { Progress(s).SetLastPlayedAttemptData(kAttempt); }},
    {"InfoPlayerName", [](IDataStorage& s) { Info(s).SetPlayerName("Ann"); }},
    {"InfoDuckName", [](IDataStorage& s) { Info(s).SetDuckName("Quack"); }},
    {"InfoLastPlayerGameTime", [](IDataStorage& s) { Info(s).SetLastPlayerGameTime(kTime); }},
    {"SettingsMusic", [](IDataStorage& s) { Settings(s).SetMusicValue(1.0f); }},
    {"SettingsSound", [](IDataStorage& s) { Settings(s).SetSoundValue(0.5f); }},
    {"SettingsNotifications", [](IDataStorage& s) { Settings(s).SetNotificationsEnabled(true); }},
    {"SettingsLanguage", [](IDataStorage& s) { Settings(s).SetLanguage("de"); }},
    {"GameInfoLastPlayed", [](IDataStorage& s) { GameInfo(s).SetLastPlayedGameTime(kTime); }, false},
    {"GameInfoSinceLast", [](IDataStorage& s) { GameInfo(s).SetTimeSinceLastGame(TimeSpan::FromHours(3)); }, false},
    {"GameInfoDayStreak", [](IDataStorage& s) { GameInfo(s).SetDayStreakTime(TimeSpan::FromDays(2)); }, false},
};

class CoreRecordSetters : public ::testing::TestWithParam<SetterCase> {};

// Runs one row of the table: the first call must raise the events and write once, the second must
// leave both the log and the write count as they were.
TEST_P(CoreRecordSetters, ChangeRaisesOnChangeThenSavesAndEqualValueDoesNothing) {
  const SetterCase& c = GetParam();
  records_test::SaveLayer layer;
  auto storage = MakeStorage(c.name);
  layer.Load({storage.get()});
  EventLog log;
  if (auto* onChange = OnChangeOf(*storage)) {
    log.Watch(*onChange, *storage);
  } else {
    log.Watch(*storage);
  }

  c.set(*storage);
  const std::vector<std::string> expected =
      c.hasOnChange ? std::vector<std::string>{"OnChange", "OnDataChanged"} : std::vector<std::string>{"OnDataChanged"};
  // The order is part of the check: listeners of OnChange hear of the new value before
  // OnDataChanged is raised. PlayerPurchaseHistoryStorage raises the two the other way round.
  EXPECT_EQ(log.events, expected);
  EXPECT_EQ(layer.WritesOf(storage->Key()), 1);
  // The stored text equals what the storage would write now, so the new value was in place before
  // the write was made.
  EXPECT_EQ(layer.store->GetString(storage->Key()), storage->WriteRecord());

  c.set(*storage);
  // The log is not cleared between the calls, so the same expected list proves that the second
  // call added nothing.
  EXPECT_EQ(log.events, expected) << "an equal value raised an event";
  EXPECT_EQ(layer.WritesOf(storage->Key()), 1) << "an equal value was written";
}

INSTANTIATE_TEST_SUITE_P(AllSetters, CoreRecordSetters, ::testing::ValuesIn(kSetterCases),
                         [](const auto& info) { return info.param.name; });

// SetAttemptData does not compare. The same pointer passed twice gives two pairs of events and two
// writes, so fields changed in place behind a pointer that is already set are saved as well.
TEST(PlayerProgressStorage, SetAttemptDataAlwaysRaisesBothEventsAndWrites) {
  records_test::SaveLayer layer;
  PlayerProgressStorage progress;
  layer.Load({&progress});
  EventLog log;
  log.Watch(progress.OnChange, progress);

  auto attempt = std::make_shared<LevelAttemptData>(LevelAttemptData{ECoreType::Story, 4, 2, "QZ_4"});
  progress.SetAttemptData(ECoreType::Story, attempt);
  progress.SetAttemptData(ECoreType::Story, attempt);

  EXPECT_EQ(log.events, (std::vector<std::string>{"OnChange", "OnDataChanged", "OnChange", "OnDataChanged"}));
  EXPECT_EQ(layer.WritesOf("PlayerProgressData"), 2);
  // The same pointer comes back, so the storage and the caller share one record. A mode without an
  // attempt gives null.
  EXPECT_EQ(progress.GetAttemptData(ECoreType::Story), attempt);
  EXPECT_EQ(progress.GetAttemptData(ECoreType::Chain), nullptr);
}

// Unlike the number and text setters, this one looks at the pointer and not at the contents. The
// clone has equal fields but another address, so it is the second change.
TEST(PlayerProgressStorage, LastPlayedAttemptIsComparedByIdentity) {
  PlayerProgressStorage progress;
  int changes = 0;
  auto sub = progress.OnDataChanged.Subscribe([&] { ++changes; });
  auto first = std::make_shared<LevelAttemptData>(LevelAttemptData{ECoreType::Story, 1, 1, "QZ_1"});
  progress.SetLastPlayedAttemptData(first);
  progress.SetLastPlayedAttemptData(first->Clone());  // equal fields, another record
  EXPECT_EQ(changes, 2);
}

TEST(PlayerProgressStorage, ChangesThroughTheLiveTableRaiseNothingAndAreSavedWithTheNextChange) {
  records_test::SaveLayer layer;
  PlayerProgressStorage progress;
  layer.Load({&progress});
  // AttemptData gives access to the table inside the record, and the storage does not notice what
  // is put there. SetLevel then writes the whole record, and the new entry goes along.
  progress.AttemptData()[ECoreType::Train] =
      std::make_shared<LevelAttemptData>(LevelAttemptData{ECoreType::Train, 9, 0, ""});
  EXPECT_EQ(layer.WritesOf("PlayerProgressData"), 0);
  progress.SetLevel(2);
  PlayerProgressData saved;
  ASSERT_TRUE(ReadRecord(layer.store->GetString("PlayerProgressData"), saved));
  // count comes before the lookup because operator[] would add a missing mode with a null pointer,
  // which the next line would dereference.
  ASSERT_TRUE(saved.LevelAttemptData.count(ECoreType::Train));
  EXPECT_EQ(saved.LevelAttemptData[ECoreType::Train]->LevelNumber, 9);
}

TEST(PlayerProgressData, SavedTextUsesTheRecordKeysAndModeNames) {
  PlayerProgressData record;
  record.Level = 12;
  record.LastRunLevel = 11;
  record.InfiniteLifesEndTime = 638'000'000'000'000'000;
  record.IsPlayedCore = true;
  record.LevelAttemptData[ECoreType::Story] =
      std::make_shared<LevelAttemptData>(LevelAttemptData{ECoreType::Story, 12, 3, "QZ_12"});
  // The table and the last played attempt point to one record here. The text has no shared
  // references, so the attempt is written out twice.
  record.LastPlayedAttemptData = record.LevelAttemptData[ECoreType::Story];

  // Compared as parsed JSON, so member order and spacing do not matter. The mode is saved in two
  // ways: by name as the key of the table ("Story") and by number in LevelType (1).
  const json saved = json::parse(WriteRecord(record));
  EXPECT_EQ(saved, json::parse(R"({"Level":12,"LastRunLevel":11,"InfiniteLifesEndTime":638000000000000000,
    "IsPlayedCore":true,
    "LevelAttemptData":{"Story":{"LevelType":1,"LevelNumber":12,"LevelAttempt":3,"LevelName":"QZ_12"}},
    "LastPlayedAttemptData":{"LevelType":1,"LevelNumber":12,"LevelAttempt":3,"LevelName":"QZ_12"}})"));

  PlayerProgressData read;
  ASSERT_TRUE(ReadRecord(WriteRecord(record), read));
  EXPECT_EQ(read.Level, 12);
  EXPECT_EQ(read.InfiniteLifesEndTime, 638'000'000'000'000'000);
  // operator[] yields null if the mode was not read, so this check has to stop the test before the
  // pointer is followed.
  ASSERT_NE(read.LevelAttemptData[ECoreType::Story], nullptr);
  EXPECT_EQ(*read.LevelAttemptData[ECoreType::Story], *record.LevelAttemptData[ECoreType::Story]);
  EXPECT_EQ(*read.LastPlayedAttemptData, *record.LastPlayedAttemptData);
}

// The attempts sit behind shared pointers, so a plain memberwise copy would share them. The
// record's copy has to clone them: the 5 and the 8 set through the copy must not show in the
// original.
TEST(PlayerProgressData, CopiesNeverShareAttemptRecords) {
  PlayerProgressData original;
  original.LevelAttemptData[ECoreType::Chain] =
      std::make_shared<LevelAttemptData>(LevelAttemptData{ECoreType::Chain, 0, 0, ""});
  original.LastPlayedAttemptData = std::make_shared<LevelAttemptData>();
  PlayerProgressData copy = original;
  copy.LevelAttemptData[ECoreType::Chain]->LevelAttempt = 5;
  copy.LastPlayedAttemptData->LevelNumber = 8;
  EXPECT_EQ(original.LevelAttemptData[ECoreType::Chain]->LevelAttempt, 0);
  EXPECT_EQ(original.LastPlayedAttemptData->LevelNumber, 0);
}

TEST(CoreRecords, OtherRecordsRoundTripWithTheirKeys) {
  // The values are given by position, so the order of the fields matters. They differ from one
  // another, so two swapped members would show up in the text.
  PlayerInfoData info{"Ann", "Quack", 42, 3};
  EXPECT_EQ(json::parse(WriteRecord(info)),
            json::parse(R"({"PlayerName":"Ann","DuckName":"Quack","LastPlayedDate":42,"AvatarIndex":3})"));
  PlayerInfoData infoRead;
  ASSERT_TRUE(ReadRecord(WriteRecord(info), infoRead));
  EXPECT_EQ(infoRead, info);

  GameSettingsData settings{0.0f, 1.0f, true, "fr"};
  EXPECT_EQ(json::parse(WriteRecord(settings)),
            json::parse(R"({"MusicValue":0.0,"SoundValue":1.0,"NotificationsEnabled":true,"Language":"fr"})"));
  GameSettingsData settingsRead;
  ASSERT_TRUE(ReadRecord(WriteRecord(settings), settingsRead));
  EXPECT_EQ(settingsRead, settings);

  // Three neighbouring numbers of the same kind are easy to mix up: 1, 2 and 3 must land in
  // DayStreakTime, LastPlayedTime and TimeSinceLastGame.
  GameInfoData gameInfo{1, 2, 3};
  EXPECT_EQ(json::parse(WriteRecord(gameInfo)),
            json::parse(R"({"DayStreakTime":1,"LastPlayedTime":2,"TimeSinceLastGame":3})"));
  GameInfoData gameInfoRead;
  ASSERT_TRUE(ReadRecord(WriteRecord(gameInfo), gameInfoRead));
  EXPECT_EQ(gameInfoRead, gameInfo);
}

TEST(CoreRecords, UnknownMembersAreIgnoredAndMissingOnesKeepDefaults) {
  PlayerInfoData info;
  // A null name counts as readable here and leaves the text empty, although codec::ReadMember on
  // its own refuses null for a std::string.
  ASSERT_TRUE(ReadRecord(R"({"DuckName":"Bill","Extra":[1,2],"PlayerName":null})", info));
  EXPECT_EQ(info.DuckName, "Bill");
  EXPECT_EQ(info.PlayerName, "");
  EXPECT_EQ(info.AvatarIndex, 0);

  PlayerProgressData progress;
  ASSERT_TRUE(ReadRecord(R"({"Level":5,"LevelAttemptData":{"Story":null,"Mystery":{"LevelNumber":2}}})", progress));
  EXPECT_EQ(progress.Level, 5);
  EXPECT_FALSE(progress.IsPlayedCore);
  // Checked before the lookup below, since operator[] could add an entry itself. "Story" stays in
  // the table with a null attempt, and only "Mystery" is dropped.
  EXPECT_EQ(progress.LevelAttemptData.size(), 1u) << "a mode this build does not know is dropped";
  EXPECT_EQ(progress.LevelAttemptData[ECoreType::Story], nullptr);
  EXPECT_EQ(progress.LastPlayedAttemptData, nullptr);
}

// One bad value fails the whole record, even deep inside it, as with the attempt number 1.5.
// 99999999999 is a valid JSON number but does not fit the 32-bit level.
TEST(CoreRecords, UnreadableTextsFail) {
  for (const char* text : {"", "null", "[]", R"({"Level":"three"})", R"({"Level":1} x)",
                           R"({"LevelAttemptData":{"Story":{"LevelNumber":1.5}}})", R"({"Level":99999999999})"}) {
    PlayerProgressData progress;
    EXPECT_FALSE(ReadRecord(text, progress)) << text;
  }
}

TEST(CoreRecords, ARecordCutInTheMiddleStartsFromItsDefaultWhileOthersLoad) {
  records_test::SaveLayer layer;
  PlayerProgressData saved;
  saved.Level = 30;
  const std::string text = WriteRecord(saved);
  // Written straight to the store before Load, so the storage meets a text that breaks off
  // halfway.
  layer.store->SetString("PlayerProgressData", text.substr(0, text.size() / 2));
  layer.store->SetString("PlayerInfoData", R"({"PlayerName":"Ann"})");
  PlayerProgressData fallback;
  // The level 1 comes from the registered defaults and the cut text held 30, so the check below
  // shows which of the two was used.
  fallback.Level = 1;
  layer.defaults.Add(fallback);

  PlayerProgressStorage progress;
  PlayerInfoStorage info;
  layer.Load({&progress, &info});
  EXPECT_EQ(progress.Level(), 1);
  EXPECT_EQ(info.PlayerName(), "Ann");
  EXPECT_EQ(layer.WritesOf("PlayerProgressData"), 0) << "loading writes nothing";
}

TEST(CoreRecords, SavedRecordsComeBackAfterARestart) {
  records_test::SaveLayer layer;
  {
    GameSettingsStorage settings;
    GameInfoStorage gameInfo;
    layer.Load({&settings, &gameInfo});
    settings.SetLanguage("es");
    // 30 hours is more than a day: if only the hour part were kept, 6 hours would come back.
    gameInfo.SetDayStreakTime(TimeSpan::FromHours(30));
  }
  GameSettingsStorage settings;
  GameInfoStorage gameInfo;
  // The first two storages are gone by now, so the values can only come from the store kept by the
  // layer.
  layer.Load({&settings, &gameInfo});
  EXPECT_EQ(settings.Language(), "es");
  EXPECT_EQ(gameInfo.DayStreakTime(), TimeSpan::FromHours(30));
}

TEST(CoreRecords, DisposeDropsSubscribersOfBothEvents) {
  PlayerInfoStorage info;
  int calls = 0;
  auto a = info.OnChange.Subscribe([&] { ++calls; });
  auto b = info.OnDataChanged.Subscribe([&] { ++calls; });
  // Both subscriptions are still held here, so it is Dispose that cuts them off. The setter can
  // still be called afterwards; it just reaches nobody.
  info.Dispose();
  info.SetPlayerName("Bo");
  EXPECT_EQ(calls, 0);
}

TEST(CoreRecords, SetDataTakesOnlyItsRecordTypeAndRaisesNothing) {
  GameSettingsStorage settings;
  int changes = 0;
  auto sub = settings.OnDataChanged.Subscribe([&] { ++changes; });
  // A record of another type and an empty std::any are both ignored without an error, and the
  // language stays empty.
  settings.SetData(std::any(PlayerInfoData{"x", "", 0, 0}));
  settings.SetData(std::any());
  EXPECT_EQ(settings.Language(), "");
  settings.SetData(std::any(GameSettingsData{0.5f, 0.5f, false, "it"}));
  EXPECT_EQ(settings.Language(), "it");
  EXPECT_EQ(changes, 0);
  // GetData points at the live record and not at a copy, so changes made through it would bypass
  // the events.
  EXPECT_EQ(std::any_cast<GameSettingsData*>(settings.GetData()), &settings.Data());
}

TEST(PlayerLevelParser, ReadsTheNumberAfterTheFirstQzPrefix) {
  struct Case {
    const char* name;
    bool found;
    std::int32_t level;
  };
  // A prefix with no digits after it does not end the search: "QZ_x QZ_4" gives 4. The prefix is
  // case-sensitive, leading zeros are allowed, and 2147483648, one above the 32-bit maximum, is
  // not found instead of wrapping.
  const Case cases[] = {
      {"QZ_25", true, 25},         {"remote/QZ_7_B", true, 7},
      {"QZ_", false, 0},           {"Level_12", false, 0},
      {"QZ_x QZ_4", true, 4},      {"QZ_2147483647", true, 2147483647},
      {"QZ_2147483648", false, 0}, {"", false, 0},
      {"qz_5", false, 0},          {"QZ_007", true, 7},
  };
  PlayerLevelParser parser;
  for (const auto& c : cases) {
    // Starting at -1 shows that the parser sets the level to 0 when it finds nothing, so callers
    // must go by the returned bool.
    std::int32_t level = -1;
    EXPECT_EQ(parser.TryGetLevel(c.name, level), c.found) << c.name;
    EXPECT_EQ(level, c.level) << c.name;
  }
}

TEST(InMemoryRecords, StartEmpty) {
  QuitCoreContextStorage quit;
  EXPECT_FALSE(quit.QuittedCore());
  quit.SetQuittedCore(true);
  EXPECT_TRUE(quit.QuittedCore());
  RunCoreData run;
  EXPECT_EQ(run.RunScene, app::ESceneType::None);
  EXPECT_EQ(run.Data, nullptr);
}

}  // namespace
