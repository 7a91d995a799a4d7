/*
 * Turns a zoom fade's two signals, an alpha at each step and a switch at the end, into changes on
 * the components of an item's object and its children. Sprites follow the alpha; clip players and
 * tappable parts follow only the switch. One template factory reads the same settings for all
 * three kinds, so they differ only in the method they override.
 */
#include "meta/camera/presentation/zoom_hiding_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/clip_player.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/template_library.h"
#include "meta/interaction/object_interaction.h"

namespace meta {

namespace {

template <typename T>
std::vector<T*> ZoomViewParts(const engine::GameObject& object) {
  // The parts are gathered anew on each call, so children added since the last one are covered
  // too.
  std::vector<T*> parts;
  object.GetComponentsInChildren(parts);
  return parts;
}

template <typename T>
void RegisterZoomView(engine::TemplateLibrary& templates, const char* type) {
  templates.RegisterComponent(type, [](engine::GameObject& object, const engine::TemplateProperties& p)
                                        -> engine::Component& {
    HideItemRelativeToZoomSettings settings;
    settings.startStateHide = p.GetBool("startStateHide", settings.startStateHide);
    // The side is checked by hand because the choice below would take any other word as Less.
    const std::string side = p.GetString("compareZoom", "More");
    if (side != "More" && side != "Less") p.Fail("compareZoom", "expected \"More\" or \"Less\", got '" + side + "'");
    settings.compareZoom = side == "More" ? ECompareZoom::More : ECompareZoom::Less;
    settings.cameraToHideART = p.GetFloat("cameraToHideART", settings.cameraToHideART);
    settings.timeAnimation = p.GetFloat("timeAnimation", settings.timeAnimation);
    auto& view = object.AddComponent<T>();
    view.SetZoomSettings(settings);
    return view;
  });
}

}  // namespace

void HideSpriteZoomView::SetAlpha(float alpha) {
  // Clamping first keeps the product within 0 to 255, so the narrowing cast cannot wrap: 0.5 gives
  // 127.5, rounded to 128, and 1.2 gives 255.
  const auto a = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
  for (engine::SpriteRenderer* sprite : ZoomViewParts<engine::SpriteRenderer>(Owner())) {
    engine::Color color = sprite->GetColor();
    color.a = a;
    sprite->SetColor(color);
  }
}

void DisableAnimationZoomView::SetEnabled(bool enable) {
  for (engine::ClipPlayer* player : ZoomViewParts<engine::ClipPlayer>(Owner())) player->SetEnabled(enable);
}

void EnableInteractableObjectZoomView::SetEnabled(bool enable) {
  // The flag is inverted: the end of a fade-in passes true, which switches the tappable parts off.
  for (IInteractableObjectView* part : ZoomViewParts<IInteractableObjectView>(Owner())) part->SetEnabled(!enable);
}

void RegisterZoomHidingViews(engine::TemplateLibrary& templates) {
  RegisterZoomView<HideSpriteZoomView>(templates, "HideSpriteZoomView");
  RegisterZoomView<DisableAnimationZoomView>(templates, "DisableAnimationZoomView");
  RegisterZoomView<EnableInteractableObjectZoomView>(templates, "EnableInteractableObjectZoomView");
}

}  // namespace meta
