#pragma once
// The configuration database: every feature reads its tuning as a record deserialized
// from a JSON text, looked up by EConfigType through a chain of layers (designer
// overrides, this run's fetched texts, the texts saved by an earlier fetch, the
// built-in defaults).
//
// Reading a record:
//   std::optional<HealthConfig> config = database.GetConfig<HealthConfig>(EConfigType::Health);
// GetConfig returns std::optional<T>: a fresh record per call (nothing is cached, every
// caller owns what it gets), or std::nullopt when no layer has a readable text.
//
// Codec of a configuration record. A record type T provides, next to its declaration,
//   engine::Result<void> ReadConfig(const std::string& text, T& out);
// in the record's own namespace (found by argument-dependent lookup; for a record that
// is a std::map or std::vector of a struct, the struct's namespace counts), defined in
// the record's .cpp, with a field table of engine/core/record_codec.h (Rules::Config). Rules:
// - the text is one JSON value of the record's shape (an object for a struct);
// - the keys are the record's field names as declared, a leading underscore included;
// - members the record does not know are ignored; missing members keep the defaults of
//   `out` (which arrives default-constructed);
// - a member of the wrong type fails the whole record; null is accepted only by a
//   member that may be absent (std::optional), and reads as absent;
// - enumerations are numbers;
// - dates are texts "MM/dd/yyyy HH:mm", read with app::TimeParser whatever the locale;
//   any other text fails the record.
// Answer a LoadError naming the member when the text cannot be read. The serializer
// logs it with the configuration type, so a bad text never leaves the chain. A blank
// text or "null" never reaches ReadConfig: it reads as "no record".

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/load_result.h"

namespace config {

// The member name is the configuration's key everywhere (remote keys, the saved file,
// the default and override lists). Values 3, 11, 18, 23, 29, 30 and 40 are unused.
enum class EConfigType : std::int32_t {
  None = 0,
  ShopContent = 1,
  OffersContent = 2,
  SpecialOffers = 4,
  SpecialOffersController = 5,
  SkuList = 6,
  Notifications = 7,
  UpdateVersion = 8,
  Feedback = 9,
  TriggeredRewards = 10,
  DailyRewards = 12,
  MoneyBox = 13,
  TakePreboost = 14,
  EventsLaunchSettings = 15,
  MissDayReward = 16,
  BuyMoves = 17,
  Cohorts = 19,
  ContentLimit = 20,
  RewardVideo = 21,
  Health = 22,
  EventDuck = 24,
  CoreHardTutorial = 25,
  RemoteLevels = 26,
  MetaHardTutorial = 27,
  CurrencyInCoins = 28,
  SingleTriggers = 31,
  EventChest = 32,
  EventChain = 33,
  EventStoryProgress = 34,
  ABTest = 35,
  SyncStorage = 36,
  EventCompetition = 37,
  EventCompetitionBots = 38,
  FetchablesConfig = 39,
  SpecialOffersTrigger = 41,
  BattlePass = 42,
  BattlePassPremium = 43,
  EventDoubleCoins = 44,
  Preloader = 45,
  ExtendOffers = 46,
  BattlePassTutorial = 47,
  EventTrain = 48,
  CombineOffers = 49,
  Event2DLocation = 50,
  Event2DLocationTutorial = 51,
  NextCoreLevel = 52,
};

// Member name ("ShopContent"); empty for a value that is no member.
std::string_view ConfigTypeName(EConfigType type);
// Exact member name; nothing for any other text.
std::optional<EConfigType> ConfigTypeFromName(std::string_view name);
// Every member, None included, in value order.
const std::vector<EConfigType>& AllConfigTypes();

// What reading one text answered: whether a record was read, and when not, the error
// that names the member (none: the reader only said no).
struct ConfigReadAnswer {
  bool read = false;
  std::optional<engine::LoadError> error;

  ConfigReadAnswer(bool wasRead) : read(wasRead) {}
  ConfigReadAnswer(engine::LoadError failure) : error(std::move(failure)) {}
  // Read as a plain yes or no where only that matters.
  operator bool() const { return read; }
};

// Reads one text into the caller's record. An older reader may throw.
using ConfigTextReader = std::function<ConfigReadAnswer(const std::string& text)>;

namespace detail {
// Outside the classes, so no member named ReadConfig can hide the record's codec from
// argument-dependent lookup.
template <typename T>
ConfigReadAnswer ReadConfigOf(const std::string& text, T& out) {
  auto read = ReadConfig(text, out);
  if (!read) return std::move(read.Error());
  return true;
}

template <typename T>
ConfigTextReader RecordReader(std::optional<T>& result) {
  return [&result](const std::string& text) -> ConfigReadAnswer {
    T record{};
    auto answer = ReadConfigOf(text, record);
    if (!answer) return answer;
    result = std::move(record);
    return true;
  };
}
}  // namespace detail

enum class EDeserializeResult : std::int32_t {
  Failed = 0,    // not readable as the record (logged)
  NoRecord = 1,  // read, but the text holds no value: blank or "null"
  Record = 2,    // the reader took a record
};

// Where the configuration text being read came from ("'content/.../EventChest.json'",
// "this run's fetch"), while a reader runs; empty otherwise. A reader that drops a part
// of its text logs it with this and the field's path, so the line can be found.
std::string_view ReadingConfigOrigin();

// Names the origin for the reads inside its lifetime (the serializer's); nests.
class ReadingConfigScope {
 public:
  explicit ReadingConfigScope(std::string_view origin);
  ~ReadingConfigScope();
  ReadingConfigScope(const ReadingConfigScope&) = delete;
  ReadingConfigScope& operator=(const ReadingConfigScope&) = delete;

 private:
  std::string _previous;
};

// "<origin> <path>", or the path alone outside a read.
std::string ConfigPlace(std::string_view path);

class IConfigDatabaseTextSerializer {
 public:
  virtual ~IConfigDatabaseTextSerializer() = default;
  // Never throws: a failure of `reader` is logged with `type` and `origin` (where the
  // text came from: a file, the fetch, the saved fetch) and reported as Failed.
  virtual EDeserializeResult TryDeserialize(EConfigType type, const std::string& source, const ConfigTextReader& reader,
                                            std::string_view origin = {}) = 0;

  template <typename T>
  bool TryDeserialize(EConfigType type, const std::string& source, std::optional<T>& result,
                      std::string_view origin = {}) {
    result.reset();
    return TryDeserialize(type, source, detail::RecordReader(result), origin) != EDeserializeResult::Failed;
  }
};

class IConfigDatabase {
 public:
  virtual ~IConfigDatabase() = default;

  template <typename T>
  std::optional<T> GetConfig(EConfigType configType) {
    std::optional<T> result;
    TryGetConfig(configType, detail::RecordReader(result));
    return result;
  }

  // The type-erased chain: hands the text of the layer that answers to `reader`.
  // True when `reader` took a record.
  virtual bool TryGetConfig(EConfigType configType, const ConfigTextReader& reader) = 0;
};

// A component that reads its configuration records once configuration is ready: after
// the start-up fetch, or at the start of a scene that runs without the start-up
// sequence. Read records in Initialize, not in the constructor.
class IAfterConfigDatabaseInitializable {
 public:
  virtual ~IAfterConfigDatabaseInitializable() = default;
  virtual void Initialize() = 0;
};

}  // namespace config
