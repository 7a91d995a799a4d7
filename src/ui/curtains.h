#pragma once
// The full-screen curtains behind which scenes switch, and which close partly behind
// the play-level window. Callers ask for a target state with a priority; the view
// plays the animation that leads there and reports its start, an early "almost
// finish" moment, a tip moment and its finish.

#include <cstdint>
#include <string>

#include "app/scene_type.h"
#include "engine/core/event.h"
#include "engine/scene/scene.h"
#include "meta/camera/input_blockers.h"

namespace ui {

enum class ECurtainState : std::int32_t { Open = 0, Close = 2, ClosePartial = 3 };
enum class ECurtainStatePriority : std::int32_t { Window = 0, SceneSwitcher = 1 };
enum class ECurtainsAnimationType : std::int32_t { Hide = 0, Pre_Hide = 1, Show = 2, Show_Full = 3, Pre_Show = 4 };
enum class EDifficultType : std::int32_t { Normal = 0, Hard = 1, Expert = 2 };

const char* AnimationName(ECurtainsAnimationType type);

class ICurtainsController {
 public:
  virtual ~ICurtainsController() = default;
  engine::Event<> OnAnimationStart;
  engine::Event<> OnAnimationAlmostFinish;
  engine::Event<> OnAnimationFinish;
  virtual ECurtainState CurtainNextState() const = 0;
  virtual bool IsPlaying() const = 0;
  virtual void SwitchState(ECurtainState target, ECurtainStatePriority priority, app::ESceneType currentScene,
                           app::ESceneType nextScene) = 0;
  virtual void SetVariant(EDifficultType difficulty) = 0;
};

// The curtain graphic: two halves named "Left" and "Right" under the view's object,
// placed by the template in their open poses and slid inwards by kTravel to close. Stands in for the skeletal curtain
// animation until the interface toolkit brings one.
class CurtainsView : public engine::Behaviour {
 public:
  static constexpr float CurtainAlmostDoneTime = 0.1f;
  static constexpr float CurtainShowTipTimeAfterStart = 0.4f;
  static constexpr float kTravel = 600.0f;

  engine::Event<> OnAnimationStart;
  engine::Event<> OnAnimationAlmostFinish;
  engine::Event<> OnTryShowTip;
  engine::Event<> OnAnimationFinish;

  bool IsPlaying() const { return _isPlaying; }
  void SetIsPlaying(bool playing) { _isPlaying = playing; }
  ECurtainState CurtainState() const { return _state; }
  void SwitchState(ECurtainState target, ECurtainStatePriority priority);
  void SetVariant(const std::string& skinName);
  const std::string& Skin() const { return _skin; }
  void PlayAnimation(ECurtainsAnimationType type);
  void Show();
  void Hide();
  // How far the halves are closed: 0 open, 1 closed.
  float Closure() const { return _closure; }
  bool IsTouchTarget() const { return _touchTarget; }

  // Length of each animation's motion, seconds (the Hide motion starts 0.3 s late).
  static float AnimationLength(ECurtainsAnimationType type);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine AnimationRoutine(ECurtainsAnimationType type);
  void ApplyClosure();

  bool _isPlaying = false;
  ECurtainState _state = ECurtainState::Open;
  ECurtainState _nextState = ECurtainState::Open;
  ECurtainStatePriority _priority = ECurtainStatePriority::Window;
  std::string _skin;
  float _closure = 0.0f;
  bool _touchTarget = false;
  engine::GameObject* _left = nullptr;
  engine::GameObject* _right = nullptr;
  float _leftOpenX = 0.0f;
  float _rightOpenX = 0.0f;
};

class CurtainsController : public ICurtainsController, public meta::ICameraBlocker, public engine::IDisposable {
 public:
  explicit CurtainsController(CurtainsView& view);
  ECurtainState CurtainNextState() const override { return ECurtainState::Open; }
  bool IsPlaying() const override { return _isPlaying; }
  void SwitchState(ECurtainState target, ECurtainStatePriority priority, app::ESceneType currentScene,
                   app::ESceneType nextScene) override;
  void SetVariant(EDifficultType difficulty) override;
  bool IsBlockCamera() const override { return _isPlaying; }
  void Dispose() override;

  app::ESceneType CurrentScene() const { return _currentScene; }
  app::ESceneType NextScene() const { return _nextScene; }

 private:
  engine::WeakRef<CurtainsView> _view;
  bool _isPlaying = false;
  app::ESceneType _currentScene = app::ESceneType::None;
  app::ESceneType _nextScene = app::ESceneType::None;
  engine::SubscriptionBag _subs;
};

}  // namespace ui
