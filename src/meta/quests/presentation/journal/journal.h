#pragma once
// The journal of the home scene: a window with tabs, of which the Quests tab lists the
// day's open quests with their current task, its star price and a button that pays it;
// the day's progress bar above the list; the journal button of the main screen, lit
// while a task can be paid.
//
// Sections:
//   tabs                      the tab strip's buttons, the window containers behind them
//   the window                the journal window that opens a tab's container
//   the list                  the Quests tab: its list, the task shown, its container
//   the items                 one quest's row: its task, price and pay button; the factory
//   the main screen's button  the journal button, lit while a task can be paid

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/fibers.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/scene/scene.h"
#include "meta/quests/journal_services.h"
#include "meta/quests/presentation/journal/quest_task_mark.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/panel_base.h"
#include "ui/windows/template_view.h"
#include "ui/windows/window_base.h"

namespace engine {
class Button;
class ClipPlayer;
class RectTransform;
class TemplateLibrary;
class UiImage;
class UiText;
}  // namespace engine
namespace contracts {
class ICommonAudioController;
class IFetchableTaskBlocker;
class IFetchablesAtlasedController;
class ILocalization;
}  // namespace contracts
namespace economy {
class ICurrencyStorage;
class IRewardItemAnimator;
class IRewardItemTargetController;
}  // namespace economy
namespace config {
class IContentLimitDataProvider;
}
namespace app {
class IContextSwitcherController;
}
namespace ui {
class IScreenTouchBlocker;
class RewardProgressBarView;
}  // namespace ui

namespace meta {

class IQuestAdShowController;
class IQuestComplitedProvider;
class IQuestController;
class QuestItemAdView;
class IQuestDataProvider;
class IQuestDatabase;
class IQuestProgressBarBehaviour;
class IQuestStorage;
class IDayStateStorage;
class IRewardProgressBarBuilder;
class ITouchController;

enum class EJournalNavigationButtonState : std::int32_t { None = 0, Enabled = 1, Disabled = 2, Selected = 3 };

// ---- tabs ----

// Template component "JournalNavigatorButtonView" {"type": <EJournalWindowType>}: a Button
// on its object, children "Enabled", "Disabled", "Selected" and "Notify".
class JournalNavigatorButtonView : public engine::Component {
 public:
  engine::Event<> OnClick;
  void SetType(EJournalWindowType type) { _type = type; }
  EJournalWindowType NavigateType() const { return _type; }
  void BindView(std::string_view templateName);
  void SetState(EJournalNavigationButtonState state);
  EJournalNavigationButtonState State() const { return _state; }
  void SetNotify(bool value);

 private:
  EJournalWindowType _type = EJournalWindowType::Quests;
  EJournalNavigationButtonState _state = EJournalNavigationButtonState::None;
  engine::Button* _buttonNavigate = nullptr;
  engine::GameObject* _enabled = nullptr;
  engine::GameObject* _disabled = nullptr;
  engine::GameObject* _selected = nullptr;
  engine::GameObject* _notifyIcon = nullptr;
  engine::Subscription _click;
};

// One tab button with its kind.
class JournalNavigateItem {
 public:
  explicit JournalNavigateItem(JournalNavigatorButtonView& button) : _buttonNavigate(&button) {}
  EJournalWindowType NavigateType() const { return _buttonNavigate->NavigateType(); }
  void Listen(std::function<void(EJournalWindowType)> callback);
  void Unlisten();
  void SetState(EJournalNavigationButtonState state) { _buttonNavigate->SetState(state); }
  JournalNavigatorButtonView& Button() const { return *_buttonNavigate; }

 private:
  JournalNavigatorButtonView* _buttonNavigate;
  std::function<void(EJournalWindowType)> _onNavigateClick;
  engine::Subscription _click;
};

// The strip of tab buttons: every JournalNavigatorButtonView among its children.
class JournalNavigateView {
 public:
  void Bind(engine::GameObject& strip, std::string_view templateName);
  std::vector<JournalNavigateItem>& JournalNavigateItems() { return _journalNavigateItems; }
  void Liten(const std::function<void(EJournalWindowType)>& onNavigateClick);
  void Unlisten();

