#pragma once
// The template component types of the animation module:
//
//   { "type": "ClipPlayer", "clips": "windows/window, windows/pulse", "defaultClip": "Open",
//     "playAutomatically": false }
//   { "type": "SkeletonAnimation", "skeleton": "door", "skin": "normal", "animation": "", "loop": false,
//     "timeScale": 1 }
//
// "clips" names one or more clip files and "skeleton" a skeleton file of the animations
// folder (see anim_json.h); by default that folder is "animations" beside the
// templates folder (content/animations for content/templates).

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_curve.h"

namespace engine {

class AnimationLibrary;
class TemplateLibrary;
class TemplateProperties;

void RegisterAnimComponents(TemplateLibrary& library);
void RegisterAnimComponents(TemplateLibrary& library, std::shared_ptr<AnimationLibrary> animations);

// A template property that lists names: "a, b ,c" -> {"a", "b", "c"}; blanks around
// each name are trimmed and empty names dropped.
std::vector<std::string> SplitNames(const std::string& text);

// A curve written as a flat list of time, value pairs ("curve": [0, 0, 0.5, 1, 1, 0]),
// smooth through its points; absent: `fallback`. Written, it must hold whole pairs, at
// least `minPairs` of them, or the template fails.
AnimationCurve CurveProperty(const TemplateProperties& properties, std::string_view key, AnimationCurve fallback,
                             std::size_t minPairs = 1);
// The same, absent: the constant `fallback`.
AnimationCurve CurveProperty(const TemplateProperties& properties, std::string_view key, float fallback);

}  // namespace engine
