#include "ui/curtains/curtains.h"

#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/renderable.h"
#include "engine/scene/template_library.h"
#include "engine/ui/graphic.h"
#include "storage/player_records.h"
#include "ui/curtains/curtains_presets.h"
#include "ui/curtains/curtains_tips.h"

namespace ui {

const char* AnimationName(ECurtainsAnimationType type) {
  switch (type) {
    case ECurtainsAnimationType::Hide: return "Hide";
    case ECurtainsAnimationType::Pre_Hide: return "Pre_Hide";
    case ECurtainsAnimationType::Show: return "Show";
    case ECurtainsAnimationType::Show_Full: return "Show_Full";
    case ECurtainsAnimationType::Pre_Show: return "Pre_Show";
  }
  return "";
}

namespace {

// Closing and the full opening keep taps off what lies under the curtains.
bool CatchesTouches(ECurtainsAnimationType type) {
  return type == ECurtainsAnimationType::Hide || type == ECurtainsAnimationType::Show ||
         type == ECurtainsAnimationType::Show_Full;
}

// Curtains put together without their graphic still take the time the shipped rig
// takes, so whoever waits on them waits as in the game.
std::shared_ptr<const engine::SkeletonData> TimedStandInRig() {
  // Built once and shared by the views that need it. The clips carry only a name and a length, and
  // the names must equal those of AnimationName, by which StartAnimation asks for them.
  static const std::shared_ptr<const engine::SkeletonData> data = [] {
    auto d = std::make_shared<engine::SkeletonData>();
    const std::pair<const char*, float> lengths[] = {
        {"Hide", 0.55f}, {"Pre_Hide", 0.4f}, {"Show", 0.45f}, {"Show_Full", 0.6f}, {"Pre_Show", 0.4f}};
    for (const auto& [name, length] : lengths) {
      auto clip = std::make_shared<engine::AnimationClip>();
      clip->name = name;
      clip->length = length;
      d->animations.push_back(std::move(clip));
    }
    return d;
  }();
  return data;
}

}  // namespace

// ---- CurtainsView ----

void CurtainsView::BindTemplate(const std::string& templateName) {
  auto& skeleton = engine::BindChildComponent<engine::SkeletonAnimation>(Owner(), "Graphic", templateName);
  engine::GameObject* touch = Owner().Find("TouchArea");
  engine::GameObject* tips = Owner().Find("Tips");
  // The tips view must sit on "Tips" itself, while the touch graphic may be at or below
  // "TouchArea".
  Setup(skeleton, tips ? tips->GetComponent<CurtainsTipsView>() : nullptr,
        touch ? touch->GetComponentInChildren<engine::Graphic>() : nullptr);
}

void CurtainsView::Setup(engine::SkeletonAnimation& skeletonGraphic, CurtainsTipsView* tipsView,
                         engine::Graphic* touchArea) {
  _skeletonGraphic = skeletonGraphic.Owner().Weak(&skeletonGraphic);
  _tipsView = tipsView ? tipsView->Owner().Weak(tipsView) : engine::WeakRef<CurtainsTipsView>{};
  _touchArea = touchArea ? touchArea->Owner().Weak(touchArea) : engine::WeakRef<engine::Graphic>{};
  SetTouchTarget(false);
  // Hidden until the first animation asks for it.
  Hide();
}

engine::SkeletonAnimation* CurtainsView::EnsureGraphic() {
  if (auto* s = _skeletonGraphic.Get()) return s;
  engine::GameObject& graphic = Owner().CreateChild("Graphic");
  auto& skeleton = graphic.AddComponent<engine::SkeletonAnimation>();
  skeleton.SetData(TimedStandInRig());
  _skeletonGraphic = graphic.Weak(&skeleton);
  return &skeleton;
}

void CurtainsView::OnDestroy() {
  OnAnimationStart.Clear();
  OnAnimationAlmostFinish.Clear();
  OnTryShowTip.Clear();
  OnAnimationFinish.Clear();
}

void CurtainsView::Show() {
  if (auto* s = EnsureGraphic()) s->Owner().SetActive(true);
}

void CurtainsView::Hide() {
  // Reads the reference directly instead of calling EnsureGraphic, so hiding does not create a
  // graphic just to switch it off.
  if (auto* s = _skeletonGraphic.Get()) s->Owner().SetActive(false);
}

void CurtainsView::ShowTip(ECurtainsTipId tipId) {
  if (auto* tips = _tipsView.Get()) tips->ShowTip(tipId);
}

void CurtainsView::HideTips() {
  if (auto* tips = _tipsView.Get()) tips->HideTips();
}

bool CurtainsView::TipsFinished() const {
  const CurtainsTipsView* tips = _tipsView.Get();
  // Without a tips view there is nothing to wait for; answering false here would keep _isPlaying
  // set for good.
  return !tips || tips->FinishedAnimation();
}

void CurtainsView::SetTouchTarget(bool on) {
  // The flag is kept even without a touch area, so IsTouchTarget answers the same for views put
  // together in code.
  _touchTarget = on;
  if (auto* g = _touchArea.Get()) g->SetRaycastTarget(on);
}

void CurtainsView::SetVariant(const std::string& skinName) {
  if (skinName.empty()) return;
  engine::SkeletonAnimation* skeleton = EnsureGraphic();
  // SetSkin puts the slots back to the setup pose under the new skin; the pose of the
  // running animation is written again at once, so the new skin shows this frame.
  if (!skeleton->SetSkin(skinName)) return;
  skeleton->Apply();
}

void CurtainsView::SwitchState(app::ECurtainState target, app::ECurtainStatePriority priority) {
  // _priority belongs to the last accepted request. While a SceneSwitcher animation plays, a
  // Window request is dropped; an equal or higher one is queued behind it.
  if (_isPlaying && _priority > priority) return;
  _nextState = target;
  const bool known = target == app::ECurtainState::Open || target == app::ECurtainState::Close ||
                     target == app::ECurtainState::ClosePartial;
  if (known && target != _state) {
    ECurtainsAnimationType animation = ECurtainsAnimationType::Show_Full;
    switch (_state) {
      case app::ECurtainState::Open:
        animation =
            target == app::ECurtainState::Close ? ECurtainsAnimationType::Show_Full : ECurtainsAnimationType::Pre_Show;
        break;
      case app::ECurtainState::Close:
        animation =
            target == app::ECurtainState::Open ? ECurtainsAnimationType::Hide : ECurtainsAnimationType::Pre_Show;
        break;
      case app::ECurtainState::ClosePartial:
        animation =
            target == app::ECurtainState::Open ? ECurtainsAnimationType::Pre_Hide : ECurtainsAnimationType::Show;
        break;
    }
    // The animation is asked for before _state changes. If its routine runs at once, listeners of
    // the start event still see the state being left, which is how the controller knows that
    // closed curtains are opening.
    PlayAnimation(animation);
    // Set on request rather than on finish: with an Open to Close animation still playing, a
    // request for Open finds Close here and queues Hide.
    _state = target;
  }
  _priority = priority;
}

void CurtainsView::PlayAnimation(ECurtainsAnimationType type) {
  Show();
  StartRoutine(WaitFinishCurrentAnimation([this, type] { StartAnimation(type); }));
}

engine::Routine CurtainsView::WaitFinishCurrentAnimation(std::function<void()> onDone) {
  // Queued animations play one after another, each to its end.
  co_await engine::WaitWhile{[this] { return _isPlaying; }};
  onDone();
}

void CurtainsView::StartAnimation(ECurtainsAnimationType type) {
  // Claimed before anything else, so other routines waiting in WaitFinishCurrentAnimation stay
  // queued.
  _isPlaying = true;
  engine::SkeletonAnimation* skeleton = EnsureGraphic();
  // The final false plays the clip once; a looping one would not complete and would hold up the
  // queue.
  engine::TrackEntryPtr entry = skeleton->State().SetAnimation(0, AnimationName(type), false);
  if (entry && type == ECurtainsAnimationType::Hide) entry->SetDelay(HideStartDelay);
  // The first pose shows in the frame of the request.
  skeleton->Apply();
  StartRoutine(WaitForAnimation(type, std::move(entry), CatchesTouches(type)));
}

engine::Routine CurtainsView::WaitForAnimation(ECurtainsAnimationType type, engine::TrackEntryPtr entry,
                                               bool trackRays) {
  OnAnimationStart.Raise();
  // Taps are caught only after the start event, so its listeners still see the earlier touch
  // state.
  if (trackRays) SetTouchTarget(true);
  bool almostRaised = false;
  bool tipAsked = false;
  // An animation the rig lacks (logged by the skeleton) ends at once.
  while (entry && !entry->IsComplete() && !entry->IsEnded()) {
    if (!almostRaised && entry->TrackTime() > CurtainAlmostDoneTime) {
      almostRaised = true;
      OnAnimationAlmostFinish.Raise();
    }
    if (!tipAsked && entry->TrackTime() > CurtainShowTipTimeAfterStart) {
      tipAsked = true;
      OnTryShowTip.Raise();
    }
    co_await engine::NextFrame{};
  }
  // The animation counts as playing until the tips have finished too, so queued animations wait
  // and requests of lower priority are still dropped.
  co_await engine::WaitWhile{[this] { return !TipsFinished(); }};
  // Cleared before the finish event, so a listener that switches state from there is not refused
  // for its priority.
  _isPlaying = false;
  // Parted curtains stand just past a phone's sides, but inside a wider screen's: open
  // ones are not drawn, so they cover nothing of the scene.
  const bool opened = type == ECurtainsAnimationType::Hide || type == ECurtainsAnimationType::Pre_Hide;
  // The state is tested as well because a close may have been queued during the opening.
  // PlayAnimation has then already shown the graphic and StartAnimation does not show it again, so
  // hiding here would leave that close unseen.
  if (opened && _state == app::ECurtainState::Open) Hide();
  OnAnimationFinish.Raise();
  if (trackRays) {
    // Taps stay caught for one frame after the finish event.
    co_await engine::NextFrame{};
    SetTouchTarget(false);
  }
}

engine::Routine CurtainsView::WaitPlayingTips(app::ECurtainState newState, app::ECurtainStatePriority priority) {
  co_await engine::WaitWhile{[this] {
    const CurtainsTipsView* tips = _tipsView.Get();
    return tips && tips->IsPlaying();
  }};
  // The priority is weighed only now, after the wait, so the request can still be dropped if a
  // more important animation is playing by then.
  SwitchState(newState, priority);
}

void CurtainsView::LateUpdate(float) {
  // Closed and partly closed curtains follow the camera even at rest; only open, idle ones skip
  // the work.
  if (_isPlaying || _state != app::ECurtainState::Open) FollowView();
}

// The curtains cover the view wherever the scene's camera looks and however far it
// zooms.
void CurtainsView::FollowView() {
  if (Owner().Parent()) return;  // placed by its parent
  const engine::Camera* camera = engine::FindMainCamera(Owner().GetScene());
  engine::Transform& t = Owner().GetTransform();
  if (!camera) {
    t.localPosition = {};
    t.localScale = {1.0f, 1.0f, 1.0f};
    return;
  }
  const engine::Vec2 centre = camera->Owner().WorldPosition();
  const auto& reference = Owner().GetScene().DefaultView().referenceResolution;
  const float size = camera->OrthographicSize();
  // Half the reference height is the camera size at which the curtains keep their own scale. With
  // a reference height of 1920, a size of 1200 gives 1200 / 960 = 1.25. Without a reference, or
  // with a size of 0, the scale stays 1.
  const float zoom = reference && size > 0.0f ? size / (reference->y * 0.5f) : 1.0f;
  t.localPosition = {centre.x, centre.y, t.localPosition.z};
  t.localScale = {zoom, zoom, 1.0f};
}

// ---- CurtainsController ----

CurtainsController::CurtainsController(CurtainsView& view, storage::IPlayerProgressStorage& playerProgressStorage,
                                       const CurtainsPresetDatabase& curtainsPresetDatabase,
                                       ICurtainsTipProvider& curtainsTipProvider, RandomIndex random)
    : _view(view.Owner().Weak(&view)),
      _playerProgressStorage(&playerProgressStorage),
      _curtainsTipProvider(&curtainsTipProvider),
      _random(std::move(random)) {
  // A later preset of the same difficulty replaces an earlier one.
  for (const auto& preset : curtainsPresetDatabase.Presets()) _curtainPresetNames[preset.mode] = preset.skinName;
  if (!_random) {
    // Held by a shared pointer so that copies of the function draw from one generator instead of
    // repeating each other's numbers.
    auto engine = std::make_shared<std::mt19937>(engine::LooseSeed());
    _random = [engine](std::int32_t count) {
      // Both bounds are inclusive, hence count - 1; a count of 0 would be an invalid range, and
      // TryShowTips returns before drawing from an empty list.
      return std::uniform_int_distribution<std::int32_t>(0, count - 1)(*engine);
    };
  }
  Subscribe(view);
}

// Leaves the storage, the tip provider and the skin names empty: TryShowTips then returns early
// and SetVariant hands the view an empty name, which it ignores.
CurtainsController::CurtainsController(CurtainsView& view) : _view(view.Owner().Weak(&view)) { Subscribe(view); }

void CurtainsController::Subscribe(CurtainsView& view) {
  _subs += view.OnAnimationStart.Subscribe([this] {
    // Opening from a full close takes the tip down as the curtains start to part.
    if (auto* v = _view.Get(); v && v->CurtainState() == app::ECurtainState::Close) v->HideTips();
    // Set before the event is passed on, so listeners and the camera blocker agree that the
    // curtains move.
    _isPlaying = true;
    OnAnimationStart.Raise();
  });
  _subs += view.OnAnimationAlmostFinish.Subscribe([this] { OnAnimationAlmostFinish.Raise(); });
  _subs += view.OnAnimationFinish.Subscribe([this] {
    _isPlaying = false;
    OnAnimationFinish.Raise();
  });
  _subs += view.OnTryShowTip.Subscribe([this] {
    // Partly closed curtains show no tip. Neither do closing ones with an opening already queued,
    // since the state then reads Open.
    if (auto* v = _view.Get(); v && v->CurtainState() == app::ECurtainState::Close) TryShowTips();
  });
}

void CurtainsController::SwitchState(app::ECurtainState target, app::ECurtainStatePriority priority,
                                     app::ESceneType currentScene, app::ESceneType nextScene) {
  // Stored before the view is called, because TryShowTips reads the pair when the tip moment
  // comes. They are stored even if the view drops the request.
  _currentScene = currentScene;
  _nextScene = nextScene;
  if (auto* v = _view.Get()) v->SwitchState(target, priority);
}

void CurtainsController::SetVariant(app::EDifficultType difficulty) {
  std::string skin;
  // A preset with an empty skin name counts as missing: Expert without a name of its own takes
  // Normal's.
  if (auto it = _curtainPresetNames.find(difficulty); it != _curtainPresetNames.end()) skin = it->second;
  if (skin.empty()) {
    // Normal is every other difficulty's fallback; without it the skin stays as it is.
    if (auto it = _curtainPresetNames.find(app::EDifficultType::Normal); it != _curtainPresetNames.end())
      skin = it->second;
  }
  if (auto* v = _view.Get()) v->SetVariant(skin);
}

void CurtainsController::TryShowTips() {
  CurtainsView* view = _view.Get();
  // These are plain pointers: the test covers a controller made from a view alone, while a storage
  // and provider that were passed in must outlive the controller.
  if (!view || !_curtainsTipProvider || !_playerProgressStorage) return;
  const std::int32_t lastRunLevel = _playerProgressStorage->LastRunLevel();
  std::vector<CurtainsTipData> candidates;
  for (const CurtainsTipData& tip : _curtainsTipProvider->GetTipGroup(_currentScene, _nextScene)) {
    // The first tip made for exactly this level wins at once. With last run level 7, tips for 3, 5
    // and 9 leave 3 and 5 to draw from, and 9 is held back; a tip for 7 would be shown without a
    // draw.
    if (tip.levelForShow == lastRunLevel) {
      view->ShowTip(tip.TipId);
      return;
    }
    if (tip.levelForShow < lastRunLevel) candidates.push_back(tip);
  }
  if (candidates.empty()) return;
  const auto count = static_cast<std::int32_t>(candidates.size());
  std::int32_t index = _random(count);
  // The draw may come from the caller's own function, so an index out of range falls back to the
  // first candidate.
  if (index < 0 || index >= count) index = 0;
  view->ShowTip(candidates[static_cast<std::size_t>(index)].TipId);
}

void CurtainsController::Dispose() {
  // The handlers capture this, so the view must stop calling them before the controller goes.
  _subs.Clear();
  OnAnimationStart.Clear();
  OnAnimationAlmostFinish.Clear();
  OnAnimationFinish.Clear();
}

}  // namespace ui