 private:
  std::vector<JournalNavigateItem> _journalNavigateItems;
};

class IWindowContainerDatabase {
 public:
  virtual ~IWindowContainerDatabase() = default;
  virtual bool Has(EJournalWindowType type) const = 0;
  // The type must be present.
  virtual IWindowContainer& Get(EJournalWindowType type) const = 0;
};

class WindowContainerDatabase : public IWindowContainerDatabase {
 public:
  // Throws std::invalid_argument for two containers of one type.
  explicit WindowContainerDatabase(std::vector<IWindowContainer*> containers);
  bool Has(EJournalWindowType type) const override { return _containers.contains(type); }
  IWindowContainer& Get(EJournalWindowType type) const override;

 private:
  std::map<EJournalWindowType, IWindowContainer*> _containers;
};

class IJournalNavigate {
 public:
  virtual ~IJournalNavigate() = default;
  engine::Event<EJournalWindowType> OnNavigationClick;
  virtual void Hide() = 0;
  virtual void Show() = 0;
  virtual void Appear() = 0;
};

class JournalNavigate : public IJournalNavigate, public engine::IDisposable {
 public:
  static constexpr EJournalWindowType StartWindow = EJournalWindowType::Quests;

  // Listens to the view's buttons at once.
  JournalNavigate(contracts::ICommonAudioController& audio, IWindowContainerDatabase& containers,
                  JournalNavigateView& view);
  void Hide() override;
  // The Quests tab shown and its button selected; a tab whose feature the scene lacks
  // shows its button disabled.
  void Show() override;
  void Appear() override;
  void Dispose() override;

 private:
  void Click(EJournalWindowType type);
  void SetButtons(EJournalWindowType selected);

  contracts::ICommonAudioController& _audio;
  IWindowContainerDatabase& _containers;
  JournalNavigateView& _view;
  IWindowContainer* _active = nullptr;
};

class IJournalNavigateFactory {
 public:
  virtual ~IJournalNavigateFactory() = default;
  virtual std::unique_ptr<IJournalNavigate> Create(JournalNavigateView& view) = 0;
};

class JournalNavigateFactory : public IJournalNavigateFactory {
 public:
  JournalNavigateFactory(contracts::ICommonAudioController& audio, IWindowContainerDatabase& containers)
      : _audio(audio), _containers(containers) {}
  std::unique_ptr<IJournalNavigate> Create(JournalNavigateView& view) override {
    return std::make_unique<JournalNavigate>(_audio, _containers, view);
  }

 private:
  contracts::ICommonAudioController& _audio;
  IWindowContainerDatabase& _containers;
};

// ---- the window ----

// Children "ButtonClose", "ContainerParent" and "Navigation" (the tab strip).
class JournalWindowView : public ui::ButtonsWindowView {
 public:
  engine::Event<> OnClose;
  void BindView(std::string_view templateName);
  engine::GameObject* ContainerParent() const { return _containerParent; }
  JournalNavigateView& NavigateView() { return _journalNavigateView; }
  void Listen(std::function<void()> onClose);
  void Unlisten() { _close.Reset(); }

 private:
  engine::GameObject* _containerParent = nullptr;
  JournalNavigateView _journalNavigateView;
  engine::Subscription _close;
};

class JournalWindow : public ui::AbstractWindow, public IJournalWindow, public engine::IDisposable {
 public:
  // `designs`: the room event's tab, absent while the scene has none.
  JournalWindow(ui::LazyView<JournalWindowView>& view, IQuestWindowContainer& quests, IWindowContainer* designs,
                IJournalNavigateFactory& navigateFactory);
  ui::EWindowType Type() const override { return ui::EWindowType::Journal; }
  engine::GameObject* Parent() { return _view.Get().ContainerParent(); }
  IWindowContainer* CurrentContainer() const { return _current; }
  void Dispose() override;

