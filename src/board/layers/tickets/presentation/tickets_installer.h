#pragma once
// The tickets' entry: their bindings in a level scene, each as one instance under all its
// interfaces.

#include <string>

#include "app/feature_installer.h"

namespace engine::di {
class Scope;
}

namespace board {

struct CoreTicketInstallerData {
  // The view template.
  std::string _ticketView = "board/layers/ticket_view";
};

// The level's ticket collection, the controller that collects them, their builder and
// their pictures. Needs from the scene: IJellyLevelDataModel (CoreJellyInstaller) and
// IBlockViewFactory; IAnimatedLayerController and ISoftTutorialDataController when bound.
void CoreTicketInstaller(engine::di::Scope& scope, const CoreTicketInstallerData& data = {});

class TicketsFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // "CoreTicketInstaller", for the level scene.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
