// The reward window: its gift box, the reward's items in groups, the letter effect of
// its title and the template components it registers.
//
// Sections:
//   texts and items      amount texts, letters of a UTF-8 text, the items a reward grants
//   title letter effect  the title revealed letter by letter
//   item slot            one item's icon and amount
//   group                a row of item slots
//   window view          gift box, title, groups and the tap to go on
//   builder              the reward's items written into the view
//   window               open, tap, credit, report and go back
//   template components  the components this window's templates name

#include "economy/reward_ui/reward_window.h"

#include <algorithm>
#include <utility>

#include "contracts/audio/common_audio.h"
#include "contracts/localization/localization.h"
#include "economy/flying/movement_effects.h"
#include "engine/anim/clip_player.h"
#include "engine/core/log.h"
#include "engine/scene/template_library.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "storage/change_scope.h"
#include "ui/windows/screen_blockers.h"

namespace economy {

// ---- texts and items ----

namespace {

// Depth-first walk that passes the flag down: once an object's name starts with "Amount", its own
// text and the texts of its whole subtree are collected, whatever the children are called. A
// parent's text lands before its children's, and that order decides which label
// RewardWindowItemView::Text reads back.
void CollectTexts(engine::GameObject& object, bool underAmount, std::vector<engine::UiText*>& out) {
  // rfind with start position 0 can match only at the beginning, so this is a prefix test:
  // "AmountShadow" passes, "MaxAmount" does not.
  const bool amount = underAmount || object.Name().rfind("Amount", 0) == 0;
  if (amount)
    if (auto* text = object.GetComponent<engine::UiText>()) out.push_back(text);
  for (const auto& child : object.Children()) CollectTexts(*child, amount, out);
}

// Letters of a UTF-8 text: every byte that does not continue a sequence.
std::size_t LetterCount(const std::string& text) {
  std::size_t count = 0;
  // Continuation bytes have the form 10xxxxxx. The two bytes of "é", C3 A9, count once: C3 & C0 is
  // C0, A9 & C0 is 80.
  for (const unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

// Cuts in front of the first byte of the letter that would be one too many, so a multi-byte letter
// is never split. For "aéb" (61 C3 A9 62) and 2 letters, the scan reaches index 3 with seen at 2
// and returns the first three bytes.
std::string FirstLetters(const std::string& text, std::size_t letters) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (seen == letters) return text.substr(0, i);
      ++seen;
    }
  }
  // Reached when the text has no more letters than asked for, so the whole text comes back.
  return text;
}

}  // namespace

// A null reward, or one without an item list, yields an empty list. Order and duplicates are kept;
// the window both shows and credits what this returns, so the two cannot differ in their
// filtering.
std::vector<CurrencyItemData> GrantableItems(const RewardInfo* reward, const char* context) {
  std::vector<CurrencyItemData> items;
  if (!reward || !reward->Items()) return items;
  for (const auto& item : *reward->Items())
    if (IsGrantableItem(item, context)) items.push_back(item);
  return items;
}

// Uses the same test as RewardWindowItemGroupView::IsCurrencyHasIcon, so the count equals the
// number of slots SetItems wants to fill. BuildItemsScreen picks the group by this number; if the
// tests drift apart, the group chosen has too many or too few slots.
std::size_t DisplayableItemCount(const std::vector<CurrencyItemData>& items) {
  std::size_t n = 0;
  for (const auto& item : items)
    if (!IsContentCurrency(item.Type())) ++n;
  return n;
}

// ---- title letter effect ----

engine::UiText* TextRevealAnimation::Text() const { return Owner().GetComponent<engine::UiText>(); }

void TextRevealAnimation::SetText(std::string text) {
  _text = std::move(text);
  // Counted once here so that Update can compare numbers without scanning the text each frame.
  _letters = LetterCount(_text);
  Refresh();
}

// Restarts the reveal from zero letters and blanks the label at once, without waiting for the next
// Update.
void TextRevealAnimation::Refresh() {
  _shown = 0;
  _elapsed = 0.0f;
  Apply();
}

