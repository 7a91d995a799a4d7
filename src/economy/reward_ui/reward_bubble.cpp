/*
 * Shows a bubble of reward slots at a world position and hides it on a tap or when its time runs
 * out. One controller drives a plain view and a view with text; both share one timer and are
 * hidden together. Showing fills the slots through the view's parallel lists, so BindView must
 * have run before. A preview tap travels from the button through the view's event to the
 * controller, which hides the bubble, picks a content id and passes it to the notifier with a
 * callback that opens the battle pass screen.
 */
#include "economy/reward_ui/reward_bubble.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "economy/flying/movement_effects.h"
#include "engine/scene/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace economy {

namespace {

// Gives nullptr both when the path has no object and when the object lacks the component, which
// makes each part of a slot optional.
template <typename T>
T* ComponentAt(engine::GameObject& root, std::string_view path) {
  engine::GameObject* child = root.Find(path);
  return child ? child->GetComponent<T>() : nullptr;
}

}  // namespace

// ---- views ----

void RewardBubbleView::BindView(std::string_view templateName) {
  _backgroundButton = &engine::BindChildComponent<engine::Button>(Owner(), "BackgroundButton", templateName);
  _rewardWindow = &engine::BindChild(Owner(), "Body", templateName);
  _rewardSlots = &engine::BindChild(Owner(), "Body/Slots", templateName);
  // All lists are emptied together; binding again would otherwise append, and index i would no
  // longer mean the same slot in each list.
  _rewardObjects.clear();
  _rewardImages.clear();
  _rewardAmount.clear();
  _rewardUnlimitedObjects.clear();
  _rewardUnlimitedAmount.clear();
  _rewardBaseObjects.clear();
  for (const auto& slot : _rewardSlots->Children()) {
    // Every list holds one element per slot, so a slot without a part holds nullptr.
    _rewardObjects.push_back(slot.get());
    _rewardImages.push_back(ComponentAt<engine::UiImage>(*slot, "Icon"));
    _rewardBaseObjects.push_back(slot->Find("Base"));
    _rewardAmount.push_back(ComponentAt<engine::UiText>(*slot, "Base/Amount"));
    _rewardUnlimitedObjects.push_back(slot->Find("Unlimited"));
    _rewardUnlimitedAmount.push_back(ComponentAt<engine::UiText>(*slot, "Unlimited/Amount"));
  }
  _backgroundClick = _backgroundButton->OnClick.Subscribe([this] { OnBubbleTap.Raise(); });
  Hide();
}

void RewardBubbleView::SetParent(engine::GameObject* parent) {
  // Only rotation and scale are reset here. The place on the screen comes from Show, which moves
  // the body and not this root.
  Owner().SetParent(parent, false);
  auto& transform = Owner().GetTransform();
  transform.localEulerAngles = {};
  transform.localScale = {1.0f, 1.0f, 1.0f};
}

namespace {

// A bubble over something near the screen's side is moved in until all of it shows.
void KeepBubbleInside(engine::RectTransform& body) {
  // Works on the horizontal axis only: it finds the body's left edge in the parent's space,
  // computes how far it sticks out on one side, and moves the anchored position by that amount.
  engine::GameObject* parent = body.Owner().Parent();
  auto* parentRect = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
  if (!parentRect) return;
  // Shown for the first time, the bubble's root has not been laid out on the screen yet.
  if (!parentRect->HasLayout() && parent->Parent()) {
    const engine::GameObject& screen = *parent->Parent();
    if (const auto* rt = screen.GetComponent<engine::RectTransform>())
      parentRect->Resolve(rt->GetRect());
    else if (const auto* canvas = screen.GetComponent<engine::Canvas>())
      parentRect->Resolve(canvas->GetRect());
  }
  // Both in the parent's own space: a rect is laid out around its object's position.
  const engine::Rect bounds = parentRect->GetRect();
  const float left = body.Owner().GetTransform().localPosition.x + body.GetRect().x;
  const float width = body.GetRect().width;
  float shift = 0.0f;
  // A body wider than the parent cannot fit by moving, so it stays where it was placed.
  if (width > bounds.width) return;
  // With bounds from -200 to 200 and a body 100 wide, a left edge at -250 gives a shift of 50, and
  // a left edge at 150 gives 200 - 250 = -50.
  if (left < bounds.x)
    shift = bounds.x - left;
  else if (left + width > bounds.x + bounds.width)
    shift = bounds.x + bounds.width - (left + width);
  if (shift == 0.0f) return;
  const engine::Vec2 at = body.AnchoredPosition();
  body.SetAnchoredPosition({at.x + shift, at.y});
  // Lays the body out again so that its rect agrees with the new anchored position.
  body.Resolve(bounds);
}

}  // namespace

