#pragma once
// The local ads service's player: a full-screen window that plays the house clip. The
// clip played to its end is watched, the close button skips it, a clip that does not
// open or decode fails it.

#include <functional>
#include <string>
#include <string_view>

#include "engine/ads/ads_service.h"
#include "engine/core/event.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"
#include "ui/windows/window_base.h"

namespace engine {
class IVideoDevice;
class TemplateLibrary;
class VideoPlayer;
}  // namespace engine

namespace shop {

// Children "Video" (a VideoPlayer with its VideoImage) and "ButtonClose".
class AdVideoWindowView : public ui::AbstractWindowView {
 public:
  engine::Event<> OnClose;
  engine::Event<> OnWatched;
  engine::Event<const std::string&> OnFailed;

  void BindView(std::string_view templateName);
  engine::VideoPlayer& Player() const { return *_player; }

 private:
  engine::VideoPlayer* _player = nullptr;
  engine::SubscriptionBag _events;
};

class AdVideoWindow : public ui::AbstractWindow, public engine::IAdsPresenter, public engine::IDisposable {
 public:
  AdVideoWindow(ui::LazyView<AdVideoWindowView>& view, ui::IUiController& uiController,
                engine::LocalAdsService* service, engine::IVideoDevice* device);
  ui::EWindowType Type() const override { return ui::EWindowType::RewardedVideo; }
  void Present(const std::string& clip,
               std::function<void(engine::EAdsPresentation, const std::string&)> done) override;
  void Dispose() override;

 protected:
  void OnBeforeOpen() override;
  void OnAfterOpen() override;
  void OnBeforeClose() override;
  void OnAfterClose() override;

 private:
  void End(engine::EAdsPresentation outcome, std::string reason);
  void AnswerNow();

  ui::LazyView<AdVideoWindowView>& _view;
  ui::IUiController& _uiController;
  engine::LocalAdsService* _service;
  engine::IVideoDevice* _device;
  std::string _clip;
  std::function<void(engine::EAdsPresentation, const std::string&)> _done;
  // Closing the window any other way skips the clip.
  engine::EAdsPresentation _outcome = engine::EAdsPresentation::Skipped;
  std::string _reason;
  bool _ending = false;
  engine::SubscriptionBag _viewEvents;
};

void RegisterAdVideoComponents(engine::TemplateLibrary& library);

}  // namespace shop
