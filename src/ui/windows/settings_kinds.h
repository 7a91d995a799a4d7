#pragma once
// The kinds the window and panel settings read their numbers with: each must name a
// member ("12 names no window"). Include this only from .cpp files: it brings in
// nlohmann-json.

#include "app/scene_type.h"
#include "engine/core/record_codec.h"
#include "ui/windows/window_type.h"

namespace ui {

template <typename E>
codec::Bounded<E> Assigned(bool (*holds)(const E&), const std::string& what) {
  codec::Bounded<E> kind{holds, "names no " + what, "names no " + what};
  kind.showValue = true;
  return kind;
}

inline codec::Bounded<EWindowType> KnownWindowType() {
  return Assigned<EWindowType>([](const EWindowType& type) { return IsWindowType(static_cast<std::int32_t>(type)); },
                               "window");
}

inline codec::Bounded<EPanelType> KnownPanelType() {
  return Assigned<EPanelType>([](const EPanelType& type) { return IsPanelType(static_cast<std::int32_t>(type)); },
                              "panel");
}

inline codec::Bounded<EAttachableUiElementType> KnownAttachPoint() {
  return Assigned<EAttachableUiElementType>(
      [](const EAttachableUiElementType& type) { return IsAttachableUiElementType(static_cast<std::int32_t>(type)); },
      "attach point");
}

inline codec::Bounded<app::ESceneType> KnownSceneType() {
  return Assigned<app::ESceneType>(
      [](const app::ESceneType& scene) { return scene >= app::ESceneType::None && scene <= app::ESceneType::MetaRoom; },
      "scene");
}

}  // namespace ui
