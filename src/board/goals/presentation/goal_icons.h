#pragma once
// The flying goal icons: their conductor (GoalAnimator), the icon of each goal kind, the
// blocks whose removal an icon shows, the front door that lets other board parts take a
// goal down through an icon, and the designer data of content/board/goals.json.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "board/goals/presentation/goal_icon_provider.h"
#include "board/model/goal_data_controller.h"
#include "board/model/level_loading.h"
#include "board/ports/block_animator.h"
#include "board/ports/core_audio.h"
#include "board/ports/goal_animator.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/core/load_result.h"
#include "engine/scene/scene.h"

namespace engine {
class ITimeSource;
}
namespace app {
class IFiberManager;
}
namespace ui {
class IUICamera;
}

namespace board {

class ILevelGoalModel;
class ILevelGoalPanel;
class ILevelModel;

struct GoalAudioData {
  EGoalType _goalType = EGoalType::None;
  ECoreAudio _audio = ECoreAudio::GOAL_COUNTER;
  EGoalType GoalType() const { return _goalType; }
  ECoreAudio Audio() const { return _audio; }
};

struct GoalAnimatorConfig {
  // Kinds whose icons fly when started from a board position; the others land at once.
  std::vector<EGoalType> _animatedGoals;
  // The sound that marks an icon's start, per kind.
  std::vector<GoalAudioData> _sounds;
  float _movementSpeed = 1.0f;
  // Seconds between icons that start together.
  float _delayMovement = 0.08f;
  const std::vector<EGoalType>& AnimatedGoals() const { return _animatedGoals; }
  const std::vector<GoalAudioData>& Sounds() const { return _sounds; }
  float MovementSpeed() const { return _movementSpeed; }
  float DelayMovement() const { return _delayMovement; }
};

struct GoalIconData {
  EGoalType Goal = EGoalType::None;
  // A sprite path ("sprites/board/blocks/rocket_vertical").
  std::string IconReference;
};

struct GoalIconDatabaseAsset {
  std::vector<GoalIconData> _icons;
  const std::vector<GoalIconData>& Icons() const { return _icons; }
};

// Everything content/board/goals.json holds.
struct GoalsContent {
  GoalAnimatorConfig AnimatorConfig;
  GoalIconDatabaseAsset Icons;
};

// The error names the field and the reason; LoadFile adds the file.
engine::Result<GoalsContent> ReadGoalsContent(const std::string& text);

class GoalAnimator : public IGoalAnimator, public IBlockAnimator, public engine::IDisposable {
 public:
  // Without a goals panel or a flight factory every icon lands at once.
  GoalAnimator(ILevelGoalPanel* levelGoalPanel, ILevelGoalModel& levelGoalModel,
               IGoalVisualEffectsFactory* goalVisualEffectsFactory, IGoalIconProvider& goalIconProvider,
               ICoreAudioController& coreAudioController, ui::IUICamera* uiCamera, app::IFiberManager& fibers,
               const engine::ITimeSource& time, GoalAnimatorConfig config);
  ~GoalAnimator() override;

  std::int32_t ActiveAnimationsCount() const override { return static_cast<std::int32_t>(_animations.size()); }
  std::int32_t GetAnimationsCount(EGoalType goal) const override;
  void AnimateGoal(engine::Vec3 from, IGoalModel& target, EGoalType goalToFill, std::int32_t inverse,
                   std::function<void()> onFinish) override;
  void AnimateGoal(const GoalEffectData& data, IGoalModel& target, EGoalType goalToFill,
                   std::function<void()> onFinish) override;

  // Some icon still waits for its turn in a burst.
  bool HaveAnimations() const override;
  // Flights never hold a cell.
  bool IsAnimating(const IBlockModel&) const override { return false; }
  // Drops every flight without landing it: the reservations stay until the next load.
  void StopAllAnimations() override;
  void Dispose() override { StopAllAnimations(); }

 private:
  struct AnimationData {
    engine::WeakRef<GoalVisualEffectView> Effect;
    GoalVisualEffectView* EffectId = nullptr;
    GoalEffectData EffectData;
    double StartTime = 0.0;
    EGoalType GoalToFill = EGoalType::None;
  };

  double Now() const;
  void PlayStartSound(EGoalType goal, float delay);
  void Arrived(GoalVisualEffectView& view, const std::function<void()>& onFinish);

  ILevelGoalPanel* _levelGoalPanel;
  ILevelGoalModel& _levelGoalModel;
  IGoalVisualEffectsFactory* _goalVisualEffectsFactory;
  IGoalIconProvider& _goalIconProvider;
  ICoreAudioController& _coreAudioController;
  ui::IUICamera* _uiCamera;
  app::IFiberManager& _fibers;
  const engine::ITimeSource& _time;
  GoalAnimatorConfig _config;
  std::unordered_map<EGoalType, ECoreAudio> _sounds;
  std::vector<AnimationData> _animations;
  // Sprite answers that come after the animator is gone start nothing.
  engine::LifetimeToken _alive;
};

// Icons from the designer's table; a kind the table lacks gets its built-in sprite.
class GoalIconProvider : public IGoalIconProvider {
 public:
  explicit GoalIconProvider(const GoalIconDatabaseAsset& icons);
  void GetSpriteAsync(EGoalType goal, SpriteCallback callback) override;

 private:
  std::unordered_map<EGoalType, std::string> _icons;
};

class GoalViewDataController : public IGoalViewDataController, public ILevelLoadingStart, public engine::IDisposable {
 public:
  explicit GoalViewDataController(ILevelModel& levelModel);
  bool IsViewBlock(const IBlockModel& block) const override { return _blocks.count(&block) != 0; }
  void AddBlock(const IBlockModel& block) override { _blocks.insert(&block); }
  void OnLevelLoadingStart() override { _blocks.clear(); }
  void Dispose() override;

 private:
  std::unordered_set<const IBlockModel*> _blocks;
  engine::Subscription _onBlockDestroy;
};

class GoalViewController : public IGoalViewController {
 public:
  GoalViewController(IGoalDataController& goalDataController, IGoalAnimator& goalAnimator)
      : _goalDataController(goalDataController), _goalAnimator(goalAnimator) {}
  void AnimationDecreaseGoal(engine::Vec3 from, EGoalType goal) override;

 private:
  IGoalDataController& _goalDataController;
  IGoalAnimator& _goalAnimator;
};

}  // namespace board
