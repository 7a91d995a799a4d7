#pragma once
// The game's listener interfaces of the engine's callbacks, the per-scope dispatchers
// that forward them, the run-time registry and the fixed-step timers.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/event.h"

namespace app {

class IUpdatable {
 public:
  virtual ~IUpdatable() = default;
  virtual void CustomUpdate(float deltaTime) = 0;
};

class IOrderUpdatable {
 public:
  virtual ~IOrderUpdatable() = default;
  virtual std::int32_t Order() const = 0;
  virtual void CustomFixedUpdate(float deltaTime) = 0;
};

class IFixedUpdatable {
 public:
  virtual ~IFixedUpdatable() = default;
  virtual void CustomFixedUpdate(float deltaTime) = 0;
};

class ILateUpdatable {
 public:
  virtual ~ILateUpdatable() = default;
  virtual void CustomLateUpdate(float deltaTime) = 0;
};

class IApplicationPauseListener {
 public:
  virtual ~IApplicationPauseListener() = default;
  virtual void OnApplicationPause(bool isPaused) = 0;
};

class IApplicationFocusListener {
 public:
  virtual ~IApplicationFocusListener() = default;
  virtual void OnApplicationFocus(bool focusStatus) = 0;
};

class IApplicationQuitListener {
 public:
  virtual ~IApplicationQuitListener() = default;
  virtual void OnApplicationQuit() = 0;
};

// Listeners that come into being after their scope was built (pooled views, flights).
class IAmbitEventMediator {
 public:
  virtual ~IAmbitEventMediator() = default;
  engine::Event<float> OnUpdate;
  engine::Event<float> OnFixeedUpdate;
  engine::Event<bool> OnPause;
  virtual void Register(IUpdatable& listener) = 0;
  virtual void Register(IFixedUpdatable& listener) = 0;
  virtual void Register(IApplicationPauseListener& listener) = 0;
  virtual void UnRegister(IUpdatable& listener) = 0;
  virtual void UnRegister(IFixedUpdatable& listener) = 0;
  virtual void UnRegister(IApplicationPauseListener& listener) = 0;
};

// Timers counted in fixed steps.
class IAmbitEventFixedUpdate {
 public:
  virtual ~IAmbitEventFixedUpdate() = default;
  virtual void StartAfterTimeout(float time, std::function<void()> OnAction) = 0;
  virtual void StopAll() = 0;
};

}  // namespace app
