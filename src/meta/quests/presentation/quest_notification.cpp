/*
 * Shows quest toasts one at a time, each built from the first task of a quest. The controller
 * looks up the quest, creates an item through the factory and runs a fiber that plays the show
 * clip, waits and starts the hide clip. The end of that clip comes back through the item's hidden
 * event, which destroys the item and takes the next task from the queue. A quest that cannot be
 * found yet is tried again when the builder reports its quests built.
 */
#include "meta/quests/presentation/quest_notification.h"

#include <string>

#include "contracts/localization/localization.h"
#include "engine/anim/clip_player.h"
#include "engine/core/log.h"
#include "engine/scene/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "meta/quests/quest_services.h"
#include "ui/canvas/canvas.h"
#include "ui/canvas/canvas_settings.h"
#include "ui/canvas/ui_camera.h"
#include "ui/windows/template_view.h"

namespace meta {

// Binding fails with a template error if the object has no Canvas. The canvas and the parent are
// kept as weak references, so later use has to check that they still exist.
void QuestNotificationView::BindView(std::string_view templateName) {
  auto* canvas = Owner().GetComponent<engine::Canvas>();
  if (!canvas)
    throw engine::TemplateError(
        std::string(templateName), Owner().Name(),
        "template '" + std::string(templateName) + "': '" + Owner().Name() + "' needs a Canvas beside its view");
  _canvas = Owner().Weak(canvas);
  _parent = engine::BindChild(Owner(), _parentPath, templateName).Weak();
}

// Answers null for a canvas that does not scale with the screen size, which turns
// SetCanvasScalerMatch into a no-op for it.
engine::Canvas* QuestNotificationView::CanvasScaler() const {
  auto* canvas = _canvas.Get();
  return canvas && canvas->ScaleMode() == engine::CanvasScaleMode::ScaleWithScreenSize ? canvas : nullptr;
}

void QuestNotificationView::SetCanvasScalerMatch(float value) {
  if (auto* scaler = CanvasScaler()) scaler->SetMatchWidthOrHeight(value);
}

void QuestNotificationItemView::SetNames(std::string iconPath, std::string descriptionPath, std::string showAnimName,
                                         std::string hideAnimName) {
  _iconPath = std::move(iconPath);
  _descriptionPath = std::move(descriptionPath);
  _showAnimName = std::move(showAnimName);
  _hideAnimName = std::move(hideAnimName);
}

void QuestNotificationItemView::SetDurations(float animationDuration, float skipDuration) {
  _animationDuration = animationDuration;
  _skipDuration = skipDuration;
}

// The child paths must have been set through SetNames before this runs. The icon and the text are
// required, while the clip player is optional: without one, PlayHide ends the toast directly.
void QuestNotificationItemView::BindView(std::string_view templateName) {
  auto& icon = engine::BindChildComponent<engine::UiImage>(Owner(), _iconPath, templateName);
  _questIcon = icon.Owner().Weak(&icon);
  auto& text = engine::BindChildComponent<engine::UiText>(Owner(), _descriptionPath, templateName);
  _textDescription = text.Owner().Weak(&text);
  if (auto* player = Owner().GetComponent<engine::ClipPlayer>()) {
    _viewAnimation = Owner().Weak(player);
    // The end of the hide clip ends the toast.
    _clipFinished = player->OnFinished.Subscribe([this](const std::string& clip) {
      // The same player also runs the show clip, so the clip name decides whether the toast is
      // over.
      if (clip == _hideAnimName) CallHideCallBack();
    });
  }
}

// The text is set first and does not depend on the icon; an empty icon reference or a missing
// atlas controller leaves the image as it is.
void QuestNotificationItemView::Fill(const contracts::AssetReferenceAtlasedSprite& iconReference,
                                     const std::string& description) {
  if (auto* text = _textDescription.Get()) text->SetText(description);
  if (!_atlasedController || iconReference.IsEmpty()) return;
  // Remembered so that Destroy can unload the same reference.
  _loadedIcon = iconReference;
  // The load may answer after the toast is gone, so the callback holds a weak reference to the
  // image and not the view itself.
  engine::WeakRef<engine::UiImage> icon = _questIcon;
  _atlasedController->Load(iconReference, [icon](const std::string& sprite) {
    if (auto* image = icon.Get()) image->SetSprite(sprite);
  });
}

void QuestNotificationItemView::SetParent(engine::GameObject* parent) { Owner().SetParent(parent, false); }

// A missing player, name or clip gives 0, which ShowProcess takes as nothing to wait for.
float QuestNotificationItemView::GetClipLength(const std::string& clipName) const {
  auto* player = _viewAnimation.Get();
  if (!player || clipName.empty()) return 0.0f;
  const engine::ClipState* state = player->State(clipName);
  return state ? state->Length() : 0.0f;
}

void QuestNotificationItemView::PlayShow() {
  if (auto* player = _viewAnimation.Get(); player && !_showAnimName.empty()) player->Play(_showAnimName);
}

void QuestNotificationItemView::PlayHide() {
  auto* player = _viewAnimation.Get();
  // Without a hide clip nothing would ever end the toast, and the queue behind it would
  // wait for ever: it ends at once.
  if (!player || _hideAnimName.empty() || !player->HasClip(_hideAnimName)) {
    CallHideCallBack();
    return;
  }
  player->Play(_hideAnimName);
}

// The clip subscription and the hidden listeners go first, so tearing the object down cannot
// report the toast as hidden again. Clearing the icon reference keeps it from being unloaded
// twice.
void QuestNotificationItemView::Destroy() {
  _clipFinished.Reset();
  OnHidden.Clear();
  if (_atlasedController && !_loadedIcon.IsEmpty()) _atlasedController->Unload(_loadedIcon);
  _loadedIcon = {};
  Owner().Destroy();
}

IQuestNotificationItemView* QuestNotificationItemViewFactory::Create(const Task& task) {
  try {
    auto& item = ui::InstantiateTemplateView<QuestNotificationItemView>(_templates, _itemTemplate, _scene, nullptr);
    // The atlas controller must be set before Fill, which skips the icon without it.
    item.Initialize(_atlasedController);
    item.Fill(task.AtlasedSprite, _localization.Get("Quests/" + task.Description));
    return &item;
  } catch (const engine::TemplateError& error) {
    engine::Log::Error(std::string("QuestNotificationItemViewFactory: ") + error.what());
    return nullptr;
  }
}

// Runs for each toast shown, so the camera and canvas settings are applied anew each time.
engine::GameObject* QuestNotificationCanvas::Prepare() {
  QuestNotificationView& view = _view.Get();
  if (engine::Canvas* canvas = view.Canvas())
    ui::ApplyCameraSpace(*canvas, view.CanvasScaler(), ui::ECanvasType::QuestNotification, _canvasSettingsDataProvider,
                         _camera, _canvasMatch);
  return view.Parent();
}

QuestNotificationController::QuestNotificationController(
    IQuestNotificationCanvas& view, IQuestNotificationItemViewFactory& questNatificationItemViewFactory,
    IQuestDatabase& questDatabase, IQuestBuilder& questBuilder, app::IFiberManager& fibers)
    : _view(view),
      _questNatificationItemViewFactory(questNatificationItemViewFactory),
      _questDatabase(questDatabase),
      _questBuilder(questBuilder),
      _fibers(fibers) {
  _questsBuild = _questBuilder.OnQuestsBuild.Subscribe([this] {
    // If the quest is still missing, Show records the wait again and the next build retries it.
    if (_waitNextQuests.first) Show(_waitNextQuests.second);
  });
}

void QuestNotificationController::Show(std::int32_t questNumber) {
  IQuest* quest = _questDatabase.GetByNumber(questNumber);
  // Only the latest request is remembered: if Show(12) finds no quest, the pair becomes {true,
  // 12}, and a following Show(13) that succeeds replaces it with {false, 13}, ending the wait for
  // 12.
  _waitNextQuests = {quest == nullptr, questNumber};
  if (!quest || quest->Task().empty()) return;
  const Task& task = quest->Task().front();
  if (!_notificationItem)
    ShowTask(task);
  else
    _queue.push_back(&task);
}

void QuestNotificationController::ShowTask(const Task& task) {
  engine::GameObject* parent = _view.Prepare();
  IQuestNotificationItemView* item = _questNatificationItemViewFactory.Create(task);
  if (!item) return;
  item->SetParent(parent);
  _notificationItem = item;
  // The item and its subscription are set before the fiber starts, because the toast ends through
  // this event.
  _hidden = item->OnHidden.Subscribe([this] { OnHideNotification(); });
  _fibers.StopFiber(_animationProcess);
  _animationProcess = _fibers.StartFiber(ShowProcess(item, _skipped));
}

// The skipped flag is passed by value, so a later change does not affect a toast already running.
// With a 0.5 second show clip and the default durations, hiding starts after 3.0 seconds, or after
// 1.5 when skipped.
engine::Routine QuestNotificationController::ShowProcess(IQuestNotificationItemView* item, bool skipped) {
  item->PlayShow();
  const float showLength = item->ShowLength();
  if (showLength > 0.0f) co_await engine::WaitForSeconds{showLength};
  const float stay = skipped ? item->SkipDuration() : item->AnimationDuration();
  if (stay > 0.0f) co_await engine::WaitForSeconds{stay};
  // The end of the hide clip calls OnHideNotification.
  item->PlayHide();
}

void QuestNotificationController::OnHideNotification() {
  _hidden.Reset();
  if (IQuestNotificationItemView* item = _notificationItem) {
    // The pointer is cleared before the item is destroyed, so the controller is already free for
    // the next toast.
    _notificationItem = nullptr;
    item->Destroy();
  }
  // A skip drops all waiting toasts and applies once: the flag is cleared, so later toasts queue
  // as usual.
  if (_skipped) {
    _queue.clear();
    _skipped = false;
    return;
  }
  if (_queue.empty()) return;
  const Task* next = _queue.front();
  // Removed before showing, so the same task is not taken again when its toast ends.
  _queue.pop_front();
  ShowTask(*next);
}

void QuestNotificationController::Dispose() {
  // Dropping both subscriptions first means that neither a quest build nor a finished hide clip
  // can start another toast.
  _questsBuild.Reset();
  _hidden.Reset();
  _fibers.StopFiber(_animationProcess);
  _queue.clear();
  _notificationItem = nullptr;
}

void RegisterQuestNotificationComponents(engine::TemplateLibrary& library) {
  library.RegisterComponent("QuestNotificationView",
                            [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
                              auto& view = object.AddComponent<QuestNotificationView>();
                              view.SetParentPath(p.GetString("parent", "Toasts"));
                              return view;
                            });
  library.RegisterComponent("QuestNotificationItemView",
                            [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
                              auto& view = object.AddComponent<QuestNotificationItemView>();
                              // Names and durations are filled in as the component is created,
                              // with defaults for properties the template omits, so they are ready
                              // when BindView looks up the children.
                              view.SetNames(p.GetString("icon", "Icon"), p.GetString("description", "Description"),
                                            p.GetString("showClip", "Show"), p.GetString("hideClip", "Hide"));
                              view.SetDurations(p.GetFloat("duration", 2.5f), p.GetFloat("skipDuration", 1.0f));
                              return view;
                            });
}

}  // namespace meta
