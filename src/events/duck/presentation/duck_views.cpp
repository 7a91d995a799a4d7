/*
 * Binds the event's views to the named children of their templates and fills them with texts,
 * pictures and bonus icons. Rows of icons go through FillDuckIconRow, which pairs them with
 * booster models and asks a loader for sprites that arrive later through a callback. A
 * DuckIconSprites beside each row remembers what was requested and uses a counter to turn away
 * late answers. BindView has to run before the setters, since they use the pointers it stores
 * without checking them. At the end of a view's life its sprite requests are forgotten rather than
 * unloaded.
 */
#include "events/duck/presentation/duck_views.h"

#include "app/fibers.h"
#include "app/time_texts.h"
#include "contracts/fetchables/fetchables.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace events {

namespace {

// Registers a factory that adds a View to the object under the given name. The template's
// properties are ignored, and children are looked up later, in BindView.
template <typename View>
void RegisterDuckView(engine::TemplateLibrary& library, const char* name) {
  library.RegisterComponent(name, [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
    return o.AddComponent<View>();
  });
}

}  // namespace

void RegisterDuckComponents(engine::TemplateLibrary& library) {
  // The window's name stands for the whole set. It is the first one registered below, so finding
  // it means an earlier call has already been here, and a repeated call changes nothing.
  if (library.HasComponentType("EventDuckWindowView")) return;
  RegisterDuckView<EventDuckWindowView>(library, "EventDuckWindowView");
  RegisterDuckView<EventDuckTrayPanelView>(library, "EventDuckTrayPanelView");
  RegisterDuckView<EventDuckBriefingPanelView>(library, "EventDuckBriefingPanelView");
  RegisterDuckView<EventDuckBonusSpawnWindowView>(library, "EventDuckBonusSpawnWindowView");
  RegisterDuckView<EventDuckBubbleContentView>(library, "EventDuckBubbleContentView");
  RegisterDuckView<PanelBundleView>(library, "PanelBundleView");
}

std::string DuckCountdown(app::ITimeFormatter& formatter, float seconds) {
  return formatter.GetColonFormattedTime(static_cast<double>(seconds), app::ETimeFormat::HMS, false);
}

// ---- icons ----

void EventDuckIconView::SetActive(bool value) { object->SetActive(value); }
void EventDuckIconView::SetMovesIsActive(bool value) { _movesObject->SetActive(value); }
void EventDuckIconView::SetMovesText(const std::string& text) { _movesText->SetText(text); }
void EventDuckIconView::SetImage(const std::string& sprite) { _boosterImage->SetSprite(sprite); }

// The icons hold plain pointers into the row's children and own nothing, so they are usable only
// while those objects live. An icon's place in the result is the child's place in the row, which
// is what ties it to a model or a step later.
std::vector<EventDuckIconView> BindDuckIconRow(engine::GameObject& row, std::string_view templateName) {
  std::vector<EventDuckIconView> icons;
  for (const auto& child : row.Children()) {
    EventDuckIconView icon;
    icon.object = child.get();
    icon._boosterImage = &engine::BindChildComponent<engine::UiImage>(*child, "Image", templateName);
    icon._movesObject = &engine::BindChild(*child, "Moves", templateName);
    icon._movesText = &engine::BindChildComponent<engine::UiText>(*child, "MovesText", templateName);
    icons.push_back(icon);
  }
  return icons;
}

// The answer may come long after the call, so the callback keeps only weak references and the
// counter's value at the time of asking. If that value was 3 and the row is refilled meanwhile,
// the counter moves to 4 and the answer carrying 3 is dropped.
void DuckIconSprites::Load(EventDuckIconView& icon, const contracts::AssetReferenceAtlasedSprite& sprite,
                           contracts::IFetchablesAtlasedController& loader) {
  _loader = &loader;
  // Noted before asking, so that Dispose also unloads a sprite whose answer has not come yet.
  _loaded.push_back(sprite);
  engine::UiImage* image = icon._boosterImage;
  loader.Load(sprite, [imageRef = image->Owner().Weak(image), fill = std::weak_ptr<std::uint64_t>(_fill),
                       expected = *_fill](const std::string& loaded) {
    const auto count = fill.lock();
    engine::UiImage* target = imageRef.Get();
    // Three ways to be too late: the sprite holder is gone, its row was refilled or released, or
    // the image itself no longer exists.
    if (!count || *count != expected || !target) return;
    target->SetSprite(loaded);
  });
}

void DuckIconSprites::Dispose() {
  if (_loader)
    for (const auto& sprite : _loaded) _loader->Unload(sprite);
  // Comes last because it clears the loader and the list that the loop needs. A second Dispose
  // then finds no loader and unloads nothing.
  Forget();
}

void DuckIconSprites::Forget() {
  // The counter is shared with the callbacks through a weak pointer, so raising it here outdates
  // every request still waiting.
  ++*_fill;
  _loaded.clear();
  _loader = nullptr;
}

