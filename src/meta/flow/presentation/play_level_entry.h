#pragma once
// The home scene's way into a level. The play panel shows the next story level's
// number in the look of its difficulty; a tap asks the opening behaviour, which opens
// the play-level window when content and lives allow, else the all-levels-complete or
// the lives window. The play-level window shows the level's title, goals and pre-level
// boosters (the views of the level scene's own window) and leaves for the level through
// the run controller.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/curtains.h"
#include "app/initialization.h"
#include "app/scene_type.h"
#include "board/flow/presentation/play_level_window.h"
#include "economy/rewards/reward_target.h"
#include "engine/core/event.h"
#include "meta/flow/play_level_context.h"
#include "ui/simple_windows/play_level_opening.h"
#include "ui/windows/panel_base.h"
#include "ui/windows/ui_controller.h"
#include "ui/windows/window_base.h"

namespace board {
class ILevelDataProvider;
class IMainStoryLevelNameProvider;
}  // namespace board
namespace config {
class IContentLimitDataProvider;
}
namespace contracts {
class ICommonAudioController;
class ILocalization;
}  // namespace contracts
namespace economy {
class IHealthController;
}
namespace engine {
class Button;
class RectTransform;
class UiText;
}  // namespace engine
namespace storage {
class IPlayerProgressStorage;
}

namespace meta {

class IRunCoreController;

// The curtains' look for a level difficulty: Hard and Expert have their own, every
// other value looks Normal.
app::EDifficultType CurtainsDifficulty(board::ELevelDifficulty difficulty);

// Whether the story level (the one played next) is beyond the last level this version
// offers, so that the last level itself is still played. A limit
// of 0 or below is none read (a configuration that failed to read), which must not
// lock every level away.
bool IsContentEnded(std::int32_t level, const config::IContentLimitDataProvider& contentLimit);

// ---- contexts ----

// The main story's next level: its number, and the difficulty and goals of its file.
class PlayLevelStoryContextBuilder : public IPlayLevelWindowContextBuilder {
 public:
  PlayLevelStoryContextBuilder(board::IMainStoryLevelNameProvider& levelNameProvider,
                               board::ILevelDataProvider& levelDataProvider)
      : _levelNameProvider(levelNameProvider), _levelDataProvider(levelDataProvider) {}
  app::ESceneType ContextType() const override { return app::ESceneType::CoreStory; }
  PlayLevelWindowContextPtr CreateWindowContext() override;

 private:
  board::IMainStoryLevelNameProvider& _levelNameProvider;
  board::ILevelDataProvider& _levelDataProvider;
};

class IPlayLevelWindowContextFactory {
 public:
  virtual ~IPlayLevelWindowContextFactory() = default;
  // Null when no builder is bound for that scene type.
  virtual PlayLevelWindowContextPtr CreateContext(app::ESceneType contextType) = 0;
};

// Over every builder of the scene and of the project scope; of two for one scene type
// the first is kept.
class PlayLevelWindowContextFactory : public IPlayLevelWindowContextFactory {
 public:
  explicit PlayLevelWindowContextFactory(std::vector<IPlayLevelWindowContextBuilder*> builders);
  PlayLevelWindowContextPtr CreateContext(app::ESceneType contextType) override;

 private:
  std::map<app::ESceneType, IPlayLevelWindowContextBuilder*> _builders;
};

// ---- the window ----

class IPlayLevelWindow {
 public:
  virtual ~IPlayLevelWindow() = default;
  engine::Event<> OnClickPlayButton;
  virtual void SetData(PlayLevelWindowContextPtr context) = 0;
  // The context's level scene; CoreStory while no context is set.
  virtual app::ESceneType GetLevelContextScene() const = 0;
  // The current variant's play button; nullptr before the view is made.
  virtual engine::GameObject* GetPlayButtonTransform() const = 0;
};

// Opens the pre-level window of `scene`'s level. The window reads its context unguarded:
// when the scene's builder makes none (it has said why), no window opens.
void OpenPlayLevelWindow(ui::IUiController& ui, IPlayLevelWindowContextFactory& contexts,
                         IPlayLevelWindow& playLevelWindow, app::ESceneType scene);

class PlayLevelWindow : public ui::AbstractWindow, public IPlayLevelWindow, public engine::IDisposable {
 public:
  PlayLevelWindow(board::PlayLevelWindowLazyView& view, board::IPlayLevelWindowViewBuilder& viewBuilder,
                  app::ICurtainsController& curtainsController, contracts::ICommonAudioController& audioController,
                  board::IPlayLevelWindowPreboostController& preboostController, IRunCoreController& runCoreController);

