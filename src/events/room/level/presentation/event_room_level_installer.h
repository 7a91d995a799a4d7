#pragma once
// The room event in the level scenes: marks on chips, the marks panel and its flights,
// the token line of the reward window, the loss warning and the token balance panel.

#include <string>

#include "app/feature_installer.h"

namespace events {

// Level scenes: "CoreEventRoomInstaller". `contentDir` holds the goal animator data the
// marks' flights use.
void CoreEventRoomInstaller(engine::di::Scope& scope, engine::GameObject& root, const std::string& contentDir);

// Level scenes: "EventRoomCoreAnalyticsInstaller", the tokens earned reported.
void EventRoomCoreAnalyticsInstaller(engine::di::Scope& scope);

void RegisterEventRoomLevelComponents(engine::TemplateLibrary& templates);

class EventRoomLevelFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace events
