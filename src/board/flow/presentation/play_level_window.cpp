// The level scene's play-level window, and the views, builders and booster choice it
// shares with the home scene's window and the event scenes.
//
// Sections:
//   texts            slot currencies, the localized one-argument formats, required children
//   goal view        one goal's icon and count
//   booster slot     one pre-level booster: amount, tip, chosen, locked, unlimited
//   variant          the look that follows the level's difficulty
//   window view      title, goals, slots, Play and Close
//   title and slots  the title's text and each slot's amount, tip and lock
//   view builder     a level's context written into the view
//   booster choice   the chosen boosters kept and handed to the level start
//   window           Play starts the level again here, Close goes home
//   wiring           the views and builders a scene binds

#include "board/flow/presentation/play_level_window.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

#include "app/seed_random.h"
#include "board/boosters/play_level_preboost_selector.h"
#include "board/flow/presentation/format_text.h"
#include "board/flow/presentation/level_flow_installer.h"
#include "board/goals/core_health_controller.h"
#include "board/goals/core_quit_controller.h"
#include "board/goals/presentation/goal_icon_provider.h"
#include "board/goals/redorev_bubble.h"
#include "board/goals/victory_controller.h"
#include "board/loading/level_data_sources.h"
#include "board/model/level_loading.h"
#include "board/sequences/level_finish.h"
#include "contracts/audio/common_audio.h"
#include "contracts/localization/localization.h"
#include "economy/currencies/currency_exchanger.h"
#include "economy/currencies/currency_presentation.h"
#include "economy/lives/infinite_pre_boosts.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace board {

// ---- texts ----

namespace {

// ECommonAudio TAP, until the audio list names it.
constexpr auto kTapSound = contracts::ECommonAudio::TAP;
// Upper limit on the booster slots driven here. Both the view builder and the booster choice cap
// with it, so a variant with two slots works with two, and a fourth slot view would get no
// currency, amount or tap.
constexpr std::size_t kMaxSlots = 3;

constexpr engine::Color kIconColor{255, 255, 255, 255};
constexpr engine::Color kLockedIconColor{150, 140, 130, 255};

// Counts up from PreBoost1, so the pre-level boosters must stay consecutive in the enum and in
// slot order: slot 0 is PreBoost1, slot 2 the value two above it. The index is not checked;
// callers keep it below kMaxSlots.
economy::ECurrencyType SlotCurrency(std::size_t index) {
  return static_cast<economy::ECurrencyType>(static_cast<std::int32_t>(economy::ECurrencyType::PreBoost1) +
                                             static_cast<std::int32_t>(index));
}

// The localized texts are composite format strings with one argument: "{0}" (with an
// optional alignment and format part, which a whole number does not need), "{{" and
// "}}" for braces. Anything else is not a valid format string.
std::optional<std::string> FormatWithOne(std::string_view format, std::string_view arg) {
  std::string out;
  out.reserve(format.size() + arg.size());
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    // The brace that ends an item is skipped further down, so one met here stands alone and counts
    // only when doubled: "a}}b" gives "a}b", while "a}b" is refused.
    if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        out += '}';
        ++i;
        continue;
      }
      return std::nullopt;
    }
    if (c != '{') {
      out += c;
      continue;
    }
    // Tested before an item is looked for, so "{{0}}" comes out as the literal text "{0}" and
    // takes no argument.
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    // In "Level {0}" the item opens at 6 and closes at 8, which leaves "0" to parse. An item that
    // is never closed makes the whole text invalid.
    const std::size_t close = format.find('}', i + 1);
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view item = format.substr(i + 1, close - i - 1);
    std::size_t at = 0;
    while (at < item.size() && item[at] >= '0' && item[at] <= '9') ++at;
    // With a single argument the index can only be zero: "{}" has no digits and "{1}" names an
    // argument that does not exist, so both fail. "{00}" still passes.
    if (at == 0 || item.substr(0, at).find_first_not_of('0') != std::string_view::npos) return std::nullopt;
    while (at < item.size() && item[at] == ' ') ++at;
    int alignment = 0;
    if (at < item.size() && item[at] == ',') {
      ++at;
      while (at < item.size() && item[at] == ' ') ++at;
      // from_chars skips no leading spaces, so they are stepped over by hand before it and trimmed
      // from the end after it.
      const char* first = item.data() + at;
      const char* last = item.data() + item.size();
      // A format part ends the number: in "{0,5:N0}" only "5" is parsed as the alignment.
      const std::size_t colon = item.find(':', at);
      if (colon != std::string_view::npos) last = item.data() + colon;
      while (last > first && *(last - 1) == ' ') --last;
      auto [end, error] = std::from_chars(first, last, alignment);
      // Refuses an empty alignment as in "{0,}", one too large for an int, and trailing characters
      // as in "{0,5x}".
      if (error != std::errc{} || end != last) return std::nullopt;
      at = static_cast<std::size_t>(last - item.data());
      while (at < item.size() && item[at] == ' ') ++at;
    }
    // Only a colon may follow the index and alignment. The text behind it is accepted and ignored,
    // so "{0:N0}" with 7 gives "7".
    if (at < item.size() && item[at] != ':') return std::nullopt;
    const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
    // The sign of the alignment picks the side: "{0,5}" with "42" puts three spaces before the
    // number, "{0,-5}" three after it. An argument longer than the width is kept whole.
    const std::string pad = width > arg.size() ? std::string(width - arg.size(), ' ') : std::string();
    if (alignment > 0) out += pad;
    out += arg;
    if (alignment < 0) out += pad;
    // Lands on the closing brace, and the loop's own step moves past it. Without this the brace
    // would be read as a lone one and the text refused.
    i = close;
  }
  return out;
}