void TextRevealAnimation::Update(float deltaTime) {
  // Covers a finished reveal and an empty text, where both numbers are 0.
  if (_shown >= _letters) return;
  _elapsed += deltaTime;
  // Derived from the total time, not added up per frame, so fractions of a letter are not lost: at
  // 40 letters per second, 0.26 s gives 10.4, hence 10 letters. A rate of zero or less shows the
  // whole text on the first update.
  const auto reached = _lettersPerSecond > 0.0f ? static_cast<std::size_t>(_elapsed * _lettersPerSecond) : _letters;
  const std::size_t shown = std::min(reached, _letters);
  // Several frames may pass between two letters; the label is written only when the number
  // changes.
  if (shown == _shown) return;
  _shown = shown;
  Apply();
}

void TextRevealAnimation::Apply() {
  if (auto* text = Text()) text->SetText(_shown >= _letters ? _text : FirstLetters(_text, _shown));
}

// ---- item slot ----

void RewardWindowItemView::BindChildren(std::string_view templateName) {
  // The icon is bound through a reference, whereas the glow and the two slot backgrounds are
  // looked up and may be null, which the methods using them check.
  _icon = &engine::BindChildComponent<engine::UiImage>(Owner(), "Icon", templateName);
  glowIcon = nullptr;
  if (auto* glow = Owner().Find("GlowIcon")) glowIcon = glow->GetComponent<engine::UiImage>();
  _baseSlot = Owner().Find("BaseSlot");
  _unlimitedSlot = Owner().Find("UnlimitedSlot");
  // Emptied first so that binding again does not leave the same labels in the list twice.
  _itemsText.clear();
  // Starts at the children with the flag off, so the slot object's own name does not turn all its
  // texts into amount labels.
  for (const auto& child : Owner().Children()) CollectTexts(*child, false, _itemsText);
}

engine::Vec3 RewardWindowItemView::Position() const { return economy::WorldPosition3(Owner()); }

engine::Vec2 RewardWindowItemView::Size() const {
  if (auto* rect = Owner().GetComponent<engine::RectTransform>()) return rect->Size();
  return {};
}

// The two backgrounds are switched as opposites, so a slot reused for another kind of item does
// not keep the earlier background.
void RewardWindowItemView::SetIcon(const std::string& icon, bool isUnlimited) {
  engine::SetActiveIfPresent(_baseSlot, !isUnlimited);
  engine::SetActiveIfPresent(_unlimitedSlot, isUnlimited);
  if (_icon) _icon->SetSprite(icon);
}

// An empty sprite name hides the glow; SetItems relies on this for currencies without a shiny
// icon.
void RewardWindowItemView::SetShinyIcon(const std::string& icon) {
  if (!glowIcon) return;
  glowIcon->SetSprite(icon);
  glowIcon->Owner().SetActive(!icon.empty());
}

void RewardWindowItemView::SetText(const std::string& text) {
  for (auto* label : _itemsText) label->SetText(text);
}

void RewardWindowItemView::SetVisible(bool isVisible) { Owner().SetActive(isVisible); }

// The empty fallback is static because a reference is returned; a local string would be gone by
// the time the caller reads it.
const std::string& RewardWindowItemView::IconSprite() const {
  static const std::string none;
  return _icon ? _icon->Sprite() : none;
}

// SetText writes the same text to each label, so the first one speaks for them all.
std::string RewardWindowItemView::Text() const {
  return _itemsText.empty() ? std::string() : _itemsText.front()->Text();
}
bool RewardWindowItemView::IsUnlimitedSlot() const { return _unlimitedSlot && _unlimitedSlot->ActiveSelf(); }
bool RewardWindowItemView::IsGlowShown() const { return glowIcon && glowIcon->Owner().ActiveSelf(); }

// ---- group ----

