#pragma once
// What the rules announce for the board's presentation to show. A rule raises the moment
// as it happens and goes on; what shows it (sounds, effects) listens, so no rule holds a
// player or an effect. Raising is synchronous: listeners hear the moments in the order the
// rules meet them, as the rules once played them.

#include "board/model/vector2_int.h"
#include "board/ports/block_animation_type.h"
#include "board/ports/core_audio.h"
#include "board/ports/visual_effect_type.h"
#include "engine/core/event.h"

namespace board {

class IBlockModel;

// An effect that plays out its own timed life on a cell's centre and is forgotten.
struct CellEffect {
  EVisualEffectType Effect = EVisualEffectType::NONE;
  Vector2Int Cell;
  // Shown unturned at its template's size, whatever its last use from the pool left on it.
  bool Upright = false;
};

class BoardAnnouncements {
 public:
  // A moment with a sound of its own (a swipe, a tool's blow, a kind's damage), named by
  // that sound.
  engine::Event<ECoreAudio> OnSound;
  engine::Event<const CellEffect&> OnCellEffect;
  // An effect that follows the block's view while both last.
  engine::Event<EVisualEffectType, IBlockModel&> OnBlockEffect;
  // A match's chips start merging into this block's cell: it shows above them.
  engine::Event<IBlockModel&> OnMergeInto;
  // A block's own moment, shown by its view's clip of that kind (an ice bomb going off, ice
  // forming on a block, a blast pushing it from one side, the reshuffle taking it away or
  // bringing it in); with `untilClipEnds` its view stays off its pool until the clip ends.
  engine::Event<IBlockModel&, EBlockAnimationType, bool> OnBlockMoment;
  // A block on the board that is not to be seen yet (true: a reshuffle's trial chip), or
  // seen again (false).
  engine::Event<IBlockModel&, bool> OnBlockHidden;
  // Two specials combine: the first flies onto the second, drawn above the board on its way.
  engine::Event<IBlockModel&, IBlockModel&> OnSpecialsCombine;
};

}  // namespace board
