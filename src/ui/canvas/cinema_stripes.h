#pragma once
// The letterbox stripes over the main canvas while a cutscene plays (template component
// "CinemaStripesWindowView", "fadeDuration": seconds, on the canvas's "CinemaStripes"
// child with a CanvasGroup): Show fades them in, Hide fades them out and then
// deactivates them. Both return at once; the fade runs on by itself and a reversal
// starts from where the last fade stopped.

#include "engine/scene/scene.h"

namespace engine {
class CanvasGroup;
class TemplateLibrary;
}  // namespace engine

namespace ui {

class CinemaStripesWindowView : public engine::Behaviour {
 public:
  void SetFadeDuration(float seconds) { _fadeDuration = seconds; }
  void Show();
  void Hide();
  bool IsOpened() const { return _isOpened; }
  // 0 hidden, 1 shown.
  float Visibility() const { return _visibility; }
  void Update(float deltaTime) override;

 private:
  engine::CanvasGroup* Group();
  void Apply();

  float _fadeDuration = 0.4f;
  float _visibility = 0.0f;
  bool _isOpened = false;
};

// "CinemaStripesWindowView".
void RegisterCinemaStripesComponents(engine::TemplateLibrary& library);

}  // namespace ui
