/*
 * Shows a prepared daily reward and grants it when the window closes. SetData stores the reward,
 * OnBeforeOpen has the builder lay out the packs, OnAfterOpen plays the new day's pack and then
 * reveals the confirm button, and OnBeforeClose pays out. A streak day is used directly as an
 * index into the view's pack list, so the order of packs in the template decides which day each
 * one shows. The stored data doubles as the mark of an unpaid reward: it is taken out on closing,
 * so a second close grants nothing.
 */
#include "economy/daily/daily_reward_window.h"

#include <utility>

#include "engine/anim/clip_player.h"
#include "engine/scene/template_library.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "storage/change_scope.h"

namespace economy {

namespace {

// Walks the tree depth first and passes the match down, so a text counts if its own object or an
// ancestor visited here has a name starting with "Amount"; "AmountShadow" matches, "TotalAmount"
// does not.
void CollectTexts(engine::GameObject& object, bool underAmount, std::vector<engine::UiText*>& out) {
  const bool amount = underAmount || object.Name().rfind("Amount", 0) == 0;
  if (amount)
    if (auto* text = object.GetComponent<engine::UiText>()) out.push_back(text);
  for (const auto& child : object.Children()) CollectTexts(*child, amount, out);
}

}  // namespace

// ---- item view ----

void DailyRewardWindowItemView::BindChildren(std::string_view templateName) {
  _icon = &engine::BindChildComponent<engine::UiImage>(Owner(), "Icon", templateName);
  _baseSlot = Owner().Find("BaseSlot");
  _unlimitedSlot = Owner().Find("UnlimitedSlot");
  _taken = Owner().Find("Taken");
  _texts.clear();
  // Starts at the children, so the slot's own name is never tested.
  for (const auto& child : Owner().Children()) CollectTexts(*child, false, _texts);
}

engine::Vec2 DailyRewardWindowItemView::Position() const { return Owner().WorldPosition(); }

engine::Vec2 DailyRewardWindowItemView::Size() const {
  if (auto* rect = Owner().GetComponent<engine::RectTransform>()) return rect->Size();
  return {};
}

void DailyRewardWindowItemView::SetIcon(const std::string& icon, bool isUnlimited) {
  engine::SetActiveIfPresent(_baseSlot, !isUnlimited);
  engine::SetActiveIfPresent(_unlimitedSlot, isUnlimited);
  if (_icon) _icon->SetSprite(icon);
}

void DailyRewardWindowItemView::SetText(const std::string& text) {
  for (auto* label : _texts) label->SetText(text);
}

void DailyRewardWindowItemView::SetVisible(bool visible) { Owner().SetActive(visible); }

void DailyRewardWindowItemView::EnableTaken(bool value) {
  if (value) {
    for (auto* label : _texts) label->SetEnabled(false);
    engine::SetActiveIfPresent(_baseSlot, true);
    engine::SetActiveIfPresent(_unlimitedSlot, false);
  }
  engine::SetActiveIfPresent(_taken, value);
}

void DailyRewardWindowItemView::EnableText(bool value) {
  for (auto* label : _texts) label->SetEnabled(value);
}

// The shared empty string gives the returned reference something to point at when no icon is
// bound.
const std::string& DailyRewardWindowItemView::IconSprite() const {
  static const std::string none;
  return _icon ? _icon->Sprite() : none;
}
bool DailyRewardWindowItemView::IsTaken() const { return _taken && _taken->ActiveSelf(); }
bool DailyRewardWindowItemView::IsUnlimitedSlot() const { return _unlimitedSlot && _unlimitedSlot->ActiveSelf(); }
std::string DailyRewardWindowItemView::Text() const { return _texts.empty() ? std::string() : _texts.front()->Text(); }

// ---- pack view ----

void DailyRewardWindowItemPackView::BindChildren(std::string_view templateName) {
  _items.clear();
  Owner().GetComponentsInChildren(_items);
  for (auto* item : _items) item->BindChildren(templateName);
  _taken = Owner().Find("Taken");
  _opening = Owner().Find("Opening");
  _closed = Owner().Find("Closed");
  _animation = Owner().GetComponent<engine::ClipPlayer>();
  if (auto* particles = Owner().Find("Particles"))
    _showParticleAnimation = particles->GetComponent<engine::ClipPlayer>();
}

std::vector<IDailyRewardWindowItemView*> DailyRewardWindowItemPackView::Items() const {
  return {_items.begin(), _items.end()};
}

// The closed look stays on in each state; the taken and opening looks are switched on top of it.
void DailyRewardWindowItemPackView::ShowLook(bool taken, bool opening) {
  engine::SetActiveIfPresent(_closed, true);
  engine::SetActiveIfPresent(_taken, taken);
  engine::SetActiveIfPresent(_opening, opening);
}

// Poses the pack without running it. The opening clip is started, moved to its last frame (Taken)
// or first frame (Closed and Opened), stopped with speed 0 and sampled. A pack without the clip
// still gets its look and item marks.
void DailyRewardWindowItemPackView::SetState(EDailyRewardWindowItemPackState state) {
  _state = state;
  engine::ClipState* clip = _animation ? _animation->State(OpenClip) : nullptr;
  if (state == EDailyRewardWindowItemPackState::Taken) {
    _normalizedTime = 1.0f;
    ShowLook(true, false);
    for (auto* item : _items) item->EnableTaken(true);
    if (clip) {
      _animation->Play(OpenClip);
      clip->SetNormalizedTime(1.0f);
      clip->SetSpeed(0.0f);
      _animation->Sample();
    }
    return;
  }
  // An opened pack waits closed until its opening plays.
  _normalizedTime = 0.0f;
  ShowLook(false, false);
  for (auto* item : _items) item->EnableTaken(false);
  if (clip) {
    _animation->Play(OpenClip);
    clip->SetNormalizedTime(0.0f);
    clip->SetSpeed(0.0f);
    _animation->Sample();
  }
}

// The callback is stored before the routine starts, because Opening takes it from the member when
// the clip is over. The pack's state is left as it was; only the look changes.
void DailyRewardWindowItemPackView::PlayOpeningAnimation(std::function<void()> onFinish) {
  _normalizedTime = 0.0f;
  ShowLook(false, true);
  _onFinish = std::move(onFinish);
  if (_showParticleAnimation) _showParticleAnimation->Play(ParticlesClip);
  StartRoutine(Opening());
}

engine::Routine DailyRewardWindowItemPackView::Opening() {
  co_await engine::NextFrame{};
  // Stays 0 when there is no clip to play, so the routine still reaches the callback and the
  // confirm button still appears.
  float length = 0.0f;
  if (_animation && _animation->Play(OpenClip)) {
    engine::ClipState* clip = _animation->State(OpenClip);
    // SetState left the clip at speed 0, so it has to be set running again; at speed 1 the wait
    // below equals the clip's length.
    clip->SetSpeed(1.0f);
    length = clip->Length();
  }
  co_await engine::WaitForSeconds{length};
  // Emptied before the call, so the callback runs once and may itself start another opening
  // without its new callback being wiped.
  std::function<void()> onFinish = std::exchange(_onFinish, nullptr);
  if (onFinish) onFinish();
}

bool DailyRewardWindowItemPackView::IsTakenMarkShown() const { return _taken && _taken->ActiveSelf(); }
bool DailyRewardWindowItemPackView::IsOpeningShown() const { return _opening && _opening->ActiveSelf(); }

// ---- window view ----

void DailyRewardWindowView::BindView(std::string_view templateName) {
  _buttonConfirm = &engine::BindChildComponent<engine::Button>(Owner(), "ButtonConfirm", templateName);
  _confirm = _buttonConfirm->OnClick.Subscribe([this] { OnConfirm.Raise(); });
  _itemPacks.clear();
  // The position in this list is the streak day: day 0 is the first pack found, day 3 the fourth.
  Owner().GetComponentsInChildren(_itemPacks);
  for (auto* pack : _itemPacks) pack->BindChildren(templateName);
  HideQuick();
}

std::vector<IDailyRewardWindowItemPackView*> DailyRewardWindowView::ItemPacks() const {
  return {_itemPacks.begin(), _itemPacks.end()};
}

void DailyRewardWindowView::SetConfirmButtonVisible(bool visible) {
  if (_buttonConfirm) _buttonConfirm->Owner().SetActive(visible);
}

bool DailyRewardWindowView::IsConfirmButtonVisible() const {
  return _buttonConfirm && _buttonConfirm->Owner().ActiveSelf();
}

// The strings are the type names templates use, so renaming one means changing the templates too.
void RegisterDailyRewardWindowComponents(engine::TemplateLibrary& library) {
  library.RegisterComponent("DailyRewardWindowView",
                            [](engine::GameObject& object, const engine::TemplateProperties&) -> engine::Component& {
                              return object.AddComponent<DailyRewardWindowView>();
                            });
  library.RegisterComponent("DailyRewardWindowItemPackView",
                            [](engine::GameObject& object, const engine::TemplateProperties&) -> engine::Component& {
                              return object.AddComponent<DailyRewardWindowItemPackView>();
                            });
  library.RegisterComponent("DailyRewardWindowItemView",
                            [](engine::GameObject& object, const engine::TemplateProperties&) -> engine::Component& {
                              return object.AddComponent<DailyRewardWindowItemView>();
                            });
}

// ---- builder ----

void DailyRewardWindowViewBuilder::Build(const DailyRewardWindowData* data) {
  DailyRewardWindowView& view = _view.Get();
  const auto& packs = view.PackViews();
  // The view is reused between openings, so the packs are reset first; with null data they all
  // simply stay closed.
  for (auto* pack : packs) pack->SetState(EDailyRewardWindowItemPackState::Closed);
  if (!data) return;
  if (data->ReceivedRewards) {
    for (const auto& received : *data->ReceivedRewards) {
      // Entries that are null or have no pack are skipped: with 5 packs, days 0 to 4 are shown.
      // The sign is tested before the cast to an unsigned index.
      if (!received || received->Day() < 0 || static_cast<std::size_t>(received->Day()) >= packs.size()) continue;
      auto* pack = packs[static_cast<std::size_t>(received->Day())];
      pack->SetState(EDailyRewardWindowItemPackState::Taken);
      Fill(*pack, received->Items());
    }
  }
  if (data->NewRewardDay >= 0 && static_cast<std::size_t>(data->NewRewardDay) < packs.size()) {
    auto* pack = packs[static_cast<std::size_t>(data->NewRewardDay)];
    // Applied after the claimed days, so the new day wins if the history holds the same day.
    pack->SetState(EDailyRewardWindowItemPackState::Opened);
    Fill(*pack, data->NewRewardItems);
  }
}

void DailyRewardWindowViewBuilder::Fill(DailyRewardWindowItemPackView& pack,
                                        const std::vector<CurrencyItemData>& items) {
  const auto& views = pack.ItemViews();
  for (auto* item : views) item->SetVisible(false);
  // Stops at the shorter list. With 3 items and 2 slots, two are shown, yet OnBeforeClose still
  // grants all three; with 1 item the second slot stays hidden.
  for (std::size_t i = 0; i < items.size() && i < views.size(); ++i) {
    DailyRewardWindowItemView* itemView = views[i];
    itemView->SetVisible(true);
    ICurrencyBehaviourModel& model = _behaviourModelProvider.GetBehaviour(items[i].Type());
    itemView->SetText(model.GetFormattedData(items[i]));
    const bool isUnlimited = model.CurrencyTimeType() == ECurrencyTimeType::Unlimited;
    // The icon arrives through a callback that may outlive the slot, so it holds a weak reference
    // and does nothing once the slot is gone.
    engine::WeakRef<DailyRewardWindowItemView> weak = itemView->Owner().Weak(itemView);
    _iconProvider.GetIcon(items[i].Type(), [weak, isUnlimited](const std::string& sprite) {
      if (auto* target = weak.Get()) target->SetIcon(sprite, isUnlimited);
    });
  }
}

// ---- window ----

void DailyRewardWindow::SetData(std::shared_ptr<const DailyRewardWindowData> data,
                                std::shared_ptr<const RewardInfo> rewardInfo) {
  _data = std::move(data);
  _rewardInfo = std::move(rewardInfo);
}

void DailyRewardWindow::OnBeforeOpen() {
  DailyRewardWindowView& view = _view.Get();
  SetView(view);
  _viewBuilder.Build(_data.get());
  // Hidden until the opening has played; OnAfterOpen brings it back.
  view.SetConfirmButtonVisible(false);
}

void DailyRewardWindow::OnAfterOpen() {
  DailyRewardWindowView& view = _view.Get();
  const auto& packs = view.PackViews();
  // The same range test as in Build. Without a pack to open, the button is shown at once, as no
  // animation would ever reveal it.
  if (_data && _data->NewRewardDay >= 0 && static_cast<std::size_t>(_data->NewRewardDay) < packs.size()) {
    // The callback runs after the clip, when the window or its view may already be gone, so each
    // is checked separately.
    auto alive = _alive.Watch();
    engine::WeakRef<DailyRewardWindowView> weakView = view.Owner().Weak(&view);
    packs[static_cast<std::size_t>(_data->NewRewardDay)]->PlayOpeningAnimation([alive, weakView] {
      if (!alive.Alive()) return;
      if (auto* target = weakView.Get()) target->SetConfirmButtonVisible(true);
    });
  } else {
    view.SetConfirmButtonVisible(true);
  }
  // Subscribed per opening and dropped in OnBeforeClose. Confirming only goes back; the grant
  // itself happens on closing.
  _confirm = view.OnConfirm.Subscribe([this] { Back(); });
}

void DailyRewardWindow::OnBeforeClose() {
  _confirm.Reset();
  if (!_data) return;
  // Taken out before granting, so a repeated or nested close returns at the check above.
  const auto data = std::exchange(_data, nullptr);
  // Must outlive both the grants and the event: the controller records the claim in its handler,
  // and that has to fall into the same change as the items.
  const storage::ChangeScope claim = _transactions.Begin();
  for (const auto& item : data->NewRewardItems) _currencyObtainHandler.OnCurrencyObtained(item);
  if (_rewardInfo) OnObtainRewards.Raise(*_rewardInfo);
}

}  // namespace economy
