// The level reward window after a won level, and the launcher that opens it.
//
// Sections:
//   reward rows  one reward's text, icon and fades; the icons by currency
//   views        the play-next-level panel and the window's view
//   window       home or next level; each landing credits its amount, done when all land
//   launcher     opens the window once switching ends; no reward, done at once

#include "board/sequences/presentation/level_reward_window.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "board/goals/redorev_bubble.h"
#include "board/loading/level_data_sources.h"
#include "board/model/level_loading.h"
#include "board/ports/core_audio.h"
#include "economy/hud/coins_panel.h"
#include "economy/reward_ui/reward_item_animation.h"
#include "engine/anim/clip_player.h"
#include "engine/core/record_codec.h"
#include "engine/files/files.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_text.h"
#include "ui/windows/view_animation.h"

namespace board {

using economy::ECurrencyType;

// ---- reward rows ----

void RewardView::BindView(std::string_view templateName) {
  // Both bound pointers belong to the row's own child objects, so BindView has to come before
  // SetText and AttachIcon, which use them unchecked. Text alone tolerates an unbound row and
  // gives an empty string.
  _rewardText = &engine::BindChildComponent<engine::UiText>(Owner(), "RewardText", templateName);
  _iconParent = &engine::BindChild(Owner(), "IconParent", templateName);
}

void RewardView::SetText(const std::string& text) { _rewardText->SetText(text); }

std::string RewardView::Text() const { return _rewardText ? _rewardText->Text() : std::string(); }

void RewardView::SetParent(engine::GameObject& parent, bool first) {
  Owner().SetParent(&parent, false);
  if (first) Owner().SetSiblingIndex(0);
}

// A null icon is accepted and leaves the row without one; StartCoinPosition then starts the flight
// elsewhere. The icon arrives as a child of the row itself, as CreateRewardView made it, and is
// moved under IconParent here with its scale and position reset, so the template's own values
// don't show.
void RewardView::AttachIcon(engine::GameObject* icon) {
  if (!icon) return;
  _icon = icon->Weak();
  icon->SetParent(_iconParent, false);
  auto& transform = icon->GetTransform();
  transform.localScale = {1.0f, 1.0f, 1.0f};
  transform.localPosition = {0.0f, 0.0f, 0.0f};
}

void RewardView::SetFadeAnimationNames(std::string fadeIn, std::string fadeOut) {
  fadeInAnimationName = std::move(fadeIn);
  fadeOutAnimationName = std::move(fadeOut);
}

// A row with no view animation or no clip name returns before the flag is raised. IsAnimation then
// stays false, and CoinRoutine goes straight on to the flight instead of waiting for an end that
// would never come.
void RewardView::AnimateFading(bool fadeIn) {
  auto* animation = Owner().GetComponent<ui::IViewAnimation>();
  const std::string& clip = fadeIn ? fadeInAnimationName : fadeOutAnimationName;
  if (!animation || clip.empty()) return;
  // The clip's start and end stand for the row's animation events.
  AnimationBegin();
  // The clip may end after the row has been destroyed, for example by ClearReward, so the callback
  // holds a weak reference and does nothing when the row is gone.
  engine::WeakRef<RewardView> self = Owner().Weak(this);
  animation->Play(clip, [self, fadeIn] {
    RewardView* view = self.Get();
    if (!view) return;
    view->AnimationEnd();
    // The tween gives the row its look back when it ends; a faded-out row stays away.
    if (!fadeIn) view->Show(false);
  });
}

namespace {

engine::LoadError IconError(std::string field, std::string reason, const std::string& file) {
  return engine::LoadError::At(std::move(field), std::move(reason)).InFile(file);
}

}  // namespace

// Reads the whole list or fails: the first bad entry ends the reading and no partial database is
// returned. The error names the spot, so a second entry without its icon text gives
// "_icons[1].Icon". An empty list is valid.
engine::Result<RewardIconDatabaseAsset> ReadRewardIconDatabase(const std::string& text, const std::string& file) {
  // With the last argument false the parser throws nothing on malformed text; it returns a
  // discarded value, which the next line turns into a load error.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return IconError({}, "the text is not a JSON object", file);
  RewardIconDatabaseAsset asset;
  const auto icons = root.find("_icons");
  if (icons == root.end() || !icons->is_array()) return IconError("_icons", "missing or not a list", file);
  for (std::size_t i = 0; i < icons->size(); ++i) {
    const nlohmann::json& entry = (*icons)[i];
    const std::string at = "_icons[" + std::to_string(i) + "]";
    if (!entry.is_object()) return IconError(at, "not an object", file);
    const auto currency = codec::fields::Whole(entry, "CurrencyType");
    if (!currency || !economy::IsCurrencyType(*currency))
      return IconError(at + ".CurrencyType", "missing or not a currency", file);
    const auto icon = codec::fields::Text(entry, "Icon");
    if (!icon) return IconError(at + ".Icon", "missing or not a text", file);
    asset._icons.push_back({static_cast<ECurrencyType>(*currency), *icon});
  }
  return asset;
}

engine::Result<RewardIconDatabaseAsset> LoadRewardIconDatabase(const std::string& path) {
  const std::optional<std::string> text = engine::Files::ReadText(path);
  if (!text) return IconError({}, "cannot be read", path);
  return ReadRewardIconDatabase(*text, path);
}

RewardIconDataProvider::RewardIconDataProvider(const RewardIconDatabaseAsset& database) {
  for (const RewardIconData& data : database.Icons()) _icons[data.CurrencyType] = data.Icon;
}

std::string RewardIconDataProvider::GetIcon(ECurrencyType currencyType) const {
  const auto it = _icons.find(currencyType);
  return it == _icons.end() ? std::string() : it->second;
}

// A currency missing from the database isn't an error: the provider answers with an empty name,
// nothing is instantiated, and AttachIcon accepts the null.
engine::GameObject* RewardIconFactory::CreateIcon(ECurrencyType iconType, engine::GameObject& parent) {
  const std::string icon = _iconDataProvider.GetIcon(iconType);
  if (icon.empty()) return nullptr;
  return &_templates.Instantiate(icon, parent.GetScene(), &parent);
}

RewardView& RewardViewFactory::CreateRewardView(ECurrencyType currencyType, engine::GameObject& parent) {
  RewardView& row = ui::InstantiateTemplateView<RewardView>(_templates, _blueprint, parent);
  row.AttachIcon(_rewardIconFactory.CreateIcon(currencyType, row.Owner()));
  return row;
}

// ---- views ----

void PlayLevelPanelView::BindView(std::string_view templateName) {
  // The order of the names is the difficulty index SetVariant uses: 0 is normal, 1 hard, 2 expert.
  // A new look has to be added at the place of its difficulty value.
  for (const char* name : {"VariantNormal", "VariantHard", "VariantExpert"})
    _variants.push_back(&engine::BindChild(Owner(), name, templateName));
  _levelText = &engine::BindChildComponent<engine::UiText>(Owner(), "LevelText", templateName);
  // The button sits on the panel's own object, not on a child, so it is looked up here and its
  // absence raised as a template error by hand.
  _button = Owner().GetComponent<engine::Button>();
  if (!_button)
    throw engine::TemplateError(std::string(templateName), Owner().Name(),
                                "template '" + std::string(templateName) + "': the play panel lacks its Button");
  _click = _button->OnClick.Subscribe([this] { OnClick.Raise(); });
}

// A difficulty outside the bound looks, such as 3 or -1, changes nothing: the previous look and
// Variant() stay. Otherwise exactly one look is active afterwards.
void PlayLevelPanelView::SetVariant(std::int32_t difficulty) {
  if (difficulty < 0 || difficulty >= static_cast<std::int32_t>(_variants.size())) return;
  _variant = difficulty;
  for (std::size_t i = 0; i < _variants.size(); ++i)
    _variants[i]->SetActive(static_cast<std::int32_t>(i) == difficulty);
}

void PlayLevelPanelView::SetLevel(const std::string& text) { _levelText->SetText(text); }

std::string PlayLevelPanelView::LevelText() const { return _levelText ? _levelText->Text() : std::string(); }

void LevelRewardWindowView::BindView(std::string_view templateName) {
  _tapToContinue = &engine::BindChildComponent<engine::UiText>(Owner(), "TapToContinueText", templateName);
  _oneStarSetParent = &engine::BindChild(Owner(), "OneStarSet", templateName);
  _twoStarSetParent = &engine::BindChild(Owner(), "TwoStarSet", templateName);
  _oneStarSet = &engine::BindChild(*_oneStarSetParent, "Star", templateName);
  _twoStarSet = {&engine::BindChild(*_twoStarSetParent, "Star1", templateName),
                 &engine::BindChild(*_twoStarSetParent, "Star2", templateName)};
  _buttonContinue = &engine::BindChildComponent<engine::Button>(Owner(), "ButtonContinue", templateName);
  _rewardParent = &engine::BindChild(Owner(), "RewardParent", templateName);
  _playLevelView = &engine::BindChildComponent<PlayLevelPanelView>(Owner(), "PlayLevelPanel", templateName);
  // The panel is a view nested in the same template, and finding its component doesn't bind it.
  // Its children and click must be bound before SetVariant, SetLevel or OnClick can work.
  _playLevelView->BindView(templateName);
  _buttons += _buttonContinue->OnClick.Subscribe([this] { OnContinue.Raise(false); });
  _buttons += _playLevelView->OnClick.Subscribe([this] {
    auto* animation = _playLevelView->Owner().GetComponent<ui::IViewAnimation>();
    // Without a view animation there is no fade to start, so the choice is raised at once. The
    // return keeps the raise at the end from reporting the same press twice.
    if (!animation) {
      OnContinue.Raise(true);
      return;
    }
    engine::WeakRef<LevelRewardWindowView> self = Owner().Weak(this);
    animation->Play(_playLevelfadeout, [self] {
      if (auto* view = self.Get()) view->_playLevelView->Owner().SetActive(false);
    });
    // The choice is made with the press: a continue tap during the fade comes too late.
    OnContinue.Raise(true);
  });
  // Bound but not yet opened, the view stays hidden until the window's OnBeforeOpen has filled it
  // and calls ShowQuick.
  HideQuick();
}

// Prepares the view for one opening and undoes what the previous one left behind, since the same
// view can be opened again. The row is kept only as a weak reference; the rewards parent holds it.
// With 0 stars both sets are hidden, with 1 the single set shows, with 2 or more the double set.
void LevelRewardWindowView::Build(const RewardData& reward, RewardView& coinRewardView) {
  _coinReward = coinRewardView.Owner().Weak(&coinRewardView);
  coinRewardView.Show(true);
  coinRewardView.SetText(std::to_string(reward.Coins));
  _starsCount = reward.Stars;
  _oneStarSetParent->SetActive(_starsCount == 1);
  _twoStarSetParent->SetActive(_starsCount > 1);
  // Stars hidden by their flights at an earlier opening come back.
  _oneStarSet->SetActive(true);
  for (auto* star : _twoStarSet) star->SetActive(true);
  _tapToContinue->Owner().SetActive(true);
  // What the last hide took away is back at its start.
  if (windowAnimation && !hideTextAnimationName.empty()) {
    // Stopping alone would leave the text at the pose the clip had reached, so the clip is also
    // sampled at time 0.
    windowAnimation->Stop(hideTextAnimationName);
    windowAnimation->SampleAt(hideTextAnimationName, 0.0f);
  }
}

// Activating the panel also brings it back after an earlier fade-out switched it off. When there
// is no next level the look and the text are left as they were, as nobody sees them.
void LevelRewardWindowView::BuildNextPlay(bool showNextPlay, std::int32_t variant, std::int32_t level) {
  _playLevelView->Owner().SetActive(showNextPlay);
  if (!showNextPlay) return;
  _playLevelView->SetVariant(variant);
  _playLevelView->SetLevel(std::to_string(level));
}

// Coins and stars run as separate routines, so the first star doesn't wait for the coin row to
// fade. Each routine only raises events; the window answers them by starting the flights.
void LevelRewardWindowView::PlayAnimation(std::int32_t starCount) {
  _tapToContinue->Owner().SetActive(false);
  StartRoutine(CoinRoutine());
  if (starCount > 0) StartRoutine(StarRoutine(starCount, 0));
}

engine::Routine LevelRewardWindowView::CoinRoutine() {
  if (RewardView* row = _coinReward.Get()) row->AnimateFading(false);
  engine::WeakRef<RewardView>* row = &_coinReward;
  // The row is looked up again at each check, so a row destroyed in the middle of its fade ends
  // the wait too. The event is still raised then, because the window counts on one coin flight per
  // choice.
  co_await engine::WaitWhile{[row] { return row->Get() && row->Get()->IsAnimation(); }};
  OnCoinAnimated.Raise();
}

engine::Routine LevelRewardWindowView::StarRoutine(std::int32_t count, std::int32_t index) {
  for (;;) {
    // The event goes out before the star is hidden, so the flight takes its start from the star's
    // place while it is still shown. With a count of 2, Star1 leaves at once and Star2 0.3 seconds
    // later, and the routine ends without a further wait.
    OnStarAnimated.Raise(index);
    StarImage(count, index).SetActive(false);
    if (index + 1 >= count) co_return;
    co_await engine::WaitForSeconds{NextStarWaitTime};
    ++index;
  }
}

engine::GameObject& LevelRewardWindowView::StarImage(std::int32_t count, std::int32_t index) const {
  if (count == 1) return *_oneStarSet;
  // The double set has two images, so the index is held between 0 and 1: for a count of 3, index 2
  // maps to Star2 again rather than reaching past the list.
  const auto i = static_cast<std::size_t>(std::clamp<std::int32_t>(index, 0, 1));
  return *_twoStarSet[i];
}

void LevelRewardWindowView::PlayHide() {
  if (windowAnimation && !hideTextAnimationName.empty()) windowAnimation->Play(hideTextAnimationName);
}

engine::Vec3 LevelRewardWindowView::GetStarPositionInSet(std::int32_t starIndex) const {
  const engine::Vec2 p = StarImage(_starsCount, starIndex).WorldPosition();
  return {p.x, p.y, 0.0f};
}

engine::Vec3 LevelRewardWindowView::StartCoinPosition() const {
  const RewardView* row = _coinReward.Get();
  const engine::GameObject* icon = row ? row->IconTransform() : nullptr;
  // A row that is gone, or has no icon, still needs a starting point for its coins; the rewards
  // parent stands in for it.
  const engine::Vec2 p = icon ? icon->WorldPosition() : _rewardParent->WorldPosition();
  return {p.x, p.y, 0.0f};
}

void LevelRewardWindowView::ClearReward() {
  _coinReward = {};
  while (_rewardParent->ChildCount() > 0) {
    engine::GameObject* row = _rewardParent->Child(_rewardParent->ChildCount() - 1);
    // Detaching is what lowers the child count and lets the loop end, so it can't be left to
    // Destroy. Rows added by OnBeforeOpened listeners go as well, not just the coin row.
    row->SetParent(nullptr, false);
    row->Destroy();
  }
}

bool LevelRewardWindowView::TapToContinueShown() const { return _tapToContinue->Owner().ActiveSelf(); }

void LevelRewardWindowView::OnDestroy() {
  OnCoinAnimated.Clear();
  OnStarAnimated.Clear();
  OnContinue.Clear();
}

// ---- window ----

LevelRewardWindow::LevelRewardWindow(ui::LazyView<LevelRewardWindowView>& rewardView,
                                     ICoreAudioController& audioController,
                                     IRedorevBubbleController* redorevBubbleController,
                                     ICoinsRewardProvider& coinsRewardProvider, economy::ICoinsPanel* coinsPanel,
                                     economy::IRewardItemAnimator& rewardItemAnimator,
                                     IRewardViewFactory& rewardViewFactory,
                                     economy::IRewardItemTargetController& rewardTargets,
                                     app::IFiberManager& fiberManager, ISOLauncherData& launcherData)
    : _rewardView(rewardView),
      _audioController(audioController),
      _redorevBubbleController(redorevBubbleController),
      _coinsRewardProvider(coinsRewardProvider),
      _coinsPanel(coinsPanel),
      _rewardItemAnimator(rewardItemAnimator),
      _rewardViewFactory(rewardViewFactory),
      _rewardTargets(rewardTargets),
      _fiberManager(fiberManager),
      _launcherData(launcherData) {
  // Landings are followed from construction until Dispose, unlike the view's events, which are
  // subscribed anew at each opening.
  _itemAnimationFinish = _rewardItemAnimator.OnItemAnimationFinish.Subscribe(
      [this](ECurrencyType currency, std::int32_t) { OnItemAnimationFinish(currency); });
}

void LevelRewardWindow::SetNextPlay(bool enable, std::int32_t difficulty, std::int32_t level) {
  _showNextPlay = enable;
  _difficultyNextPlay = difficulty;
  _levelNextPlay = level;
}

void LevelRewardWindow::OnBeforeOpen() {
  LevelRewardWindowView& view = _rewardView.Get();
  SetView(view);
  // A window left before its reward flew (the level loaded again) still holds its rows;
  // they go before the listeners put this opening's rows in.
  view.ClearReward();
  OnBeforeOpened.Raise();
  if (_redorevBubbleController) _redorevBubbleController->Show(ECharacterEmote::HAPPY);
  // Left-over subscriptions from an earlier opening would start every flight twice, and the
  // landing count would no longer match.
  _viewAnimations.Clear();
  _viewAnimations += view.OnCoinAnimated.Subscribe([this] { OnViewCoinAnimated(); });
  _viewAnimations += view.OnStarAnimated.Subscribe([this](std::int32_t index) { OnViewStarAnimated(index); });
  // The final total, with the coins the completion added.
  _reward.Coins = _coinsRewardProvider.GetCoins();
  RewardView& coinRow = _rewardViewFactory.CreateRewardView(ECurrencyType::Coin, view.RewardParent());
  // The listeners of OnBeforeOpened have already added their rows, so the coin row is moved to the
  // front to stand before them.
  coinRow.SetParent(view.RewardParent(), true);

  view.Build(_reward, coinRow);
  view.BuildNextPlay(_showNextPlay, _difficultyNextPlay, _levelNextPlay);
  if (_coinsPanel) _coinsPanel->SetPlusButtonState(false);
  _animationPlaying = false;
  view.ShowQuick();
}

void LevelRewardWindow::OnAfterOpen() {
  // Subscribed only once the window is open, so a press during the opening has no effect.
  _viewContinue = _rewardView.Get().OnContinue.Subscribe([this](bool next) { OnContinue(next); });
  _audioController.PlaySound(ECoreAudio::STAR_APP_BIG);
}

void LevelRewardWindow::OnContinue(bool next) {
  // The first choice wins. The flag stays set through the flights and the closing wait, so a
  // second press can't change the next-level choice or restart the count.
  if (_animationPlaying) return;
  _animationPlaying = true;
  _launcherData.SetRunNextLevel(next);
  // One flight per star plus a single one for all the coins, so 2 stars give 3. It is set before
  // PlayAnimation because the landings count it down.
  _currencyToWaitFly = _reward.Stars + 1;
  LevelRewardWindowView& view = _rewardView.Get();
  view.PlayAnimation(_reward.Stars);
  view.PlayHide();
  if (_redorevBubbleController) _redorevBubbleController->Hide();
  OnRunReward.Raise();
}

void LevelRewardWindow::OnViewCoinAnimated() {
  economy::RewardItemAnimationData data;
  data.Type = ECurrencyType::Coin;
  // The whole total travels as one item, while each star is an item of its own with quantity 1.
  data.Quantity = _reward.Coins;
  data.StartPosition = _rewardView.Get().StartCoinPosition();
  data.EndPosition = _rewardTargets.GetTargetPosition(ECurrencyType::Coin);
  data.StartSize = _rewardTargets.GetTargetSize(ECurrencyType::Coin);
  _rewardItemAnimator.Animate(data);
  OnCoinAnimated.Raise();
}

void LevelRewardWindow::OnViewStarAnimated(std::int32_t starIndex) {
  economy::RewardItemAnimationData data;
  data.Type = ECurrencyType::Star;
  data.Quantity = 1;
  data.StartPosition = _rewardView.Get().GetStarPositionInSet(starIndex);
  data.EndPosition = _rewardTargets.GetTargetPosition(ECurrencyType::Star);
  data.StartSize = _rewardTargets.GetTargetSize(ECurrencyType::Star);
  _rewardItemAnimator.Animate(data);
}

void LevelRewardWindow::OnItemAnimationFinish(ECurrencyType currency) {
  if (currency != ECurrencyType::Star && currency != ECurrencyType::Coin) return;
  // For 2 stars the count runs 3, 2, 1, 0, and only the landing that brings it to 0 passes. The
  // order in which coins and stars land doesn't matter; other currencies were turned away above.
  if (--_currencyToWaitFly >= 1) return;
  auto alive = _alive.Watch();
  _fiberManager.StartAfterTimeout(EndWaitTime, [this, alive] {
    // The timeout can't be taken back, so the token tells whether the window was disposed during
    // the wait. The view is asked for separately, as it may be gone while the window lives on.
    if (!alive.Alive()) return;
    _animationPlaying = false;
    if (LevelRewardWindowView* view = _rewardView.TryGet()) {
      _viewContinue.Reset();
      _viewAnimations.Clear();
      view->ClearReward();
    }
    OnDone.Raise();
  });
}

void LevelRewardWindow::OnAfterClose() { _viewAnimations.Clear(); }

void LevelRewardWindow::Dispose() {
  _itemAnimationFinish.Reset();
  _viewContinue.Reset();
  _viewAnimations.Clear();
  _alive.End();
}

// ---- launcher ----

LevelRewardLauncher::LevelRewardLauncher(ui::IUiController& uiController, ILevelRewardWindow& levelRewardWindow,
                                         ICoreCurrentLevelRewardProvider& coreCurrentLevelReward,
                                         app::IFiberManager& fiberManager, ILevelContextProvider& levelContext,
                                         ILevelDataProvider& levelDataProvider)
    : _uiController(uiController),
      _levelRewardWindow(levelRewardWindow),
      _coreCurrentLevelReward(coreCurrentLevelReward),
      _fiberManager(fiberManager),
      _levelContext(levelContext),
      _levelDataProvider(levelDataProvider) {
  // OnDone of the window counts only for an opening made by this launcher, and only once, as the
  // flag is cleared first. The step's own OnDone follows a frame later, after the window has
  // finished its callback.
  _windowDone = _levelRewardWindow.OnDone.Subscribe([this] {
    if (!_isLaunchOpened) return;
    _isLaunchOpened = false;
    auto alive = _alive.Watch();
    _fiberManager.StartOnNextFrame([this, alive] {
      if (alive.Alive()) OnDone.Raise();
    });
  });
}

void LevelRewardLauncher::Launch() {
  const std::unique_ptr<RewardData> reward = _coreCurrentLevelReward.TryGetReward();
  if (!reward) {
    OnDone.Raise();
    return;
  }
  // The window keeps its own copy, so the reward may be freed when Launch returns, before the
  // fiber opens anything.
  _levelRewardWindow.SetReward(*reward);
  _fiberManager.StartFiber(OpenWhenSwitched());
}

engine::Routine LevelRewardLauncher::OpenWhenSwitched() {
  ui::IUiController* ui = &_uiController;
  co_await engine::WaitWhile{[ui] { return ui->IsWindowSwitching(); }};
  // Flag and next-level data are both set before OpenSingle, because the window reads the data in
  // OnBeforeOpen and its OnDone is ignored while the flag is false.
  _isLaunchOpened = true;
  if (const std::optional<std::string> next = _levelContext.GetNextCoreLevel()) {
    const auto difficulty = static_cast<std::int32_t>(_levelDataProvider.GetDifficulty(*next));
    // The panel shows the number after the current one: at level 41 it reads 42. The difficulty is
    // that of the next level, not of the one just won.
    _levelRewardWindow.SetNextPlay(true, difficulty, _levelContext.GetLevelNumber() + 1);
  } else {
    _levelRewardWindow.SetNextPlay(false, 0, 0);
  }
  _uiController.OpenSingle(ui::EWindowType::LevelReward);
}

// Ending the token also silences a next-frame OnDone that is already scheduled, which dropping the
// subscription alone wouldn't do.
void LevelRewardLauncher::Dispose() {
  OnDone.Clear();
  OnDoneAll.Clear();
  _windowDone.Reset();
  _alive.End();
}

}  // namespace board
