/*
 * Fades a CanvasGroup in and out: Show and Hide only set the direction, and Update moves the
 * visibility that way and switches the object off once a fade-out reaches 0.
 */
#include "ui/canvas/cinema_stripes.h"

#include <algorithm>

#include "engine/scene/template_library.h"
#include "engine/ui/graphic.h"

namespace ui {

engine::CanvasGroup* CinemaStripesWindowView::Group() { return Owner().GetComponent<engine::CanvasGroup>(); }

void CinemaStripesWindowView::Apply() {
  if (auto* group = Group()) group->SetAlpha(_visibility);
}

void CinemaStripesWindowView::Show() {
  _isOpened = true;
  Owner().SetActive(true);
  // Sets the alpha from the stored visibility at once, without waiting for the next Update.
  Apply();
}

void CinemaStripesWindowView::Hide() { _isOpened = false; }

void CinemaStripesWindowView::Update(float deltaTime) {
  // The step is a share of the full fade: 0.1 s of 0.4 s moves the visibility by 0.25. A duration
  // of 0 finishes in one update and avoids the division.
  const float step = _fadeDuration > 0.0f ? deltaTime / _fadeDuration : 1.0f;
  _visibility = std::clamp(_visibility + (_isOpened ? step : -step), 0.0f, 1.0f);
  Apply();
  if (!_isOpened && _visibility <= 0.0f) Owner().SetActive(false);
}

void RegisterCinemaStripesComponents(engine::TemplateLibrary& library) {
  library.RegisterComponent("CinemaStripesWindowView",
                            [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
                              auto& view = object.AddComponent<CinemaStripesWindowView>();
                              const float duration = p.GetFloat("fadeDuration", 0.4f);
                              if (duration < 0.0f) p.Fail("fadeDuration", "must not be negative");
                              view.SetFadeDuration(duration);
                              return view;
                            });
}

}  // namespace ui