  ui::EWindowType Type() const override { return ui::EWindowType::PlayLevel; }
  void SetData(PlayLevelWindowContextPtr context) override { _context = std::move(context); }
  app::ESceneType GetLevelContextScene() const override;
  engine::GameObject* GetPlayButtonTransform() const override;
  void Dispose() override { OnClickPlayButton.Clear(); }

  // The tap sound, the boosters chosen to the level start, and the level scene of the
  // context. One Play per opening: the view's Play is no longer heard after the first.
  void Play();

 protected:
  // Builds the view from the context (a window opened without one shows the empty
  // story context, and is logged) and closes the curtains partly behind it.
  void OnBeforeOpen() override;
  void OnAfterOpen() override;
  void OnBeforeClose() override;

 private:
  board::PlayLevelWindowLazyView& _view;
  board::IPlayLevelWindowViewBuilder& _viewBuilder;
  app::ICurtainsController& _curtainsController;
  contracts::ICommonAudioController& _audioController;
  board::IPlayLevelWindowPreboostController& _preboostController;
  IRunCoreController& _runCoreController;
  PlayLevelWindowContextPtr _context;
  engine::Subscription _play;
  engine::Subscription _close;
};

// The one entry to the next story level, for the play panel and other windows.
class PlayLevelWindowOpeningBehaviour : public ui::IPlayLevelWindowOpeningBehaviour,
                                        public ui::IAfterWindowSwitchListener {
 public:
  PlayLevelWindowOpeningBehaviour(storage::IPlayerProgressStorage& playerProgressStorage,
                                  config::IContentLimitDataProvider& contentLimitDataProvider,
                                  economy::IHealthController& healthController, ui::IUiController& uiController,
                                  IPlayLevelWindowContextFactory& contextFactory, IPlayLevelWindow& playLevelWindow,
                                  board::ILevelDataProvider& levelDataProvider,
                                  board::IMainStoryLevelNameProvider& levelNameProvider);

  // The content limit comes first (the end of the content wins even without lives),
  // then the level's file: one that is missing or does not read is logged and the
  // level-load-error window opens, so the player stays home with nothing spent; then
  // the lives. The lives window opened instead brings the play-level window up when it
  // closes with a life.
  void OpenPlayLevelWindowOrOther() override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;

  bool IsWaitingForLivesWindow() const { return _isWaitingHealthWindow; }

 private:
  void OpenPlayLevel();
  // False (logged) when the next story level's file is missing or does not read.
  bool CanLoadLevel();

  storage::IPlayerProgressStorage& _playerProgressStorage;
  config::IContentLimitDataProvider& _contentLimitDataProvider;
  economy::IHealthController& _healthController;
  ui::IUiController& _uiController;
  IPlayLevelWindowContextFactory& _contextFactory;
  IPlayLevelWindow& _playLevelWindow;
  board::ILevelDataProvider& _levelDataProvider;
  board::IMainStoryLevelNameProvider& _levelNameProvider;
  bool _isWaitingHealthWindow = false;
};

// ---- the play panel ----

// One look of the panel: the Button on it and the child "LevelText" (UiText).
class PlayPanelVariantView : public engine::Behaviour {
 public:
  void BindChildren(std::string_view templateName);
  engine::Button* Button() const { return _button; }
  engine::UiText* Text() const { return _text; }

