/*
 * Fills the journal's designs tab with one card per active, ended or fully completed room, or a
 * coming card when no room is active. The container reads the stored rooms, has the view factory
 * make a card of the matching kind, and passes card clicks on to its own listeners. A card is a
 * plain object that owns its behaviour and only watches its view, which lives in the scene and can
 * disappear first. Pressing play stores the room as current, closes the windows and then switches
 * to the room scene. Show rebuilds the cards from nothing, and Hide and Dispose remove them.
 */
#include "events/room/home/event_room_designs_tab.h"

#include <algorithm>

#include "app/scene_switching.h"
#include "app/time_texts.h"
#include "config/content_limit.h"
#include "contracts/audio/common_audio.h"
#include "contracts/localization/localization.h"
#include "economy/reward_ui/reward_bubble.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_text.h"
#include "events/room/model/event_room_controllers.h"
#include "events/room/model/event_room_storage.h"
#include "events/room/scene/room_settings.h"
#include "meta/quests/presentation/quest_progress_bar.h"
#include "meta/quests/quest_completed_provider.h"
#include "ui/progress_bar/progress_bar.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"

namespace events {

namespace {

// Null both when the child is missing and when it lacks the component, so a template may leave
// parts out and callers test the pointer.
template <typename T>
T* OptionalChild(engine::GameObject& root, std::string_view name) {
  engine::GameObject* child = root.Find(name);
  return child ? child->GetComponent<T>() : nullptr;
}

template <typename TView>
void RegisterDesignItemView(engine::TemplateLibrary& templates, const char* name) {
  templates.RegisterComponent(name, [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
    return o.AddComponent<TView>();
  });
}

// States without a case of their own become the coming card. Show passes only active, ended and
// fully completed rooms through here, and makes its coming card directly.
EDesignViewType KindOf(ERoomState state) {
  switch (state) {
    case ERoomState::Active: return EDesignViewType::Current;
    case ERoomState::Ended: return EDesignViewType::Ended;
    case ERoomState::FullCompleted: return EDesignViewType::Completed;
    default: return EDesignViewType::Coming;
  }
}

// The coming card: no data, no button.
class EventRoomDesignComing : public IEventRoomDesignItem {
 public:
  explicit EventRoomDesignComing(EventRoomDesignItemComingView& view) : _view(&view) {
    // The pointer is held as the base view type first, so Weak yields a reference of the type that
    // View returns. Later calls use the weak reference, because the view's object can be destroyed
    // before the card.
    _weak = _view->Owner().Weak(_view);
  }
  void SetParent(engine::GameObject& parent) override {
    if (auto* view = _weak.Get()) view->SetParent(parent);
  }
  void SetData(const EventRoomStorageRoomData&) override {}
  void Hide() override {
    OnClickButton.Clear();
    if (auto* view = _weak.Get()) view->Owner().Destroy();
  }
  EDesignViewType Kind() const override { return EDesignViewType::Coming; }
  EventRoomDesignItemView* View() const override { return _weak.Get(); }

 private:
  EventRoomDesignItemView* _view;
  engine::WeakRef<EventRoomDesignItemView> _weak;
};

// An item with a play button: the room's name, and what its kind adds.
class EventRoomDesignPlayable : public IEventRoomDesignItem, public engine::IDisposable {
 public:
  // `made`: the item's view, of its kind.
  EventRoomDesignPlayable(EventRoomDesignServices& services, EDesignViewType kind, EventRoomDesignItemView& made)
      : _services(services), _kind(kind) {
    // The card does not own its view, so each use tests the weak reference again. The click
    // subscription captures this and is dropped in Dispose, before the card's memory goes.
    _view = made.Owner().Weak(&made);
    _click = made.OnClick.Subscribe([this] { OnPlay(); });
  }
  // Hide only stops the timer and destroys the view; the subscriptions and the lifetime token end
  // here, when the container lets go of the card.
  ~EventRoomDesignPlayable() override { Dispose(); }

