#pragma once
// The curtains' entry: their bindings for the whole run, and the template component
// types of their view:
//
//   { "type": "CurtainsView" }                        the curtains' root; binds "Graphic",
//                                                     "TouchArea" and "Tips"
//   { "type": "CurtainsTipsView" }                    every CurtainTipView below it
//   { "type": "CurtainTipView", "tipId": "BaseMatch", "textKey": "curtain_tip_base_match" }

#include <optional>
#include <string>

#include "app/feature_installer.h"
#include "ui/curtains/curtains.h"

namespace engine {
class GameObject;
class TemplateLibrary;
namespace di {
class Scope;
}
}  // namespace engine

namespace ui {

// "CurtainsView", "CurtainsTipsView" and "CurtainTipView". Registering again replaces.
void RegisterCurtainsComponents(engine::TemplateLibrary& library);

// Project scope, in this order: CurtainsPresetDatabase (from
// <contentDir>/ui/curtains_presets.json), CurtainsTipsDatabase (from
// <contentDir>/ui/curtains_tips.json), the CurtainsView made at once from
// `viewTemplate` (a top-level object kept for the whole run, or under `parent`),
// CurtainsController under ICurtainsController and ICameraBlocker, and
// CurtainsTipProvider under ICurtainsTipProvider. Registers the curtains' and the
// path and fade animations' component types when the library lacks them (the
// skeleton and clip types come with the engine's animation components). Needs bound:
// TemplateLibrary, Scene, IPlayerProgressStorage (resolved when the controller is
// first used); ILocalization when bound (the tips' texts). A template that fails to
// load throws its TemplateError.
void SceneLoadingInstaller(engine::di::Scope& project, const std::string& contentDir,
                           engine::GameObject* parent = nullptr, const std::string& viewTemplate = "ui/curtains_view");

// For screenshots and the debug tools: asks the curtains for `state` as a window would
// and fades the tip in at once (the game itself shows tips only on full closes). The
// tip stays until the curtains next open from a full close, or a preview of Open.
void PreviewCurtains(CurtainsView& view, app::ECurtainState state, std::optional<ECurtainsTipId> tip);

class CurtainsFeatureInstaller : public app::FeatureInstaller {
 public:
  // RegisterCurtainsComponents.
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // SceneLoadingInstaller: the curtains live for the whole run, over every scene.
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
};

}  // namespace ui