 protected:
  void OnBeforeOpen() override;
  void OnViewsShown() override;
  void OnAfterOpen() override;
  void OnBeforeClose() override;
  void OnAfterClose() override;

 private:
  void NavigationClick(EJournalWindowType type);

  ui::LazyView<JournalWindowView>& _view;
  IQuestWindowContainer& _quests;
  IJournalNavigateFactory& _navigateFactory;
  std::unique_ptr<IJournalNavigate> _navigate;
  std::vector<IWindowContainer*> _containers;
  bool _initialized = false;
  bool _tabShown = false;
  bool _appearPending = false;
  IWindowContainer* _current = nullptr;
  engine::Subscription _navigation;
};

// ---- the list ----

class QuestListController : public IQuestListController {
 public:
  static constexpr std::size_t QuestItemsLimit = 4;

  explicit QuestListController(IQuestItemStorage& questItemStorage) : _questItemStorage(questItemStorage) {}
  void Add(IJournalItem& journalItem, std::int32_t index, bool isObserved) override;
  IJournalItem* GetFirstOrDefault() override { return _items.empty() ? nullptr : _items.front(); }
  bool IsAvailableToAdd() const override { return _items.size() < QuestItemsLimit; }
  void Clear() override;
  void SetParent(engine::GameObject* questsParent) override { _parent = questsParent; }
  void SetEnable(bool enable) override;
  void Hide() override;
  const std::vector<IJournalItem*>& Items() const { return _items; }

 private:
  void Reveal();
  void HideCompleted(IJournalItem& item);

  std::vector<IJournalItem*> _items;
  std::map<IJournalItem*, engine::Subscription> _hides;
  std::int32_t _waitCompliteAnimation = 0;
  engine::GameObject* _parent = nullptr;
  IQuestItemStorage& _questItemStorage;
};

class IQuestTaskShowController {
 public:
  virtual ~IQuestTaskShowController() = default;
  virtual void Show() = 0;
  virtual void BlockButtons() = 0;
  virtual void UnBlockButtons() = 0;
};

class QuestTaskShowController : public IQuestTaskShowController {
 public:
  QuestTaskShowController(IQuestDataProvider& questDataProvider, IQuestListController& questListController,
                          IQuestItemViewFactory& questItemViewFactory, IQuestItemStorage& questItemStorage)
      : _questDataProvider(questDataProvider),
        _questListController(questListController),
        _questItemViewFactory(questItemViewFactory),
        _questItemStorage(questItemStorage) {}
  void Show() override;
  void BlockButtons() override { _questListController.SetEnable(false); }
  void UnBlockButtons() override { _questListController.SetEnable(true); }

 private:
  IQuestDataProvider& _questDataProvider;
  IQuestListController& _questListController;
  IQuestItemViewFactory& _questItemViewFactory;
  IQuestItemStorage& _questItemStorage;
  // Shown as new once during the life of the scene.
  std::vector<std::int32_t> _observedQuests;
};

// Template component "QuestsWindowContainerView": children "ProgressBar" (a
// RewardProgressBarView), "TaskScroll" holding "TaskScroll/Quests" (the items' parent),
// "Advertisment" (the rewarded-video item's area), "DayProgress", "EndDay", "QuestsEnded"
// with "QuestsEnded/Header" and "QuestsEnded/Description", and, where the template has
// one, the text "Days".
class QuestsWindowContainerView : public engine::Component {
 public:
  void BindView(std::string_view templateName);
  engine::GameObject* QuestsParent() const { return _questsRoot; }
  engine::GameObject* TaskScrollRoot() const { return _taskScrollRoot; }
  engine::GameObject* AdvertismentParent() const { return _advertismentRoot; }
  ui::RewardProgressBarView& ProgressBar() const { return *_progressBarView; }
  engine::GameObject* QuestsEndedPanel() const { return _questsEndedPanel; }
  engine::GameObject* DayProgressRoot() const { return _dayProgressRoot; }
  engine::GameObject* EndDayPanel() const { return _endDayPanel; }
  void Show() { Owner().SetActive(true); }
  void Hide() { Owner().SetActive(false); }
  void SetParent(engine::GameObject* parent) { Owner().SetParent(parent, false); }
  void SetDaysText(const std::string& text);
  void SetQuestEndedHeaderText(const std::string& text);
  void SetQuestEndedDescriptionText(const std::string& text);

