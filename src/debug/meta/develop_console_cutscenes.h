#pragma once
// Debug cutscenes by name: the console plays the first cutscene of the debug list whose
// name holds the typed text, and closes the windows it left open when it ends. The list
// itself is loaded at the first name asked for, and kept for the scene's life.

#include <memory>
#include <string>
#include <vector>

#include "contracts/cutscenes/cutscenes.h"
#include "engine/core/event.h"

namespace contracts {
template <typename T>
class IAssetReferenceLoadController;
}
namespace ui {
class IUiController;
}

namespace debug {

// The console's cutscene list (content/meta/debug_cutscenes.json): a cutscene graph list.
using DebugCutsceneDatabaseAsset = contracts::CutsceneGraphDatabaseAsset;

class IDevelopConsoleCutsceneStartHandler {
 public:
  virtual ~IDevelopConsoleCutsceneStartHandler() = default;
  // The first listed cutscene whose name contains `name` (case-sensitive; an empty name
  // is the first one); a name that matches nothing starts nothing.
  virtual void TryStartCutscene(const std::string& name) = 0;
  virtual void TryStartCutsceneFromData(contracts::CutsceneDataPtr data) = 0;
  // The graph of that asset reference, once it has loaded.
  virtual void TryStartCutsceneFromReference(const std::string& reference) = 0;
};

class DevelopConsoleCutsceneStartHandler : public IDevelopConsoleCutsceneStartHandler, public engine::IDisposable {
 public:
  // `cutsceneReferenceDatabase`: the list's reference, loaded through `assetReferenceLoadController`.
  DevelopConsoleCutsceneStartHandler(
      contracts::ICutscenesController& cutscenesController, ui::IUiController& uiController,
      contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>& graphLoader,
      std::string cutsceneReferenceDatabase,
      contracts::IAssetReferenceLoadController<DebugCutsceneDatabaseAsset>& assetReferenceLoadController);

  void TryStartCutscene(const std::string& name) override;
  void TryStartCutsceneFromData(contracts::CutsceneDataPtr data) override;
  void TryStartCutsceneFromReference(const std::string& reference) override;
  void Dispose() override;

 private:
  void StartNamed(const std::string& name);

  contracts::ICutscenesController& _cutscenesController;
  ui::IUiController& _uiController;
  contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>& _graphLoader;
  std::string _cutsceneReferenceDatabase;
  contracts::IAssetReferenceLoadController<DebugCutsceneDatabaseAsset>& _assetReferenceLoadController;
  std::shared_ptr<DebugCutsceneDatabaseAsset> _cutsceneDatabaseAsset;
  std::shared_ptr<bool> _isDisposed = std::make_shared<bool>(false);
  contracts::CutsceneDataPtr _currentCutscene;
  engine::Subscription _onFinish;
};

}  // namespace debug
