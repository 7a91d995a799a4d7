/*
 * Starts a cutscene by name, going from the name to a reference in a lazily loaded list, then to
 * its graph, and from there to the data handed to the controller. The last data started is
 * remembered, so that its finish, and no other, returns the UI.
 */
#include "debug/meta/develop_console_cutscenes.h"

#include "contracts/fetchables/asset_reference.h"
#include "ui/windows/ui_controller.h"

namespace debug {

DevelopConsoleCutsceneStartHandler::DevelopConsoleCutsceneStartHandler(
    contracts::ICutscenesController& cutscenesController, ui::IUiController& uiController,
    contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>& graphLoader,
    std::string cutsceneReferenceDatabase,
    contracts::IAssetReferenceLoadController<DebugCutsceneDatabaseAsset>& assetReferenceLoadController)
    : _cutscenesController(cutscenesController),
      _uiController(uiController),
      _graphLoader(graphLoader),
      _cutsceneReferenceDatabase(std::move(cutsceneReferenceDatabase)),
      _assetReferenceLoadController(assetReferenceLoadController) {
  _onFinish = _cutscenesController.OnFinish.Subscribe([this](const contracts::CutsceneDataPtr& finished) {
    // Only the last cutscene started here closes what it left open.
    if (!finished || finished != _currentCutscene) return;
    // Cleared before the UI call, so a second finish for the same cutscene no longer matches.
    _currentCutscene = nullptr;
    _uiController.BackFull();
  });
}

void DevelopConsoleCutsceneStartHandler::Dispose() {
  *_isDisposed = true;
  _onFinish.Reset();
}

void DevelopConsoleCutsceneStartHandler::TryStartCutscene(const std::string& name) {
  if (_cutsceneDatabaseAsset) {
    StartNamed(name);
    return;
  }
  // Each name asked while the list loads is answered, in its turn, when it arrives.
  _assetReferenceLoadController.Load(
      _cutsceneReferenceDatabase,
      [this, isDisposed = _isDisposed, name](const std::shared_ptr<DebugCutsceneDatabaseAsset>& database) {
        // The flag is tested before any member is touched, since the load may answer after
        // Dispose. A failed load drops this name and leaves the list unset, so the next request
        // loads again.
        if (*isDisposed || !database) return;
        _cutsceneDatabaseAsset = database;
        StartNamed(name);
      });
}

void DevelopConsoleCutsceneStartHandler::StartNamed(const std::string& name) {
  for (const auto& entry : _cutsceneDatabaseAsset->_cutsceneReferences) {
    // A part of a name is enough and list order decides: with "IntroLong" before "Intro", asking
    // for "Intro" starts "IntroLong". A name found nowhere starts nothing.
    if (entry._name.find(name) == std::string::npos) continue;
    TryStartCutsceneFromReference(entry._cutsceneReference);
    return;
  }
}

void DevelopConsoleCutsceneStartHandler::TryStartCutsceneFromReference(const std::string& reference) {
  _graphLoader.Load(reference, [this](const std::shared_ptr<contracts::CutsceneGraph>& graph) {
    if (graph) TryStartCutsceneFromData(graph->Data);
  });
}

void DevelopConsoleCutsceneStartHandler::TryStartCutsceneFromData(contracts::CutsceneDataPtr data) {
  if (!data) return;
  // Remembered before the start, so a finish raised during StartCutscene is already recognised,
  // and copied before the next line moves the pointer away.
  _currentCutscene = data;
  _cutscenesController.StartCutscene(std::move(data), true);
}

}  // namespace debug