// Finds a named descendant and its component, or throws with the template, the root and the child
// named. A missing child and a child without the component give the same error. As the result is
// never null, a broken template fails while it is bound and not at the first use of the view.
template <typename T>
T& Require(engine::GameObject& root, std::string_view name, std::string_view templateName) {
  engine::GameObject* child = root.FindDeep(name);
  T* component = child ? child->GetComponent<T>() : nullptr;
  if (!component)
    throw engine::TemplateError(std::string(templateName), root.Name(),
                                "template '" + std::string(templateName) + "': '" + root.Name() +
                                    "' lacks the child '" + std::string(name) + "' with its component");
  return *component;
}

// The same lookup for children that are only switched on and off, where no component is needed.
engine::GameObject& RequireObject(engine::GameObject& root, std::string_view name, std::string_view templateName) {
  engine::GameObject* child = root.FindDeep(name);
  if (!child)
    throw engine::TemplateError(std::string(templateName), root.Name(),
                                "template '" + std::string(templateName) + "': '" + root.Name() +
                                    "' lacks the child '" + std::string(name) + "'");
  return *child;
}

}  // namespace

// A text that is no valid format string is shown unchanged, so a bad translation costs the number
// but not the whole text.
std::string FormatOrAsIs(const std::string& format, std::int32_t value) {
  auto formatted = FormatWithOne(format, std::to_string(value));
  return formatted ? *formatted : format;
}

// ---- goal view ----

void PlayLevelGoalView::BindChildren(std::string_view templateName) {
  _icon = &Require<engine::UiImage>(Owner(), "Icon", templateName);
  _amountText = &Require<engine::UiText>(Owner(), "AmountText", templateName);
  // The done mark is optional, unlike the icon and the count. It is held weakly and looked up at
  // each use, so callers must expect null.
  if (engine::GameObject* completed = Owner().FindDeep("Completed")) _completed = completed->Weak();
}

// With a done mark the two exclude each other: 3 shows the number, 0 or less shows the mark.
// Without one the number stays visible, even as "0".
void PlayLevelGoalView::SetAmount(std::int32_t amount) {
  if (_amountText) _amountText->SetText(std::to_string(amount));
  engine::GameObject* completed = _completed.Get();
  if (!completed) return;
  completed->SetActive(amount < 1);
  if (_amountText) _amountText->Owner().SetActive(amount > 0);
}

// A kind without an icon shows no picture rather than the one of an earlier goal.
void PlayLevelGoalView::SetIcon(const std::string& sprite) {
  if (!_icon) return;
  _icon->Owner().SetActive(!sprite.empty());
  if (!sprite.empty()) _icon->SetSprite(sprite);
}

// Reports the picture on show, not the last one set: SetIcon with an empty name hides the image
// but leaves its former sprite in place, so the active state has to be asked too.
std::string PlayLevelGoalView::Sprite() const {
  return _icon && _icon->Owner().ActiveSelf() ? _icon->Sprite() : std::string();
}

// True only when the mark has really replaced the count; a mark standing beside a visible number
// does not count as done.
bool PlayLevelGoalView::ShowsDone() const {
  const engine::GameObject* completed = _completed.Get();
  return completed && completed->ActiveSelf() && !(_amountText && _amountText->Owner().ActiveSelf());
}

std::string PlayLevelGoalView::AmountText() const { return _amountText ? _amountText->Text() : std::string(); }

// ---- booster slot ----

void PlayLevelBoosterView::BindChildren(std::string_view templateName) {
  // The button sits on the slot's own object, not on a child, so it is asked for directly and has
  // its own error.
  _button = Owner().GetComponent<engine::Button>();
  if (!_button)
    throw engine::TemplateError(
        std::string(templateName), Owner().Name(),
        "template '" + std::string(templateName) + "': the booster slot '" + Owner().Name() + "' has no Button");
  _icon = &Require<engine::UiImage>(Owner(), "Icon", templateName);
  _amount = &RequireObject(Owner(), "Amount", templateName);
  _amountText = &Require<engine::UiText>(Owner(), "AmountText", templateName);
  _selectedMark = &RequireObject(Owner(), "Selected", templateName);
  _unlimitedMark = &RequireObject(Owner(), "Unlimited", templateName);
  _lock = &RequireObject(Owner(), "Lock", templateName);
  _tipText = &Require<engine::UiText>(Owner(), "TipText", templateName);
  // Passes the slot itself along with the tap, which lets one handler serve every slot and still
  // find the currency from the slot's position.
  _click = _button->OnClick.Subscribe([this] { OnClick.Raise(*this); });
  // Brings the marks in line with the flags at once, including flags set before the children were
  // bound.
  Refresh();
}

