#pragma once
// What the board asks of the goals: which goal kinds a block or a pair of specials
// serves, does a kind still count toward a goal, has the goal presentation taken a
// destroyed block over, and which one-screen tutorials a level's mechanics ask for while
// it is built. All are optional to their board callers: without them nothing counts and
// no tutorial is asked for.

#include <cstdint>
#include <vector>

#include "board/model/block_type.h"
#include "board/model/level_enums.h"

namespace board {

class IBlockModel;
class IBlockModelBehaviour;
class IGoalModel;

// "Open" below is a model's amount left minus the icons in flight toward it; "level"
// means the level's own model, "full" also the registered ones (plaids).
class IGoalDataController {
 public:
  virtual ~IGoalDataController() = default;
  // The combination kind of two swapped specials; None when the pair serves none.
  virtual EGoalType TwoBombToGoal(EBlockType block1, EBombType bomb1, EBlockType block2, EBombType bomb2) const = 0;
  // Every kind the block serves, in order; None entries stay (they match no goal).
  virtual std::vector<EGoalType> FullBlockToGoal(EBlockType block, EChipType chip, EBombType bomb) const = 0;
  // Some goal this kind counts for still needs pieces (amounts in flight taken off);
  // fullGoals also asks the goal models that mechanics register besides the level's own.
  virtual bool IsBlockToGoal(EBlockType block, EChipType chip, EBombType bomb, bool fullGoals) const = 0;
  // The same for the layer's type, colour and special kind.
  virtual bool IsBlockToGoal(const IBlockModelBehaviour& layer, bool fullGoals) const = 0;
  // True at the first goal this kind counts toward with more left than `needBlock`.
  virtual bool IsBlockCountToGoal(EBlockType block, EChipType chip, EBombType bomb, std::int32_t needBlock,
                                  bool fullGoals) const = 0;
  virtual bool IsBlockCountToGoal(const IBlockModelBehaviour& layer, std::int32_t needBlock, bool fullGoals) const = 0;
  // The summed open amounts of the kinds the block serves.
  virtual std::int32_t GetGoalAmount(EBlockType block, EChipType chip, EBombType bomb, bool fullGoals) const = 0;
  // The level open amount; with fullGoals the largest open amount of any model.
  virtual std::int32_t GetGoalAmount(EGoalType goal, bool fullGoals) const = 0;
  // The models that still need the kind: the level's first, then the registered ones.
  virtual std::vector<IGoalModel*> GetGoalModel(EGoalType goal) const = 0;
  // Changes every model at once, without an icon (jam growth).
  virtual void ModifyGoal(EGoalType goal, std::int32_t amount) = 0;
  // Counts an icon in flight toward the model (+1 at start, -1 on landing).
  virtual void ReservModifyGoal(IGoalModel& goalModel, EGoalType goal, std::int32_t amount) = 0;
  virtual void RegisterGoalModel(IGoalModel& goal) = 0;
  virtual void UnregisterGoalModel(IGoalModel& goal) = 0;
};

class IGoalViewDataController {
 public:
  virtual ~IGoalViewDataController() = default;
  // The goal presentation plays this destroyed block's before-goal clip and flies its icon.
  virtual bool IsViewBlock(const IBlockModel& block) const = 0;
  virtual void AddBlock(const IBlockModel& block) = 0;
};

enum class EMechanicaType : std::int32_t {
  Block = 0,
  Coffee = 1,
  Portal = 2,
  Jelly = 3,
  Ticket = 4,
  Conveyor = 5,
  Hole = 6,
  Level = 7,
  SpecialSpawning = 8,
};

class ISoftTutorialInfo;

// Gathers the tutorials a level asks for while it is built (a mechanic, a block kind,
// the level's own number) and hands them to the begin step. Everything beyond the
// builders' request has a harmless default, so a builder's double needs only that.
class ISoftTutorialDataController {
 public:
  virtual ~ISoftTutorialDataController() = default;
  virtual void SetTutorialMechanica(EMechanicaType mechanica) = 0;
  // Off: nothing is handed out or recorded; on: the shown record is wiped (debug).
  virtual void SetEnableDebug(bool /*enable*/) {}
  virtual void SetTutorialBlock(EBlockType /*block*/) {}
  virtual void SetTutorialLevel(std::int32_t /*level*/) {}
  // The requested tutorials in the order first asked for; a copy the caller owns.
  virtual std::vector<const ISoftTutorialInfo*> GetTutorialsInfo() { return {}; }
  virtual void Clear() {}
  // Records every tutorial up to the player's level as shown (first run of an install).
  virtual void SetShowedLevel(std::int32_t /*level*/) {}
};

}  // namespace board
