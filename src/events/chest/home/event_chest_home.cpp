// The chest event at home: the chest window and its chests, the launch step, the lives
// check before a tap opens the window, and the HUD panels.
//
// Sections:
//   components        the views the window's and the panel's templates name
//   chest places      one chest of the chain: its steps to open and its look
//   window view       the window's children, Play, a ready chest's shake
//   window            the chain built, a ready chest opened and its reward shown
//   launcher          the window at the home scene's start when a chest is ready
//   lives check       the window opened from a tap once the lives allow it
//   panel             the end timer and the first start's arrow
//   the room's panel  the same panel in the room, hidden when the room's time ends

#include "events/chest/home/event_chest_home.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/fibers.h"
#include "app/game_time.h"
#include "app/time_texts.h"
#include "economy/currencies/currency_granting.h"
#include "economy/currencies/currency_presentation.h"
#include "economy/lives/health.h"
#include "economy/reward_state/reward_memory.h"
#include "economy/reward_ui/reward_bubble.h"
#include "engine/anim/clip_player.h"
#include "engine/scene/template_library.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_text.h"
#include "events/chest/model/event_chest_config.h"
#include "events/chest/model/event_chest_controller.h"
#include "events/chest/model/event_chest_storage.h"
#include "events/common/ports/room_event.h"
#include "meta/flow/presentation/play_level_entry.h"
#include "storage/change_scope.h"
#include "ui/windows/screen_blockers.h"

namespace events {

// ---- components ----

void RegisterEventChestHomeComponents(engine::TemplateLibrary& library) {
  // Registration may be asked for more than once; the window view's name stands for the whole set,
  // so a second call changes nothing.
  if (library.HasComponentType("EventChestWindowView")) return;
  library.RegisterComponent("EventChestWindowView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<EventChestWindowView>();
                            });
  library.RegisterComponent("EventChestPanelView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<EventChestPanelView>();
                            });
  // The window's BindView needs a RewardBubbleView under "Reward". Another feature may already
  // have registered that component, so it is checked by its own name.
  if (!library.HasComponentType("RewardBubbleView")) economy::RegisterRewardBubbleComponents(library);
}

// ---- chest places ----

void EventChestChestView::SetVisible(bool visible) const { engine::SetActiveIfPresent(root, visible); }
void EventChestChestView::SetRequiredProgress(const std::string& text) const {
  if (requiredText) requiredText->SetText(text);
}
void EventChestChestView::SetRequiredProgressVisible(bool visible) const {
  engine::SetActiveIfPresent(required, visible);
}
// Exactly one of the two looks is on at a time. A place without a shaking player still changes its
// look.
void EventChestChestView::SetOpened(bool isOpened) const {
  engine::SetActiveIfPresent(opened, isOpened);
  engine::SetActiveIfPresent(closed, !isOpened);
  // A closed chest rests in the first pose of its shaking: played and frozen at once.
  if (isOpened || !shaking) return;
  const std::string clip = shaking->DefaultClip();
  if (!shaking->Play(clip)) return;
  // Speed zero holds the clip at its start. PlayShakingAnimation has to put the speed back before
  // the chest can move.
  if (engine::ClipState* state = shaking->State(clip)) state->SetSpeed(0.0f);
}

// Only the look is started here. The moment of opening is counted by
// EventChestWindow::CustomUpdate, so a chest without a player or a clip still opens in time.
void EventChestChestView::PlayShakingAnimation() const {
  if (!shaking) return;
  const std::string clip = shaking->DefaultClip();
  // SetOpened(false) left this clip's state at speed zero, so the speed is restored before the
  // clip is played.
  if (engine::ClipState* state = shaking->State(clip)) state->SetSpeed(1.0f);
  shaking->Play(clip);
}

// ---- window view ----