void PlayLevelBoosterView::SetAmount(const std::string& text) {
  if (_amountText) _amountText->SetText(text);
}

// The three flags are stored independently and Refresh alone decides what shows. A choice made on
// a slot that is then locked is hidden, not lost, and shows again once the lock is lifted.
void PlayLevelBoosterView::SetSelected(bool selected) {
  _selected = selected;
  Refresh();
}

void PlayLevelBoosterView::SetTip(const std::string& text) {
  if (_tipText) _tipText->SetText(text);
}

void PlayLevelBoosterView::SetDisabled(bool disabled) {
  _disabled = disabled;
  Refresh();
}

void PlayLevelBoosterView::SetUnlimited(bool unlimited) {
  _unlimited = unlimited;
  Refresh();
}

std::string PlayLevelBoosterView::AmountText() const { return _amountText ? _amountText->Text() : std::string(); }

std::string PlayLevelBoosterView::TipText() const { return _tipText ? _tipText->Text() : std::string(); }

// A locked slot shows only its lock and tip; a chosen one its check mark in place of
// the count; an infinite one the infinity badge beside the time left.
void PlayLevelBoosterView::Refresh() {
  // Before BindChildren has run there is nothing to draw on; the setters then only keep their
  // flags.
  if (!_icon) return;
  _icon->SetColor(_disabled ? kLockedIconColor : kIconColor);
  _lock->SetActive(_disabled);
  _selectedMark->SetActive(!_disabled && _selected);
  _unlimitedMark->SetActive(!_disabled && _unlimited);
  // The amount field holds the owned count or, when unlimited, the time left. A chosen slot
  // therefore hides it only when it is not unlimited: chosen with 4 owned shows the check mark
  // alone, chosen and unlimited shows mark, badge and time.
  _amount->SetActive(!_disabled && (_unlimited || !_selected));
}

// ---- variant ----

void PlayLevelWindowVariantView::BindChildren(std::string_view templateName) {
  // Emptied first so that binding a second time keeps no views from the earlier pass.
  _goals.clear();
  _boosters.clear();
  Owner().GetComponentsInChildren(_goals);
  // The order in which the slots are found matters: a slot's position in this list decides which
  // booster currency it stands for.
  Owner().GetComponentsInChildren(_boosters);
  for (PlayLevelGoalView* goal : _goals) goal->BindChildren(templateName);
  for (PlayLevelBoosterView* booster : _boosters) booster->BindChildren(templateName);
  _headerText = &Require<engine::UiText>(Owner(), "HeaderText", templateName);
  _healthLoosingEffect = &RequireObject(Owner(), "HealthLoosingEffect", templateName);
  _buttonPlay = &Require<engine::Button>(Owner(), "ButtonPlay", templateName);
  _buttonClose = &Require<engine::Button>(Owner(), "ButtonClose", templateName);
}

// ---- window view ----

void PlayLevelWindowView::BindView(std::string_view templateName) {
  _variants.clear();
  // Drops the subscriptions of an earlier binding; otherwise one press would raise OnPlay or
  // OnClose twice.
  _buttons.Clear();
  Owner().GetComponentsInChildren(_variants);
  if (_variants.empty())
    throw engine::TemplateError(std::string(templateName), Owner().Name(),
                                "template '" + std::string(templateName) + "': the play-level window has no variant");
  // Each variant has its own Play and Close, and all of them feed the same two events. Listeners
  // can subscribe once and need not know which look is active.
  for (PlayLevelWindowVariantView* variant : _variants) {
    variant->BindChildren(templateName);
    _buttons += variant->ButtonPlay()->OnClick.Subscribe([this] { OnPlay.Raise(); });
    _buttons += variant->ButtonClose()->OnClick.Subscribe([this] { OnClose.Raise(); });
  }
  // The label is optional. Its component has no entry in RegisterPlayLevelWindowComponents, so a
  // template carries only the named object and the component is added here when absent.
  if (engine::GameObject* label = Owner().FindDeep("BattlePassModifier")) {
    _playLevelBattlePassModifier = label->GetComponent<PlayLevelBattlePassModifier>();
    if (!_playLevelBattlePassModifier)
      _playLevelBattlePassModifier = &label->AddComponent<PlayLevelBattlePassModifier>();
    _playLevelBattlePassModifier->BindChildren(templateName);
  }
  // Starts from no variant and then picks the first, which exists because an empty list has thrown
  // above. This also leaves exactly one variant active, whatever the template had switched on.
  _current = -1;
  SetVariant(0);
  HideQuick();
}

