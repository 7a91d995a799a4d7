/*
 * Adds salvers and plaids to the layer scene: their components go into the template library, their
 * installers into the scope, and models, views and controllers are then resolved from that scope.
 * Blast delivers damage between the two calls that open and close an explosion, while RunWithViews
 * advances the model and then the presentation scene, step by step. The plaid list is fed by
 * subscriptions made in Install, so it follows plaids put after that point.
 */
#pragma once
// The board-layer scene of tests/board/layers with the salvers and the plaids bound, their
// views made from the game's own templates.

#include "board/goals/presentation/goal_icon_provider.h"
#include "board/layers/layers_test_support.h"
#include "board/model/block_state_damage_controller.h"
#include "board/objects/plaid/plaid_model.h"
#include "board/objects/plaid/presentation/plaid_installer.h"
#include "board/objects/plaid/presentation/plaid_view.h"
#include "board/objects/salver/presentation/salver_installer.h"
#include "board/objects/salver/presentation/salver_view.h"
#include "board/objects/salver/salver_model.h"

namespace objects_test {

using namespace board;

class SalverPlaidScope : public layers_test::LayerScope {
 protected:
  void Install() override {
    RegisterSalverComponents(factory.Library());
    RegisterPlaidComponents(factory.Library());
    scope.BindInstance<IGoalIconProvider>(icons);
    CoreSalverInstaller(scope);
    CorePlaidInstaller(scope);
    // The list holds bare pointers it does not own, so the destroy subscription below has to drop
    // a plaid before a test reads the list again.
    _plaidsPut = Plaids().OnPut.Subscribe([this](IPlaidModel& plaid) { _plaidList.push_back(&plaid); });
    _plaidsGone = Plaids().OnDestroy.Subscribe([this](IPlaidModel& plaid) { std::erase(_plaidList, &plaid); });
  }

  ILevelDataModel<ISalverModel>& Salvers() { return scope.Resolve<ILevelDataModel<ISalverModel>>(); }
  ILevelDataModel<IPlaidModel>& Plaids() { return scope.Resolve<ILevelDataModel<IPlaidModel>>(); }
  // Answers the first salver if there are several, and null once none is left.
  ISalverModel* OnlySalver() { return Salvers().AllData().empty() ? nullptr : Salvers().AllData().begin()->get(); }
  SalverView* ViewOf(const ISalverModel& salver) {
    return dynamic_cast<SalverView*>(scope.Resolve<ISalverViewController>().GetSalverView(salver));
  }
  // The plaids in the order they were put.
  const std::vector<IPlaidModel*>& PlaidList() const { return _plaidList; }
  IBlockStateDamageController& StateDamage() { return scope.Resolve<IBlockStateDamageController>(); }
  const BlockModelSettingsDatabaseAsset& Timings() { return scope.Resolve<BlockModelSettingsDatabaseAsset>(); }

  // One blast over the cells, as an activation delivers it.
  void Blast(const std::vector<Vector2Int>& cells) {
    // The first cell serves as the origin of the whole blast, so `cells` must not be empty.
    const auto blast = std::make_shared<StartExplosionData>(cells.front(), nullptr);
    Context().CallOnBlocksExplodeStart(blast, true);
    std::vector<BlockExplosionData> wave;
    for (Vector2Int c : cells) {
      IBlockModel* block = Model().GetBlockOrDefault(c);
      // An empty cell stays in the wave with a null block; a filled one is kept alive by its
      // shared pointer while the damage is dealt.
      wave.emplace_back(cells.front(), c, block ? block->shared_from_this() : nullptr, Vector2Int{0, 0});
    }
    Damage().DealBombExplosionDamage(blast, wave, false);
    Context().CallOnBlocksExplodeStart(blast, false);
  }
  // The move loop's steps, with the frames of the scene the views are made in.
  void RunWithViews(float seconds) {
    // Rounds to the nearest whole step, so a quotient that comes out as 2.9999 still runs 3 steps.
    for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) {
      Step();
      presentation_test::StepFrame(view.ViewRoot().GetScene(), kStep);
    }
  }
  std::int32_t Played(ECoreAudio sound) const {
    return static_cast<std::int32_t>(std::count(audio.played.begin(), audio.played.end(), sound));
  }

  BuiltinGoalIconProvider icons;

 private:
  std::vector<IPlaidModel*> _plaidList;
  engine::Subscription _plaidsPut, _plaidsGone;
};

}  // namespace objects_test
