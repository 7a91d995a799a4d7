#pragma once
// One short label at the touched spot of the world ("Area is locked", a locked zone's
// tooltip): it pops up, holds and fades, and stays on that spot while the camera moves.
// A second request while a label plays is dropped, so quick repeated taps do not stack.
// A touch near the screen's edges or under the counters moves the label's spot inwards,
// so the whole label shows and the counters stay readable.

#include <memory>
#include <string>

#include "app/main_loop.h"
#include "app/scene_switching.h"
#include "engine/scene/math.h"
#include "engine/scene/scene.h"

namespace engine {
class TemplateLibrary;
class TextRenderer;
class SpriteRenderer;
}  // namespace engine

namespace meta {

class IMetaCameraView;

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
  virtual void SetText(const std::string& text) = 0;
  // The label's lock ("Lock" of the template), shown unless a hint is told.
  virtual void SetLockShown(bool /*shown*/) {}
  virtual void SetPosition(engine::Vec3 worldPosition) = 0;
  virtual bool IsAnimationPlaying() const = 0;
  // Plays the show-and-fade clip from its start.
  virtual void PlayHide() = 0;
  // Advances the clip by game time.
  virtual void Advance(float deltaTime) = 0;
  // 1 at the camera's reference zoom; the label keeps its size on screen at any zoom.
  virtual void SetScale(float scale) = 0;
  // How far the label reaches from its spot at scale 1, in world units, risen to the
  // clip's end: left and right of it, and above it.
  struct Reach {
    float left = 0.0f;
    float right = 0.0f;
    float up = 0.0f;
  };
  virtual Reach LabelReach() const = 0;
};

// The label of content/templates/meta/interaction/interaction_text.json: a billboard
// whose child "Label" is the text; every sprite and text below fades together.
class ObjectInteractionTextView : public IObjectInteractionTextView {
 public:
  static constexpr float kClipSeconds = 1.6f;
  static constexpr float kFadeInSeconds = 0.15f;
  static constexpr float kFadeOutSeconds = 0.4f;
  static constexpr float kRiseUnits = 0.4f;

  explicit ObjectInteractionTextView(engine::GameObject& root);
  void SetText(const std::string& text) override;
  void SetLockShown(bool shown) override;
  void SetPosition(engine::Vec3 worldPosition) override;
  bool IsAnimationPlaying() const override { return _time < kClipSeconds; }
  void PlayHide() override;
  void Advance(float deltaTime) override;
  void SetScale(float scale) override;
  Reach LabelReach() const override { return _reach; }

 private:
  void ApplyClip();

  engine::WeakRef<engine::GameObject> _root;
  engine::TextRenderer* _label = nullptr;
  engine::WeakRef<engine::GameObject> _lock;
  std::vector<std::pair<engine::SpriteRenderer*, std::uint8_t>> _sprites;
  std::vector<std::pair<engine::TextRenderer*, std::uint8_t>> _texts;
  engine::Vec3 _anchor;
  Reach _reach;
  float _time = kClipSeconds;
};

class ObjectInteractionTextController : public IObjectInteractionTextController,
                                        public app::IUpdatable,
                                        public app::IUnloaded {
 public:
  // The zoom (orthographic size) at which the label shows at its template's size.
  static constexpr float kReferenceZoom = 11.0f;
  // The strip at the top of the screen that the counters hold, as a part of its height.
  static constexpr float kCountersStrip = 0.12f;
  static constexpr float kEdgeMarginPixels = 6.0f;

  ObjectInteractionTextController(IObjectInteractionTextView& view, IMetaCameraView& camera);
  void ShowText(engine::Vec2 screenPosition, const std::string& text) override { Show(screenPosition, text, true); }
  void ShowHint(engine::Vec2 screenPosition, const std::string& text) override { Show(screenPosition, text, false); }
  void CustomUpdate(float deltaTime) override;
  // A scene switch began: a label still playing stays where it is.
  void Unload() override { _isUnload = true; }

 private:
  void Show(engine::Vec2 screenPosition, const std::string& text, bool locked);
  void Place();

  IObjectInteractionTextView& _view;
  IMetaCameraView& _camera;
  engine::Vec3 _worldPosition;
  bool _isUnload = false;
};

inline constexpr const char* kInteractionTextTemplate = "meta/interaction/interaction_text";

}  // namespace meta
