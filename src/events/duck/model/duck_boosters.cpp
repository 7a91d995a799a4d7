/*
 * Reads the icon of each bonus type from JSON and turns the bonuses of a streak index into display
 * models. The text becomes a plain asset, the factory copies its type and icon pairs, and Create
 * joins them with whatever the configuration provider holds at the time of the call.
 */
#include "events/duck/model/duck_boosters.h"

#include <algorithm>

#include "contracts/fetchables/fetchables_json.h"
#include "engine/core/record_codec.h"

namespace events {

engine::Result<EventDuckBoostersDatabaseAsset> ReadEventDuckBoostersDatabase(const std::string& text) {
  using codec::Presence;
  using codec::Record;
  constexpr auto kContent = codec::Rules::Content;
  // Both codecs are built on the first call and never destroyed, so later reads reuse them and no
  // teardown order at exit matters.
  static const auto& entry = *new auto(
      Record<EventDuckSpriteData>(kContent)
          .Field("EventDuckBonusType", &EventDuckSpriteData::EventDuckBonusType, codec::Number<EEventDuckBonusType>{},
                 Presence::Required)
          .Field("Image", &EventDuckSpriteData::Image, contracts::AtlasedSpriteReferenceCodec(), Presence::Required));
  static const auto& codec = *new auto(Record<EventDuckBoostersDatabaseAsset>(kContent).Field(
      "_eventDuckSpriteData", &EventDuckBoostersDatabaseAsset::_eventDuckSpriteData,
      codec::ListOf<EventDuckSpriteData>(entry)));
  auto read = codec.ReadText(text);
  if (!read) return std::move(read.Error());
  const auto& list = read->_eventDuckSpriteData;
  // Each entry is compared with those before it, so the error points at the later one: Bomb,
  // Moves, Bomb fails at entry 2, which repeats entry 0.
  for (std::size_t i = 0; i < list.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (list[j].EventDuckBonusType == list[i].EventDuckBonusType)
        return engine::LoadError::At("_eventDuckSpriteData[" + std::to_string(i) + "].EventDuckBonusType",
                                     "names the bonus type of entry " + std::to_string(j) + " again");
  return std::move(*read);
}

engine::Result<EventDuckBoostersDatabaseAsset> LoadEventDuckBoostersDatabase(const std::string& path) {
  return engine::LoadFile(path, ReadEventDuckBoostersDatabase);
}

EventDuckBoostersFactory::EventDuckBoostersFactory(IEventDuckConfigProvider& config,
                                                   const EventDuckBoostersDatabaseAsset& asset)
    : _config(config) {
  for (const auto& entry : asset.EventDuckSpriteDatas()) _sprites.emplace_back(entry.EventDuckBonusType, entry.Image);
}

EventDuckBoosterModels EventDuckBoostersFactory::Create(std::int32_t streakProgress) const {
  EventDuckBoosterModels models;
  for (const auto* bonus : _config.GetBonuses(streakProgress)) {
    const auto type = bonus->GetBonusType();
    auto sprite = std::find_if(_sprites.begin(), _sprites.end(), [type](const auto& s) { return s.first == type; });
    // A bonus without an icon is dropped, so positions in the result need not match those in the
    // configuration's list.
    if (sprite == _sprites.end()) continue;
    auto model = std::make_unique<EventDuckBoosterModel>();
    model->_isBooster = type != EEventDuckBonusType::Moves;
    model->_asyncSprite = sprite->second;
    // A Bomb bonus of 2 reads "2"; extra moves take their amount from GetMoves, so 5 of them read
    // "+5".
    model->_text = model->_isBooster ? std::to_string(bonus->GetBonusAmount())
                                     : "+" + std::to_string(_config.GetMoves(streakProgress));
    models.push_back(std::move(model));
  }
  return models;
}

}  // namespace events
