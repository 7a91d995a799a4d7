#pragma once
// The match search of a level scene composed by hand: the colour test, the line detector, the
// six patterns, their storage and the search over the shape table.

#include "board/loop/interaction_context.h"
#include "board/loop/match/block_match_finder.h"
#include "board/loop/match/match_patterns.h"
#include "board/model/block_state_damage_controller.h"
#include "board/model/level_model.h"

namespace match_test {

using namespace board;

struct MatchSearch {
  MatchSearch(ILevelModel& model, IInteractionContext& context, IBlockStateDamageController& holds)
      : detector(model, checker, context),
        square(model, checker),
        storage({&m3, &h4, &v4, &m5, &t, &square}),
        mediator(PrepareData(), detector, storage, context, holds) {}

  BlockMatchChecker checker;
  BlockMatchLineDetector detector;
  Match3Pattern m3;
  HorizontalMatch4Pattern h4;
  VerticalMatch4Pattern v4;
  Match5Pattern m5;
  TMatchPattern t;
  SquareMatchPattern square;
  BlockMatchPatternStorage storage;
  BlockMatchPatternMediator mediator;
};

}  // namespace match_test
