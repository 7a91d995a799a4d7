/*
 * Drives the configuration lookup from stored texts to typed records. The fixture builds the
 * asset, the fetch controller and the database chain over one set of shared doubles; a test starts
 * a fetch, answers it through the scripted service, and the title read back tells which layer
 * supplied the text. An override answers first, then the fetched or saved text, then the built-in
 * one. A file of an earlier run is written before Build and Fetch, because the saved-copy manager
 * already exists by then and reads the folder later. The last tests use single parts of the chain
 * without the fixture.
 */
#include "config/config_chain.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/application_version.h"
#include "config/remote_config_fetch.h"
#include "config_test_support.h"
#include "engine/files/files.h"
#include "engine/storage/key_value_store.h"

namespace config::testing {
namespace {

// The title differs from the record's own "default", so a test can tell this text from a record
// whose members were never filled.
constexpr const char* DefaultHealth = R"({"_lives": 5, "_title": "built-in"})";

// The chain as the project scope builds it, over a scripted remote service and a
// temporary data folder.
struct Chain : ::testing::Test {
  // Declaration order matters here. The saved-copy manager takes its path from data, so data comes
  // first, and destruction runs in reverse: database, fetch and asset go before the objects they
  // were built over.
  TempFolder data;
  LogCapture log;
  // The keys sent to the service carry this version without its dots: Health at 1.2.10 is asked
  // for as Health_1210_andr.
  ApplicationVersionProvider version{"1.2.10"};
  ScriptedRemoteConfigs remote;
  RemoteConfigFetchStorage fetchStorage;
  JsonSaveLoadConfigManager saved{data.Path()};
  VellumConfigSerializer serializer;
  std::unique_ptr<ConfigDatabaseAsset> asset;
  std::unique_ptr<RemoteConfigFetchController> fetch;
  std::unique_ptr<IConfigDatabase> database;

  // May be called again within one test. It replaces asset, fetch and database, while remote,
  // saved, fetchStorage and log keep what the earlier build left in them.
  void Build(std::vector<ConfigTextAssetData> defaults, std::vector<ConfigTextAssetData> overrides = {}) {
    asset = std::make_unique<ConfigDatabaseAsset>(std::move(defaults), std::move(overrides));
    fetch = std::make_unique<RemoteConfigFetchController>(version, remote, *asset, fetchStorage, saved);
    // The fetch controller is passed twice because it fills two separate roles of the builder.
    database = ConfigDatabaseChainBuilder(*asset, serializer, *fetch, *fetch, saved).Create();
  }
  void BuildDefault() { Build({Entry(EConfigType::Health, DefaultHealth)}); }

  // A configs.json left by an earlier run.
  void SaveEarlierRun(const std::string& json) {
    // The ASSERT macros need a function returning void, and a failure leaves this helper but not
    // the test that called it.
    ASSERT_TRUE(engine::Files::CreateDirectories(data.File("Json")));
    ASSERT_TRUE(engine::Files::WriteText(data.File("Json/configs.json"), json));
  }
  // A file that cannot be read gives a marker text, so a comparison fails with a readable message.
  std::string SavedFile() const { return engine::Files::ReadText(data.File("Json/configs.json")).value_or("<none>"); }

