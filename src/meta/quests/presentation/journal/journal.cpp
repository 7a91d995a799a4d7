// The journal window, its tabs, the Quests tab's list and rows, and the main screen's
// journal button.
//
// Sections:
//   tabs                      the tab strip's buttons and the containers behind them
//   the window                opening and closing the journal and its current tab
//   the list                  the Quests tab: its rows and the task it shows
//   the items                 one quest's row: its task, price and pay button
//   the main screen's button  the journal button, lit while a task can be paid

#include "meta/quests/presentation/journal/journal.h"

#include <algorithm>
#include <stdexcept>

#include "app/scene_switching.h"
#include "config/content_limit.h"
#include "contracts/audio/common_audio.h"
#include "contracts/fetchables/common_fetchables.h"
#include "contracts/fetchables/fetchables.h"
#include "contracts/localization/localization.h"
#include "economy/currencies/currency.h"
#include "economy/reward_ui/reward_item_animation.h"
#include "engine/anim/clip_player.h"
#include "engine/core/log.h"
#include "engine/scene/template_library.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "meta/interaction/touch_controller.h"
#include "meta/quests/presentation/journal/quest_ad_item.h"
#include "meta/quests/presentation/quest_progress_bar.h"
#include "meta/quests/quest_controller.h"
#include "ui/progress_bar/progress_bar.h"
#include "ui/windows/screen_blockers.h"

