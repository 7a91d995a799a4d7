#pragma once
// The pooled view of one block layer, its clip component for template parts, and the
// idle components a template may carry.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/pools.h"
#include "board/presentation/views/block_view.h"
#include "engine/anim/clip.h"
#include "engine/core/event.h"

namespace engine {
class ParticleSystem;
class SkeletonAnimation;
class SortingGroup;
class SpriteRenderer;
class TemplateLibrary;
class TemplateProperties;
}  // namespace engine

namespace board {

class PoolableVisualEffect;

// Parts of a template that run clips of their own.
class PoolableChildView : public engine::Behaviour {
 public:
  engine::ClipPlayer* _animation = nullptr;

  // Plays the clip from `time` (normalised: 0 start, 1 end).
  void PlayAnimation(const std::string& animationName, float time);
  bool IsChildPlayingAnimation() const;
  float GetAnimationTime(const std::string& animationName) const;
};

class IdleBlockView : public engine::Behaviour {
 public:
  engine::ClipPlayer* _blockIdleAnimation = nullptr;
  engine::SkeletonAnimation* _skeletonIdleAnimation = nullptr;
  std::string nameIdleAnim;
  std::vector<engine::ParticleSystem*> _particleSystem;

  virtual void RunIdle();
  virtual void StopIdle();
};

// Plays its idle once after a random wait, again and again, from the engine's own
// (unseeded) random source, so idles never change a level's course.
class RandomOneIdleBlockView : public IdleBlockView {
 public:
  float _minTimeIdle = 0.0f;
  float _maxTimeIdle = 5.0f;
  float _timeRunIdle = -1.0f;

  void RunIdle() override;
  void StopIdle() override;
  void Update(float deltaTime) override;

