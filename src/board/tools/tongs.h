#pragma once
// The tongs: the first touch picks a block, the second one of its side neighbours, and
// the two blocks change places outside the rules of a move: the exchange stands whether
// or not it makes a match. The model swaps at the next fixed step; the cells stay locked
// until the match check looks at both blocks. The figure carrying the views over is the
// presentation's (presentation/tool_figures.h), told by an announcement.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "board/loop/mechanic.h"
#include "board/tools/tool_behaviour.h"

namespace app {
class IAmbitEventFixedUpdate;
}  // namespace app

namespace board {

class IBlockMatchController;
class IBlockModel;
class IInteractionContext;
class ILevelModel;
class ToolAnnouncements;

class ToolTongsBehaviour : public IToolBehaviour, public IContextClient {
 public:
  // From the second touch: the cells are freed then, once the figure has carried the
  // blocks over.
  static constexpr float RELEASE_DELAY = 2.1f;

  ToolTongsBehaviour(ILevelModel& levelModel, IBlockMatchController& blockMatchController,
                     IInteractionContext& interactionContext, app::IAmbitEventFixedUpdate& eventFixedUpdate,
                     ToolAnnouncements& tools);

  EToolType ToolType() const override { return EToolType::TONGS; }
  ECheckToolType CheckPosition(const std::vector<Vector2Int>& positions) override;
  std::optional<std::vector<Vector2Int>> GetElementsForSelection(const std::vector<Vector2Int>& positions) override;
  void RunUseTool(std::vector<Vector2Int> positions, std::function<void()> OnFinish) override;
  void Dispose() override { _tools.OnToolDispose.Raise(EToolType::TONGS); }

 private:
  bool CanPosition(Vector2Int position) const;
  void TryAdd(std::vector<Vector2Int>& result, Vector2Int position) const;
  bool CheckSwapElementUP(Vector2Int position) const;
  bool CheckSwapElement(Vector2Int positionA, Vector2Int positionB) const;
  std::vector<Vector2Int> Neighbours(Vector2Int position) const;

  ILevelModel& _levelModel;
  IBlockMatchController& _blockMatchController;
  IInteractionContext& _interactionContext;
  app::IAmbitEventFixedUpdate& _eventFixedUpdate;
  ToolAnnouncements& _tools;
};

}  // namespace board
