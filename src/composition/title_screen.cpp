/*
 * Drives the first scene and the home scene from one controller, choosing by scene type in
 * Initialize. The preloader scene shows either the bound start screen or a title card, and in both
 * cases starts a fiber that waits for the start-up steps and then switches to MetaStory unless
 * Play was offered. Other scenes get a backdrop if they have no world, and debug keys if the
 * settings allow them. The event handlers capture the controller, and Dispose drops both
 * subscriptions.
 */
#include "composition/title_screen.h"

#include <memory>
#include <vector>

#include "contracts/localization/localization.h"
#include "economy/rewards/rewards.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/template_library.h"
#include "startup/preloader/preloader.h"
#include "startup/preloader_launch_controller.h"
#include "ui/windows/ui_controller.h"

namespace composition {

namespace {
constexpr const char* kTitleTemplate = "ui/title_card";
constexpr const char* kHomeBackdropTemplate = "ui/home_backdrop";
constexpr int kKeyR = 'r';
constexpr int kKeyP = 'p';
}  // namespace

TitleScreenController::TitleScreenController(engine::TemplateLibrary& templates, engine::GameObject& sceneRoot,
                                             app::ESceneType sceneType, app::IContextSwitcherController& switcher,
                                             app::IFiberManager& fibers, engine::Application& application,
                                             contracts::ILocalization& localization,
                                             const app::GlobalSettingsData& settings,
                                             startup::PreloaderLaunchController* startupSteps,
                                             economy::IRewardsController* rewards, ui::IUiController* windows,
                                             startup::IPreloader* startScreen)
    : _templates(templates),
      _sceneRoot(sceneRoot.Weak()),
      _sceneType(sceneType),
      _switcher(switcher),
      _fibers(fibers),
      _application(application),
      _localization(localization),
      _settings(settings),
      _startupSteps(startupSteps),
      _rewards(rewards),
      _windows(windows),
      _startScreen(startScreen) {}

void TitleScreenController::Initialize() {
  auto* root = _sceneRoot.Get();
  // The root is held weakly, so it may be gone by the time initialisation runs; then nothing is
  // shown and no fiber starts.
  if (!root) return;
  if (_sceneType == app::ESceneType::Preloader && _startScreen) {
    // Subscribing before the fiber starts means an offer made during its wait is not lost. The
    // handler ignores the event's value: being raised at all counts as the offer.
    _playOffered = _startScreen->OnShowAllowPlay.Subscribe([this](bool) { _isPlayOffered = true; });
    _fibers.StartFiber(PlayWhenReady());
    return;
  }
  const bool preloader = _sceneType == app::ESceneType::Preloader;
  if (preloader) {
    auto& card = _templates.Instantiate(kTitleTemplate, *root);
    // The template must have a child named "Subtitle" with a TextRenderer, since the localized
    // loading line is written there.
    engine::BindChildComponent<engine::TextRenderer>(card, "Subtitle", kTitleTemplate)
        .SetText(_localization.Get("UI/LOADING"));
  } else {
    // The HUD and play panel stand over the diner's world; the painted diner only where
    // the scene has no world of its own.
    if (!root->Find("HomeWorld")) _templates.Instantiate(kHomeBackdropTemplate, *root);
  }

  if (preloader) {
    _fibers.StartFiber(PlayWhenReady());
  } else if (_settings.IsDebug()) {
    // Keys are bound only in debug runs outside the preloader. P does nothing where no window
    // controller is bound, and R likewise without a rewards controller.
    _keys = _application.OnPlatformEvent.Subscribe([this](const engine::PlatformEvent& e) {
      if (e.type != engine::PlatformEvent::Type::KeyDown) return;
      if (e.key == kKeyR) ShowSampleReward();
      if (e.key == kKeyP && _windows) _windows->OpenSingle(ui::EWindowType::PatchWindow);
    });
  }
}

void TitleScreenController::ShowSampleReward() {
  if (!_rewards) return;
  using economy::ECurrencyType;
  _rewards->ShowRewardSingle(std::make_shared<const economy::RewardInfo>(
      "Debug", economy::EVisualDataTypeId::Daily,
      std::vector<economy::CurrencyItemData>{
          {ECurrencyType::Coin, 500}, {ECurrencyType::Tool1, 2}, {ECurrencyType::InfiniteLife, 120}}));
}

// The fixed wait is a minimum and the steps can only lengthen it. Steps done after 0.4 s still
// leave the title up for 1.5 s; steps done after 3 s move on at the next frame's check. Without a
// step controller the fixed wait alone decides.
engine::Routine TitleScreenController::PlayWhenReady() {
  co_await engine::WaitForSeconds{kPreloaderSeconds};
  while (_startupSteps && !_startupSteps->StepsDone()) co_await engine::NextFrame{};
  // The flag is read once, after the steps are done, so an offer holds back the switch only if it
  // was raised by then. From there on leaving the scene is up to Play.
  if (_isPlayOffered) co_return;
  _switcher.Activate(app::ESceneType::MetaStory);
}

}  // namespace composition
