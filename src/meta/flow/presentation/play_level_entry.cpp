/*
 * Takes the player from the home scene's play panel into a level. A tap on PlayLevelPanel goes to
 * PlayLevelWindowOpeningBehaviour, which picks a window: content finished, level unreadable, out
 * of lives, or play. For play, the context factory asks the builder of the scene type for the next
 * level's data, which is set on PlayLevelWindow before it opens. The window's play button then
 * prepares the boosts and activates the run controller. Panel and opening behaviour share
 * IsContentEnded, so the label and the tap agree on when the story is over.
 */
#include "meta/flow/presentation/play_level_entry.h"

#include <string>
#include <utility>

#include "app/curtains.h"
#include "board/loading/level_data_sources.h"
#include "config/content_limit.h"
#include "contracts/audio/common_audio.h"
#include "contracts/localization/localization.h"
#include "economy/hud/hud_view_helpers.h"
#include "economy/lives/health.h"
#include "engine/core/log.h"
#include "engine/scene/template_library.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_text.h"
#include "meta/flow/run_core.h"
#include "storage/player_records.h"

namespace meta {

// A difficulty without a case of its own gets the Normal curtain, so a new level difficulty needs
// a case here to look different.
app::EDifficultType CurtainsDifficulty(board::ELevelDifficulty difficulty) {
  switch (difficulty) {
    case board::ELevelDifficulty::HARD: return app::EDifficultType::Hard;
    case board::ELevelDifficulty::EXPERT: return app::EDifficultType::Expert;
    default: return app::EDifficultType::Normal;
  }
}

// With a limit of 50, level 49 is still playable and level 50 counts as ended. With a limit of 0
// no level is ever ended.
bool IsContentEnded(std::int32_t level, const config::IContentLimitDataProvider& contentLimit) {
  const std::int32_t lastLevel = contentLimit.LastLevelNumber();
  // The limit names the first level this version does not offer; one never read limits
  // nothing.
  return lastLevel > 0 && level >= lastLevel;
}

// ---- contexts ----

PlayLevelWindowContextPtr PlayLevelStoryContextBuilder::CreateWindowContext() {
  auto context = std::make_shared<board::PlayLevelWindowContext>();
  // The name is fetched once and used for both lookups, so difficulty and goals belong to the same
  // level.
  const std::string levelName = _levelNameProvider.GetLevelName();
  context->CoreScene = app::ESceneType::CoreStory;
  context->LevelNumber = _levelNameProvider.GetLevelNumber();
  context->LevelDifficulty = _levelDataProvider.GetDifficulty(levelName);
  context->Goals = _levelDataProvider.GetGoals(levelName);
  return context;
}

// Null builders are skipped. If two builders report the same scene type, emplace keeps the first,
// so the order of the vector decides.
PlayLevelWindowContextFactory::PlayLevelWindowContextFactory(std::vector<IPlayLevelWindowContextBuilder*> builders) {
  for (IPlayLevelWindowContextBuilder* builder : builders)
    if (builder) _builders.emplace(builder->ContextType(), builder);
}

// Nullptr means that no builder serves this scene type; OpenPlayLevelWindow then returns without
// opening anything.
PlayLevelWindowContextPtr PlayLevelWindowContextFactory::CreateContext(app::ESceneType contextType) {
  const auto it = _builders.find(contextType);
  return it == _builders.end() ? nullptr : it->second->CreateWindowContext();
}

// ---- the window ----

void OpenPlayLevelWindow(ui::IUiController& ui, IPlayLevelWindowContextFactory& contexts,
                         IPlayLevelWindow& playLevelWindow, app::ESceneType scene) {
  auto context = contexts.CreateContext(scene);
  if (!context) return;
  // The data must be set before the window opens, because OnBeforeOpen reads the context to build
  // the view and choose the curtain.
  playLevelWindow.SetData(std::move(context));
  ui.OpenSingle(ui::EWindowType::PlayLevel);
}

PlayLevelWindow::PlayLevelWindow(board::PlayLevelWindowLazyView& view, board::IPlayLevelWindowViewBuilder& viewBuilder,
                                 app::ICurtainsController& curtainsController,
                                 contracts::ICommonAudioController& audioController,
                                 board::IPlayLevelWindowPreboostController& preboostController,
                                 IRunCoreController& runCoreController)
    : _view(view),
      _viewBuilder(viewBuilder),
      _curtainsController(curtainsController),
      _audioController(audioController),
      _preboostController(preboostController),
      _runCoreController(runCoreController) {}

app::ESceneType PlayLevelWindow::GetLevelContextScene() const {
  return _context ? _context->CoreScene : app::ESceneType::CoreStory;
}

// TryGet can come back empty, unlike the Get() used when opening, so callers must expect nullptr
// while the window has no view.
engine::GameObject* PlayLevelWindow::GetPlayButtonTransform() const {
  board::PlayLevelWindowView* view = _view.TryGet();
  return view ? view->PlayButtonTransform() : nullptr;
}

void PlayLevelWindow::OnBeforeOpen() {
  board::PlayLevelWindowView& view = _view.Get();
  SetView(view);
  if (!_context) {
    // Every caller sets a context first; an empty story one keeps the window usable.
    engine::Log::Error("PlayLevelWindow: opened without a level context");
    auto empty = std::make_shared<board::PlayLevelWindowContext>();
    empty->CoreScene = app::ESceneType::CoreStory;
    _context = std::move(empty);
  }
  _viewBuilder.Build(*_context);
  view.SetHealthLoosingEffectVisible(false);
  // The partly closed curtain belongs to the open window. OnBeforeClose undoes it with the same
  // Window priority, so the two calls have to stay a pair.
  _curtainsController.SwitchState(app::ECurtainState::ClosePartial, app::ECurtainStatePriority::Window,
                                  app::ESceneType::None, app::ESceneType::None);
  _curtainsController.SetVariant(CurtainsDifficulty(_context->LevelDifficulty));
}

// The buttons are connected only once the window has opened and are cut off in OnBeforeClose, so a
// tap during either transition does nothing.
void PlayLevelWindow::OnAfterOpen() {
  board::PlayLevelWindowView& view = _view.Get();
  _close = view.OnClose.Subscribe([this] { Back(); });
  _play = view.OnPlay.Subscribe([this] { Play(); });
}

void PlayLevelWindow::Play() {
  // The subscription doubles as a once-only guard. The first tap resets it below, so a repeated
  // call returns here and cannot start the run twice. OnAfterOpen arms it again.
  if (!_play.Active()) return;
  _audioController.PlaySound(contracts::ECommonAudio::TAP);
  OnClickPlayButton.Raise();
  _play.Reset();
  // The level start context has to be set up before Activate, which hands control to the run
  // controller.
  _preboostController.SetupLevelStartContext();
  const app::ESceneType scene = GetLevelContextScene();
  if (_context) _curtainsController.SetVariant(CurtainsDifficulty(_context->LevelDifficulty));
  _runCoreController.Activate(scene, nullptr);
}

void PlayLevelWindow::OnBeforeClose() {
  _curtainsController.SwitchState(app::ECurtainState::Open, app::ECurtainStatePriority::Window, app::ESceneType::None,
                                  app::ESceneType::None);
  _close.Reset();
  _play.Reset();
}

// ---- choosing the window ----

PlayLevelWindowOpeningBehaviour::PlayLevelWindowOpeningBehaviour(
    storage::IPlayerProgressStorage& playerProgressStorage, config::IContentLimitDataProvider& contentLimitDataProvider,
    economy::IHealthController& healthController, ui::IUiController& uiController,
    IPlayLevelWindowContextFactory& contextFactory, IPlayLevelWindow& playLevelWindow,
    board::ILevelDataProvider& levelDataProvider, board::IMainStoryLevelNameProvider& levelNameProvider)
    : _playerProgressStorage(playerProgressStorage),
      _contentLimitDataProvider(contentLimitDataProvider),
      _healthController(healthController),
      _uiController(uiController),
      _contextFactory(contextFactory),
      _playLevelWindow(playLevelWindow),
      _levelDataProvider(levelDataProvider),
      _levelNameProvider(levelNameProvider) {}

// Tries the level's data before any window promises a game. A failure is logged with both the
// stored level number and the level name, since the file is looked up by name.
bool PlayLevelWindowOpeningBehaviour::CanLoadLevel() {
  const std::string levelName = _levelNameProvider.GetLevelName();
  if (_levelDataProvider.LoadData(levelName)) return true;
  // The reader has logged why a text does not read; without a text there is no file.
  engine::Log::Error("PlayLevelWindowOpeningBehaviour: level " + std::to_string(_playerProgressStorage.Level()) +
                     " ('" + levelName +
                     "') cannot start: its level file is missing, or does not read as a level (the reader's "
                     "message above says why); the player stays home");
  return false;
}

// The order of the checks matters. Past the content limit there need be no level file, so the
// limit comes before the load. The load comes before the lives, so that nobody is sent to refill
// lives for a level that cannot start. Running infinite lives are enough on their own: 600 seconds
// left with 0 lives still opens the play window.
void PlayLevelWindowOpeningBehaviour::OpenPlayLevelWindowOrOther() {
  if (IsContentEnded(_playerProgressStorage.Level(), _contentLimitDataProvider)) {
    _uiController.OpenSingle(ui::EWindowType::AllLevelsComplete);
    return;
  }
  if (!CanLoadLevel()) {
    _uiController.OpenSingle(ui::EWindowType::LevelLoadError);
    return;
  }
  if (_healthController.InfiniteLifesSecondsLeft() > 0 || _healthController.CurrentLifes() > 0) {
    OpenPlayLevel();
    return;
  }
  _uiController.OpenSingle(ui::EWindowType::Health);
  // Remembers that the Health window was opened on the way to a level. If it was opened from
  // elsewhere the flag stays false, and closing it does not lead into the play window.
  _isWaitingHealthWindow = true;
}

void PlayLevelWindowOpeningBehaviour::OnAfterWindowSwitch(ui::EWindowType, ui::EWindowType oldWindow) {
  if (oldWindow != ui::EWindowType::Health || !_isWaitingHealthWindow) return;
  // Cleared before the play window opens, since that opening is a window switch too. One refused
  // start is thus resumed at most once.
  _isWaitingHealthWindow = false;
  if (_healthController.CurrentLifes() > 0) OpenPlayLevel();
}

void PlayLevelWindowOpeningBehaviour::OpenPlayLevel() {
  OpenPlayLevelWindow(_uiController, _contextFactory, _playLevelWindow, app::ESceneType::CoreStory);
}

// ---- the play panel ----

void PlayPanelVariantView::BindChildren(std::string_view templateName) {
  // The button is looked up on the variant's own object, while the level text is a child named
  // "LevelText".
  _button = Owner().GetComponent<engine::Button>();
  if (!_button)
    throw engine::TemplateError(
        std::string(templateName), Owner().Name(),
        "template '" + std::string(templateName) + "': the variant '" + Owner().Name() + "' lacks its Button");
  _text = &engine::BindChildComponent<engine::UiText>(Owner(), "LevelText", templateName);
}

// Old variants and click subscriptions are dropped first, so binding again does not raise OnClick
// twice for one tap. The order in which the variants are found becomes their index, which
// UpdateView matches with the difficulty's number, so reordering them in the template changes
// which look a level gets.
void PlayLevelPanelView::BindView(std::string_view templateName) {
  _variants.clear();
  _buttons.Clear();
  Owner().GetComponentsInChildren(_variants);
  if (_variants.empty())
    throw engine::TemplateError(std::string(templateName), Owner().Name(),
                                "template '" + std::string(templateName) + "': the play panel has no variant");
  for (PlayPanelVariantView* variant : _variants) {
    variant->BindChildren(templateName);
    // All variants raise the same event, so the panel need not know which one was tapped.
    _buttons += variant->Button()->OnClick.Subscribe([this] { OnClick.Raise(); });
  }
  _iconTransform = &engine::BindChildComponent<engine::RectTransform>(Owner(), "IconTransform", templateName);
  _current = -1;
  SetVariant(0);
}

// An index out of range is logged and the variant shown before stays. With three variants, 0 to 2
// are valid and 3 is refused. The negative test comes first because -1 cast to size_t would become
// a huge number.
void PlayLevelPanelView::SetVariant(std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= _variants.size()) {
    engine::Log::Error("PlayLevelPanelView: Failed to set variant '" + std::to_string(index) + "'");
    return;
  }
  for (std::size_t i = 0; i < _variants.size(); ++i)
    _variants[i]->Owner().SetActive(static_cast<std::int32_t>(i) == index);
  _current = index;
}

