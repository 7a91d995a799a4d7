#pragma once
// Animation data files (JSON). Clips:
//
//   { "clips": [ { "name": "Open", "length": 0.25, "loop": false,
//       "curves": [ { "path": "Panel", "property": "scaleX", "keys": [[0, 0.6], [0.18, 1.06], [0.25, 1]] },
//                   { "path": "Panel", "property": "alpha", "keys": [[0, 0], [0.1, 1]], "tangents": "linear" },
//                   { "path": "", "property": "custom", "name": "_value", "keys": [[0, 1]] } ],
//       "events": [ { "time": 0.25, "name": "Set" } ] } ] }
//
// A key is [time, value], [time, value, inTangent, outTangent] or {"time", "value",
// "in", "out"}. Keys without tangents get them by the curve's "tangents": "smooth" (the
// default), "linear", "flat" or "constant" ("active" curves default to "constant").
// Properties: x, y, scaleX, scaleY, scale (both), rotation, alpha, active, custom.
//
// Skeletons: the same clips under "animations" (each may carry "mix", seconds of
// blending in), plus "defaultMix", "skins" and "defaultSkin":
//
//   { "defaultSkin": "normal", "animations": [ ... ],
//     "skins": [ { "name": "hard", "slots": { "Left": { "sprite": "sprites/x", "color": "#B0A0FF" } } } ] }
//
// Keys starting with '_' are comments; any other unknown key is an error (a typo).

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/anim/clip.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/load_result.h"

namespace engine {

// `source` is the file the error names.
Result<ClipList> ParseClipFile(std::string_view text, std::string_view source);
Result<SkeletonData> ParseSkeletonFile(std::string_view text, std::string_view source);

// A curve written as a key list or as {"keys": [...], "tangents": "..."}.
Result<AnimationCurve> ReadAnimationCurve(const nlohmann::json& json);
Result<AnimationCurve> ParseAnimationCurve(std::string_view text, std::string_view source);

// Animation files under one folder ("windows/window" is <folder>/windows/window.json),
// parsed once and shared.
class AnimationLibrary {
 public:
  explicit AnimationLibrary(std::string folder);
  const std::string& Folder() const { return folder_; }
  // The error names a missing or bad file.
  Result<std::shared_ptr<const ClipList>> Clips(std::string_view name);
  Result<std::shared_ptr<const SkeletonData>> Skeleton(std::string_view name);

 private:
  Result<std::string> Read(std::string_view name) const;
  std::string folder_;
  std::unordered_map<std::string, std::shared_ptr<const ClipList>> clips_;
  std::unordered_map<std::string, std::shared_ptr<const SkeletonData>> skeletons_;
};

}  // namespace engine
