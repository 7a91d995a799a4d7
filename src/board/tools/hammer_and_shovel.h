#pragma once
// The hammer and the shovel, each used with one touch. The shovel hits the touched block
// once, a second after the touch. The hammer hits the touched cell a moment later and
// then strikes outwards along its row and column, through every blocker, one cell
// further per beat; a chip still covered after a blow is offered to the match check at
// the end.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/initialization.h"
#include "app/main_loop.h"
#include "board/activation/explosion/explosion_pattern.h"
#include "board/tools/tool_announcements.h"
#include "board/tools/tool_behaviour.h"

namespace app {
class IAmbitEventFixedUpdate;
}

namespace board {

class IBlockDamageController;
class IBlockMatchController;
class IBlockModel;
class BoardAnnouncements;
class IInteractionContext;
class ILevelModel;
class IRocketExplosionPatternController;
class ToolAnnouncements;

// Four lines from the cell's neighbours to the board's edge, through blockers, advanced
// together: an empty first wave, then one cell further on every line per wave, then an
// empty closing wave.
class ToolHammerExplosionPattern : public IBlockExplosionPattern {
 public:
  explicit ToolHammerExplosionPattern(IRocketExplosionPatternController& lines) : _lines(lines) {}
  EBlockExplosionPatternType PatternType() const override { return EBlockExplosionPatternType::Hammer; }
  ExplosionWaves GetBlocks(Vector2Int position) const override;

 private:
  IRocketExplosionPatternController& _lines;
};

// The blacklist of a tool: the block kinds whose top layer it refuses.
class ToolBlacklist {
 public:
  void Read(const IToolSettingsDatabase& settings, EToolType tool);
  bool Refuses(const IBlockModel* block) const;

 private:
  std::vector<EBlockType> _blacklist;
};

class ToolHammerBehaviour : public IToolBehaviour, public app::ICommonInitializable, public app::IOrderUpdatable {
 public:
  static constexpr float DELAY_BEFORE = 1.5f;
  static constexpr float DELAY_BETWEEN_HITS = 0.06f;
  // With the explosions of specials.
  static constexpr std::int32_t kOrder = 4;

  ToolHammerBehaviour(ILevelModel& levelModel, IInteractionContext& interactionContext,
                      IBlockDamageController& blockDamageController, IBlockMatchController& blockMatchController,
                      ToolHammerExplosionPattern& pattern, IToolSettingsDatabase& toolSettingsDatabase,
                      BoardAnnouncements& announcements, ToolAnnouncements& tools);

  EToolType ToolType() const override { return EToolType::HAMMER; }
  ECheckToolType CheckPosition(const std::vector<Vector2Int>& positions) override;
  std::optional<std::vector<Vector2Int>> GetElementsForSelection(const std::vector<Vector2Int>&) override {
    return std::nullopt;
  }
  // Starts at the next fixed step; every wait is counted in fixed steps.
  void RunUseTool(std::vector<Vector2Int> positions, std::function<void()> OnFinish) override;
  // Drops the figure it shows.
  void Dispose() override { _tools.OnToolDispose.Raise(EToolType::HAMMER); }
  void Initialize() override { _blacklist.Read(_toolSettingsDatabase, EToolType::HAMMER); }

  std::int32_t Order() const override { return kOrder; }
  void CustomFixedUpdate(float deltaTime) override;

 private:
  struct Use {
    std::vector<Vector2Int> positions;
    std::function<void()> onFinish;
    bool started = false;
    bool striking = false;
    float timer = 0.0f;
    Vector2Int cell;
    std::shared_ptr<IBlockModel> block;
    std::shared_ptr<StartExplosionData> explosion;
    std::optional<ExplosionWaves> waves;
    std::vector<std::shared_ptr<IBlockModel>> noted;
  };
  // False when the use is over.
  bool Advance(Use& use, float deltaTime);
  void Strike(Use& use);
  void NoteCovered(Use& use);

  ILevelModel& _levelModel;
  IInteractionContext& _interactionContext;
  IBlockDamageController& _blockDamageController;
  IBlockMatchController& _blockMatchController;
  ToolHammerExplosionPattern& _pattern;
  IToolSettingsDatabase& _toolSettingsDatabase;
  BoardAnnouncements& _announcements;
  ToolAnnouncements& _tools;
  ToolBlacklist _blacklist;
  std::vector<Use> _uses;
};

class ToolShovelBehaviour : public IToolBehaviour, public app::ICommonInitializable {
 public:
  static constexpr float DELAY_BEFORE = 1.0f;

  ToolShovelBehaviour(ILevelModel& levelModel, IInteractionContext& interactionContext,
                      IBlockDamageController& blockDamageController, app::IAmbitEventFixedUpdate& eventFixedUpdate,
                      IToolSettingsDatabase& toolSettingsDatabase, BoardAnnouncements& announcements,
                      ToolAnnouncements& tools);

  EToolType ToolType() const override { return EToolType::SHOVEL; }
  ECheckToolType CheckPosition(const std::vector<Vector2Int>& positions) override;
  std::optional<std::vector<Vector2Int>> GetElementsForSelection(const std::vector<Vector2Int>&) override {
    return std::nullopt;
  }
  void RunUseTool(std::vector<Vector2Int> positions, std::function<void()> OnFinish) override;
  // Drops the figure it shows.
  void Dispose() override { _tools.OnToolDispose.Raise(EToolType::SHOVEL); }
  void Initialize() override { _blacklist.Read(_toolSettingsDatabase, EToolType::SHOVEL); }

 private:
  ILevelModel& _levelModel;
  IInteractionContext& _interactionContext;
  IBlockDamageController& _blockDamageController;
  app::IAmbitEventFixedUpdate& _eventFixedUpdate;
  IToolSettingsDatabase& _toolSettingsDatabase;
  BoardAnnouncements& _announcements;
  ToolAnnouncements& _tools;
  ToolBlacklist _blacklist;
};

}  // namespace board