// Writes to the current variant only, so SetVariant has to come before SetLevel; otherwise the
// text lands on the variant about to be hidden.
void PlayLevelPanelView::SetLevel(const std::string& text) { CurrentVariant().Text()->SetText(text); }

std::string PlayLevelPanelView::LevelText() const { return CurrentVariant().Text()->Text(); }

// Hidden variants are locked too, so a change of variant under lock does not bring up a button
// that can be tapped.
void PlayLevelPanelView::LockInput(bool lockInput) {
  for (PlayPanelVariantView* variant : _variants) variant->Button()->SetInteractable(!lockInput);
}

engine::Vec3 PlayLevelPanelView::IconPosition() const { return economy::hud_detail::WorldPositionOf(_iconTransform); }

engine::Vec2 PlayLevelPanelView::IconSize() const { return economy::hud_detail::SizeOf(_iconTransform); }

engine::GameObject* PlayLevelPanelView::IconTransform() const {
  return _iconTransform ? &_iconTransform->Owner() : nullptr;
}

PlayLevelPanel::PlayLevelPanel(PlayLevelPanelView& view, storage::IPlayerProgressStorage& playerProgressStorage,
                               contracts::ILocalization& localization,
                               config::IContentLimitDataProvider& contentLimitDataProvider,
                               board::ILevelDataProvider& levelDataProvider,
                               board::IMainStoryLevelNameProvider& levelNameProvider,
                               ui::IPlayLevelWindowOpeningBehaviour& openingBehaviour,
                               ui::IPanelAttachSettingsProvider& panelAttachSettingsProvider)
    : ui::AbstractPanel(&view, panelAttachSettingsProvider),
      _view(view),
      _playerProgressStorage(playerProgressStorage),
      _localization(localization),
      _contentLimitDataProvider(contentLimitDataProvider),
      _levelDataProvider(levelDataProvider),
      _levelNameProvider(levelNameProvider),
      _openingBehaviour(openingBehaviour) {}