// The body is placed first and then moved inside, since KeepBubbleInside starts from the position
// just set. A body without a RectTransform gets the plain world position with no correction.
void RewardBubbleView::Show(engine::Vec3 position) {
  Owner().SetActive(true);
  if (!_rewardWindow) return;
  if (auto* rect = _rewardWindow->GetComponent<engine::RectTransform>()) {
    PlaceIcon(*rect, position);
    KeepBubbleInside(*rect);
  } else
    _rewardWindow->SetWorldPosition({position.x, position.y});
}

void RewardBubbleView::Hide() { Owner().SetActive(false); }

void RewardBubbleView::Dispose() {
  // Drops the listeners of the tap event as well as the button subscription, whose lambda captures
  // this view.
  OnBubbleTap.Clear();
  _backgroundClick.Reset();
}

void RewardBubbleWithTextView::BindView(std::string_view templateName) {
  _rewardText = &engine::BindChildComponent<engine::UiText>(Owner(), "Body/Text", templateName);
  _previewButton = ComponentAt<engine::Button>(Owner(), "Body/PreviewButton");
  RewardBubbleView::BindView(templateName);
  // Must follow the base BindView, which is what sets _rewardSlots.
  _rewardBlockObject = _rewardSlots;
  if (_previewButton) _previewClick = _previewButton->OnClick.Subscribe([this] { OnPreviewTap.Raise(_rewards); });
  // Read at binding, before FitToText has changed the size; read later, it could be the height of
  // a text-only bubble.
  if (auto* body = Body()->GetComponent<engine::RectTransform>()) _bodyHeight = body->SizeDelta().y;
}

void RewardBubbleWithTextView::FitToText(bool textOnly) {
  auto* body = Body()->GetComponent<engine::RectTransform>();
  const auto* text = _rewardText->Owner().GetComponent<engine::RectTransform>();
  if (!body || !text) return;
  // Starting from the designed height gives items their full body back after a text-only showing.
  float height = _bodyHeight;
  // A text 60 high placed at y -15 needs 60 + 2 * 15 = 90. If the image borders are 40 and 30 at
  // scale 2, the minimum is 140 and wins.
  if (textOnly) {
    // The text's margin above it, again below it; the body keeps its foot at the point.
    height = text->SizeDelta().y + 2.0f * std::abs(text->AnchoredPosition().y);
    // A sliced body is never shorter than its top and foot, or they overlap and the text
    // spills out below.
    if (const auto* image = Body()->GetComponent<engine::UiImage>())
      height = std::max(height, (image->Borders().top + image->Borders().bottom) * image->BorderScale());
  }
  body->SetSizeDelta({body->SizeDelta().x, height});
}

void RewardBubbleWithTextView::EnablePreviewButton(bool isOn) {
  if (_previewButton) _previewButton->Owner().SetActive(isOn);
}

void RewardBubbleWithTextView::Dispose() {
  RewardBubbleView::Dispose();
  OnPreviewTap.Clear();
  _previewClick.Reset();
}

// The two names are what templates use to ask for these views; creating one only adds the
// component and does not bind its children.
void RegisterRewardBubbleComponents(engine::TemplateLibrary& library) {
  library.RegisterComponent("RewardBubbleView",
                            [](engine::GameObject& object, const engine::TemplateProperties&) -> engine::Component& {
                              return object.AddComponent<RewardBubbleView>();
                            });
  library.RegisterComponent("RewardBubbleWithTextView",
                            [](engine::GameObject& object, const engine::TemplateProperties&) -> engine::Component& {
                              return object.AddComponent<RewardBubbleWithTextView>();
                            });
}

// ---- preview notifier ----

void RewardBubbleContentPreviewNotifier::TryNotify(const std::string& contentId, const std::string& reason,
                                                   std::function<void()> callback) {
  // Without a subscriber the callback is dropped and never called, so nothing follows the tap.
  if (!OnContentPreview.HasSubscribers()) return;
  OnContentPreview.Raise(contentId, reason, std::string(), callback);
}

// ---- controller ----