  void SetParent(engine::GameObject& parent) override {
    if (auto* view = _view.Get()) view->SetParent(parent);
  }
  void SetData(const EventRoomStorageRoomData& room) override {
    // The room is copied, so the card does not depend on the storage's list staying unchanged.
    // Until this has run, _hasRoom is false and a press on play does nothing.
    _roomData = room;
    _hasRoom = true;
    if (auto* view = _view.Get())
      view->SetHeader(_services.localization.Get(_services.settings.GetRoomName(room.EventRoomId)));
    if (_kind == EDesignViewType::Current) SetCurrentData();
  }
  void Hide() override {
    StopTimer();
    if (auto* view = _view.Get()) view->Owner().Destroy();
  }
  EDesignViewType Kind() const override { return _kind; }
  EventRoomDesignItemView* View() const override { return _view.Get(); }
  void Dispose() override {
    OnClickButton.Clear();
    StopTimer();
    _click.Reset();
    _boxClicks.clear();
    _alive.End();
  }

 private:
  void OnPlay() {
    if (!_hasRoom) return;
    // The id is stored first, so the click listeners and the scene switch that follow already find
    // this room as the current one.
    _services.storage.SetCurrentEventRoomId(_roomData.EventRoomId);
    OnClickButton.Raise();
    _services.windows.BackFull();
    // The routine outlives the item: closing the journal hides it.
    ui::IWindowsController* windows = &_services.windows;
    app::IContextSwitcherController* switcher = &_services.contextSwitcher;
    _services.fibers.StartFiber(SwitchWhenWindowsRest(windows, switcher));
  }
  // Static and given plain pointers, so the waiting routine holds nothing of the card. It lets the
  // window change started by BackFull come to rest before it activates the room scene; both
  // controllers must live until then.
  static engine::Routine SwitchWhenWindowsRest(ui::IWindowsController* windows,
                                               app::IContextSwitcherController* switcher) {
    co_await engine::WaitWhile([windows] { return windows->IsWindowSwitching(); });
    switcher->Activate(app::ESceneType::MetaRoom);
  }

  void SetCurrentData() {
    EventRoomDesignItemView* view = _view.Get();
    if (!view) return;
    view->SetDescription(_services.localization.Get(_services.settings.GetRoomDescription(_roomData.EventRoomId)));
    // The bar is made before the settings are requested, because the answer may come during the
    // call and FillBar returns at once without a bar.
    if (ui::RewardProgressBarView* bar = view->ProgressBar())
      _rewardProgressBar = std::make_unique<ui::RewardProgressBar>(*bar);
    // The callback captures this, so it tests the token before touching a member: the token covers
    // a destroyed card, the view test a hidden one.
    const auto alive = _alive.Watch();
    _services.settings.GetRoomSettings(_roomData.EventRoomId,
                                       [this, alive](const std::shared_ptr<IEventRoomSettings>& settings) {
                                         // An answer after the item was hidden finds no view.
                                         if (alive && settings && _view.Get()) FillBar(*settings);
                                       });
    // Writes the time once in any case, so a room with no time left still shows its timer text
    // though no countdown is started.
    UpdateTimer();
    if (_services.metaController.GetRemainingTime() > 0.0f) _timerFiber = _services.fibers.StartFiber(Countdown());
  }
  // Has no end of its own: it rewrites the text each second until StopTimer stops the fiber, from
  // Hide or from Dispose.
  engine::Routine Countdown() {
    while (true) {
      UpdateTimer();
      co_await engine::WaitForSeconds{1.0f};
    }
  }
  void UpdateTimer() {
    if (auto* view = _view.Get())
      view->SetTimer(_services.timeFormatter.GetColonFormattedTime(_services.metaController.GetRemainingTime(),
                                                                   app::ETimeFormat::HMS, false));
  }
  void StopTimer() {
    if (_timerFiber) _services.fibers.StopFiber(_timerFiber);
    _timerFiber = {};
  }
  void FillBar(const IEventRoomSettings& settings) {
    if (!_rewardProgressBar) return;
    const auto progress = static_cast<float>(_services.storage.LastAnimatedProgress());
    const auto quests = static_cast<float>(settings.GetCountQuests());
    _rewardProgressBar->Initialize(progress, quests);
    const auto& rewards = settings.ProgressRewards();
    for (std::size_t i = 0; i < rewards.size(); ++i) {
      const meta::ProgressRewardItem& item = rewards[i];
      // Only rewards still ahead get a box. With progress 4 and rewards at 3, 5 and 8, the first
      // is passed over and boxes appear at 5 and 8; a reward exactly at 4 would be passed over
      // too.
      if (static_cast<float>(item.Progress()) <= progress) continue;
      // The index counts the whole reward list, including rewards passed over, so in the example
      // above the boxes are created with 1 and 2, not 0 and 1.
      std::shared_ptr<meta::IRewardProgressBoxItem> box = _services.boxes.Create(i);
      if (!box) continue;
      box->SetParent(_rewardProgressBar->RewardParent(),
                     _rewardProgressBar->GetPosition(static_cast<float>(item.Progress())));
      // The raw pointer is taken before the box is moved into the map, since the order in which
      // call arguments are evaluated is not fixed and the key could otherwise be read from an
      // emptied pointer.
      meta::IRewardProgressBoxItem* key = box.get();
      _boxClicks.push_back(box->OnClick.Subscribe([this](meta::IRewardProgressBoxItem& tapped) { OnBox(tapped); }));
      // The map keeps the box alive and holds a copy of the reward item, so a later tap does not
      // need the settings object to exist still.
      _itemsByBoxes.emplace(key, std::make_pair(std::move(box), item));
    }
  }
  void OnBox(meta::IRewardProgressBoxItem& box) {
    _services.audio.PlaySound(contracts::ECommonAudio::TAP);
    // The tapped box is looked up by address. The bubble receives a pointer to the rewards in the
    // stored copy, whose place in a std::map does not move when other boxes are added.
    const auto it = _itemsByBoxes.find(&box);
    if (it == _itemsByBoxes.end()) return;
    _services.rewardBubble.ShowBubbleWithText(&it->second.second.Rewards(), box.Position(), "", "");
  }

