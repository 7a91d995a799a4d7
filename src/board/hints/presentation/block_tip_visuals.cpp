/*
 * Plays the move hint: pooled copies of the blocks are built from sprites, then the main block
 * slides along its swipe while the copies follow and the second blocks pulse. A hint is one fiber,
 * which builds the copies one after another, waits for the sprites of each, and then loops until
 * stopped. Sprite answers may come late, so each build remembers the run it belongs to, and
 * StopTip raises the run number to make older answers harmless. Starting a hint stops the previous
 * one first, and finished copies go back to the pool in StopTip.
 */
#include "board/hints/presentation/block_tip_visuals.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "board/hints/presentation/block_tip_visual_data.h"
#include "board/model/block_model.h"
#include "board/ports/core_audio.h"
#include "board/ports/level_view.h"
#include "board/presentation/views/block_view.h"
#include "economy/reward_ui/reward_visuals.h"
#include "engine/core/log.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/template_library.h"

namespace board {

// ---- the copy ----

void BlockTipPoolableVisualEffect::Bind(std::vector<std::string> tipSprites, std::string defaultSortingLayer,
                                        LayerResolver layers) {
  // Only names are stored here; the child objects are looked up on first use. Clearing `_bound`
  // makes the next TipSprites call search again with the new names.
  _tipSpriteNames = std::move(tipSprites);
  _bound = false;
  _defaultSortingLayer = std::move(defaultSortingLayer);
  _layers = std::move(layers);
}

engine::SortingGroup* BlockTipPoolableVisualEffect::Group() const {
  return Owner().GetComponent<engine::SortingGroup>();
}

// Finds the named children once and keeps the renderers. A renderer's position in this list is the
// slot number AddSprite takes.
const std::vector<engine::SpriteRenderer*>& BlockTipPoolableVisualEffect::TipSprites() {
  if (_bound) return _tipSprites;
  // Set before the search, so a missing child is logged once and not again at each call.
  _bound = true;
  _tipSprites.clear();
  for (const std::string& name : _tipSpriteNames) {
    engine::GameObject* child = Owner().Find(name);
    engine::SpriteRenderer* renderer = child ? child->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!renderer) {
      engine::Log::Error("BlockTipPoolableVisualEffect: '" + Owner().Name() + "' has no child '" + name +
                         "' with a Sprite; the slots from there on are left out");
      // Stopping keeps slots equal to positions in the name list: with a, b, c and no b, going on
      // would put c in slot 1 instead of 2.
      break;
    }
    _tipSprites.push_back(renderer);
  }
  return _tipSprites;
}

// x and y are world coordinates, while z is the object's local z. SetPosition writes only x and y,
// so a z passed there is dropped.
engine::Vec3 BlockTipPoolableVisualEffect::Position() const {
  const engine::Vec2 p = Owner().WorldPosition();
  return {p.x, p.y, Owner().GetTransform().localPosition.z};
}

void BlockTipPoolableVisualEffect::SetPosition(engine::Vec3 position) {
  Owner().SetWorldPosition({position.x, position.y});
}

engine::Vec3 BlockTipPoolableVisualEffect::Scale() const { return Owner().GetTransform().localScale; }

void BlockTipPoolableVisualEffect::SetScale(engine::Vec3 scale) { Owner().GetTransform().localScale = scale; }

// Clears what an earlier hint left on a pooled copy: sprites, active slots and sorting layer. It
// must run before AddSprite and SetLayerName, or it would wipe out what they set.
void BlockTipPoolableVisualEffect::ResetAddSprite() {
  for (engine::SpriteRenderer* renderer : TipSprites()) {
    renderer->SetSprite({});
    renderer->Owner().SetActive(false);
  }
  SetLayerName(_defaultSortingLayer);
}

void BlockTipPoolableVisualEffect::AddSprite(const std::string& sprite, std::int32_t index) {
  // This call to TipSprites also fills `_tipSprites`, which is indexed directly below.
  if (index < 0 || index >= static_cast<std::int32_t>(TipSprites().size())) {
    engine::Log::Warning("BlockTipPoolableVisualEffect: no renderer for layer slot " + std::to_string(index) +
                         "; the copy shows the block without it");
    return;
  }
  engine::SpriteRenderer& renderer = *_tipSprites[static_cast<std::size_t>(index)];
  // The slot doubles as the sorting order, so a higher layer of the block is drawn over a lower
  // one.
  renderer.SetSortingOrder(index);
  renderer.Owner().SetActive(true);
  renderer.SetSprite(sprite);
}

