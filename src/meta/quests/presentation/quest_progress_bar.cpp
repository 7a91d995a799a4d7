// The reward progress bar kit (boxes, proxy, builder, controller) and the journal's day
// progress bar built on it.
//
// Sections:
//   box templates  the box templates by index; past the last, the first is used
//   boxes          a reward box's view and item: wiggle, listen, hide; their factory
//   the bar        the proxy over the bar's view and the builder that fills it
//   controller     boxes laid out at their progress values, paid or removed
//   the day's bar  the journal's bar: a box pays once when the day reaches it
//   components     the template components the boxes register

#include "meta/quests/presentation/quest_progress_bar.h"

#include <cmath>
#include <memory>

#include "contracts/audio/common_audio.h"
#include "economy/reward_state/reward_memory.h"
#include "economy/reward_ui/reward_bubble.h"
#include "economy/rewards/rewards.h"
#include "engine/anim/clip_player.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"
#include "engine/scene/template_library.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "meta/audio/meta_audio.h"
#include "ui/windows/template_view.h"

namespace meta {

// ---- box templates ----

namespace {

// The codec fills this plain struct because the finished database keeps its list private;
// ReadRewardProgressBoxTemplates checks the list and then moves it over.
struct BoxTemplatesText {
  std::vector<std::string> _rewardProgressBoxItemViews;
};

}  // namespace

// With two templates, index 1 gives the second and index 5 falls back to the first, so a day may
// list more boxes than there are templates. The constructor accepts an empty list, and that case
// answers an empty name.
const std::string& RewardProgressBoxItemBlueprintsDatabaseAssets::Get(std::size_t index) const {
  // Get returns a reference, so the empty name needs static storage. It is allocated once and
  // never destroyed, which keeps the reference valid even during shutdown.
  static const auto& none = *new std::string();
  if (_rewardProgressBoxItemViews.empty()) return none;
  return index < _rewardProgressBoxItemViews.size() ? _rewardProgressBoxItemViews[index]
                                                    : _rewardProgressBoxItemViews.front();
}

// Unreadable text and a missing field come back as the codec's own error; a list that is present
// but empty passes the codec and is rejected here.
engine::Result<RewardProgressBoxItemBlueprintsDatabaseAssets> ReadRewardProgressBoxTemplates(const std::string& text) {
  static const auto& codec =
      *new auto(codec::Record<BoxTemplatesText>(codec::Rules::Content)
                    .Field("_rewardProgressBoxItemViews", &BoxTemplatesText::_rewardProgressBoxItemViews,
                           codec::ListOf<std::string>(), codec::Presence::Required));
  auto read = codec.ReadText(text);
  if (!read) return std::move(read.Error());
  if (read->_rewardProgressBoxItemViews.empty())
    return engine::LoadError::At("_rewardProgressBoxItemViews", "must name at least one box template");
  return RewardProgressBoxItemBlueprintsDatabaseAssets(std::move(read->_rewardProgressBoxItemViews));
}

// ---- boxes ----

void RewardProgressBoxItemView::SetNames(std::string buttonPath, std::string wiggleClip) {
  _buttonPath = std::move(buttonPath);
  _wiggleClip = std::move(wiggleClip);
}

// An empty button path means the Button sits on the root. The Button is required and its absence
// throws TemplateError, the type RewardProgressBoxFactory::Create catches. The ClipPlayer is
// optional and is looked up on the root, even when the Button is on a child.
void RewardProgressBoxItemView::BindView(std::string_view templateName) {
  engine::GameObject& holder = _buttonPath.empty() ? Owner() : engine::BindChild(Owner(), _buttonPath, templateName);
  auto* button = holder.GetComponent<engine::Button>();
  if (!button)
    throw engine::TemplateError(
        std::string(templateName), holder.Name(),
        "template '" + std::string(templateName) + "': '" + holder.Name() + "' needs the box's Button");
  _buttonBox = holder.Weak(button);
  if (auto* player = Owner().GetComponent<engine::ClipPlayer>()) _wiggleAnimation = Owner().Weak(player);
}

namespace {

// Waits until the wiggle clip stops, then reports. A destroyed view or a missing player also ends
// the wait, so a caller that continues in `done` is not left hanging when the box goes away in the
// middle of the clip.
engine::Routine WaitWiggle(engine::WeakRef<RewardProgressBoxItemView> box, std::function<void()> done) {
  // Points at the coroutine's own copy of the weak reference, which lives in its frame for as long
  // as the wait does. The view is looked up afresh on every check, since it can disappear between
  // two of them.
  const engine::WeakRef<RewardProgressBoxItemView>* watched = &box;
  co_await engine::WaitWhile([watched] {
    RewardProgressBoxItemView* view = watched->Get();
    engine::ClipPlayer* player = view ? view->WiggleAnimation() : nullptr;
    return player && player->IsPlaying(view->WiggleClip());
  });
  if (done) done();
}

}  // namespace

RewardProgressBoxItem::RewardProgressBoxItem(RewardProgressBoxItemView& view, app::IFiberManager& fibers)
    : _view(view.Owner().Weak(&view)), _fibers(fibers) {
  Listen();
}

// World position, flattened to z = 0; the bubble is placed by it. The zero vector is the answer
// once the view is gone.
engine::Vec3 RewardProgressBoxItem::Position() const {
  RewardProgressBoxItemView* view = _view.Get();
  if (!view) return {};
  const engine::Vec2 world = view->Owner().WorldPosition();
  return {world.x, world.y, 0.0f};
}

void RewardProgressBoxItem::SetParent(engine::GameObject* parent, engine::Vec3 position) {
  if (RewardProgressBoxItemView* view = _view.Get()) {
    // The parent comes first because the position set next is relative to it.
    view->Owner().SetParent(parent, false);
    view->Owner().GetTransform().localPosition = position;
    // A box laid out by the interface's layout stands where its anchored position says.
    if (auto* rect = view->Owner().GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition({position.x, position.y});
  }
}

// Adds to the current angles instead of replacing them: two calls with 30 degrees about z turn the
// box by 60.
void RewardProgressBoxItem::SetRotation(engine::Vec3 eulerAngles) {
  if (RewardProgressBoxItemView* view = _view.Get()) {
    engine::Vec3& angles = view->Owner().GetTransform().localEulerAngles;
    angles = angles + eulerAngles;
  }
}

void RewardProgressBoxItem::Listen() {
  // Dropping the old subscription first makes repeated calls harmless. UnlockRewards calls this on
  // boxes that have listened since their constructor, and one press must still raise OnClick once.
  _pressed.Reset();
  RewardProgressBoxItemView* view = _view.Get();
  engine::Button* button = view ? view->ButtonBox() : nullptr;
  if (!button) return;
  button->SetInteractable(true);
  // The handler captures `this`, so the subscription is held in a member and ends together with
  // the item.
  _pressed = button->OnClick.Subscribe([this] { OnClick.Raise(*this); });
}

// Also makes the button non-interactable, so a locked box doesn't react to presses at all; Listen
// turns both back on.
void RewardProgressBoxItem::UnListen() {
  _pressed.Reset();
  RewardProgressBoxItemView* view = _view.Get();
  if (engine::Button* button = view ? view->ButtonBox() : nullptr) button->SetInteractable(false);
}

// Drops the listeners along with the scene object. The item itself may live on in a shared
// pointer; its other methods look the view up through the weak reference and do nothing, or answer
// a default, once it is gone.
void RewardProgressBoxItem::Destroy() {
  _pressed.Reset();
  OnClick.Clear();
  if (RewardProgressBoxItemView* view = _view.Get()) view->Owner().Destroy();
}

// Only deactivates the object. The controller still holds the box, so HaveRewardBox stays true and
// the box can still be paid.
void RewardProgressBoxItem::Hide() {
  if (RewardProgressBoxItemView* view = _view.Get()) view->Owner().SetActive(false);
}

// The fiber receives the weak view and the callback, not this item, so `onDone` doesn't depend on
// the item staying alive. Without a clip player there is nothing to wait for, and the fiber goes
// straight to `onDone`.
void RewardProgressBoxItem::PlayWiggle(std::function<void()> onDone) {
  RewardProgressBoxItemView* view = _view.Get();
  engine::ClipPlayer* player = view ? view->WiggleAnimation() : nullptr;
  if (player) player->Play(view->WiggleClip());
  (void)_fibers.StartFiber(WaitWiggle(_view, std::move(onDone)));
}

RewardProgressBoxItemView& RewardProgressBoxItemViewFactory::Create(const std::string& templateName) {
  // No parent is given here; LayOut moves the box under the bar through SetParent.
  return ui::InstantiateTemplateView<RewardProgressBoxItemView>(_templates, templateName, _scene, nullptr);
}

// A template that fails costs only its own box: the error is logged and LayOut skips the nullptr.
// With no box standing, the journal pays nothing at that progress, and the next Initialize tries
// again if the box is still ahead.
std::shared_ptr<IRewardProgressBoxItem> RewardProgressBoxFactory::Create(std::size_t index) {
  const std::string& name = _blueprints.Get(index);
  try {
    auto& view = _viewFactory.Create(name);
    return std::make_shared<RewardProgressBoxItem>(view, _fibers);
  } catch (const engine::TemplateError& error) {
    engine::Log::Error(std::string("RewardProgressBoxFactory: ") + error.what());
    return nullptr;
  }
}

// ---- the bar ----

void RewardProgressBarProxy::Initialize(float value, float maxValue) {
  // Calls made before a bar is installed are dropped, not stored and replayed, which is why the
  // builder installs the bar before it initializes the controller.
  if (_bar) _bar->Initialize(value, maxValue);
}
void RewardProgressBarProxy::SetValue(float value) {
  if (_bar) _bar->SetValue(value);
}
void RewardProgressBarProxy::SetAnimateValue(float value, std::function<void()> onFinish) {
  if (_bar) {
    _bar->SetAnimateValue(value, std::move(onFinish));
    return;
  }
  // The end must be reported even without a bar, because ShowRewards pays the box from this
  // callback.
  if (onFinish) onFinish();
}
void RewardProgressBarProxy::SetTitle(const std::string& title) {
  if (_bar) _bar->SetTitle(title);
}
engine::GameObject* RewardProgressBarProxy::RewardParent() const { return _bar ? _bar->RewardParent() : nullptr; }
engine::Vec3 RewardProgressBarProxy::GetPosition(float value) const {
  return _bar ? _bar->GetPosition(value) : engine::Vec3{};
}
// False without a bar, so AnimateProgress plays no fill sound for a bar that isn't there.
bool RewardProgressBarProxy::ReadyToFill(float value) const { return _bar && _bar->ReadyToFill(value); }
bool RewardProgressBarProxy::IsBarActive() const { return _bar && _bar->IsBarActive(); }

void RewardProgressBarBuilder::Build(ui::RewardProgressBarView& view) {
  // Must come before Initialize: the controller sets the range and asks for the reward parent and
  // the box positions through the proxy, and these have to reach the new bar.
  _proxy.ReplaceProgressBar(_factory.Create(view));
  _controller.Initialize();
}

// ---- controller ----

RewardProgressBarController::RewardProgressBarController(IDaySettingsProvider& daySettingsDatabase,
                                                         ui::IRewardProgressBar& rewardProgressBar,
                                                         IDayStateStorage& dayStateStorage,
                                                         IRewardProgressBoxFactory& rewardProgressBoxFactory,
                                                         IQuestDatabase& questDatabase, IQuestStorage& questStorage,
                                                         economy::IRewardBubbleController& rewardBubbleController,
                                                         contracts::ICommonAudioController& audio,
                                                         IMetaAudioController& metaAudioController)
    : _daySettingsDatabase(daySettingsDatabase),
      _rewardProgressBar(rewardProgressBar),
      _dayStateStorage(dayStateStorage),
      _rewardProgressBoxFactory(rewardProgressBoxFactory),
      _questDatabase(questDatabase),
      _questStorage(questStorage),
      _rewardBubbleController(rewardBubbleController),
      _audio(audio),
      _metaAudioController(metaAudioController) {}

void RewardProgressBarController::Initialize() {
  // The day's last quest ends the day: the bar is full when all the others have passed.
  _rewardProgressBar.Initialize(static_cast<float>(_questStorage.GetQuestsPassed().size()),
                                static_cast<float>(_questDatabase.Count()) - 1.0f);
  // Only the rewards are forgotten. The boxes and their click subscriptions stay, so LayOut can
  // reuse standing boxes, and a box whose progress has been reached since the last layout is still
  // there to be paid.
  _itemsByBoxes.clear();
  _daySettingsDatabase.GetDaySettings(_dayStateStorage.DayNumber(),
                                      [this, alive = _lifetime.Watch()](const std::shared_ptr<IDaySettings>& settings) {
                                        // The settings may arrive after Dispose; the lifetime
                                        // watch keeps a late answer from touching a controller
                                        // that has ended.
                                        if (alive && settings) LayOut(*settings);
                                      });
}

// Safe to run again over standing boxes: a box is looked up by its progress value first and made
// only when missing. Two rewards with the same progress share one box, and the first of them in
// the list is kept.
void RewardProgressBarController::LayOut(const IDaySettings& settings) {
  const auto& rewards = settings.ProgressRewards();
  for (std::size_t i = 0; i < rewards.size(); ++i) {
    // With a day progress of 2, rewards at 1 and 2 are passed over and one at 3 gets a box. The
    // factory is given the place in the whole list, passed-over rewards included, so a box's
    // template doesn't depend on how far the day has come.
    const ProgressRewardItem& reward = rewards[i];
    // Reached boxes are not made again.
    if (reward.Progress() <= _dayStateStorage.DayProgress()) continue;
    std::shared_ptr<IRewardProgressBoxItem> box;
    if (const auto standing = _rewardBoxes.find(reward.Progress()); standing != _rewardBoxes.end())
      box = standing->second;
    else
      box = _rewardProgressBoxFactory.Create(i);
    // Nothing has been recorded yet at this point, so a failed box leaves no entry in the maps.
    if (!box) continue;
    if (engine::GameObject* parent = _rewardProgressBar.RewardParent())
      box->SetParent(parent, _rewardProgressBar.GetPosition(static_cast<float>(reward.Progress())));
    // A reused box already has its subscription; a second layout must not replace it.
    if (!_clicks.contains(box.get()))
      _clicks[box.get()] =
          box->OnClick.Subscribe([this](IRewardProgressBoxItem& clicked) { OnRewardBoxClick(clicked); });
    _rewardBoxes.try_emplace(reward.Progress(), box);
    // Refills what Initialize cleared, for boxes still ahead. A standing box that was passed over
    // as reached gets no entry, so a tap on it plays the sound but shows no bubble.
    _itemsByBoxes.try_emplace(box.get(), reward);
  }
}

void RewardProgressBarController::OnRewardBoxClick(IRewardProgressBoxItem& box) {
  _audio.PlaySound(contracts::ECommonAudio::TAP);
  const auto it = _itemsByBoxes.find(&box);
  if (it != _itemsByBoxes.end()) _rewardBubbleController.ShowBubble(it->second.Rewards(), box.Position());
}

// The pointer leads into `_itemsByBoxes`; it is good only until the next Initialize, reset or
// dispose, or the removal of that box. A reached box left standing after a new layout has no entry
// and gives nullptr.
const ProgressRewardItem* RewardProgressBarController::RewardAt(std::int32_t index) const {
  const auto box = _rewardBoxes.find(index);
  if (box == _rewardBoxes.end()) return nullptr;
  const auto item = _itemsByBoxes.find(box->second.get());
  return item == _itemsByBoxes.end() ? nullptr : &item->second;
}

bool RewardProgressBarController::TryRemoveRewardBox(std::int32_t index) {
  const auto it = _rewardBoxes.find(index);
  if (it == _rewardBoxes.end()) return false;
  // This copy keeps the box alive while it is erased from the maps. Two of them are keyed by its
  // raw pointer, and Destroy is still to be called after the last map has let go.
  std::shared_ptr<IRewardProgressBoxItem> box = it->second;
  box->UnListen();
  _clicks.erase(box.get());
  _itemsByBoxes.erase(box.get());
  _rewardBoxes.erase(it);
  box->Destroy();
  return true;
}

// Unlike Dispose, this destroys the boxes in the scene too, and the controller can be initialized
// again afterwards.
void RewardProgressBarController::ResetProgresBar() {
  for (auto& [progress, box] : _rewardBoxes) box->Destroy();
  _rewardBoxes.clear();
  _itemsByBoxes.clear();
  _clicks.clear();
}

void RewardProgressBarController::AnimateProgress(float animatedValue, std::function<void()> onFinish) {
  // Asked before the animation starts, so the sound goes only with a visible bar that reports it
  // is ready to fill to this value.
  if (_rewardProgressBar.IsBarActive() && _rewardProgressBar.ReadyToFill(animatedValue))
    _metaAudioController.PlaySound(EMetaAudio::QUEST_BAR_FILL);
  _rewardProgressBar.SetAnimateValue(animatedValue, std::move(onFinish));
}

void RewardProgressBarController::LockRewards() {
  for (auto& [progress, box] : _rewardBoxes) box->UnListen();
}

void RewardProgressBarController::UnlockRewards() {
  for (auto& [progress, box] : _rewardBoxes) box->Listen();
}

void RewardProgressBarController::HideRewards() {
  for (auto& [progress, box] : _rewardBoxes) box->Hide();
}

void RewardProgressBarController::WiggleBox(std::int32_t index, std::function<void()> onDone) {
  const auto it = _rewardBoxes.find(index);
  if (it != _rewardBoxes.end()) it->second->PlayWiggle(std::move(onDone));
}

// Ends the lifetime first, so a settings answer still on its way lays nothing out. The boxes are
// released here without a call to their Destroy.
void RewardProgressBarController::Dispose() {
  _lifetime.End();
  _clicks.clear();
  _rewardBoxes.clear();
  _itemsByBoxes.clear();
}

// ---- the day's bar ----

QuestProgressBarBehaviour::QuestProgressBarBehaviour(IDayStateStorage& dayStateStorage,
                                                     IDaySettingsProvider& daySettingsDatabase,
                                                     IRewardProgressBarController& rewardProgressBarController,
                                                     economy::IRewardsController& rewardsController,
                                                     IQuestListController* questListController,
                                                     IQuestController& questController,
                                                     economy::IRewardMemoryStorage* rewardMemory)
    : _dayStateStorage(dayStateStorage),
      _daySettingsDatabase(daySettingsDatabase),
      _rewardProgressBarController(rewardProgressBarController),
      _rewardsController(rewardsController),
      _questListController(questListController),
      _questController(questController),
      _rewardMemory(rewardMemory) {
  // Listeners see the state before the pass: the quest brings the progress one further.
  _finishQuest = _questController.OnFinishQuest.Subscribe([this](IQuest& quest) {
    // Names the reward in PayBoxAtProgress when the box reached was not remembered; it stays 0
    // until a quest finishes in this scene.
    _lastFinishedQuestIndex = quest.Number();
    // With a day progress of 2 before the pass, the box to remember is the one at 3, the value
    // PayBoxAtProgress will read once the pass has been counted.
    RememberReachedBox(quest.Number(), _dayStateStorage.DayProgress() + 1);
  });
}

void QuestProgressBarBehaviour::RememberReachedBox(std::int32_t questNumber, std::int32_t reached) {
  if (!_rewardMemory) return;
  // The day's settings are in by the time a quest passes, so this runs inside the
  // change that passes it.
  _daySettingsDatabase.GetDaySettings(
      _dayStateStorage.DayNumber(),
      [this, questNumber, reached, alive = _lifetime.Watch()](const std::shared_ptr<IDaySettings>& settings) {
        if (!alive || !settings) return;
        for (const ProgressRewardItem& reward : settings->ProgressRewards()) {
          // Only an exact match counts as reached: a progress of 3 remembers the box at 3, not one
          // at 2 or 4.
          if (reward.Progress() != reached) continue;
          // Quest 7 gives the name "Quest7Progress", the same form PayBoxAtProgress builds when
          // nothing was remembered.
          auto info = std::make_shared<const economy::RewardInfo>("Quest" + std::to_string(questNumber) + "Progress",
                                                                  reward.VisualDataTypeId(), reward.Rewards());
          _rewardMemory->AddReward(info);
          // The same object goes to the memory and to this map, so PayBoxAtProgress can later ask
          // the memory whether this very reward is still unpaid.
          _reachedBoxes[reached] = info;
          return;
        }
      });
}

void QuestProgressBarBehaviour::IsHaveReward(std::function<void(bool)> callback) {
  _daySettingsDatabase.GetDaySettings(
      _dayStateStorage.DayNumber(),
      [this, callback = std::move(callback), alive = _lifetime.Watch()](const std::shared_ptr<IDaySettings>& settings) {
        // After Dispose the callback isn't called at all, so a caller must not count on an answer.
        if (!alive || !callback) return;
        const std::int32_t progress = _dayStateStorage.DayProgress();
        bool boxAtProgress = false;
        for (const ProgressRewardItem& reward : settings->ProgressRewards())
          if (reward.Progress() == progress) boxAtProgress = true;
        // The settings alone are not enough: they still name the box after it has been paid, while
        // the controller has forgotten it by then.
        callback(boxAtProgress && _rewardProgressBarController.HaveRewardBox(progress));
      });
}

// Moves the bar only. No box is paid at the end, and `_fillPending` is left alone, so closing the
// journal during this fill triggers no payment.
void QuestProgressBarBehaviour::UpdateProgressBar() {
  _rewardProgressBarController.AnimateProgress(static_cast<float>(_dayStateStorage.DayProgress()), nullptr);
}

void QuestProgressBarBehaviour::EnableList() {
  if (_questListController) _questListController->SetEnable(true);
}

void QuestProgressBarBehaviour::ShowRewards() {
  const auto alive = _lifetime.Watch();
  // Set before the animation starts because its end may be reported within the call, as the proxy
  // does without a bar. Set afterwards, the flag would stay on and the next closing of the journal
  // would try to pay again.
  _fillPending = true;
  _rewardProgressBarController.AnimateProgress(static_cast<float>(_dayStateStorage.DayProgress()), [this, alive] {
    if (!alive) return;
    _fillPending = false;
    PayBoxAtProgress();
  });
}

// Reached from two sides, the end of the fill and the journal closing before it. The progress is
// read when the settings arrive, not when the call is made.
void QuestProgressBarBehaviour::PayBoxAtProgress() {
  const auto alive = _lifetime.Watch();
  {
    _daySettingsDatabase.GetDaySettings(
        _dayStateStorage.DayNumber(), [this, alive](const std::shared_ptr<IDaySettings>& settings) {
          if (!alive) return;
          const std::int32_t progress = _dayStateStorage.DayProgress();
          const ProgressRewardItem* item = nullptr;
          for (const ProgressRewardItem& reward : settings->ProgressRewards())
            if (reward.Progress() == progress) {
              item = &reward;
              break;
            }
          // Comes before the early returns, so the quest list becomes usable again even when there
          // is nothing to pay.
          EnableList();
          // A box already paid (or never laid out) pays nothing.
          if (!item || !_rewardProgressBarController.HaveRewardBox(progress) || _isWaitRewarding) return;
          economy::RewardInfoPtr reward;
          // A remembered reward decides the case. If the memory still contains it, that same
          // object is shown; if not, the box is removed without a second payment. For a box
          // reached before this scene there is no entry, and the reward is built from the
          // settings.
          if (const auto reached = _reachedBoxes.find(progress); reached != _reachedBoxes.end()) {
            // Paid from the memory already (or its reward window is still to close):
            // the box only goes.
            if (!_rewardMemory || !_rewardMemory->ContainsReward(reached->second)) {
              _rewardProgressBarController.TryRemoveRewardBox(progress);
              return;
            }
            reward = reached->second;
          } else {
            reward = std::make_shared<const economy::RewardInfo>(
                "Quest" + std::to_string(_lastFinishedQuestIndex) + "Progress", item->VisualDataTypeId(),
                item->Rewards());
          }
          // Raised before the reward is queued, so the closing of its window is recognised as
          // ours. Until then a second call stops at the check above, and the box stays in place.
          _isWaitRewarding = true;
          _rewardsController.ShowRewardEnqueue(reward);
        });
  }
}

void QuestProgressBarBehaviour::OnAfterWindowSwitch(ui::EWindowType, ui::EWindowType oldWindow) {
  // The journal closed before its bar had filled: the box reached pays now, over the
  // screen the player went back to, rather than waiting for a fill that no longer runs.
  if (oldWindow == ui::EWindowType::Journal && _fillPending) {
    // Cleared first so that the journal closing pays once. If the fill still reports its end while
    // the reward window is pending, `_isWaitRewarding` stops the second payment.
    _fillPending = false;
    PayBoxAtProgress();
    return;
  }
  // Reward windows are opened by others as well; only one that closes while a box is waiting
  // removes that box.
  if (oldWindow != ui::EWindowType::RewardUniversal || !_isWaitRewarding) return;
  _isWaitRewarding = false;
  // The box goes only now, after its window has closed; from here on HaveRewardBox is false and
  // the same progress cannot pay again.
  _rewardProgressBarController.TryRemoveRewardBox(_dayStateStorage.DayProgress());
  EnableList();
}

void QuestProgressBarBehaviour::Dispose() {
  // Turns off the callbacks already handed out for settings and fills, which check the lifetime
  // before they use this object; resetting the subscription then stops new quest passes from being
  // remembered.
  _lifetime.End();
  _finishQuest.Reset();
}

// ---- components ----

void RegisterRewardProgressBoxComponents(engine::TemplateLibrary& library) {
  // The home scene's quests and the room's share the project's one library.
  if (library.HasComponentType("RewardProgressBoxItemView")) return;
  library.RegisterComponent("RewardProgressBoxItemView",
                            [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
                              auto& view = object.AddComponent<RewardProgressBoxItemView>();
                              // Without properties, the Button is expected on the root and the
                              // clip is called "Wiggle". The names have to be set before BindView,
                              // which resolves the button path.
                              view.SetNames(p.GetString("button", ""), p.GetString("wiggle", "Wiggle"));
                              return view;
                            });
}

}  // namespace meta
