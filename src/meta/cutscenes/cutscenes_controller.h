#pragma once
// The cutscenes controller of the home scene with its window, the random shower of the
// single triggers, and the loader of the cutscene graphs built into the game.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/fibers.h"
#include "app/input_blockers.h"
#include "contracts/cutscenes/cutscenes.h"
#include "contracts/fetchables/asset_reference.h"
#include "engine/core/event.h"
#include "engine/core/random.h"
#include "meta/cutscenes/cutscene_executor.h"
#include "meta/cutscenes/cutscene_graph.h"
#include "ui/windows/ui_controller.h"
#include "ui/windows/window_base.h"

namespace app {
class IAmbitResourceProvider;
}

namespace meta {

// No view: it opens and closes at once, so opening it closes the screen beneath (the
// home interface hides while a cutscene plays) and closing it brings that back.
class CutsceneWindow : public ui::IWindow {
 public:
  ui::EWindowType Type() const override { return ui::EWindowType::Cutscene; }
  void WindowStartOpening(ui::IWindowActionListener& listener, ui::EWindowType) override { listener.OnOpenned(*this); }
  void WindowStartClosing(ui::IWindowActionListener& listener, ui::EWindowType) override { listener.OnClosed(*this); }
};

class CutscenesController : public contracts::ICutscenesController,
                            public app::ICameraBlocker,
                            public app::ITouchBlocker,
                            public engine::IDisposable {
 public:
  CutscenesController(ICutsceneExecutor& executor, ui::IUiController& ui, app::IFiberManager& fibers);

  void StartCutscene(contracts::CutsceneDataPtr cutscene, bool isCloseCutSceneWindow) override;
  bool IsBlockCamera() const override { return _isBlockCamera; }
  bool IsBlockTouch() const override { return _isBlockTouch; }
  bool InProgress() const { return _inProgress; }
  bool IsLastCutsceneSkip() const { return _executor.IsLastCutsceneSkip(); }
  const contracts::CutsceneDataPtr& CurrentCutscene() const { return _current; }
  void Dispose() override;

 private:
  engine::Routine Start(contracts::CutsceneDataPtr cutscene);
  engine::Routine End(contracts::CutsceneDataPtr cutscene);

  ICutsceneExecutor& _executor;
  ui::IUiController& _ui;
  app::IFiberManager& _fibers;
  bool _inProgress = false;
  bool _isBlockCamera = false;
  bool _isBlockTouch = false;
  bool _isCloseCutSceneWindow = false;
  contracts::CutsceneDataPtr _current;
  engine::SubscriptionBag _executorEvents;
};

// One cutscene of a list of names, picked at random, played on the executor without the
// window or any block.
class RandomCutSceneShower : public contracts::IRandomCutSceneShower, public engine::IDisposable {
 public:
  RandomCutSceneShower(ICutsceneExecutor& executor,
                       contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>& graphs,
                       engine::IRandomSource& random);
  // An empty list, a name without a graph or a graph that does not load calls `onDone`
  // at once.
  void Show(const contracts::ICutsceneGraphDatabase& cutsceneGraphDatabase, const std::vector<std::string>& keys,
            std::function<void()> onDone) override;
  void Dispose() override { _playing.clear(); }

 private:
  ICutsceneExecutor& _executor;
  contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>& _graphs;
  engine::IRandomSource& _random;
  std::vector<std::shared_ptr<engine::Subscription>> _playing;
};

// Cutscene graphs shipped with the game: a reference is the graph's path under the
// content folder without extension ("meta/cutscenes/quest_1_start"). Read once and kept
// for the scene; a graph that does not read is logged with file and reason and calls back
// with none, so its caller goes on.
class BuiltinCutsceneGraphLoader : public contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>,
                                   public engine::IDisposable {
 public:
  BuiltinCutsceneGraphLoader(app::IAmbitResourceProvider& resources, const CutsceneStepKinds& kinds);
  void Load(const std::string& reference, Callback callback) override;
  void Dispose() override { _graphs.clear(); }

 private:
  app::IAmbitResourceProvider& _resources;
  const CutsceneStepKinds& _kinds;
  std::map<std::string, std::shared_ptr<contracts::CutsceneGraph>> _graphs;
};

}  // namespace meta
