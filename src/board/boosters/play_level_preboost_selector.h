#pragma once
// A pre-level booster that must start selected in the play-level window (least form):
// the take-a-pre-boost offer leaves the booster the player accepted selected for the
// next start.

#include "economy/currencies/currency.h"

namespace board {

class IPlayLevelWindowPreboostSelector {
 public:
  virtual ~IPlayLevelWindowPreboostSelector() = default;
  virtual bool CheckSelectionRequired(economy::ECurrencyType preboostType) = 0;
  virtual void ResetRequiredSelection() = 0;
};

}  // namespace board
