#pragma once
// The extra-moves token's entry.

#include <string>

#include "app/feature_installer.h"

namespace engine {
class GameObject;
class TemplateLibrary;
namespace di {
class Scope;
}
}  // namespace engine

namespace economy {

// Template component types "ExtraMovesTokenPanelView",
// "ExtraMovesTokenTutorialWindowView" and "ExtraMovesTokenTutorialView".
void RegisterExtraMovesComponents(engine::TemplateLibrary& library);

// Project scope: ExtraMovesTokenStorage under IExtraMovesTokenStorage and IDataStorage
// (the save layer loads it with the other storages).
void BindExtraMovesTokenStorage(engine::di::Scope& scope);

// Home and level scenes: ExtraMovesTokenTutorialTracker under
// IAfterWindowSwitchListener. Needs bound: ICurrencyStorage, IExtraMovesTokenStorage.
// In a level scene list it after CoreExtraMovesTokenInstaller, so the controller sees
// the armed flag before the tracker clears it.
void CommonExtraMovesTokenInstaller(engine::di::Scope& scope);

// Level scenes, in this order: LazyView<ExtraMovesTokenPanelView> from `tokenPanelView`,
// LazyView<ExtraMovesTokenTutorialWindowView> from `tokenTutorialView` (both made under
// `root`), ExtraMovesTokenPanel under IPanel, IAttachableUiElement, IAppearablePanel
// and IExtraMovesTokenPanel, ExtraMovesTokenTutorialWindow under
// IExtraMovesTokenTutorialWindow and IAttachableUiElement, ExtraMovesTokenController
// under IExtraMovesTokenController and IAfterWindowSwitchListener. Needs bound:
// TemplateLibrary, ICurrencyStorage, ICurrencyAmountFormatter, IBuyMovesController,
// IPanelAttachSettingsProvider, IScreenTouchBlocker, IFiberManager,
// IExtraMovesTokenStorage.
void CoreExtraMovesTokenInstaller(engine::di::Scope& scope, engine::GameObject& root,
                                  std::string tokenPanelView = "ui/panels/extra_moves_token_panel",
                                  std::string tokenTutorialView = "ui/windows/extra_moves_token_tutorial");

class ExtraMovesFeatureInstaller : public app::FeatureInstaller {
 public:
  // RegisterExtraMovesComponents.
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // The token's record at its place ("ExtraMovesTokenStorageData").
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
  // "CommonExtraMovesTokenInstaller", "CoreExtraMovesTokenInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace economy
