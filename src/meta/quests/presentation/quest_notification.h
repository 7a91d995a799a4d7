#pragma once
// The new-quest toast queue: cutscene steps announce a quest, quest cutscenes drop the
// toasts still waiting when they are skipped. A toast shows the icon and the text of
// the quest's first task on a canvas of its own, stays a while and leaves; one at a
// time, in request order.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "app/fibers.h"
#include "contracts/fetchables/fetchables.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/scene/scene.h"
#include "meta/quests/quest_graph.h"
#include "meta/quests/quest_notification.h"

namespace engine {
class Canvas;
class ClipPlayer;
class TemplateLibrary;
class UiImage;
class UiText;
}  // namespace engine
namespace contracts {
class ILocalization;
}
namespace ui {
class ICanvasMatch;
class ICanvasSettingsDataProvider;
class IUICamera;
template <typename View>
class LazyView;
}  // namespace ui

namespace meta {

class IQuestBuilder;
class IQuestDatabase;


// The toast canvas (template component "QuestNotificationView", "parent": child path
// under which toasts are placed).
class QuestNotificationView : public engine::Component {
 public:
  void SetParentPath(std::string path) { _parentPath = std::move(path); }
  void BindView(std::string_view templateName);
  engine::GameObject* Parent() const { return _parent.Get(); }
  engine::Canvas* Canvas() const { return _canvas.Get(); }
  // The canvas when it scales with the screen.
  engine::Canvas* CanvasScaler() const;
  void SetCanvasScalerMatch(float value);

 private:
  std::string _parentPath = "Toasts";
  engine::WeakRef<engine::GameObject> _parent;
  engine::WeakRef<engine::Canvas> _canvas;
};

// One toast as the queue drives it.
class IQuestNotificationItemView {
 public:
  virtual ~IQuestNotificationItemView() = default;
  // The hide clip has ended (at once after PlayHide for a toast without one).
  engine::Event<> OnHidden;
  virtual void Fill(const contracts::AssetReferenceAtlasedSprite& iconReference, const std::string& description) = 0;
  virtual void SetParent(engine::GameObject* parent) = 0;
  virtual void PlayShow() = 0;
  virtual void PlayHide() = 0;
  // Seconds of the show clip (0 without one).
  virtual float ShowLength() const = 0;
  // Seconds the toast stays up, normally and after a skip request.
  virtual float AnimationDuration() const = 0;
  virtual float SkipDuration() const = 0;
  virtual void Destroy() = 0;
};

// Template component "QuestNotificationItemView": "icon" and "description" (child paths
// of the UiImage and the UiText), "showClip" and "hideClip" (clips of the ClipPlayer on
// the root, optional), "duration" and "skipDuration" (seconds).
class QuestNotificationItemView : public engine::Component, public IQuestNotificationItemView {
 public:
  void SetNames(std::string iconPath, std::string descriptionPath, std::string showAnimName, std::string hideAnimName);
  void SetDurations(float animationDuration, float skipDuration);
  void BindView(std::string_view templateName);
  void Initialize(contracts::IFetchablesAtlasedController& atlasedController) {
    _atlasedController = &atlasedController;
  }

  void Fill(const contracts::AssetReferenceAtlasedSprite& iconReference, const std::string& description) override;
  void SetParent(engine::GameObject* parent) override;
  void PlayShow() override;
  void PlayHide() override;
  float ShowLength() const override { return GetClipLength(_showAnimName); }
  float AnimationDuration() const override { return _animationDuration; }
  float SkipDuration() const override { return _skipDuration; }
  void Destroy() override;
  float GetClipLength(const std::string& clipName) const;
  // The end of the hide clip.
  void CallHideCallBack() { OnHidden.Raise(); }

  engine::UiText* Description() const { return _textDescription.Get(); }
  engine::UiImage* Icon() const { return _questIcon.Get(); }