  EventRoomDesignServices& _services;
  EDesignViewType _kind;
  engine::WeakRef<EventRoomDesignItemView> _view;
  EventRoomStorageRoomData _roomData;
  bool _hasRoom = false;
  std::unique_ptr<ui::RewardProgressBar> _rewardProgressBar;
  std::map<const meta::IRewardProgressBoxItem*,
           std::pair<std::shared_ptr<meta::IRewardProgressBoxItem>, meta::ProgressRewardItem>>
      _itemsByBoxes;
  std::vector<engine::Subscription> _boxClicks;
  app::RoutineHandle _timerFiber;
  engine::Subscription _click;
  engine::LifetimeToken _alive;
};

// The running room's card: its countdown and its progress bar with reward boxes.
class EventRoomDesignCurrent final : public EventRoomDesignPlayable {
 public:
  EventRoomDesignCurrent(EventRoomDesignServices& services, EventRoomDesignItemCurrentView& view)
      : EventRoomDesignPlayable(services, EDesignViewType::Current, view) {}
};

// A room whose time ended before all its quests passed.
class EventRoomDesignItemEnded final : public EventRoomDesignPlayable {
 public:
  EventRoomDesignItemEnded(EventRoomDesignServices& services, EventRoomDesignItemEndedView& view)
      : EventRoomDesignPlayable(services, EDesignViewType::Ended, view) {}
};

// A room whose quests all passed.
class EventRoomDesignItemFullCompleted final : public EventRoomDesignPlayable {
 public:
  EventRoomDesignItemFullCompleted(EventRoomDesignServices& services, EventRoomDesignItemFullCompletedView& view)
      : EventRoomDesignPlayable(services, EDesignViewType::Completed, view) {}
};

// Ties each view factory to the card built on its view. The general template has no body, so a
// factory without a specialization here fails to compile.
template <typename ViewFactory>
struct CardOf;
template <>
struct CardOf<EventRoomDesignCurrentViewFactory> {
  using Type = EventRoomDesignCurrent;
};
template <>
struct CardOf<EventRoomDesignItemEndedViewFactory> {
  using Type = EventRoomDesignItemEnded;
};
template <>
struct CardOf<EventRoomDesignItemFullCompletedViewFactory> {
  using Type = EventRoomDesignItemFullCompleted;
};

}  // namespace

// Every part is optional, and the setters and getters below test for null. The button's click is
// passed on through OnClick, so a card need not know whether its template has a button.
void EventRoomDesignItemView::BindView(std::string_view) {
  _playButton = OptionalChild<engine::Button>(Owner(), "PlayButton");
  _headerText = OptionalChild<engine::UiText>(Owner(), "HeaderText");
  _descriptionText = OptionalChild<engine::UiText>(Owner(), "DescriptionText");
  _timerText = OptionalChild<engine::UiText>(Owner(), "TimerText");
  _progressBarView = OptionalChild<ui::RewardProgressBarView>(Owner(), "ProgressBar");
  if (_playButton) _click = _playButton->OnClick.Subscribe([this] { OnClick.Raise(); });
}

void EventRoomDesignItemView::SetParent(engine::GameObject& parent) {
  Owner().SetParent(&parent, true);
  // Scale and rotation are local values, so they are set after the move, relative to the new
  // parent.
  Owner().GetTransform().localScale = {1.0f, 1.0f, 1.0f};
  Owner().GetTransform().localEulerAngles = {0.0f, 0.0f, 0.0f};
}

void EventRoomDesignItemView::SetHeader(const std::string& text) {
  if (_headerText) _headerText->SetText(text);
}

void EventRoomDesignItemView::SetDescription(const std::string& text) {
  if (_descriptionText) _descriptionText->SetText(text);
}

void EventRoomDesignItemView::SetTimer(const std::string& text) {
  if (_timerText) _timerText->SetText(text);
}

std::string EventRoomDesignItemView::Header() const { return _headerText ? _headerText->Text() : std::string(); }

std::string EventRoomDesignItemView::Timer() const { return _timerText ? _timerText->Text() : std::string(); }

std::unique_ptr<IEventRoomDesignItem> EventRoomDesignComingFactory::Create() {
  return std::make_unique<EventRoomDesignComing>(_views.Create());
}

// Defined here rather than in a header because CardOf and the cards are local to this source. The
// explicit instantiations below provide the code that other sources link to; a new playable kind
// needs one as well as a CardOf entry.
template <typename ViewFactory>
std::unique_ptr<IEventRoomDesignItem> EventRoomDesignPlayableFactoryOf<ViewFactory>::Create() {
  return std::make_unique<typename CardOf<ViewFactory>::Type>(_services, _views.Create());
}

template class EventRoomDesignPlayableFactoryOf<EventRoomDesignCurrentViewFactory>;
template class EventRoomDesignPlayableFactoryOf<EventRoomDesignItemEndedViewFactory>;
template class EventRoomDesignPlayableFactoryOf<EventRoomDesignItemFullCompletedViewFactory>;

std::unique_ptr<IEventRoomDesignItem> EventRoomDesignViewFactory::Create(EDesignViewType type) {
  switch (type) {
    case EDesignViewType::Current: return _currentFactory.Create();
    case EDesignViewType::Ended: return _itemEndedFactory.Create();
    case EDesignViewType::Completed: return _fullCompletedFactory.Create();
    default: return _comingFactory.Create();
  }
}

// The last three arguments are pointers that may be null; Appear tests them before use.
EventRoomDesignsWindowContainer::EventRoomDesignsWindowContainer(
    ui::LazyView<EventRoomDesignsWindowContainerView>& view, IEventRoomStorage& storage,
    IEventRoomDesignViewFactory& factory, meta::IQuestProgressBarBehaviour* dayProgressBar,
    config::IContentLimitDataProvider* contentLimit, meta::IQuestComplitedProvider* questsCompleted)
    : _view(view),
      _eventRoomStorage(storage),
      _eventRoomDesignViewFactory(factory),
      _questProgressBarBehaviour(dayProgressBar),
      _contentLimitDataProvider(contentLimit),
      _questComplitedProvider(questsCompleted) {}

engine::GameObject& EventRoomDesignsWindowContainer::DesignsParent() { return _view.Get().DesignsParent(); }

void EventRoomDesignsWindowContainer::SetParent(engine::GameObject* parent) {
  if (parent) View().SetParent(parent, false);
}

// Old cards go first, so repeated calls do not pile them up. The order is active rooms, or one
// coming card if there are none, then past rooms in stored order: ended, active, completed gives
// active, ended, completed, while a single ended room gives coming, ended.
void EventRoomDesignsWindowContainer::Show() {
  View().SetActive(true);
  RemoveItems();
  bool running = false;
  const std::vector<EventRoomStorageRoomData>& rooms = _eventRoomStorage.Rooms();
  for (const auto& room : rooms)
    if (room.RoomState == ERoomState::Active) {
      CreateItem(room);
      running = true;
    }
  if (!running) {
    auto coming = _eventRoomDesignViewFactory.Create(EDesignViewType::Coming);
    coming->SetParent(DesignsParent());
    _designItems.push_back(std::move(coming));
  }
  for (const auto& room : rooms)
    if (room.RoomState == ERoomState::Ended || room.RoomState == ERoomState::FullCompleted) CreateItem(room);
  _itemClicks.clear();
  for (auto& item : _designItems)
    _itemClicks.push_back(item->OnClickButton.Subscribe([this] { OnClickDesignItem.Raise(); }));
}

void EventRoomDesignsWindowContainer::CreateItem(const EventRoomStorageRoomData& room) {
  auto item = _eventRoomDesignViewFactory.Create(KindOf(room.RoomState));
  item->SetParent(DesignsParent());
  item->SetData(room);
  _designItems.push_back(std::move(item));
}

// The click subscriptions go before the cards whose events they listen to. Hide destroys each
// view, and clearing the list then destroys the cards, which ends their timers' remaining state
// and makes late settings answers return early.
void EventRoomDesignsWindowContainer::RemoveItems() {
  _itemClicks.clear();
  for (auto& item : _designItems) item->Hide();
  _designItems.clear();
}

void EventRoomDesignsWindowContainer::Hide() {
  RemoveItems();
  // TryGet may give null, and then there is nothing to switch off, so hiding does not ask for a
  // view the way Show does.
  if (EventRoomDesignsWindowContainerView* view = _view.TryGet()) view->Owner().SetActive(false);
}

void EventRoomDesignsWindowContainer::Appear() {
  if (!_questProgressBarBehaviour) return;
  meta::IQuestProgressBarBehaviour* bar = _questProgressBarBehaviour;
  config::IContentLimitDataProvider* limit = _contentLimitDataProvider;
  meta::IQuestComplitedProvider* completed = _questComplitedProvider;
  // The answer may arrive after the container is gone, so the callback captures the token and
  // plain pointers instead of this.
  const auto alive = _alive.Watch();
  bar->IsHaveReward([alive, bar, limit, completed](bool waits) {
    if (!alive) return;
    // Waiting rewards come first. Otherwise the bar is updated, except when both providers exist
    // and the quest named by LastQuestId is completed; then the bar is left as it is. If either
    // provider is missing, the update still runs.
    if (waits)
      bar->ShowRewards();
    else if (!limit || !completed || !completed->IsQuestComplited(limit->LastQuestId()))
      bar->UpdateProgressBar();
  });
}

void EventRoomDesignsWindowContainer::Dispose() {
  OnClickDesignItem.Clear();
  RemoveItems();
  if (EventRoomDesignsWindowContainerView* view = _view.TryGet()) view->Owner().SetActive(false);
  // From here on a late answer to the question asked in Appear does nothing.
  _alive.End();
}

void EventRoomDesignsWindowContainerView::BindView(std::string_view) { _designsRoot = Owner().Find("DesignsRoot"); }

void RegisterEventRoomDesignComponents(engine::TemplateLibrary& templates) {
  // One name stands for the whole group: if it is known, all five are taken as registered and a
  // repeated call changes nothing. The registrations therefore have to stay together.
  if (templates.HasComponentType("EventRoomDesignItemComingView")) return;
  RegisterDesignItemView<EventRoomDesignsWindowContainerView>(templates, "EventRoomDesignsWindowContainerView");
  RegisterDesignItemView<EventRoomDesignItemComingView>(templates, "EventRoomDesignItemComingView");
  RegisterDesignItemView<EventRoomDesignItemCurrentView>(templates, "EventRoomDesignItemCurrentView");
  RegisterDesignItemView<EventRoomDesignItemEndedView>(templates, "EventRoomDesignItemEndedView");
  RegisterDesignItemView<EventRoomDesignItemFullCompletedView>(templates, "EventRoomDesignItemFullCompletedView");
}

}  // namespace events
