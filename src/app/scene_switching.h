#pragma once
// Switching game scenes behind the curtains: the current scene scope is torn down and
// the next one made from its template, while the project scope lives on.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/curtains.h"
#include "app/fibers.h"
#include "app/game_time.h"
#include "app/initialization.h"
#include "app/input_blockers.h"
#include "app/scene_context.h"
#include "app/scene_type.h"
#include "contracts/audio/common_audio.h"
#include "engine/core/event.h"
#include "engine/core/load_result.h"
#include "engine/scene/scene.h"

namespace app {

struct SceneContextData {
  ESceneType SceneType = ESceneType::None;
  // The scene-scope template's name under the templates folder.
  std::string SceneContext;
};

// A designer's note of one step between scenes; no switch consults it.
struct NextSceneData {
  ESceneType FromScene = ESceneType::None;
  ESceneType ToScene = ESceneType::None;
};

// A view that comes with downloadable content: the remote reference to load and the
// object it is placed under once loaded.
struct FetchableViewData {
  std::string AssetReference;
  engine::WeakRef<engine::GameObject> Parent;
};

// On the engine scene beside the first scene's holder: names the scene scope the game
// starts in directly, before the project scope exists, and its scene type, which the
// project's switcher takes over as its first scene.
class ContextDirectlyActivatorView : public engine::Behaviour {
 public:
  void Set(ESceneType sceneType, engine::GameObject& sceneContext) {
    _sceneType = sceneType;
    _sceneContext = &sceneContext;
  }
  ESceneType SceneType() const { return _sceneType; }
  engine::GameObject* SceneContext() const { return _sceneContext; }

 private:
  ESceneType _sceneType = ESceneType::None;
  engine::GameObject* _sceneContext = nullptr;
};

// The switcher's designer data (content/settings/scenes.json): whether each switch stops
// for a debugger, the scene templates, whether the first scene starts directly and which
// it is.
struct ContextSwitcherSceneData {
  bool _isDebugDelay = false;
  std::vector<SceneContextData> _sceneContexts;
  // The first scene's activator sets it at the start, whatever the data says.
  bool _isDirectActivation = true;
  ESceneType _activationScene = ESceneType::Preloader;
};

engine::Result<ContextSwitcherSceneData> ReadContextSwitcherSceneData(const std::string& text);

// Instantiates a scene template under a holder object and runs its scope.
class ISceneContextRunner {
 public:
  virtual ~ISceneContextRunner() = default;
  virtual SceneContext* Run(const SceneContextData& data, engine::GameObject& holder) = 0;
};

// Lets go of loaded assets nothing references any more (textures, fonts).
class IUnusedAssetsReleaser {
 public:
  virtual ~IUnusedAssetsReleaser() = default;
  virtual void ReleaseUnusedAssets() = 0;
};

class ContextSwitcherCtorModel {
 public:
  ContextSwitcherCtorModel(std::vector<SceneContextData> sceneContextDatas, bool isDebugDelay, bool isDirectActivation,
                           ESceneType activationScene, engine::GameObject* contextTransform);
  bool IsDebugDelay() const { return _isDebugDelay; }
  bool IsDirectActivation() const { return _isDirectActivation; }
  void SetIsDirectActivation(bool v) { _isDirectActivation = v; }
  ESceneType ActivationScene() const { return _activationScene; }
  engine::GameObject* ContextTransform() const { return _contextTransform.Get(); }
  const std::vector<SceneContextData>& SceneContextDatas() const { return _sceneContextDatas; }

 private:
  std::vector<SceneContextData> _sceneContextDatas;
  bool _isDebugDelay;
  bool _isDirectActivation;
  ESceneType _activationScene;
  engine::WeakRef<engine::GameObject> _contextTransform;
};

class IContextSwitcherController {
 public:
  virtual ~IContextSwitcherController() = default;
  engine::Event<> OnBeforeSwitch;
  engine::Event<> OnAlmostSwitch;
  engine::Event<float> OnAfterSwitch;
  virtual ESceneType PreviousScene() const = 0;
  virtual ESceneType CurrentScene() const = 0;
  virtual ESceneType NextScene() const = 0;
  virtual void Activate(ESceneType sceneType) = 0;
};

class GlobalContextSwitcherController : public IContextSwitcherController,
                                        public engine::IDisposable,
                                        public ICommonInitializable,
                                        public ICameraBlocker,
                                        public ITouchBlocker {
 public:
  GlobalContextSwitcherController(ICurtainsController& curtains, contracts::ICommonAudioController& audio,
                                  IFiberProjectManager& fibers, ContextSwitcherCtorModel model,
                                  IDateTimeProvider& clock, engine::Scene& scene, ISceneContextRunner& runner,
                                  IUnusedAssetsReleaser* assets = nullptr);

  ESceneType PreviousScene() const override { return _previousScene; }
  ESceneType CurrentScene() const override { return _currentScene; }
  ESceneType NextScene() const override { return _nextScene; }
  void Activate(ESceneType sceneType) override;

  bool IsBlockCamera() const override { return _isBlockCamera; }
  bool IsBlockTouch() const override { return _isBlockTouch; }
  void Initialize() override;
  void Dispose() override;

  // The scope of the scene shown (the first scene's too); nullptr between teardown and build.
  SceneContext* CurrentSceneContext() const;

 private:
  void OnCurtainsFinished();
  Routine ActivationRoutine(ESceneType sceneType);
  Routine ResourceRoutine();

  ICurtainsController& _curtains;
  contracts::ICommonAudioController& _audio;
  IFiberProjectManager& _fibers;
  ContextSwitcherCtorModel _model;
  IDateTimeProvider& _clock;
  engine::Scene& _scene;
  ISceneContextRunner& _runner;
  IUnusedAssetsReleaser* _assets;

  ESceneType _previousScene = ESceneType::Preloader;
  ESceneType _currentScene = ESceneType::None;
  ESceneType _nextScene = ESceneType::None;
  bool _isBlockCamera = false;
  bool _isBlockTouch = false;
  bool _waitingForOpen = false;
  bool _waitingForClose = false;
  engine::WeakRef<engine::GameObject> _currentHolder;
  std::map<ESceneType, SceneContextData> _templates;
  engine::DateTime _switchStartTime;
  engine::WeakRef<SceneContext> _currentSceneScope;
  engine::Subscription _curtainsSub;
};

// Something in a scene scope that lets go of scene objects when a switch begins.
class IUnloaded {
 public:
  virtual ~IUnloaded() = default;
  virtual void Unload() = 0;
};

class UnloadController : public engine::IDisposable {
 public:
  UnloadController(std::vector<IUnloaded*> unloaded, IContextSwitcherController& switcher);
  void Dispose() override { _sub.Reset(); }

 private:
  std::vector<IUnloaded*> _unloaded;
  engine::Subscription _sub;
};

}  // namespace app
