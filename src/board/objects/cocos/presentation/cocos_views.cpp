/*
 * Plays the mark and idle clips of coconuts. CocosViewController keeps a map from blocks to views,
 * turns coconut damage into queue entries and drains them in the FlyMarks fiber, where the map
 * also tells whether an entry is still current. CocosView plays the clips and runs two countdowns
 * in Update, one for the first showing of the marks and one for the wobble; a countdown at zero or
 * below is off.
 */
#include "board/objects/cocos/presentation/cocos_views.h"

#include <algorithm>

#include "board/model/block_damage_controller.h"
#include "board/model/block_model.h"
#include "board/model/explosion_data.h"
#include "board/model/goal_data_controller.h"
#include "board/model/level_model.h"
#include "board/ports/level_view.h"
#include "board/presentation/views/block_view.h"
#include "engine/anim/anim_templates.h"
#include "engine/anim/clip_player.h"
#include "engine/core/random.h"
#include "engine/scene/template_library.h"

namespace board {

namespace {

// Idle wobbles are presentation only: their own source, never the board's seed, fresh
// in each run (fixed only in a scripted one).
engine::IRandomSource& IdleRandom() {
  // One source shared by the coconuts, made on first use.
  static engine::LooseRandom random;
  return random;
}

}  // namespace

// ---- view ----

engine::ClipPlayer* CocosView::AnimIdle() {
  // Only a successful lookup is cached; while no player is found, each call searches again.
  if (!_animIdle) {
    engine::GameObject* obj = _animIdlePath.empty() ? &Owner() : Owner().Find(_animIdlePath);
    if (obj) _animIdle = obj->GetComponent<engine::ClipPlayer>();
  }
  return _animIdle;
}

bool CocosView::Play(const std::string& clip) {
  engine::ClipPlayer* player = AnimIdle();
  if (!player || clip.empty()) return false;
  // Whatever the player is running is stopped first, the same clip included. An empty name is
  // turned away above, so it leaves the running clip alone.
  player->Stop();
  return player->Play(clip);
}

void CocosView::OnEnable() {
  BlockViewCompanion::OnEnable();
  if (!_blockView) return;
  // OnEnable can run again on a reused view, so the old subscription is dropped before a new one
  // is made.
  _animationRequested.Reset();
  // The block's own clip replaces a wobble that was about to start.
  _animationRequested =
      _blockView->OnAnimationRequested.Subscribe([this](EBlockAnimationType) { _nextTimeIdle = -1.0f; });
}

void CocosView::OnBlockViewInitialized() {
  // A reused view starts over: no wobble is due, and the marks stay hidden until the one-second
  // delay runs out.
  _nextTimeIdle = -1.0f;
  _showTimeDelay = 1.0f;
  HideMarks();
}

void CocosView::HideMarks() {
  // The player stops before the scales are set, as a running clip could write over them.
  if (engine::ClipPlayer* player = AnimIdle()) player->Stop();
  for (const std::string& path : _markPaths)
    if (engine::GameObject* mark = Owner().Find(path)) mark->GetTransform().localScale = {0.0f, 0.0f, 0.0f};
}

void CocosView::DrawIdle() {
  // With the default maximum of 4, a drawn value of 0.5 gives 1 + 0.5 * 3 = 2.5 seconds. A maximum
  // of 1 or less gives exactly 1, because the spread is held at 0.
  _nextTimeIdle = 1.0f + static_cast<float>(IdleRandom().Value()) * std::max(0.0f, _maxTimeRandomIdle - 1.0f);
}

void CocosView::PlayShowMarkAnimation() {
  // Each showing draws a new wait, so a hit also puts off a pending wobble.
  Play(_showMark1Clip);
  DrawIdle();
}

void CocosView::PlayHideMarkAnimation() { Play(_hideMarkClip); }

void CocosView::Update(float deltaTime) {
  if (!_blockView || _blockView->Destroyed()) return;
  // Nothing while the block's own clip plays.
  if (engine::ClipPlayer* own = _blockView->LastRunAnimation(); own && own->IsPlaying()) return;
  // Both countdowns stand still while the block's own clip plays, because of the return above.
  // When the delay ends, the wait just drawn loses this frame's deltaTime as well.
  if (_showTimeDelay > 0.0f) {
    _showTimeDelay -= deltaTime;
    if (_showTimeDelay <= 0.0f) PlayShowMarkAnimation();
  }
  if (_nextTimeIdle > 0.0f) {
    _nextTimeIdle -= deltaTime;
    if (_nextTimeIdle > 0.0f) return;
    IBlockModel* block = _blockView->BlockBase();
    IBlockModelBehaviour* layer = _blockView->Behaviour();
    // The block's current type differs from this layer's when another layer lies over the coconut.
    if (block && layer && block->CurrentType() != layer->CurrentType()) {
      DrawIdle();  // covered: try again later
    } else {
      _nextTimeIdle = -1.0f;
      Play(_idleClip);
    }
  }
}

void RegisterCocosComponents(engine::TemplateLibrary& templates) {
  templates.RegisterComponent("CocosView",
                              [](engine::GameObject& obj, const engine::TemplateProperties& p) -> engine::Component& {
                                auto& view = obj.AddComponent<CocosView>();
                                view._animIdlePath = p.GetString("animIdle");
                                view._markPaths = engine::SplitNames(p.GetString("marks"));
                                // The field's own initial value is the fallback, so a template
                                // names only what differs from the header.
                                view._idleClip = p.GetString("idleClip", view._idleClip);
                                view._hideMarkClip = p.GetString("hideMarkClip", view._hideMarkClip);
                                view._showMark1Clip = p.GetString("showMarkClip", view._showMark1Clip);
                                view._maxTimeRandomIdle = p.GetFloat("maxTimeRandomIdle", view._maxTimeRandomIdle);
                                return view;
                              });
}

// ---- controller ----

CocosViewController::CocosViewController(ILevelViewController& levelView, ILevelModel& level,
                                         IBlockDamageController& damage, IGoalDataController& goals,
                                         app::IFiberManager& fibers)
    : _goals(goals), _fibers(fibers) {
  _subscriptions +=
      levelView.OnBlockViewAdd.Subscribe([this](IBlockModel& block, IBlockView& view) { OnBlockViewAdd(block, view); });
  // Erasing the entry also makes FlyMarks drop hits still queued for this block.
  _subscriptions += level.OnBlockDestroy.Subscribe([this](IBlockModel& block) { _views.erase(&block); });
  _subscriptions += damage.OnBlockDamage.Subscribe(
      [this](IBlockModel& block, const BlockDamageInfo& info) { OnBlockDamage(block, info); });
}

CocosViewController::~CocosViewController() = default;

void CocosViewController::Dispose() {
  // Subscriptions go first, so no event can refill the queue or start a fiber during the teardown.
  _subscriptions.Clear();
  _cocosDamages.clear();
  _views.clear();
  if (_routine) _fibers.StopFiber(_routine);
  _routine = {};
}

void CocosViewController::OnBlockViewAdd(IBlockModel& block, IBlockView& view) {
  auto* cocos = view.GetComponent<CocosView>();
  if (!cocos) return;
  _views[&block] = cocos;
  // A new coconut lets marks play again after they were completed; the goal is asked again on the
  // next hit.
  _isCompletedFlyMarks = false;
}

CocosView* CocosViewController::ViewOf(const IBlockModel& block) const {
  const auto it = _views.find(&block);
  return it == _views.end() ? nullptr : it->second;
}

void CocosViewController::OnBlockDamage(IBlockModel& block, const BlockDamageInfo& damage) {
  if (damage.DamagedModule != EBlockType::COCOS || _isCompletedFlyMarks) return;
  CocosView* view = ViewOf(block);
  if (!view) return;
  const auto& explosion = damage.Explosion;
  // A hammer on this very cell queues two entries, so the mark clip is started on two successive
  // passes; other hits queue one. Each entry shares ownership of the model, which keeps it alive
  // while it waits.
  if (explosion && explosion->ToolActivatedType == EToolType::HAMMER && explosion->StartPosition == block.Position())
    _cocosDamages.push_back({1, view, block.shared_from_this()});
  _cocosDamages.push_back({1, view, block.shared_from_this()});
  // A running fiber picks up new entries by itself. A second one would take entries in the same
  // frame and break the pace of one per frame.
  if (!_routine || !_routine.IsRunning()) _routine = _fibers.StartFiber(FlyMarks());
}

engine::Routine CocosViewController::FlyMarks() {
  while (!_cocosDamages.empty()) {
    // The entry is copied and removed before the fiber waits, so hits that arrive meanwhile only
    // add to the back.
    CocosDamageData data = _cocosDamages.front();
    _cocosDamages.pop_front();
    // A view handed back to its pool, or given to another block, is no longer this coconut's.
    const bool gone = !data.Model || data.Model->Destroyed() || ViewOf(*data.Model) != data.View;
    // Dropped entries cost no frame, as the loop goes on without waiting.
    if (gone || _isCompletedFlyMarks) continue;
    // If three current entries wait when the goal reaches 0, the first sets the flag and hides the
    // marks on all known views, and the other two are dropped in the same pass.
    if (_goals.GetGoalAmount(EGoalType::CocosMark, true) == 0) {
      _isCompletedFlyMarks = true;
      for (const auto& [block, view] : _views) view->PlayHideMarkAnimation();
      continue;
    }
    data.View->PlayShowMarkAnimation();
    co_await engine::NextFrame{};
  }
}

}  // namespace board