// An index without a variant is ignored and the present look stays: with two variants, index 2
// changes nothing.
void PlayLevelWindowView::SetVariant(std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= _variants.size()) return;
  for (std::size_t i = 0; i < _variants.size(); ++i)
    _variants[i]->Owner().SetActive(static_cast<std::int32_t>(i) == index);
  _current = index;
}

// Writes to the current variant only. The variant must be chosen before the title, or the text
// ends up on a look that is then switched off.
void PlayLevelWindowView::SetHeader(const std::string& text) { CurrentVariant().HeaderText()->SetText(text); }

std::string PlayLevelWindowView::Header() const { return CurrentVariant().HeaderText()->Text(); }

void PlayLevelBattlePassModifier::BindChildren(std::string_view templateName) {
  _amount = &Require<engine::UiText>(Owner(), "BattlePassModifierText", templateName);
}

void PlayLevelBattlePassModifier::SetAmount(const std::string& text) {
  if (_amount) _amount->SetText(text);
}

std::string PlayLevelBattlePassModifier::Amount() const { return _amount ? _amount->Text() : std::string(); }

// Fills in the text before showing the label, so an old value is not shown. In a template without
// the label the call does nothing.
void PlayLevelWindowView::SetBattlePassModifier(const std::string& text) {
  if (!_playLevelBattlePassModifier) return;
  _playLevelBattlePassModifier->SetAmount(text);
  _playLevelBattlePassModifier->Owner().SetActive(true);
}

void PlayLevelWindowView::HideBattlePassModifier() {
  if (_playLevelBattlePassModifier) _playLevelBattlePassModifier->Owner().SetActive(false);
}

// Null until BindView has found the variants. The result belongs to the current variant, so it
// should be asked for again after SetVariant.
engine::GameObject* PlayLevelWindowView::PlayButtonTransform() const {
  if (_variants.empty()) return nullptr;
  engine::Button* button = CurrentVariant().ButtonPlay();
  return button ? &button->Owner() : nullptr;
}

bool PlayLevelWindowView::BattlePassModifierShown() const {
  return _playLevelBattlePassModifier && _playLevelBattlePassModifier->Owner().ActiveSelf();
}

std::string PlayLevelWindowView::BattlePassModifierText() const {
  return _playLevelBattlePassModifier ? _playLevelBattlePassModifier->Amount() : std::string();
}

// Acts on the current variant like the title does, which is why the window sets it only after the
// builder has picked the look.
void PlayLevelWindowView::SetHealthLoosingEffectVisible(bool visible) {
  CurrentVariant().HealthLoosingEffect()->SetActive(visible);
}

bool PlayLevelWindowView::HealthLoosingEffectVisible() const {
  return CurrentVariant().HealthLoosingEffect()->ActiveSelf();
}

// Ties the component names used in templates to their factories. The installer tests only the
// first name to see whether this has run, so the four must be registered together.
void RegisterPlayLevelWindowComponents(engine::TemplateLibrary& library) {
  library.RegisterComponent("PlayLevelWindowView",
                            [](engine::GameObject& object, const engine::TemplateProperties&) -> engine::Component& {
                              return object.AddComponent<PlayLevelWindowView>();
                            });
  library.RegisterComponent("PlayLevelWindowVariantView",
                            [](engine::GameObject& object, const engine::TemplateProperties&) -> engine::Component& {
                              return object.AddComponent<PlayLevelWindowVariantView>();
                            });
  library.RegisterComponent("PlayLevelGoalView",
                            [](engine::GameObject& object, const engine::TemplateProperties&) -> engine::Component& {
                              return object.AddComponent<PlayLevelGoalView>();
                            });
  library.RegisterComponent("PlayLevelBoosterView",
                            [](engine::GameObject& object, const engine::TemplateProperties&) -> engine::Component& {
                              return object.AddComponent<PlayLevelBoosterView>();
                            });
}

// ---- title and slots ----

std::string PlayLevelWindowTitleFormatter::FormatTitle(std::int32_t levelNumber) {
  // For example, a localized "Level {0}" with level 43 becomes "Level 43".
  return FormatOrAsIs(_localization.Get("UI/PLAY_LEVEL_HEADER"), levelNumber);
}

// Writes a slot's whole state from the currency's point of view and clears its choice. Whoever
// wants the slot chosen must say so after this call.
void PlayLevelBoosterViewBuilder::Build(economy::ECurrencyType currencyType, IPlayLevelBoosterView& boosterView) {
  boosterView.SetSelected(false);
  std::string time;
  const bool unlimited = _infiniteBoosterTimeProvider.TryGetInfinityFormattedTime(currencyType, time);
  // The one text field serves both cases: the formatted time left while the booster is infinite,
  // the owned count otherwise.
  const std::string amount = unlimited ? time : std::to_string(_currencyStorage.GetCurrency(currencyType));
  boosterView.SetUnlimited(unlimited);
  boosterView.SetAmount(amount);
  boosterView.SetDisabled(!_currencyUnlockMediator.CheckUnlocked(currencyType));
  // The tip is written for unlocked slots as well, with the level the currency requires.
  boosterView.SetTip(FormatOrAsIs(_localization.Get("UI/CURRENCY_LOCKED_HINT"),
                                  _currencyUnlockMediator.GetRequiredLevel(currencyType)));
}

