#pragma once
// World characters in an event's own scene. The train's dining car and the chain's path
// are interface canvases; the home scene's characters are rigs standing in a world. An
// event scene gets a fixed world camera (content/templates/events/common/world_camera.json)
// and the home scene's character factory, so its rigs are the home scene's, drawn on the
// "Default" sorting layer: above the scene's backdrop canvas ("Background") and below its
// HUD ("Ui"). The camera has the home camera's tilt (50 degrees) and shows the world's
// origin in the middle of the screen, a metre across being 100 reference pixels of a
// 1080 x 1920 canvas: on a screen of that shape a ground point (x, 0, z) stands at the
// canvas point (100 x, 100 z sin 50) from the canvas's centre. A scene whose designer
// points stand on an interface object places its characters with GroundUnderUiPoint, which
// holds at any screen shape.

#include <optional>
#include <string>

#include "app/main_loop.h"
#include "engine/scene/math.h"
#include "engine/scene/scene.h"

namespace engine {
namespace di {
class Scope;
}
}  // namespace engine

namespace events {

constexpr const char* kEventWorldCameraTemplate = "events/common/world_camera";

struct EventCharactersContent {
  std::string blueprintsFile;   // the scene's CharacterBlueprintDatabaseAsset
  std::string navigationFile;   // the ground its characters walk on; empty: they stand
  std::string animatorsFolder;  // the rigs' animator controllers, the home scene's
  // A scene that places its characters under interface points may come nearer; empty: the
  // world camera an earlier installer of the scene placed under its root.
  std::string cameraTemplate = kEventWorldCameraTemplate;
};

// The scene's world camera (the content's camera template) under `root`, as
// meta::IMetaCameraView (MetaCameraViewController, app::IUpdatable), then the characters of the content's template
// database (CharacterBlueprintDatabaseAsset as an instance, CharacterBlueprintDatabase),
// CharacterFactory, walking on the content's ground when it names one, and
// CharacterDatabase. A file that is missing or broken is logged naming it: the scene
// then runs without those characters, or with characters that stand where placed.
void EventCharactersInstaller(engine::di::Scope& scope, engine::GameObject& root,
                              const EventCharactersContent& content);

// Keeps the scene's world camera at the scale of the canvas its designer points stand on:
// a metre stays as many of that canvas's units as on the reference screen, whatever the
// screen's shape, so the world under a point of the canvas (a character's place by a
// table) is the same on a tall phone and a tablet as on the reference screen.
class WorldCameraCanvasFit : public app::IUpdatable {
 public:
  WorldCameraCanvasFit() = default;
  explicit WorldCameraCanvasFit(engine::GameObject& canvasObject) { SetCanvasObject(canvasObject); }
  // Takes the camera's size as it stands now (its template's, before any zoom by the
  // screen's shape) as the size on the reference screen.
  void SetCanvasObject(engine::GameObject& canvasObject);
  // The camera's size from the root canvas of the canvas object as last laid out; nothing
  // without a world camera, a canvas or a layout.
  void CustomUpdate(float deltaTime) override;

 private:
  engine::WeakRef<engine::GameObject> _canvasObject;
  // The camera template's size, which holds on the reference screen.
  float _referenceSize = 0.0f;
};

// The ground point that the scene's world camera shows where the point `local` of the
// interface object `uiPoint` stands on screen, as the last drawing laid both out; nullopt
// when the object is outside a canvas or the scene has no world camera.
std::optional<engine::Vec3> GroundUnderUiPoint(const engine::GameObject& uiPoint, engine::Vec2 local = {});

}  // namespace events
