#pragma once
// What the player sees of the room's quests: a bubble over the room for every open
// quest, at the quest's anchor in the room, with the task's icon and its token price (or
// a free mark); a tap opens the quest confirm window, whose Yes pays the task. Bubbles
// show only over the event's own room in the main window, and stay hidden while a
// task's cutscene plays.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contracts/fetchables/fetchables.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/scene/scene.h"
#include "events/room/scene/room_quests.h"
#include "meta/quests/quest_builder.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/ui_controller.h"

namespace app {
class IFiberManager;
}
namespace contracts {
class ILocalization;
}  // namespace contracts
namespace engine {
class Button;
class RectTransform;
class TemplateLibrary;
class UiImage;
class UiText;
namespace di {
class Scope;
}
}  // namespace engine
namespace meta {
class IMetaCameraView;
}
namespace ui {
class ICanvasUIProvider;
class IFadingStateAnimation;
}  // namespace ui

namespace events {

class IEventRoomSceneController;

// ---- the bubble ----

// Template component "EventRoomQuestPanelView" on the bubble's root, with the root's
// Button and RectTransform; children "Icon" (UiImage, off until an icon arrives),
// "FreeText" and "PriceText" (UiText). A FadingStateAnimation on the root, when there is
// one, fades it in and out.
class EventRoomQuestPanelView : public engine::Component {
 public:
  // A tap on the bubble; dropped with the view.
  engine::Event<> OnClickQuest;
  void BindView(std::string_view templateName);
  void SetIcon(const std::string& sprite);
  void SetParent(engine::GameObject* parent);
  // The free mark for 0, else the price in digits.
  void SetPrice(std::int32_t coins);
  // From the bottom-left corner of the parent, in canvas units.
  void SetAnchorePosition(engine::Vec2 position);
  void SetEnable(bool isVisible);
  void Remove();

  engine::Button* QuestButton() const { return _questButton; }
  const std::string& PriceText() const;
  bool IsFreeShown() const;
  bool IsPriceShown() const;
  const std::string& Icon() const;
  engine::Vec2 AnchoredPosition() const;

 protected:
  void OnDestroy() override { OnClickQuest.Clear(); }

 private:
  ui::IFadingStateAnimation* _fadingStateAnimation = nullptr;
  engine::UiImage* _questIcon = nullptr;
  engine::UiText* _freeText = nullptr;
  engine::UiText* _priceText = nullptr;
  engine::Button* _questButton = nullptr;
  engine::RectTransform* _currentRect = nullptr;
  bool _faded = false;
  engine::Subscription _tap;
};

class IEventRoomQuestPanelViewFactory {
 public:
  virtual ~IEventRoomQuestPanelViewFactory() = default;
  // A new bubble view; nullptr when its template does not build (logged).
  virtual EventRoomQuestPanelView* Create() = 0;
};

class EventRoomQuestPanelViewFactory : public IEventRoomQuestPanelViewFactory {
 public:
  EventRoomQuestPanelViewFactory(engine::TemplateLibrary& templates, engine::Scene& scene, std::string templateName)
      : _templates(templates), _scene(scene), _templateName(std::move(templateName)) {}
  EventRoomQuestPanelView* Create() override;

 private:
  engine::TemplateLibrary& _templates;
  engine::Scene& _scene;
  std::string _templateName;
};

// Where a point of the room shows on the scene's canvas: canvas units from its
// bottom-left corner. The room's camera does not move, so a bubble is placed once.
class IEventRoomCanvasPoints {
 public:
  virtual ~IEventRoomCanvasPoints() = default;
  // None while the room has no camera.
  virtual std::optional<engine::Vec2> CanvasPoint(engine::Vec3 world) const = 0;
};

// Through the room's camera view (the one the touches go through) and the canvas's scale.
class EventRoomCanvasPoints : public IEventRoomCanvasPoints {
 public:
  EventRoomCanvasPoints(const meta::IMetaCameraView& camera, ui::ICanvasUIProvider& canvas)
      : _camera(camera), _canvas(canvas) {}
  std::optional<engine::Vec2> CanvasPoint(engine::Vec3 world) const override;