// ---- view builder ----

void PlayLevelWindowViewBuilder::Build(const PlayLevelWindowContext& context) {
  Build(context.LevelNumber, context.LevelDifficulty, context.Goals);
}

void PlayLevelWindowViewBuilder::Build(const LevelData& levelData, std::int32_t levelNumber) {
  Build(levelNumber, levelData.Difficulty, levelData.Goals);
}

void PlayLevelWindowViewBuilder::Build(std::int32_t levelNumber, ELevelDifficulty difficulty,
                                       const std::vector<GoalData>& goals) {
  PlayLevelWindowView& view = _view.Get();
  // Numbers this build so that late icons can be told apart. If build 4 asks for an icon and build
  // 5 starts before it arrives, the answer finds 5 in the counter and is dropped, leaving the
  // newer goal's picture alone.
  const std::uint64_t build = ++*_buildCount;
  // The difficulty's number is used directly as the variant's index, so the variants must stand in
  // the enum's order. It has to come first because the title is written to the current variant.
  view.SetVariant(static_cast<std::int32_t>(difficulty));

  const std::vector<PlayLevelGoalView*>& goalViews = view.Goals();
  std::size_t i = 0;
  // Fills as many views as there are goals; goals beyond the last view are not shown.
  for (; i < goalViews.size() && i < goals.size(); ++i) {
    PlayLevelGoalView* goalView = goalViews[i];
    goalView->SetVisible(true);
    // The callback may outlast both the builder and the goal view. It holds each weakly and does
    // nothing when either is gone.
    std::weak_ptr<std::uint64_t> buildCount = _buildCount;
    engine::WeakRef<PlayLevelGoalView> target = goalView->Owner().Weak(goalView);
    _goalIconProvider.GetSpriteAsync(goals[i].Type, [buildCount, build, target](const std::string& sprite) {
      auto current = buildCount.lock();
      PlayLevelGoalView* alive = target.Get();
      if (current && *current == build && alive) alive->SetIcon(sprite);
    });
    // The count does not wait for the icon, which may come later.
    goalView->SetAmount(goals[i].Amount);
  }
  // Hides what this level does not use, with i carried over from the loop above: with two goals
  // and four views, views 2 and 3 go.
  for (; i < goalViews.size(); ++i) goalViews[i]->SetVisible(false);

  view.SetHeader(_titleFormatter.FormatTitle(levelNumber));

  const std::vector<PlayLevelBoosterView*>& slots = view.Boosters();
  for (std::size_t slot = 0; slot < kMaxSlots && slot < slots.size(); ++slot)
    _boosterViewBuilder.Build(SlotCurrency(slot), *slots[slot]);

  // Must follow the slot loop. That loop clears every slot's choice, and this step sets the marks
  // for boosters that a selector asks for; in the other order those marks would be wiped.
  _preboostBuilder.Build();

  // A factor of 1 or less changes nothing worth showing, so the label appears from 2 on, as "x2".
  const std::int32_t modifier = _battlePassStorage.PointsModifier();
  if (modifier > 1)
    view.SetBattlePassModifier("x" + std::to_string(modifier));
  else
    view.HideBattlePassModifier();
}

// ---- booster choice ----

PlayLevelWindowPreboostController::PlayLevelWindowPreboostController(
    PlayLevelWindowLazyView& view, contracts::ICommonAudioController& audioController,
    economy::ICurrencyStorage& currencyStorage, economy::ICurrencyUnlockMediator& currencyUnlockMediator,
    economy::ICurrencyExchangerWindowProxy& currencyExchangerWindowProxy,
    std::vector<IPlayLevelWindowPreboostSelector*> selectors,
    economy::IInfiniteBoosterTimeProvider& infiniteBoosterTimeProvider,
    IPlayLevelBoosterViewBuilder& boosterViewBuilder, economy::IPreBoostsVirtualStorage& preBoostsVirtualStorage)
    : _view(view),
      _audioController(audioController),
      _currencyStorage(currencyStorage),
      _currencyUnlockMediator(currencyUnlockMediator),
      _currencyExchangerWindowProxy(currencyExchangerWindowProxy),
      _selectors(std::move(selectors)),
      _infiniteBoosterTimeProvider(infiniteBoosterTimeProvider),
      _boosterViewBuilder(boosterViewBuilder),
      _preBoostsVirtualStorage(preBoostsVirtualStorage) {
  // Removed once here so the loops over the selectors can call them without a null check.
  std::erase(_selectors, nullptr);
}

