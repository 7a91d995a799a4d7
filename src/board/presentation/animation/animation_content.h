#pragma once
// The designer data of the board's animators (content/board/animation.json): the merge
// timing, the playback speed per clip kind and the airplanes' flight settings; and, read
// from the views' file, the shared clip list.

#include <string>

#include "board/presentation/animation/block_animation_builder.h"
#include "board/presentation/animation/block_animation_clips.h"
#include "board/presentation/animation/block_movement_animators.h"
#include "engine/core/load_result.h"
#include "engine/core/record_codec_fwd.h"

namespace board {

struct AnimationDatabases {
  // Not in animation.json: LoadBlockAnimationClipDatabase reads it.
  BlockAnimationClipDatabaseAsset clips;
  AnimationChipsDatabaseAsset chips;
  ChipAnimationSpeedDatabaseAsset speeds;
  LoopAnimationCurveDatabaseAsset curves;
};

// The member name of a clip kind, as designer data writes it; "" for a value without one.
const char* BlockAnimationTypeName(EBlockAnimationType type);
// Every clip kind ("clip kind") by that name or its number, for codec::fields::Kind.
const codec::KindNames<EBlockAnimationType>& BlockAnimationKinds();

engine::Result<AnimationDatabases> LoadAnimationDatabases(const std::string& path);
// `source` is the file the error names.
engine::Result<AnimationDatabases> ParseAnimationDatabases(const std::string& text, const std::string& source);

}  // namespace board