 private:
  ui::RewardProgressBarView* _progressBarView = nullptr;
  engine::GameObject* _questsRoot = nullptr;
  engine::GameObject* _taskScrollRoot = nullptr;
  engine::GameObject* _advertismentRoot = nullptr;
  engine::UiText* _daysText = nullptr;
  engine::GameObject* _questsEndedPanel = nullptr;
  engine::GameObject* _dayProgressRoot = nullptr;
  engine::GameObject* _endDayPanel = nullptr;
  engine::UiText* _questsEndedHeaderText = nullptr;
  engine::UiText* _questsEndedDescriptionText = nullptr;
};

// Two tabs kept for later, empty: the journal's window never shows them, but where their
// installers are part of the scene they are in the container database like any tab.
// Template components "MailWindowContainerView" and "FoodgramWindowContainerView".
class MailWindowContainerView : public engine::Component {};
class FoodgramWindowContainerView : public engine::Component {};

class IMailWindowContainer : public IWindowContainer {};
class IFoodgramWindowContainer : public IWindowContainer {};

template <typename TView, typename TInterface, EJournalWindowType Type>
class EmptyWindowContainer : public TInterface {
 public:
  explicit EmptyWindowContainer(ui::LazyView<TView>& view) : _view(view) {}
  EJournalWindowType WindowType() const override { return Type; }
  void SetParent(engine::GameObject* parent) override { _view.Get().Owner().SetParent(parent, false); }
  void Show() override { _view.Get().Owner().SetActive(true); }
  void Hide() override { _view.Get().Owner().SetActive(false); }
  void Appear() override {}

 private:
  ui::LazyView<TView>& _view;
};

class MailWindowContainer
    : public EmptyWindowContainer<MailWindowContainerView, IMailWindowContainer, EJournalWindowType::Mail> {
 public:
  using EmptyWindowContainer::EmptyWindowContainer;
};
class FoodgramWindowContainer
    : public EmptyWindowContainer<FoodgramWindowContainerView, IFoodgramWindowContainer, EJournalWindowType::Foodgram> {
 public:
  using EmptyWindowContainer::EmptyWindowContainer;
};

class QuestWindowContainer : public IQuestWindowContainer {
 public:
  static constexpr const char* DayText = "UI/PROGRESS_BAR_DAY";

  QuestWindowContainer(ui::LazyView<QuestsWindowContainerView>& view, IQuestListController& questListController,
                       IRewardProgressBarBuilder& progressBarBuilder, IQuestProgressBarBehaviour& progressBar,
                       config::IContentLimitDataProvider& contentLimit, contracts::ILocalization& localization,
                       IQuestComplitedProvider& questCompleted, IQuestDatabase& questDatabase,
                       IQuestStorage& questStorage, IDayStateStorage& dayStateStorage,
                       IQuestTaskShowController& taskShowController, IQuestAdShowController* adShowController);
  EJournalWindowType WindowType() const override { return EJournalWindowType::Quests; }
  void SetParent(engine::GameObject* parent) override { _view.Get().SetParent(parent); }
  void Show() override;
  void Hide() override;
  void Appear() override;
  void BlockButtons() override { _taskShowController.BlockButtons(); }
  void UnBlockButtons() override { _taskShowController.UnBlockButtons(); }

 private:
  bool ContentExhausted() const;

