/*
 * Reads the scene settings and moves the game from one scene to another behind the curtains.
 * Activate records the target and closes the curtains; their finish event leads to
 * OnCurtainsFinished, which starts the fibers that tear down the old holder and run the next
 * template. That fiber opens the curtains again, and their second finish event commits the scene
 * change and lifts the input blocks. Two waiting flags carry the switch between these callbacks,
 * so each must be set before the curtains are told to move.
 */
#include "app/scene_switching.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/record_codec.h"

namespace app {

namespace {

const codec::Record<SceneContextData>& SceneContextCodec() {
  // Built on the first call and deliberately not deleted, so references to it, such as the one the
  // switcher codec takes below, stay usable even while other statics are destroyed.
  static const auto& codec = *new auto(
      codec::Record<SceneContextData>(codec::Rules::Content)
          .Field("SceneType", &SceneContextData::SceneType, codec::Number<ESceneType>{}, codec::Presence::Required)
          .Field("SceneContext", &SceneContextData::SceneContext, codec::Text{}, codec::Presence::Required));
  return codec;
}

// A scene number past 32 bits is refused rather than wrapped onto another scene.
const codec::Record<ContextSwitcherSceneData>& ContextSwitcherSceneCodec() {
  using D = ContextSwitcherSceneData;
  static const auto& codec = *new auto(
      codec::Record<D>(codec::Rules::Content)
          .Field("_isDebugDelay", &D::_isDebugDelay)
          .Field("_sceneContexts", &D::_sceneContexts, codec::ListOf<SceneContextData>(SceneContextCodec()),
                 codec::Presence::Required)
          .Field("_isDirectActivation", &D::_isDirectActivation)
          .Field("_activationScene", &D::_activationScene, codec::Number<ESceneType>{}, codec::Presence::Required));
  return codec;
}

}  // namespace

engine::Result<ContextSwitcherSceneData> ReadContextSwitcherSceneData(const std::string& text) {
  return ContextSwitcherSceneCodec().ReadText(text);
}

ContextSwitcherCtorModel::ContextSwitcherCtorModel(std::vector<SceneContextData> sceneContextDatas, bool isDebugDelay,
                                                   bool isDirectActivation, ESceneType activationScene,
                                                   engine::GameObject* contextTransform)
    : _sceneContextDatas(std::move(sceneContextDatas)),
      _isDebugDelay(isDebugDelay),
      _isDirectActivation(isDirectActivation),
      _activationScene(activationScene) {
  // Held weakly, so the model does not keep the first scene's object alive after a switch destroys
  // it.
  if (contextTransform) _contextTransform = contextTransform->Weak();
}

GlobalContextSwitcherController::GlobalContextSwitcherController(
    ICurtainsController& curtains, contracts::ICommonAudioController& audio, IFiberProjectManager& fibers,
    ContextSwitcherCtorModel model, IDateTimeProvider& clock, engine::Scene& scene, ISceneContextRunner& runner,
    IUnusedAssetsReleaser* assets)
    : _curtains(curtains),
      _audio(audio),
      _fibers(fibers),
      _model(std::move(model)),
      _clock(clock),
      _scene(scene),
      _runner(runner),
      _assets(assets) {
  _currentScene = _model.ActivationScene();
  // Indexes the templates by scene type, the key ActivationRoutine looks up.
  for (const auto& d : _model.SceneContextDatas()) {
    // Two scene templates of one type are a composition fault: the project scope's build stops here.
    if (!_templates.emplace(d.SceneType, d).second) {
      throw std::invalid_argument(std::string("GlobalContextSwitcherController: two templates for scene ") +
                                  SceneTypeName(d.SceneType));
    }
  }
  // Adopts the scene that was started directly, so the first switch can tear it down like a later
  // one. Its parent counts as the holder; an object without a parent is its own holder.
  if (auto* first = _model.ContextTransform()) {
    _currentHolder = first->Parent() ? first->Parent()->Weak() : first->Weak();
    if (auto* ctx = first->GetComponent<SceneContext>()) _currentSceneScope = first->Weak(ctx);
  }
  // The callback captures this, so Dispose has to drop the subscription before the controller goes
  // away.
  _curtainsSub = _curtains.OnAnimationFinish.Subscribe([this] { OnCurtainsFinished(); });
}

void GlobalContextSwitcherController::Initialize() {
  // A direct start had no curtains or switch, so subscribers are told of it here with a duration
  // of 0. The flag is then cleared, and a second call does nothing.
  if (!_model.IsDirectActivation()) return;
  OnAfterSwitch.Raise(0.0f);
  _isBlockCamera = false;
  _model.SetIsDirectActivation(false);
}

void GlobalContextSwitcherController::Dispose() { _curtainsSub.Reset(); }

SceneContext* GlobalContextSwitcherController::CurrentSceneContext() const { return _currentSceneScope.Get(); }

void GlobalContextSwitcherController::Activate(ESceneType sceneType) {
  // While the curtains move, whoever moves them, a request is dropped.
  if (_curtains.IsPlaying()) return;
  // Set before OnBeforeSwitch is raised: its subscribers already see the target in NextScene,
  // while CurrentScene still names the scene being left.
  _nextScene = sceneType;
  _switchStartTime = _clock.GetCurrentTime();
  _isBlockCamera = true;
  _isBlockTouch = true;
  OnBeforeSwitch.Raise();
  _waitingForClose = true;
  _curtains.SwitchState(ECurtainState::Close, ECurtainStatePriority::SceneSwitcher, _currentScene, _nextScene);
  _audio.PlaySound(contracts::ECommonAudio::CURTAINS_CLOSE);
}

// The event does not say which movement ended, so the flags decide. With neither set, the curtains
// were moved by someone else and nothing happens here.
void GlobalContextSwitcherController::OnCurtainsFinished() {
  if (_waitingForOpen) {
    _waitingForOpen = false;
    // Covers the whole switch, from the request through closing, teardown and build to the
    // curtains being open: a request at 10.0 s that finishes at 12.5 s reports 2.5.
    const float duration = static_cast<float>((_clock.GetCurrentTime() - _switchStartTime).TotalSeconds());
    // The scene fields move on before the event, so its subscribers read the new CurrentScene; the
    // input blocks are lifted only after they have run.
    _previousScene = _currentScene;
    _currentScene = _nextScene;
    OnAfterSwitch.Raise(duration);
    _isBlockCamera = false;
    _isBlockTouch = false;
  }
  if (_waitingForClose) {
    _waitingForClose = false;
    _fibers.StartFiber(ActivationRoutine(_nextScene));
    _fibers.StartFiber(ResourceRoutine());
  }
}

// The scene type is taken by value because the coroutine outlives the call that starts it.
Routine GlobalContextSwitcherController::ActivationRoutine(ESceneType sceneType) {
  // Teardown: the holder goes at the end of this frame, and its scope's disposables
  // run with it; the next scope is made at least one frame later.
  _currentSceneScope = {};
  if (auto* holder = _currentHolder.Get()) holder->Destroy();
  _currentHolder = {};
  co_await engine::NextFrame{};
  // The optional delay adds half a second and one more frame between teardown and build.
  if (_model.IsDebugDelay()) {
    co_await engine::WaitForSeconds{0.5f};
    co_await engine::NextFrame{};
  }
  auto it = _templates.find(sceneType);
  if (it == _templates.end()) {
    engine::Log::Error(std::string("GlobalContextSwitcherController: no template for scene ") +
                       SceneTypeName(sceneType));
    co_return;
  }
  auto& holder = _scene.CreateObject("Context Holder");
  _currentHolder = holder.Weak();
  // A null result leaves the scene reference empty, so CurrentSceneContext gives nullptr.
  if (auto* ctx = _runner.Run(it->second, holder)) _currentSceneScope = ctx->Owner().Weak(ctx);
  // Raised once the runner has returned but before the curtains are told to open; CurrentScene
  // still names the old scene at this point.
  OnAlmostSwitch.Raise();
  _waitingForOpen = true;
  _curtains.SwitchState(ECurtainState::Open, ECurtainStatePriority::SceneSwitcher, ESceneType::None, ESceneType::None);
}

Routine GlobalContextSwitcherController::ResourceRoutine() {
  if (_assets) _assets->ReleaseUnusedAssets();
  co_await engine::NextFrame{};
}

UnloadController::UnloadController(std::vector<IUnloaded*> unloaded, IContextSwitcherController& switcher)
    : _unloaded(std::move(unloaded)) {
  // Activate raises this event before it closes the curtains, so Unload runs while the old scene's
  // objects still exist, in the order of the list. The pointers are borrowed and must stay valid
  // until Dispose.
  _sub = switcher.OnBeforeSwitch.Subscribe([this] {
    for (auto* u : _unloaded) u->Unload();
  });
}

}  // namespace app
