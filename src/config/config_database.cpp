/*
 * Maps configuration types to member names and back, lists them all, and tracks where the text now
 * being read came from. Both name lookups try a fixed table first and then the members that
 * registered event kinds declare, so what they answer for event types depends on registration. The
 * origin is one shared string: a scope object swaps it in and puts the old one back, and
 * ConfigPlace prefixes it to a field path for log lines.
 */
#include "config/config_database.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "app/event_kinds.h"

namespace config {

namespace {

// Configuration is read on the main thread only.
std::string& Origin() {
  // A function-local static is built on first use, so a read during static initialization still
  // finds a constructed string.
  static std::string origin;
  return origin;
}

struct NamedType {
  EConfigType type;
  std::string_view name;
};

// The members no event owns; each event names its own (app::EventKind::configs).
constexpr std::array kTypes{
    NamedType{EConfigType::None, "None"},
    NamedType{EConfigType::ShopContent, "ShopContent"},
    NamedType{EConfigType::OffersContent, "OffersContent"},
    NamedType{EConfigType::SpecialOffers, "SpecialOffers"},
    NamedType{EConfigType::SpecialOffersController, "SpecialOffersController"},
    NamedType{EConfigType::SkuList, "SkuList"},
    NamedType{EConfigType::Notifications, "Notifications"},
    NamedType{EConfigType::UpdateVersion, "UpdateVersion"},
    NamedType{EConfigType::Feedback, "Feedback"},
    NamedType{EConfigType::TriggeredRewards, "TriggeredRewards"},
    NamedType{EConfigType::DailyRewards, "DailyRewards"},
    NamedType{EConfigType::TakePreboost, "TakePreboost"},
    NamedType{EConfigType::EventsLaunchSettings, "EventsLaunchSettings"},
    NamedType{EConfigType::MissDayReward, "MissDayReward"},
    NamedType{EConfigType::BuyMoves, "BuyMoves"},
    NamedType{EConfigType::Cohorts, "Cohorts"},
    NamedType{EConfigType::ContentLimit, "ContentLimit"},
    NamedType{EConfigType::RewardVideo, "RewardVideo"},
    NamedType{EConfigType::Health, "Health"},
    NamedType{EConfigType::CoreHardTutorial, "CoreHardTutorial"},
    NamedType{EConfigType::RemoteLevels, "RemoteLevels"},
    NamedType{EConfigType::MetaHardTutorial, "MetaHardTutorial"},
    NamedType{EConfigType::CurrencyInCoins, "CurrencyInCoins"},
    NamedType{EConfigType::SingleTriggers, "SingleTriggers"},
    NamedType{EConfigType::ABTest, "ABTest"},
    NamedType{EConfigType::SyncStorage, "SyncStorage"},
    NamedType{EConfigType::FetchablesConfig, "FetchablesConfig"},
    NamedType{EConfigType::SpecialOffersTrigger, "SpecialOffersTrigger"},
    NamedType{EConfigType::Preloader, "Preloader"},
    NamedType{EConfigType::ExtendOffers, "ExtendOffers"},
    NamedType{EConfigType::CombineOffers, "CombineOffers"},
    NamedType{EConfigType::NextCoreLevel, "NextCoreLevel"},
};

}  // namespace

std::string_view ConfigTypeName(EConfigType type) {
  for (const auto& entry : kTypes)
    if (entry.type == type) return entry.name;
  // A value that neither source knows ends as an empty view, so callers can test the result with
  // empty().
  return app::EventMemberName(&app::EventKind::configs, static_cast<std::int32_t>(type)).value_or("");
}

std::optional<EConfigType> ConfigTypeFromName(std::string_view name) {
  for (const auto& entry : kTypes)
    if (entry.name == name) return entry.type;
  if (const auto value = app::EventMemberValue(&app::EventKind::configs, name)) return static_cast<EConfigType>(*value);
  return std::nullopt;
}

const std::vector<EConfigType>& AllConfigTypes() {
  // Made again once the events' kinds are registered, should a reader come before them.
  static std::vector<EConfigType> types;
  static std::size_t kinds = 0;
  // The number of registered kinds is the sign that the list is stale. A rebuild refills the same
  // vector, so iterators taken before a registration don't survive the next call.
  if (types.empty() || kinds != app::EventKinds().size()) {
    kinds = app::EventKinds().size();
    types.clear();
    for (const auto& entry : kTypes) types.push_back(entry.type);
    for (const auto& member : app::AllEventMembers(&app::EventKind::configs))
      types.push_back(static_cast<EConfigType>(member.value));
    // The table and the event members arrive as two runs; sorting merges them by number, so an
    // event member of value 13 lands between DailyRewards (12) and TakePreboost (14).
    std::sort(types.begin(), types.end());
  }
  return types;
}

// The view points into the shared string, so copy it if it must outlast the opening or closing of
// a scope.
std::string_view ReadingConfigOrigin() { return Origin(); }

// The initializer saves the outer origin before the body overwrites it. Scopes must therefore end
// in reverse order of creation, as locals do.
ReadingConfigScope::ReadingConfigScope(std::string_view origin) : _previous(Origin()) { Origin() = origin; }

ReadingConfigScope::~ReadingConfigScope() { Origin() = std::move(_previous); }

std::string ConfigPlace(std::string_view path) {
  const std::string_view origin = ReadingConfigOrigin();
  if (origin.empty()) return std::string(path);
  // With origin "this run's fetch" and path "_maxLives" this gives "this run's fetch _maxLives";
  // an empty path gives the origin without a trailing space.
  return std::string(origin) + (path.empty() ? "" : " ") + std::string(path);
}

}  // namespace config