// Read from the view at each call, since the view may not exist yet and its slots need not stay
// the same. Without a view the list is empty, and the callers' loops and range checks then do
// nothing.
std::vector<PlayLevelBoosterView*> PlayLevelWindowPreboostController::Slots() const {
  PlayLevelWindowView* view = _view.TryGet();
  if (!view) return {};
  const auto& boosters = view->Boosters();
  return {boosters.begin(), boosters.begin() + static_cast<std::ptrdiff_t>(std::min(kMaxSlots, boosters.size()))};
}

// A slot that was never recorded counts as not chosen. The lookup uses find so that asking adds no
// entry.
bool PlayLevelWindowPreboostController::IsChosen(const IPlayLevelBoosterView& slot) const {
  auto it = _boosters.find(&slot);
  return it != _boosters.end() && it->second;
}

// Starts the choice afresh for a newly built window: only what a selector requires is preselected,
// and the infinite boosters are collected for the countdown in CustomUpdate.
void PlayLevelWindowPreboostController::Build() {
  _infiniteBoosters.clear();
  const auto slots = Slots();
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const economy::ECurrencyType currency = SlotCurrency(i);
    bool chosen = false;
    // One selector asking for the booster is enough.
    for (IPlayLevelWindowPreboostSelector* selector : _selectors)
      if (selector->CheckSelectionRequired(currency)) chosen = true;
    // The choice is recorded for an infinite booster too, although that slot shows its badge and
    // not the check mark.
    _boosters[slots[i]] = chosen;
    std::string time;
    if (_infiniteBoosterTimeProvider.TryGetInfinityFormattedTime(currency, time)) {
      slots[i]->SetUnlimited(true);
      _infiniteBoosters[currency] = slots[i];
    } else {
      slots[i]->SetSelected(chosen);
    }
  }
  // Requests are used up only after all slots have been asked. Resetting inside the loop could
  // drop a request for a later slot.
  for (IPlayLevelWindowPreboostSelector* selector : _selectors) selector->ResetRequiredSelection();
}

// Hands the choice to the level about to start. The storage is cleared first so nothing stays
// active from an earlier start.
void PlayLevelWindowPreboostController::SetupLevelStartContext() {
  _preBoostsVirtualStorage.ClearActivePreBoosts();
  const auto slots = Slots();
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const economy::ECurrencyType currency = SlotCurrency(i);
    std::string time;
    // Asked again and not taken from the collected infinite boosters, so the state at the press of
    // Play decides.
    const bool infinite = _infiniteBoosterTimeProvider.TryGetInfinityFormattedTime(currency, time);
    // An infinite booster is passed on even when not chosen, and with the amount 0; a chosen one
    // from the player's stock goes with 1. If both apply, infinite wins.
    if (IsChosen(*slots[i]) || infinite) _preBoostsVirtualStorage.AddActivePreBoost(currency, infinite ? 0 : 1);
  }
}

// Chooses and does not toggle, so a second call leaves the slot chosen. An index without a slot is
// ignored, without a sound.
void PlayLevelWindowPreboostController::SelectPreboost(std::int32_t index) {
  const auto slots = Slots();
  if (index < 0 || static_cast<std::size_t>(index) >= slots.size()) return;
  PlayLevelBoosterView* slot = slots[static_cast<std::size_t>(index)];
  _boosters[slot] = true;
  slot->SetSelected(true);
  _audioController.PlaySound(kTapSound);
}

engine::Vec2 PlayLevelWindowPreboostController::GetPreboostPosition(std::int32_t index) {
  const auto slots = Slots();
  // An index without a slot gives a default position, which a caller cannot tell from a real one
  // by its type.
  if (index < 0 || static_cast<std::size_t>(index) >= slots.size()) return {};
  return slots[static_cast<std::size_t>(index)]->Position();
}

// The tap sound comes before any check, so a locked or infinite slot answers with it too.
void PlayLevelWindowPreboostController::OnSlotClick(IPlayLevelBoosterView& slot) {
  _audioController.PlaySound(kTapSound);
  const auto slots = Slots();
  const auto it = std::find(slots.begin(), slots.end(), &slot);
  // A slot outside the present list has no position and thus no currency.
  if (it == slots.end()) return;
  const economy::ECurrencyType currency = SlotCurrency(static_cast<std::size_t>(it - slots.begin()));
  // There is nothing to choose on an infinite booster, which is handed over anyway, nor on a
  // locked one.
  if (_infiniteBoosters.count(currency) > 0 || !_currencyUnlockMediator.CheckUnlocked(currency)) return;
  // Owning one is enough to toggle the slot. Nothing is spent here; the choice is only recorded
  // and shown.
  if (_currencyStorage.HaveCurrency(currency, 1)) {
    const bool chosen = !IsChosen(slot);
    _boosters[&slot] = chosen;
    slot.SetSelected(chosen);
    return;
  }
  // With none in stock the tap leads to the exchange for this currency and leaves the slot's
  // choice as it was.
  _currencyExchangerWindowProxy.Buy(currency);
}