void EventChestWindowView::BindView(std::string_view templateName) {
  // Only these two buttons raise events. ButtonPlayDisabled is just shown in place of ButtonPlay
  // and has no handler here.
  Connect("ButtonClose", templateName, OnClose);
  Connect("ButtonPlay", templateName, OnPlay);
  _buttonPlay = &engine::BindChild(Owner(), "ButtonPlay", templateName);
  _buttonPlayDisabled = &engine::BindChild(Owner(), "ButtonPlayDisabled", templateName);
  _progressText = &engine::BindChildComponent<engine::UiText>(Owner(), "ProgressText", templateName);
  _reward = &engine::BindChildComponent<economy::RewardBubbleView>(Owner(), "Reward", templateName);
  _reward->BindView(templateName);
  // Cleared first, so binding again doesn't double the places.
  _chests.clear();
  // The order of the children is the order of the chain: place k shows step k, and the same index
  // serves the shaking and the preview's anchor. The parts are looked up with Find and may be
  // missing; the setters of EventChestChestView allow for that.
  for (const auto& place : engine::BindChild(Owner(), "Chests", templateName).Children()) {
    EventChestChestView chest;
    chest.root = place.get();
    chest.closed = place->Find("Closed");
    chest.opened = place->Find("Opened");
    if (chest.closed) chest.shaking = chest.closed->GetComponent<engine::ClipPlayer>();
    chest.required = place->Find("Required");
    if (engine::GameObject* text = place->Find("Required/Text"))
      chest.requiredText = text->GetComponent<engine::UiText>();
    _chests.push_back(chest);
  }
  std::vector<engine::GameObject*> places;
  for (const auto& chest : _chests) places.push_back(chest.root);
  // The places go over in the order of _chests, so an anchor index in the container is a chest
  // index here.
  _rewardContainer.Bind(*_reward, std::move(places));
  HideWhenCreated();
}

// ---- the next chest's preview ----

void EventChestRewardItemView::SetVisible(bool visible) { engine::SetActiveIfPresent(root, visible); }

void EventChestRewardItemView::SetAmount(const std::string& text) {
  // Both the plain and the unlimited amount text get the string, so whichever frame SetIcon turns
  // on already reads right.
  for (engine::UiText* shown : texts) shown->SetText(text);
}

void EventChestRewardItemView::SetIcon(const std::string& sprite, bool unlimited) {
  if (iconImage) iconImage->SetSprite(sprite);
  engine::SetActiveIfPresent(baseSlot, !unlimited);
  engine::SetActiveIfPresent(unlimitedSlot, unlimited);
}

// Turns the bubble's parallel lists into one item per reward object. The objects belong to the
// bubble and its template; only pointers are kept here.
void EventChestRewardContainerView::Bind(economy::RewardBubbleView& bubble, std::vector<engine::GameObject*> places) {
  _bubble = &bubble;
  _places = std::move(places);
  _items.clear();
  // A list shorter than RewardObjects gives null for the missing part, and the item works without
  // it.
  const auto at = [](const auto& list, std::size_t i) { return i < list.size() ? list[i] : nullptr; };
  for (std::size_t i = 0; i < bubble.RewardObjects().size(); ++i) {
    EventChestRewardItemView item;
    item.root = bubble.RewardObjects()[i];
    item.iconImage = at(bubble.RewardImages(), i);
    for (engine::UiText* text : {at(bubble.RewardAmount(), i), at(bubble.RewardUnlimitedAmount(), i)})
      if (text) item.texts.push_back(text);
    item.baseSlot = at(bubble.RewardBaseObjects(), i);
    item.unlimitedSlot = at(bubble.RewardUnlimitedObjects(), i);
    _items.push_back(std::move(item));
  }
  // The pointers are taken only once _items is complete, since a growing vector moves its
  // elements. Nothing may be added to _items later without rebuilding this list.
  _itemViews.clear();
  for (auto& item : _items) _itemViews.push_back(&item);
}

void EventChestRewardContainerView::SetVisible(bool visible) {
  if (visible)
    _bubble->Owner().SetActive(true);
  else
    _bubble->Hide();
}