  // Starts a fetch without answering it. The test then calls one of the Answer methods of remote,
  // and done counts the completions.
  void Fetch() {
    fetch->FetchConfigs([this] { ++done; });
  }
  // A missing record gives "<null>", which keeps it apart from a record whose title has its
  // default value.
  std::string Title(EConfigType type = EConfigType::Health) {
    const auto record = database->GetConfig<TestTuning>(type);
    return record ? record->_title : "<null>";
  }
  int done = 0;
};

TEST_F(Chain, OfflineStartReadsTheBuiltInTextAndReportsTheEarlyRead) {
  BuildDefault();
  std::vector<std::string> conflicts;
  auto sub = fetch->OnInitOrderConflict.Subscribe([&](const std::string& type) { conflicts.push_back(type); });
  EXPECT_EQ(Title(), "built-in");
  // The read comes before any fetch, so the controller reports the type by name once, and the
  // lookup still goes on to the built-in text.
  EXPECT_EQ(conflicts, std::vector<std::string>{"Health"});
}

TEST_F(Chain, FailedFetchAnswersWithTheTextsOfTheEarlierRun) {
  // The saved file maps a type name to the whole config text held as a JSON string, hence the
  // escaped inner quotes.
  SaveEarlierRun(R"({"Health": "{\"_title\": \"saved\"}"})");
  BuildDefault();
  Fetch();
  remote.AnswerFailed();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Title(), "saved");
  // A fetch that did not complete is kept apart from configs that were not found, so this flag
  // stays down.
  EXPECT_FALSE(fetchStorage.IsConfigNotFound());
  EXPECT_EQ(SavedFile(), R"({"Health": "{\"_title\": \"saved\"}"})") << "a failed fetch writes nothing";
}

TEST_F(Chain, SuccessfulFetchChangesTheTextAndSavesItIndented) {
  SaveEarlierRun(R"({"Health": "{\"_title\": \"saved\"}", "Feedback": "{}"})");
  BuildDefault();
  Fetch();
  ASSERT_EQ(remote.requests.size(), 1u);
  remote.AnswerRemote({{"Health_1210_andr", R"({"_title": "fetched"})"}});
  EXPECT_EQ(Title(), "fetched");
  // Feedback has no built-in text here and so was not requested; its earlier text is written back
  // next to the new Health text. The Health text is escaped once for JSON and once more for the
  // C++ literal.
  EXPECT_EQ(SavedFile(),
            "{\n"
            "  \"Feedback\": \"{}\",\n"
            "  \"Health\": \"{\\\"_title\\\": \\\"fetched\\\"}\"\n"
            "}");
  EXPECT_FALSE(saved.HasKey("Health")) << "the saved copy is emptied after a successful fetch";
}

TEST_F(Chain, FetchedTextsEqualToTheSavedOnesDoNotRewriteTheFile) {
  const std::string earlier = R"({"Health":"{\"_title\": \"same\"}"})";  // compact: a rewrite would indent it
  SaveEarlierRun(earlier);
  BuildDefault();
  Fetch();
  // The fetched text equals the saved one character for character once the JSON escapes are
  // removed, including the space after the colon.
  remote.AnswerRemote({{"Health_1210_andr", R"({"_title": "same"})"}});
  EXPECT_EQ(SavedFile(), earlier);
  EXPECT_EQ(Title(), "same");
}

TEST_F(Chain, EmptyFetchedTextFallsToTheBuiltInTextNotToTheSavedOne) {
  SaveEarlierRun(R"({"Health": "{\"_title\": \"saved\"}"})");
  // Two built-in texts give two requested keys. Setting just Feedback makes the scripted answer
  // count as Remote, while Health comes back with the empty default it was requested with.
  Build({Entry(EConfigType::Health, DefaultHealth), Entry(EConfigType::Feedback, "{}")});
  Fetch();
  remote.AnswerRemote({{"Feedback_1210_andr", "{}"}});  // Health is not set on the service
  EXPECT_EQ(Title(), "built-in");
  EXPECT_FALSE(fetchStorage.IsConfigNotFound());
  EXPECT_NE(SavedFile().find("saved"), std::string::npos) << "the saved text of that type stays in the file";
}

TEST_F(Chain, OverrideWinsOverAFetchedText) {
  Build({Entry(EConfigType::Health, DefaultHealth)}, {Entry(EConfigType::Health, R"({"_title": "override"})")});
  Fetch();
  remote.AnswerRemote({{"Health_1210_andr", R"({"_title": "fetched"})"}});
  // Both lower layers hold a readable text, so the result comes from the order of the layers and
  // not from a gap in them.
  EXPECT_EQ(Title(), "override");
}

TEST_F(Chain, BlankOverrideAnswersWithNoRecord) {
  Build({Entry(EConfigType::Health, DefaultHealth)}, {Entry(EConfigType::Health, "")});
  // An override entry with an empty text still counts as an override: the lookup stops there,
  // although a readable built-in text exists. An empty fetched text behaves differently and lets
  // the built-in one answer.
  EXPECT_EQ(Title(), "<null>");
}