// A copy without a sorting group is left alone silently, while an unknown layer name is logged and
// the current layer stays.
void BlockTipPoolableVisualEffect::SetLayerName(const std::string& layer) {
  engine::SortingGroup* group = Group();
  if (!group) return;
  std::optional<int> value = _layers ? _layers(layer) : std::nullopt;
  if (!value) {
    engine::Log::Warning("BlockTipPoolableVisualEffect: no sorting layer \"" + layer + "\"");
    return;
  }
  group->SetSortingLayer(*value);
}

// Gives the copy back through the pool's hook and does not destroy it; without a hook nothing
// happens.
void BlockTipPoolableVisualEffect::Dispose() {
  if (_returnToPool) _returnToPool();
}

// The registered factory and the layer lookup both keep a reference to `templates`, so it must
// outlive the components made here. The layer name is looked up when it is used, not at
// registration.
void RegisterBlockTipVisualComponents(engine::TemplateLibrary& templates) {
  templates.RegisterComponent(
      "BlockTipPoolableVisualEffect",
      [&templates](engine::GameObject& obj, const engine::TemplateProperties& p) -> engine::Component& {
        auto& effect = obj.AddComponent<BlockTipPoolableVisualEffect>();
        std::vector<std::string> sprites;
        std::stringstream names(p.GetString("sprites"));
        for (std::string name; std::getline(names, name, ',');) {
          const auto first = name.find_first_not_of(' ');
          // Spaces around a name are trimmed and blank entries dropped, so "a, , b" gives a in
          // slot 0 and b in slot 1; a blank does not reserve a slot.
          if (first != std::string::npos) sprites.push_back(name.substr(first, name.find_last_not_of(' ') - first + 1));
        }
        effect.Bind(std::move(sprites), p.GetString("defaultSortingLayer", "Effects"),
                    [&templates](const std::string& name) { return templates.SortingLayers().ByName(name); });
        return effect;
      });
}

// ---- the pool ----

BlockTipVisualEffectFactory::BlockTipVisualEffectFactory(engine::TemplateLibrary& templates, engine::Scene& scene,
                                                         std::string blockTipVisualEffect) {
  engine::GameObject& root = scene.CreateObject("PoolBlockTip");
  _root = root.Weak();
  _pool = std::make_unique<app::Pool<BlockTipPoolableVisualEffect>>(
      root, engine::Prefab::FromTemplate(templates, std::move(blockTipVisualEffect)),
      std::make_shared<app::PoolConfig>(PoolCount));
}

// A template that cannot be built is logged and gives null. CreateEffect passes the null on, and
// the hint runs without that copy.
IBlockTipVisualEffect* BlockTipVisualEffectFactory::CreateTipEffect() {
  if (!_pool) return nullptr;
  try {
    return _pool->Spawn();
  } catch (const engine::TemplateError& e) {
    engine::Log::Error(std::string("BlockTipVisualEffectFactory: ") + e.what());
    return nullptr;
  }
}

// The pool goes before the root object it was given, and the root is reached through a weak handle
// that is tested first, as it may already be gone.
void BlockTipVisualEffectFactory::Dispose() {
  if (_pool) _pool->Destroy();
  if (engine::GameObject* root = _root.Get()) root->Destroy();
  _root = {};
}

// ---- the hint ----

IBlockModel* BlockTipVisualController::TipBlock::Get() const {
  // A block that had no shared owner when the hint started can only be returned as the raw
  // pointer, so its owner must keep it alive. For a shared block, null means it has died or is
  // marked destroyed. The result does not extend the block's life, so it is fetched again after
  // waits.
  if (!isShared) return block;
  auto held = shared.lock();
  return held && !held->Destroyed() ? held.get() : nullptr;
}

// One copy under construction: the layers still to answer, and which have.
struct BlockTipVisualController::BuildState {
  IBlockTipVisualEffect* effect = nullptr;
  // Layers without a first answer yet; the copy is finished at zero.
  std::int32_t countdown = 0;
  std::vector<bool> answered;
  // The value of `_run` when the build began; a different current value means the hint was stopped
  // since.
  std::uint64_t run = 0;
  // Points at the controller's own flag, so it may be touched only after the controller is known
  // to be alive.
  bool* building = nullptr;
};