// Moves the bubble's body sideways only and keeps its height. The place's x is used as it stands,
// without conversion between parents, and held within 170 either way: a place at -60 puts the body
// at -60, one at 300 puts it at 170. An index outside the places, or a missing RectTransform,
// leaves the body where it was.
void EventChestRewardContainerView::SetVisibleAnchor(std::int32_t anchorIndex) {
  if (anchorIndex < 0 || static_cast<std::size_t>(anchorIndex) >= _places.size() || !_places[anchorIndex]) return;
  auto* body = _bubble->Body() ? _bubble->Body()->GetComponent<engine::RectTransform>() : nullptr;
  auto* place = _places[static_cast<std::size_t>(anchorIndex)]->GetComponent<engine::RectTransform>();
  if (!body || !place) return;
  const float reach = 170.0f;
  body->SetAnchoredPosition({std::clamp(place->AnchoredPosition().x, -reach, reach), body->AnchoredPosition().y});
}

// This only hides. With four slots and a count of two, slots 2 and 3 go off, while 0 and 1 keep
// their state until the builder turns them on.
void EventChestRewardContainerView::SetVisibleItemCount(std::int32_t itemCount) {
  for (std::size_t i = 0; i < _items.size(); ++i)
    if (static_cast<std::int32_t>(i) >= itemCount) _items[i].SetVisible(false);
}

void EventChestWindowView::SetProgress(const std::string& text) { _progressText->SetText(text); }
std::string EventChestWindowView::ProgressText() const { return _progressText->Text(); }

// Two separate objects stand for the two states, so they are switched together;
// IsButtonPlayEnabled reads the state back from the first one.
void EventChestWindowView::SetButtonPlayEnabled(bool enabled) {
  _buttonPlay->SetActive(enabled);
  _buttonPlayDisabled->SetActive(!enabled);
}

bool EventChestWindowView::IsButtonPlayEnabled() const { return _buttonPlay->ActiveSelf(); }

// ---- window ----

EventChestWindow::EventChestWindow(ui::LazyView<EventChestWindowView>& view, ui::IUiController& uiController,
                                   meta::IPlayLevelWindow& playLevelWindow,
                                   meta::IPlayLevelWindowContextFactory& contextFactory,
                                   IEventChestController& controller, IEventChestStorage& storage,
                                   IEventChestWindowViewBuilder& builder, ui::IScreenTouchBlocker& touchBlocker,
                                   economy::IRewardsController& rewards, economy::ICurrencyObtainHandler& obtainHandler,
                                   economy::IRewardMemoryStorage& rewardMemory,
                                   storage::IStorageTransactions& transactions, EventChestRewardAnimationConfig timings)
    : LazyViewWindow(view),
      _uiController(uiController),
      _playLevelWindow(playLevelWindow),
      _contextFactory(contextFactory),
      _controller(controller),
      _storage(storage),
      _builder(builder),
      _touchBlocker(touchBlocker),
      _rewards(rewards),
      _obtainHandler(obtainHandler),
      _rewardMemory(rewardMemory),
      _transactions(transactions),
      _timings(timings) {
  // The event can end while the window is open, and Play must go at once. TryGet passes over a
  // view not made yet; OnBeforeOpen sets the button at each opening anyway.
  _finished = _controller.OnEventFinish.Subscribe([this] {
    if (auto* shown = _lazyView.TryGet()) shown->SetButtonPlayEnabled(false);
  });
}

