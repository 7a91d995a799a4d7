#pragma once
// Stand-ins of the match and animation tests (a namespace of their own: other areas' stand-ins
// share some names): the board sounds, the effect attacher, the
// scene's timers, the goals, the pointer input and the swap movement, each recording what it
// was asked; and a block view whose clips really play (a clip player on the view's object).

#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "app/fibers.h"
#include "board/fakes/announced_sounds.h"
#include "board/fakes/board_view_fakes.h"
#include "board/fakes/goal_fakes.h"
#include "board/input/block_input.h"
#include "board/loop/movement/block_movement.h"
#include "board/model/block_model.h"
#include "board/model/goal_data_controller.h"
#include "board/ports/visual_effects.h"
#include "engine/anim/clip_player.h"

namespace board::animation_testing {

using testing::FakeBlockView;
using testing::FakeLevelView;

class FakeAudio : public testing::HearsAnnouncedSounds {
 public:
  void PlaySound(ECoreAudio audio) override { played.push_back(audio); }
  void PlaySoundWithMusicMute(ECoreAudio audio) override { played.push_back(audio); }
  std::vector<ECoreAudio> played;
};

class FakeAttacher : public IVisualEffectsAttacher {
 public:
  void CreateAttachedEffect(EVisualEffectType effect, IBlockModel& block) override {
    attached.emplace_back(effect, &block);
  }
  std::vector<std::pair<EVisualEffectType, IBlockModel*>> attached;
};

// Keeps the timers; RunTimers() calls them all as if their time had come.
class FakeFibers : public app::IFiberManager {
 public:
  app::RoutineHandle StartFiber(app::Routine) override { return {}; }
  void StopAllFibers() override { timers.clear(); }
  void StopFiber(const app::RoutineHandle&) override {}
  app::RoutineHandle StartAfterTimeout(float timeout, std::function<void()> callback) override {
    timers.emplace_back(timeout, std::move(callback));
    return {};
  }
  void StartOnNextFrame(std::function<void()> callback) override { timers.emplace_back(0.0f, std::move(callback)); }
  void RunTimers() {
    auto due = std::move(timers);
    timers.clear();
    for (auto& [time, callback] : due) callback();
  }
  std::vector<std::pair<float, std::function<void()>>> timers;
};

// Chips of the listed colours count toward a goal.
class FakeGoals : public testing::GoalDataControllerStub, public IGoalViewDataController {
 public:
  using GoalDataControllerStub::IsBlockCountToGoal;
  using GoalDataControllerStub::IsBlockToGoal;
  bool IsBlockToGoal(EBlockType block, EChipType chip, EBombType, bool) const override {
    return goalTypes.count(block) != 0 || (block == EBlockType::CHIP && goalChips.count(chip) != 0);
  }
  bool IsBlockCountToGoal(EBlockType block, EChipType chip, EBombType bomb, std::int32_t,
                          bool fullGoals) const override {
    return IsBlockToGoal(block, chip, bomb, fullGoals);
  }
  bool IsViewBlock(const IBlockModel& block) const override { return takenOver.count(&block) != 0; }
  void AddBlock(const IBlockModel& block) override { takenOver.insert(&block); }
  std::set<EChipType> goalChips;
  std::set<EBlockType> goalTypes;
  std::set<const IBlockModel*> takenOver;
};

class FakeInput : public IBlockInputController {
 public:
  void SetEnabled(bool) override {}
  void ResetSelect() override {}
};

class FakeSwap : public ISwapMovementController {
 public:
  bool CheckSwap(const IBlockModel&, Vector2Int) const override { return true; }
  bool TrySwap(IBlockModel&, Vector2Int, bool) override { return false; }
};

// A view whose clips play on a real clip player: every kind is a clip of `clipLength`
// seconds unless listed as missing. Advance(dt) moves the clip on.
class ClipBlockView : public FakeBlockView {
 public:
  ClipBlockView(engine::GameObject& object, IBlockModel* block, float clipLength)
      : FakeBlockView(object, block), _player(object.AddComponent<engine::ClipPlayer>()), _length(clipLength) {}

  engine::ClipPlayer* LastRunAnimation() const override { return _started ? &_player : nullptr; }
  engine::ClipPlayer* StopAndPlayAnimation(EBlockAnimationType anim, float speed, bool waitDestroy) override {
    FakeBlockView::StopAndPlayAnimation(anim, speed, waitDestroy);
    speeds.push_back(speed);
    waitDestroys.push_back(waitDestroy);
    if (missing.count(anim) != 0) return nullptr;
    const std::string name = "clip" + std::to_string(static_cast<int>(anim));
    if (!_player.HasClip(name)) {
      engine::AnimationClip clip;
      clip.name = name;
      clip.length = _length;
      _player.AddClip(std::move(clip));
    }
    _player.Play(name);
    _started = true;
    return &_player;
  }
  void Advance(float dt) { _player.Update(dt); }

  std::set<EBlockAnimationType> missing;
  std::vector<float> speeds;
  std::vector<bool> waitDestroys;

 private:
  engine::ClipPlayer& _player;
  float _length;
  bool _started = false;
};

// A level view that can also hand out clip views.
class ClipLevelView : public FakeLevelView {
 public:
  IBlockView* GetBlockView(const IBlockModel& model) const override {
    auto it = _clipViews.find(&model);
    return it != _clipViews.end() ? it->second.get() : FakeLevelView::GetBlockView(model);
  }
  ClipBlockView& AddClipView(IBlockModel& block, Vector2Int cell, float clipLength) {
    auto& view =
        *(_clipViews[&block] = std::make_unique<ClipBlockView>(ViewRoot().CreateChild("clipView"), &block, clipLength));
    view.SetPosition(TransformPosition(cell));
    return view;
  }

 private:
  std::unordered_map<const IBlockModel*, std::unique_ptr<ClipBlockView>> _clipViews;
};

}  // namespace board::animation_testing
