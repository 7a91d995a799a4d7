/*
 * Sets up world characters for an event scene and keeps the ground lined up with interface points.
 * The installer finds or creates the camera, then binds the character data, the factory and the
 * database, which are built from the scope. The canvas fit rescales the camera at each update from
 * the root canvas's height. The ground lookup goes the other way, from a canvas point through the
 * camera's projection to the world.
 */
#include "events/common/event_characters.h"

#include <memory>

#include "app/main_loop.h"
#include "engine/app/application.h"
#include "engine/core/load_result.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/world/world_camera.h"
#include "meta/camera/presentation/meta_camera_view.h"
#include "meta/characters/character_data.h"
#include "meta/characters/character_database.h"
#include "meta/characters/home_navigation.h"
#include "meta/characters/presentation/character_factory.h"
#include "meta/characters/probs_state_storage.h"

namespace events {

using engine::di::Scope;

void EventCharactersInstaller(Scope& scope, engine::GameObject& root, const EventCharactersContent& content) {
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  engine::WorldCamera* camera = nullptr;
  if (content.cameraTemplate.empty()) {
    // May stay null when no earlier installer placed a camera; the tap view below is then not
    // bound, while the character bindings still are.
    camera = root.GetComponentInChildren<engine::WorldCamera>();
  } else {
    try {
      camera = templates.Instantiate(content.cameraTemplate, root).GetComponentInChildren<engine::WorldCamera>();
    } catch (const engine::TemplateError& e) {
      // The error ends here, so installation goes on with a null camera.
      engine::Log::Error(std::string("EventCharactersInstaller: ") + e.what() + "; the scene shows no characters");
    }
  }
  // The world's camera as the tap road sees it: a touch on a character finds it.
  if (camera) {
    // Stays null in a scope without an Application, and the view is then built without a platform.
    engine::IPlatform* platform = nullptr;
    if (auto* app = scope.TryResolve<engine::Application>()) platform = &app->Platform();
    scope.BindInstance(std::make_unique<meta::MetaCameraViewController>(*camera, platform))
        .As<meta::IMetaCameraView, app::IUpdatable, engine::IDisposable>();
  }
  scope.BindInstance(std::make_unique<meta::CharacterBlueprintDatabaseAsset>(engine::LoadOrDefault(
      "EventCharactersInstaller", content.blueprintsFile, meta::ReadCharacterBlueprintDatabaseAsset)));
  scope.Bind<meta::CharacterBlueprintDatabase>().As<meta::ICharacterBlueprintDatabase>();
  // Without a file nothing is bound here, and the factory's TryResolve below looks for navigation
  // in the scope and accepts finding none.
  if (!content.navigationFile.empty())
    scope.BindInstance(meta::LoadHomeNavigation(content.navigationFile)).As<meta::IHomeNavigation>();
  // The factory function runs after this installer may have returned, so it holds its own copy of
  // the animators folder instead of a reference to the content.
  scope.Bind<meta::CharacterFactory>().As<meta::ICharacterFactory, engine::IDisposable>().FromFactory(
      [animators = content.animatorsFolder](Scope& s) {
        return std::make_unique<meta::CharacterFactory>(
            s.Resolve<engine::TemplateLibrary>(), s.Resolve<engine::Scene>(),
            s.Resolve<meta::ICharacterBlueprintDatabase>(), animators, s.TryResolve<meta::IHomeNavigation>(),
            s.TryResolve<meta::IProbsStateStorage>());
      });
  scope.Bind<meta::CharacterDatabase>().As<contracts::ICharacterDatabase, engine::IDisposable>();
}

void WorldCameraCanvasFit::SetCanvasObject(engine::GameObject& canvasObject) {
  // A weak reference, so a destroyed canvas object turns the updates into no-ops.
  _canvasObject = canvasObject.Weak();
  // Read here, not at the first frame: a zoom by the screen's shape may have changed the
  // size by then, and the world would keep that zoom's scale instead of its canvas's.
  if (const engine::WorldCamera* camera = engine::FindWorldCamera(canvasObject.GetScene()))
    _referenceSize = camera->OrthographicSize();
}

void WorldCameraCanvasFit::CustomUpdate(float) {
  engine::GameObject* canvasObject = _canvasObject.Get();
  if (!canvasObject) return;
  engine::WorldCamera* camera = engine::FindWorldCamera(canvasObject->GetScene());
  const engine::Canvas* canvas = engine::FindCanvas(*canvasObject);
  if (!camera || !canvas) return;
  // Covers a camera that appeared after SetCanvasObject. Once positive, the reference is not read
  // again here, so the scaling below does not build on its own result.
  if (_referenceSize <= 0.0f) _referenceSize = camera->OrthographicSize();
  const engine::Canvas& root = canvas->RootCanvas();
  const float reference = root.ReferenceResolution().y;
  const float height = root.Size().y;
  // Before the first layout the height can be zero; the size is then left alone, and the division
  // below has a positive divisor.
  if (reference <= 0.0f || height <= 0.0f) return;
  // With a reference size of 10 and a reference height of 1920, a root canvas 2400 units high
  // gives 10 * 2400 / 1920 = 12.5.
  camera->SetOrthographicSize(_referenceSize * height / reference);
}

std::optional<engine::Vec3> GroundUnderUiPoint(const engine::GameObject& uiPoint, engine::Vec2 local) {
  const engine::Canvas* canvas = engine::FindCanvas(uiPoint);
  const engine::WorldCamera* camera = engine::FindWorldCamera(uiPoint.GetScene());
  if (!canvas || !camera) return std::nullopt;
  const engine::Canvas& root = canvas->RootCanvas();
  // Both in the drawing's pixels, as the canvas and the world were last drawn.
  const engine::Vec2 pixels = root.ObjectToScreen(uiPoint).Apply(local);
  // The plane at height 0 is the ground.
  return camera->Projection(root.ScreenSize()).OnPlane(pixels, 0.0f);
}

}  // namespace events
