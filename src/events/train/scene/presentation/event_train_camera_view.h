#pragma once
// The train scene's camera as its template holds it: the view sits on the car's world
// camera, which the scene's camera controller moves, zooms and projects through.

#include "engine/scene/scene.h"

namespace engine {
class TemplateLibrary;
class WorldCamera;
}  // namespace engine

namespace events {

class EventTrainCameraView : public engine::Behaviour {
 public:
  // nullptr when its object has no world camera.
  engine::WorldCamera* Camera() const;
};

// "EventTrainCameraView".
void RegisterEventTrainCameraComponents(engine::TemplateLibrary& templates);

}  // namespace events