 private:
  std::string _iconPath = "Icon";
  std::string _descriptionPath = "Description";
  std::string _showAnimName = "Show";
  std::string _hideAnimName = "Hide";
  float _animationDuration = 2.5f;
  float _skipDuration = 1.0f;
  engine::WeakRef<engine::UiImage> _questIcon;
  engine::WeakRef<engine::UiText> _textDescription;
  engine::WeakRef<engine::ClipPlayer> _viewAnimation;
  contracts::IFetchablesAtlasedController* _atlasedController = nullptr;
  contracts::AssetReferenceAtlasedSprite _loadedIcon;
  engine::Subscription _clipFinished;
};

class IQuestNotificationItemViewFactory {
 public:
  virtual ~IQuestNotificationItemViewFactory() = default;
  // A new toast filled for the task: its icon and the text of "Quests/" + its
  // description. nullptr when the template does not make one (logged).
  virtual IQuestNotificationItemView* Create(const Task& task) = 0;
};

class QuestNotificationItemViewFactory : public IQuestNotificationItemViewFactory {
 public:
  QuestNotificationItemViewFactory(contracts::ILocalization& localization,
                                   contracts::IFetchablesAtlasedController& atlasedController,
                                   engine::TemplateLibrary& templates, engine::Scene& scene, std::string itemTemplate)
      : _localization(localization),
        _atlasedController(atlasedController),
        _templates(templates),
        _scene(scene),
        _itemTemplate(std::move(itemTemplate)) {}
  IQuestNotificationItemView* Create(const Task& task) override;

 private:
  contracts::ILocalization& _localization;
  contracts::IFetchablesAtlasedController& _atlasedController;
  engine::TemplateLibrary& _templates;
  engine::Scene& _scene;
  std::string _itemTemplate;
};

// Where toasts go and how their canvas is set up; the scene's canvas, or a test's.
class IQuestNotificationCanvas {
 public:
  virtual ~IQuestNotificationCanvas() = default;
  // Prepares the canvas (made on first use) and answers where toasts are placed.
  virtual engine::GameObject* Prepare() = 0;
};

// The toast canvas of the scene: camera space from the canvas settings of
// QuestNotification, with that kind's scaler weight.
class QuestNotificationCanvas : public IQuestNotificationCanvas {
 public:
  QuestNotificationCanvas(ui::LazyView<QuestNotificationView>& view, ui::ICanvasMatch& canvasMatch,
                          ui::ICanvasSettingsDataProvider& canvasSettingsDataProvider, ui::IUICamera& camera)
      : _view(view),
        _canvasMatch(canvasMatch),
        _canvasSettingsDataProvider(canvasSettingsDataProvider),
        _camera(camera) {}
  engine::GameObject* Prepare() override;

 private:
  ui::LazyView<QuestNotificationView>& _view;
  ui::ICanvasMatch& _canvasMatch;
  ui::ICanvasSettingsDataProvider& _canvasSettingsDataProvider;
  ui::IUICamera& _camera;
};

class QuestNotificationController : public IQuestNotification, public engine::IDisposable {
 public:
  QuestNotificationController(IQuestNotificationCanvas& view,
                              IQuestNotificationItemViewFactory& questNatificationItemViewFactory,
                              IQuestDatabase& questDatabase, IQuestBuilder& questBuilder, app::IFiberManager& fibers);
  void Show(std::int32_t questNumber) override;
  void Skip() override { _skipped = true; }
  void Dispose() override;

 private:
  void ShowTask(const Task& task);
  void OnHideNotification();
  engine::Routine ShowProcess(IQuestNotificationItemView* item, bool skipped);

  IQuestNotificationCanvas& _view;
  IQuestNotificationItemViewFactory& _questNatificationItemViewFactory;
  IQuestDatabase& _questDatabase;
  IQuestBuilder& _questBuilder;
  app::IFiberManager& _fibers;
  std::deque<const Task*> _queue;
  IQuestNotificationItemView* _notificationItem = nullptr;
  bool _skipped = false;
  std::pair<bool, std::int32_t> _waitNextQuests{false, 0};
  engine::Subscription _questsBuild;
  engine::Subscription _hidden;
  engine::RoutineHandle _animationProcess;
};

// Template components "QuestNotificationView" and "QuestNotificationItemView".
void RegisterQuestNotificationComponents(engine::TemplateLibrary& library);

}  // namespace meta