void RewardWindowItemGroupView::BindChildren(std::string_view templateName) {
  _items.clear();
  Owner().GetComponentsInChildren(_items);
  for (auto* item : _items) item->BindChildren(templateName);
}

// Content currencies take no slot in the row, though they are still handed out by the window when
// the reward is obtained.
bool RewardWindowItemGroupView::IsCurrencyHasIcon(ECurrencyType currencyType) {
  return !IsContentCurrency(currencyType);
}

// Fills slots in order. Content items are skipped without using up a slot, items beyond the last
// slot are dropped, and slots left over are hidden. With three slots and the items A, content, B,
// A goes to slot 0, B to slot 1, and slot 2 is hidden.
void RewardWindowItemGroupView::SetItems(IRewardCurrencyIconProvider& iconProvider,
                                         ICurrencyBehaviourModelProvider& behaviourProvider,
                                         const std::vector<CurrencyItemData>& items) {
  std::size_t slot = 0;
  for (const auto& item : items) {
    if (!IsCurrencyHasIcon(item.Type())) continue;
    if (slot >= _items.size()) break;
    RewardWindowItemView* view = _items[slot++];
    ICurrencyBehaviourModel& model = behaviourProvider.GetBehaviour(item.Type());
    const std::string text = model.GetFormattedData(item);
    const bool unlimited = model.CurrencyTimeType() == ECurrencyTimeType::Unlimited;
    // Hidden until its icon is delivered, so a reused slot does not show the previous icon and
    // amount meanwhile. This must precede GetIcon: were the callback to run at once, hiding
    // afterwards would undo its SetVisible(true).
    view->SetVisible(false);
    // The icon may arrive after the slot is destroyed, so the callbacks hold a weak reference and
    // do nothing once it is gone. Text and time type are captured by value because the loop's
    // locals do not outlive the iteration.
    const engine::WeakRef<RewardWindowItemView> weak = view->Owner().Weak(view);
    iconProvider.GetIcon(item.Type(), [weak, text, unlimited](const AssetReferenceSpriteModel* icon) {
      RewardWindowItemView* target = weak.Get();
      if (!target) return;
      target->SetText(text);
      // With no icon the slot still appears, with an empty sprite and its amount, so the player
      // can read what was granted.
      target->SetIcon(icon ? icon->Sprite : std::string(), unlimited);
      target->SetVisible(true);
    });
    // Independent of the main icon: it touches only the glow, never the slot's visibility, so the
    // two may arrive in either order.
    iconProvider.GetShinyIcon(item.Type(), [weak](const AssetReferenceSpriteModel* icon) {
      if (RewardWindowItemView* target = weak.Get()) target->SetShinyIcon(icon ? icon->Sprite : std::string());
    });
  }
  for (; slot < _items.size(); ++slot) _items[slot]->SetVisible(false);
}

// ---- window view ----

void RewardWindowView::BindView(std::string_view templateName) {
  _titleText = &engine::BindChildComponent<engine::UiText>(Owner(), "TitleText", templateName);
  // May be null when the title carries no letter effect; SetTitle then writes the label directly.
  _titleAnimation = _titleText->Owner().GetComponent<TextRevealAnimation>();
  _descriptionText = &engine::BindChildComponent<engine::UiText>(Owner(), "DescriptionText", templateName);
  _tapText = &engine::BindChildComponent<engine::UiText>(Owner(), "TapText", templateName);
  _itemsPanel = &engine::BindChild(Owner(), "ItemsPanel", templateName);
  _chestPanel = &engine::BindChild(Owner(), "ChestPanel", templateName);
  _confettiObject = Owner().FindDeep("Confetti");
  _contentAnimation = nullptr;
  if (auto* content = Owner().FindDeep("Content")) _contentAnimation = content->GetComponent<engine::ClipPlayer>();
  _rewardGroups.clear();
  Owner().GetComponentsInChildren(_rewardGroups);
  for (auto* group : _rewardGroups) group->BindChildren(templateName);
  // Runs after the bindings because it works through the pointers set above. It leaves texts empty
  // and both panels hidden, so nothing from the template's own layout is shown.
  ResetView();
  HideQuick();
}

