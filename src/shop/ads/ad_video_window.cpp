/*
 * Plays the clip of a rewarded ad in a window and reports how it ended. Present stores the clip
 * and the callback and queues the window; the opening hooks prepare and start the player. The
 * view's events lead to End, which records the outcome and closes the window, and OnAfterClose
 * then hands the outcome over through AnswerNow. The same window serves one clip after another, so
 * Present resets the state of the last one.
 */
#include "shop/ads/ad_video_window.h"

#include "engine/core/log.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/video/video_player.h"

namespace shop {

// Must run before Player() is used, because that dereferences _player without a test.
void AdVideoWindowView::BindView(std::string_view templateName) {
  _player = &engine::BindChildComponent<engine::VideoPlayer>(Owner(), "Video", templateName);
  auto& close = engine::BindChildComponent<engine::Button>(Owner(), "ButtonClose", templateName);
  _events += close.OnClick.Subscribe([this] { OnClose.Raise(); });
  _events += _player->OnLoopPointReached.Subscribe([this] { OnWatched.Raise(); });
  _events += _player->OnErrorReceived.Subscribe([this](const std::string& message) { OnFailed.Raise(message); });
  HideQuick();
}

AdVideoWindow::AdVideoWindow(ui::LazyView<AdVideoWindowView>& view, ui::IUiController& uiController,
                             engine::LocalAdsService* service, engine::IVideoDevice* device)
    : _view(view), _uiController(uiController), _service(service), _device(device) {
  // The service is optional and not owned; Dispose takes the presenter back so that no pointer to
  // a destroyed window stays behind.
  if (_service) _service->SetPresenter(this);
}

void AdVideoWindow::Present(const std::string& clip,
                            std::function<void(engine::EAdsPresentation, const std::string&)> done) {
  _clip = clip;
  _done = std::move(done);
  // Preset so that a close which does not pass through End still answers Skipped.
  _outcome = engine::EAdsPresentation::Skipped;
  _reason.clear();
  _ending = false;
  // With no device the callback runs inside Present itself and no window opens.
  if (!_device) {
    _outcome = engine::EAdsPresentation::Failed;
    _reason = "no video device";
    AnswerNow();
    return;
  }
  _uiController.OpenEnqueue(ui::EWindowType::RewardedVideo);
}

void AdVideoWindow::OnBeforeOpen() {
  AdVideoWindowView& view = _view.Get();
  SetView(view);
  engine::VideoPlayer& player = view.Player();
  // The player may still hold the previous clip, so it is stopped before the new device and clip
  // are set; Prepare comes after both because it works on them.
  player.Stop();
  player.SetDevice(_device);
  player.SetClip(_clip);
  player.Prepare();
}

void AdVideoWindow::OnAfterOpen() {
  AdVideoWindowView& view = _view.Get();
  // Subscribed before Play, so an error or an end raised during that call is heard.
  _viewEvents += view.OnClose.Subscribe([this] { End(engine::EAdsPresentation::Skipped, "closed by the player"); });
  _viewEvents += view.OnWatched.Subscribe([this] { End(engine::EAdsPresentation::Watched, ""); });
  _viewEvents +=
      view.OnFailed.Subscribe([this](const std::string& message) { End(engine::EAdsPresentation::Failed, message); });
  view.Player().Play();
}

void AdVideoWindow::End(engine::EAdsPresentation outcome, std::string reason) {
  // The first outcome wins: if the clip reaches its end while a click on the close button is
  // already closing the window, the result stays Skipped.
  if (_ending) return;
  _ending = true;
  _outcome = outcome;
  _reason = std::move(reason);
  Back();
}

void AdVideoWindow::OnBeforeClose() {
  // OnAfterOpen subscribes anew each time; without this the second opening would have six handlers
  // instead of three.
  _viewEvents.Clear();
  if (AdVideoWindowView* view = _view.TryGet()) view->Player().Pause();
}

// The service hears the outcome once the window is gone, so the reward opens over a
// settled window stack.
void AdVideoWindow::OnAfterClose() {
  if (AdVideoWindowView* view = _view.TryGet()) view->Player().Stop();
  AnswerNow();
}

void AdVideoWindow::AnswerNow() {
  // The callback is moved out and cleared before it is called, so OnAfterClose followed by Dispose
  // answers once, and the callback may itself call Present.
  if (!_done) return;
  auto done = std::move(_done);
  _done = nullptr;
  done(_outcome, _reason);
}

void AdVideoWindow::Dispose() {
  _viewEvents.Clear();
  if (_service) _service->SetPresenter(nullptr);
  // The scene goes while the clip plays: not watched.
  _outcome = engine::EAdsPresentation::Skipped;
  AnswerNow();
}

void RegisterAdVideoComponents(engine::TemplateLibrary& library) {
  // Each type is tested on its own, so calling this again on the same library registers nothing
  // twice.
  if (!library.HasComponentType("VideoPlayer")) engine::RegisterVideoComponents(library);
  if (library.HasComponentType("AdVideoWindowView")) return;
  library.RegisterComponent("AdVideoWindowView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<AdVideoWindowView>();
                            });
}

}  // namespace shop