  ui::LazyView<QuestsWindowContainerView>& _view;
  IQuestListController& _questListController;
  IRewardProgressBarBuilder& _progressBarBuilder;
  IQuestProgressBarBehaviour& _progressBar;
  config::IContentLimitDataProvider& _contentLimit;
  contracts::ILocalization& _localization;
  IQuestComplitedProvider& _questCompleted;
  IQuestDatabase& _questDatabase;
  IQuestStorage& _questStorage;
  IDayStateStorage& _dayStateStorage;
  IQuestTaskShowController& _taskShowController;
  // Absent while the scene offers no rewarded video.
  IQuestAdShowController* _adShowController;
  engine::LifetimeToken _lifetime;
};

// ---- the items ----

// Template component "QuestItemTaskView": children "Icon" (UiImage), "Single" with
// "Single/Title", "Multiple" with "Multiple/Title" and "Multiple/Degree", "Button" (the
// pay Button, with "Button/Text", "Button/StarCount" and "Button/LandedStar", the star
// that shows and pops by its ClipPlayer's default clip as each paid star lands; its size
// is a flying star's start size), "Completed" (the mark) and optionally "BezierPoints",
// whose children are the waypoints of a star's flight. An optional ClipPlayer on the root
// plays its default clip to appear and "ItemQuest_hide" to leave; one on "Button" plays
// "TaskButton_tap" and "TaskButton_hide".
class QuestItemTaskView : public engine::Behaviour {
 public:
  static constexpr const char* LocalizationKey = "Quests/";
  static constexpr float WaitEnableTime = 0.5f;
  static constexpr float NextCurrencyFly = 0.5f;

  engine::Event<> OnButtonClick;
  engine::Event<> OnCurrencyFlyStart;
  engine::Event<> OnAllCurrencyFlyDone;
  engine::Event<> OnHideAnimationComplited;

  void BindView(std::string_view templateName);
  void Initialize(contracts::ILocalization& localization, contracts::IFetchablesAtlasedController* atlas,
                  app::IFiberManager& fibers, economy::IRewardItemAnimator* animator,
                  economy::IRewardItemTargetController* targets);
  void SetModel(const QuestItemViewDataModel& model);
  void ShowView();
  void HideView();
  void PlayAppear();
  void SetCompletedMark() { _waitEnable = true; }
  void PlayCurrencyFlyAnimation(std::int32_t count);
  engine::Vec3 ButtonPosition() const;
  bool IsCompletedMarkSet() const { return _waitEnable; }
  // Stars of the running payment not yet landed.
  std::int32_t CurrencyToFly() const { return _currencyToFly; }
  // What the player reads.
  const std::string& TitleText() const;
  const std::string& PriceText() const;
  bool ShowsCompleted() const;
  bool ShowsMultiple() const;

 protected:
  void OnEnable() override;

 private:
  void RefreshButtons();
  void OnDestroy() override;
  engine::Routine HideRoutine();
  engine::Routine FlyRoutine(std::int32_t count);
  engine::Routine FinishRoutine();
  void OnItemAnimationFinish();
  void Fly();

