#pragma once
// Stand-ins of what the swipe's road asks of the other areas (the swap movement, the match
// controller, the single and double activations, the board sounds) and of the touch
// input, each writing what it is asked into one journal.

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/activation/activation_test_support.h"
#include "board/activation/block_activation.h"
#include "board/fakes/announced_sounds.h"
#include "board/input/block_input.h"
#include "board/loop/interaction_context.h"
#include "board/loop/match/block_match.h"
#include "board/loop/movement/block_movement.h"
#include "board/model/level_model.h"

namespace board::testing {

using activation_test::Cell;

struct Journal {
  void Add(const std::string& line) { text += (text.empty() ? "" : "; ") + line; }
  std::string text;
};

// Swaps the pair in the model at once; the views "land" when the test says so, the
// target before the swiped block.
class FakeSwapMovement : public ISwapMovementController {
 public:
  FakeSwapMovement(ILevelModel& level, Journal& journal) : _level(level), _journal(journal) {}
  bool CheckSwap(const IBlockModel&, Vector2Int) const override { return canSwap; }
  bool TrySwap(IBlockModel& model, Vector2Int direction, bool back) override {
    _journal.Add("TrySwap " + Cell(model.Position()) + " dir " + Cell(direction) + (back ? " back" : ""));
    if (locks) {
      for (Vector2Int cell : {model.Position(), model.Position() + direction}) {
        locks->SetFrameState(cell, EModelState::Lock, nullptr);
        _locked.push_back(cell);
      }
    }
    IBlockModel* other = _level.GetBlockOrDefault(model.Position() + direction);
    if (other) {
      _moving.push_back(other->shared_from_this());
      _level.SwapBlocks(model, *other);
    } else {
      model.SetPosition(model.Position() + direction);
    }
    _moving.push_back(model.shared_from_this());
    return true;
  }
  void Land() {
    _journal.Add("Land");
    auto moving = std::move(_moving);
    _moving.clear();
    // Like the real movement: the cells are free again when the swap is reported complete.
    if (locks)
      for (Vector2Int cell : std::exchange(_locked, {})) locks->SetFrameState(cell, EModelState::Free, nullptr);
    for (auto& block : moving) OnBlockSwapComplete.Raise(*block);
  }
  bool canSwap = true;
  // When given, a swap locks both cells until it lands.
  IInteractionContext* locks = nullptr;

 private:
  std::vector<Vector2Int> _locked;
  ILevelModel& _level;
  Journal& _journal;
  std::vector<std::shared_ptr<IBlockModel>> _moving;
};

class FakeMatch : public IBlockMatchController {
 public:
  explicit FakeMatch(Journal& journal) : _journal(journal) {}
  bool TryMatch(IBlockModel& origin, const std::vector<IBlockModel*>*) override {
    _journal.Add("Match " + Cell(origin.Position()));
    return matchAt.count(origin.Position()) != 0;
  }
  IBlockModel* GetWaitBlockTryMatch(IBlockModel&) override { return nullptr; }
  std::set<Vector2Int> matchAt;

 private:
  Journal& _journal;
};

// Fires what carries CAN_BE_ACTIVATED.
class FakeSingleActivation : public IBlockSingleActivationController {
 public:
  explicit FakeSingleActivation(Journal& journal) : _journal(journal) {}
  bool CanActivate(const IBlockModel& model) const override {
    return !model.Destroyed() && HasFlags(model.State(), EBlockState::CAN_BE_ACTIVATED);
  }
  bool TryActivate(IBlockModel& model) override {
    _journal.Add("Activate " + Cell(model.Position()));
    return !refuse && CanActivate(model);
  }
  // Every activation is refused (a special that cannot fire yet).
  bool refuse = false;

 private:
  Journal& _journal;
};

// Combines two specials (bombs, rockets, rainbows) and a rainbow with a chip.
class FakeDoubleActivation : public IBlockDoubleActivationController {
 public:
  explicit FakeDoubleActivation(Journal& journal) : _journal(journal) {}
  bool TryInteract(IBlockModel& a, IBlockModel& b) override {
    _journal.Add("Interact " + Cell(a.Position()) + " " + Cell(b.Position()));
    const auto special = [](const IBlockModel& m) {
      return m.CurrentType() == EBlockType::BOMB || m.CurrentType() == EBlockType::RAINBOW;
    };
    return special(a) && special(b);
  }

 private:
  Journal& _journal;
};

class FakeAudio : public HearsAnnouncedSounds {
 public:
  explicit FakeAudio(Journal& journal) : _journal(journal) {}
  void PlaySound(ECoreAudio audio) override {
    _journal.Add(audio == ECoreAudio::SWIPE         ? "Sound SWIPE"
                 : audio == ECoreAudio::WRONG_SWIPE ? "Sound WRONG_SWIPE"
                                                    : "Sound other");
  }
  void PlaySoundWithMusicMute(ECoreAudio audio) override { PlaySound(audio); }

 private:
  Journal& _journal;
};

class FakeBlockInput : public IBlockInputController {
 public:
  void SetEnabled(bool) override {}
  void ResetSelect() override {}
};

}  // namespace board::testing
