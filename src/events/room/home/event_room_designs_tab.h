#pragma once
// The journal's designs tab: one item per room of the room event, built each time the tab
// shows, from the rooms' saved states only: the running room with its countdown and
// progress, or a card announcing the next room, then the ended and fully completed rooms.
// A play button opens the room scene on that room.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/fibers.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/scene/scene.h"
#include "meta/quests/day_settings.h"
#include "meta/quests/journal_services.h"
#include "ui/windows/template_view.h"

namespace app {
class IContextSwitcherController;
class ITimeFormatter;
}  // namespace app
namespace contracts {
class ICommonAudioController;
class ILocalization;
}  // namespace contracts
namespace economy {
class IRewardBubbleController;
}
namespace engine {
class Button;
class TemplateLibrary;
class UiText;
}  // namespace engine
namespace meta {
class IQuestProgressBarBehaviour;
class IQuestComplitedProvider;
class IRewardProgressBoxFactory;
class IRewardProgressBoxItem;
}  // namespace meta
namespace config {
class IContentLimitDataProvider;
}
namespace ui {
class IWindowsController;
class RewardProgressBar;
class RewardProgressBarView;
}  // namespace ui

namespace events {

class IEventRoomStorage;
class IEventRoomSettingsProvider;
class IEventRoomMetaController;
struct EventRoomStorageRoomData;

enum class EDesignViewType : std::int32_t { Coming = 1, Completed = 2, Current = 3, Ended = 4 };

// The four item looks, each binding what its template has:
// "PlayButton" (Button), "HeaderText", "DescriptionText", "TimerText" (UiText) and
// "ProgressBar" (RewardProgressBarView).
class EventRoomDesignItemView : public engine::Behaviour {
 public:
  engine::Event<> OnClick;
  void BindView(std::string_view templateName);
  // Keeps its world position, then takes the parent's scale and rotation.
  void SetParent(engine::GameObject& parent);
  void SetHeader(const std::string& text);
  void SetDescription(const std::string& text);
  void SetTimer(const std::string& text);
  std::string Header() const;
  std::string Timer() const;
  ui::RewardProgressBarView* ProgressBar() const { return _progressBarView; }
  engine::Button* PlayButton() const { return _playButton; }

 protected:
  void OnDestroy() override { OnClick.Clear(); }

 private:
  engine::Button* _playButton = nullptr;
  engine::UiText* _headerText = nullptr;
  engine::UiText* _descriptionText = nullptr;
  engine::UiText* _timerText = nullptr;
  ui::RewardProgressBarView* _progressBarView = nullptr;
  engine::Subscription _click;
};

// Each look's own kind of the item view, named by its template.
class EventRoomDesignItemComingView final : public EventRoomDesignItemView {};
class EventRoomDesignItemCurrentView final : public EventRoomDesignItemView {};
class EventRoomDesignItemEndedView final : public EventRoomDesignItemView {};
class EventRoomDesignItemFullCompletedView final : public EventRoomDesignItemView {};

class IEventRoomDesignItem {
 public:
  virtual ~IEventRoomDesignItem() = default;
  engine::Event<> OnClickButton;
  virtual void SetParent(engine::GameObject& parent) = 0;
  virtual void SetData(const EventRoomStorageRoomData& room) = 0;
  virtual void Hide() = 0;
  virtual EDesignViewType Kind() const = 0;
  virtual EventRoomDesignItemView* View() const = 0;
};

// What every item kind is made with.
struct EventRoomDesignServices {
  engine::TemplateLibrary& templates;
  engine::GameObject& root;
  IEventRoomStorage& storage;
  IEventRoomSettingsProvider& settings;
  IEventRoomMetaController& metaController;
  contracts::ILocalization& localization;
  app::ITimeFormatter& timeFormatter;
  app::IFiberManager& fibers;
  ui::IWindowsController& windows;
  app::IContextSwitcherController& contextSwitcher;
  contracts::ICommonAudioController& audio;
  economy::IRewardBubbleController& rewardBubble;
  meta::IRewardProgressBoxFactory& boxes;
};

// One kind's card view, made from its template on each call.
template <typename View>
class EventRoomDesignItemViewFactoryOf {
 public:
  EventRoomDesignItemViewFactoryOf(engine::TemplateLibrary& templates, engine::GameObject& root,
                                   std::string templateName)
      : _templates(templates), _root(root), _templateName(std::move(templateName)) {}
  View& Create() const { return ui::InstantiateTemplateView<View>(_templates, _templateName, _root); }

 private:
  engine::TemplateLibrary& _templates;
  engine::GameObject& _root;
  std::string _templateName;
};

using EventRoomDesignItemComingViewFactory = EventRoomDesignItemViewFactoryOf<EventRoomDesignItemComingView>;
using EventRoomDesignCurrentViewFactory = EventRoomDesignItemViewFactoryOf<EventRoomDesignItemCurrentView>;
using EventRoomDesignItemEndedViewFactory = EventRoomDesignItemViewFactoryOf<EventRoomDesignItemEndedView>;
using EventRoomDesignItemFullCompletedViewFactory =
    EventRoomDesignItemViewFactoryOf<EventRoomDesignItemFullCompletedView>;

// The coming card, with no data and no button.
class EventRoomDesignComingFactory {
 public:
  explicit EventRoomDesignComingFactory(EventRoomDesignItemComingViewFactory& views) : _views(views) {}
  std::unique_ptr<IEventRoomDesignItem> Create();