// Fills the whole view anew from storage, config and controller, and keeps nothing between calls.
// Only the sprites may come later, through callbacks.
void EventChestWindowViewBuilder::Build() {
  auto& view = _view.Get();
  const std::string chain = _storage.ChainName();
  // Progress 3 in a chain of size 10 reads "3/10".
  view.SetProgress(std::to_string(_storage.Progress()) + "/" + std::to_string(_config.GetChainSize(chain)));
  const auto steps = _config.GetChainRewardSteps(chain);
  const auto& chests = view.Chests();
  for (std::size_t k = 0; k < chests.size(); ++k) {
    const IEventChestChestView& chest = chests[k];
    // The template may hold more places than the chain has steps; the spare ones are hidden.
    if (k >= steps.size()) {
      chest.SetVisible(false);
      continue;
    }
    chest.SetVisible(true);
    chest.SetRequiredProgress(std::to_string(steps[k]));
    // The look follows the last rewarded progress, not the current one. With steps 3, 7 and 12,
    // last rewarded 3 and progress 8, the first chest is open, while the second is ready but still
    // closed with its number, so the window can shake and open it.
    chest.SetRequiredProgressVisible(_storage.LastRewardedProgress() < steps[k]);
    chest.SetOpened(_storage.LastRewardedProgress() >= steps[k]);
  }
  IEventChestRewardContainerView& reward = view.Reward();
  const std::int32_t next = _controller.GetNextRewardIndex();
  // A negative index means no chest is next: the bubble is hidden and no preview is drawn.
  if (next < 0) {
    reward.SetVisible(false);
    return;
  }
  // The preview is the very draw that opening the chest makes; item i shows reward i, a
  // decor or a pet too, by the amount and icon of its currency.
  const auto rewards = _controller.PreviewNextReward();
  const auto& items = reward.Items();
  // Rewards beyond the bubble's slots are not shown, and slots beyond the rewards are hidden.
  const std::size_t shown = std::min(items.size(), rewards.size());
  reward.SetVisibleItemCount(static_cast<std::int32_t>(shown));
  for (std::size_t i = 0; i < shown; ++i) {
    IEventChestRewardItemView& item = *items[i];
    const economy::CurrencyItemData& data = rewards[i];
    economy::ICurrencyBehaviourModel& model = _behaviours.GetBehaviour(data.Type());
    item.SetVisible(true);
    const bool unlimited = model.CurrencyTimeType() == economy::ECurrencyTimeType::Unlimited;
    // The view may be gone by the time a sprite arrives.
    const engine::WeakRef<EventChestWindowView> weak = view.Owner().Weak(&view);
    // The index and the frame are captured by value and the item is looked up again on arrival,
    // because binding the view again rebuilds the items and would leave a captured reference
    // dangling.
    _icons.GetIcon(data.Type(), [weak, i, unlimited](const std::string& sprite) {
      if (auto* shownView = weak.Get(); shownView && i < shownView->Reward().Items().size())
        shownView->Reward().Items()[i]->SetIcon(sprite, unlimited);
    });
    item.SetAmount(model.GetFormattedData(data));
  }
  reward.SetVisible(true);
  reward.SetVisibleAnchor(next);
}

// Decides whether this opening gives a reward and for which chest. Listen reads both _rewarding
// and _chestIndex and sets the first phase, so it has to run after this method, which ends in
// Idle.
void EventChestWindow::OnBeforeOpen() {
  LazyViewWindow::OnBeforeOpen();
  _blockerTouched = false;
  _rewarding = _controller.CheckRewardAvailable();
  auto& view = _lazyView.Get();
  // With a chest ready, Play stays off for this opening, so a new level can't be started over the
  // reward.
  view.SetButtonPlayEnabled(_controller.IsEventActive() && !_rewarding);
  // Paired with the release in OnBeforeClose, which goes by the same _rewarding flag. Changing the
  // flag in between would leave the input blocked.
  if (_rewarding) _touchBlocker.BlockInput(true);
  _builder.Build();
  _chestIndex = _controller.GetNextRewardIndex();
  // The builder still shows this chest's number, since its step isn't rewarded yet; a chest about
  // to open goes without it.
  if (_rewarding && _chestIndex >= 0 && static_cast<std::size_t>(_chestIndex) < view.Chests().size())
    view.Chests()[static_cast<std::size_t>(_chestIndex)].SetRequiredProgressVisible(false);
  _phase = EPhase::Idle;
}