BlockTipVisualController::BlockTipVisualController(IBlockTipVisualEffectFactory& blockTipVisualEffectFactory,
                                                   ILevelViewController& levelViewController,
                                                   ICoreAudioController& coreAudioController,
                                                   IBlockTipVisualInfoDatabase& blockTipVisualInfoDatabase,
                                                   app::IFibersController& fibers)
    : _blockTipVisualEffectFactory(blockTipVisualEffectFactory),
      _levelViewController(levelViewController),
      _coreAudioController(coreAudioController),
      _blockTipVisualInfoDatabase(blockTipVisualInfoDatabase),
      _fibers(fibers),
      _alive(std::make_shared<BlockTipVisualController*>(this)) {}

BlockTipVisualController::~BlockTipVisualController() {
  // Pending sprite callbacks hold a weak reference to `_alive`; once it is gone they return
  // without touching the controller.
  _alive.reset();
  if (_handle) _handle->Stop();
}

void BlockTipVisualController::ScheduleTip(const BlockTipData& possibleCombination) {
  Start(possibleCombination, true);
}

void BlockTipVisualController::PlayTip(const BlockTipData& possibleCombination) { Start(possibleCombination, false); }

void BlockTipVisualController::Start(const BlockTipData& data, bool withDelay) {
  // Must come first: it returns the old copies, puts the moved view back and raises the run number
  // before the new fiber builds anything.
  StopTip();
  auto hold = [](IBlockModel* block) {
    TipBlock held;
    held.block = block;
    if (block) {
      held.shared = block->weak_from_this();
      held.isShared = !held.shared.expired();
    }
    return held;
  };
  Tip tip;
  tip.main = hold(data.MainBlock);
  tip.swipeDirection = data.SwipeDirection;
  for (IBlockModel* block : data.SecondBlocks) tip.second.push_back(hold(block));
  _handle = _fibers.StartFiber(TipRoutine(std::move(tip), withDelay));
}

float BlockTipVisualController::FrameTime() const {
  return _levelViewController.ViewRoot().GetScene().Clock().deltaTime;
}

// Takes the tip by value, so the fiber owns its block handles and does not depend on the caller's
// data staying alive across the waits.
engine::Routine BlockTipVisualController::TipRoutine(Tip tip, bool withDelay) {
  if (withDelay) co_await engine::WaitForSeconds{_blockTipVisualInfoDatabase.Before_delay()};
  _coreAudioController.PlaySound(ECoreAudio::BLOCK_TIP);

  IBlockTipVisualEffect* mainEffect = nullptr;
  if (IBlockModel* main = tip.main.Get()) {
    mainEffect = CreateEffect(*main, _mainBuilding);
    // The flag is already false if no copy was made or all layers answered at once; otherwise the
    // last first-time answer clears it.
    co_await engine::WaitWhile([this] { return _mainBuilding; });
  }
  for (const TipBlock& second : tip.second) {
    IBlockModel* block = second.Get();
    IBlockView* view = block ? _levelViewController.GetBlockView(*block) : nullptr;
    if (!view) continue;
    // Second copies are built strictly one after another, which is why a single flag can serve
    // them all.
    IBlockTipVisualEffect* effect = CreateEffect(*block, _secondBuilding);
    co_await engine::WaitWhile([this] { return _secondBuilding; });
    if (effect) _secondViews.emplace_back(view, effect);
  }

  // Fetched anew because the block may have gone during the waits above. Without a view there is
  // nothing to move, and the fiber ends; the copies built so far stay until StopTip.
  IBlockModel* main = tip.main.Get();
  IBlockView* view = main ? _levelViewController.GetBlockView(*main) : nullptr;
  if (!view) co_return;
  _movedView = view;
  _movedBlockDestroy = main->OnDestroy.Subscribe([this](IBlockModel&) { OnMovedBlockDestroy(); });
  // Saved before the first move, because StopTip puts the view back here.
  _restPosition = _levelViewController.TransformPosition(main->Position());
  const engine::Vec3 target = _levelViewController.TransformPosition(main->Position() + tip.swipeDirection);

  while (true) {
    float t = 0.0f;
    // A duration of zero or less skips this loop, so the division by it below is not reached.
    while (t < _blockTipVisualInfoDatabase.Tip_duration()) {
      // A view handed back to its pool may already draw another block.
      if (!_movedView || _movedView->Destroyed() || _movedView->BlockBase() != main) co_return;
      const float f = t / _blockTipVisualInfoDatabase.Tip_duration();
      const float move = _blockTipVisualInfoDatabase.GetMoveCurve().Evaluate(f);
      const float scale = _blockTipVisualInfoDatabase.GetScaleCurve().Evaluate(f);
      const float allScale = _blockTipVisualInfoDatabase.GetAllScaleCurve().Evaluate(f);
      // `move` runs from the rest position at 0 to the swipe target at 1: from x 2 to x 3, a value
      // of 0.5 gives 2.5. Curve values outside that range carry the block past either end.
      _movedView->SetPosition({_restPosition.x + (target.x - _restPosition.x) * move,
                               _restPosition.y + (target.y - _restPosition.y) * move,
                               _restPosition.z + (target.z - _restPosition.z) * move});
      _movedView->SetScale({scale, scale, scale});
      if (mainEffect) {
        // Read back from the view, so the copy follows what the view actually holds.
        mainEffect->SetPosition(_movedView->Position());
        mainEffect->SetScale(_movedView->Scale());
      }
      for (auto& [secondView, effect] : _secondViews) {
        // A destroyed second view is passed over and the others go on; only the loss of the moved
        // view ends the hint.
        if (secondView->Destroyed()) continue;
        secondView->SetScale({allScale, allScale, allScale});
        effect->SetScale(secondView->Scale());
      }
      t += FrameTime();
      co_await engine::NextFrame{};
    }
    co_await engine::WaitForSeconds{_blockTipVisualInfoDatabase.Between_tips_delay()};
  }
}

