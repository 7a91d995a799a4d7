/*
 * Builds the chain of views that draws a block, one per layer, out of pools keyed by template.
 * Initialize has to run first: it sorts the catalogue into maps by chip colour, special kind and
 * block type, and registers a pool under the same prefab that CreateView later spawns from. Create
 * then walks the model from the top layer down, finds the template of each layer, binds the view
 * to block and layer, and hangs it under the view above.
 */
#include "board/presentation/views/block_view_factory_with_pool.h"

#include "board/model/block_model.h"
#include "board/model/level_data.h"
#include "board/presentation/animation/block_animation_clips.h"
#include "board/presentation/views/poolable_block_view.h"
#include "engine/core/log.h"
#include "engine/scene/template_library.h"

namespace board {

namespace {
constexpr std::int32_t kDefaultPoolSize = 25;
}

BlockViewFactoryWithPool::BlockViewFactoryWithPool(const BlockViewDatabaseAsset& viewDatabase,
                                                   std::vector<std::shared_ptr<BlockViewBlueprintData>> blockView,
                                                   const IBlockAnimationClipProvider& animations,
                                                   IVisualEffectsFactory& effects,
                                                   app::IPoolsManager<PoolableBlockView>& poolsManager,
                                                   engine::TemplateLibrary& templates)
    : _viewDatabase(viewDatabase),
      _blockView(std::move(blockView)),
      _animations(animations),
      _effects(effects),
      _poolsManager(poolsManager),
      _templates(templates) {}

void BlockViewFactoryWithPool::Initialize() {
  for (const auto& entry : _viewDatabase.ChipViews()) {
    _chipBlueprints[entry.ChipType()] = entry.ChipView();
    _poolsManager.AddPool(entry.ChipView(),
                          entry._poolConfig ? entry._poolConfig : std::make_shared<app::PoolConfig>(kDefaultPoolSize));
  }
  for (const auto& entry : _viewDatabase.BombViews()) {
    _bombBlueprints[entry.BombType()] = entry.BombView();
    _poolsManager.AddPool(entry.BombView(),
                          entry._poolConfig ? entry._poolConfig : std::make_shared<app::PoolConfig>(kDefaultPoolSize));
  }
  // A template replaced in the map keeps its pool, which is then never used.
  auto addBlocks = [this](const std::vector<std::shared_ptr<BlockViewBlueprintData>>& list) {
    for (const auto& entry : list) {
      if (!entry) continue;
      _blockBlueprints[entry->BlockType()] = entry->BlockView();
      _poolsManager.AddPool(entry->BlockView(), entry);
    }
  };
  addBlocks(_viewDatabase.BlockViews());
  // The installers' records come second, so for a block type listed in both places their template
  // replaces the catalogue's in the map.
  addBlocks(_blockView);
}

engine::Prefab BlockViewFactoryWithPool::GetBlueprint(const IBlockModelBehaviour& model) const {
  auto find = [](const auto& map, auto key) {
    auto it = map.find(key);
    return it == map.end() ? engine::Prefab{} : it->second;
  };
  // An unknown key gives an empty prefab, which CreateView turns into null. CHIP and BOMB are
  // looked up by colour and special kind, so their block type alone does not choose the template.
  switch (model.CurrentType()) {
    case EBlockType::BOMB: return find(_bombBlueprints, model.Bomb());
    case EBlockType::CHIP: return find(_chipBlueprints, model.Chip());
    default: return find(_blockBlueprints, model.CurrentType());
  }
}

PoolableBlockView* BlockViewFactoryWithPool::CreateView(const IBlockModelBehaviour& behaviour) {
  const engine::Prefab blueprint = GetBlueprint(behaviour);
  if (!blueprint) return nullptr;
  return _poolsManager.Spawn(blueprint, {}, {}, nullptr);
}

IBlockView* BlockViewFactoryWithPool::Create(IBlockModel& block) {
  PoolableBlockView* top = CreateView(block);
  if (!top) return nullptr;
  top->Initialize(block, block.Current(), _animations, _effects);
  PoolableBlockView* above = top;
  for (IBlockModelBehaviour* layer = block.Current().Child(); layer; layer = layer->Child()) {
    PoolableBlockView* view = CreateView(*layer);
    // A layer without a template ends the chain: with ice over a box over a chip and no box
    // template, the ice view is returned alone.
    if (!view) break;
    view->Initialize(block, *layer, _animations, _effects);
    above->AttachView(*view);
    // Cleared after AttachView has set the parent, because a local position is relative to it; the
    // lower view then sits right on that parent.
    view->Owner().GetTransform().localPosition = {};
    above = view;
  }
  return top;
}

engine::GameObject* BlockViewFactoryWithPool::CreateCustomView(const std::string& templateName,
                                                               engine::GameObject& parent) {
  // A TemplateError becomes a logged null here, while other exceptions reach the caller.
  try {
    return &_templates.Instantiate(templateName, parent);
  } catch (const engine::TemplateError& e) {
    engine::Log::Error(std::string("BlockViewFactoryWithPool: ") + e.what());
    return nullptr;
  }
}

}  // namespace board