void EventChestWindow::Listen(EventChestWindowView& view, engine::SubscriptionBag& bag) {
  bag += view.OnClose.Subscribe([this] { Back(); });
  bag += view.OnPlay.Subscribe([this] { Play(); });
  // The touch only sets a flag, and CustomUpdate acts on it at the next update. The subscription
  // is kept outside the bag and is reset in OnBeforeClose and Dispose.
  _touch = _touchBlocker.OnTouch.Subscribe([this] { _blockerTouched = true; });
  if (!_rewarding) return;
  // A ready chest with no place in the template skips the shaking and starts at the pause, so its
  // reward is still given.
  const bool place = _chestIndex >= 0 && static_cast<std::size_t>(_chestIndex) < view.Chests().size();
  _phase = place ? EPhase::Shaking : EPhase::Pause;
  _left = place ? _timings.ChestOpenDelay : _timings.ChestOpenDuration;
  _firstFrame = true;
  if (place) view.Chests()[static_cast<std::size_t>(_chestIndex)].PlayShakingAnimation();
}

// Runs Shaking, then Pause, then the reward once. With the default timings and updates of 0.5 s,
// the first isn't counted, the next leave 0.7 and 0.2, and the fourth falls to -0.3 and opens the
// chest. The pause then goes from 0.6 to 0.1 to -0.4, so the reward comes on the sixth.
void EventChestWindow::CustomUpdate(float deltaTime) {
  auto* view = _lazyView.TryGet();
  if (_phase == EPhase::Idle || !view) return;
  if (_phase == EPhase::Shaking) {
    // The first update's delta covers time from before the shaking began, so it isn't taken off.
    if (!_firstFrame) _left -= deltaTime;
    _firstFrame = false;
    // A touch cuts only the shaking short. The pause below doesn't look at the flag and runs its
    // full length.
    if (_left >= 0.0f && !_blockerTouched) return;
    view->Chests()[static_cast<std::size_t>(_chestIndex)].SetOpened(true);
    _phase = EPhase::Pause;
    _left = _timings.ChestOpenDuration;
    return;
  }
  _left -= deltaTime;
  if (_left > 0.0f) return;
  // Idle is set before the reward is asked for, so no later update can give it a second time,
  // whatever ShowReward sets off.
  _phase = EPhase::Idle;
  ShowReward();
}

void EventChestWindow::ShowReward() {
  economy::RewardInfoPtr info;
  {
    // The chest marked open, its items kept by the reward memory until the reward
    // window has credited them, and the chain moved on: a kill leaves all or none.
    const storage::ChangeScope change = _transactions.Begin();
    // The chest is consumed only here, so a window closed during the shaking or the pause leaves
    // it ready for the next opening.
    auto items = _controller.ConsumeAvailableReward();
    info = std::make_shared<const economy::RewardInfo>("SandboxEvent", economy::EVisualDataTypeId::SandboxEvent,
                                                       std::move(items));
    // There may be no items to keep, and a reward the memory already holds isn't added twice.
    if (info->Items() && !_rewardMemory.ContainsReward(info)) _rewardMemory.AddReward(info);
    // Raised before the chain moves on, so listeners hear of the reward while the chain that gave
    // it is still the current one.
    OnBeforeRewardGiven.Raise(info);
    _controller.CompleteOrRestartEvent();
  }
  // Asked after CompleteOrRestartEvent, so a last chest that ended the event takes the single way
  // even when the window was opened by a tap.
  if (_controller.IsEventActive() && _allowRewardEnqueue)
    _rewards.ShowRewardEnqueue(info);
  else
    _rewards.ShowRewardSingle(info);
}

// Also reached when the window closes midway: setting the phase to Idle stops the countdown. The
// permission to enqueue lasts one opening, so SetData must be called before each opening that
// wants it.
void EventChestWindow::OnBeforeClose() {
  LazyViewWindow::OnBeforeClose();
  _touch.Reset();
  if (_rewarding) _touchBlocker.BlockInput(false);
  _rewarding = false;
  _allowRewardEnqueue = false;
  _phase = EPhase::Idle;
}

