/*
 * Keeps the health of the jelly cells and decides when a hit costs a cell a point. The builder
 * lays cells through SetJelly with the damage flag off; JellyController later hears blasts, block
 * damage and activations and lowers a cell by one through the same call, with the flag on. Both
 * damage paths share one set of already hit cells per announced blast, so the start of a blast has
 * to arrive before its hits for the guard to work.
 */
#include "board/layers/jelly/jelly_model.h"

#include "board/layers/jelly/jelly_level_data.h"
#include "board/loop/interaction_context.h"
#include "board/model/block_damage_controller.h"
#include "board/model/goal_data_controller.h"

namespace board {

// ---- JellyLevelDataModel ----

std::int32_t JellyLevelDataModel::GetJelly(Vector2Int cell) const {
  const auto it = _data.find(cell);
  return it == _data.end() ? 0 : it->second->Hp();
}

// A known cell keeps its model, so its place in AllData stays the same. A cell brought down to 0
// is kept as well, and GetJelly then gives the same answer as for a cell never laid.
void JellyLevelDataModel::SetJelly(Vector2Int cell, std::int32_t health, bool damage) {
  JellyModel* model = nullptr;
  if (const auto it = _data.find(cell); it != _data.end()) {
    model = it->second;
    model->SetHp(health);
  } else {
    // The model lives on the heap, so the pointer kept in _data stays good when _models grows.
    model = _models.emplace_back(std::make_unique<JellyModel>(cell, health)).get();
    _data[cell] = model;
  }
  OnJellyChange.Raise(*model, damage);
}

std::vector<const IJellyModel*> JellyLevelDataModel::AllData() const {
  std::vector<const IJellyModel*> out;
  out.reserve(_models.size());
  for (const auto& model : _models) out.push_back(model.get());
  return out;
}

void JellyLevelDataModel::Clear() {
  _data.clear();
  _models.clear();
}

// ---- JellyLevelModelBuilder ----

BlockList JellyLevelModelBuilder::Build(const LevelData& data) {
  for (const HpBlockData& entry : data.Of<JellyLevelData>().Jelly) _jelly.SetJelly(entry.Position, entry.Hp, false);
  if (!data.Of<JellyLevelData>().Jelly.empty() && _softTutorialController != nullptr)
    _softTutorialController->SetTutorialMechanica(EMechanicaType::Jelly);
  return {};
}

// ---- JellyController ----

JellyController::JellyController(IJellyLevelDataModel& jellyLevelDataModel, IBlockDamageController& damageController,
                                 IInteractionContext& interactionContext)
    : _jellyLevelDataModel(jellyLevelDataModel) {
  _subscriptions +=
      interactionContext.OnBlocksExplodeStart.Subscribe([this](const std::shared_ptr<StartExplosionData>& explosion,
                                                               bool start) { OnBlocksExplodeStart(explosion, start); });
  _subscriptions += damageController.OnBlockDamage.Subscribe(
      [this](IBlockModel& block, const BlockDamageInfo& info) { OnBlockDamage(block, info); });
  _subscriptions += damageController.OnActivationDamage.Subscribe(
      [this](const std::shared_ptr<StartExplosionData>& explosion, IBlockModel& block) {
        OnActivationDamage(explosion, block);
      });
}

// An empty set is what marks a blast as announced; a blast without an entry is not guarded at all.
void JellyController::OnBlocksExplodeStart(const std::shared_ptr<StartExplosionData>& explosion, bool start) {
  if (!explosion) return;
  if (start)
    _oneDamage[explosion].clear();
  else
    _oneDamage.erase(explosion);
}

void JellyController::OnBlockDamage(IBlockModel& block, const BlockDamageInfo& damageInfo) {
  if (damageInfo.DamagedModule == EBlockType::PLAID) return;
  const Vector2Int cell = block.Position();
  std::unordered_set<Vector2Int>* guard = nullptr;
  if (damageInfo.Explosion) {
    if (const auto it = _oneDamage.find(damageInfo.Explosion); it != _oneDamage.end()) guard = &it->second;
  }
  if (guard != nullptr && guard->count(cell) != 0) return;
  // The hit layer survived: nothing on the cell went.
  if (damageInfo.ModuleHealth != 0) return;
  // Only chips and specials clear jelly; boxes, cups and the like do not.
  if (block.Chip() == EChipType::NONE && block.Bomb() == EBombType::NONE) return;
  // The block goes, or the last ice or chain over it broke.
  const std::int32_t total = block.TotalHealth();
  // A chip whose ice just broke and whose total is now 1 lets the jelly lose a point; with a total
  // of 2 it does not.
  const bool freed =
      total == 1 && (damageInfo.DamagedModule == EBlockType::ICE || damageInfo.DamagedModule == EBlockType::CHAIN);
  if (total != 0 && !freed) return;
  const std::int32_t hp = _jellyLevelDataModel.GetJelly(cell);
  if (hp <= 0) return;
  // A blast that was never announced (a collector's hit) takes its point unguarded.
  if (guard != nullptr) guard->insert(cell);
  // The cell is marked before the change is raised, so a further hit of the same blast, set off by
  // a listener, finds it guarded.
  _jellyLevelDataModel.SetJelly(cell, hp - 1, true);
}

// The insert both tests and marks the cell. Since OnBlockDamage uses the same set, a special that
// fires and is destroyed in one announced blast costs its cell one point, not two.
void JellyController::OnActivationDamage(const std::shared_ptr<StartExplosionData>& explosion, IBlockModel& block) {
  const Vector2Int cell = block.Position();
  const std::int32_t hp = _jellyLevelDataModel.GetJelly(cell);
  if (hp < 1) return;
  if (explosion) {
    if (const auto it = _oneDamage.find(explosion); it != _oneDamage.end() && !it->second.insert(cell).second) return;
  }
  _jellyLevelDataModel.SetJelly(cell, hp - 1, true);
}

}  // namespace board