// With a letter effect present, the title has to go through it: text written straight to the label
// would be overwritten when the effect applies its next letter.
void RewardWindowView::SetTitle(const std::string& text) {
  if (_titleAnimation) {
    _titleAnimation->SetText(text);
    _titleAnimation->Refresh();
  } else if (_titleText) {
    _titleText->SetText(text);
  }
}

void RewardWindowView::SetDescription(const std::string& text) {
  if (_descriptionText) _descriptionText->SetText(text);
}

void RewardWindowView::SetTapText(const std::string& text) {
  if (_tapText) _tapText->SetText(text);
}

void RewardWindowView::SetChestVisible(bool visible) { engine::SetActiveIfPresent(_chestPanel, visible); }
void RewardWindowView::SetItemsVisible(bool visible) { engine::SetActiveIfPresent(_itemsPanel, visible); }
void RewardWindowView::SetConfettiVisible(bool visible) { engine::SetActiveIfPresent(_confettiObject, visible); }

void RewardWindowView::AttachChestView(GiftBoxView& view) {
  // Only one box stands on the panel, so a different earlier one is destroyed. Attaching the same
  // box again must not destroy it, hence the comparison.
  if (GiftBoxView* old = _chestView.Get(); old && old != &view) old->Owner().Destroy();
  engine::GameObject& box = view.Owner();
  box.SetParent(_chestPanel, false);
  auto& transform = box.GetTransform();
  // Scale, position and rotation are reset after the parent is set, since they are relative to it;
  // the box then sits at the panel's origin whatever its template held.
  transform.localScale = {1.0f, 1.0f, 1.0f};
  transform.localPosition = {};
  transform.localEulerAngles = {};
  if (auto* rect = box.GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({});
  // Kept weakly, so a box destroyed elsewhere reads as absent in PlayChestOpen and ResetView.
  _chestView = box.Weak(&view);
}

// An empty name, a missing player or an unknown clip is silently ignored, so a template may leave
// out any of the show and hide clips.
void RewardWindowView::PlayClip(const std::string& name) {
  if (name.empty() || !_contentAnimation || !_contentAnimation->HasClip(name)) return;
  _contentAnimation->Play(name);
}

void RewardWindowView::PlayAnimation(bool show) { PlayClip(show ? showAnimName : hideAnimName); }
void RewardWindowView::PlayTextAnimation(bool show) { PlayClip(show ? showTextAnimName : hideTextAnimName); }

void RewardWindowView::PlayContentAppearAnimation() {
  if (_contentAnimation && _contentAnimation->ClipCount() > 0) _contentAnimation->Play();
}

// Returns the configured time even when there is no box, so the presentation keeps the same pace
// on a screen without one.
float RewardWindowView::PlayChestOpen() {
  if (GiftBoxView* chest = _chestView.Get()) chest->PlayOpen();
  return _chestOpenTime;
}

// Used both at binding and after each close, so the next opening starts with no box, no texts and
// hidden panels. A new piece of per-reward state in the view belongs here too.
void RewardWindowView::ResetView() {
  if (GiftBoxView* chest = _chestView.Get()) chest->Owner().Destroy();
  _chestView = {};
  SetTitle(std::string());
  SetDescription(std::string());
  SetTapText(std::string());
  SetChestVisible(false);
  SetItemsVisible(false);
  SetConfettiVisible(false);
}

// Gives the full title even in the middle of the reveal, when the label itself holds only its
// first letters.
const std::string& RewardWindowView::Title() const {
  static const std::string none;
  if (_titleAnimation) return _titleAnimation->FullText();
  return _titleText ? _titleText->Text() : none;
}
std::string RewardWindowView::Description() const {
  return _descriptionText ? _descriptionText->Text() : std::string();
}
std::string RewardWindowView::TapText() const { return _tapText ? _tapText->Text() : std::string(); }
bool RewardWindowView::IsChestVisible() const { return _chestPanel && _chestPanel->ActiveSelf(); }
bool RewardWindowView::IsItemsVisible() const { return _itemsPanel && _itemsPanel->ActiveSelf(); }
bool RewardWindowView::IsConfettiVisible() const { return _confettiObject && _confettiObject->ActiveSelf(); }

// ---- builder ----

std::string RewardWindowViewBuilder::Text(const std::string& key) const {
  // An empty key means the visual data names no text for this place; it gives an empty string
  // without asking the localization.
  return key.empty() ? std::string() : _localization.Get(key);
}

void RewardWindowViewBuilder::SetViewText(const std::string& title, const std::string& description,
                                          const std::string& tapText) {
  RewardWindowView& view = _view.Get();
  view.SetTitle(Text(title));
  view.SetDescription(Text(description));
  view.SetTapText(Text(tapText));
}

// Shared by both chest screens. The caller chooses the blueprint, and null is allowed; panels and
// texts are set up either way.
void RewardWindowViewBuilder::BuildChest(const RewardVisualData& data, const std::string* blueprint) {
  RewardWindowView& view = _view.Get();
  view.SetChestVisible(true);
  view.SetItemsVisible(false);
  // A chest id no box knows has no template: the screen shows no box, with nothing put
  // in its place.
  if (blueprint)
    if (GiftBoxView* box = _giftBoxViewFactory.Create(*blueprint)) view.AttachChestView(*box);
  SetViewText(data.ChestTitle(), data.ChestDescription(), data.ChestTapText());
}

void RewardWindowViewBuilder::BuildChestScreen(const RewardVisualData& data) {
  BuildChest(data, &_boxIconProvider.GetDefaultBoxView());
}

void RewardWindowViewBuilder::BuildChestScreen(const RewardVisualData& data, const std::string& chestId) {
  BuildChest(data, _boxIconProvider.GetRewardBoxView(chestId));
}

void RewardWindowViewBuilder::BuildItemsScreen(const RewardVisualData& data,
                                               const std::vector<CurrencyItemData>& items) {
  RewardWindowView& view = _view.Get();
  view.SetChestVisible(false);
  view.SetItemsVisible(true);
  SetViewText(data.ItemsTitle(), data.ItemsDescription(), data.ItemsTapText());
  // Only items with an icon count: three items of which one is content give 2, and the group made
  // for 2 is used.
  const std::size_t n = DisplayableItemCount(items);
  for (auto* group : view.RewardGroups()) {
    // The size must match exactly. If no group has this size, all groups are hidden and the screen
    // shows its texts alone.
    const bool shown = group->GetMaxDisplayAmount() == n;
    group->SetVisible(shown);
    if (shown) group->SetItems(_iconProvider, _behaviourProvider, items);
  }
}

// ---- window ----

RewardWindow::RewardWindow(ui::LazyView<RewardWindowView>& view, IRewardWindowViewBuilder& viewBuilder,
                           app::IFiberManager& fiberManager, IRewardVisualDataProvider& visualDataProvider,
                           ICurrencyObtainHandler& currencyObtainHandler, ui::IScreenTouchBlocker& screenTouchBlocker,
                           contracts::ICommonAudioController& audioController, IPetBuyController* petBuyController,
                           IDecorBuyController* decorBuyController, storage::IStorageTransactions& transactions,
                           ui::IUiController& uiController)
    : _view(view),
      _viewBuilder(viewBuilder),
      _fiberManager(fiberManager),
      _visualDataProvider(visualDataProvider),
      _currencyObtainHandler(currencyObtainHandler),
      _screenTouchBlocker(screenTouchBlocker),
      _audioController(audioController),
      _petBuyController(petBuyController),
      _decorBuyController(decorBuyController),
      _transactions(transactions),
      _uiController(uiController) {}

void RewardWindow::OnBeforeOpen() {
  SetView(_view.Get());
  // This opening only happens because the cutscene above was left; OnAfterOpen goes straight back,
  // so nothing is laid out and no sound is played.
  if (_leaveOnReopen) return;
  // The first screen, the box or the items, is laid out before the window shows, so it
  // never opens blank.
  const RewardVisualData& data =
      _visualDataProvider.GetData(_rewardInfo ? _rewardInfo->VisualDataTypeId() : EVisualDataTypeId::EventCompetition);
  if (data.ShowChest()) {
    BuildChestScreen(data, _rewardInfo);
    // Tells Presentation that the box is in place, so that it does not create and attach a second
    // one.
    _chestScreenBuilt = true;
  } else {
    _viewBuilder.BuildItemsScreen(data, GrantableItems(_rewardInfo.get(), "RewardWindow"));
    // Remembers which reward was laid out, not just that one was, so Presentation can notice a
    // reward replaced since. For a null reward this stays null, and the screen is built again
    // there.
    _itemsScreenBuilt = _rewardInfo;
  }
  _audioController.PlaySound(contracts::ECommonAudio::APPEAR_REWARD);
}

// The reward's own box is used only when _rewardChest is set and the reward names a chest id;
// otherwise, a null reward included, the default box is shown.
void RewardWindow::BuildChestScreen(const RewardVisualData& data, const RewardInfoPtr& reward) {
  if (_rewardChest && reward && reward->ChestId())
    _viewBuilder.BuildChestScreen(data, *reward->ChestId());
  else
    _viewBuilder.BuildChestScreen(data);
}

void RewardWindow::OnAfterOpen() {
  if (_leaveOnReopen) {
    // Cleared before going back, so the next real opening runs normally. Returning here also skips
    // the touch subscription, the input block and a second presentation of a reward already given.
    _leaveOnReopen = false;
    Back();
    return;
  }
  _touch = _screenTouchBlocker.OnTouch.Subscribe([this] { _screenTouched = true; });
  // The flag pairs each block with one release, whether OnBeforeClose or Dispose comes first.
  if (!_inputBlocked) {
    _screenTouchBlocker.BlockInput(true);
    _inputBlocked = true;
  }
  _presentation = _fiberManager.StartFiber(Presentation());
  if (RewardWindowView* view = _view.TryGet()) view->PlayAnimation(true);
}

void RewardWindow::OnBeforeClose() {
  if (_inputBlocked) {
    _screenTouchBlocker.BlockInput(false);
    _inputBlocked = false;
  }
  _touch.Reset();
  // Ends the presentation at whatever wait it has reached. Closing before the tap on the items
  // therefore credits nothing, because Obtain has not been started yet.
  if (_presentation) _fiberManager.StopFiber(_presentation);
  _presentation = {};
}

void RewardWindow::OnAfterClose() {
  // Both marks describe a view that is about to be reset; left set, the next presentation would
  // skip building a screen that is no longer there.
  _chestScreenBuilt = false;
  _itemsScreenBuilt = {};
  if (RewardWindowView* view = _view.TryGet()) view->ResetView();
}

// Each step reads the reward handed over last: a SetData while the window is open
// changes what the later screens show and what is credited.
engine::Routine RewardWindow::Presentation() {
  // Chosen once for the whole presentation: a reward handed over later brings its own items, but
  // the screens keep the texts and the box setting picked here.
  const RewardVisualData& data =
      _visualDataProvider.GetData(_rewardInfo ? _rewardInfo->VisualDataTypeId() : EVisualDataTypeId::EventCompetition);
  OnPresentationStart(_rewardInfo);
  if (data.ShowChest()) {
    if (!_chestScreenBuilt) BuildChestScreen(data, _rewardInfo);
    _chestScreenBuilt = false;
    co_await engine::WaitForSeconds{ScreenShowTime};
    // Taps made during the wait above are dropped, so a hasty tap cannot skip a screen that has
    // only just appeared. The flag must be cleared after that wait and before the next one.
    _screenTouched = false;
    co_await engine::WaitUntil{[this] { return _screenTouched; }};
    // Stays 0 when the view is gone, and the routine moves on without a noticeable pause.
    float openTime = 0.0f;
    if (RewardWindowView* view = _view.TryGet()) {
      view->SetConfettiVisible(true);
      openTime = view->PlayChestOpen();
      view->PlayTextAnimation(false);
    }
    co_await engine::WaitForSeconds{openTime};
  }
  OnItemsScreen(_rewardInfo);
  // The lines that cannot be credited are neither shown nor credited.
  RewardInfoPtr shown = _rewardInfo;
  std::vector<CurrencyItemData> items = GrantableItems(shown.get(), "RewardWindow");
  // Laid out as the window opened, the screen and its texts are in already: built again or
  // brought in again, its items would pop and its texts shrink out and back.
  const bool laidOut = _itemsScreenBuilt && _itemsScreenBuilt == shown;
  _itemsScreenBuilt = {};
  if (!laidOut) {
    _viewBuilder.BuildItemsScreen(data, items);
    if (RewardWindowView* view = _view.TryGet()) view->PlayTextAnimation(true);
  }
  _audioController.PlaySound(contracts::ECommonAudio::OPEN_REWARD_CHEST);
  co_await engine::WaitForSeconds{ScreenShowTime};
  _screenTouched = false;
  co_await engine::WaitUntil{[this] { return _screenTouched; }};
  // The obtain routine outlives a close of the window: once tapped, the reward is given.
  // It credits, settles and reports this one reward, whatever is handed over later, so
  // a reward is never reported obtained without its items.
  if (_rewardInfo != shown) {
    shown = _rewardInfo;
    items = GrantableItems(shown.get(), "RewardWindow");
  }
  _fiberManager.StartFiber(Obtain(std::move(shown), std::move(items)));
}

// Both parameters are taken by value: the routine waits first, and by then the presentation that
// started it may have been stopped and its locals destroyed.
engine::Routine RewardWindow::Obtain(RewardInfoPtr reward, std::vector<CurrencyItemData> items) {
  co_await engine::WaitForSeconds{RewardAnimationTime};

  // Content items play their buy flow before the window reports and closes; with
  // several, the report follows the last one.
  struct Flow {
    IContentBuyController* controller;
    std::string id;
  };
  std::vector<Flow> flows;
  // A content item with a buy flow is given by that flow alone: through the obtain
  // handler as well, its behaviour would play the buy cutscene a second time.
  std::vector<const CurrencyItemData*> credited;
  for (const auto& item : items) {
    IContentBuyController* controller = nullptr;
    // A buy flow needs a count of at least 1, a content id and a controller for the type. If one
    // is missing, controller stays null and the item goes through the obtain handler like any
    // currency.
    if (item.IntField() >= 1 && !item.StringField().empty()) {
      if (item.Type() == ECurrencyType::Decor) controller = _decorBuyController;
      if (item.Type() == ECurrencyType::Pet) controller = _petBuyController;
    }
    if (controller)
      flows.push_back({controller, item.StringField()});
    else
      credited.push_back(&item);
  }
  // The items, the content's ownership (recorded as each buy flow starts) and the
  // settling of the pending reward are one change: a restart never shows a paid reward
  // again, nor loses an unpaid one, whatever cutscene was still playing.
  const storage::ChangeScope obtain = _transactions.Begin();
  for (const CurrencyItemData* item : credited) _currencyObtainHandler.OnCurrencyObtained(*item);
  // Shared, because the callbacks may run after this routine has ended. It holds the full number
  // before the first Buy, so a flow that completes at once cannot finish the reward early: with
  // two flows it goes 2, 1, 0, and only the 0 calls Finish.
  auto remaining = std::make_shared<std::size_t>(flows.size());
  auto alive = _alive.Watch();
  for (const auto& flow : flows) {
    flow.controller->Buy(flow.id, [this, alive, remaining, reward] {
      // Checked before any member is touched, since the window may have been disposed of while a
      // cutscene played. A call arriving after the count reached 0 is ignored, so the reward is
      // reported once.
      if (!alive.Alive() || *remaining == 0) return;
      if (--*remaining == 0) Finish(reward);
    });
  }
  // Raised as soon as the items are credited, while OnObtainReward waits for the last buy flow.
  // Listeners that must act within the same change belong on this event.
  if (reward) OnRewardCredited.Raise(reward);
  // Without flows no callback would ever arrive, so the reward is finished here directly.
  if (flows.empty()) Finish(reward);
}

// Reports first and leaves afterwards. A null reward is not reported, but the window still goes
// back.
void RewardWindow::Finish(const RewardInfoPtr& reward) {
  if (reward) OnObtainReward.Raise(reward);
  // A design's buy cutscene keeps its window open for a next piece; over this window,
  // nobody else would ever close it.
  if (_uiController.Current() == ui::EWindowType::Cutscene || _uiController.IsWindowSwitching()) {
    _fiberManager.StartFiber(LeaveCutscene());
    return;
  }
  Back();
}

engine::Routine RewardWindow::LeaveCutscene() {
  // Taken before the first wait, so that a Dispose during it is noticed before the members are
  // used again.
  const auto alive = _alive.Watch();
  co_await engine::WaitWhile{[this] { return _uiController.IsWindowSwitching(); }};
  if (!alive.Alive()) co_return;
  if (_uiController.Current() != ui::EWindowType::Cutscene) {
    // A pet's flow closes its own cutscene window, and with it this one.
    Back();
    co_return;
  }
  // Set before going back, since that step may reopen this window at once and both open handlers
  // look at the flag.
  _leaveOnReopen = true;
  _uiController.BackOnce();
}

void RewardWindow::Dispose() {
  OnObtainReward.Clear();
  _touch.Reset();
  if (_inputBlocked) {
    _screenTouchBlocker.BlockInput(false);
    _inputBlocked = false;
  }
  // Turns the buy callbacks and LeaveCutscene routines still pending into no-ops, as each checks
  // this watch before it goes on.
  _alive.End();
}

// ---- template components ----

void RegisterRewardWindowComponents(engine::TemplateLibrary& library) {
  // The quoted names are the keys by which templates refer to these components; renaming one means
  // changing the templates that use it.
  RegisterRewardWindowViewKind<RewardWindowView>(library, "RewardWindowView");
  library.RegisterComponent("RewardWindowItemGroupView",
                            [](engine::GameObject& object, const engine::TemplateProperties&) -> engine::Component& {
                              return object.AddComponent<RewardWindowItemGroupView>();
                            });
  library.RegisterComponent("RewardWindowItemView",
                            [](engine::GameObject& object, const engine::TemplateProperties&) -> engine::Component& {
                              return object.AddComponent<RewardWindowItemView>();
                            });
  library.RegisterComponent("TextRevealAnimation",
                            [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
                              auto& animation = object.AddComponent<TextRevealAnimation>();
                              // At the fallback of 40 letters per second, a title of 20 letters is
                              // complete after half a second.
                              animation.SetLettersPerSecond(p.GetFloat("lettersPerSecond", 40.0f));
                              return animation;
                            });
  library.RegisterComponent("GiftBoxView",
                            [](engine::GameObject& object, const engine::TemplateProperties&) -> engine::Component& {
                              return object.AddComponent<GiftBoxView>();
                            });
  library.RegisterComponent("SceneRewardView",
                            [](engine::GameObject& object, const engine::TemplateProperties&) -> engine::Component& {
                              return object.AddComponent<SceneRewardView>();
                            });
  library.RegisterComponent("RewardParticleLifetime",
                            [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
                              auto& lifetime = object.AddComponent<RewardParticleLifetime>();
                              lifetime.SetSeconds(p.GetFloat("seconds", 0.6f));
                              return lifetime;
                            });
}

}  // namespace economy
