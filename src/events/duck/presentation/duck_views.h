#pragma once
// What shows the duck event in both scenes: the row of bonus icons every view shares, the
// event window (the streak's route, one bundle per step with its bonuses, the duck on the
// player's step, the countdown), the home tray panel (one picture per step), the briefing
// panel beside the pre-level window and in the level (the bonuses of the step), the
// speech-bubble content of the fail warning, and the short window of the bonus spawn.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/routines/routine.h"
#include "events/duck/model/duck_boosters.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/panel_base.h"

namespace app {
class IFiberManager;
class ITimeFormatter;
}  // namespace app
namespace engine {
class GameObject;
class TemplateLibrary;
class UiImage;
class UiText;
}  // namespace engine

namespace events {

void RegisterDuckComponents(engine::TemplateLibrary& library);

// The countdown every view of the event shows: the end text once the time is over.
std::string DuckCountdown(app::ITimeFormatter& formatter, float seconds);

// One icon: children "Image", "Moves" (holding the text "MovesText") and, where the
// template has it, "CountText" (how many of the booster, "x2", when more than one).
struct EventDuckIconView {
  engine::GameObject* object = nullptr;
  engine::UiImage* _boosterImage = nullptr;
  engine::GameObject* _movesObject = nullptr;
  engine::UiText* _movesText = nullptr;
  void SetActive(bool value);
  void SetMovesIsActive(bool value);
  void SetMovesText(const std::string& text);
  void SetImage(const std::string& sprite);
};

// The sprites a row of icons asked the loader for. Each fill lets go of the previous one's,
// and so does Dispose; an answer that comes after either, or after its icon is gone, is
// dropped.
class DuckIconSprites : public engine::IDisposable {
 public:
  void Load(EventDuckIconView& icon, const contracts::AssetReferenceAtlasedSprite& sprite,
            contracts::IFetchablesAtlasedController& loader);
  void Dispose() override;
  // At the scene's end: the loader has gone with the scene's scope, and its holds with it.
  void Forget();

 private:
  contracts::IFetchablesAtlasedController* _loader = nullptr;
  std::vector<contracts::AssetReferenceAtlasedSprite> _loaded;
  std::shared_ptr<std::uint64_t> _fill = std::make_shared<std::uint64_t>(0);
};

// The icons under `row` (its children, in order).
std::vector<EventDuckIconView> BindDuckIconRow(engine::GameObject& row, std::string_view templateName);
// Icon k shows model k, its sprite asked of `loader`; icons without a model are hidden,
// models without an icon are not shown.
void FillDuckIconRow(std::vector<EventDuckIconView>& row, const EventDuckBoosterModels& models,
                     contracts::IFetchablesAtlasedController& loader, DuckIconSprites& sprites);

// One step of the route: "Glowing" and "Duck" (either may be absent), "Icons".
struct EventDuckWindowBundleView {
  engine::GameObject* _glowing = nullptr;
  engine::GameObject* _duck = nullptr;
  std::vector<EventDuckIconView> _viewsList;
  DuckIconSprites _sprites;
  void SetSelected(bool value);
  void SetBoosters(const EventDuckBoosterModels& models, contracts::IFetchablesAtlasedController& loader) {
    FillDuckIconRow(_viewsList, models, loader, _sprites);
  }
};

// Children "ButtonClose", "ButtonContinue", "ButtonText", "TimerText" and "Bundles" (one
// child per streak step, from step 0).
class EventDuckWindowView : public ui::ButtonsWindowView {
 public:
  engine::Event<> OnClose;
  engine::Event<> OnContinue;

  void BindView(std::string_view templateName);
  void SetSelectedBundle(std::int32_t index);
  void SetBoosters(std::int32_t bundleIndex, const EventDuckBoosterModels& models,
                   contracts::IFetchablesAtlasedController& loader);
  void SetButtonText(const std::string& text);
  void SetTimer(const std::string& text);
  std::int32_t BundleCount() const { return static_cast<std::int32_t>(_bundles.size()); }
  std::string ButtonText() const;
  std::string TimerText() const;
  // The bundle whose duck stands shown; -1 when none.
  std::int32_t SelectedBundle() const;
  void OnDestroy() override;

 private:
  engine::UiText* _buttonText = nullptr;
  engine::UiText* _timerText = nullptr;
  std::vector<EventDuckWindowBundleView> _bundles;
  std::int32_t _selected = -1;
};

// Children "Variants" (one picture per streak step, step 0 first) and "TimerText".
class EventDuckTrayPanelView : public ui::AbstractClickablePanelView {
 public:
  void BindView(std::string_view templateName);
  void SetVariant(std::int32_t variant);
  void SetText(const std::string& text);
  std::int32_t CurrentVariant() const { return _currentVariant; }
  std::string Text() const;

 private:
  std::vector<engine::GameObject*> _variants;
  engine::UiText* _text = nullptr;
  std::int32_t _currentVariant = -1;
  engine::Subscription _buttonClick;
};

// Children "Variants" (the icon row), "TimerText", "Shine"; the panel's Button on the root.
class EventDuckBriefingPanelView : public ui::AbstractClickablePanelView {
 public:
  static constexpr float ShineTime = 0.25f;
  engine::Event<> OnVariantAnimationDone;

  void BindView(std::string_view templateName);
  void SetBoosters(const EventDuckBoosterModels& models, contracts::IFetchablesAtlasedController& loader);
  void SetText(const std::string& text);
  // Shines, then after ShineTime shows the step's newest icon and reports done.
  void SetAnimatedVariant(app::IFiberManager& fibers, std::int32_t variant);
  std::string Text() const;
  // Places the panel among its container's siblings; a negative index leaves it where it is.
  void ApplySiblingIndex(int index);
  std::int32_t ShownIcons() const;
  bool ShineShown() const;
  void OnDestroy() override;

 private:
  engine::Routine AnimateVariant(std::int32_t variant);

  std::vector<EventDuckIconView> _variants;
  DuckIconSprites _sprites;
  engine::UiText* _text = nullptr;
  engine::GameObject* _shine = nullptr;
  engine::Subscription _buttonClick;
};

// The fail warning's content of the host's bubble: children "OldRewards" (the step's
// bonuses now), "NewRewards" (those kept after the loss) and "EmptyIcon" (nothing kept).
class EventDuckBubbleContentView : public engine::Behaviour {
 public:
  void BindView(std::string_view templateName);
  // Takes the parent's placement (its world position is not kept).
  void SetParent(engine::GameObject& parent);
  void SetBoosters(const EventDuckBoosterModels& newBoosters, const EventDuckBoosterModels& oldBoosters,
                   contracts::IFetchablesAtlasedController& loader);
  // Lets go of the icons' sprites before the content is taken away.
  void UnloadSprites();
  bool EmptyShown() const;

 protected:
  void OnDestroy() override;

 private:
  std::vector<EventDuckIconView> _newRewards;
  std::vector<EventDuckIconView> _oldRewards;
  DuckIconSprites _newSprites;
  DuckIconSprites _oldSprites;
  engine::GameObject* _emptyIcon = nullptr;
};

// A bundle's moves count, for templates that carry one: the text of its child
// "CountMovesText", when there is one.
class PanelBundleView : public engine::Behaviour {
 public:
  void SetMovesCount(const std::string& text);

 private:
  engine::UiText* CountMovesText();
};

// A plain window with no children the code reads.
class EventDuckBonusSpawnWindowView : public ui::AbstractWindowView {
 public:
  void BindView(std::string_view) {}
};

}  // namespace events