 private:
  void DrawDelay();
};

class PoolableBlockView : public engine::Behaviour,
                          public IBlockView,
                          public app::IPoolable<PoolableBlockView>,
                          public engine::IClipValueTarget {
 public:
  static constexpr std::int32_t OrderBetweenY = 100;
  enum class WaiteAnimation : std::int32_t { Not = 0, Need = 1, Run = 2 };
  enum class LockOrder : std::int32_t { Not = 0, Anim = 1, Init = 2 };

  // Designer fields (templates set them; tests may too).
  std::vector<std::pair<EBlockAnimationType, std::string>> _animationsBase;
  engine::GameObject* _viewRoot = nullptr;
  engine::GameObject* _childRoot = nullptr;
  engine::ClipPlayer* _blockAnimation = nullptr;
  engine::SortingGroup* _sortingGroup = nullptr;
  std::vector<engine::SpriteRenderer*> _spriteRenderers;
  bool _lockIdleAnimation = false;
  bool _lockAnimation = false;
  IdleBlockView* _idleBlockView = nullptr;
  // The sorting layer SetLayerChipShake(true) lifts the view to.
  std::int32_t _chipShakeSortingLayer = 0;
  // The wanted opacity of this view and of the views hung below it. A clip drives it as the
  // custom value "_alpha", so a fade of the top view fades the whole stack.
  float _alpha = 1.0f;

  engine::Event<IBlockView&> OnInitialized;
  engine::Event<> OnForceStopEffects;
  // Each block animation asked of this view (or passed down to it), before it plays: the
  // companions that time clips of their own hear it.
  engine::Event<EBlockAnimationType> OnAnimationRequested;

  // IBlockView
  IBlockModel* BlockBase() const override { return _blockBase; }
  IBlockModelBehaviour* Behaviour() const override { return _behaviour; }
  IVisualEffectsFactory* Effects() const override { return _effects; }
  engine::Vec3 Position() const override;
  void SetPosition(engine::Vec3 position) override;
  engine::Transform& GetTransform() override { return Owner().GetTransform(); }
  engine::GameObject& Object() const override { return Owner(); }
  engine::Vec3 Rotation() const override { return Owner().GetTransform().localEulerAngles; }
  void SetRotation(engine::Vec3 rotation) override { Owner().GetTransform().localEulerAngles = rotation; }
  engine::Vec3 Scale() const override { return Owner().GetTransform().localScale; }
  void SetScale(engine::Vec3 scale) override { Owner().GetTransform().localScale = scale; }
  void SetColor(engine::Color color) override;
  engine::Vec3 RotationRoot() const override;
  void SetRotationRoot(engine::Vec3 rotation) override;
  std::int32_t SortingLayerID() const override;
  void SetSortingLayerID(std::int32_t layer) override;
  void SetDopOrder(std::int32_t addOrder, bool lockanim) override;
  bool Destroyed() const override { return _destroyed; }
  void Initialize(IBlockModel& model, IBlockModelBehaviour& behaviour, const IBlockAnimationClipProvider& animations,
                  IVisualEffectsFactory& effects) override;
  bool Visible() const override { return Owner().ActiveSelf(); }
  void SetVisible(bool visible) override;
  void AttachView(PoolableBlockView& view) override;
  void SetParent(engine::GameObject* parent) override { Owner().SetParent(parent, true); }
  void FadeAnimation(bool outAnimation) override;
  engine::ClipPlayer* LastRunAnimation() const override { return _lastRunAnimation; }
  engine::ClipPlayer* StopAndPlayAnimation(EBlockAnimationType anim, float animationSpeed, bool waitDestroy) override;
  engine::ClipPlayer* StopAndPlayCustomAnimation(const std::string& anim, float animationSpeed,
                                                 bool waitDestroy) override;
  PoolableBlockView* GetPoolableBlockViewForBehaviour(const IBlockModelBehaviour& behaviour) override;
  void StopEffects() override { OnForceStopEffects.Raise(); }
  void PlayChipShake(bool stop) override;
  void SetLayerChipShake(bool on) override;

  // IClipValueTarget: "_alpha".
  bool SetClipValue(std::string_view name, float value) override;
  std::optional<float> GetClipValue(std::string_view name) const override;

  // IPoolable
  void InitPool(std::function<void()> callbackreturnpool) override {
    _callbackreturnpool = std::move(callbackreturnpool);
  }
  void OnLoadedFromPool() override;
  void OnSendInPool() override;

  static std::int32_t PositionToOrder(engine::Vec3 position);
  void ChangePostion();
  // The alpha of this view and of the layer views attached below it; a view attached later
  // takes it on.
  void SetAlpha(float a);
  void ResetColor();
  void SetWaiteLastRunAnimation(engine::ClipPlayer* anim);
  void AddEffectSwap(EBlockAnimationType anim);
  void StopIdleView();
  // The idle again, as a binding starts it (nothing while a layer above covers this one).
  void RunIdleView() { RestartIdle(); }
  // Seconds of the clip this view plays for `anim`; -1 when it has none.
  float ClipLength(EBlockAnimationType anim);
  // Back to the pool at once.
  void Destroy();
  // Forgets the swap trail (left as it is) and every listener of OnForceStopEffects, then
  // disposes of `disposable`.
  void Dispose(engine::IDisposable& disposable);

  PoolableBlockView* AttachedView() const { return _attachView; }
  WaiteAnimation WaiteState() const { return _waiteAnimation; }
  LockOrder OrderLock() const { return _lockOrder; }
  std::int32_t SortingOrder() const;
  bool HasClip(EBlockAnimationType anim) const { return _animationsType.Find(anim) != nullptr; }
  PoolableVisualEffect* SwapEffect() const { return _moveEffectSwap; }

  void Update(float deltaTime) override;

  // Child paths a template names; resolved once the whole tree exists.
  struct Paths {
    std::string viewRoot = "ViewRoot";
    std::string childRoot;
    std::string animation;  // "" : the view's own object
    std::vector<std::string> spriteRenderers;
    std::string idle;  // an object carrying an IdleBlockView, "" : none
    std::string templateName;
  };
  void SetPaths(Paths paths) { _paths = std::move(paths); }
  // Resolves the template's paths (once); a missing child is logged and left empty.
  void BindTemplate();

 protected:
  void OnEnable() override;
  // The opacity just given to this view's sprites, for parts of a derived view drawn
  // without them (a label), which must fade and come back with the rest.
  virtual void OnOpacity(std::uint8_t /*alpha*/) {}

 private:
  void Subscribe(IBlockModel& model);
  void Unsubscribe();
  void RestartIdle();
  void OnModelDestroyed();
  bool PassesDown() const;
  bool TopLayerIsMine() const;
  void ReturnToPool();
  void ApplyOrder(std::int32_t order);
  template <typename F>
  void ForChain(F&& f) {
    for (PoolableBlockView* v = this; v; v = v->_attachView) f(*v);
  }

  IBlockModel* _blockBase = nullptr;
  IBlockModelBehaviour* _behaviour = nullptr;
  IVisualEffectsFactory* _effects = nullptr;
  // The clip each kind plays: a table by kind, read at every clip a block plays. Made at
  // the view's first block (most spare views of a pool never show one) and kept while
  // its clip provider stays.
  class ClipNames {
   public:
    void Clear() {
      if (_table) _table->has.fill(false);
    }
    // The first name given for a kind stays.
    void Add(EBlockAnimationType kind, const std::string& name) {
      const auto i = static_cast<std::size_t>(kind);
      if (i >= kKinds) return;
      if (!_table) _table = std::make_unique<Table>();
      if (_table->has[i]) return;
      _table->names[i] = name;
      _table->has[i] = true;
    }
    const std::string* Find(EBlockAnimationType kind) const {
      const auto i = static_cast<std::size_t>(kind);
      return _table && i < kKinds && _table->has[i] ? &_table->names[i] : nullptr;
    }

   private:
    static constexpr std::size_t kKinds = kBlockAnimationTypeCount;
    struct Table {
      std::array<std::string, kKinds> names;
      std::array<bool, kKinds> has{};
    };
    std::unique_ptr<Table> _table;
  };
  ClipNames _animationsType;
  // The provider `_animationsType` was made with.
  const IBlockAnimationClipProvider* _animationsOf = nullptr;
  bool _destroyed = false;
  bool _beheviourRemove = false;
  std::int32_t _baseSortingLayerID = -1;
  bool _baseRecorded = false;
  float _setAlpha = 1.0f;
  std::function<void()> _callbackreturnpool;
  PoolableBlockView* _attachView = nullptr;
  PoolableVisualEffect* _moveEffectSwap = nullptr;
  bool _fadeOut = false;
  engine::ClipPlayer* _lastRunAnimation = nullptr;
  WaiteAnimation _waiteAnimation = WaiteAnimation::Not;
  LockOrder _lockOrder = LockOrder::Not;
  std::vector<engine::Subscription> _modelSubscriptions;
  Paths _paths;
  bool _bound = false;
};

// "PoolableBlockView" ("viewRoot", "childRoot", "animation", "spriteRenderers", "idle": child
// paths; "animations": "KIND=Clip, ..."; "lockIdleAnimation", "lockAnimation"),
// "PoolableChildView" ("animation"), "IdleBlockView" and "RandomOneIdleBlockView"
// ("idleAnimation"; "minTimeIdle", "maxTimeIdle"). The clip player, skeleton and particle
// systems a component uses sit on its own object, listed before it.
// `chipShakeLayer` is the sorting layer of a chip lifted for the rainbow.
void RegisterBlockViewComponents(engine::TemplateLibrary& templates, std::int32_t chipShakeLayer);
// Reads the "PoolableBlockView" properties into a view (or a view derived from it that a
// feature registers under its own name).
void ReadPoolableBlockView(PoolableBlockView& view, engine::GameObject& obj, const engine::TemplateProperties& p,
                           std::int32_t chipShakeLayer);

}  // namespace board
