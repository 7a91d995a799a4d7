// What the player sees of the room's quests: the bubbles over the room, the confirm
// window, the controller that shows the bubbles together, and their bindings.
//
// Sections:
//   templates              the views' templates, a price or a free mark
//   the bubble             one open quest's bubble at its anchor in the room
//   the confirm window     the quest's task and price; Yes pays it
//   the bubbles together   rebuilt as quests change, shown only over the room in the main window
//   composition            the views' components and the home scene's bindings

#include "events/room/scene/room_quest_views.h"

#include <algorithm>
#include <limits>

#include "app/fibers.h"
#include "app/resource_provider.h"
#include "contracts/audio/common_audio.h"
#include "contracts/localization/localization.h"
#include "economy/reward_state/reward_memory.h"
#include "economy/reward_ui/reward_bubble.h"
#include "economy/rewards/rewards.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "engine/world/world_space.h"
#include "events/room/scene/room_location_view.h"
#include "events/room/scene/room_progress_bar.h"
#include "events/room/scene/room_rewards.h"
#include "events/room/scene/room_scene_controller.h"
#include "events/room/scene/room_settings.h"
#include "meta/camera/meta_camera.h"
#include "storage/change_scope.h"
#include "ui/animations/fading_state_animation.h"
#include "ui/progress_bar/progress_bar.h"
#include "ui/windows/canvas_ui_provider.h"
#include "ui/windows/template_view.h"