void EventChestWindow::Play() {
  // One Play per opening: the view's buttons are no longer heard.
  LazyViewWindow::OnBeforeClose();
  meta::OpenPlayLevelWindow(_uiController, _contextFactory, _playLevelWindow, app::ESceneType::CoreChest);
}

// Does the same bookkeeping as ShowReward but credits the items directly. Nothing waits for a
// reward window, so the reward memory isn't used.
void EventChestWindow::DebugCheckReward() {
  if (!_controller.CheckRewardAvailable()) return;
  const storage::ChangeScope change = _transactions.Begin();
  // Without items there is nothing to credit, but the chain still moves on.
  if (const auto items = _controller.ConsumeAvailableReward())
    for (const auto& item : *items) _obtainHandler.OnCurrencyObtained(item);
  _controller.CompleteOrRestartEvent();
}

void EventChestWindow::Dispose() {
  // The handler captures this window, so the subscription has to end before the window does.
  _finished.Reset();
  _touch.Reset();
  OnBeforeRewardGiven.Clear();
}

// ---- launcher ----

void EventChestLauncher::Launch() {
  if (!_controller.CheckRewardAvailable()) {
    // The launch queue waits for OnDone, so a step with nothing to show must raise it too.
    OnDone.Raise();
    return;
  }
  // Set before the window is asked for, so a switch reported during the opening already finds it.
  _waiting = true;
  // Must come before the opening. With false, the chest's reward goes through ShowRewardSingle.
  _window.SetData(false);
  _uiController.OpenSingle(ui::EWindowType::SandboxEvent);
}

void EventChestLauncher::OnAfterWindowSwitch(ui::EWindowType, ui::EWindowType oldWindow) {
  // The switch away from the chest window itself doesn't count; only leaving the reward window
  // ends the step. The flag then falls, so later reward windows don't raise OnDone again.
  if (!_waiting || oldWindow != ui::EWindowType::RewardUniversal) return;
  _waiting = false;
  // Raised on the next frame, outside this callback, so the next step doesn't start in the middle
  // of a window switch.
  _fibers.StartOnNextFrame([this] { OnDone.Raise(); });
}

void EventChestLauncher::Dispose() {
  _waiting = false;
  // With the listeners cleared, a raise still waiting for the next frame reaches nobody.
  OnDone.Clear();
  OnDoneAll.Clear();
}

// ---- lives check ----

void PlayChestWindowOpenningBehaviour::Play(std::function<void()> onPlay) {
  // Kept beyond this call, because the lives window may stand between the tap and the opening.
  _onPlay = std::move(onPlay);
  if (_health.InfiniteLifesSecondsLeft() > 0.0f || _health.CurrentLifes() > 0) {
    OpenWindow();
    return;
  }
  _waitingForLives = true;
  _uiController.OpenSingle(ui::EWindowType::Health);
}

void PlayChestWindowOpenningBehaviour::OnAfterWindowSwitch(ui::EWindowType, ui::EWindowType oldWindow) {
  if (!_waitingForLives || oldWindow != ui::EWindowType::Health) return;
  // Leaving the lives window settles the tap either way: without a life nothing opens, the
  // callback isn't run, and a new tap is needed.
  _waitingForLives = false;
  if (_health.CurrentLifes() > 0) OpenWindow();
}

void PlayChestWindowOpenningBehaviour::OpenWindow() {
  // The callback goes first because it tells the chest window, through SetData, how to show a
  // reward; the window must know that before it opens.
  if (_onPlay) _onPlay();
  _uiController.OpenSingle(ui::EWindowType::SandboxEvent);
}

// ---- panel ----

