/*
 * Runs two board tools that wait and then hit blocks. The hammer keeps a list of uses: RunUseTool
 * appends one, and CustomFixedUpdate moves each through start, delay, direct hit and waves until
 * Advance returns false. The shovel does its single hit in one callback after a timeout. Both
 * announce the use first and put their damage between CallOnBlocksExplodeStart with true and with
 * false, passing the same explosion object throughout. Initialize has to read the blacklist
 * beforehand, since an unread one refuses nothing.
 */
#include "board/tools/hammer_and_shovel.h"

#include <algorithm>

#include "app/main_loop.h"
#include "board/activation/explosion/rocket_lines.h"
#include "board/loop/interaction_context.h"
#include "board/loop/match/block_match.h"
#include "board/model/block_damage_controller.h"
#include "board/model/block_model.h"
#include "board/model/level_model.h"
#include "board/ports/board_announcements.h"
#include "board/tools/tool_announcements.h"

namespace board {

namespace {

// Fixed steps of 0.02 s add up to a little less than the delays they are meant to make.
constexpr float kTimeTolerance = 1e-4f;

std::shared_ptr<IBlockModel> BlockAt(const ILevelModel& level, Vector2Int cell) {
  IBlockModel* block = level.GetBlockOrDefault(cell);
  return block ? block->shared_from_this() : nullptr;
}

std::vector<BlockExplosionData> DirectHit(Vector2Int cell, std::shared_ptr<IBlockModel> block) {
  return {BlockExplosionData(cell, cell, std::move(block), {0, 0})};
}

}  // namespace

// ---- pattern ----

ExplosionWaves ToolHammerExplosionPattern::GetBlocks(Vector2Int position) const {
  // From (3, 4) the lines begin at (2, 4), (4, 4), (3, 5) and (3, 3); the touched cell starts none
  // of them, so the hammer hits it separately.
  std::vector<RocketLine> lines;
  for (const Vector2Int direction : {Vector2Int{-1, 0}, Vector2Int{1, 0}, Vector2Int{0, 1}, Vector2Int{0, -1}})
    lines.push_back(_lines.CreateLineIgnoringBlockers(position + direction, direction));
  return _lines.IterateLines(std::move(lines));
}

// ---- shared pieces ----

void ToolBlacklist::Read(const IToolSettingsDatabase& settings, EToolType tool) {
  const ToolSettingsData* data = settings.Get(tool);
  _blacklist = data ? data->Blacklist() : std::vector<EBlockType>{};
}

bool ToolBlacklist::Refuses(const IBlockModel* block) const {
  return block && std::find(_blacklist.begin(), _blacklist.end(), block->CurrentType()) != _blacklist.end();
}

// ---- hammer ----

ToolHammerBehaviour::ToolHammerBehaviour(ILevelModel& levelModel, IInteractionContext& interactionContext,
                                         IBlockDamageController& blockDamageController,
                                         IBlockMatchController& blockMatchController,
                                         ToolHammerExplosionPattern& pattern,
                                         IToolSettingsDatabase& toolSettingsDatabase, BoardAnnouncements& announcements,
                                         ToolAnnouncements& tools)
    : _levelModel(levelModel),
      _interactionContext(interactionContext),
      _blockDamageController(blockDamageController),
      _blockMatchController(blockMatchController),
      _pattern(pattern),
      _toolSettingsDatabase(toolSettingsDatabase),
      _announcements(announcements),
      _tools(tools) {}

ECheckToolType ToolHammerBehaviour::CheckPosition(const std::vector<Vector2Int>& positions) {
  if (positions.empty()) return ECheckToolType::DROP;
  const Vector2Int cell = positions.front();
  // A frame is enough: an empty cell passes, as Refuses is false for null, and the waves still run
  // from it without a direct hit.
  if (!_levelModel.HasFrameAt(cell)) return ECheckToolType::IGNORE;
  if (_blacklist.Refuses(_levelModel.GetBlockOrDefault(cell))) return ECheckToolType::IGNORE;
  return ECheckToolType::START;
}

void ToolHammerBehaviour::RunUseTool(std::vector<Vector2Int> positions, std::function<void()> OnFinish) {
  Use use;
  use.positions = std::move(positions);
  use.onFinish = std::move(OnFinish);
  _uses.push_back(std::move(use));
}

void ToolHammerBehaviour::CustomFixedUpdate(float deltaTime) {
  // A finished use's callback may start another; it runs from the next step on.
  std::vector<Use> running = std::move(_uses);
  // A moved-from vector has no guaranteed content, so it is emptied before the unfinished uses go
  // back in.
  _uses.clear();
  // Callbacks wait until the loop is over and the unfinished uses are stored again, so a
  // RunUseTool called from one appends to a complete list.
  std::vector<std::function<void()>> finished;
  for (Use& use : running) {
    if (Advance(use, deltaTime)) {
      _uses.push_back(std::move(use));
    } else {
      finished.push_back(std::move(use.onFinish));
    }
  }
  for (auto& onFinish : finished)
    if (onFinish) onFinish();
}

bool ToolHammerBehaviour::Advance(Use& use, float deltaTime) {
  if (!use.started) {
    use.started = true;
    // RunUseTool does not check the cell, so it happens here. A refused use ends without sound or
    // damage, yet its callback still runs.
    if (CheckPosition(use.positions) != ECheckToolType::START) return false;
    use.cell = use.positions.front();
    // The block is fixed now: the direct hit after the delay goes to this one, whatever stands in
    // the cell by then.
    use.block = BlockAt(_levelModel, use.cell);
    _announcements.OnSound.Raise(ECoreAudio::TOOL_HAMMER);
    _tools.OnToolUse.Raise(ToolUse{EToolType::HAMMER, use.cell, {}});
    return true;
  }
  // The starting step returned above, so counting begins with the step after it: at 0.02 s a step,
  // DELAY_BEFORE takes 75 steps and DELAY_BETWEEN_HITS takes 3.
  use.timer += deltaTime;
  if (!use.striking) {
    if (use.timer + kTimeTolerance < DELAY_BEFORE) return true;
    use.striking = true;
    use.explosion = std::make_shared<StartExplosionData>(use.cell, nullptr, EToolType::HAMMER, EBlockType::CHIP);
    _interactionContext.CallOnBlocksExplodeStart(use.explosion, true);
    if (use.block) {
      _blockDamageController.DealBombExplosionDamage(use.explosion, DirectHit(use.cell, use.block), true);
      NoteCovered(use);
    }
    // The lines are made after the direct hit, so they start from the board it leaves behind.
    use.waves.emplace(_pattern.GetBlocks(use.cell));
    use.timer = 0.0f;
    // The first wave goes with the direct hit.
    if (use.waves->MoveNext()) Strike(use);
    return true;
  }
  if (use.timer + kTimeTolerance < DELAY_BETWEEN_HITS) return true;
  if (use.waves->MoveNext()) {
    Strike(use);
    return true;
  }
  // Reached one beat after the last wave, when MoveNext finds no more. The explosion is closed
  // before the match checks begin.
  _interactionContext.CallOnBlocksExplodeStart(use.explosion, false);
  // A block is noted once per blow that leaves it covered, so it can be listed repeatedly;
  // Destroyed is asked per entry because an earlier match may have removed it.
  for (const auto& block : use.noted)
    if (!block->Destroyed()) _blockMatchController.TryMatch(*block, nullptr);
  return false;
}

// The wave now current; the timer starts over.
void ToolHammerBehaviour::Strike(Use& use) {
  use.timer = 0.0f;
  const ExplosionWave& wave = use.waves->Current();
  // An empty wave deals nothing but still takes its beat: the pattern opens with one, so the
  // neighbours are hit 0.06 s after the direct hit and the next cells 0.12 s after it.
  if (!wave.empty()) _blockDamageController.DealBombExplosionDamage(use.explosion, wave, true);
  NoteCovered(use);
}

// A chip still under a cover after a blow may match once it is free; it is asked then.
void ToolHammerBehaviour::NoteCovered(Use& use) {
  if (!use.block || use.block->Destroyed()) return;
  const IBlockModelBehaviour* under = use.block->Current().Child();
  if (under && under->CurrentType() == EBlockType::CHIP) use.noted.push_back(use.block);
}

// ---- shovel ----

ToolShovelBehaviour::ToolShovelBehaviour(ILevelModel& levelModel, IInteractionContext& interactionContext,
                                         IBlockDamageController& blockDamageController,
                                         app::IAmbitEventFixedUpdate& eventFixedUpdate,
                                         IToolSettingsDatabase& toolSettingsDatabase, BoardAnnouncements& announcements,
                                         ToolAnnouncements& tools)
    : _levelModel(levelModel),
      _interactionContext(interactionContext),
      _blockDamageController(blockDamageController),
      _eventFixedUpdate(eventFixedUpdate),
      _toolSettingsDatabase(toolSettingsDatabase),
      _announcements(announcements),
      _tools(tools) {}

ECheckToolType ToolShovelBehaviour::CheckPosition(const std::vector<Vector2Int>& positions) {
  if (positions.empty()) return ECheckToolType::DROP;
  const IBlockModel* block = _levelModel.GetBlockOrDefault(positions.front());
  if (!block) return ECheckToolType::IGNORE;
  if (_blacklist.Refuses(block)) return ECheckToolType::IGNORE;
  return ECheckToolType::START;
}

void ToolShovelBehaviour::RunUseTool(std::vector<Vector2Int> positions, std::function<void()> OnFinish) {
  if (positions.empty()) {
    if (OnFinish) OnFinish();
    return;
  }
  const Vector2Int cell = positions.front();
  _tools.OnToolUse.Raise(ToolUse{EToolType::SHOVEL, cell, {}});
  _announcements.OnSound.Raise(ECoreAudio::TOOL_SHOVEL);
  // Taking the tolerance off lets 50 steps of 0.02 s count as the full second even if their sum
  // falls slightly short. The callback holds this, so the behaviour has to outlive the wait.
  _eventFixedUpdate.StartAfterTimeout(DELAY_BEFORE - kTimeTolerance, [this, cell, finish = std::move(OnFinish)] {
    // The block in the cell now: one that fell in meanwhile is the one dug.
    if (auto block = BlockAt(_levelModel, cell)) {
      auto explosion = std::make_shared<StartExplosionData>(cell, block, EToolType::NONE, EBlockType::CHIP);
      _interactionContext.CallOnBlocksExplodeStart(explosion, true);
      _blockDamageController.DealBombExplosionDamage(explosion, DirectHit(cell, block), true);
      _interactionContext.CallOnBlocksExplodeStart(explosion, false);
    }
    // Runs with or without a block to dig, so the caller is told in both cases.
    if (finish) finish();
  });
}

}  // namespace board