// Prepares one copy and requests a sprite for each layer of the block. It returns at once,
// possibly before the sprites arrive; `building` tells the fiber when each layer has answered.
IBlockTipVisualEffect* BlockTipVisualController::CreateEffect(IBlockModel& block, bool& building) {
  IBlockTipVisualEffect* effect = _blockTipVisualEffectFactory.CreateTipEffect();
  // Cleared before the null check, so a failed spawn does not leave the fiber waiting.
  building = false;
  if (!effect) return nullptr;
  effect->SetPosition(_levelViewController.TransformPosition(block.Position()));
  effect->SetScale({1.0f, 1.0f, 1.0f});
  effect->ResetAddSprite();

  // The live stack, base first: a peeled layer no longer shows on the board.
  std::vector<const IBlockModelBehaviour*> layers;
  for (const IBlockModelBehaviour* layer = &block.Current(); layer; layer = layer->Child()) layers.push_back(layer);
  std::reverse(layers.begin(), layers.end());
  engine::Log::Info(" effect CreateEffect " + std::to_string(layers.size()));

  // The sorting layer follows the type on top of the stack, while the sprites below are chosen
  // layer by layer.
  BlockTipInfoData top;
  top.BlockType = block.Current().CurrentType();
  if (auto layer = _blockTipVisualInfoDatabase.GetBlockLayer(top)) effect->SetLayerName(*layer);

  auto state = std::make_shared<BuildState>();
  state->effect = effect;
  state->countdown = static_cast<std::int32_t>(layers.size());
  state->answered.assign(layers.size(), false);
  state->run = _run;
  state->building = &building;
  // Must be set before the requests: a null answer comes inside the call, and setting the flag
  // afterwards could leave it true for good.
  building = true;
  _unfinished.push_back(state);

  std::weak_ptr<BlockTipVisualController*> alive = _alive;
  // A loader may answer twice (a placeholder, then the sprite): a slot counts once, and
  // a sprite arriving after the hint stopped is not drawn.
  auto answer = [alive, state](std::size_t layerIndex, std::int32_t slot,
                               const economy::AssetReferenceSpriteModel* sprite) {
    auto held = alive.lock();
    if (!held) return;
    BlockTipVisualController& self = **held;
    const bool current = state->run == self._run;
    // A null, default or nameless sprite draws nothing but still counts as an answer below, so one
    // failed load cannot hold up the hint.
    if (current && sprite && !sprite->IsDefault && !sprite->Sprite.empty()) {
      self.OnAddTipVisual.Raise(*state->effect);
      // Recorded once per drawn sprite, so the removals raised in StopTip match the additions
      // raised here in number.
      self._visuals.push_back(state->effect);
      state->effect->AddSprite(sprite->Sprite, slot);
    }
    // With two layers, a second answer from the same one would otherwise bring the count from 1 to
    // 0 while the other is still loading.
    if (state->answered[layerIndex]) return;
    state->answered[layerIndex] = true;
    if (--state->countdown > 0) return;
    // After a stop the list is already empty, but the copy is still queued here, so the next
    // StopTip returns it to the pool.
    std::erase(self._unfinished, state);
    self._finishedEffects.push_back(state->effect);
    if (current) *state->building = false;
  };

  auto variantOf = [](const IBlockModelBehaviour& layer) {
    return layer.CurrentType() == EBlockType::CHIP ? 0 : layer.ModuleHealth();
  };
  for (std::size_t k = 0; k < layers.size(); ++k) {
    const IBlockModelBehaviour& layer = *layers[k];
    if (k == 0) {
      BlockTipInfoData key;
      key.BlockType = layer.CurrentType();
      // Chip and bomb are filled in only for the types that show them, because GetSprite lets a
      // set bomb or chip override the block type.
      if (key.BlockType == EBlockType::CHIP || key.BlockType == EBlockType::ICETIMEBOMB) key.ChipType = layer.Chip();
      if (key.BlockType == EBlockType::BOMB) key.BombType = layer.Bomb();
      key.SpriteVariant = variantOf(layer);
      _blockTipVisualInfoDatabase.GetSprite(
          key, [answer](const economy::AssetReferenceSpriteModel* sprite) { answer(0, 0, sprite); });
    } else {
      // Upper layers take the even slots: layer 1 goes to slot 2 and layer 2 to slot 4, so a block
      // of three layers needs at least five renderers. The callback captures numbers and not the
      // layer pointer, as the layer may be gone when the sprite arrives.
      _blockTipVisualInfoDatabase.GetBGSprite(layer.CurrentType(), variantOf(layer), static_cast<std::int32_t>(2 * k),
                                              [answer, k](const economy::AssetReferenceSpriteModel* sprite,
                                                          std::int32_t slot) { answer(k, slot, sprite); });
    }
  }
  return effect;
}