// Taps and countdown stop as soon as the switch away from this window begins, not when it has
// ended.
void PlayLevelWindowPreboostController::OnBeforeWindowSwitch(ui::EWindowType, ui::EWindowType oldWindow) {
  if (oldWindow != ui::EWindowType::PlayLevel) return;
  _isWindowActive = false;
  _taps.Clear();
}

void PlayLevelWindowPreboostController::OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType) {
  if (newWindow != ui::EWindowType::PlayLevel) return;
  _isWindowActive = true;
  // Cleared before subscribing again: with two subscriptions a single tap would toggle the slot
  // twice and seem to do nothing.
  _taps.Clear();
  for (PlayLevelBoosterView* slot : Slots())
    _taps += slot->OnClick.Subscribe([this](IPlayLevelBoosterView& tapped) { OnSlotClick(tapped); });
}

// Keeps the time left current on infinite slots while the window is open, and turns a slot back
// into an ordinary one when its time runs out.
void PlayLevelWindowPreboostController::CustomUpdate(float) {
  if (!_isWindowActive || _infiniteBoosters.empty()) return;
  // The ended currencies are gathered and erased after the loop, because erasing an entry while
  // the loop stands on it would invalidate its iterator.
  std::vector<economy::ECurrencyType> ended;
  for (auto& [currency, slot] : _infiniteBoosters) {
    std::string time;
    if (_infiniteBoosterTimeProvider.TryGetInfinityFormattedTime(currency, time)) {
      slot->SetAmount(time);
      continue;
    }
    slot->SetUnlimited(false);
    // Replaces the time text with the owned count and renews the lock and the tip.
    _boosterViewBuilder.Build(currency, *slot);
    ended.push_back(currency);
  }
  for (economy::ECurrencyType currency : ended) _infiniteBoosters.erase(currency);
}

// ---- window ----

PlayLevelWindow::PlayLevelWindow(PlayLevelWindowLazyView& view, IPlayLevelWindowViewBuilder& viewBuilder,
                                 ILevelLoader& levelLoader, ILevelContextProvider& levelContextProvider,
                                 ILevelDataProvider& levelDataProvider, ICoreQuitController& coreQuitController,
                                 ICoreHealthController& coreHealthController,
                                 IRedorevBubbleController& redorevBubbleController,
                                 IVictoryController& victoryController,
                                 IPlayLevelWindowPreboostController& preboostController,
                                 contracts::ICommonAudioController& audioController)
    : _view(view),
      _viewBuilder(viewBuilder),
      _levelLoader(levelLoader),
      _levelContextProvider(levelContextProvider),
      _levelDataProvider(levelDataProvider),
      _coreQuitController(coreQuitController),
      _coreHealthController(coreHealthController),
      _redorevBubbleController(redorevBubbleController),
      _victoryController(victoryController),
      _preboostController(preboostController),
      _audioController(audioController) {}

void PlayLevelWindow::OnBeforeOpen() {
  PlayLevelWindowView& view = _view.Get();
  SetView(view);
  // Number and name both come from the context: the number is for the title, the name finds the
  // level's data.
  const std::int32_t levelNumber = _levelContextProvider.GetLevelNumber();
  const std::string levelName = _levelContextProvider.GetLevelName();
  if (std::shared_ptr<LevelData> data = _levelDataProvider.LoadData(levelName)) {
    _viewBuilder.Build(*data, levelNumber);
  } else {
    engine::Log::Error("PlayLevelWindow: no readable level '" + levelName + "'");
    // An unreadable level still opens the window, built from a default LevelData, so the player
    // keeps Play and Close and the title keeps its number.
    _viewBuilder.Build(LevelData{}, levelNumber);
  }
  // Comes after the build because the effect belongs to the variant picked there. Any state other
  // than WON, an undecided level included, takes the sad branch, and the lost-life effect then
  // shows only if a life was lost recently.
  if (_victoryController.State() == EGameState::WON) {
    _redorevBubbleController.Show(ECharacterEmote::INSPIRATION);
    view.SetHealthLoosingEffectVisible(false);
  } else {
    _redorevBubbleController.Show(ECharacterEmote::SAD);
    view.SetHealthLoosingEffectVisible(_coreHealthController.CheckLifeLostRecently());
  }
}

// The buttons are heard only once the window has fully opened; presses during the opening have no
// effect.
void PlayLevelWindow::OnAfterOpen() {
  PlayLevelWindowView& view = _view.Get();
  _play = view.OnPlay.Subscribe([this] { Play(); });
  _cancel = view.OnClose.Subscribe([this] { Cancel(); });
}

// Counterpart of OnAfterOpen and OnBeforeOpen: both buttons are released before the closing
// starts, and the bubble shown at the opening goes.
void PlayLevelWindow::OnBeforeClose() {
  _play.Reset();
  _cancel.Reset();
  _redorevBubbleController.Hide();
}