TEST_F(Chain, TypeWithoutDefaultIsNotRequestedAndReadsOnlyASavedText) {
  SaveEarlierRun(R"({"Feedback": "{\"_title\": \"saved feedback\"}"})");
  BuildDefault();
  Fetch();
  ASSERT_EQ(remote.requests.size(), 1u);
  // The request is made from the types that have a built-in text. The value beside the key is an
  // empty string, not that text, so an unset key comes back empty.
  EXPECT_EQ(remote.requests[0], (RemoteConfigTable{{"Health_1210_andr", ""}}));
  remote.AnswerFailed();
  // A type left out of the request can still be answered by the saved copy, while ShopContent,
  // which is in no layer, gives no record.
  EXPECT_EQ(Title(EConfigType::Feedback), "saved feedback");
  EXPECT_EQ(Title(EConfigType::ShopContent), "<null>");
}

TEST_F(Chain, DamagedSavedFileCountsAsEmptyAndTheFetchGoesOn) {
  // Four kinds of damage: a JSON null, an object that is never closed, a number where a text
  // belongs, and an array in place of the object.
  for (const std::string damaged : {"null", R"({"Health": "{\"_title\"")", R"({"Health": 3})", "[]"}) {
    SCOPED_TRACE(damaged);
    SaveEarlierRun(damaged);
    BuildDefault();
    Fetch();
    remote.AnswerFailed();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Title(), "built-in");
    // The damaged file is passed over without a log line from the manager that reads it.
    EXPECT_FALSE(log.Contains("JsonSaveLoadConfigManager")) << log.All();
    // The fixture is shared by all rounds of the loop, so the counter and the log start afresh for
    // the next damaged text.
    done = 0;
    log.lines.clear();
  }
}