 private:
  const meta::IMetaCameraView& _camera;
  ui::ICanvasUIProvider& _canvas;
};

class IEventRoomQuestPanelController {
 public:
  virtual ~IEventRoomQuestPanelController() = default;
  engine::Event<const IEventRoomQuest&, const meta::Task&> OnClicked;
  // A quest without tasks gets no view. Before the room is placed the bubble waits for it.
  virtual void Initialize(const EventRoomQuest* openQuest) = 0;
  // 0 without a task.
  virtual std::int32_t GetTaskPrice() const = 0;
  virtual void Remove() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

class EventRoomQuestPanelController : public IEventRoomQuestPanelController {
 public:
  EventRoomQuestPanelController(IEventRoomSceneController& sceneController,
                                IEventRoomQuestPanelViewFactory& viewFactory, ui::ICanvasUIProvider& canvas,
                                contracts::IFetchablesAtlasedController& sprites, IEventRoomCanvasPoints& points)
      : _sceneController(sceneController),
        _viewFactory(viewFactory),
        _canvas(canvas),
        _sprites(sprites),
        _points(points) {}
  ~EventRoomQuestPanelController() override;
  void Initialize(const EventRoomQuest* openQuest) override;
  std::int32_t GetTaskPrice() const override { return _task ? _task->Price : 0; }
  void Remove() override;
  void Show() override;
  void Hide() override;

  EventRoomQuestPanelView* View() const { return _view.Get(); }

 private:
  void MakeView();
  void ReleaseIcon();

  IEventRoomSceneController& _sceneController;
  IEventRoomQuestPanelViewFactory& _viewFactory;
  ui::ICanvasUIProvider& _canvas;
  contracts::IFetchablesAtlasedController& _sprites;
  IEventRoomCanvasPoints& _points;
  const EventRoomQuest* _quest = nullptr;
  const meta::Task* _task = nullptr;
  engine::WeakRef<EventRoomQuestPanelView> _view;
  bool _iconLoaded = false;
  engine::Subscription _roomLoaded;
  engine::Subscription _click;
  engine::LifetimeToken _lifetime;
};

class IEventRoomQuestPanelFactory {
 public:
  virtual ~IEventRoomQuestPanelFactory() = default;
  virtual std::shared_ptr<IEventRoomQuestPanelController> Create() = 0;
};

class EventRoomQuestPanelFactory : public IEventRoomQuestPanelFactory {
 public:
  explicit EventRoomQuestPanelFactory(engine::di::Scope& scope) : _scope(scope) {}
  std::shared_ptr<IEventRoomQuestPanelController> Create() override;

 private:
  engine::di::Scope& _scope;
};

// ---- the confirm window ----

// Children "QuestIcon" (UiImage), "FreeText", "PriceText", "QuestName" (UiText),
// "ButtonYes", "ButtonNo" (Button).
class EventRoomQuestConfirmWindowView : public ui::ButtonsWindowView {
 public:
  engine::Event<> OnClickYes;
  engine::Event<> OnClickNo;
  void BindView(std::string_view templateName);
  void SetPrice(std::int32_t price);
  void SetIcon(const std::string& sprite);
  void SetQuestName(const std::string& text);
  const std::string& QuestName() const;
  const std::string& PriceText() const;
  bool IsFreeShown() const;