void EventChestPanelView::BindView(std::string_view templateName) {
  _timerPanel = &engine::BindChild(Owner(), "TimerPanel", templateName);
  _timerText = &engine::BindChildComponent<engine::UiText>(Owner(), "TimerPanel/TimerText", templateName);
  _arrow = &engine::BindChild(Owner(), "Arrow", templateName);
  // The button is optional: without one the panel still shows its timer and arrow but raises no
  // clicks.
  if (auto* button = Owner().GetComponent<engine::Button>())
    _buttonClick = button->OnClick.Subscribe([this] { OnButtonClick(); });
}

void EventChestPanelView::SetArrowVisible(bool visible) {
  // Called every frame by EventChestPanelLogic::Update, so the object is touched only on a real
  // change.
  if (_arrow->ActiveSelf() != visible) _arrow->SetActive(visible);
}
void EventChestPanelView::SetTimerPanelVisible(bool visible) {
  if (_timerPanel->ActiveSelf() != visible) _timerPanel->SetActive(visible);
}
void EventChestPanelView::SetTimer(const std::string& text) { _timerText->SetText(text); }
bool EventChestPanelView::IsArrowVisible() const { return _arrow->ActiveSelf(); }
bool EventChestPanelView::IsTimerPanelVisible() const { return _timerPanel->ActiveSelf(); }
std::string EventChestPanelView::TimerText() const { return _timerText->Text(); }

void EventChestPanelLogic::OnEventStart() {
  // An arrow already used up gets no time at a new start, which sends Update straight to its
  // hiding branch.
  if (_storage.SkipTutorialArrow()) {
    _storage.SetTutorialArrowTimeLeft(0.0f);
    return;
  }
  // A duration of 5 gives 5 seconds. A duration of 0 gives the largest float, from which a frame's
  // delta is too small to take anything off, so the time never runs down and only EndArrow stops
  // it.
  const std::int32_t duration = _config.TutorialArrowDuration();
  // Below a second: an arrow until the panel is tapped.
  _storage.SetTutorialArrowTimeLeft(duration < 1 ? std::numeric_limits<float>::max() : static_cast<float>(duration));
}

// Runs for a hidden panel too, so the timer is up to date when it shows; only the arrow depends on
// shown.
void EventChestPanelLogic::Update(EventChestPanelView& view, bool shown, float deltaTime) {
  // In the last second the plate reads the end-of-time text.
  view.SetTimerPanelVisible(_controller.IsEventTimerActive());
  view.SetTimer(_timeFormatter.GetColonFormattedTime(_controller.EventTimerValue(), app::ETimeFormat::HMS, false));
  const float arrowLeft = _storage.TutorialArrowTimeLeft();
  // The time may end below zero: with 0.01 left and a frame of 0.016, the arrow shows once more,
  // -0.006 is stored, and the next frame hides it.
  if (shown && arrowLeft > 0.0f) {
    view.SetArrowVisible(true);
    // Saved every frame, so a scene switch or a kill keeps the arrow's time to the frame.
    _storage.SetTutorialArrowTimeLeft(arrowLeft - deltaTime);
    return;
  }
  // This flag is read only at the event's start. The arrow itself goes by the time left, so one
  // hidden with 3 seconds to go comes back for those 3 seconds when the panel shows again.
  _storage.SetSkipTutorialArrow(true);
  view.SetArrowVisible(false);
}

void EventChestPanelLogic::EndArrow(EventChestPanelView& view) {
  view.SetArrowVisible(false);
  // The time must be cleared too, since Update would otherwise show the arrow again on the next
  // frame.
  _storage.SetTutorialArrowTimeLeft(0.0f);
  _storage.SetSkipTutorialArrow(true);
}