 private:
  EventRoomDesignItemComingViewFactory& _views;
};

// A card with a play button, of one kind.
template <typename ViewFactory>
class EventRoomDesignPlayableFactoryOf {
 public:
  EventRoomDesignPlayableFactoryOf(EventRoomDesignServices services, ViewFactory& views)
      : _services(services), _views(views) {}
  std::unique_ptr<IEventRoomDesignItem> Create();

 private:
  EventRoomDesignServices _services;  // the cards made keep a reference to it
  ViewFactory& _views;
};

using EventRoomDesignCurrentFactory = EventRoomDesignPlayableFactoryOf<EventRoomDesignCurrentViewFactory>;
using EventRoomDesignItemEndedFactory = EventRoomDesignPlayableFactoryOf<EventRoomDesignItemEndedViewFactory>;
using EventRoomDesignItemFullCompletedFactory =
    EventRoomDesignPlayableFactoryOf<EventRoomDesignItemFullCompletedViewFactory>;

class IEventRoomDesignViewFactory {
 public:
  virtual ~IEventRoomDesignViewFactory() = default;
  // Completed, Current and Ended give their kinds; any other value the coming card.
  virtual std::unique_ptr<IEventRoomDesignItem> Create(EDesignViewType type) = 0;
};

class EventRoomDesignViewFactory : public IEventRoomDesignViewFactory {
 public:
  EventRoomDesignViewFactory(EventRoomDesignComingFactory& comingFactory, EventRoomDesignCurrentFactory& currentFactory,
                             EventRoomDesignItemEndedFactory& itemEndedFactory,
                             EventRoomDesignItemFullCompletedFactory& fullCompletedFactory)
      : _comingFactory(comingFactory),
        _currentFactory(currentFactory),
        _itemEndedFactory(itemEndedFactory),
        _fullCompletedFactory(fullCompletedFactory) {}
  std::unique_ptr<IEventRoomDesignItem> Create(EDesignViewType type) override;

 private:
  EventRoomDesignComingFactory& _comingFactory;
  EventRoomDesignCurrentFactory& _currentFactory;
  EventRoomDesignItemEndedFactory& _itemEndedFactory;
  EventRoomDesignItemFullCompletedFactory& _fullCompletedFactory;
};

// The tab's root; the cards stand under its "DesignsRoot" (the root itself without one).
class EventRoomDesignsWindowContainerView : public engine::Behaviour {
 public:
  void BindView(std::string_view templateName);
  engine::GameObject& DesignsParent() { return _designsRoot ? *_designsRoot : Owner(); }

 private:
  engine::GameObject* _designsRoot = nullptr;
};

class IEventRoomDesignsWindowContainer : public meta::IWindowContainer {
 public:
  // Any item's play button was used.
  engine::Event<> OnClickDesignItem;
};

class EventRoomDesignsWindowContainer : public IEventRoomDesignsWindowContainer, public engine::IDisposable {
 public:
  EventRoomDesignsWindowContainer(ui::LazyView<EventRoomDesignsWindowContainerView>& view, IEventRoomStorage& storage,
                                  IEventRoomDesignViewFactory& factory,
                                  meta::IQuestProgressBarBehaviour* dayProgressBar,
                                  config::IContentLimitDataProvider* contentLimit,
                                  meta::IQuestComplitedProvider* questsCompleted);

  meta::EJournalWindowType WindowType() const override { return meta::EJournalWindowType::Designs; }
  void SetParent(engine::GameObject* parent) override;
  void Show() override;
  void Hide() override;
  void Appear() override;
  void Dispose() override;

  const std::vector<std::unique_ptr<IEventRoomDesignItem>>& Items() const { return _designItems; }
  engine::GameObject& DesignsParent();

 private:
  void CreateItem(const EventRoomStorageRoomData& room);
  void RemoveItems();
  engine::GameObject& View() { return _view.Get().Owner(); }

  ui::LazyView<EventRoomDesignsWindowContainerView>& _view;
  IEventRoomStorage& _eventRoomStorage;
  IEventRoomDesignViewFactory& _eventRoomDesignViewFactory;
  meta::IQuestProgressBarBehaviour* _questProgressBarBehaviour;
  config::IContentLimitDataProvider* _contentLimitDataProvider;
  meta::IQuestComplitedProvider* _questComplitedProvider;
  std::vector<std::unique_ptr<IEventRoomDesignItem>> _designItems;
  std::vector<engine::Subscription> _itemClicks;
  engine::LifetimeToken _alive;
};

// "EventRoomDesignsWindowContainerView" and the four card views.
void RegisterEventRoomDesignComponents(engine::TemplateLibrary& templates);

}  // namespace events
