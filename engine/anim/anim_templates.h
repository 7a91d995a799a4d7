#pragma once
// The template component types of the animation module:
//
//   { "type": "ClipPlayer", "clips": "windows/window, windows/pulse", "defaultClip": "Open",
//     "playAutomatically": false }
//   { "type": "SkeletonAnimation", "skeleton": "curtains", "skin": "normal", "animation": "", "loop": false,
//     "timeScale": 1 }
//
// "clips" names one or more clip files and "skeleton" a skeleton file of the animations
// folder (see anim_json.h); by default that folder is "animations" beside the
// templates folder (content/animations for content/templates).

#include <memory>

namespace engine {

class AnimationLibrary;
class TemplateLibrary;

void RegisterAnimComponents(TemplateLibrary& library);
void RegisterAnimComponents(TemplateLibrary& library, std::shared_ptr<AnimationLibrary> animations);

}  // namespace engine
