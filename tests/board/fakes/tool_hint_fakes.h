#pragma once
// Stand-ins around the tool explanation: a canvas with a window layer, a board camera
// whose viewport spans ten world units (x from -5 unless moved), a tool panel whose
// buttons stand at known places, the currency texts and icons by name, texts that show
// their key, and a tutorial blocker the test switches.

#include <string>

#include "board/fakes/tool_fakes.h"
#include "board/input/presentation/game_camera.h"
#include "board/presentation/field/tilemap.h"
#include "contracts/localization/localization.h"
#include "economy/currencies/currency_presentation.h"
#include "engine/anim/anim_templates.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_templates.h"
#include "fakes/texts.h"
#include "ui/animations/animation_components.h"
#include "ui/sorting_layers.h"
#include "ui/ui_installers.h"
#include "ui/windows/canvas_ui_provider.h"

namespace board::testing {

// What the shipped hint views are made of, besides their own components.
inline void RegisterHintViewParts(engine::TemplateLibrary& templates) {
  templates.SetSortingLayers(ui::SortingLayers::Table());
  engine::RegisterUiComponents(templates);
  engine::RegisterRenderComponents(templates);
  engine::RegisterAnimComponents(templates);
  ui::RegisterUiAnimationComponents(templates);
  ui::RegisterCommonUIComponents(templates);
  RegisterTilemapComponents(templates);
}

class WindowLayerCanvas : public ui::ICanvasUIProvider {
 public:
  engine::GameObject* FindAttachPoint(ui::EAttachableUiElementType type) override {
    return type == ui::EAttachableUiElementType::Window ? windows : nullptr;
  }
  engine::GameObject* windows = nullptr;
};

class TenUnitCamera : public IGameCamera {
 public:
  engine::Camera* Source() override { return nullptr; }
  void Destroy() override {}
  void SetEnabled(bool) override {}
  void SetViewport(engine::ViewportRect) override {}
  engine::Vec3 ScreenToWorldPoint(engine::Vec3 p) const override { return p; }
  engine::Vec3 WorldToScreenPoint(engine::Vec3 p) const override { return p; }
  engine::Vec3 WorldToViewportPoint(engine::Vec3 p) const override {
    return {(p.x - left) / 10.0f, (p.y + 5.0f) / 10.0f, 0};
  }
  // The world x at the screen's left edge.
  float left = -5.0f;
};

// Button i stands at (100 i, 50).
class PlacedToolButtons : public ToolControllerStub {
 public:
  engine::Vec3 GetToolCenter(EToolType tool) const override {
    return {100.0f * static_cast<float>(static_cast<int>(tool)), 50.0f, 0.0f};
  }
};

class NamedCurrencyTexts : public economy::ICurrencyLocalizationDatabase, public economy::ICurrencyIconProvider {
 public:
  std::string GetName(economy::ECurrencyType c) override { return std::string(economy::CurrencyName(c)) + "_NAME"; }
  std::string GetDescription(economy::ECurrencyType c) override { return std::string(economy::CurrencyName(c)); }
  void GetIcon(economy::ECurrencyType c, IconCallback onCallback) override {
    if (onCallback) onCallback("sprites/tools/" + std::string(economy::CurrencyName(c)));
  }
  bool IsCurrencyHasIcon(economy::ECurrencyType) override { return true; }
};

struct KeyTexts : fakes::Texts {
  KeyTexts() : Texts(fakes::EchoKeys{}, "text:") {}
};

class SwitchedHintBlocker : public IToolHintShowingBlocker {
 public:
  bool IsBlocking() const override { return blocking; }
  void Set(bool value) {
    blocking = value;
    OnBlockChange.Raise();
  }
  bool blocking = false;
};

}  // namespace board::testing