// Bad texts in any layer never leave the chain: the next layer answers, or nothing,
// and the log says what was wrong.
TEST_F(Chain, BadTextsAreLoggedAndTheNextLayerAnswers) {
  struct Case {
    const char* text;
    const char* logged;
  };
  // The second member is a part of the expected log line, which names the field, the list index
  // where there is one, and what was found. Dates take one layout, month, day and year with
  // leading zeros: 05/01/2024 14:30 is readable, but 5/1/2024 14:30, a year-first date and month
  // 13 are refused.
  const Case cases[] = {
      {"{\"_lives\": 3", "not a JSON text"},
      {"[1, 2]", "expected an object, found array"},
      {"{\"_lives\": \"three\"}", "'_lives': expected a whole number, found string"},
      {"{\"_lives\": 3} trailing", "not a JSON text"},
      {"{\"_start\": \"2024-05-01 14:30\"}", "'_start': date '2024-05-01 14:30' is not"},
      {"{\"_start\": \"5/1/2024 14:30\"}", "'_start': date '5/1/2024 14:30' is not"},
      {"{\"_start\": \"13/01/2024 14:30\"}", "'_start': date"},
      {"{\"_steps\": [1, \"x\"]}", "'_steps': [1]: expected a whole number"},
      {"{\"_label\": 7}", "'_label': expected a text"},
      {"{\"_title\": null}", "'_title': expected a text, found null"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Without this, a line logged for an earlier case could satisfy the checks of this one.
    log.lines.clear();
    // As the built-in text: no record at all.
    Build({Entry(EConfigType::Health, c.text)});
    // The built-in text is the last layer, so when it cannot be read nothing is left to answer.
    EXPECT_EQ(Title(), "<null>");
    EXPECT_TRUE(log.Contains("VellumConfigSerializer: the Health text cannot be read")) << log.All();
    EXPECT_TRUE(log.Contains(c.logged)) << log.All();
    // As the fetched text: the built-in text answers.
    BuildDefault();
    Fetch();
    remote.AnswerRemote({{"Health_1210_andr", c.text}});
    EXPECT_EQ(Title(), "built-in");
  }
}

// "null" is a text the service or the saved copy may hold on purpose: it reads as no
// record of that type, and the built-in text does not answer in its place.
TEST_F(Chain, NullFetchedOrSavedTextAnswersWithNoRecord) {
  struct Case {
    std::string text;       // as the service answers it
    std::string savedJson;  // as the saved copy holds it
  };
  // In the raw savedJson the \n is a JSON escape, while in text it is a real line break. Both
  // sides therefore hold the same characters, and blanks around null make no difference.
  for (const Case& c : {Case{"null", R"({"Health": "null"})"}, Case{" null\n", R"({"Health": " null\n"})"}}) {
    BuildDefault();
    Fetch();
    remote.AnswerRemote({{"Health_1210_andr", c.text}});
    EXPECT_EQ(Title(), "<null>") << "fetched " << c.savedJson;

    SaveEarlierRun(c.savedJson);
    BuildDefault();
    Fetch();
    // The failed fetch makes the saved copy answer, so the same text is now tried through the
    // other source.
    remote.AnswerFailed();
    EXPECT_EQ(Title(), "<null>") << "saved " << c.savedJson;
  }
}

TEST_F(Chain, RecordReadsEveryKindOfMemberAndDatesWhateverTheLocale) {
  // Covers a number, a date, an enum given as its number, a list and an optional set to null. The
  // unknown nested member must be skipped without spoiling the rest, and _title is left out on
  // purpose.
  Build({Entry(EConfigType::Health,
               R"({"_lives": 7, "_start": "05/01/2024 14:30", "_mode": 2, "_steps": [3, 4], "_label": null,
                   "_unknown": {"deep": [1]}})")});
  const auto record = database->GetConfig<TestTuning>(EConfigType::Health);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->_lives, 7);
  EXPECT_EQ(record->_title, "default") << "a missing member keeps its default";
  // The month comes first: 05/01/2024 is the first of May.
  EXPECT_EQ(record->_start, engine::DateTime(2024, 5, 1, 14, 30));
  EXPECT_EQ(record->_mode, ETestMode::Fast);
  EXPECT_EQ(record->_steps, (std::vector<std::int32_t>{3, 4}));
  EXPECT_FALSE(record->_label.has_value());
}

TEST_F(Chain, ConfigTypeNamesRoundTrip) {
  for (const auto type : AllConfigTypes()) {
    const auto name = ConfigTypeName(type);
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(ConfigTypeFromName(name), type);
  }
  // The count is pinned, so adding or removing a config type means changing this number too.
  EXPECT_EQ(AllConfigTypes().size(), 46u);
  // A number without a config type gives an empty name instead of failing, and the lookup by name
  // below is case-sensitive.
  EXPECT_EQ(ConfigTypeName(static_cast<EConfigType>(3)), "");
  EXPECT_EQ(ConfigTypeFromName("health"), std::nullopt);
}

// The single layer bound by no composition: the designer's override, else the built-in
// text.
TEST(OldLocalConfigDatabase, ReadsTheOverrideElseTheDefaultAndAnswersAsyncAtOnce) {
  LogCapture log;
  VellumConfigSerializer serializer;
  ConfigDatabaseAsset asset(
      {Entry(EConfigType::Health, DefaultHealth), Entry(EConfigType::Feedback, R"({"_title": "feedback"})")},
      {Entry(EConfigType::Health, R"({"_title": "override"})")});
  OldLocalConfigDatabase database(asset, serializer);
  const struct {
    EConfigType type;
    const char* title;
  } cases[] = {
      {EConfigType::Health, "override"}, {EConfigType::Feedback, "feedback"}, {EConfigType::Cohorts, "<null>"}};
  for (const auto& c : cases) {
    const auto record = database.GetConfig<TestTuning>(c.type);
    EXPECT_EQ(record ? record->_title : "<null>", c.title) << ConfigTypeName(c.type);
    int calls = 0;
    // The callback may capture calls and c by reference because it runs before GetConfigAsync
    // returns, which the count after it checks.
    database.GetConfigAsync<TestTuning>(c.type, [&](std::optional<TestTuning> answer) {
      ++calls;
      EXPECT_EQ(answer ? answer->_title : "<null>", c.title);
    });
    EXPECT_EQ(calls, 1) << "called before GetConfigAsync returns";
  }
}

// The saved copy in the preference store: every text is there as soon as it is set, and
// the steps that read or write the file do nothing.
TEST(PrefsSaveLoadConfigManager, KeepsEachTextUnderItsTypeNameInTheStore) {
  // The managers below refer to this store, so it is created first and outlives them.
  auto store = engine::SqliteKeyValueStore::InMemory();
  PrefsSaveLoadConfigManager saved(*store);
  EXPECT_FALSE(saved.HasKey("Health"));
  // Reading an absent key gives an empty text, not an error.
  EXPECT_EQ(saved.Get("Health"), "");
  saved.Set("Health", R"({"_title": "fetched"})");
  EXPECT_EQ(store->GetString("Health"), R"({"_title": "fetched"})");
  saved.Save();
  saved.Clear();
  saved.Load();
  EXPECT_TRUE(saved.HasKey("Health")) << "Clear and Load leave the store as it is";
  EXPECT_EQ(saved.Get("Health"), R"({"_title": "fetched"})");
  // A second manager shares nothing with the first but the store, which stands for the next start
  // of the game.
  PrefsSaveLoadConfigManager nextRun(*store);
  EXPECT_EQ(nextRun.Get("Health"), R"({"_title": "fetched"})");
}

TEST(ConfigDatabaseAsset, LoadsTheManifestAndKeepsEntriesWhoseTextIsMissing) {
  TempFolder folder;
  ASSERT_TRUE(engine::Files::CreateDirectories(folder.File("defaults")));
  ASSERT_TRUE(engine::Files::WriteText(folder.File("defaults/Health.json"), DefaultHealth));
  // Types are stored by number, 22 being Health, and the asset paths are relative to the folder of
  // the manifest.
  ASSERT_TRUE(engine::Files::WriteText(folder.File("config_database.json"), R"({
    "_defaultConfigs": [{"_configType": 22, "_configAsset": "defaults/Health.json"},
                        {"_configType": 9, "_configAsset": "defaults/Missing.json"}],
    "_ovveridenConfigs": [{"_configType": 22, "_configAsset": "defaults/Health.json"}]})"));
  LogCapture log;
  const auto asset = ConfigDatabaseAsset::Load(folder.File("config_database.json"));
  ASSERT_TRUE(asset) << asset.Error().Text();
  ASSERT_EQ(asset->DefaultConfigs().size(), 2u);
  EXPECT_EQ(asset->DefaultConfigs()[0].ConfigType(), EConfigType::Health);
  EXPECT_EQ(*asset->DefaultConfigs()[0].ConfigAsset(), DefaultHealth);
  // A missing text does not fail the load. The entry stays in the list with a null text pointer,
  // so callers must check it before use.
  EXPECT_EQ(asset->DefaultConfigs()[1].ConfigAsset(), nullptr);
  EXPECT_TRUE(log.Contains("Missing.json"));
  EXPECT_EQ(asset->OverriddenConfigs().size(), 1u);

  ASSERT_TRUE(
      engine::Files::WriteText(folder.File("config_database.json"), R"({"_defaultConfigs": [{"_configAsset": "x"}]})"));
  const auto bad = ConfigDatabaseAsset::Load(folder.File("config_database.json"));
  // An entry without its type does fail the load, and the error gives the path to the field with
  // the index of the entry.
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.Error().file, folder.File("config_database.json"));
  EXPECT_EQ(bad.Error().field, "_defaultConfigs[0]._configType");
}

