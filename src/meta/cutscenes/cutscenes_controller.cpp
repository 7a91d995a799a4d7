#include "meta/cutscenes/cutscenes_controller.h"

#include <utility>

#include "app/resource_provider.h"
#include "engine/core/log.h"

namespace meta {

CutscenesController::CutscenesController(ICutsceneExecutor& executor, ui::IUiController& ui, app::IFiberManager& fibers)
    : _executor(executor), _ui(ui), _fibers(fibers) {
  _executorEvents += _executor.OnCurrentCutSceneFinished.Subscribe([this](const contracts::CutsceneDataPtr& data) {
    OnBeforeFinish.Raise(data);
    (void)_fibers.StartFiber(End(data));
  });
  _executorEvents += _executor.OnCurrentCutSceneSkipped.Subscribe(
      [this](const contracts::CutsceneDataPtr& data, int index) { OnSkip.Raise(data, index); });
  _executorEvents += _executor.OnCurrentCutSceneContinue.Subscribe(
      [this](const contracts::CutsceneDataPtr& data, int index) { OnContinue.Raise(data, index); });
  _executorEvents += _executor.OnCurrentCutSceneStepChanged.Subscribe(
      [this](const contracts::CutsceneDataPtr& data, int index, ECutsceneStepType type) {
        OnCutSceneStepChanged.Raise(data, index, type);
      });
}

void CutscenesController::StartCutscene(contracts::CutsceneDataPtr cutscene, bool isCloseCutSceneWindow) {
  if (!cutscene) return;
  _isCloseCutSceneWindow = isCloseCutSceneWindow;
  (void)_fibers.StartFiber(Start(std::move(cutscene)));
}

engine::Routine CutscenesController::Start(contracts::CutsceneDataPtr cutscene) {
  ui::IUiController* ui = &_ui;
  co_await engine::WaitWhile([ui] { return ui->IsWindowSwitching(); });
  // Not waited for: the screen beneath closes in its own time while the steps run.
  if (_ui.Current() != ui::EWindowType::Cutscene) _ui.OpenEnqueue(ui::EWindowType::Cutscene);
  _current = cutscene;
  _inProgress = _isBlockCamera = _isBlockTouch = true;
  OnStart.Raise(cutscene);
  _executor.Execute(cutscene);
}

engine::Routine CutscenesController::End(contracts::CutsceneDataPtr cutscene) {
  ui::IUiController* ui = &_ui;
  // A frame after the run's end, so that whoever waited for the run inside its finished
  // event (the random shower's caller) has gone on before the end is announced.
  co_await engine::NextFrame{};
  co_await engine::WaitWhile([ui] { return ui->IsWindowSwitching(); });
  // Every run's end is announced, but only the cutscene started here owns the window and
  // the blocks: a trigger scene ending while a story cutscene plays must not end them.
  const bool own = cutscene == _current;
  if (own) {
    if (_ui.Current() == ui::EWindowType::Cutscene && _isCloseCutSceneWindow) _ui.BackOnce();
    _current = nullptr;
    _inProgress = false;
  }
  OnFinish.Raise(cutscene);
  if (own) _isBlockCamera = _isBlockTouch = false;
}

void CutscenesController::Dispose() {
  _executorEvents.Clear();
  OnStart.Clear();
  OnFinish.Clear();
  OnSkip.Clear();
  OnContinue.Clear();
}

RandomCutSceneShower::RandomCutSceneShower(ICutsceneExecutor& executor,
                                           contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>& graphs,
                                           engine::IRandomSource& random)
    : _executor(executor), _graphs(graphs), _random(random) {}

void RandomCutSceneShower::Show(const contracts::ICutsceneGraphDatabase& cutsceneGraphDatabase,
                                const std::vector<std::string>& keys, std::function<void()> onDone) {
  auto done = [onDone = std::move(onDone)] {
    if (onDone) onDone();
  };
  if (keys.empty()) return done();
  const std::string& key = keys[static_cast<std::size_t>(_random.Range(0, static_cast<std::int32_t>(keys.size())))];
  const auto& references = cutsceneGraphDatabase.AllReferences();
  const auto reference = references.find(key);
  if (reference == references.end()) return done();
  _graphs.Load(reference->second, [this, done](const std::shared_ptr<contracts::CutsceneGraph>& graph) {
    if (!graph || !graph->Data) return done();
    // One-shot: it lets go of itself at the end of this graph's run only.
    auto listener = std::make_shared<engine::Subscription>();
    _playing.push_back(listener);
    const contracts::ICutsceneData* mine = graph->Data.get();
    *listener = _executor.OnCurrentCutSceneFinished.Subscribe(
        [this, mine, done,
         weak = std::weak_ptr<engine::Subscription>(listener)](const contracts::CutsceneDataPtr& data) {
          if (data.get() != mine) return;
          if (auto self = weak.lock()) {
            self->Reset();
            std::erase(_playing, self);
          }
          done();
        });
    _executor.Execute(graph->Data);
  });
}

BuiltinCutsceneGraphLoader::BuiltinCutsceneGraphLoader(app::IAmbitResourceProvider& resources,
                                                       const CutsceneStepKinds& kinds)
    : _resources(resources), _kinds(kinds) {}

void BuiltinCutsceneGraphLoader::Load(const std::string& reference, Callback callback) {
  auto it = _graphs.find(reference);
  if (it == _graphs.end()) {
    std::shared_ptr<contracts::CutsceneGraph> graph;
    if (const auto asset = _resources.LoadAsset<app::TextAsset>(reference)) {
      const auto slash = reference.find_last_of('/');
      auto read =
          ReadCutsceneGraph(asset->text, slash == std::string::npos ? reference : reference.substr(slash + 1), _kinds);
      if (read)
        graph = std::move(*read);
      else
        engine::Log::Error("CutsceneGraphLoader: " + std::move(read.Error()).InFile(reference + ".json").Text() +
                           "; the cutscene is not played");
    } else {
      engine::Log::Error("CutsceneGraphLoader: no cutscene graph '" + reference + "' in the content");
    }
    // A graph that did not read is remembered as none, so it is reported once.
    it = _graphs.emplace(reference, std::move(graph)).first;
  }
  if (callback) callback(it->second);
}

}  // namespace meta