RewardBubbleController::RewardBubbleController(IRewardBubbleView& bubbleView, IRewardBubbleWithTextView& bubbleTextView,
                                               ICurrencyBehaviourModelProvider& currencyBehaviourModelProvider,
                                               ui::IUiController& uiController,
                                               ICurrencyIconProvider& currencyIconProvider,
                                               IRewardBubbleContentPreviewNotifier& contentPreviewNotifier)
    : _bubbleView(bubbleView),
      _bubbleTextView(bubbleTextView),
      _currencyBehaviourModelProvider(currencyBehaviourModelProvider),
      _uiController(uiController),
      _currencyIconProvider(currencyIconProvider),
      _contentPreviewNotifier(contentPreviewNotifier) {
  // A tap on either bubble ends in the same Disappear. The handles are kept as members so that
  // Dispose can end them.
  _plainTap = _bubbleView.OnBubbleTap.Subscribe([this] { Disappear(); });
  _textTap = _bubbleTextView.OnBubbleTap.Subscribe([this] { Disappear(); });
  _previewTap = _bubbleTextView.OnPreviewTap.Subscribe(
      [this](const std::vector<CurrencyItemData>& rewards) { OnBubblePreviewTap(rewards); });
}

namespace {

// The caller guarantees that i is within RewardObjects(). The other lists are checked one by one,
// and a missing or null part is skipped.
void UpdateRewardObject(IRewardBubbleView& view, std::size_t i, const CurrencyItemData& item,
                        ICurrencyBehaviourModelProvider& behaviours, ICurrencyIconProvider& icons) {
  engine::GameObject* slot = view.RewardObjects()[i];
  engine::GameObject* base = i < view.RewardBaseObjects().size() ? view.RewardBaseObjects()[i] : nullptr;
  engine::GameObject* unlimited = i < view.RewardUnlimitedObjects().size() ? view.RewardUnlimitedObjects()[i] : nullptr;
  engine::UiText* amount = i < view.RewardAmount().size() ? view.RewardAmount()[i] : nullptr;
  engine::UiText* duration = i < view.RewardUnlimitedAmount().size() ? view.RewardUnlimitedAmount()[i] : nullptr;
  // Content has no amount to show here, so its slot is switched off before a behaviour model is
  // asked for.
  if (IsContentCurrency(item.Type())) {
    engine::SetActiveIfPresent(slot, false);
    engine::SetActiveIfPresent(base, false);
    engine::SetActiveIfPresent(unlimited, false);
    if (amount) amount->SetText(std::string());
    return;
  }
  ICurrencyBehaviourModel& model = behaviours.GetBehaviour(item.Type());
  engine::SetActiveIfPresent(slot, true);
  if (engine::UiImage* image = i < view.RewardImages().size() ? view.RewardImages()[i] : nullptr) {
    // The icon may be delivered after the image is gone; the weak reference then yields null and
    // the sprite is ignored.
    const engine::WeakRef<engine::UiImage> weak = image->Owner().Weak(image);
    icons.GetIcon(item.Type(), [weak](const std::string& sprite) {
      if (auto* target = weak.Get()) target->SetSprite(sprite);
    });
  }
  // Exactly one of the two frames is on: "Unlimited" for a currency of that time type, "Base" for
  // the rest.
  const bool isUnlimited = model.CurrencyTimeType() == ECurrencyTimeType::Unlimited;
  engine::SetActiveIfPresent(base, !isUnlimited);
  engine::SetActiveIfPresent(unlimited, isUnlimited);
  // Both labels get the same text, and the active frame decides which one is seen.
  const std::string text = model.GetFormattedData(item);
  if (amount) amount->SetText(text);
  if (duration) duration->SetText(text);
}

}  // namespace

void FillRewardSlots(IRewardBubbleView& view, const std::vector<CurrencyItemData>& rewards,
                     ICurrencyBehaviourModelProvider& behaviours, ICurrencyIconProvider& icons) {
  const std::size_t slots = view.RewardObjects().size();
  // With 4 slots, 2 rewards fill slots 0 and 1 and hide the other two, while 6 rewards fill all 4
  // and the last two are left out. Hiding the rest matters because a slot may still show an
  // earlier reward.
  const std::size_t n = std::min(slots, rewards.size());
  for (std::size_t i = 0; i < slots; ++i) {
    if (i < n)
      UpdateRewardObject(view, i, rewards[i], behaviours, icons);
    else
      engine::SetActiveIfPresent(view.RewardObjects()[i], false);
  }
}

void RewardBubbleController::FillSlots(IRewardBubbleView& view, const std::vector<CurrencyItemData>& rewards) {
  FillRewardSlots(view, rewards, _currencyBehaviourModelProvider, _currencyIconProvider);
}