namespace meta {

namespace {

engine::GameObject* OptionalChild(engine::GameObject& root, std::string_view path) { return root.Find(path); }

// Null both when the child is missing and when it lacks the component, so optional template parts
// need a single check.
template <typename T>
T* OptionalChildComponent(engine::GameObject& root, std::string_view path) {
  engine::GameObject* child = root.Find(path);
  return child ? child->GetComponent<T>() : nullptr;
}

void SetActiveIf(engine::GameObject* object, bool value) {
  if (object) object->SetActive(value);
}

void SetTextIf(engine::UiText* text, std::string value) {
  if (text) text->SetText(std::move(value));
}

// Interface objects have a two-dimensional position; z is filled with 0 for callers that work in
// three dimensions.
engine::Vec3 WorldOf(const engine::GameObject& object) {
  const engine::Vec2 world = object.WorldPosition();
  return {world.x, world.y, 0.0f};
}

}  // namespace

// ---- tabs ----

void JournalNavigatorButtonView::BindView(std::string_view templateName) {
  _buttonNavigate = Owner().GetComponent<engine::Button>();
  if (!_buttonNavigate)
    throw engine::TemplateError(
        std::string(templateName), Owner().Name(),
        "template '" + std::string(templateName) + "': the tab '" + Owner().Name() + "' lacks its Button");
  _enabled = &engine::BindChild(Owner(), "Enabled", templateName);
  _disabled = &engine::BindChild(Owner(), "Disabled", templateName);
  _selected = &engine::BindChild(Owner(), "Selected", templateName);
  _notifyIcon = OptionalChild(Owner(), "Notify");
  _click = _buttonNavigate->OnClick.Subscribe([this] { OnClick.Raise(); });
}

// Exactly one of the three state children is active afterwards, since each is compared with the
// same value.
void JournalNavigatorButtonView::SetState(EJournalNavigationButtonState state) {
  _state = state;
  SetActiveIf(_enabled, state == EJournalNavigationButtonState::Enabled);
  SetActiveIf(_disabled, state == EJournalNavigationButtonState::Disabled);
  SetActiveIf(_selected, state == EJournalNavigationButtonState::Selected);
  // A tab whose feature is missing takes no taps.
  if (_buttonNavigate) _buttonNavigate->SetInteractable(state != EJournalNavigationButtonState::Disabled);
}

void JournalNavigatorButtonView::SetNotify(bool value) { SetActiveIf(_notifyIcon, value); }

// Keeps one callback per tab. The tab's type is read at the tap, so the callback learns which
// button was pressed although all the tabs share it.
void JournalNavigateItem::Listen(std::function<void(EJournalWindowType)> callback) {
  _onNavigateClick = std::move(callback);
  _click = _buttonNavigate->OnClick.Subscribe([this] {
    if (_onNavigateClick) _onNavigateClick(NavigateType());
  });
}

void JournalNavigateItem::Unlisten() {
  _onNavigateClick = nullptr;
  _click.Reset();
}

void JournalNavigateView::Bind(engine::GameObject& strip, std::string_view templateName) {
  // Binding again starts from an empty list, so no tab is held twice.
  _journalNavigateItems.clear();
  // Only direct children of the strip count, in their order there; a child without the button
  // component, such as decoration, is passed over.
  for (const auto& child : strip.Children())
    if (auto* button = child->GetComponent<JournalNavigatorButtonView>()) {
      button->BindView(templateName);
      _journalNavigateItems.emplace_back(*button);
    }
}

// Each item stores its own copy of the callback, so the caller's function object need not outlive
// this call.
void JournalNavigateView::Liten(const std::function<void(EJournalWindowType)>& onNavigateClick) {
  for (auto& item : _journalNavigateItems) item.Listen(onNavigateClick);
}

void JournalNavigateView::Unlisten() {
  for (auto& item : _journalNavigateItems) item.Unlisten();
}

// Indexes the tabs by type and does not own them. Null entries are skipped; a second tab of a type
// already present throws, as Get could not tell which one is meant.
WindowContainerDatabase::WindowContainerDatabase(std::vector<IWindowContainer*> containers) {
  for (IWindowContainer* container : containers) {
    if (!container) continue;
    if (!_containers.emplace(container->WindowType(), container).second)
      throw std::invalid_argument("WindowContainerDatabase: two journal tabs of type " +
                                  std::to_string(static_cast<int>(container->WindowType())));
  }
}

// Throws for a type with no tab. Code that cannot be sure of one asks Has first, as SetButtons
// does.
IWindowContainer& WindowContainerDatabase::Get(EJournalWindowType type) const {
  const auto it = _containers.find(type);
  if (it == _containers.end())
    throw std::logic_error("WindowContainerDatabase: no journal tab of type " + std::to_string(static_cast<int>(type)));
  return *it->second;
}

JournalNavigate::JournalNavigate(contracts::ICommonAudioController& audio, IWindowContainerDatabase& containers,
                                 JournalNavigateView& view)
    : _audio(audio), _containers(containers), _view(view) {
  // The strip's buttons now hold a callback that captures this object, so Dispose has to run
  // before it is destroyed.
  _view.Liten([this](EJournalWindowType type) { Click(type); });
}

// A tap travels from the strip's button to here and on through OnNavigationClick to
// JournalWindow::NavigationClick. The window has therefore switched its tabs before the sound
// plays and the strip is repainted.
void JournalNavigate::Click(EJournalWindowType type) {
  OnNavigationClick.Raise(type);
  _audio.PlaySound(contracts::ECommonAudio::TAP);
  SetButtons(type);
}

// Repaints the whole strip from what the database holds. With Quests and Designs bound and Quests
// selected, Quests becomes Selected, Designs Enabled and a Mail button Disabled.
void JournalNavigate::SetButtons(EJournalWindowType selected) {
  for (auto& item : _view.JournalNavigateItems()) {
    if (!_containers.Has(item.NavigateType()))
      item.SetState(EJournalNavigationButtonState::Disabled);
    else
      item.SetState(item.NavigateType() == selected ? EJournalNavigationButtonState::Selected
                                                    : EJournalNavigationButtonState::Enabled);
  }
}

// Each opening begins at StartWindow, whichever tab was in view at the last close. Get throws if
// that tab is not bound.
void JournalNavigate::Show() {
  _active = &_containers.Get(StartWindow);
  SetButtons(StartWindow);
  _active->Show();
}

// Before the first Show there is no active tab, and both Hide and Appear do nothing.
void JournalNavigate::Hide() {
  if (_active) _active->Hide();
}

void JournalNavigate::Appear() {
  if (_active) _active->Appear();
}

// Releases the strip's callbacks, which capture this object, and then the listeners of its own
// event.
void JournalNavigate::Dispose() {
  _view.Unlisten();
  OnNavigationClick.Clear();
}

// ---- the window ----

void JournalWindowView::BindView(std::string_view templateName) {
  Connect("ButtonClose", templateName, OnClose);
  _containerParent = &engine::BindChild(Owner(), "ContainerParent", templateName);
  _journalNavigateView.Bind(engine::BindChild(Owner(), "Navigation", templateName), templateName);
  HideWhenCreated();
}

// Takes over the close button until Unlisten. An empty callback is accepted, and the tap then does
// nothing.
void JournalWindowView::Listen(std::function<void()> onClose) {
  _close = OnClose.Subscribe([onClose = std::move(onClose)] {
    if (onClose) onClose();
  });
}

// A null designs tab is left out, so the container list has no null entries. The Quests tab is
// also kept by its own interface, because blocking its buttons is not part of IWindowContainer.
JournalWindow::JournalWindow(ui::LazyView<JournalWindowView>& view, IQuestWindowContainer& quests,
                             IWindowContainer* designs, IJournalNavigateFactory& navigateFactory)
    : _view(view), _quests(quests), _navigateFactory(navigateFactory) {
  if (designs) _containers.push_back(designs);
  _containers.push_back(&quests);
}

// Runs at every opening: the flags of the tab handshake start afresh and the Quests tab's buttons,
// blocked by the last close, work again. The navigation and the tabs' parents are set up at the
// first opening alone.
void JournalWindow::OnBeforeOpen() {
  JournalWindowView& view = _view.Get();
  SetView(view);
  _tabShown = false;
  _appearPending = false;
  _quests.UnBlockButtons();
  if (_initialized) return;
  _initialized = true;
  _navigate = _navigateFactory.Create(view.NavigateView());
  _navigation = _navigate->OnNavigationClick.Subscribe([this](EJournalWindowType type) { NavigationClick(type); });
  for (IWindowContainer* container : _containers) {
    // Tabs are attached once and stay there; later openings only show and hide them.
    container->SetParent(Parent());
    if (container->WindowType() == EJournalWindowType::Quests) {
      OnShowContainer.Raise(EJournalWindowType::Quests);
      _current = container;
    } else {
      container->Hide();
    }
  }
}

// Works with OnAfterOpen so that the tab's Show comes before its Appear in either order. If the
// views are shown first, OnAfterOpen calls Appear; if the window reports itself open first, the
// call is left pending and made here. Either way Appear runs once for the pair of calls.
void JournalWindow::OnViewsShown() {
  if (_navigate) _navigate->Show();
  _tabShown = true;
  if (_appearPending && _navigate) _navigate->Appear();
  _appearPending = false;
}

void JournalWindow::OnAfterOpen() {
  // A view without an open animation reports itself open before the tab is shown.
  if (!_tabShown)
    _appearPending = true;
  else if (_navigate)
    _navigate->Appear();
  // The close button is heard only from here until OnBeforeClose, so a tap while the window is
  // still opening or already closing has no effect.
  _view.Get().Listen([this] { Back(); });
}

// The Quests tab takes no more presses while the window closes. TryGet is used so that closing
// does not make a view just to stop listening to it.
void JournalWindow::OnBeforeClose() {
  _quests.BlockButtons();
  if (JournalWindowView* view = _view.TryGet()) view->Unlisten();
}

// Goes through all the tabs and not just the active one, since the player may have moved to
// another tab after the navigation opened its start tab.
void JournalWindow::OnAfterClose() {
  if (_navigate) _navigate->Hide();
  for (IWindowContainer* container : _containers) container->Hide();
  _current = nullptr;
}

// Listeners of OnNavigationClick hear every tap, including one on the tab already shown; only the
// switch itself is skipped then.
void JournalWindow::NavigationClick(EJournalWindowType type) {
  OnNavigationClick.Raise(type);
  if (_current && _current->WindowType() == type) return;
  for (IWindowContainer* container : _containers) {
    if (container->WindowType() == type) {
      // The current tab and OnShowContainer come before Show, so the tab builds its content after
      // listeners have been told of the change.
      _current = container;
      OnShowContainer.Raise(type);
      container->Show();
    } else {
      container->Hide();
    }
  }
}

void JournalWindow::Dispose() {
  // Cut first, so nothing the navigation does while being disposed reaches this window.
  _navigation.Reset();
  // The navigation's interface is not known to be disposable, hence the cast. If the journal was
  // never opened the pointer is null, the cast gives null and nothing is called.
  if (auto* disposable = dynamic_cast<engine::IDisposable*>(_navigate.get())) disposable->Dispose();
  OnNavigationClick.Clear();
  OnShowContainer.Clear();
}

// ---- the list ----

void QuestListController::Add(IJournalItem& journalItem, std::int32_t index, bool isObserved) {
  _waitCompliteAnimation = 0;
  _items.push_back(&journalItem);
  IJournalItem* item = &journalItem;
  // Stored by item, so that when one row ends its animation its own subscription can be dropped
  // and the others kept.
  _hides[item] = journalItem.OnHideAnimationComplited.Subscribe([this, item] { HideCompleted(*item); });
  journalItem.SetParent(_parent, index);
  // A new quest the player has not yet been shown starts hidden, which lets Reveal animate it in.
  // Other rows appear at once.
  if (!journalItem.IsNewQuest() || isObserved)
    journalItem.Show();
  else
    journalItem.Hide();
  // A fully paid quest plays itself out. The end of that animation leads to HideCompleted, which
  // takes the row off the list.
  if (journalItem.IsCompliteQuest()) {
    ++_waitCompliteAnimation;
    journalItem.PlayCompliteAnimation();
  }
  Reveal();
}

void QuestListController::Reveal() {
  // Walks a copy, so a row that changes the list while it is being animated does not break the
  // loop.
  const std::vector<IJournalItem*> items = _items;
  for (IJournalItem* item : items)
    if (!item->IsShow()) item->PlayNewQuestAnimation();
}

// Ends a paid row's time in the list. It is disabled and cut off from its listeners before it goes
// back to the pool; otherwise its next use would still report to this one.
void QuestListController::HideCompleted(IJournalItem& item) {
  item.SetEnable(false);
  item.Unsubscribe();
  _hides.erase(&item);
  // Removed from the list before the pool gets it, so no later SetEnable or Clear touches a row
  // that may already serve another quest.
  std::erase(_items, &item);
  _questItemStorage.ReturnItem(item);
  if (--_waitCompliteAnimation <= 0) Reveal();
}

// Returns the rows without waiting for any animation. A copy is walked, and the list and its
// subscriptions are emptied once all the rows are back in the pool.
void QuestListController::Clear() {
  const std::vector<IJournalItem*> items = _items;
  for (IJournalItem* item : items) {
    item->SetEnable(false);
    item->Unsubscribe();
    _questItemStorage.ReturnItem(*item);
  }
  _hides.clear();
  _items.clear();
}

void QuestListController::SetEnable(bool enable) {
  for (IJournalItem* item : _items) item->SetEnable(enable);
}

// Rows go back to the pool here, so the next showing of the tab has to build the list again.
void QuestListController::Hide() {
  SetEnable(false);
  Clear();
}

// Rebuilds the list from the provider's current models. The rows in use go back to the pool first,
// so the loop below can take the same ones again.
void QuestTaskShowController::Show() {
  const std::vector<QuestItemViewDataModel> models = _questDataProvider.GetList();
  _questListController.Clear();
  std::int32_t index = 0;
  for (const QuestItemViewDataModel& model : models) {
    bool observed = false;
    if (model.IsNewQuest) {
      // A new quest is animated in only the first time this controller meets it. If quest 7 is
      // new, the first build records its id and leaves observed false; the next build finds the id
      // and shows the row outright.
      if (std::find(_observedQuests.begin(), _observedQuests.end(), model.Id) != _observedQuests.end())
        observed = true;
      else
        _observedQuests.push_back(model.Id);
    }
    IJournalItem* item = _questItemStorage.GetAvailableItem(EQuestItemType::Quest);
    // The factory is asked only when the pool is empty, so the number of rows grows to the longest
    // list needed and is then reused.
    if (!item) item = _questItemViewFactory.Create(EQuestItemType::Quest);
    // A row that cannot be made is left out and takes no place: if the second of three fails, the
    // others get indexes 0 and 1.
    if (!item) continue;
    // The model goes in before Add, which asks the row whether its quest is new or complete.
    item->SetModel(model);
    _questListController.Add(*item, index++, observed);
    // Marks the row as shown. Otherwise Reveal, run by the Add of the following rows, would find
    // it hidden and schedule its animation again.
    item->Show();
  }
}

// The parts bound through BindChild are required. The Days text alone is optional, which is why
// SetDaysText checks for it and the texts of the ended panel are set directly.
void QuestsWindowContainerView::BindView(std::string_view templateName) {
  _progressBarView =
      &engine::BindChildComponent<ui::RewardProgressBarView>(Owner(), "DayProgress/ProgressBar", templateName);
  _taskScrollRoot = &engine::BindChild(Owner(), "TaskScroll", templateName);
  _questsRoot = &engine::BindChild(Owner(), "TaskScroll/Quests", templateName);
  _advertismentRoot = &engine::BindChild(Owner(), "Advertisment", templateName);
  if (engine::GameObject* days = Owner().Find("Days")) _daysText = days->GetComponent<engine::UiText>();
  _dayProgressRoot = &engine::BindChild(Owner(), "DayProgress", templateName);
  _endDayPanel = &engine::BindChild(Owner(), "EndDay", templateName);
  _questsEndedPanel = &engine::BindChild(Owner(), "QuestsEnded", templateName);
  _questsEndedHeaderText = &engine::BindChildComponent<engine::UiText>(Owner(), "QuestsEnded/Header", templateName);
  _questsEndedDescriptionText =
      &engine::BindChildComponent<engine::UiText>(Owner(), "QuestsEnded/Description", templateName);
}

void QuestsWindowContainerView::SetDaysText(const std::string& text) {
  if (_daysText) _daysText->SetText(text);
}

void QuestsWindowContainerView::SetQuestEndedHeaderText(const std::string& text) {
  _questsEndedHeaderText->SetText(text);
}

void QuestsWindowContainerView::SetQuestEndedDescriptionText(const std::string& text) {
  _questsEndedDescriptionText->SetText(text);
}

QuestWindowContainer::QuestWindowContainer(
    ui::LazyView<QuestsWindowContainerView>& view, IQuestListController& questListController,
    IRewardProgressBarBuilder& progressBarBuilder, IQuestProgressBarBehaviour& progressBar,
    config::IContentLimitDataProvider& contentLimit, contracts::ILocalization& localization,
    IQuestComplitedProvider& questCompleted, IQuestDatabase& questDatabase, IQuestStorage& questStorage,
    IDayStateStorage& dayStateStorage, IQuestTaskShowController& taskShowController,
    IQuestAdShowController* adShowController)
    : _view(view),
      _questListController(questListController),
      _progressBarBuilder(progressBarBuilder),
      _progressBar(progressBar),
      _contentLimit(contentLimit),
      _localization(localization),
      _questCompleted(questCompleted),
      _questDatabase(questDatabase),
      _questStorage(questStorage),
      _dayStateStorage(dayStateStorage),
      _taskShowController(taskShowController),
      _adShowController(adShowController) {}

// The content ends at a quest id set by the content limit, not at the last quest in the database.
bool QuestWindowContainer::ContentExhausted() const {
  return _questCompleted.IsQuestComplited(_contentLimit.LastQuestId());
}

// Fills the tab in one of two ways: with the day's progress and its quest rows, or, once the
// content is used up, with the panel that says so. The panels are switched both ways each time,
// because the same view is reused at every opening.
void QuestWindowContainer::Show() {
  QuestsWindowContainerView& view = _view.Get();
  view.Show();
  // Has to precede the task controller's Show, as each row is placed under this parent when it is
  // added.
  _questListController.SetParent(view.QuestsParent());
  _progressBarBuilder.Build(view.ProgressBar());
  view.ProgressBar().SetTitle(_localization.Get(DayText) + " " + std::to_string(_dayStateStorage.DayNumber()));
  const bool exhausted = ContentExhausted();
  view.TaskScrollRoot()->SetActive(!exhausted);
  view.AdvertismentParent()->SetActive(!exhausted);
  // True when at most one quest remains: with 10 in the database, 9 passed is enough and 8 is not.
  // The signed 64-bit casts matter for an empty database, where the right side is -1 instead of
  // wrapping to a huge number.
  const bool lastQuest = static_cast<std::int64_t>(_questStorage.GetQuestsPassed().size()) >=
                         static_cast<std::int64_t>(_questDatabase.Count()) - 1;
  view.EndDayPanel()->SetActive(lastQuest);
  view.ProgressBar().Owner().SetActive(!lastQuest);
  if (lastQuest) _progressBar.HideAllRewards();
  // Nothing is left to list, so the tab returns before any row is made.
  if (exhausted) {
    view.QuestsEndedPanel()->SetActive(true);
    view.DayProgressRoot()->SetActive(false);
    view.SetQuestEndedHeaderText(_localization.Get("UI/NO_QUESTS_HEADER"));
    view.SetQuestEndedDescriptionText(_localization.Get("UI/NO_QUESTS_DESCRIPTION"));
    return;
  }
  view.QuestsEndedPanel()->SetActive(false);
  view.DayProgressRoot()->SetActive(true);
  _taskShowController.Show();
  if (_adShowController) _adShowController->Show();
  // Rows come out of the pool disabled, and this is where they are enabled, unless a reward is
  // waiting. The answer may come after the tab is gone, so the lifetime handle is checked before
  // this object is touched.
  _progressBar.IsHaveReward([this, alive = _lifetime.Watch()](bool waits) {
    if (alive) _questListController.SetEnable(!waits);
  });
  // Undoes the lock that a tap on a task puts on the progress bar.
  _progressBar.UnLockProgressBar();
}

// Runs once the journal is open. A waiting reward is shown first and the bar is not updated in
// that case; with the content used up and no reward waiting, neither happens.
void QuestWindowContainer::Appear() {
  _progressBar.IsHaveReward([this, alive = _lifetime.Watch()](bool waits) {
    if (!alive) return;
    if (waits)
      _progressBar.ShowRewards();
    else if (!ContentExhausted())
      _progressBar.UpdateProgressBar();
  });
}

void QuestWindowContainer::Hide() {
  _questListController.Hide();
  // TryGet leaves a view that was never made unmade.
  if (QuestsWindowContainerView* view = _view.TryGet()) view->Hide();
}

// ---- the items ----

void QuestItemTaskView::BindView(std::string_view templateName) {
  _icon = OptionalChildComponent<engine::UiImage>(Owner(), "Icon");
  _singleContent = &engine::BindChild(Owner(), "Single", templateName);
  _multipleContent = &engine::BindChild(Owner(), "Multiple", templateName);
  _textTitle = &engine::BindChildComponent<engine::UiText>(Owner(), "Single/Title", templateName);
  _multiTaskText = &engine::BindChildComponent<engine::UiText>(Owner(), "Multiple/Title", templateName);
  _degreeText = &engine::BindChildComponent<engine::UiText>(Owner(), "Multiple/Degree", templateName);
  activeButtonObject = &engine::BindChild(Owner(), "Button", templateName);
  _button = &engine::BindChildComponent<engine::Button>(Owner(), "Button", templateName);
  _textButton = OptionalChildComponent<engine::UiText>(Owner(), "Button/Text");
  _starCount = &engine::BindChildComponent<engine::UiText>(Owner(), "Button/StarCount", templateName);
  _star = OptionalChild(Owner(), "Button/LandedStar");
  if (_star) {
    _starAnimation = _star->GetComponent<engine::ClipPlayer>();
    _starRectTransform = _star->GetComponent<engine::RectTransform>();
  }
  completedButtonObject = &engine::BindChild(Owner(), "Completed", templateName);
  if (engine::GameObject* points = OptionalChild(Owner(), "BezierPoints"))
    for (const auto& point : points->Children()) _bezierPoints.push_back(point.get());
  _animation = Owner().GetComponent<engine::ClipPlayer>();
  _buttonAnimation = activeButtonObject->GetComponent<engine::ClipPlayer>();
  _layoutElement = Owner().GetComponent<engine::RectTransform>();
  // The row's height as designed, remembered because HideView has to put it back before the row is
  // used again.
  if (_layoutElement) _startHeight = _layoutElement->SizeDelta().y;
  _click = _button->OnClick.Subscribe([this] { OnButtonClick.Raise(); });
}

// Must come before the view is shown, or its texts stay unset. The atlas, the animator and the
// targets may be null; the others are taken by reference and must outlive the view.
void QuestItemTaskView::Initialize(contracts::ILocalization& localization,
                                   contracts::IFetchablesAtlasedController* atlas, app::IFiberManager& fibers,
                                   economy::IRewardItemAnimator* animator,
                                   economy::IRewardItemTargetController* targets) {
  _localization = &localization;
  _atlas = atlas;
  _fibers = &fibers;
  _animator = animator;
  _targets = targets;
}

void QuestItemTaskView::RefreshButtons() {
  if (!_model) return;
  const bool complete = _model->IsCompliteQuest();
  activeButtonObject->SetActive(!complete);
  completedButtonObject->SetActive(complete);
}

// Takes a copy of the model, as the caller's lives only for the list build. The icon, the layout
// and the count are set here; the title, the button's text and the price wait for ShowView.
void QuestItemTaskView::SetModel(const QuestItemViewDataModel& model) {
  _model = model;
  // The icon is loaded only when it differs from the one held. The old one is released first, so
  // the view holds at most one sprite reference at a time.
  if (_icon && _atlas && !model.IconReference.IsEmpty() && !(model.IconReference == _loadedIcon)) {
    if (!_loadedIcon.IsEmpty()) _atlas->Unload(_loadedIcon);
    _loadedIcon = model.IconReference;
    // Loading may finish after the row is destroyed; the weak reference then yields null and the
    // sprite is dropped.
    engine::WeakRef<engine::UiImage> icon = Owner().Weak(_icon);
    _atlas->Load(_loadedIcon, [icon](const std::string& sprite) {
      if (auto* image = icon.Get()) image->SetSprite(sprite);
    });
  }
  // The two conditions are exact opposites, so one layout is always on. A count of 0 or 1 uses the
  // single one; with 3 tasks and 1 paid, the multiple one shows 1/3.
  _singleContent->SetActive(model.TaskCount < 2);
  _multipleContent->SetActive(model.TaskCount > 1);
  RefreshButtons();
  if (model.TaskCount >= 2)
    _degreeText->SetText(std::to_string(model.TaskPassed) + "/" + std::to_string(model.TaskCount));
}

void QuestItemTaskView::ShowView() {
  if (_model && _localization) {
    // Has to choose by the same rule as SetModel, or the title would go to the layout that is
    // switched off.
    engine::UiText* title = _model->TaskCount < 2 ? _textTitle : _multiTaskText;
    title->SetText(_localization->Get(std::string(LocalizationKey) + _model->Title));
    SetTextIf(_textButton, _localization->Get(_model->ButtonText));
    _starCount->SetText(std::to_string(_model->TaskPrice));
  }
  RefreshButtons();
  Owner().SetActive(true);
}

// Undoes what the clips may have left behind, namely the star, the height and the button's scale,
// because the same view returns from the pool for another quest.
void QuestItemTaskView::HideView() {
  SetActiveIf(_star, false);
  if (_layoutElement) _layoutElement->SetSizeDelta({_layoutElement->SizeDelta().x, _startHeight});
  activeButtonObject->GetTransform().localScale = {1.0f, 1.0f, 1.0f};
  Owner().SetActive(false);
}

void QuestItemTaskView::PlayAppear() {
  // The object is made active and given its texts before its clips start.
  ShowView();
  if (_animation) _animation->Play();
  if (_buttonAnimation) _buttonAnimation->Play();
}

// Ending the lifetime makes suspended routines stop at their next check. The last icon is then
// released, which balances the load in SetModel.
void QuestItemTaskView::OnDestroy() {
  _lifetime.End();
  if (_atlas && !_loadedIcon.IsEmpty()) _atlas->Unload(_loadedIcon);
  _loadedIcon = {};
}

// The hide of a paid row starts from the object being enabled. The flag is cleared first, so
// enabling the row again later does not start a second hide.
void QuestItemTaskView::OnEnable() {
  if (!_waitEnable || !_fibers) return;
  _waitEnable = false;
  RefreshButtons();
  (void)_fibers->StartFiber(HideRoutine());
}

namespace {

// Back to the start of whatever clip plays, as the hide begins from the item's rest pose.
void RewindClips(engine::ClipPlayer* player) {
  if (!player) return;
  for (const std::string& clip : player->ClipNames())
    if (player->IsPlaying(clip)) player->Play(clip);
}

}  // namespace

engine::Routine QuestItemTaskView::HideRoutine() {
  const engine::LifetimeToken::Handle alive = _lifetime.Watch();
  // Points into the routine's own frame, which stays in place while the routine is suspended, so
  // the wait below can check the view's lifetime through it.
  const engine::LifetimeToken::Handle* watched = &alive;
  RewindClips(_animation);
  co_await engine::NextFrame{};
  if (!alive) co_return;
  if (_animation && _animation->HasClip("ItemQuest_hide")) _animation->Play("ItemQuest_hide");
  co_await engine::WaitForSeconds{WaitEnableTime};
  engine::ClipPlayer* const* animation = &_animation;
  // After the fixed pause this waits for any clip that is still running, so the longer of the two
  // decides. Alive is tested first, because the animation pointer lies inside the view and may not
  // be read once the view is gone.
  co_await engine::WaitWhile(
      [watched, animation] { return watched->Alive() && *animation && (*animation)->IsPlaying(); });
  if (!alive) co_return;
  // The row is back at its rest state before anyone is told. The event then travels through the
  // row's controller to QuestListController::HideCompleted, which returns the row to the pool.
  HideView();
  OnHideAnimationComplited.Raise();
}

engine::Vec3 QuestItemTaskView::ButtonPosition() const { return WorldOf(*activeButtonObject); }

void QuestItemTaskView::PlayCurrencyFlyAnimation(std::int32_t count) {
  if (count <= 0) {
    // A free task: nothing to fly, so nothing would ever land and end the payment.
    OnAllCurrencyFlyDone.Raise();
    return;
  }
  // Set before the first star leaves, as each landing counts it down. Subscribing before the
  // flight also means that no landing is missed.
  _currencyToFly = count;
  if (_animator)
    _itemAnimationFinish = _animator->OnItemAnimationFinish.Subscribe(
        [this](economy::ECurrencyType, std::int32_t) { OnItemAnimationFinish(); });
  if (_fibers) (void)_fibers->StartFiber(FlyRoutine(count));
}

// Sends one star from the player's star counter to this row's button; its landing comes back
// through OnItemAnimationFinish.
void QuestItemTaskView::Fly() {
  OnCurrencyFlyStart.Raise();
  if (!_animator) {
    // Nobody to fly it: the star lands at once.
    OnItemAnimationFinish();
    return;
  }
  economy::RewardItemAnimationData flight;
  flight.Type = economy::ECurrencyType::Star;
  flight.Quantity = 0;
  // Without a target controller the flight starts from the origin.
  flight.StartPosition = _targets ? _targets->GetTargetPosition(economy::ECurrencyType::Star) : engine::Vec3{};
  flight.EndPosition = ButtonPosition();
  if (_starRectTransform)
    flight.StartSize = _starRectTransform->HasLayout() ? _starRectTransform->Size() : _starRectTransform->LayoutSize();
  flight.ReverseFly = true;
  // The template holds only the inner points of the curve, so the ends are added here: two points
  // give a path of four. With none, the list stays empty and the path is left to the animator.
  if (!_bezierPoints.empty()) {
    flight.BezierPoints.push_back(flight.StartPosition);
    for (const engine::GameObject* point : _bezierPoints) flight.BezierPoints.push_back(WorldOf(*point));
    flight.BezierPoints.push_back(flight.EndPosition);
  }
  _animator->Animate(flight);
}

engine::Routine QuestItemTaskView::FlyRoutine(std::int32_t count) {
  const engine::LifetimeToken::Handle alive = _lifetime.Watch();
  for (std::int32_t star = 0; star < count; ++star) {
    // Checked before each star, since the row may be destroyed or hidden during the pause; no
    // further star is then sent.
    if (!alive || !Owner().ActiveInHierarchy()) co_return;
    Fly();
    co_await engine::WaitForSeconds{NextCurrencyFly};
  }
}

// Counts the landings. For a price of 3, the first two leave 2 and 1 and play the tap clip; the
// third leaves 0, plays the hide clip and goes on to end the payment.
void QuestItemTaskView::OnItemAnimationFinish() {
  SetActiveIf(_star, true);
  if (_starAnimation) _starAnimation->Play();
  --_currencyToFly;
  if (_currencyToFly > 0) {
    if (_buttonAnimation && _buttonAnimation->HasClip("TaskButton_tap")) _buttonAnimation->Play("TaskButton_tap");
    return;
  }
  if (_buttonAnimation && _buttonAnimation->HasClip("TaskButton_hide")) _buttonAnimation->Play("TaskButton_hide");
  // With fibers, the payment is reported after the closing clips; without them there is nothing to
  // wait with, so it is reported at once.
  if (_fibers)
    (void)_fibers->StartFiber(FinishRoutine());
  else {
    _itemAnimationFinish.Reset();
    OnAllCurrencyFlyDone.Raise();
  }
}

engine::Routine QuestItemTaskView::FinishRoutine() {
  const engine::LifetimeToken::Handle alive = _lifetime.Watch();
  const engine::LifetimeToken::Handle* watched = &alive;
  co_await engine::NextFrame{};
  if (!alive) co_return;
  engine::ClipPlayer* const* star = &_starAnimation;
  engine::ClipPlayer* const* button = &_buttonAnimation;
  // Waits for both the star's and the button's clip. The lifetime comes first in the condition,
  // for the other two pointers lead into the view.
  co_await engine::WaitWhile([watched, star, button] {
    return watched->Alive() && ((*star && (*star)->IsPlaying()) || (*button && (*button)->IsPlaying()));
  });
  // If another payment has begun during the wait, stars are in flight again and the report is left
  // to that payment's own finish.
  if (!alive || _currencyToFly > 0) co_return;
  // The row stops listening to the animator before it reports, so whatever the payment sets flying
  // next is not counted here.
  _itemAnimationFinish.Reset();
  OnAllCurrencyFlyDone.Raise();
}

const std::string& QuestItemTaskView::TitleText() const {
  // Follows ShowView's choice of layout; before any model is set it reads the single title.
  return (_model && _model->TaskCount > 1 ? _multiTaskText : _textTitle)->Text();
}
const std::string& QuestItemTaskView::PriceText() const { return _starCount->Text(); }
bool QuestItemTaskView::ShowsCompleted() const { return completedButtonObject->ActiveSelf(); }
bool QuestItemTaskView::ShowsMultiple() const { return _multipleContent->ActiveSelf(); }

// Joins one row's view to the payment. The view is held weakly because it may be destroyed before
// this controller; every use therefore checks it.
QuestItemTaskViewController::QuestItemTaskViewController(
    QuestItemTaskView& view, contracts::ICommonAudioController& audio, economy::ICurrencyStorage& currencyStorage,
    ui::IScreenTouchBlocker* screenTouchBlocker, IQuestProgressBarBehaviour& progressBar, app::IFiberManager* fibers,
    contracts::IFetchableTaskBlocker* taskBlocker)
    : _view(view.Owner().Weak(&view)),
      _audio(audio),
      _currencyStorage(currencyStorage),
      _screenTouchBlocker(screenTouchBlocker),
      _progressBar(progressBar),
      _fibers(fibers),
      _taskBlocker(taskBlocker) {
  // A real tap takes the same path as a call to Activate, with the same checks.
  _viewEvents += view.OnButtonClick.Subscribe([this] { Activate(); });
  _viewEvents += view.OnCurrencyFlyStart.Subscribe([this] { _audio.PlaySound(contracts::ECommonAudio::SPENT_STAR); });
  // The stars have landed: input is given back first, then the task is paid, so whatever OnExecute
  // opens can be touched.
  _viewEvents += view.OnAllCurrencyFlyDone.Subscribe([this] {
    if (_screenTouchBlocker) _screenTouchBlocker->BlockInput(false);
    if (_model && _model->OnExecute) _model->OnExecute();
  });
  _viewEvents += view.OnHideAnimationComplited.Subscribe([this] { OnHideAnimationComplited.Raise(); });
}

engine::Vec3 QuestItemTaskViewController::ButtonPosition() const {
  QuestItemTaskView* view = _view.Get();
  return view ? view->ButtonPosition() : engine::Vec3{};
}

void QuestItemTaskViewController::SetModel(const IQuestItemDataModel& model) {
  // A model of another kind is ignored, and the row keeps the one it had.
  const auto* task = dynamic_cast<const QuestItemViewDataModel*>(&model);
  if (!task) return;
  _model = *task;
  if (QuestItemTaskView* view = _view.Get()) view->SetModel(*task);
}

void QuestItemTaskViewController::SetParent(engine::GameObject* parent, std::int32_t siblingIndex) {
  if (QuestItemTaskView* view = _view.Get()) PlaceJournalItem(view->Owner(), parent, siblingIndex);
}

// Starts a payment; the task itself is paid when the stars have landed. A row that is disabled,
// has no model or is already complete does nothing, and a waiting reward stops the payment as
// well.
void QuestItemTaskViewController::Activate() {
  if (!_enabled || !_model || _model->IsCompliteQuest()) return;
  _progressBar.LockProgressBar();
  // Read before the question is asked, since the answer may come later; the check and the flight
  // then use the same price.
  const std::int32_t price = _model->TaskPrice;
  _progressBar.IsHaveReward([this, price, alive = _lifetime.Watch()](bool waits) {
    if (!alive || waits || !_model) return;
    if (!_currencyStorage.HaveCurrency(economy::ECurrencyType::Star, price)) {
      // Too few stars: the executor runs at once, with no flight, and the shortage is left for it
      // to handle.
      if (_model->OnExecute) _model->OnExecute();
      return;
    }
    // The day's content still downloading: the gate shows its dialog and no star flies.
    if (_taskBlocker && _taskBlocker->GetBlock(_model->Id)) return;
    _audio.PlaySound(contracts::ECommonAudio::TAP);
    // Must come before the flight. A price of 0 raises OnAllCurrencyFlyDone inside the next call,
    // and its handler unblocks input; blocking afterwards would leave the screen blocked.
    if (_screenTouchBlocker) _screenTouchBlocker->BlockInput(true);
    if (QuestItemTaskView* view = _view.Get()) view->PlayCurrencyFlyAnimation(price);
  });
}

void QuestItemTaskViewController::Show() {
  _isShow = true;
  if (QuestItemTaskView* view = _view.Get()) view->ShowView();
}

void QuestItemTaskViewController::Hide() {
  _isShow = false;
  if (QuestItemTaskView* view = _view.Get()) view->HideView();
}

void QuestItemTaskViewController::PlayCompliteAnimation() {
  QuestItemTaskView* view = _view.Get();
  if (!view) return;
  view->SetCompletedMark();
  // Already shown by the same Add: the hide starts now rather than at a later showing.
  if (view->Owner().ActiveInHierarchy()) {
    // Switching the object off and on calls OnEnable, which is where the hide routine starts.
    view->Owner().SetActive(false);
    view->Owner().SetActive(true);
  }
}

void QuestItemTaskViewController::PlayNewQuestAnimation() {
  if (!_view.Get()) return;
  // Revealed a moment later, once the list has laid the item out.
  if (!_fibers) {
    _view.Get()->PlayAppear();
    return;
  }
  // The callback keeps a weak view and a lifetime handle instead of this object, so either may be
  // gone when the delay ends.
  _fibers->StartAfterTimeout(RevealDelay, [view = _view, alive = _lifetime.Watch()] {
    if (!alive) return;
    if (QuestItemTaskView* shown = view.Get()) shown->PlayAppear();
  });
}

// Ending the lifetime silences answers still on their way, such as a reward check or a delayed
// reveal.
void QuestItemTaskViewController::Dispose() {
  _lifetime.End();
  _viewEvents.Clear();
  OnHideAnimationComplited.Clear();
}

QuestItemViewFactory::QuestItemViewFactory(
    TaskViewFactory taskViews, contracts::ILocalization& localization, contracts::IFetchablesAtlasedController* atlas,
    economy::ICurrencyStorage& currencyStorage, app::IFiberManager& fibers, economy::IRewardItemAnimator* animator,
    economy::IRewardItemTargetController* targets, ui::IScreenTouchBlocker* screenTouchBlocker,
    IQuestProgressBarBehaviour& progressBar, contracts::ICommonAudioController& audio, AdViewFactory adViews,
    contracts::IFetchableTaskBlocker* taskBlocker, QuestTaskCompliteViewFactory markViews)
    : _taskViews(std::move(taskViews)),
      _localization(localization),
      _atlas(atlas),
      _currencyStorage(currencyStorage),
      _fibers(fibers),
      _animator(animator),
      _targets(targets),
      _screenTouchBlocker(screenTouchBlocker),
      _progressBar(progressBar),
      _audio(audio),
      _adViews(std::move(adViews)),
      _taskBlocker(taskBlocker),
      _markViews(std::move(markViews)) {}

// Makes a new item at each call and keeps it. The pointer handed out stays valid as long as the
// factory does, so the list and the pool may hold it without owning it.
IJournalItem* QuestItemViewFactory::Create(EQuestItemType type) {
  if (type == EQuestItemType::Ad) {
    QuestItemAdView* view = _adViews ? _adViews() : nullptr;
    // No ad view, or no way to make one, means no ad item; callers have to expect null.
    if (!view) return nullptr;
    view->Initialize(_localization);
    _adItems.push_back(std::make_unique<QuestItemAdViewController>(*view));
    return _adItems.back().get();
  }
  if (type != EQuestItemType::Quest) return nullptr;
  QuestItemTaskView* view = _taskViews ? _taskViews() : nullptr;
  if (!view) return nullptr;
  // The view gets its services before a controller is attached and before any model reaches it.
  view->Initialize(_localization, _atlas, _fibers, _animator, _targets);
  _items.push_back(std::make_unique<QuestItemTaskViewController>(*view, _audio, _currencyStorage, _screenTouchBlocker,
                                                                 _progressBar, &_fibers, _taskBlocker));
  return _items.back().get();
}

// The items are disposed but not destroyed, so pointers still held by the pool keep pointing at
// existing objects.
void QuestItemViewFactory::Dispose() {
  for (auto& item : _items) item->Dispose();
  for (auto& item : _adItems)
    if (auto* disposable = dynamic_cast<engine::IDisposable*>(item.get())) disposable->Dispose();
}

// ---- the main screen's button ----

void QuestsPanelView::BindView(std::string_view) {
  if (auto* button = Owner().GetComponent<engine::Button>())
    _buttonClick = button->OnClick.Subscribe([this] { OnButtonClick(); });
  _highLight = OptionalChild(Owner(), "HighLight");
}

engine::Vec3 QuestsPanelView::Position() const { return WorldOf(Owner()); }

void QuestsPanelView::SetHighlight(bool value) { SetActiveIf(_highLight, value); }

bool QuestsPanelView::IsHighlighted() const { return _highLight && _highLight->ActiveSelf(); }

QuestPanel::QuestPanel(QuestsPanelView& view, ui::IPanelAttachSettingsProvider& attachSettings,
                       economy::ICurrencyStorage& currencyStorage, IQuestDataProvider& questDataProvider,
                       IQuestComplitedProvider& questCompleted, ui::IUiController& uiController,
                       config::IContentLimitDataProvider& contentLimit, IQuestController& questController,
                       ITouchController* touchController, app::IContextSwitcherController* contextSwitcher)
    : AbstractPanel(&view, attachSettings),
      _view(view.Owner().Weak(&view)),
      _currencyStorage(currencyStorage),
      _questDataProvider(questDataProvider),
      _questCompleted(questCompleted),
      _uiController(uiController),
      _contentLimit(contentLimit),
      _questController(questController),
      _touchController(touchController) {
  // Held from construction to Dispose, so the highlight follows the star balance even while the
  // panel is hidden. Other currencies do not affect it.
  _currency = _currencyStorage.OnChange.Subscribe([this](economy::ECurrencyType type, std::int32_t, std::int32_t) {
    if (type == economy::ECurrencyType::Star) UpdateView();
  });
  // The room event's scene has a journal of its own: this button steps aside there.
  if (contextSwitcher)
    _sceneSwitch = contextSwitcher->OnAfterSwitch.Subscribe([this, contextSwitcher](float) {
      QuestsPanelView* panelView = _view.Get();
      if (contextSwitcher->CurrentScene() != app::ESceneType::MetaRoom || !panelView) return;
      Hide();
      panelView->Owner().SetActive(false);
    });
}

engine::Vec3 QuestPanel::Position() const {
  QuestsPanelView* view = _view.Get();
  return view ? view->Position() : engine::Vec3{};
}

// Lit when a quest can be completed and the content has not run out. The limit is checked first,
// so once the last quest is done the provider is not asked.
void QuestPanel::UpdateView() {
  QuestsPanelView* view = _view.Get();
  if (!view) return;
  const bool highlight =
      !_questCompleted.IsQuestComplited(_contentLimit.LastQuestId()) && _questDataProvider.HasQuestsToComplete();
  view->SetHighlight(highlight);
}

// Opening the journal puts the light out; leaving it for another window works the light out
// afresh, since the player may have spent stars there. Other switches change nothing.
void QuestPanel::OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) {
  if (newWindow == ui::EWindowType::Journal) {
    if (QuestsPanelView* view = _view.Get()) view->SetHighlight(false);
    return;
  }
  if (oldWindow == ui::EWindowType::Journal) UpdateView();
}

// Clicks and day resets are heard only while the panel is shown; OnBeforeHide drops both
// subscriptions.
void QuestPanel::OnBeforeShow() {
  _dayReset = _questController.OnDayReset.Subscribe([this] { UpdateView(); });
  if (QuestsPanelView* view = _view.Get()) _viewClick = view->OnClick.Subscribe([this] { Click(); });
}

void QuestPanel::OnBeforeHide() {
  _dayReset.Reset();
  _viewClick.Reset();
}

void QuestPanel::Click() {
  // Taps are ignored while touch is switched off. Without a touch controller there is nothing to
  // ask and the tap goes through.
  if (_touchController && !_touchController->IsEnabled()) return;
  _onClick.Raise(*this);
  _uiController.OpenSingle(ui::EWindowType::Journal);
}

// Also drops the subscriptions made in OnBeforeShow, as the panel may be disposed while it is
// still on screen.
void QuestPanel::Dispose() {
  _onClick.Clear();
  _currency.Reset();
  _sceneSwitch.Reset();
  _dayReset.Reset();
  _viewClick.Reset();
}

}  // namespace meta