TEST(ConfigDatabaseAsset, ABadTextIsLoggedWithItsFileAndField) {
  TempFolder folder;
  ASSERT_TRUE(engine::Files::CreateDirectories(folder.File("defaults")));
  ASSERT_TRUE(engine::Files::WriteText(folder.File("defaults/Health.json"), R"({"_lives": "three"})"));
  ASSERT_TRUE(engine::Files::WriteText(folder.File("config_database.json"), R"({
    "_defaultConfigs": [{"_configType": 22, "_configAsset": "defaults/Health.json"}]})"));
  const auto asset = ConfigDatabaseAsset::Load(folder.File("config_database.json"));
  // Loading does not parse the texts, so an unreadable one passes here and shows up at the first
  // read.
  ASSERT_TRUE(asset) << asset.Error().Text();
  // The capture starts after the load, so the line checked below must come from GetConfig.
  LogCapture log;
  VellumConfigSerializer serializer;
  DefaultAssetConfigDatabase database(*asset, serializer);
  EXPECT_FALSE(database.GetConfig<TestTuning>(EConfigType::Health));
  EXPECT_TRUE(log.Contains("the Health text of '" + folder.File("defaults/Health.json") + "' cannot be read: '_lives'"))
      << log.All();
}

TEST(ConfigDatabaseAsset, TheShippedManifestReadsWithEveryText) {
  const auto asset = ConfigDatabaseAsset::Load(std::string(DINER_CONTENT_DIR) + "/config/config_database.json");
  ASSERT_TRUE(asset) << asset.Error().Text();
  EXPECT_FALSE(asset->DefaultConfigs().empty());
  // A manifest entry whose text file is absent from the shipped content is caught here.
  for (const auto& entry : asset->DefaultConfigs()) EXPECT_NE(entry.ConfigAsset(), nullptr);
}

}  // namespace
}  // namespace config::testing
