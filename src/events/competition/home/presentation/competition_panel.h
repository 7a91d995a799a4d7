#pragma once
// The competition's icon on the home screen while a run is in progress: the first
// stage's score against its requirement with the stage reward's box, the second stage's
// place and time left, a title while the scores are calculated and while the place
// reward waits. The score briefings play on it: the new points fly in, the bar fills,
// sparkles mark a changed place. A tap goes to the window-opening handler.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_loop.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "events/competition/model/competition_controller.h"
#include "ui/windows/panel_base.h"

namespace app {
class ICheckInternetConnection;
class ITimeFormatter;
}  // namespace app
namespace contracts {
class ILocalization;
}
namespace economy {
class ICurrencyStorage;
class IRewardBoxIconProvider;
}  // namespace economy
namespace engine {
class GameObject;
class TemplateLibrary;
class UiText;
}  // namespace engine
namespace ui {
class IUiController;
}

namespace events {

class IEventCompetitionConfigProvider;
class IEventCompetitionPlayerIdentity;
class IEventCompetitionPlayersProvider;
class IEventCompetitionWindowOpenningHandler;
class ProgressView;
class ScoreView;

enum class EEventCompetitionPanelState : std::int32_t {
  FirstStage = 0,
  SecondStage = 1,
  CalculatingScores = 2,
  Rewarding = 3
};

// The panel's Button on its root; children "Progress" (CompetitionProgressView),
// "Variants" (one child per mode, in the order of EEventCompetitionPanelState),
// "UniversalText", "Sparkles", "Scores" (CompetitionScoreView), "Place" and "PlaceText".
class EventCompetitionPanelView : public ui::AbstractClickablePanelView {
 public:
  void BindView(std::string_view templateName);
  void SetVariant(std::int32_t index);
  void ShowSparkles(bool show);
  void ShowPlace(bool show);
  void SetPlace(std::int32_t place);
  void SetTimer(const std::string& text);
  void SetLabel(const std::string& text);
  void SetProgress(std::int32_t current, std::int32_t next);
  void SetProgressValue(float value);
  void SetProgressAnimatedValue(float prev, float next, float time, std::function<void()> onFinish);
  void SetRewardBox(const std::string& sprite);
  void FlyScores(std::int32_t scores, std::function<void()> onDone);

  ProgressView& Progress() { return *_progress; }
  ScoreView& Scores() { return *_scores; }
  std::string UniversalText() const;
  std::string PlaceText() const;
  bool PlaceShown() const;
  bool SparklesShown() const;
  // Which variant object is active; -1 when none is.
  std::int32_t ActiveVariant() const;

 private:
  ProgressView* _progress = nullptr;
  ScoreView* _scores = nullptr;
  std::vector<engine::GameObject*> _variants;
  engine::UiText* _universalText = nullptr;
  engine::GameObject* _sparkles = nullptr;
  engine::GameObject* _place = nullptr;
  engine::UiText* _placeText = nullptr;
  engine::Subscription _buttonClick;
};

struct EventCompetitionPanelServices {
  IEventCompetitionConfigProvider& config;
  IEventCompetitionStorage& storage;
  IEventCompetitionTimeController& clock;
  IEventCompetitionPlayersProvider& players;
  IEventCompetitionPlayerIdentity& identity;
  IEventCompetitionWindowOpenningHandler& windowOpenning;
  economy::ICurrencyStorage& currency;
  ui::IUiController& ui;
  app::ITimeFormatter& timeFormatter;
  contracts::ILocalization& localization;
  const app::ICheckInternetConnection* internet;
  economy::IRewardBoxIconProvider& rewardBoxIcons;
};

class EventCompetitionPanel : public ui::AbstractPanel,
                              public IEventCompetitionPanel,
                              public app::IUpdatable,
                              public engine::IDisposable {
 public:
  static constexpr const char* ResultsTitle = "Events/BOOSTPOINTS_RESULTS";
  static constexpr const char* EndTitle = "Events/BOOSTPOINTS_END";
  static constexpr float BarAnimationTime = 1.5f;

  EventCompetitionPanel(EventCompetitionPanelView& view, ui::IPanelAttachSettingsProvider& attachSettings,
                        EventCompetitionPanelServices services);

  ui::EPanelType Type() const override { return ui::EPanelType::EventCompetitionPanel; }
  bool CanShow() const override;
  void CustomUpdate(float deltaTime) override;
  void Dispose() override;

  void AnimateScores(std::int32_t received, std::int32_t current, std::int32_t total, std::int32_t required,
                     std::function<void()> onFinish) override;
  void AnimateScores(std::int32_t received, std::function<void()> onFinish) override;
  void ShowSparkles(bool show) override;
  void TryShow() override;
  bool AllowShowing(bool allow) override { return _allowShowing = allow; }
  void ForceHide() override { Hide(); }
  void ForceUpdatePanel(std::int32_t stage, EEventCompetitionState state) override;
  EEventCompetitionPanelState PanelState() const { return _panelState; }

 protected:
  void OnBeforeShow() override;
  void OnBeforeHide() override;

 private:
  void ChooseAndApply(std::int32_t stage, EEventCompetitionState state);

  EventCompetitionPanelView& _view;
  EventCompetitionPanelServices _s;
  engine::Subscription _viewClick;
  bool _allowShowing = false;
  EEventCompetitionPanelState _panelState = EEventCompetitionPanelState::FirstStage;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

void RegisterCompetitionPanelComponents(engine::TemplateLibrary& library);

}  // namespace events
