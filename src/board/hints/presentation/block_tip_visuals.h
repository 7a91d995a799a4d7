#pragma once
// The visible move hint. After a delay it plays the hint sound, draws a copy of every
// hinted block on top of the board (built from the sprites of the block's layers, on a
// sorting layer chosen by the block's type), then, pass after pass until stopped, slides
// the block to move a little toward its target and back while pulsing it, and pulses the
// other hinted blocks. It changes no board data: it moves and scales block views only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/fibers.h"
#include "app/pools.h"
#include "board/hints/block_tip_analyzer.h"
#include "board/hints/block_tip_visual_controller.h"
#include "board/model/level_loading.h"
#include "engine/core/event.h"
#include "engine/scene/scene.h"

namespace engine {
class SortingGroup;
class SpriteRenderer;
class TemplateLibrary;
}  // namespace engine

namespace board {

class ICoreAudioController;
class IBlockTipVisualInfoDatabase;
class IBlockView;
class ILevelViewController;

class IBlockTipVisualEffect : public engine::IDisposable {
 public:
  // World position of the copy.
  virtual engine::Vec3 Position() const = 0;
  virtual void SetPosition(engine::Vec3 position) = 0;
  // Local scale of the copy.
  virtual engine::Vec3 Scale() const = 0;
  virtual void SetScale(engine::Vec3 scale) = 0;
  // For listeners that hang views on the copy.
  virtual engine::GameObject& EffectTransform() const = 0;
  // Every renderer loses its sprite and hides; the copy goes back to its default layer.
  virtual void ResetAddSprite() = 0;
  // Renderer `index` draws the sprite at sorting order `index` within the copy.
  virtual void AddSprite(const std::string& sprite, std::int32_t index) = 0;
  virtual void SetLayerName(const std::string& layer) = 0;
};

// One pooled copy of a block. Template component "BlockTipPoolableVisualEffect":
// "sprites" lists the children whose Sprite draws slot 0, 1, 2 ... (comma separated);
// "defaultSortingLayer" names the layer used when the block type names none. The
// object carries a SortingGroup.
class BlockTipPoolableVisualEffect : public engine::Behaviour,
                                     public IBlockTipVisualEffect,
                                     public app::IPoolable<BlockTipPoolableVisualEffect> {
 public:
  using LayerResolver = std::function<std::optional<int>(const std::string&)>;
  // The renderers are found by their children's names at first use (the children are
  // made after the component).
  void Bind(std::vector<std::string> tipSprites, std::string defaultSortingLayer, LayerResolver layers);

  engine::Vec3 Position() const override;
  void SetPosition(engine::Vec3 position) override;
  engine::Vec3 Scale() const override;
  void SetScale(engine::Vec3 scale) override;
  engine::GameObject& EffectTransform() const override { return Owner(); }
  void ResetAddSprite() override;
  // A slot beyond the template's renderers is left out, with a warning.
  void AddSprite(const std::string& sprite, std::int32_t index) override;
  // A name the sorting-layer table does not hold keeps the current layer, with a warning.
  void SetLayerName(const std::string& layer) override;
  // Back to the pool.
  void Dispose() override;

  void InitPool(std::function<void()> callbackreturnpool) override { _returnToPool = std::move(callbackreturnpool); }
  void OnLoadedFromPool() override {}
  void OnSendInPool() override {}

  const std::vector<engine::SpriteRenderer*>& TipSprites();
  engine::SortingGroup* Group() const;

 private:
  std::vector<std::string> _tipSpriteNames;
  bool _bound = false;
  std::vector<engine::SpriteRenderer*> _tipSprites;
  std::string _defaultSortingLayer;
  LayerResolver _layers;
  std::function<void()> _returnToPool;
};

void RegisterBlockTipVisualComponents(engine::TemplateLibrary& templates);

class IBlockTipVisualEffectFactory {
 public:
  virtual ~IBlockTipVisualEffectFactory() = default;
  // None when the template cannot be made.
  virtual IBlockTipVisualEffect* CreateTipEffect() = 0;
};

// Copies come from a pool of ten under the object "PoolBlockTip".
class BlockTipVisualEffectFactory : public IBlockTipVisualEffectFactory, public engine::IDisposable {
 public:
  static constexpr std::int32_t PoolCount = 10;
  BlockTipVisualEffectFactory(engine::TemplateLibrary& templates, engine::Scene& scene,
                              std::string blockTipVisualEffect);
  IBlockTipVisualEffect* CreateTipEffect() override;
  // Destroys the copies waiting in the pool and the root, and every copy under it.
  void Dispose() override;

