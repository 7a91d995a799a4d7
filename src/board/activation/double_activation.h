#pragma once
// Two blocks swapped into a combination fire as one: the controller looks the pair up in the
// table of behaviours (by types and kinds, in either order) and hands it over. Two rockets or
// bombs, and two rainbows, slide together and fire one explosion of the pair's settings.

#include <optional>
#include <utility>
#include <vector>

#include "board/activation/block_activation.h"
#include "board/activation/explosion/explosion_settings.h"
#include "board/loop/interaction_context.h"
#include "board/ports/block_merge_animators.h"
#include "board/ports/level_view.h"
#include "engine/di/container.h"

namespace board {

class BoardAnnouncements;

// A behaviour and whether the pair was found in reverse order; none when nothing matched.
using DoubleActivationLookup = std::pair<IBlockDoubleActivationBehaviour*, bool>;

class IBlockDoubleActivationBehaviourStorage {
 public:
  virtual ~IBlockDoubleActivationBehaviourStorage() = default;
  // Each behaviour of the table once, in the order it was first filed.
  virtual std::vector<IBlockDoubleActivationBehaviour*> All() const = 0;
  // By types only: (A, NONE, B, NONE), then reversed.
  virtual DoubleActivationLookup Get(EBlockType blockA, EBlockType blockB) const = 0;
  // The exact pair, reversed, then with the second kind as NONE, then that reversed.
  virtual DoubleActivationLookup Get(EBlockType blockA, EBombType blockBombA, EBlockType blockB,
                                     EBombType blockBombB) const = 0;
};

class BlockDoubleActivationBehaviourStorage : public IBlockDoubleActivationBehaviourStorage,
                                              public engine::IDisposable {
 public:
  // In binding order; a later behaviour of an equal key replaces the earlier.
  explicit BlockDoubleActivationBehaviourStorage(const std::vector<IBlockDoubleActivationBehaviour*>& data);

  std::vector<IBlockDoubleActivationBehaviour*> All() const override;
  DoubleActivationLookup Get(EBlockType blockA, EBlockType blockB) const override;
  DoubleActivationLookup Get(EBlockType blockA, EBombType blockBombA, EBlockType blockB,
                             EBombType blockBombB) const override;
  void Dispose() override { _behaviours.clear(); }

 private:
  IBlockDoubleActivationBehaviour* Find(const DoubleActivationKey& key) const;

  // A short table: the pairs of the game.
  std::vector<std::pair<DoubleActivationKey, IBlockDoubleActivationBehaviour*>> _behaviours;
};

class BlockDoubleActivationController : public IBlockDoubleActivationController, public engine::IDisposable {
 public:
  // Relays OnInteracted and OnInteractedWithDelay of every behaviour of the table.
  explicit BlockDoubleActivationController(IBlockDoubleActivationBehaviourStorage& storage);

  bool TryInteract(IBlockModel& modelA, IBlockModel& modelB) override;
  void Dispose() override;

 private:
  IBlockDoubleActivationBehaviourStorage& _storage;
  engine::SubscriptionBag _relays;
};

// Two specials slide into the second one's cell and fire one explosion there. Both cells
// stay locked from the swap until the explosion's own timed locks run out. The views, the
// merge and the executor are reached at the first pair, so the table can be built early.
class AbstractTwoBombActivationBehaviour : public IBlockDoubleActivationBehaviour, public IContextClient {
 public:
  AbstractTwoBombActivationBehaviour(const IBlockExplosionDataProvider& blockExplosionDataProvider,
                                     engine::di::Lazy<ILevelViewController> levelView,
                                     engine::di::Lazy<IBlockTwoMergeAnimator> mergeAnimator,
                                     engine::di::Lazy<IBombExplosionController> bombExplosionController,
                                     IInteractionContext& interactionContext, BoardAnnouncements& announcements)
      : _dataProvider(blockExplosionDataProvider),
        _levelView(levelView),
        _mergeAnimator(mergeAnimator),
        _explosions(bombExplosionController),
        _context(interactionContext),
        _announcements(announcements) {}

  void Invoke(IBlockModel& bombA, IBlockModel& bombB, bool revert) override;
  // The pair's settings in the kinds' order, else in the reverse order; none without either.
  const ExplosionData* GetExplosionData(const IBlockModel& bombA, const IBlockModel& bombB) const;

 private:
  const IBlockExplosionDataProvider& _dataProvider;
  engine::di::Lazy<ILevelViewController> _levelView;
  engine::di::Lazy<IBlockTwoMergeAnimator> _mergeAnimator;
  engine::di::Lazy<IBombExplosionController> _explosions;
  IInteractionContext& _context;
  BoardAnnouncements& _announcements;
};

class BombBombActivationBehaviour : public AbstractTwoBombActivationBehaviour {
 public:
  using AbstractTwoBombActivationBehaviour::AbstractTwoBombActivationBehaviour;
  std::vector<DoubleActivationKey> TargetBlocks() const override {
    return {{EBlockType::BOMB, EBombType::NONE, EBlockType::BOMB, EBombType::NONE}};
  }
};

// Two rainbows send no rays: they merge and explode like two bombs.
class RainbowRainbowActivationBehaviour : public AbstractTwoBombActivationBehaviour {
 public:
  using AbstractTwoBombActivationBehaviour::AbstractTwoBombActivationBehaviour;
  std::vector<DoubleActivationKey> TargetBlocks() const override {
    return {{EBlockType::RAINBOW, EBombType::NONE, EBlockType::RAINBOW, EBombType::NONE}};
  }
};

}  // namespace board
