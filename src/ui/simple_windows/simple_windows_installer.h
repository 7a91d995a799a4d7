#pragma once
// Bindings of the simple windows. Every view is made from its template under the
// scene's root when its window first opens; the element attacher hangs the window on
// the canvas (Window, or WindowFront for the settings information). The defaults are
// the shipped templates under content/templates/ui/windows/.

#include <string>

#include "app/feature_installer.h"

namespace engine {
class GameObject;
class TemplateLibrary;
namespace di {
class Scope;
}
}  // namespace engine

namespace ui {

// Template component types of every simple window's view ("ConnectionLostWindowView",
// "MetaQuitWindowView", "NewToolWindowView" with "testToolIcon",
// "NotEnoughStarsWindowView", "NotificationRequestWindowView",
// "PurchaseCanceledWindowView", "InfoWindowView", "FeedbackRatingWindowView",
// "FeedbackTextWindowView", "TransparentWindowView", "AllLevelsCompleteWindowView",
// "LevelLoadErrorWindowView",
// "SettingsInfoWindowView" with "pagesHost"). The installers register them when the
// library lacks them.
void RegisterSimpleWindowComponents(engine::TemplateLibrary& library);

// Every scene: the views of ConnectionLost and PurchaseCanceled, ConnectionLostWindow
// under IWindow, IAttachableUiElement and IConnectionLostWindow, PurchaseCanceledWindow
// under IWindow and IAttachableUiElement. Needs bound: TemplateLibrary.
void CommonWindowBlueprintInstaller(engine::di::Scope& scope, engine::GameObject& root,
                                    std::string connectionLostWindowView = "ui/windows/connection_lost",
                                    std::string purchaseCanceledWindowView = "ui/windows/purchase_canceled");

struct MetaWindowTemplates {
  std::string _allLevelsCompleteWindowView = "ui/windows/all_levels_complete";
  std::string _metaQuitWindowView = "ui/windows/meta_quit";
  std::string _feedbackTextWindowView = "ui/windows/feedback_text";
  std::string _feedbackRatingWindowView = "ui/windows/feedback_rating";
  std::string _newToolWindowView = "ui/windows/new_tool";
  std::string _notificationRequestWindowView = "ui/windows/notification_request";
  std::string _notEnoughStarsWindowView = "ui/windows/not_enough_stars";
  std::string _levelLoadErrorWindowView = "ui/windows/level_load_error";
};

// Home scene: the eight views above in that order, then AllLevelsCompleteWindow,
// MetaQuitWindow, FeedbackTextWindow, FeedbackRatingWindow, NewToolWindow,
// NotEnoughStarsWindow and LevelLoadErrorWindow, each under IWindow and
// IAttachableUiElement. The notification
// question's window belongs to the notifications feature, which binds it over
// LazyView<NotificationRequestWindowView>. Needs bound: TemplateLibrary, IUiController,
// IApplicationLinks, IPlayLevelWindowOpeningBehaviour.
void MetaWindowBlueprintInstaller(engine::di::Scope& scope, engine::GameObject& root,
                                  const MetaWindowTemplates& templates = {});

// Every scene: TransparentWindowView's template and TransparentWindow under IWindow
// and IAttachableUiElement. Needs bound: TemplateLibrary.
void CommonTransparentWindowInstaller(engine::di::Scope& scope, engine::GameObject& root,
                                      std::string view = "ui/windows/transparent");

// Scenes with the game-cycle information: InfoWindowView's template and InfoWindow
// (GameCycle) under IWindow and IAttachableUiElement. Needs bound: TemplateLibrary.
void CommonInfoWindowInstaller(engine::di::Scope& scope, engine::GameObject& root,
                               std::string infoWindowView = "ui/windows/game_cycle_info");

// Home scene (with the settings window): SettingsInfoWindowView's template and
// SettingsInfoWindow under IWindow and IAttachableUiElement. Needs bound:
// TemplateLibrary, ILocalization, IUiController, IAnalyticsDeviceIdHolder,
// ICommonAudioController, IApplicationVersionProvider, IApplicationLinks.
void SettingsInfoWindowInstaller(engine::di::Scope& scope, engine::GameObject& root,
                                 std::string view = "ui/windows/settings_info");

class SimpleWindowsFeatureInstaller : public app::FeatureInstaller {
 public:
  // RegisterSimpleWindowComponents.
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // "CommonWindowBlueprintInstaller", "MetaWindowBlueprintInstaller",
  // "CommonTransparentWindowInstaller", "CommonInfoWindowInstaller" and
  // "SettingsInfoWindowInstaller", each with its shipped templates.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace ui
