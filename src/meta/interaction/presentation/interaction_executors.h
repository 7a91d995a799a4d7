#pragma once
// The small tap interactions: a locked area says so at the finger, an object that names a
// window opens it (the competition event takes over its leaderboard windows), the
// characters and reward chests of the event scenes answer with a tap sound, and a tapped
// object may play a short clip of its own or switch its particle effects on; a tap on a
// building whose design can change says how to change it.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "meta/interaction/object_interaction.h"
#include "ui/windows/window_type.h"

namespace engine {
class ClipPlayer;
class TemplateLibrary;
}  // namespace engine
namespace contracts {
class ILocalization;
}
namespace ui {
class IWindowsController;
}

namespace meta {

class IObjectInteractionTextController;
class IObjectTouchController;
class IMetaAudioController;
class IBuildingsStateStorage;

class ILockedAreaInteractionModel {
 public:
  virtual ~ILockedAreaInteractionModel() = default;
};

class LockedAreaInteractionModel : public AbstractObjectInteractionModel, public ILockedAreaInteractionModel {
 public:
  EObjectInteractionType InteractionType() const override { return EObjectInteractionType::LockedArea; }
};

class IOpenWindowInteractionModel {
 public:
  virtual ~IOpenWindowInteractionModel() = default;
  virtual ui::EWindowType WindowType() const = 0;
};

class OpenWindowInteractionModel : public AbstractObjectInteractionModel, public IOpenWindowInteractionModel {
 public:
  explicit OpenWindowInteractionModel(ui::EWindowType windowType = ui::EWindowType::None) : _windowType(windowType) {}
  EObjectInteractionType InteractionType() const override { return EObjectInteractionType::OpenWindow; }
  ui::EWindowType WindowType() const override { return _windowType; }

 private:
  ui::EWindowType _windowType;
};

enum class ESceneObjectType : std::int32_t { Character = 0, Chest = 1 };

class ISceneObjectInteractionModel {
 public:
  virtual ~ISceneObjectInteractionModel() = default;
  virtual ESceneObjectType SceneObjectId() const = 0;
};

class SceneObjectInteractionModel : public AbstractObjectInteractionModel, public ISceneObjectInteractionModel {
 public:
  explicit SceneObjectInteractionModel(ESceneObjectType id = ESceneObjectType::Character) : _id(id) {}
  EObjectInteractionType InteractionType() const override { return EObjectInteractionType::SceneObject; }
  ESceneObjectType SceneObjectId() const override { return _id; }

 private:
  ESceneObjectType _id;
};

class IPlayTapAnimationInteractionModel {
 public:
  virtual ~IPlayTapAnimationInteractionModel() = default;
  // The clip player whose default clip a tap plays; nullptr when there is none.
  virtual engine::ClipPlayer* Animation() const = 0;
};

// Template component "PlayTapAnimationInteractionModel" {"animation": "<child path>"}: the
// clip player of that child, or of the object itself without a path.
class PlayTapAnimationInteractionModel : public AbstractObjectInteractionModel,
                                         public IPlayTapAnimationInteractionModel {
 public:
  explicit PlayTapAnimationInteractionModel(std::string animation = {}) : _animation(std::move(animation)) {}
  EObjectInteractionType InteractionType() const override { return EObjectInteractionType::PlayTapAnimation; }
  engine::ClipPlayer* Animation() const override;

 private:
  std::string _animation;
};

class IActivateParticlesInteractionModel {
 public:
  virtual ~IActivateParticlesInteractionModel() = default;
  // The objects holding the effects, in list order; a name without an object is left out.
  virtual std::vector<engine::GameObject*> Particles() const = 0;
};

// Template component "ActivateParticlesInteractionModel" {"particles": "Steam, Sparkle"}:
// children of the object, inactive until tapped.
class ActivateParticlesInteractionModel : public AbstractObjectInteractionModel,
                                          public IActivateParticlesInteractionModel {
 public:
  explicit ActivateParticlesInteractionModel(std::vector<std::string> particles = {})
      : _particles(std::move(particles)) {}
  EObjectInteractionType InteractionType() const override { return EObjectInteractionType::ActivateParticles; }
  std::vector<engine::GameObject*> Particles() const override;

 private:
  std::vector<std::string> _particles;
};

// Plays the model's clip unless it is playing: a tap during playback does not restart it.
class PlayTapAnimationInteractionExecutor : public IObjectInteractionExecutor {
 public:
  EObjectInteractionType InteractionType() const override { return EObjectInteractionType::PlayTapAnimation; }
  // False for another model or one without a clip player.
  bool TryExecute(IObjectInteractionModel& model, engine::Vec2, engine::GameObject&) override;
};

// Switches the model's effect objects on; nothing switches them off again.
class ActivateParticlesInteractionExecutor : public IObjectInteractionExecutor {
 public:
  EObjectInteractionType InteractionType() const override { return EObjectInteractionType::ActivateParticles; }
  // False only for another model.
  bool TryExecute(IObjectInteractionModel& model, engine::Vec2, engine::GameObject&) override;
};

// "PlayTapAnimationInteractionModel" and "ActivateParticlesInteractionModel".
void RegisterTapEffectComponents(engine::TemplateLibrary& templates);

class LockedAreaInteractionExecutor : public IObjectInteractionExecutor {
 public:
  static constexpr const char* kLockedText = "Area is locked";
  explicit LockedAreaInteractionExecutor(IObjectInteractionTextController& text) : _text(text) {}
  EObjectInteractionType InteractionType() const override { return EObjectInteractionType::LockedArea; }
  bool TryExecute(IObjectInteractionModel& model, engine::Vec2 touchPosition, engine::GameObject&) override;

