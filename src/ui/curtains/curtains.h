#pragma once
// The full-screen curtains behind which scenes switch, and which close partly behind
// the play-level window. Callers ask for a target state with a priority; the view
// plays the skeletal animation that leads there ("Hide", "Pre_Hide", "Show",
// "Show_Full", "Pre_Show" on track 0), one after another, and reports each one's
// start, an early "almost finish" moment, a tip moment and its finish. The controller
// turns these into its own events, picks the tip shown on fully closed curtains and
// the skin of the level's difficulty, and blocks the home camera while they move.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "app/curtains.h"
#include "app/input_blockers.h"
#include "app/scene_type.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/event.h"
#include "engine/scene/scene.h"

namespace engine {
class Graphic;
}
namespace storage {
class IPlayerProgressStorage;
}

namespace ui {

enum class ECurtainsAnimationType : std::int32_t { Hide = 0, Pre_Hide = 1, Show = 2, Show_Full = 3, Pre_Show = 4 };
enum class ECurtainsTipId : std::int32_t;

// The skeletal animation's name of each member: the member's own name.
const char* AnimationName(ECurtainsAnimationType type);

class CurtainsPresetDatabase;
class CurtainsTipsView;
class ICurtainsTipProvider;

// The curtain view, made once from its template: the curtain graphic (a skeleton with
// the five animations and a skin per difficulty), the touch area that stops taps while
// a closing or full opening plays, and the tips view.
class CurtainsView : public engine::Behaviour {
 public:
  static constexpr float CurtainAlmostDoneTime = 0.1f;
  static constexpr float CurtainShowTipTimeAfterStart = 0.4f;
  // The opening motion of Hide starts this late.
  static constexpr float HideStartDelay = 0.3f;

  engine::Event<> OnAnimationStart;
  engine::Event<> OnAnimationAlmostFinish;
  engine::Event<> OnTryShowTip;
  engine::Event<> OnAnimationFinish;

  // Binds the template's children: "Graphic" (SkeletonAnimation), "TouchArea" (an
  // interface graphic at or below it; optional) and "Tips" (CurtainsTipsView; optional); hides the
  // graphic. A missing graphic is a TemplateError naming the template.
  void BindTemplate(const std::string& templateName);
  // The same, for views put together in code.
  void Setup(engine::SkeletonAnimation& skeletonGraphic, CurtainsTipsView* tipsView, engine::Graphic* touchArea);

  bool IsPlaying() const { return _isPlaying; }
  void SetIsPlaying(bool playing) { _isPlaying = playing; }
  app::ECurtainState CurtainState() const { return _state; }
  app::ECurtainState NextState() const { return _nextState; }
  app::ECurtainStatePriority Priority() const { return _priority; }

  // Dropped while an animation plays and the last accepted request had a higher
  // priority; otherwise plays the animation from the current state to the target.
  void SwitchState(app::ECurtainState target, app::ECurtainStatePriority priority);
  // Shows the skin of that name at once; an empty name changes nothing.
  void SetVariant(const std::string& skinName);
  // Shows the curtain graphic and plays the animation once the one playing has finished.
  void PlayAnimation(ECurtainsAnimationType type);
  // Calls `onDone` once no curtain animation plays (at once when none does).
  engine::Routine WaitFinishCurrentAnimation(std::function<void()> onDone);
  // Follows a started animation to its end, raising the view's events; with `trackRays`
  // the curtain stops taps while it plays and for one frame after.
  engine::Routine WaitForAnimation(ECurtainsAnimationType type, engine::TrackEntryPtr entry, bool trackRays);
  // The curtain graphic's object on or off.
  void Show();
  void Hide();
  void ShowTip(ECurtainsTipId tipId);
  void HideTips();
  // Waits while a tip is shown, then switches (a tip stays up until it is hidden).
  engine::Routine WaitPlayingTips(app::ECurtainState newState, app::ECurtainStatePriority priority);

  engine::SkeletonAnimation* SkeletonGraphic() { return EnsureGraphic(); }
  CurtainsTipsView* TipsView() const { return _tipsView.Get(); }
  // Whether taps stop at the curtains now.
  bool IsTouchTarget() const { return _touchTarget; }

  void LateUpdate(float deltaTime) override;

 protected:
  void OnDestroy() override;

 private:
  void StartAnimation(ECurtainsAnimationType type);
  engine::SkeletonAnimation* EnsureGraphic();
  void SetTouchTarget(bool on);
  bool TipsFinished() const;
  void FollowView();

  bool _isPlaying = false;
  engine::WeakRef<CurtainsTipsView> _tipsView;
  engine::WeakRef<engine::SkeletonAnimation> _skeletonGraphic;
  engine::WeakRef<engine::Graphic> _touchArea;
  app::ECurtainState _state = app::ECurtainState::Open;
  app::ECurtainState _nextState = app::ECurtainState::Open;
  app::ECurtainStatePriority _priority = app::ECurtainStatePriority::Window;
  bool _touchTarget = false;
};

class CurtainsController : public app::ICurtainsController, public app::ICameraBlocker, public engine::IDisposable {
 public:
  // Draws an index from 0 up to but excluding the count.
  using RandomIndex = std::function<std::int32_t(std::int32_t count)>;

  CurtainsController(CurtainsView& view, storage::IPlayerProgressStorage& playerProgressStorage,
                     const CurtainsPresetDatabase& curtainsPresetDatabase, ICurtainsTipProvider& curtainsTipProvider,
                     RandomIndex random = {});
  // Curtains without skins or tips (tools and tests of their users).
  explicit CurtainsController(CurtainsView& view);

  app::ECurtainState CurtainNextState() const override { return app::ECurtainState::Open; }
  bool IsPlaying() const override { return _isPlaying; }
  void SwitchState(app::ECurtainState target, app::ECurtainStatePriority priority, app::ESceneType currentScene,
                   app::ESceneType nextScene) override;
  void SetVariant(app::EDifficultType difficulty) override;
  bool IsBlockCamera() const override { return _isPlaying; }
  void Dispose() override;

  app::ESceneType CurrentScene() const { return _currentScene; }
  app::ESceneType NextScene() const { return _nextScene; }
  // The tip for the last switch's scene pair: the one of the last run level, else a
  // random one of earlier levels, else none.
  void TryShowTips();

 private:
  void Subscribe(CurtainsView& view);

  engine::WeakRef<CurtainsView> _view;
  storage::IPlayerProgressStorage* _playerProgressStorage = nullptr;
  ICurtainsTipProvider* _curtainsTipProvider = nullptr;
  std::map<app::EDifficultType, std::string> _curtainPresetNames;
  RandomIndex _random;
  bool _isPlaying = false;
  app::ESceneType _currentScene = app::ESceneType::None;
  app::ESceneType _nextScene = app::ESceneType::None;
  engine::SubscriptionBag _subs;
};

}  // namespace ui