void FillDuckIconRow(std::vector<EventDuckIconView>& row, const EventDuckBoosterModels& models,
                     contracts::IFetchablesAtlasedController& loader, DuckIconSprites& sprites) {
  // Releasing first also cancels the previous fill's pending answers, which could otherwise put an
  // old picture on an icon that now shows another model. With three icons and two models, icons 0
  // and 1 are filled and icon 2 is hidden.
  sprites.Dispose();
  for (std::size_t i = 0; i < row.size(); ++i) {
    auto& icon = row[i];
    if (i >= models.size()) {
      icon.SetActive(false);
      continue;
    }
    const auto& model = *models[i];
    icon.SetActive(true);
    // Only models that are not boosters show the moves label. For a booster the label's old text
    // stays in place but hidden.
    icon.SetMovesIsActive(!model.IsBooster());
    sprites.Load(icon, model.AsyncSprite(), loader);
    if (!model.IsBooster()) icon.SetMovesText(model.Text());
  }
}

// ---- window ----

void EventDuckWindowBundleView::SetSelected(bool value) {
  if (_glowing) _glowing->SetActive(value);
  if (_duck) _duck->SetActive(value);
}

void EventDuckWindowView::BindView(std::string_view templateName) {
  Connect("ButtonClose", templateName, OnClose);
  Connect("ButtonContinue", templateName, OnContinue);
  _buttonText = &engine::BindChildComponent<engine::UiText>(Owner(), "ButtonText", templateName);
  _timerText = &engine::BindChildComponent<engine::UiText>(Owner(), "TimerText", templateName);
  for (const auto& child : engine::BindChild(Owner(), "Bundles", templateName).Children()) {
    EventDuckWindowBundleView bundle;
    bundle._glowing = child->Find("Glowing");
    bundle._duck = child->Find("Duck");
    // A step without "Icons" keeps an empty row, so filling it shows nothing. It still takes its
    // place in the list, which keeps the bundle index equal to the step.
    if (auto* icons = child->Find("Icons")) bundle._viewsList = BindDuckIconRow(*icons, templateName);
    _bundles.push_back(std::move(bundle));
  }
  HideWhenCreated();
}

void EventDuckWindowView::SetSelectedBundle(std::int32_t index) {
  // With five bundles, index 5 is stored as -1, and the loop below matches no bundle, so every
  // glow and duck is turned off.
  _selected = index >= 0 && index < BundleCount() ? index : -1;
  for (std::int32_t i = 0; i < BundleCount(); ++i) _bundles[i].SetSelected(i == index);
}

void EventDuckWindowView::SetBoosters(std::int32_t bundleIndex, const EventDuckBoosterModels& models,
                                      contracts::IFetchablesAtlasedController& loader) {
  // A step the template has no bundle for is skipped, so a caller may loop over all configured
  // steps.
  if (bundleIndex < 0 || bundleIndex >= BundleCount()) return;
  _bundles[bundleIndex].SetBoosters(models, loader);
}

void EventDuckWindowView::SetButtonText(const std::string& text) { _buttonText->SetText(text); }
void EventDuckWindowView::SetTimer(const std::string& text) { _timerText->SetText(text); }
std::string EventDuckWindowView::ButtonText() const { return _buttonText->Text(); }
std::string EventDuckWindowView::TimerText() const { return _timerText->Text(); }
std::int32_t EventDuckWindowView::SelectedBundle() const { return _selected; }

void EventDuckWindowView::OnDestroy() {
  for (auto& bundle : _bundles) bundle._sprites.Forget();
  OnClose.Clear();
  OnContinue.Clear();
}

// ---- tray panel ----

void EventDuckTrayPanelView::BindView(std::string_view templateName) {
  for (const auto& child : engine::BindChild(Owner(), "Variants", templateName).Children())
    _variants.push_back(child.get());
  _text = &engine::BindChildComponent<engine::UiText>(Owner(), "TimerText", templateName);
  // The button is optional: a root without one still binds, but raises no click from here.
  if (auto* button = Owner().GetComponent<engine::Button>())
    _buttonClick = button->OnClick.Subscribe([this] { OnButtonClick(); });
  // The current variant starts at -1, so this call passes the equality check and leaves just the
  // first picture active, whatever the template had switched on.
  SetVariant(0);
}

void EventDuckTrayPanelView::SetVariant(std::int32_t variant) {
  if (variant == _currentVariant) return;
  // Stored even when out of range, so repeating the same bad value logs one error rather than one
  // per call. With four pictures, variant 4 logs the error and then hides them all, since no index
  // matches.
  _currentVariant = variant;
  if (variant < 0 || variant >= static_cast<std::int32_t>(_variants.size()))
    engine::Log::Error("DuckEventTrayPanelView: variant '" + std::to_string(variant) + "' was not found.");
  for (std::size_t i = 0; i < _variants.size(); ++i) _variants[i]->SetActive(static_cast<std::int32_t>(i) == variant);
}