 private:
  IObjectInteractionTextController& _text;
};

// A chain of window openers: each opens what it knows or passes the request on.
class IOpenWindowInteractionHandler {
 public:
  virtual ~IOpenWindowInteractionHandler() = default;
  // Raised for the windows another feature opens by its own state (the competition's).
  engine::Event<ui::EWindowType> OnWindowOpenRequest;
  virtual void HandleWindowOpenning(ui::EWindowType windowType) = 0;
};

// The competition event's leaderboard, no-internet and score windows go to whoever
// listens; everything else to the successor.
class CustomWindowInteractionHandler : public IOpenWindowInteractionHandler {
 public:
  explicit CustomWindowInteractionHandler(std::unique_ptr<IOpenWindowInteractionHandler> successor)
      : _successor(std::move(successor)) {}
  void HandleWindowOpenning(ui::EWindowType windowType) override;

 private:
  std::unique_ptr<IOpenWindowInteractionHandler> _successor;
};

class CommonWindowInteractionHandler : public IOpenWindowInteractionHandler {
 public:
  explicit CommonWindowInteractionHandler(ui::IWindowsController& windows) : _windows(windows) {}
  void HandleWindowOpenning(ui::EWindowType windowType) override;

 private:
  ui::IWindowsController& _windows;
};

// Makes the chain the scene shares: the competition's windows first, then any window.
class OpenWindowInteractionHandlerChainBuilder {
 public:
  explicit OpenWindowInteractionHandlerChainBuilder(ui::IWindowsController& windows) : _windows(windows) {}
  std::unique_ptr<CustomWindowInteractionHandler> Create() const {
    return std::make_unique<CustomWindowInteractionHandler>(std::make_unique<CommonWindowInteractionHandler>(_windows));
  }

 private:
  ui::IWindowsController& _windows;
};

class OpenWindowInteractionExecutor : public IObjectInteractionExecutor {
 public:
  explicit OpenWindowInteractionExecutor(IOpenWindowInteractionHandler& handler) : _handler(handler) {}
  EObjectInteractionType InteractionType() const override { return EObjectInteractionType::OpenWindow; }
  // True whatever the chain does with the window.
  bool TryExecute(IObjectInteractionModel& model, engine::Vec2, engine::GameObject&) override;

 private:
  IOpenWindowInteractionHandler& _handler;
};

class SceneObjectInteractionExecutor : public IObjectInteractionExecutor {
 public:
  explicit SceneObjectInteractionExecutor(IMetaAudioController& audio) : _audio(audio) {}
  EObjectInteractionType InteractionType() const override { return EObjectInteractionType::SceneObject; }
  // An unknown object kind makes no sound and still counts as handled.
  bool TryExecute(IObjectInteractionModel& model, engine::Vec2, engine::GameObject&) override;

 private:
  IMetaAudioController& _audio;
};

// The design window opens on a long press, which nothing else shows a new player: a
// quick tap on a building with a choice to make says so at the finger
// ("UI/BUILDING_HOLD_HINT"). Only the first object under the finger counts, as for the
// interactions, and only with no window open over the scene.
class BuildingDesignTapHint : public engine::IDisposable {
 public:
  BuildingDesignTapHint(IObjectTouchController& touches, IObjectInteractionTextController& text,
                        IBuildingsStateStorage& buildingsState, ui::IWindowsController& windows,
                        contracts::ILocalization& localization);
  void Dispose() override { _touch.Reset(); }

 private:
  void OnTouch(bool quickTouch, const InteractionObjectTouchInfo& info);

  IObjectInteractionTextController& _text;
  IBuildingsStateStorage& _buildingsState;
  ui::IWindowsController& _windows;
  contracts::ILocalization& _localization;
  engine::Subscription _touch;
};

}  // namespace meta
