#pragma once
// Ice time bombs: a coloured block that shows how many moves it has left. Every move of
// the player takes one off once the board has settled; at 0 the bomb explodes (see
// ice_bomb_explosion.h). Here: the counter record, the level's register of counters, the
// builder that places the level file's bombs, and the mechanic that decides when counters
// drop. A bomb under ice stops counting; a bomb under a chain counts on.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "board/loop/mechanic.h"
#include "board/model/level_data_model.h"
#include "board/model/level_loading.h"
#include "board/model/level_model_builders.h"
#include "board/objects/ice_bomb/ice_bomb_level_data.h"
#include "engine/core/event.h"

namespace app {
class ISeedRandom;
}

namespace board {

// This kind's place in the mechanic loop's step.
inline constexpr OrderExecuteMechanic kIceBombMechanicOrder = OrderExecuteMechanic::IceBombMechanic;

enum class EVisualEffectType : std::int32_t;
// The numbers of this kind's effects in the designer's catalogue.
inline constexpr EVisualEffectType kIceBombActivationEffect{38};
inline constexpr EVisualEffectType kIceBombFreezeEffect{39};
inline constexpr EVisualEffectType kIceBombChipFreezeEffect{40};
inline constexpr EVisualEffectType kIceBombDestroyEffect{41};
inline constexpr EVisualEffectType kIceBombTapEffect{42};
inline constexpr EVisualEffectType kIceBombExplosionEffect{58};

class IInteractionContext;
enum class EModelState : std::int32_t;

class IIceBombModel : public IOnDestroy<IIceBombModel> {
 public:
  engine::Event<IIceBombModel&> OnChangeTime;
  // The whole stack of the bomb's block, not only its bomb layer.
  virtual IBlockModel& GetBlockModel() const = 0;
  virtual std::int32_t Time() const = 0;
  // One move less; nothing once the counter is below 1.
  virtual void IncTime() = 0;
};

class IceBombModel : public IIceBombModel {
 public:
  IceBombModel(std::shared_ptr<IBlockModel> model, std::int32_t time) : _model(std::move(model)), _time(time) {}

  IBlockModel& GetBlockModel() const override { return *_model; }
  std::int32_t Time() const override { return _time; }
  void IncTime() override;
  // A counter leaves the game only through the register.
  void Destroy() override {}

 private:
  std::shared_ptr<IBlockModel> _model;
  std::int32_t _time;
};

using IceBombPair = std::pair<std::shared_ptr<IBlockModel>, std::shared_ptr<IIceBombModel>>;

class IIceBombLevelDataModel : public ILevelLoaderClearData, public engine::IDisposable {
 public:
  // Once when a counter is added (so that its view shows the starting count) and after
  // every drop of any registered counter.
  engine::Event<IIceBombModel&> OnChangeTimeIceBomb;

  // In the order the counters were added.
  virtual const std::vector<IceBombPair>& AllData() const = 0;
  // A block already registered is ignored and logged (callers ask ContainsKey first).
  virtual void Add(std::shared_ptr<IBlockModel> model, std::shared_ptr<IIceBombModel> icemodel) = 0;
  virtual void Remove(const IBlockModel& model) = 0;
  // None for a block that is not registered.
  virtual IIceBombModel* GetIceBombModel(const IBlockModel& model) const = 0;
  virtual bool ContainsKey(const IBlockModel& model) const = 0;
};

class IceBombLevelDataModel : public IIceBombLevelDataModel {
 public:
  const std::vector<IceBombPair>& AllData() const override { return _data; }
  void Add(std::shared_ptr<IBlockModel> model, std::shared_ptr<IIceBombModel> icemodel) override;
  void Remove(const IBlockModel& model) override;
  IIceBombModel* GetIceBombModel(const IBlockModel& model) const override;
  bool ContainsKey(const IBlockModel& model) const override { return Find(model) != _data.end(); }
  // Empties the register without events, before the next level is built.
  void Clear() override;
  void Dispose() override { OnChangeTimeIceBomb.Clear(); }

 private:
  std::vector<IceBombPair>::const_iterator Find(const IBlockModel& model) const;

  std::vector<IceBombPair> _data;
  std::vector<engine::Subscription> _subscriptions;  // one per entry of _data, same order
};

// The first ICETIMEBOMB layer from the block's top layer down; none when it has none.
IBlockModelBehaviour* FindIceBombInBlock(IBlockModel& block);

// The level file's bombs: fixed colours first, then the random ones, each drawn from the
// level's ice colours so that it completes no line and no square; a bomb whose colours all
// fail is left out.
class IceBombLevelModelBuilder : public ILevelModelChipBuilder {
 public:
  IceBombLevelModelBuilder(IBlockModelFactory& factory, ICanPositionController& canPosition,
                           app::ISeedRandom& seedRandom, IIceBombLevelDataModel& iceBombs)
      : _factory(factory), _canPosition(canPosition), _seedRandom(seedRandom), _iceBombs(iceBombs) {}

  void FillChipBuild(const LevelData& data, BlockGrid& fill, std::int32_t Width, std::int32_t Height) override;
  void FillRandomChipBuild(const LevelData& data, BlockGrid& fill, std::int32_t Width, std::int32_t Height) override;

 private:
  void Place(const IceBombTimeData& bomb, EChipType color, BlockGrid& fill);

  IBlockModelFactory& _factory;
  ICanPositionController& _canPosition;
  app::ISeedRandom& _seedRandom;
  IIceBombLevelDataModel& _iceBombs;
};

class IIceBombActivation {
 public:
  virtual ~IIceBombActivation() = default;
  virtual void Invoke(IBlockModel& blockIceBomb) = 0;
};

class IceBombMechanic : public IMechanic,
                        public IStateContextMechanic,
                        public ILevelLoadingStart,
                        public IContextClient,
                        public engine::IDisposable {
 public:
  // A bomb that comes later (from a generator, or frozen anew) draws a count below this.
  static constexpr std::int32_t MaxSpawnTime = 30;

  IceBombMechanic(IInteractionContext& interactionContext, ILevelModel& level, IIceBombLevelDataModel& iceBombs,
                  IIceBombActivation& activation, app::ISeedRandom& seedRandom);

  OrderExecuteMechanic OrderExecute() const override { return kIceBombMechanicOrder; }
  void Execute() override;
  bool IsWorkContext() const override { return _isNeedExecute; }
  void OnLevelLoadingStart() override;
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void OnActionInput(bool action);
  void OnFreeContext(bool action);
  void OnChangeStateFrame(Vector2Int cell, EModelState state);
  void OnBlockPut(IBlockModel& block);
  void OnBlockDestroy(IBlockModel& block);
  void UpdateFreeIceBomb();
  void TimeIceBomb();

  IInteractionContext& _interactionContext;
  ILevelModel& _level;
  IIceBombLevelDataModel& _iceBombs;
  IIceBombActivation& _activation;
  app::ISeedRandom& _seedRandom;
  bool _isNeedExecute = false;
  bool _waiteFreeContext = false;
  bool _action = false;
  std::vector<IceBombPair> _freeIceBomb;
  std::vector<IceBombPair> _waiteIceBomb;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace board