void RewardBubbleController::ShowBubble(const std::vector<CurrencyItemData>& rewards, engine::Vec3 position) {
  _plainTap = _bubbleView.OnBubbleTap.Subscribe([this] { Disappear(); });
  FillSlots(_bubbleView, rewards);
  _bubbleView.Show(position);
  _isAnimating = true;
  // Showing a bubble again while one is up restarts the count, so the new one gets its full time.
  _currAppearTime = 0.0f;
}

void RewardBubbleController::ShowBubbleWithText(const std::vector<CurrencyItemData>* rewards, engine::Vec3 position,
                                                const std::string& text, const std::string& reason) {
  _previewTap = _bubbleTextView.OnPreviewTap.Subscribe(
      [this](const std::vector<CurrencyItemData>& list) { OnBubblePreviewTap(list); });
  _textTap = _bubbleTextView.OnBubbleTap.Subscribe([this] { Disappear(); });
  // Kept for a preview tap, which comes after this call has returned.
  _showBubbleReason = reason;
  if (engine::UiText* label = _bubbleTextView.RewardText()) {
    label->SetText(text);
    label->Owner().SetActive(!text.empty());
  }
  // Plain and content rewards are counted apart because they drive different parts: one of each
  // gives a visible item row, a preview button and the full body height.
  std::size_t displayable = 0;
  bool hasContent = false;
  if (rewards) {
    for (const auto& item : *rewards) {
      if (IsContentCurrency(item.Type()))
        hasContent = true;
      else
        ++displayable;
    }
  }
  // Slot i always shows reward i, so a content reward leaves its slot hidden.
  if (displayable > 0) FillSlots(_bubbleTextView, *rewards);
  // With nothing displayable the slots were not refilled and may hold earlier rewards, so the
  // whole row is hidden.
  engine::SetActiveIfPresent(_bubbleTextView.RewardBlockObject(), displayable > 0);
  // The view keeps its own list, since the preview tap needs it later; a null pointer becomes an
  // empty list and clears the previous one.
  _bubbleTextView.SetRewards(rewards ? *rewards : std::vector<CurrencyItemData>{});
  _bubbleTextView.EnablePreviewButton(hasContent);
  // The body shrinks only for a non-empty text with no items and no preview button.
  _bubbleTextView.FitToText(displayable == 0 && !hasContent && !text.empty());
  _bubbleTextView.Show(position);
  _isAnimating = true;
  _currAppearTime = 0.0f;
}

void RewardBubbleController::CustomUpdate(float deltaTime) {
  if (!_isAnimating) return;
  // The check comes before the addition and is strict. In steps of 0.5 s the time reaches 3.0 on
  // the sixth update and 3.5 on the seventh, and the eighth hides the bubble.
  if (_currAppearTime > AppearTime) Disappear();
  _currAppearTime += deltaTime;
}

// Hides both views, whichever was showing, as they share the timer; calling it again changes
// nothing.
void RewardBubbleController::Disappear() {
  _isAnimating = false;
  _bubbleView.Hide();
  _bubbleTextView.Hide();
}

void RewardBubbleController::OnBubblePreviewTap(const std::vector<CurrencyItemData>& rewards) {
  Disappear();
  std::string contentId;
  for (const auto& item : rewards) {
    // The first match wins. A pet matches whatever its string holds, a decor item only with a
    // non-empty one: decor without an id, then decor "a", then pet "b" gives "a". With no match
    // the id stays empty.
    if (item.Type() == ECurrencyType::Pet || (item.Type() == ECurrencyType::Decor && !item.StringField().empty())) {
      contentId = item.StringField();
      break;
    }
  }
  // The callback can outlive this controller, so it asks the token before it touches any member.
  auto alive = _alive.Watch();
  _contentPreviewNotifier.TryNotify(contentId, _showBubbleReason, [this, alive] {
    if (alive.Alive()) BackAfterPreview();
  });
}

void RewardBubbleController::BackAfterPreview() { _uiController.OpenSingle(ui::EWindowType::BattlePassMainScreen); }

// Both views move together, so either can be shown under the new parent.
void RewardBubbleController::SetParent(engine::GameObject* parent) {
  _bubbleView.SetParent(parent);
  _bubbleTextView.SetParent(parent);
}

void RewardBubbleController::Dispose() {
  _plainTap.Reset();
  _textTap.Reset();
  _previewTap.Reset();
  // After this, a preview callback still held by a subscriber does nothing.
  _alive.End();
}

}  // namespace economy
