#pragma once
// Template component types of the shared path and fade animations:
//
//   { "type": "FadingStateAnimation", "fadeInDuration": 0.25, "fadeOutDuration": 0.2, "animation": ".",
//     "disableObjectWhenFadedOut": true, "cancelFirstAnimation": false }
//   { "type": "Bezie", "endPoint": "", "pointsCount": 10, "distanceCoeff": 0.3, "maxOffset": [540, 960],
//     "points": [0.3, 0.2, 0.1,  0.7, -0.1, 0.2], "useLocalCoordinates": false }
//   { "type": "TweenPathAnimation", "bezie": ".", "path": true, "pathType": "catmull-rom", "pathResolution": 10,
//     "ease": "outQuad", "delay": 0, "duration": 1, "scaleCurve": [0, 1, 1, 0.6], "defaultDistance": 600,
//     "minDuration": 0.3, "maxDuration": 1, "isUseCustomScale": false, "startScale": [1, 1], "endScale": [1, 1],
//     "useLocalCoordinates": false, "finishRotation": 0, "rotationDuration": 0, "endPoint": "" }
//   { "type": "Bezier", "points": "P0, P1, P2, P3", "image": "Icon", "speedCurve": [0, 0, 1, 1],
//     "isHideAfterFinish": false, "isStartOnEnable": false, "duration": 5, "pointsCount": 100 }
//
// Object properties are paths below the component's object ("." is the object itself);
// they are resolved when the object is first enabled. "points" of a Bezie are triples
// (normalized distance, offset x, offset y); curves are [time, value] pairs.

namespace engine {
class TemplateLibrary;
}

namespace ui {

// "FadingStateAnimation", "Bezie", "TweenPathAnimation" and "Bezier". Registering
// again replaces.
void RegisterUiAnimationComponents(engine::TemplateLibrary& library);

}  // namespace ui