namespace events {

using engine::di::Scope;

// ---- templates ----

namespace {

constexpr const char* kQuestPanelView = "ui/event_room/quest_bubble";
// Serves both to load the asset and to name the file in the error log.
constexpr const char* kRewardBoxTemplates = "events/room/reward_box_templates";

// Exactly one of the two texts is active. A price of 0 shows the free text and empties the price,
// so PriceText() then returns an empty string; 150 hides the free text and shows "150".
void ShowPrice(engine::UiText& freeText, engine::UiText& priceText, std::int32_t price) {
  freeText.Owner().SetActive(price == 0);
  priceText.Owner().SetActive(price != 0);
  priceText.SetText(price == 0 ? std::string() : std::to_string(price));
}

}  // namespace

// ---- the bubble ----

void EventRoomQuestPanelView::BindView(std::string_view templateName) {
  // The button and the rect must sit on the root itself, not on a child: the whole bubble is
  // tapped and moved as one. A template without them throws, which the view factory's Create turns
  // into a logged error and a null view.
  _questButton = Owner().GetComponent<engine::Button>();
  _currentRect = Owner().GetComponent<engine::RectTransform>();
  if (!_questButton || !_currentRect)
    throw engine::TemplateError(std::string(templateName), Owner().Name(),
                                "template '" + std::string(templateName) +
                                    "': the bubble's root needs a Button "
                                    "and a RectTransform");
  _questIcon = &engine::BindChildComponent<engine::UiImage>(Owner(), "Icon", templateName);
  _freeText = &engine::BindChildComponent<engine::UiText>(Owner(), "FreeText", templateName);
  _priceText = &engine::BindChildComponent<engine::UiText>(Owner(), "PriceText", templateName);
  // Optional, unlike the parts above. Without it SetEnable switches the object on and off at once
  // instead of fading.
  _fadingStateAnimation = Owner().GetComponent<ui::FadingStateAnimation>();
  _tap = _questButton->OnClick.Subscribe([this] { OnClickQuest.Raise(); });
}

void EventRoomQuestPanelView::SetIcon(const std::string& sprite) {
  // Switched on together with the sprite, so a template can keep the icon off until its picture
  // has loaded.
  _questIcon->Owner().SetActive(true);
  _questIcon->SetSprite(sprite);
}

void EventRoomQuestPanelView::SetParent(engine::GameObject* parent) { Owner().SetParent(parent, false); }

void EventRoomQuestPanelView::SetPrice(std::int32_t coins) { ShowPrice(*_freeText, *_priceText, coins); }

void EventRoomQuestPanelView::SetAnchorePosition(engine::Vec2 position) {
  // Both anchors go to the lower left corner, because CanvasPoint counts from there. With the
  // template's own anchors the same position would land somewhere else.
  _currentRect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  _currentRect->SetAnchoredPosition(position);
}

// Shows or hides the bubble, by a fade where the template has one. Calls on a new, active bubble
// run like this: show does nothing, hide fades it out, and the next show fades it in, since _faded
// is set by then.
void EventRoomQuestPanelView::SetEnable(bool isVisible) {
  if (_fadingStateAnimation) {
    // A bubble stands shown as its template makes it: the first show keeps it so, rather
    // than fading it in from nothing.
    if (!_faded && isVisible && Owner().ActiveSelf()) return;
    _faded = true;
    _fadingStateAnimation->SetState(isVisible, 1.0f);
    return;
  }
  Owner().SetActive(isVisible);
}

// Listeners go before the object, so a tap can no longer reach the controller while the bubble is
// being destroyed. The view must not be used after this call.
void EventRoomQuestPanelView::Remove() {
  OnClickQuest.Clear();
  _tap.Reset();
  Owner().Destroy();
}

const std::string& EventRoomQuestPanelView::PriceText() const { return _priceText->Text(); }
bool EventRoomQuestPanelView::IsFreeShown() const { return _freeText->Owner().ActiveSelf(); }
bool EventRoomQuestPanelView::IsPriceShown() const { return _priceText->Owner().ActiveSelf(); }
const std::string& EventRoomQuestPanelView::Icon() const { return _questIcon->Sprite(); }
engine::Vec2 EventRoomQuestPanelView::AnchoredPosition() const { return _currentRect->AnchoredPosition(); }

// A broken template costs the bubble, not the scene: the error is logged and the caller gets null,
// which MakeView takes as no view.
EventRoomQuestPanelView* EventRoomQuestPanelViewFactory::Create() {
  try {
    return &ui::InstantiateTemplateView<EventRoomQuestPanelView>(_templates, _templateName, _scene, nullptr);
  } catch (const engine::TemplateError& error) {
    engine::Log::Error(std::string("EventRoomQuestPanelViewFactory: ") + error.what());
    return nullptr;
  }
}

// Turns a world point into canvas units. On a screen 1000 pixels high with a canvas scale of 2, a
// point at pixel (300, 200) becomes (150, 400): x is 300 / 2 and y is (1000 - 200) / 2.
std::optional<engine::Vec2> EventRoomCanvasPoints::CanvasPoint(engine::Vec3 world) const {
  const engine::Vec2 screenSize = _camera.ScreenSize();
  // Without a screen height y cannot be flipped, so there is no point to give and the bubble keeps
  // its template's place.
  if (screenSize.y <= 0.0f) return std::nullopt;
  const engine::Vec3 screen = _camera.WorldToScreenPoint(world);
  // A scale of zero or less counts as 1, which keeps the division below defined.
  const float scale = _canvas.ScaleFactor() > 0.0f ? _canvas.ScaleFactor() : 1.0f;
  // Window pixels count y down from the top; the canvas counts it up from the bottom.
  return engine::Vec2{screen.x / scale, (screenSize.y - screen.y) / scale};
}

// Covers a controller dropped without Remove, as the show controller's Dispose does, so that the
// loaded icon is still unloaded. After Remove it finds nothing left to release.
EventRoomQuestPanelController::~EventRoomQuestPanelController() { ReleaseIcon(); }

void EventRoomQuestPanelController::Initialize(const EventRoomQuest* openQuest) {
  // A quest without tasks leaves the controller empty: no view is made, and Show and Hide then do
  // nothing.
  if (!openQuest || openQuest->Task().empty()) return;
  _quest = openQuest;
  // Only the first task is shown and paid from the bubble. The pointer leads into the quest's own
  // list, so the quest must outlive this controller's use of it.
  _task = &openQuest->Task()[0];
  // The anchors belong to the loaded room, so the view waits for it and Initialize then runs again
  // with the same quest.
  if (!_sceneController.CurrentRoom()) {
    _roomLoaded = _sceneController.OnRoomLoaded.Subscribe([this] {
      // Reset before the retry, because Initialize may subscribe anew if there is still no room;
      // resetting afterwards would drop that new wait.
      _roomLoaded.Reset();
      Initialize(_quest);
    });
    return;
  }
  MakeView();
}

void EventRoomQuestPanelController::MakeView() {
  // One controller has one bubble, so a repeated Initialize keeps the one that is there.
  if (_view.Get()) return;
  EventRoomQuestPanelView* view = _viewFactory.Create();
  if (!view) return;
  // Held weakly because the object belongs to the scene, which may destroy it first. Each later
  // use asks Get() again and does nothing when it returns null.
  _view = view->Owner().Weak(view);
  view->SetParent(_canvas.FindAttachPoint(ui::EAttachableUiElementType::EventRoomQuests));
  view->SetPrice(_task->Price);
  // Set before the load is asked for, so that one Unload follows even when the sprite has not come
  // yet.
  _iconLoaded = true;
  _sprites.Load(_task->AtlasedSprite, [this, alive = _lifetime.Watch()](const std::string& sprite) {
    if (!alive) return;
    if (EventRoomQuestPanelView* shown = _view.Get()) shown->SetIcon(sprite);
  });
  // The point is worked out once, as the bubble is made; this controller does not move it again if
  // the camera does.
  if (!_quest->AnchorPointId().empty()) {
    EventRoomLocationView* room = _sceneController.CurrentRoom();
    EventRoomQuestAnchorPointView* anchor = room ? room->FindQuestAnchor(_quest->AnchorPointId()) : nullptr;
    // An anchor the room lacks leaves the bubble where its template puts it.
    if (anchor)
      if (const auto point = _points.CanvasPoint(engine::WorldPoint(anchor->Owner()))) view->SetAnchorePosition(*point);
  }
  _click = view->OnClickQuest.Subscribe([this] {
    if (_quest && _task) OnClicked.Raise(*_quest, *_task);
  });
}

// Pairs each Load with a single Unload. The flag makes a second call do nothing, which Remove
// followed by the destructor relies on.
void EventRoomQuestPanelController::ReleaseIcon() {
  if (!_iconLoaded || !_task) return;
  _iconLoaded = false;
  _sprites.Unload(_task->AtlasedSprite);
}

void EventRoomQuestPanelController::Remove() {
  // Ended first, so a sprite that arrives later is ignored. The icon is released further down
  // while _task still names it, and the view goes last.
  _lifetime.End();
  _roomLoaded.Reset();
  _click.Reset();
  OnClicked.Clear();
  ReleaseIcon();
  if (EventRoomQuestPanelView* view = _view.Get()) view->Remove();
  _view = {};
}

void EventRoomQuestPanelController::Show() {
  if (EventRoomQuestPanelView* view = _view.Get()) view->SetEnable(true);
}

void EventRoomQuestPanelController::Hide() {
  if (EventRoomQuestPanelView* view = _view.Get()) view->SetEnable(false);
}

std::shared_ptr<IEventRoomQuestPanelController> EventRoomQuestPanelFactory::Create() {
  return std::make_shared<EventRoomQuestPanelController>(
      _scope.Resolve<IEventRoomSceneController>(), _scope.Resolve<IEventRoomQuestPanelViewFactory>(),
      _scope.Resolve<ui::ICanvasUIProvider>(), _scope.Resolve<contracts::IFetchablesAtlasedController>(),
      _scope.Resolve<IEventRoomCanvasPoints>());
}

// ---- the confirm window ----

void EventRoomQuestConfirmWindowView::BindView(std::string_view templateName) {
  Connect("ButtonYes", templateName, OnClickYes);
  Connect("ButtonNo", templateName, OnClickNo);
  _questIcon = &engine::BindChildComponent<engine::UiImage>(Owner(), "QuestIcon", templateName);
  _freeText = &engine::BindChildComponent<engine::UiText>(Owner(), "FreeText", templateName);
  _priceText = &engine::BindChildComponent<engine::UiText>(Owner(), "PriceText", templateName);
  _questName = &engine::BindChildComponent<engine::UiText>(Owner(), "QuestName", templateName);
  HideWhenCreated();
}

void EventRoomQuestConfirmWindowView::SetPrice(std::int32_t price) { ShowPrice(*_freeText, *_priceText, price); }
void EventRoomQuestConfirmWindowView::SetIcon(const std::string& sprite) { _questIcon->SetSprite(sprite); }
void EventRoomQuestConfirmWindowView::SetQuestName(const std::string& text) { _questName->SetText(text); }
const std::string& EventRoomQuestConfirmWindowView::QuestName() const { return _questName->Text(); }
const std::string& EventRoomQuestConfirmWindowView::PriceText() const { return _priceText->Text(); }
bool EventRoomQuestConfirmWindowView::IsFreeShown() const { return _freeText->Owner().ActiveSelf(); }

// Both pointers are borrowed and must stay valid until Yes is answered. Call this before the
// window opens, as OnBeforeOpen reads the task to fill the view.
void EventRoomQuestConfirmWindow::SetData(const IEventRoomQuest* quest, const meta::Task* task) {
  _quest = quest;
  _task = task;
}

void EventRoomQuestConfirmWindow::OnBeforeOpen() {
  LazyViewWindow::OnBeforeOpen();
  // With no task the view keeps whatever it held, and Yes only closes the window.
  if (!_task) return;
  auto& view = _lazyView.Get();
  view.SetPrice(_task->Price);
  // A room quest's description is its title's whole key.
  view.SetQuestName(_localization.Get(_task->Description));
  // The icon of the previous opening is unloaded here, before its name is replaced below.
  ReleaseIcon();
  // A fresh lifetime ties the answer to this opening, so a slow sprite of an earlier quest does
  // not land on this one.
  _lifetime.Renew();
  // The name is kept as a copy, since by the time it is unloaded SetData may have pointed _task at
  // another quest.
  _icon = _task->AtlasedSprite;
  _sprites.Load(*_icon, [this, alive = _lifetime.Watch()](const std::string& sprite) {
    if (alive) _lazyView.Get().SetIcon(sprite);
  });
}

void EventRoomQuestConfirmWindow::ReleaseIcon() {
  if (!_icon) return;
  _sprites.Unload(*_icon);
  _icon.reset();
}

void EventRoomQuestConfirmWindow::Listen(EventRoomQuestConfirmWindowView& view, engine::SubscriptionBag& bag) {
  BackOn(bag, view.OnClickNo);
  bag += view.OnClickYes.Subscribe([this] {
    // Both pointers are copied before Back(), so the quest that runs is the one confirmed even if
    // closing changes the window's data. The window is sent back first and the quest executed
    // after it.
    const IEventRoomQuest* quest = _quest;
    const meta::Task* task = _task;
    Back();
    if (quest && task) _executor.Execute(*quest, *task);
  });
}

// ---- the bubbles together ----

EventRoomQuestTaskShowController::EventRoomQuestTaskShowController(
    IEventRoomQuestBuilder& questBuilder, IEventRoomQuestPanelFactory& panelFactory, IEventRoomQuestState& state,
    IEventRoomQuestController& questController, ui::IUiController& uiController,
    IEventRoomQuestConfirmWindow& confirmWindow, IEventRoomQuestExecutor& executor)
    : _questBuilder(questBuilder),
      _panelFactory(panelFactory),
      _state(state),
      _questController(questController),
      _uiController(uiController),
      _confirmWindow(confirmWindow),
      _executor(executor) {
  // The constructor makes no bubbles itself: _panels stays empty until the builder reports its
  // quests, and each finished quest rebuilds the whole set.
  _questsBuilt = _questBuilder.OnQuestsBuild.Subscribe([this] { Rebuild(); });
  _questFinished = _questController.OnFinishQuest.Subscribe([this](const IEventRoomQuest*) { Rebuild(); });
}

// Prices of 120, 80 and 200 give 80. With no bubbles the result is 0 rather than the starting
// maximum, so 0 can mean either a free quest or no quest at all.
std::int32_t EventRoomQuestTaskShowController::GetMinTaskPrice() const {
  if (_panels.empty()) return 0;
  std::int32_t lowest = std::numeric_limits<std::int32_t>::max();
  for (const auto& panel : _panels) lowest = std::min(lowest, panel->GetTaskPrice());
  return lowest;
}

// Replaces all bubbles with those of the quests now open. The click subscriptions go before the
// panels they belong to, and the old panels are removed last to first.
void EventRoomQuestTaskShowController::Rebuild() {
  _clicks.clear();
  for (auto it = _panels.rbegin(); it != _panels.rend(); ++it) (*it)->Remove();
  _panels.clear();
  for (const meta::QuestInfo& open : _state.OpenQuests()) {
    const EventRoomQuest* quest = _questBuilder.GetEventRoomQuestFromId(open.Id);
    // An open quest the builder does not know gets no bubble: with 4, 5 and 6 open and 5 unknown,
    // panels are made for 4 and 6.
    if (!quest) continue;
    std::shared_ptr<IEventRoomQuestPanelController> panel = _panelFactory.Create();
    panel->Initialize(quest);
    _panels.push_back(std::move(panel));
  }
  for (const auto& panel : _panels)
    _clicks.push_back(panel->OnClicked.Subscribe(
        [this](const IEventRoomQuest& quest, const meta::Task& task) { OnClickedQuestPanel(quest, task); }));
}

void EventRoomQuestTaskShowController::OnClickedQuestPanel(const IEventRoomQuest& quest, const meta::Task& task) {
  // The bubbles hide before the window is asked for, and the data is set before OpenSingle because
  // the window reads it as it opens.
  HideAll();
  _confirmWindow.SetData(&quest, &task);
  _uiController.OpenSingle(ui::EWindowType::EventRoomQuestConfirm);
}

void EventRoomQuestTaskShowController::OnBeforeWindowSwitch(ui::EWindowType newWindow, ui::EWindowType) {
  if (newWindow == ui::EWindowType::MainWindow && _state.IsStarted() &&
      _state.EventRoomId() == _state.CurrentEventRoomId()) {
    // During a cutscene the bubbles are left as they are, neither shown nor hidden. Any other
    // window hides them, and so does the main window over another room or before the event has
    // started.
    if (!_executor.IsShowCutscene()) ShowAll();
    return;
  }
  HideAll();
}

void EventRoomQuestTaskShowController::ShowAll() {
  for (const auto& panel : _panels) panel->Show();
}

void EventRoomQuestTaskShowController::HideAll() {
  for (const auto& panel : _panels) panel->Hide();
}

// The panels are let go without Remove, so their destructors release the icons while the bubbles'
// objects are left to the scene.
void EventRoomQuestTaskShowController::Dispose() {
  _clicks.clear();
  _panels.clear();
  _questsBuilt.Reset();
  _questFinished.Reset();
}

// ---- composition ----

void RegisterEventRoomQuestViewComponents(engine::TemplateLibrary& templates) {
  // Registers the progress bar's component along with the two below, so one call covers all three
  // views. The type checks let it be called again on the same library.
  RegisterEventRoomProgressBarComponents(templates);
  if (!templates.HasComponentType("EventRoomQuestPanelView"))
    templates.RegisterComponent("EventRoomQuestPanelView",
                                [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                                  return o.AddComponent<EventRoomQuestPanelView>();
                                });
  if (!templates.HasComponentType("EventRoomQuestConfirmWindowView"))
    templates.RegisterComponent("EventRoomQuestConfirmWindowView",
                                [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                                  return o.AddComponent<EventRoomQuestConfirmWindowView>();
                                });
}

void BindEventRoomQuestPanelFactories(Scope& scope, engine::GameObject& root) {
  // The factories capture the scene and not the root, and they run when something is resolved, so
  // the scene must still exist then.
  engine::Scene* scene = &root.GetScene();
  scope.Bind<EventRoomCanvasPoints>().As<IEventRoomCanvasPoints>().FromFactory([](Scope& s) {
    return std::make_unique<EventRoomCanvasPoints>(s.Resolve<meta::IMetaCameraView>(),
                                                   s.Resolve<ui::ICanvasUIProvider>());
  });
  scope.Bind<EventRoomQuestPanelViewFactory>().As<IEventRoomQuestPanelViewFactory>().FromFactory([scene](Scope& s) {
    return std::make_unique<EventRoomQuestPanelViewFactory>(s.Resolve<engine::TemplateLibrary>(), *scene,
                                                            kQuestPanelView);
  });
  // The panel factory is given the scope itself, because it resolves the services anew for each
  // bubble it creates.
  scope.Bind<EventRoomQuestPanelFactory>().As<IEventRoomQuestPanelFactory>().FromFactory(
      [](Scope& s) { return std::make_unique<EventRoomQuestPanelFactory>(s); });
}

void MetaEventRoomRewardInstaller(Scope& scope, engine::GameObject& root) {
  meta::RegisterRewardProgressBoxComponents(scope.Resolve<engine::TemplateLibrary>());
  engine::Scene* scene = &root.GetScene();
  scope.Bind<meta::RewardProgressBoxItemBlueprintsDatabaseAssets>()
      .As<meta::IRewardProgressBoxItemBlueprintsDatabase>()
      .FromFactory([](Scope& s) {
        const auto asset = s.Resolve<app::IAmbitResourceProvider>().LoadAsset<app::TextAsset>(kRewardBoxTemplates);
        // A missing file is turned into the same kind of error as an unreadable one, so the check
        // below handles both.
        auto read = asset ? meta::ReadRewardProgressBoxTemplates(asset->text)
                          : engine::Result<meta::RewardProgressBoxItemBlueprintsDatabaseAssets>(
                                engine::LoadError::At({}, "no such file in the content"));
        if (!read) {
          engine::Log::Error("MetaEventRoomRewardInstaller: " +
                             read.Error().InFile(std::string(kRewardBoxTemplates) + ".json").Text() +
                             "; the room's bar has no boxes");
          // An empty database stands in after an error, so the rest of the room is still composed.
          return std::make_unique<meta::RewardProgressBoxItemBlueprintsDatabaseAssets>(std::vector<std::string>{});
        }
        return std::make_unique<meta::RewardProgressBoxItemBlueprintsDatabaseAssets>(std::move(*read));
      });
  scope.Bind<EventRoomProgressBarController>()
      .As<meta::IRewardProgressBarController, IEventRoomProgressBarController, engine::IDisposable>();
  scope.Bind<ui::RewardProgressBarFactory>().As<ui::IRewardProgressBarFactory>();
  scope.Bind<meta::RewardProgressBarProxy>().As<ui::IRewardProgressBar, meta::IRewardProgressBarProxy>();
  scope.Bind<meta::RewardProgressBarBuilder>().As<meta::IRewardProgressBarBuilder>();
  scope.Bind<meta::RewardProgressBoxFactory>().As<meta::IRewardProgressBoxFactory>().FromFactory([](Scope& s) {
    return std::make_unique<meta::RewardProgressBoxFactory>(s.Resolve<meta::IRewardProgressBoxItemBlueprintsDatabase>(),
                                                            s.Resolve<meta::RewardProgressBoxItemViewFactory>(),
                                                            s.Resolve<app::IFiberManager>());
  });
  // Bound under its own class alone, which is how the box factory above asks for it.
  scope.Bind<meta::RewardProgressBoxItemViewFactory>().FromFactory([scene](Scope& s) {
    return std::make_unique<meta::RewardProgressBoxItemViewFactory>(s.Resolve<engine::TemplateLibrary>(), *scene);
  });
}

}  // namespace events
