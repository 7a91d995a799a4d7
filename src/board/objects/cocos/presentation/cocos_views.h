#pragma once
// The views of the coconuts' marks (the coconut itself: board/objects/cocos/cocos.h): each hit replays a
// coconut's mark animation, one coconut per frame in hit order; once no goal needs marks
// any more, every coconut hides its marks.

#include <deque>
#include <string>
#include <unordered_map>

#include "app/fibers.h"
#include "board/presentation/views/layered_block_views.h"
#include "engine/core/event.h"

namespace board {

class IBlockDamageController;
class IBlockView;
class IGoalDataController;
class ILevelModel;
class ILevelViewController;
struct BlockDamageInfo;

// The marks on a coconut's view: shown about a second after the view starts, replayed on
// every hit, hidden for good once the goal needs none; between hits the coconut wobbles
// now and then, unless something covers it.
class CocosView : public BlockViewCompanion {
 public:
  float _maxTimeRandomIdle = 4.0f;
  engine::ClipPlayer* _animIdle = nullptr;
  std::string _animIdlePath;  // "" : the view's own object
  std::string _idleClip = "CocosIdle";
  std::string _hideMarkClip = "CocosHideMark";
  std::string _showMark1Clip = "CocosShowMark";
  std::vector<std::string> _markPaths;

  void HideMarks();
  virtual void PlayShowMarkAnimation();
  virtual void PlayHideMarkAnimation();
  float NextTimeIdle() const { return _nextTimeIdle; }

  void Update(float deltaTime) override;

 protected:
  void OnEnable() override;
  void OnBlockViewInitialized() override;
  void OnModuleDamaged() override {}

 private:
  engine::ClipPlayer* AnimIdle();
  bool Play(const std::string& clip);
  void DrawIdle();

  float _nextTimeIdle = -1.0f;
  float _showTimeDelay = 1.0f;
  engine::Subscription _animationRequested;
};

// "CocosView" ("animIdle": the child with the mark clips' player, "marks": the marks'
// child paths, "idleClip", "hideMarkClip", "showMarkClip", "maxTimeRandomIdle").
void RegisterCocosComponents(engine::TemplateLibrary& templates);

struct CocosDamageData {
  int Damage = 1;
  CocosView* View = nullptr;
  std::shared_ptr<IBlockModel> Model;
};

class CocosViewController : public engine::IDisposable {
 public:
  CocosViewController(ILevelViewController& levelView, ILevelModel& level, IBlockDamageController& damage,
                      IGoalDataController& goals, app::IFiberManager& fibers);
  ~CocosViewController() override;

  // Unsubscribes, forgets the views and the queue and stops the mark routine.
  void Dispose() override;
  bool IsCompletedFlyMarks() const { return _isCompletedFlyMarks; }
  CocosView* ViewOf(const IBlockModel& block) const;

 private:
  void OnBlockViewAdd(IBlockModel& block, IBlockView& view);
  void OnBlockDamage(IBlockModel& block, const BlockDamageInfo& damage);
  engine::Routine FlyMarks();

  IGoalDataController& _goals;
  app::IFiberManager& _fibers;
  std::unordered_map<const IBlockModel*, CocosView*> _views;
  std::deque<CocosDamageData> _cocosDamages;
  app::RoutineHandle _routine;
  bool _isCompletedFlyMarks = false;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace board
