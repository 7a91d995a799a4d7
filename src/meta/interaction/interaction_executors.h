#pragma once
// The small tap interactions: a locked area says so at the finger, an object that names a
// window opens it (the competition event takes over its leaderboard windows), and the
// characters and reward chests of the event scenes answer with a tap sound.

#include <memory>

#include "engine/core/event.h"
#include "meta/interaction/object_interaction.h"
#include "ui/windows/window_type.h"

namespace ui {
class IWindowsController;
}

namespace meta {

class IObjectInteractionTextController;
class IMetaAudioController;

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

}  // namespace meta
