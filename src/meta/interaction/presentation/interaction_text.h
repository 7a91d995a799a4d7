#pragma once
// One short label at the touched spot of the world ("Area is locked", a locked zone's
// tooltip), on the interface's panels: it pops up, holds and fades, and stays on that
// spot while the camera moves. A second request while a label plays is dropped, so quick
// repeated taps do not stack. A touch near the screen's edges or under the counters moves
// the label's spot inwards, so the whole label shows and the counters stay readable; a
// character's speech bubble, a HUD panel and a tutorial's text box and arrow stay readable
// too: the label stands above them, or below them where the counters leave no room above.
// A window opening over the scene takes the label away.

#include <memory>
#include <string>
#include <vector>

#include "app/initialization.h"
#include "app/main_loop.h"
#include "app/scene_switching.h"
#include "engine/scene/math.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphic.h"
#include "ui/windows/window_switch.h"

namespace engine {
class ClipPlayer;
class RectTransform;
class UiText;
}  // namespace engine
namespace ui {
class ICanvasUIProvider;
}

namespace meta {

class IMetaCameraView;
class IBubbleDialogStorage;

class IObjectInteractionTextController {
 public:
  virtual ~IObjectInteractionTextController() = default;
  // Behind the lock: what cannot be done here yet.
  virtual void ShowText(engine::Vec2 screenPosition, const std::string& text) = 0;
  // Without the lock: how something is done.
  virtual void ShowHint(engine::Vec2 screenPosition, const std::string& text) { ShowText(screenPosition, text); }
};

class IObjectInteractionTextView {
 public:
  virtual ~IObjectInteractionTextView() = default;
  // Under `parent`, at local scale one and no rotation.
  virtual void SetParent(engine::GameObject& parent) = 0;
  virtual void SetText(const std::string& text) = 0;
  // The label's lock ("Lock" of the template), shown unless a hint is told; without it
  // the text takes the lock's side too.
  virtual void SetLockShown(bool /*shown*/) {}
  // The label's foot on this window pixel.
  virtual void SetPosition(engine::Vec2 screenPosition) = 0;
  virtual bool IsAnimationPlaying() const = 0;
  // Plays the show-and-fade clip from its start.
  virtual void PlayHide() = 0;
  // Stops the clip where it ends, the label hidden.
  virtual void Hide() = 0;
  // How far the label reaches from its foot, in canvas units: left and right of it, and
  // above it.
  struct Reach {
    float left = 0.0f;
    float right = 0.0f;
    float up = 0.0f;
  };
  virtual Reach LabelReach() const = 0;
};

// The label of content/templates/meta/interaction/interaction_text.json: an interface
// element whose child "Label" is the text, "Lock" the lock, and whose clip player's
// default clip shows it and fades it out.
class ObjectInteractionTextView : public IObjectInteractionTextView {
 public:
  explicit ObjectInteractionTextView(engine::GameObject& root);
  void SetParent(engine::GameObject& parent) override;
  void SetText(const std::string& text) override;
  void SetLockShown(bool shown) override;
  void SetPosition(engine::Vec2 screenPosition) override;
  bool IsAnimationPlaying() const override;
  void PlayHide() override;
  void Hide() override;
  Reach LabelReach() const override;

 private:
  engine::WeakRef<engine::GameObject> _root;
  engine::WeakRef<engine::GameObject> _lock;
  engine::UiText* _text = nullptr;
  engine::ClipPlayer* _animation = nullptr;
  engine::RectTransform* _rect = nullptr;
  // The text's box beside the lock, as the template places it.
  engine::Vec2 _textSize, _textPosition;
};

class ObjectInteractionTextController : public IObjectInteractionTextController,
                                        public app::IUpdatable,
                                        public app::ICommonInitializable,
                                        public app::IUnloaded,
                                        public ui::IBeforeWindowSwitchListener {
 public:
  // The strip at the top of the screen that the counters hold, as a part of its height:
  // their row, and under the coins the events' counters (the room's keys).
  static constexpr float kCountersStrip = 0.18f;
  static constexpr float kEdgeMarginPixels = 6.0f;

  // Without `canvasUI` the label stays where it was made; without `bubbles` it may cover
  // a bubble, without `interfaceScene` (the scene whose interface canvases show them) the
  // panels and a tutorial's text and arrow.
  ObjectInteractionTextController(IObjectInteractionTextView& view, ui::ICanvasUIProvider* canvasUI,
                                  IMetaCameraView& camera, const IBubbleDialogStorage* bubbles = nullptr,
                                  const engine::Scene* interfaceScene = nullptr);
  // Moves the label onto the panels' attach point and empties it.
  void Initialize() override;
  void ShowText(engine::Vec2 screenPosition, const std::string& text) override { Show(screenPosition, text, true); }
  void ShowHint(engine::Vec2 screenPosition, const std::string& text) override { Show(screenPosition, text, false); }
  void CustomUpdate(float deltaTime) override;
  // A scene switch began: a label still playing stays where it is.
  void Unload() override { _isUnload = true; }
  // A window opening over the scene covers the world the label speaks of: the label goes.
  void OnBeforeWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;

 private:
  void Show(engine::Vec2 screenPosition, const std::string& text, bool locked);
  void Place();
  engine::Vec2 ClearOfNeighbours(engine::Vec2 foot) const;

  IObjectInteractionTextView& _view;
  ui::ICanvasUIProvider* _canvasUI;
  IMetaCameraView& _camera;
  const IBubbleDialogStorage* _bubbles;
  const engine::Scene* _interfaceScene;
  engine::Vec3 _worldPosition;
  bool _isUnload = false;
};

// What the scene's interface canvases show that a label keeps off, in window pixels: each
// shown HUD panel, and a tutorial's shown text box and arrow.
std::vector<engine::ScreenBox> ShownPanelsAndTutorials(const engine::Scene& scene);

inline constexpr const char* kInteractionTextTemplate = "meta/interaction/interaction_text";

}  // namespace meta
