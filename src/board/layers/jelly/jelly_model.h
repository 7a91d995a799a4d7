#pragma once
// Jelly under the blocks: the level's jelly cells with their hit points, the builder that
// lays them from the level file, and the rule by which a cell loses a point when the chip
// or special standing on it is destroyed or fires, at most once per cell in one blast.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "board/mechanics/board_layer_models.h"
#include "board/model/level_loading.h"
#include "board/model/level_model_builders.h"
#include "engine/core/event.h"

namespace board {

class IBlockDamageController;
class IInteractionContext;
class ISoftTutorialDataController;
class StartExplosionData;
struct BlockDamageInfo;

class JellyModel : public IJellyModel {
 public:
  JellyModel(Vector2Int position, std::int32_t hp) : _position(position), _hp(hp) {}
  Vector2Int Position() const override { return _position; }
  void SetPosition(Vector2Int position) { _position = position; }
  std::int32_t Hp() const override { return _hp; }
  void SetHp(std::int32_t hp) { _hp = hp; }

 private:
  Vector2Int _position;
  std::int32_t _hp;
};

class JellyLevelDataModel : public IJellyLevelDataModel, public ILevelLoaderClearData {
 public:
  std::int32_t GetJelly(Vector2Int cell) const override;
  // Stores `health` as it comes (no clamping) and always raises OnJellyChange.
  void SetJelly(Vector2Int cell, std::int32_t health, bool damage) override;
  // In the order the cells were first laid.
  std::vector<const IJellyModel*> AllData() const override;
  // Forgets every cell without a word: the next level lays its own.
  void Clear() override;

 private:
  std::vector<std::unique_ptr<JellyModel>> _models;
  std::unordered_map<Vector2Int, JellyModel*> _data;
};

class JellyLevelModelBuilder : public ILevelModelBuilder {
 public:
  // Without a tutorial service no tutorial is asked for.
  JellyLevelModelBuilder(IJellyLevelDataModel& jelly, ISoftTutorialDataController* softTutorialController)
      : _jelly(jelly), _softTutorialController(softTutorialController) {}
  // Lays the cells in list order (a cell listed twice keeps the later health); adds no blocks.
  BlockList Build(const LevelData& data) override;

 private:
  IJellyLevelDataModel& _jelly;
  ISoftTutorialDataController* _softTutorialController;
};

class IJellyController {
 public:
  virtual ~IJellyController() = default;
};

class JellyController : public IJellyController, public engine::IDisposable {
 public:
  JellyController(IJellyLevelDataModel& jellyLevelDataModel, IBlockDamageController& damageController,
                  IInteractionContext& interactionContext);
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void OnBlocksExplodeStart(const std::shared_ptr<StartExplosionData>& explosion, bool start);
  void OnBlockDamage(IBlockModel& block, const BlockDamageInfo& damageInfo);
  void OnActivationDamage(const std::shared_ptr<StartExplosionData>& explosion, IBlockModel& block);

  IJellyLevelDataModel& _jellyLevelDataModel;
  // The cells that already lost a point in each running blast. The key keeps its blast
  // alive, so a finished blast's address cannot come back as another's.
  std::unordered_map<std::shared_ptr<StartExplosionData>, std::unordered_set<Vector2Int>> _oneDamage;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace board