EventChestPanel::EventChestPanel(EventChestPanelView& view, ui::IUiController& uiController,
                                 IEventChestController& controller, IEventChestStorage& storage,
                                 IEventChestConfigProvider& config, app::ITimeFormatter& timeFormatter,
                                 IEventChestWindow& window, IPlayChestWindowOpenningBehaviour& openingBehaviour,
                                 ui::IPanelAttachSettingsProvider& attachSettings)
    : ui::AbstractPanel(&view, attachSettings),
      _view(view),
      _uiController(uiController),
      _controller(controller),
      _window(window),
      _openingBehaviour(openingBehaviour),
      _logic(controller, storage, config, timeFormatter) {
  _controllerEvents += _controller.OnEventStart.Subscribe([this] { _logic.OnEventStart(); });
  _controllerEvents += _controller.OnEventFinish.Subscribe([this] { Hide(); });
  _controllerEvents += _controller.OnEventChangeState.Subscribe([this](bool active) {
    // SceneAllows is asked when the event fires, after construction, so the room panel's override
    // is the one that answers. The result is stored before OnEventStateChanged, which relies on
    // it.
    _isEventActive = active && SceneAllows();
    OnEventStateChanged();
  });
}

void EventChestPanel::OnEventStateChanged() {
  if (_uiController.Current() == ui::EWindowType::MainWindow) _uiController.SetState(Type(), _isEventActive);
}

// The click is subscribed anew at each showing, since hiding drops it. The arrow starts hidden,
// and the next update turns it on if it has time left.
void EventChestPanel::OnBeforeShow() {
  _viewMade = true;
  _view.SetArrowVisible(false);
  _viewClick = _view.OnClick.Subscribe([this] { OnViewClick(); });
}

void EventChestPanel::CustomUpdate(float deltaTime) {
  // Until the panel is first shown there is no view to speak of: the arrow's time waits.
  if (_isUnload || !_isEventActive || !_viewMade) return;
  _logic.Update(_view, State(), deltaTime);
}

void EventChestPanel::OnViewClick() {
  _onClick.Raise(*this);
  // The arrow ends only when the chest window is about to open. A tap that stops at the lives
  // window without gaining a life leaves the arrow's time as it was.
  _openingBehaviour.Play([this] {
    _logic.EndArrow(_view);
    _window.SetData(true);
  });
}

void EventChestPanel::Dispose() {
  _onClick.Clear();
  _viewClick.Reset();
  // These handlers capture the panel, so they are dropped here and a later change of the event
  // can't reach it.
  _controllerEvents.Clear();
}

// ---- the room's panel ----

EventRoomChestPanel::EventRoomChestPanel(EventChestPanelView& view, ui::IUiController& uiController,
                                         IEventRoomTimerController& eventRoomTimerController,
                                         IEventChestController& controller, IEventChestStorage& storage,
                                         IEventChestConfigProvider& config, app::ITimeFormatter& timeFormatter,
                                         IEventChestWindow& window, IPlayChestWindowOpenningBehaviour& openingBehaviour,
                                         ui::IPanelAttachSettingsProvider& attachSettings)
    : EventChestPanel(view, uiController, controller, storage, config, timeFormatter, window, openingBehaviour,
                      attachSettings),
      _eventRoomTimerController(eventRoomTimerController) {
  // SceneAllows is asked only when the chest event's state changes, so the room's clock running
  // out in between needs this handler of its own.
  _timeLeft = eventRoomTimerController.OnTimeLeft.Subscribe([this](engine::TimeSpan left) {
    if (left <= engine::TimeSpan::Zero) Hide();
  });
}

bool EventRoomChestPanel::SceneAllows() const {
  return _eventRoomTimerController.ShowsRunningRoom() && !_eventRoomTimerController.TimeIsOver();
}

void EventRoomChestPanel::OnEventStateChanged() {
  // CanShow already includes SceneAllows, through the flag stored when the state changed.
  _uiController.SetState(Type(), _uiController.Current() == ui::EWindowType::MainWindow && CanShow());
}

void EventRoomChestPanel::Dispose() {
  EventChestPanel::Dispose();
  // This subscription isn't in the base panel's bag, so the base Dispose doesn't release it.
  _timeLeft.Reset();
}

}  // namespace events
