#pragma once
// The layers under and across the cells (carpet, honey, jelly, jam, tickets, salvers):
// what the board's rules, the goal counting and the sounds read of them and listen to.
// The layer mechanics implement them.

#include <cstdint>
#include <vector>

#include "board/model/level_data_model.h"
#include "board/model/level_goal_model.h"
#include "board/model/vector2_int.h"
#include "engine/core/event.h"
#include "engine/scene/math.h"

namespace board {

struct GoalEffectData;

class ICarpetModel : public IOnDestroy<ICarpetModel> {
 public:
  virtual Vector2Int Position() const = 0;
  virtual void SetPosition(Vector2Int position) = 0;
};

class ICarpetLevelDataModel {
 public:
  virtual ~ICarpetLevelDataModel() = default;
  // A cell newly laid (carpet is never taken away).
  engine::Event<ICarpetModel&, Vector2Int> OnCarpetChange;
  virtual bool GetCarpet(Vector2Int cell) const = 0;
  // Lays the cell when `enabled` and not laid yet; anything else changes nothing.
  virtual void SetCarpet(Vector2Int cell, bool enabled) = 0;
};

// Raised once per cell the spreader carpets during play (not for the level file's cells).
class ICarpetSpreaderController {
 public:
  virtual ~ICarpetSpreaderController() = default;
  engine::Event<> OnCarpetSpread;
};

class IHoneyModel : public IOnDestroy<IHoneyModel> {
 public:
  virtual Vector2Int Position() const = 0;
  virtual void SetPosition(Vector2Int position) = 0;
};

class IHoneyLevelDataModel {
 public:
  virtual ~IHoneyLevelDataModel() = default;
  engine::Event<IHoneyModel&, Vector2Int> OnHoneyChange;
  virtual bool GetHoneyDough(Vector2Int cell) const = 0;
  virtual void SetHoneyDough(Vector2Int cell, bool enabled) = 0;
};

class IJellyModel {
 public:
  virtual ~IJellyModel() = default;
  virtual Vector2Int Position() const = 0;
  virtual std::int32_t Hp() const = 0;
};

class IJellyLevelDataModel {
 public:
  virtual ~IJellyLevelDataModel() = default;
  // After every SetJelly, also when the value did not change; `damage` when a blast did it.
  engine::Event<IJellyModel&, bool> OnJellyChange;
  // The jelly's hit points in the cell; 0 for none.
  virtual std::int32_t GetJelly(Vector2Int cell) const = 0;
  virtual void SetJelly(Vector2Int cell, std::int32_t health, bool damage) = 0;
  // Every jelly cell of the level, cleared ones included.
  virtual std::vector<const IJellyModel*> AllData() const = 0;
};

// Jam grew onto a neighbouring cell (after a move that destroyed no jam).
class IBlockJamMechanic {
 public:
  virtual ~IBlockJamMechanic() = default;
  engine::Event<> OnBlockGrown;
};

// One ticket: the cells it covers. It is destroyed once collected or when its level is
// cleared, and says so (the level's ticket collection follows it).
class ITicketModel : public IOnDestroy<ITicketModel> {
 public:
  ~ITicketModel() override = default;
  virtual const std::vector<Vector2Int>& Parts() const = 0;
};

// A ticket was freed from its jelly; the record is its icon's flight.
class ITicketController {
 public:
  virtual ~ITicketController() = default;
  engine::Event<const GoalEffectData&> OnTicketObtained;
};

// One salver: its cells, in a fixed order, and their shared hit points (its coins). It is
// destroyed once emptied, or when its level is cleared, and says so.
class ISalverModel : public IOnDestroy<ISalverModel> {
 public:
  ~ISalverModel() override = default;
  // Raised after each coin lost.
  engine::Event<ISalverModel&> OnDamageTake;
  virtual std::int32_t Health() const = 0;
  virtual const std::vector<Vector2Int>& Parts() const = 0;
};

// A plaid cover: the cells it hides and locks, and the small goal that lifts it. The goal
// counting registers each plaid beside the level's own goals while it lies on the board.
class IPlaidModel : public IGoalModel, public IOnDestroy<IPlaidModel> {
 public:
  virtual const std::vector<Vector2Int>& Parts() const = 0;
};

// A coin knocked out of a salver, at its world position.
class ISalverController {
 public:
  virtual ~ISalverController() = default;
  engine::Event<engine::Vec3> OnCoinObtained;
};

}  // namespace board