  engine::UiImage* _icon = nullptr;
  engine::Button* _button = nullptr;
  engine::UiText* _textTitle = nullptr;
  engine::UiText* _multiTaskText = nullptr;
  engine::UiText* _textButton = nullptr;
  engine::UiText* _starCount = nullptr;
  engine::UiText* _degreeText = nullptr;
  engine::GameObject* _singleContent = nullptr;
  engine::GameObject* _multipleContent = nullptr;
  engine::GameObject* _star = nullptr;
  engine::GameObject* activeButtonObject = nullptr;
  engine::GameObject* completedButtonObject = nullptr;
  engine::ClipPlayer* _animation = nullptr;
  engine::ClipPlayer* _buttonAnimation = nullptr;
  engine::ClipPlayer* _starAnimation = nullptr;
  engine::RectTransform* _starRectTransform = nullptr;
  std::vector<engine::GameObject*> _bezierPoints;
  engine::RectTransform* _layoutElement = nullptr;
  float _startHeight = 0.0f;
  std::int32_t _currencyToFly = 0;
  engine::Subscription _itemAnimationFinish;
  bool _waitEnable = false;
  std::optional<QuestItemViewDataModel> _model;
  contracts::ILocalization* _localization = nullptr;
  contracts::IFetchablesAtlasedController* _atlas = nullptr;
  contracts::AssetReferenceAtlasedSprite _loadedIcon;
  app::IFiberManager* _fibers = nullptr;
  economy::IRewardItemAnimator* _animator = nullptr;
  economy::IRewardItemTargetController* _targets = nullptr;
  engine::Subscription _click;
  engine::LifetimeToken _lifetime;
};

class QuestItemTaskViewController : public IJournalItem, public engine::IDisposable {
 public:
  // The wait before a newly opened quest's item plays its appear.
  static constexpr float RevealDelay = 0.01f;
  QuestItemTaskViewController(QuestItemTaskView& view, contracts::ICommonAudioController& audio,
                              economy::ICurrencyStorage& currencyStorage, ui::IScreenTouchBlocker* screenTouchBlocker,
                              IQuestProgressBarBehaviour& progressBar, app::IFiberManager* fibers = nullptr,
                              contracts::IFetchableTaskBlocker* taskBlocker = nullptr);
  engine::Vec3 ButtonPosition() const override;
  bool IsNewQuest() const override { return _model && _model->IsNewQuest; }
  bool IsCompliteQuest() const override { return _model && _model->IsCompliteQuest(); }
  bool IsShow() const override { return _isShow; }
  EQuestItemType QuestItemType() const override { return EQuestItemType::Quest; }
  void SetModel(const IQuestItemDataModel& model) override;
  void SetEnable(bool value) override { _enabled = value; }
  bool IsEnabled() const { return _enabled; }
  void Unsubscribe() override { OnHideAnimationComplited.Clear(); }
  void SetParent(engine::GameObject* parent, std::int32_t siblingIndex) override;
  void Activate() override;
  void Show() override;
  void Hide() override;
  void PlayCompliteAnimation() override;
  void PlayNewQuestAnimation() override;
  void Dispose() override;
  QuestItemTaskView* View() const { return _view.Get(); }

 private:
  engine::WeakRef<QuestItemTaskView> _view;
  contracts::ICommonAudioController& _audio;
  economy::ICurrencyStorage& _currencyStorage;
  ui::IScreenTouchBlocker* _screenTouchBlocker;
  IQuestProgressBarBehaviour& _progressBar;
  app::IFiberManager* _fibers;
  contracts::IFetchableTaskBlocker* _taskBlocker;
  std::optional<QuestItemViewDataModel> _model;
  bool _enabled = false;
  bool _isShow = false;
  engine::SubscriptionBag _viewEvents;
  engine::LifetimeToken _lifetime;
};

class QuestItemViewFactory : public IQuestItemViewFactory, public engine::IDisposable {
 public:
  using TaskViewFactory = std::function<QuestItemTaskView*()>;
  using AdViewFactory = std::function<QuestItemAdView*()>;
  QuestItemViewFactory(TaskViewFactory taskViews, contracts::ILocalization& localization,
                       contracts::IFetchablesAtlasedController* atlas, economy::ICurrencyStorage& currencyStorage,
                       app::IFiberManager& fibers, economy::IRewardItemAnimator* animator,
                       economy::IRewardItemTargetController* targets, ui::IScreenTouchBlocker* screenTouchBlocker,
                       IQuestProgressBarBehaviour& progressBar, contracts::ICommonAudioController& audio,
                       AdViewFactory adViews = {}, contracts::IFetchableTaskBlocker* taskBlocker = nullptr,
                       QuestTaskCompliteViewFactory markViews = {});
  IJournalItem* Create(EQuestItemType type) override;
  // The completed marks' maker, for a template that carries one.
  const QuestTaskCompliteViewFactory& MarkViews() const { return _markViews; }
  void Dispose() override;