  engine::GameObject* Root() const { return _root.Get(); }

 private:
  engine::WeakRef<engine::GameObject> _root;
  std::unique_ptr<app::Pool<BlockTipPoolableVisualEffect>> _pool;
};

class BlockTipVisualController : public IBlockTipVisualController,
                                 public ILevelLoadingStart,
                                 public engine::IDisposable {
 public:
  BlockTipVisualController(IBlockTipVisualEffectFactory& blockTipVisualEffectFactory,
                           ILevelViewController& levelViewController, ICoreAudioController& coreAudioController,
                           IBlockTipVisualInfoDatabase& blockTipVisualInfoDatabase, app::IFibersController& fibers);
  ~BlockTipVisualController() override;

  void ScheduleTip(const BlockTipData& possibleCombination) override;
  void PlayTip(const BlockTipData& possibleCombination) override;
  void StopTip() override;
  void OnLevelLoadingStart() override { StopTip(); }
  void Dispose() override;

  // While a hint animates: the view of the block to move.
  IBlockView* MovedView() const { return _movedView; }
  bool IsPlaying() const { return _handle && _handle->IsPlaying(); }

 private:
  // A hinted block, held weakly where the board shares it: a block may be destroyed
  // while the hint waits.
  struct TipBlock {
    IBlockModel* block = nullptr;
    std::weak_ptr<IBlockModel> shared;
    bool isShared = false;
    IBlockModel* Get() const;
  };
  struct Tip {
    TipBlock main;
    Vector2Int swipeDirection;
    std::vector<TipBlock> second;
  };
  struct BuildState;

  void Start(const BlockTipData& tip, bool withDelay);
  engine::Routine TipRoutine(Tip tip, bool withDelay);
  // Builds the copy of `block`; `building` is cleared when every layer has been answered.
  IBlockTipVisualEffect* CreateEffect(IBlockModel& block, bool& building);
  void OnMovedBlockDestroy();
  float FrameTime() const;

  IBlockTipVisualEffectFactory& _blockTipVisualEffectFactory;
  ILevelViewController& _levelViewController;
  ICoreAudioController& _coreAudioController;
  IBlockTipVisualInfoDatabase& _blockTipVisualInfoDatabase;
  app::IFibersController& _fibers;

  std::shared_ptr<app::IFiberHandle> _handle;
  IBlockView* _movedView = nullptr;
  engine::Vec3 _restPosition;
  engine::Subscription _movedBlockDestroy;
  // One entry per sprite put on a copy.
  std::vector<IBlockTipVisualEffect*> _visuals;
  // Copies whose every layer has been answered.
  std::vector<IBlockTipVisualEffect*> _finishedEffects;
  // Per run: whether the main copy is still being built, and the pulsed views.
  bool _mainBuilding = false;
  bool _secondBuilding = false;
  std::vector<std::pair<IBlockView*, IBlockTipVisualEffect*>> _secondViews;
  // Copies of this run still waiting for a sprite answer.
  std::vector<std::shared_ptr<BuildState>> _unfinished;
  // Late sprite answers check it: the controller may be gone.
  std::shared_ptr<BlockTipVisualController*> _alive;
  // Bumped at every stop, so a late answer of an earlier run wakes no routine.
  std::uint64_t _run = 0;
};

}  // namespace board