// The lost life has been shown by now, so its mark is cleared and the next opening does not show
// the same loss again. It cannot be cleared earlier than the opening, which reads it.
void PlayLevelWindow::OnAfterClose() {
  if (_coreHealthController.CheckLifeLostRecently()) _coreHealthController.ResetLifeLost();
}

// Gives up its subscription first, so a second press cannot start the level twice.
void PlayLevelWindow::Play() {
  _play.Reset();
  _audioController.PlaySound(kTapSound);
  // Has to precede the load, so that the chosen boosters are already in the storage when the level
  // starts.
  _preboostController.SetupLevelStartContext();
  _levelLoader.LoadLevel(_levelContextProvider.GetLevelName());
}

// Releases the button first, as Play does, so Quit is asked for once per opening.
void PlayLevelWindow::Cancel() {
  _cancel.Reset();
  _coreQuitController.Quit();
}

// ---- wiring ----

void PlayLevelWindowViewInstaller(engine::di::Scope& scope, engine::GameObject& root, std::string templateName) {
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  // The library may already know these components from another scene that shares the window.
  // Registration must be done before the view is bound, since its template names them.
  if (!templates.HasComponentType("PlayLevelWindowView")) RegisterPlayLevelWindowComponents(templates);
  ui::BindSingleElement<PlayLevelWindowView>(scope, root, std::move(templateName));
}

// The stateless side of the window: what turns a level, a currency and a level number into content
// of the view.
void PlayLevelWindowBuildersInstaller(engine::di::Scope& scope) {
  scope.Bind<PlayLevelWindowViewBuilder>().As<IPlayLevelWindowViewBuilder>();
  scope.Bind<PlayLevelBoosterViewBuilder>().As<IPlayLevelBoosterViewBuilder>();
  scope.Bind<PlayLevelWindowTitleFormatter>().As<IPlayLevelWindowTitleFormatter>();
}

void PlayLevelWindowPreboostInstaller(engine::di::Scope& scope) {
  // One binding carries all five interfaces because the choice, the tap subscriptions and the
  // countdown share the same object's fields.
  scope.Bind<PlayLevelWindowPreboostController>()
      .As<IPlayLevelWindowPreboostController, IPlayLevelWindowPreboostBuilder, ui::IBeforeWindowSwitchListener,
          ui::IAfterWindowSwitchListener, app::IUpdatable>();
  // Supplies a default modifier only where none is bound yet. A scene with its own must bind it
  // before this installer runs.
  if (!scope.HasBinding<IBattlePassPointsModifier>())
    scope.Bind<UnitBattlePassPointsModifier>().As<IBattlePassPointsModifier>();
}

namespace {

// Kept apart from the shared parts because this window reloads the level in place and needs the
// level scene's loader, victory, health and quit controllers.
void LevelScenePlayLevelWindowInstaller(engine::di::Scope& scope) {
  scope.Bind<PlayLevelWindow>().As<ui::IWindow, ui::IAttachableUiElement>();
}

}  // namespace

// The shared parts without PlayLevelWindow itself, for a scene that brings its own window over the
// same view.
void PlayLevelWindowViewsInstaller(engine::di::Scope& scope, engine::GameObject& root, std::string templateName) {
  PlayLevelWindowViewInstaller(scope, root, std::move(templateName));
  PlayLevelWindowBuildersInstaller(scope);
  PlayLevelWindowPreboostInstaller(scope);
}

// Adds the level scene's window to the shared parts. The level context that the window asks for is
// not bound here and has to come from elsewhere in the scene.
void CorePlayLevelWindowInstaller(engine::di::Scope& scope, engine::GameObject& root, std::string templateName) {
  PlayLevelWindowViewInstaller(scope, root, std::move(templateName));
  LevelScenePlayLevelWindowInstaller(scope);
  PlayLevelWindowBuildersInstaller(scope);
  PlayLevelWindowPreboostInstaller(scope);
}

// The same set as CorePlayLevelWindowInstaller plus the story's level context, so a scene needs
// one or the other, not both.
void CoreStoryLevelLoadingInstaller(engine::di::Scope& scope, engine::GameObject& root, std::string levelWindowView) {
  PlayLevelWindowViewInstaller(scope, root, std::move(levelWindowView));
  LevelScenePlayLevelWindowInstaller(scope);
  PlayLevelWindowBuildersInstaller(scope);
  CoreStoryLevelContextInstaller(scope);
  PlayLevelWindowPreboostInstaller(scope);
}

// Built through a factory that takes the time source from the resolving scope, so one must be
// bound there by the time the random is first resolved.
void SeedRandomInstaller(engine::di::Scope& scope) {
  scope.Bind<app::SeedRandom>().As<app::ISeedRandom>().FromFactory(
      [](engine::di::Scope& s) { return std::make_unique<app::SeedRandom>(s.Resolve<engine::ITimeSource>()); });
}

}  // namespace board