 private:
  TaskViewFactory _taskViews;
  contracts::ILocalization& _localization;
  contracts::IFetchablesAtlasedController* _atlas;
  economy::ICurrencyStorage& _currencyStorage;
  app::IFiberManager& _fibers;
  economy::IRewardItemAnimator* _animator;
  economy::IRewardItemTargetController* _targets;
  ui::IScreenTouchBlocker* _screenTouchBlocker;
  IQuestProgressBarBehaviour& _progressBar;
  contracts::ICommonAudioController& _audio;
  AdViewFactory _adViews;
  contracts::IFetchableTaskBlocker* _taskBlocker;
  QuestTaskCompliteViewFactory _markViews;
  // The items live as long as the scene, between the list and the pool.
  std::vector<std::unique_ptr<QuestItemTaskViewController>> _items;
  std::vector<std::unique_ptr<IJournalItem>> _adItems;
};

// ---- the main screen's button ----

// Template component "QuestsPanelView": a Button on its object, an optional child
// "HighLight".
class QuestsPanelView : public ui::AbstractClickablePanelView {
 public:
  void BindView(std::string_view templateName);
  engine::Vec3 Position() const;
  void SetHighlight(bool value);
  bool IsHighlighted() const;

 private:
  engine::GameObject* _highLight = nullptr;
  engine::Subscription _buttonClick;
};

class QuestPanel : public ui::AbstractPanel,
                   public ui::IClickablePanel,
                   public IQuestPanel,
                   public ui::IAfterWindowSwitchListener,
                   public engine::IDisposable {
 public:
  QuestPanel(QuestsPanelView& view, ui::IPanelAttachSettingsProvider& attachSettings,
             economy::ICurrencyStorage& currencyStorage, IQuestDataProvider& questDataProvider,
             IQuestComplitedProvider& questCompleted, ui::IUiController& uiController,
             config::IContentLimitDataProvider& contentLimit, IQuestController& questController,
             ITouchController* touchController, app::IContextSwitcherController* contextSwitcher = nullptr);
  ui::EPanelType Type() const override { return ui::EPanelType::Quests; }
  engine::Event<ui::IClickablePanel&>& OnClick() override { return _onClick; }
  engine::Vec3 Position() const override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void UpdateView();
  void Dispose() override;

 protected:
  void OnBeforeShow() override;
  void OnBeforeHide() override;

 private:
  void Click();

  engine::Event<ui::IClickablePanel&> _onClick;
  engine::WeakRef<QuestsPanelView> _view;
  economy::ICurrencyStorage& _currencyStorage;
  IQuestDataProvider& _questDataProvider;
  IQuestComplitedProvider& _questCompleted;
  ui::IUiController& _uiController;
  config::IContentLimitDataProvider& _contentLimit;
  IQuestController& _questController;
  ITouchController* _touchController;
  engine::Subscription _currency;
  engine::Subscription _dayReset;
  engine::Subscription _viewClick;
  engine::Subscription _sceneSwitch;
};

// Template components "JournalWindowView", "JournalNavigatorButtonView",
// "QuestsWindowContainerView", "QuestItemTaskView", "QuestItemAdView" and "QuestsPanelView".
void RegisterJournalComponents(engine::TemplateLibrary& library);

// Home scene, "MetaJournalInstaller": the journal window over `windowView`, its
// navigation and its tab database (every IWindowContainer of the scene). Needs the Quests
// tab ("MetaJournalQuestsInstaller").
void MetaJournalInstaller(engine::di::Scope& scope, engine::GameObject& root,
                          std::string windowView = "meta/ui/journal/journal_window");
// Home scene, "MetaJournalMailInstaller" and "MetaJournalFoodgramInstaller": the empty
// tab's view from `view` (made when first asked for) and its container.
void MetaJournalMailInstaller(engine::di::Scope& scope, engine::GameObject& root,
                              std::string view = "meta/ui/journal/mail_container");
void MetaJournalFoodgramInstaller(engine::di::Scope& scope, engine::GameObject& root,
                                  std::string view = "meta/ui/journal/foodgram_container");

}  // namespace meta
