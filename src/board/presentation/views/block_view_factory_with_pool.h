#pragma once
// The block view catalogue (templates by chip colour, special kind and block type, with
// pool sizes) and the factory that fills the pools before a level loads and makes the
// chain of views of a block, one per layer, from the top layer down.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/initialization.h"
#include "app/pools.h"
#include "board/model/block_type.h"
#include "board/model/level_loading.h"
#include "board/presentation/views/block_view_factory.h"
#include "engine/core/load_result.h"
#include "engine/scene/prefab.h"

namespace engine {
class TemplateLibrary;
}

namespace board {

class IBlockAnimationClipProvider;
class IBlockModelBehaviour;
class IVisualEffectsFactory;
class PoolableBlockView;

struct ChipViewBlueprintData {
  EChipType _chipType = EChipType::NONE;
  engine::Prefab _chipView;
  std::shared_ptr<app::PoolConfig> _poolConfig;  // none: 25
  EChipType ChipType() const { return _chipType; }
  const engine::Prefab& ChipView() const { return _chipView; }
};

struct BombViewBlueprintData {
  EBombType _bombType = EBombType::NONE;
  engine::Prefab _bombView;
  std::shared_ptr<app::PoolConfig> _poolConfig;  // none: 25
  EBombType BombType() const { return _bombType; }
  const engine::Prefab& BombView() const { return _bombView; }
};

class BlockViewBlueprintData : public app::IPoolConfig {
 public:
  EBlockType _blockType = EBlockType::CHIP;
  engine::Prefab _blockView;
  std::int32_t _count = 0;

  EBlockType BlockType() const { return _blockType; }
  const engine::Prefab& BlockView() const { return _blockView; }
  std::int32_t Count() const override { return _count; }
  void SetCount(std::int32_t count) override { _count = count; }
};

struct BlockViewDatabaseAsset {
  std::vector<ChipViewBlueprintData> _chipViews;
  std::vector<BombViewBlueprintData> _bombViews;
  std::vector<std::shared_ptr<BlockViewBlueprintData>> _blockViews;
  float _delaySelectBlockTime = 0.3f;

  const std::vector<ChipViewBlueprintData>& ChipViews() const { return _chipViews; }
  const std::vector<BombViewBlueprintData>& BombViews() const { return _bombViews; }
  const std::vector<std::shared_ptr<BlockViewBlueprintData>>& BlockViews() const { return _blockViews; }
  float DelaySelectBlockTime() const { return _delaySelectBlockTime; }
};

// The catalogue under the key "BlockViewDatabaseAsset": templates by name of `templates`,
// each checked to exist and parse.
engine::Result<BlockViewDatabaseAsset> ParseBlockViewDatabase(const std::string& text, const std::string& source,
                                                              engine::TemplateLibrary& templates);

// Every template's views are made when the level scene starts, before any level loads, and
// serve every level played in the scene.
class BlockViewFactoryWithPool : public IBlockViewFactory, public app::IOrderedInitializable {
 public:
  // `blockView`: the records mechanic installers bound, in binding order.
  BlockViewFactoryWithPool(const BlockViewDatabaseAsset& viewDatabase,
                           std::vector<std::shared_ptr<BlockViewBlueprintData>> blockView,
                           const IBlockAnimationClipProvider& animations, IVisualEffectsFactory& effects,
                           app::IPoolsManager<PoolableBlockView>& poolsManager, engine::TemplateLibrary& templates);

  IBlockView* Create(IBlockModel& block) override;
  engine::GameObject* CreateCustomView(const std::string& templateName, engine::GameObject& parent) override;

  app::EInitializationOrder InitializationOrder() const override { return app::EInitializationOrder::BeforePool; }
  void Initialize() override;

  // The template of a layer (a block answers for its top layer); null when none.
  engine::Prefab GetBlueprint(const IBlockModelBehaviour& model) const;

 private:
  PoolableBlockView* CreateView(const IBlockModelBehaviour& behaviour);

  const BlockViewDatabaseAsset& _viewDatabase;
  std::vector<std::shared_ptr<BlockViewBlueprintData>> _blockView;
  const IBlockAnimationClipProvider& _animations;
  IVisualEffectsFactory& _effects;
  app::IPoolsManager<PoolableBlockView>& _poolsManager;
  engine::TemplateLibrary& _templates;
  std::map<EChipType, engine::Prefab> _chipBlueprints;
  std::map<EBombType, engine::Prefab> _bombBlueprints;
  std::map<EBlockType, engine::Prefab> _blockBlueprints;
};

}  // namespace board