void EventDuckTrayPanelView::SetText(const std::string& text) { _text->SetText(text); }
std::string EventDuckTrayPanelView::Text() const { return _text->Text(); }

// ---- briefing panel ----

void EventDuckBriefingPanelView::BindView(std::string_view templateName) {
  _variants = BindDuckIconRow(engine::BindChild(Owner(), "Variants", templateName), templateName);
  _text = &engine::BindChildComponent<engine::UiText>(Owner(), "TimerText", templateName);
  _shine = &engine::BindChild(Owner(), "Shine", templateName);
  _shine->SetActive(false);
  if (auto* button = Owner().GetComponent<engine::Button>())
    _buttonClick = button->OnClick.Subscribe([this] { OnButtonClick(); });
}

void EventDuckBriefingPanelView::SetBoosters(const EventDuckBoosterModels& models,
                                             contracts::IFetchablesAtlasedController& loader) {
  FillDuckIconRow(_variants, models, loader, _sprites);
}
void EventDuckBriefingPanelView::SetText(const std::string& text) { _text->SetText(text); }
std::string EventDuckBriefingPanelView::Text() const { return _text->Text(); }

void EventDuckBriefingPanelView::ApplySiblingIndex(int index) {
  // The check comes before the cast because a negative number would turn into a huge unsigned
  // index.
  if (index >= 0) Owner().SetSiblingIndex(static_cast<std::size_t>(index));
}

std::int32_t EventDuckBriefingPanelView::ShownIcons() const {
  std::int32_t shown = 0;
  for (const auto& icon : _variants) shown += icon.object->ActiveSelf() ? 1 : 0;
  return shown;
}

bool EventDuckBriefingPanelView::ShineShown() const { return _shine->ActiveSelf(); }

void EventDuckBriefingPanelView::SetAnimatedVariant(app::IFiberManager& fibers, std::int32_t variant) {
  fibers.StartFiber(AnimateVariant(variant));
}

engine::Routine EventDuckBriefingPanelView::AnimateVariant(std::int32_t variant) {
  _shine->SetActive(true);
  co_await engine::WaitForSeconds{ShineTime};
  // Variants count from 1 here and icons from 0, so variant 3 turns on icon 2. Its picture and
  // moves text are whatever the last SetBoosters gave it. Variant 0, or one past the row, shows no
  // icon, but the event below is still raised, so a listener waiting for the end is not left
  // hanging.
  if (variant >= 1 && variant - 1 < static_cast<std::int32_t>(_variants.size())) _variants[variant - 1].SetActive(true);
  OnVariantAnimationDone.Raise();
}

void EventDuckBriefingPanelView::OnDestroy() {
  _sprites.Forget();
  OnVariantAnimationDone.Clear();
}

// ---- bubble content ----

void EventDuckBubbleContentView::BindView(std::string_view templateName) {
  _newRewards = BindDuckIconRow(engine::BindChild(Owner(), "NewRewards", templateName), templateName);
  _oldRewards = BindDuckIconRow(engine::BindChild(Owner(), "OldRewards", templateName), templateName);
  _emptyIcon = &engine::BindChild(Owner(), "EmptyIcon", templateName);
}

void EventDuckBubbleContentView::SetParent(engine::GameObject& parent) { Owner().SetParent(&parent, false); }

void EventDuckBubbleContentView::SetBoosters(const EventDuckBoosterModels& newBoosters,
                                             const EventDuckBoosterModels& oldBoosters,
                                             contracts::IFetchablesAtlasedController& loader) {
  _emptyIcon->SetActive(newBoosters.empty());
  // Each row has its own sprite holder because a fill begins by disposing the holder it is given.
  // With one holder for both, filling the old rewards would drop the sprites just requested for
  // the new ones.
  FillDuckIconRow(_newRewards, newBoosters, loader, _newSprites);
  FillDuckIconRow(_oldRewards, oldBoosters, loader, _oldSprites);
}

// Has to run while the loader still exists, as it hands the sprites back to it. OnDestroy does not
// do that; it only drops the records, and after this call there are none left to drop.
void EventDuckBubbleContentView::UnloadSprites() {
  _newSprites.Dispose();
  _oldSprites.Dispose();
}

void EventDuckBubbleContentView::OnDestroy() {
  _newSprites.Forget();
  _oldSprites.Forget();
}

bool EventDuckBubbleContentView::EmptyShown() const { return _emptyIcon->ActiveSelf(); }

// ---- bundle count ----

engine::UiText* PanelBundleView::CountMovesText() {
  auto* child = Owner().Find("CountMovesText");
  // The child is searched for on each call, so this view needs no binding step. A missing child,
  // or one without a text component, gives null, and SetMovesCount then does nothing.
  return child ? child->GetComponent<engine::UiText>() : nullptr;
}

void PanelBundleView::SetMovesCount(const std::string& text) {
  if (auto* count = CountMovesText()) count->SetText(text);
}

}  // namespace events
