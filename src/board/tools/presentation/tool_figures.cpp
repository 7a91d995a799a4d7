/*
 * Turns tool announcements into figures on the board. A use of a tool other than the tongs puts a
 * figure on its cell; the tongs start the Carry fiber, which slides two block views into each
 * other's place together with the figure. One holder per tool keeps the current figure and drops
 * it on its OnFinish, on the tool's dispose event or on Dispose. Carry moves views and just reads
 * the models.
 */
#include "board/tools/presentation/tool_figures.h"

#include <algorithm>

#include "app/fibers.h"
#include "app/main_loop.h"
#include "board/model/block_model.h"
#include "board/model/level_model.h"
#include "board/ports/board_announcements.h"
#include "board/ports/level_view.h"
#include "board/presentation/views/block_view.h"
#include "board/tools/presentation/tool_visual_effect.h"

namespace board {

namespace {

engine::Vec3 Lerp(engine::Vec3 from, engine::Vec3 to, float p) {
  return {from.x + (to.x - from.x) * p, from.y + (to.y - from.y) * p, from.z + (to.z - from.z) * p};
}

}  // namespace

void ToolEffectHolder::Show(IToolVisualEffectFactory& factory, EToolType tool, engine::Vec3 position) {
  // One figure per holder: a repeated use of the tool replaces the one still playing. If the
  // factory makes none, the holder stays empty, which Carry checks through Get.
  Drop();
  IToolVisualEffect* effect = factory.CreateToolEffect(tool);
  if (!effect) return;
  effect->SetPosition(position);
  _effect = effect->Object().Weak(effect);
  _finish = effect->OnFinish.Subscribe([this](IToolVisualEffect&) { Drop(); });
}

void ToolEffectHolder::Drop() {
  // Unsubscribed first, so an OnFinish raised during Destroy cannot lead back here.
  _finish.Reset();
  if (IToolVisualEffect* effect = _effect.Get()) effect->Destroy();
  _effect = {};
}

ToolFigures::ToolFigures(ToolAnnouncements& tools, BoardAnnouncements& announcements,
                         engine::di::Lazy<IToolVisualEffectFactory> effects, engine::di::Lazy<ILevelModel> levelModel,
                         engine::di::Lazy<ILevelViewController> levelView,
                         engine::di::Lazy<app::IAmbitEventFixedUpdate> eventFixedUpdate,
                         engine::di::Lazy<app::IFibersController> fibers, std::int32_t effectSortingLayer)
    : _announcements(announcements),
      _effects(effects),
      _levelModel(levelModel),
      _levelView(levelView),
      _eventFixedUpdate(eventFixedUpdate),
      _fibers(fibers),
      _effectSortingLayer(effectSortingLayer) {
  _use = tools.OnToolUse.Subscribe([this](const ToolUse& use) { Show(use); });
  _dispose = tools.OnToolDispose.Subscribe([this](EToolType tool) {
    if (const auto it = _figures.find(tool); it != _figures.end()) it->second.Drop();
  });
}

void ToolFigures::Dispose() {
  // The subscriptions go first, so no later announcement reaches Show once the figures are
  // dropped.
  _use.Reset();
  _dispose.Reset();
  for (auto& [tool, figure] : _figures) figure.Drop();
}

void ToolFigures::Show(const ToolUse& use) {
  if (use.Tool != EToolType::TONGS) {
    _figures[use.Tool].Show(*_effects, use.Tool, _levelView->TransformPosition(use.Cell));
    return;
  }
  _fibers->StartFiber(Carry(use));
}

// Its first step runs a frame after the use: the figure, its sound and its wait start there,
// with the blocks standing on the two cells then, whether or not the rules have swapped them yet.
engine::Routine ToolFigures::Carry(ToolUse use) {
  const auto standing = [this](Vector2Int cell) -> std::shared_ptr<IBlockModel> {
    IBlockModel* block = _levelModel->GetBlockOrDefault(cell);
    return block ? block->shared_from_this() : nullptr;
  };
  // The shared pointers live in the routine across its waits, so Destroyed can still be asked of a
  // block the board has removed.
  const std::shared_ptr<IBlockModel> heldA = standing(use.Cell);
  const std::shared_ptr<IBlockModel> heldB = standing(use.Other);
  IBlockModel* modelA = heldA.get();
  IBlockModel* modelB = heldB.get();
  // Views are looked up at every step: a block view may go with its block.
  ILevelViewController* levelView = &*_levelView;
  auto view = [levelView](IBlockModel* model) -> IBlockView* {
    return model && !model->Destroyed() ? levelView->GetBlockView(*model) : nullptr;
  };
  const engine::Vec3 cellA = levelView->TransformPosition(use.Cell);
  const engine::Vec3 cellB = levelView->TransformPosition(use.Other);
  // A block that is still moving is picked up where its view is; the cell stands in when there is
  // no view.
  const engine::Vec3 startA = view(modelA) ? view(modelA)->Position() : cellA;
  const engine::Vec3 startB = view(modelB) ? view(modelB)->Position() : cellB;
  ToolEffectHolder& figure = _figures[EToolType::TONGS];
  figure.Show(*_effects, EToolType::TONGS, cellA);
  if (!figure.Get()) {
    // Without a figure the views change places at once; the wait and the slide still follow,
    // so each view ends where its block stands.
    if (IBlockView* v = view(modelA)) v->SetPosition(cellB);
    if (IBlockView* v = view(modelB)) v->SetPosition(cellA);
  }
  _announcements.OnSound.Raise(ECoreAudio::TOOL_TONGS);
  // The timeout and the routine share the flag, so whichever ends first leaves the other a valid
  // one.
  auto carry = std::make_shared<bool>(false);
  _eventFixedUpdate->StartAfterTimeout(CARRY_DELAY, [carry] { *carry = true; });
  const bool* go = carry.get();
  co_await engine::WaitWhile{[go] { return !*go; }};

  IBlockView* carried = view(modelA);
  const std::int32_t layer = carried ? carried->SortingLayerID() : 0;
  // The first block's view slides on the effect layer; its own layer is remembered above and put
  // back at the end.
  if (carried) carried->SetSortingLayerID(_effectSortingLayer);
  const engine::FrameClock& clock = levelView->ViewRoot().GetScene().Clock();
  const double t0 = clock.time;
  for (;;) {
    const double elapsed = clock.time - t0;
    // Reaches 1 at CARRY_TIME and stays there through CARRY_HOLD. At 0.5 both views are at the
    // midpoint between their starts.
    const float p = std::clamp(static_cast<float>(elapsed / CARRY_TIME), 0.0f, 1.0f);
    const engine::Vec3 at = Lerp(startA, startB, p);
    if (IToolVisualEffect* effect = figure.Get()) effect->SetPosition(at);
    if (IBlockView* v = view(modelA)) v->SetPosition(at);
    if (IBlockView* v = view(modelB)) v->SetPosition(Lerp(startB, startA, p));
    // Tested after the views are placed, so even one long frame past the end leaves them at p = 1,
    // on their targets.
    if (elapsed >= CARRY_TIME + CARRY_HOLD) break;
    co_await engine::NextFrame{};
  }
  if (IBlockView* v = view(modelA)) v->SetSortingLayerID(layer);
}

}  // namespace board