 private:
  engine::Button* _button = nullptr;
  engine::UiText* _text = nullptr;
};

// The looks the play-level window comes in.
enum class EPlayLevelWindowViewType : std::int32_t {
  Default = 1,
  NewYear = 2,
};

// A designer's pairing of a look with the window view template that shows it; the window
// still opens the one view its installer names.
struct PlayLevelWindowViewDataItem {
  EPlayLevelWindowViewType ViewType = EPlayLevelWindowViewType::Default;
  std::string View;  // a template of a PlayLevelWindowView
};

// The panel's view: one variant per difficulty (index = the difficulty's value, in
// child order) and "IconTransform", the rectangle reward icons fly to.
class PlayLevelPanelView : public ui::AbstractPanelView {
 public:
  engine::Event<> OnClick;

  // Wires every variant's button and shows the first variant. A template without a
  // variant, or a variant without its children, is a TemplateError.
  void BindView(std::string_view templateName);
  // An index outside the variants is logged and changes nothing.
  void SetVariant(std::int32_t index);
  void SetLevel(const std::string& text);
  void LockInput(bool lockInput) override;

  std::int32_t CurrentVariantIndex() const { return _current; }
  std::size_t VariantCount() const { return _variants.size(); }
  PlayPanelVariantView& CurrentVariant() const { return *_variants[static_cast<std::size_t>(_current)]; }
  std::string LevelText() const;
  engine::Vec3 IconPosition() const;
  engine::Vec2 IconSize() const;
  engine::GameObject* IconTransform() const;

 private:
  std::vector<PlayPanelVariantView*> _variants;
  std::int32_t _current = 0;
  engine::RectTransform* _iconTransform = nullptr;
  engine::SubscriptionBag _buttons;
};

class PlayLevelPanel : public ui::AbstractPanel,
                       public ui::IClickablePanel,
                       public economy::IRewardItemTargetPanel,
                       public app::ICommonInitializable,
                       public engine::IDisposable {
 public:
  PlayLevelPanel(PlayLevelPanelView& view, storage::IPlayerProgressStorage& playerProgressStorage,
                 contracts::ILocalization& localization, config::IContentLimitDataProvider& contentLimitDataProvider,
                 board::ILevelDataProvider& levelDataProvider, board::IMainStoryLevelNameProvider& levelNameProvider,
                 ui::IPlayLevelWindowOpeningBehaviour& openingBehaviour,
                 ui::IPanelAttachSettingsProvider& panelAttachSettingsProvider);

  ui::EPanelType Type() const override { return ui::EPanelType::PlayLevel; }
  void Show() override { ui::AbstractPanel::Show(); }
  engine::Event<ui::IClickablePanel&>& OnClick() override { return _onClick; }
  engine::Vec3 RewardTargetPosition() const override { return _view.IconPosition(); }
  engine::GameObject* RewardTargetTransform() const override { return _view.IconTransform(); }
  engine::Vec2 RewardTargetSize() const override { return _view.IconSize(); }

  // Follows the progress and the language from here on.
  void Initialize() override;
  void Dispose() override;

  // Below the content's last level: the level's number in the look of its difficulty;
  // at the end of the content: the first look and "UI/BTN_SOON".
  void UpdateView();

 private:
  void OnViewClick();

  PlayLevelPanelView& _view;
  storage::IPlayerProgressStorage& _playerProgressStorage;
  contracts::ILocalization& _localization;
  config::IContentLimitDataProvider& _contentLimitDataProvider;
  board::ILevelDataProvider& _levelDataProvider;
  board::IMainStoryLevelNameProvider& _levelNameProvider;
  ui::IPlayLevelWindowOpeningBehaviour& _openingBehaviour;
  engine::Event<ui::IClickablePanel&> _onClick;
  engine::Subscription _progressChange;
  engine::Subscription _languageChange;
  engine::Subscription _viewClick;
};

}  // namespace meta
