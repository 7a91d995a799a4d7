/*
 * Teaches the template library to build the curtains' view components, then fills the project
 * scope with the designer data, the live view, the controller and the tip provider. The two
 * databases and the view are made during installation, while the controller is made later by a
 * factory. Component types have to be registered before the view template is instantiated, because
 * the template refers to them by name. The feature installer class only forwards to the free
 * functions, and the preview function drives a view directly without going through the controller.
 */
#include "ui/curtains/curtains_installer.h"

#include <memory>

#include "contracts/localization/localization.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "storage/player_records.h"
#include "ui/animations/animation_components.h"
#include "ui/curtains/curtains_presets.h"
#include "ui/curtains/curtains_tips.h"

namespace ui {

using engine::di::Scope;

void RegisterCurtainsComponents(engine::TemplateLibrary& library) {
  library.RegisterComponent("CurtainsView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<CurtainsView>();
                            });
  library.RegisterComponent("CurtainsTipsView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<CurtainsTipsView>();
                            });
  library.RegisterComponent("CurtainTipView",
                            [](engine::GameObject& o, const engine::TemplateProperties& p) -> engine::Component& {
                              const std::string name = p.GetString("tipId");
                              const auto id = ParseCurtainsTipId(name);
                              // The id is checked before the component is added, so a bad name
                              // leaves no half-configured tip on the object. The dereference below
                              // relies on Fail not returning.
                              if (!id) p.Fail("tipId", "unknown tip id '" + name + "'");
                              auto& tip = o.AddComponent<CurtainTipView>();
                              tip.SetTipId(*id);
                              tip.SetTextKey(p.GetString("textKey"));
                              return tip;
                            });
}

void SceneLoadingInstaller(Scope& project, const std::string& contentDir, engine::GameObject* parent,
                           const std::string& viewTemplate) {
  auto& templates = project.Resolve<engine::TemplateLibrary>();
  // One name stands for all three curtain types, since RegisterCurtainsComponents adds them
  // together. A type added there is therefore skipped here whenever "CurtainsView" is already
  // known.
  if (!templates.HasComponentType("CurtainsView")) RegisterCurtainsComponents(templates);
  if (!templates.HasComponentType("FadingStateAnimation")) RegisterUiAnimationComponents(templates);

  project.BindInstance(
      std::make_unique<CurtainsPresetDatabase>(LoadCurtainsPresetDatabase(contentDir + "/ui/curtains_presets.json")));
  project.BindInstance(
      std::make_unique<CurtainsTipsDatabase>(LoadCurtainsTipsDatabase(contentDir + "/ui/curtains_tips.json")));

  // The curtains live for the whole run, over every scene.
  auto& scene = project.Resolve<engine::Scene>();
  engine::GameObject& root = templates.Instantiate(viewTemplate, scene, parent);
  root.SetDontDestroy();
  auto* view = root.GetComponent<CurtainsView>();
  // A template whose root carries no CurtainsView gets one here, so the pointer is never null from
  // this point on.
  if (!view) view = &root.AddComponent<CurtainsView>();
  view->BindTemplate(viewTemplate);
  // The component belongs to its scene object and is bound by reference, unlike the databases
  // above, which are handed over as unique_ptr.
  project.BindInstance(*view);

  // ICurtainsTipProvider is bound only after this statement. That works because the factory body
  // resolves it when the controller is made, not while the binding is declared.
  project.Bind<CurtainsController>().As<app::ICurtainsController, app::ICameraBlocker>().FromFactory([](Scope& s) {
    // The texts are bound after the curtains; by the first curtain they are there, so the
    // tips show their lines, not only the card's title.
    if (auto* tips = s.Resolve<CurtainsView>().TipsView())
      tips->SetLocalization(s.TryResolve<contracts::ILocalization>());
    return std::make_unique<CurtainsController>(s.Resolve<CurtainsView>(), s.Resolve<storage::IPlayerProgressStorage>(),
                                                s.Resolve<CurtainsPresetDatabase>(), s.Resolve<ICurtainsTipProvider>());
  });
  project.Bind<CurtainsTipProvider>().As<ICurtainsTipProvider>();
}

void PreviewCurtains(CurtainsView& view, app::ECurtainState state, std::optional<ECurtainsTipId> tip) {
  // Tips are hidden only for Open; another state leaves an earlier preview's tip up. A tip passed
  // in is shown last, whatever the state.
  if (state == app::ECurtainState::Open) view.HideTips();
  view.SwitchState(state, app::ECurtainStatePriority::Window);
  if (tip) view.ShowTip(*tip);
}

void CurtainsFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterCurtainsComponents(templates);
}

void CurtainsFeatureInstaller::InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) {
  SceneLoadingInstaller(scope, context.contentDir);
}

}  // namespace ui