 private:
  engine::UiImage* _questIcon = nullptr;
  engine::UiText* _freeText = nullptr;
  engine::UiText* _priceText = nullptr;
  engine::UiText* _questName = nullptr;
};

class IEventRoomQuestConfirmWindow {
 public:
  virtual ~IEventRoomQuestConfirmWindow() = default;
  virtual void SetData(const IEventRoomQuest* quest, const meta::Task* task) = 0;
};

class EventRoomQuestConfirmWindow : public ui::LazyViewWindow<EventRoomQuestConfirmWindowView>,
                                    public IEventRoomQuestConfirmWindow,
                                    public engine::IDisposable {
 public:
  EventRoomQuestConfirmWindow(ui::LazyView<EventRoomQuestConfirmWindowView>& view,
                              contracts::ILocalization& localization, contracts::IFetchablesAtlasedController& sprites,
                              IEventRoomQuestExecutor& executor)
      : LazyViewWindow(view), _localization(localization), _sprites(sprites), _executor(executor) {}
  ui::EWindowType Type() const override { return ui::EWindowType::EventRoomQuestConfirm; }
  void SetData(const IEventRoomQuest* quest, const meta::Task* task) override;
  void Dispose() override {
    StopListening();
    _lifetime.End();
    ReleaseIcon();
  }

 protected:
  void OnBeforeOpen() override;
  void Listen(EventRoomQuestConfirmWindowView& view, engine::SubscriptionBag& bag) override;
  bool ListensFromOpening() const override { return true; }

 private:
  void ReleaseIcon();

  contracts::ILocalization& _localization;
  contracts::IFetchablesAtlasedController& _sprites;
  IEventRoomQuestExecutor& _executor;
  const IEventRoomQuest* _quest = nullptr;
  const meta::Task* _task = nullptr;
  std::optional<contracts::AssetReferenceAtlasedSprite> _icon;
  engine::LifetimeToken _lifetime;
};

// ---- the bubbles together ----

class EventRoomQuestTaskShowController : public IEventRoomQuestTaskShowController,
                                         public ui::IBeforeWindowSwitchListener,
                                         public engine::IDisposable {
 public:
  EventRoomQuestTaskShowController(IEventRoomQuestBuilder& questBuilder, IEventRoomQuestPanelFactory& panelFactory,
                                   IEventRoomQuestState& state, IEventRoomQuestController& questController,
                                   ui::IUiController& uiController, IEventRoomQuestConfirmWindow& confirmWindow,
                                   IEventRoomQuestExecutor& executor);
  std::int32_t GetMinTaskPrice() const override;
  void OnBeforeWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;

  const std::vector<std::shared_ptr<IEventRoomQuestPanelController>>& Panels() const { return _panels; }

 private:
  void Rebuild();
  void OnClickedQuestPanel(const IEventRoomQuest& quest, const meta::Task& task);
  void ShowAll();
  void HideAll();

  IEventRoomQuestBuilder& _questBuilder;
  IEventRoomQuestPanelFactory& _panelFactory;
  IEventRoomQuestState& _state;
  IEventRoomQuestController& _questController;
  ui::IUiController& _uiController;
  IEventRoomQuestConfirmWindow& _confirmWindow;
  IEventRoomQuestExecutor& _executor;
  std::vector<std::shared_ptr<IEventRoomQuestPanelController>> _panels;
  std::vector<engine::Subscription> _clicks;
  engine::Subscription _questsBuilt;
  engine::Subscription _questFinished;
};

// "EventRoomQuestPanelView", "EventRoomQuestConfirmWindowView" and the progress bar's view.
void RegisterEventRoomQuestViewComponents(engine::TemplateLibrary& templates);

// The quest bubbles' factories: the bubbles' views (from "ui/event_room/quest_bubble",
// made under the canvas's EventRoomQuests point) and their controllers. Needs
// meta::IMetaCameraView, the scene's canvas, ILocalization, IFetchablesAtlasedController,
// IRewardBubbleController and ICommonAudioController.
void BindEventRoomQuestPanelFactories(engine::di::Scope& scope, engine::GameObject& root);

// Room scene ("MetaEventRoomRewardInstaller"), in this order: the reward boxes' templates
// as meta::IRewardProgressBoxItemBlueprintsDatabase, EventRoomProgressBarController,
// RewardProgressBarFactory, RewardProgressBarProxy (the scene's ui::IRewardProgressBar),
// RewardProgressBarBuilder, RewardProgressBoxFactory and the boxes' view factory, which
// makes their views from their templates. Needs what MetaEventRoomInstaller binds.
void MetaEventRoomRewardInstaller(engine::di::Scope& scope, engine::GameObject& root);

}  // namespace events
