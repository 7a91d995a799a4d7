#include "debug/meta/develop_console_cutscenes.h"

#include "contracts/fetchables/asset_reference.h"
#include "ui/windows/ui_controller.h"

namespace debug {

DevelopConsoleCutsceneStartHandler::DevelopConsoleCutsceneStartHandler(
    contracts::ICutscenesController& cutscenesController, ui::IUiController& uiController,
    contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>& graphLoader,
    DebugCutsceneDatabaseAsset debugCutscenes)
    : _cutscenesController(cutscenesController),
      _uiController(uiController),
      _graphLoader(graphLoader),
      _debugCutscenes(std::move(debugCutscenes)) {
  _onFinish = _cutscenesController.OnFinish.Subscribe([this](const contracts::CutsceneDataPtr& finished) {
    // Only the last cutscene started here closes what it left open.
    if (!finished || finished != _currentCutscene) return;
    _currentCutscene = nullptr;
    _uiController.BackFull();
  });
}

void DevelopConsoleCutsceneStartHandler::TryStartCutscene(const std::string& name) {
  for (const auto& entry : _debugCutscenes._cutsceneReferences) {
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
  _currentCutscene = data;
  _cutscenesController.StartCutscene(std::move(data), true);
}

}  // namespace debug
