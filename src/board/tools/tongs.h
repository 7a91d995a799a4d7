#pragma once
// The tongs: the first touch picks a block, the second one of its side neighbours, and
// the two blocks change places outside the rules of a move: the exchange stands whether
// or not it makes a match. The model swaps at the next fixed step; the figure carries
// the first block over while the second slides the other way; the cells stay locked
// until the match check looks at both blocks.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "board/loop/mechanic.h"
#include "board/tools/hammer_and_shovel.h"
#include "board/tools/tool_behaviour.h"
#include "engine/routines/routine.h"

namespace app {
class IAmbitEventFixedUpdate;
class IFibersController;
}  // namespace app

namespace board {

class IBlockMatchController;
class IBlockModel;
class BoardAnnouncements;
class IInteractionContext;
class ILevelModel;
class ILevelViewController;
class IToolVisualEffectFactory;

class ToolTongsBehaviour : public IToolBehaviour, public IContextClient {
 public:
  // From the second touch: the figure waits, then carries the block; the cells are
  // freed at RELEASE_DELAY.
  static constexpr float CARRY_DELAY = 1.2f;
  static constexpr float CARRY_TIME = 0.5f;
  static constexpr float CARRY_HOLD = 0.1f;
  static constexpr float RELEASE_DELAY = 2.1f;

  // `effectSortingLayer`: where the carried block is drawn while it slides.
  ToolTongsBehaviour(ILevelModel& levelModel, ILevelViewController& levelView, IToolVisualEffectFactory& effects,
                     IBlockMatchController& blockMatchController, IInteractionContext& interactionContext,
                     app::IAmbitEventFixedUpdate& eventFixedUpdate, app::IFibersController& fibers,
                     BoardAnnouncements& announcements, std::int32_t effectSortingLayer);

  EToolType ToolType() const override { return EToolType::TONGS; }
  ECheckToolType CheckPosition(const std::vector<Vector2Int>& positions) override;
  std::optional<std::vector<Vector2Int>> GetElementsForSelection(const std::vector<Vector2Int>& positions) override;
  void RunUseTool(std::vector<Vector2Int> positions, std::function<void()> OnFinish) override;
  void Dispose() override { _effect.Drop(); }

 private:
  bool CanPosition(Vector2Int position) const;
  void TryAdd(std::vector<Vector2Int>& result, Vector2Int position) const;
  bool CheckSwapElementUP(Vector2Int position) const;
  bool CheckSwapElement(Vector2Int positionA, Vector2Int positionB) const;
  std::vector<Vector2Int> Neighbours(Vector2Int position) const;
  engine::Routine UseTool(std::shared_ptr<IBlockModel> blockA, std::shared_ptr<IBlockModel> blockB, Vector2Int a,
                          Vector2Int b, std::shared_ptr<bool> carry);

  ILevelModel& _levelModel;
  ILevelViewController& _levelView;
  IToolVisualEffectFactory& _effects;
  IBlockMatchController& _blockMatchController;
  IInteractionContext& _interactionContext;
  app::IAmbitEventFixedUpdate& _eventFixedUpdate;
  app::IFibersController& _fibers;
  BoardAnnouncements& _announcements;
  std::int32_t _effectSortingLayer;
  ToolEffectHolder _effect;
};

}  // namespace board
