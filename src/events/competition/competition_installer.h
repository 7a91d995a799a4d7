#pragma once
// The entry of the booster-points competition: its saved records and its
// configuration, analytics keys and notifications for the whole game, its state machine,
// launch step, briefings and opponents in the home scene, and its scoring in levels.

#include "app/feature_installer.h"

namespace engine {
class GameObject;
}

namespace events {

// Project scope, each at its place in the storage list: EventCompetitionStorage
// ("EventCompetitionStorageData") and BotsStorage ("BotsStorageData").
void BindEventCompetitionStorage(engine::di::Scope& scope);
void BindBotsStorage(engine::di::Scope& scope);
// Project scope: the configuration, the analytics helper and the notifications.
void GlobalEventCompetitionInstaller(engine::di::Scope& scope);
// Home scene: the state machine and its clock, the briefings, the analytics tracker, the
// booster pictures, the characters' switchers, the cutscenes, the score player, both
// rewardings, the windows and the panel with their views, the launch step, the handlers
// of taps that ask for its windows and the rules' reporter.
void MetaEventCompetitionInstaller(engine::di::Scope& scope, engine::GameObject& root);
// Home scene ("MetaEventCompetitionBotsInstaller"), in this order: the opponents
// (CompetitionBotsController as IEventCompetitionPlayersProvider), the handler that
// empties them as a run starts and sets their bounds as the second stage begins (made with
// the scene), the bots' configuration and its proxy, through which the opponents read it.
void MetaEventCompetitionBotsInstaller(engine::di::Scope& scope);
// Home scene: the leaderboard window with its view, the animated list, the selected row,
// the rows' pool, the row models and the makers of rows and of their views.
void MetaEventCompetitionLeaderboardsInstaller(engine::di::Scope& scope, engine::GameObject& root);
// Level scenes: booster scoring, the warning before a fail loses its points and the
// points line of the won level's reward window.
void CoreEventCompetitionInstaller(engine::di::Scope& scope, engine::GameObject& root);
// Level scenes: the points over the boosters that earn them.
void CoreEventCompetitionScorePopupInstaller(engine::di::Scope& scope, engine::GameObject& root);

class EventCompetitionFeatureInstaller : public app::FeatureInstaller {
 public:
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
  // "MetaEventCompetitionInstaller", "MetaEventCompetitionBotsInstaller" and
  // "MetaEventCompetitionLeaderboardsInstaller" (home scene),
  // "CoreEventCompetitionInstaller" and
  // "CoreEventCompetitionScorePopupInstaller" (levels).
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace events