// Subscribing comes before the first UpdateView, which is needed because the events report later
// changes only and the panel would otherwise start without its level.
void PlayLevelPanel::Initialize() {
  _progressChange = _playerProgressStorage.OnChange.Subscribe([this] { UpdateView(); });
  _languageChange = _localization.OnLanguageChange.Subscribe([this] { UpdateView(); });
  _viewClick = _view.OnClick.Subscribe([this] { OnViewClick(); });
  UpdateView();
}

void PlayLevelPanel::UpdateView() {
  const std::int32_t level = _playerProgressStorage.Level();
  if (!IsContentEnded(level, _contentLimitDataProvider)) {
    // The difficulty's numeric value is used directly as the variant index. If the view has no
    // variant for it, SetVariant keeps the old one and the level number is still written there.
    _view.SetVariant(static_cast<std::int32_t>(_levelDataProvider.GetDifficulty(_levelNameProvider.GetLevelName())));
    _view.SetLevel(std::to_string(level));
  } else {
    _view.SetVariant(0);
    // This text is localized, which is why a language change also runs UpdateView.
    _view.SetLevel(_localization.Get("UI/BTN_SOON"));
  }
}

void PlayLevelPanel::OnViewClick() {
  // Listeners hear of the click before the opening behaviour decides, so they are told whichever
  // window follows.
  _onClick.Raise(*this);
  _openingBehaviour.OpenPlayLevelWindowOrOther();
}

// The callbacks capture `this`, so the subscriptions must end before the panel does, or a later
// progress or language change would call into a destroyed object.
void PlayLevelPanel::Dispose() {
  _progressChange.Reset();
  _languageChange.Reset();
  _viewClick.Reset();
}

}  // namespace meta
