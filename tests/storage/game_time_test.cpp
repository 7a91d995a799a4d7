/*
 * Checks a clock that moves the device time by a saved number of seconds, together with the
 * storage that keeps this offset. The fixture gives the provider a fixed device time, so results
 * compare exactly, and counts the storage's change events. An offset set on the provider lands in
 * the storage, which raises OnDataChanged only if the value differs. A saved text comes back
 * through ParseRecord and then SetData, which raises nothing.
 */
#include "app/game_time.h"

#include <gtest/gtest.h>

#include <any>
#include <string>

#include "storage/game_time_storage.h"

namespace {
using app::DateTimeProvider;
using engine::DateTime;
using storage::DateTimeProviderStorage;
using storage::DateTimeProviderStorageData;

// The 250 in the last place must turn up again in the results: moving by whole seconds leaves the
// part below a second alone.
const DateTime kDeviceNow(2024, 3, 10, 14, 30, 5, 250);

// Member order matters: the provider refers to storage, and the handler changes the counter, so
// both are declared before what uses them.
struct GameTime : ::testing::Test {
  DateTimeProviderStorage storage;
  DateTimeProvider provider{storage, [] { return kDeviceNow; }};
  int changes = 0;
  engine::Subscription sub = storage.OnDataChanged.Subscribe([this] { ++changes; });
};

TEST_F(GameTime, ZeroOffsetIsTheDeviceLocalTime) {
  EXPECT_EQ(storage.TimeOffset(), 0);
  EXPECT_EQ(provider.GetCurrentTime(), kDeviceNow);
}

// An offset replaces the one before and is not added to it: -90 turns 14:30:05 into 14:28:35, and
// three days then count from the device time, not from 14:28:35.
TEST_F(GameTime, OffsetMovesTheClockBothWays) {
  provider.SetTimeOffset(-90);
  EXPECT_EQ(provider.GetCurrentTime(), DateTime(2024, 3, 10, 14, 28, 35, 250));
  provider.SetTimeOffset(3 * 86400);
  EXPECT_EQ(provider.GetCurrentTime(), DateTime(2024, 3, 13, 14, 30, 5, 250));
  EXPECT_EQ(changes, 2);
}

TEST_F(GameTime, HugeOffsetPinsTheClockInsteadOfWrapping) {
  provider.SetTimeOffset(INT64_MAX);
  EXPECT_EQ(provider.GetCurrentTime(), DateTime::MaxValue);
  provider.SetTimeOffset(INT64_MIN);
  EXPECT_EQ(provider.GetCurrentTime(), DateTime::MinValue);
}

// A fresh storage already holds 0, so the first call sets an equal value. Of the two calls with
// 120 only the first is a change.
TEST_F(GameTime, EqualOffsetRaisesNothing) {
  provider.SetTimeOffset(0);
  EXPECT_EQ(changes, 0);
  provider.SetTimeOffset(120);
  provider.SetTimeOffset(120);
  EXPECT_EQ(changes, 1);
}

TEST_F(GameTime, SavedOffsetSurvivesARestart) {
  provider.SetTimeOffset(-7200);
  const std::string saved = storage.WriteRecord();
  EXPECT_EQ(saved, R"({"TimeOffset":-7200})");

  DateTimeProviderStorage restarted;
  const auto loaded = restarted.ParseRecord(saved);
  ASSERT_TRUE(loaded.has_value());
  int restartedChanges = 0;
  // Subscribed before SetData, so an event raised by loading would be counted.
  auto restartedSub = restarted.OnDataChanged.Subscribe([&] { ++restartedChanges; });
  restarted.SetData(*loaded);
  DateTimeProvider after(restarted, [] { return kDeviceNow; });
  EXPECT_EQ(after.GetCurrentTime(), DateTime(2024, 3, 10, 12, 30, 5, 250));
  EXPECT_EQ(restartedChanges, 0) << "loading is not a change";
}

// SetData goes by the type inside the std::any. Even a well-formed record text is ignored, since
// turning text into a record is the work of ParseRecord.
TEST_F(GameTime, LoadedObjectOfAnotherTypeIsIgnored) {
  provider.SetTimeOffset(60);
  storage.SetData(std::any(std::int64_t{500}));
  storage.SetData(std::any(std::string(R"({"TimeOffset":500})")));
  storage.SetData(std::any());
  EXPECT_EQ(storage.TimeOffset(), 60);
  EXPECT_EQ(changes, 1);
}

TEST_F(GameTime, StorageReportsItsKeyTypeAndRecord) {
  EXPECT_EQ(storage.Key(), "DateTimeProviderStorageData");
  EXPECT_EQ(storage.DataType(), typeid(DateTimeProviderStorageData));
  provider.SetTimeOffset(42);
  // GetData hands out a pointer to the record, while SetData takes the record itself. Asking for
  // another type here would throw std::bad_any_cast.
  auto* record = std::any_cast<DateTimeProviderStorageData*>(storage.GetData());
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->TimeOffset, 42);
  storage.Dispose();
  EXPECT_FALSE(storage.OnDataChanged.HasSubscribers());
}

TEST(DateTimeProviderStorageDataCodec, ReadsOnlyAnObjectWithAnIntegerOffset) {
  struct Case {
    const char* text;
    bool readable;
    std::int64_t offset;
  };
  const Case cases[] = {
      {R"({"TimeOffset":3600})", true, 3600},
      {R"({"TimeOffset":-9223372036854775808})", true, INT64_MIN},
      {R"( { "Other": true, "TimeOffset": 5 } )", true, 5},
      {R"({})", true, 0},
      {R"({"TimeOffset":"5"})", false, 0},
      {R"({"TimeOffset":1.5})", false, 0},
      {R"({"TimeOffset":null})", false, 0},
      {R"({"TimeOffset":9223372036854775808})", false, 0},
      {R"({"TimeOffset":1} trailing)", false, 0},
      {R"([1])", false, 0},
      {"null", false, 0},
      {"", false, 0},
      {"not json", false, 0},
  };
  for (const auto& c : cases) {
    // Starting at 77 tells the outcomes apart. An empty object must give 0, so a successful read
    // does not keep old values, while a failed read must leave the 77 untouched.
    DateTimeProviderStorageData record{77};
    const bool readable = storage::ReadRecord(c.text, record);
    EXPECT_EQ(readable, c.readable) << c.text;
    EXPECT_EQ(record.TimeOffset, c.readable ? c.offset : 77) << c.text;
  }
  EXPECT_EQ(storage::WriteRecord(DateTimeProviderStorageData{}), R"({"TimeOffset":0})");
}

TEST(DateTimeProvider, DefaultClockIsTheDeviceLocalTime) {
  DateTimeProviderStorage storage;
  DateTimeProvider provider(storage);
  provider.Initialize();
  // The clock may not advance between two readings, so equal times are accepted on both sides.
  const DateTime before = DateTime::Now();
  const DateTime now = provider.GetCurrentTime();
  const DateTime after = DateTime::Now();
  EXPECT_LE(before, now);
  EXPECT_LE(now, after);
}

}  // namespace
