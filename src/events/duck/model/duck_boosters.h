#pragma once
// The display models of a streak index's bonuses (icon and caption) for the duck's windows,
// panels and fail warning, from the configuration and the sprite of each bonus type.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "contracts/fetchables/fetchables.h"
#include "engine/core/load_result.h"
#include "events/duck/model/duck_config.h"

namespace events {

class IEventDuckBoosterModel {
 public:
  virtual ~IEventDuckBoosterModel() = default;
  // A board booster rather than extra moves.
  virtual bool IsBooster() const = 0;
  // Loaded by the view that shows it, through the sprite loader.
  virtual const contracts::AssetReferenceAtlasedSprite& AsyncSprite() const = 0;
  virtual const std::string& Text() const = 0;
};

struct EventDuckBoosterModel : IEventDuckBoosterModel {
  bool _isBooster = false;
  contracts::AssetReferenceAtlasedSprite _asyncSprite;
  std::string _text;
  bool IsBooster() const override { return _isBooster; }
  const contracts::AssetReferenceAtlasedSprite& AsyncSprite() const override { return _asyncSprite; }
  const std::string& Text() const override { return _text; }
};

using EventDuckBoosterModels = std::vector<std::unique_ptr<IEventDuckBoosterModel>>;

struct EventDuckSpriteData {
  EEventDuckBonusType EventDuckBonusType = EEventDuckBonusType::None;
  contracts::AssetReferenceAtlasedSprite Image;
};

// content/events/duck_boosters.json: {"_eventDuckSpriteData": [...]}; a bonus type named
// twice is refused, naming the entry.
struct EventDuckBoostersDatabaseAsset {
  std::vector<EventDuckSpriteData> _eventDuckSpriteData;
  const std::vector<EventDuckSpriteData>& EventDuckSpriteDatas() const { return _eventDuckSpriteData; }
};
engine::Result<EventDuckBoostersDatabaseAsset> ReadEventDuckBoostersDatabase(const std::string& text);
engine::Result<EventDuckBoostersDatabaseAsset> LoadEventDuckBoostersDatabase(const std::string& path);

class IEventDuckBoostersFactory {
 public:
  virtual ~IEventDuckBoostersFactory() = default;
  // One model per bonus of the index that has a sprite, in configuration order; the caller
  // owns the list.
  virtual EventDuckBoosterModels Create(std::int32_t streakProgress) const = 0;
};

class EventDuckBoostersFactory : public IEventDuckBoostersFactory {
 public:
  EventDuckBoostersFactory(IEventDuckConfigProvider& config, const EventDuckBoostersDatabaseAsset& asset);
  EventDuckBoosterModels Create(std::int32_t streakProgress) const override;

 private:
  IEventDuckConfigProvider& _config;
  std::vector<std::pair<EEventDuckBonusType, contracts::AssetReferenceAtlasedSprite>> _sprites;
};

}  // namespace events