// Forgets the view before stopping the fiber, so a later StopTip does not move the view of a
// destroyed block. The copies remain until that call.
void BlockTipVisualController::OnMovedBlockDestroy() {
  _movedBlockDestroy.Reset();
  _movedView = nullptr;
  if (_handle) _handle->Stop();
}

void BlockTipVisualController::StopTip() {
  if (_movedView && !_movedView->Destroyed()) _movedView->SetPosition(_restPosition);
  _movedView = nullptr;
  _movedBlockDestroy.Reset();
  // Moved out before the events are raised, so a handler that calls StopTip again finds an empty
  // list and no visual is reported twice.
  const std::vector<IBlockTipVisualEffect*> visuals = std::move(_visuals);
  _visuals.clear();
  for (IBlockTipVisualEffect* visual : visuals) OnRemoveTipVisual.Raise(*visual);
  const std::vector<IBlockTipVisualEffect*> finished = std::move(_finishedEffects);
  _finishedEffects.clear();
  for (IBlockTipVisualEffect* effect : finished) effect->Dispose();
  // A copy still waiting for a sprite shows nothing more; it goes back to its pool at
  // the first stop after its last answer.
  for (const auto& state : _unfinished) state->effect->EffectTransform().SetActive(false);
  _unfinished.clear();
  _secondViews.clear();
  _mainBuilding = _secondBuilding = false;
  // From here on, sprite answers of the stopped hint no longer match the run: they draw nothing
  // and leave the building flags of the next hint alone.
  ++_run;
  if (_handle) _handle->Stop();
  _handle.reset();
}

// Ends the fiber and drops the subscribers of both events, so a sprite answer that comes later no
// longer reaches them.
void BlockTipVisualController::Dispose() {
  if (_handle) _handle->Stop();
  _handle.reset();
  _movedBlockDestroy.Reset();
  OnAddTipVisual.Clear();
  OnRemoveTipVisual.Clear();
}

}  // namespace board
